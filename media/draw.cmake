# Drawing layer: the portable arithmetic (clip, sizes, batch keys, colours,
# the system table) and the DirectDraw 7 / Direct3D 9 back ends.
tessaly_library(media_draw_core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/draw_math.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_table.cpp
  DEPS foundation)

tessaly_library(media_draw WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dd_globals.cpp
  DEPS media_draw_core foundation ddraw d3d9 d3dx9 dxguid gdi32 user32 winmm ole32 oleaut32 uuid)
