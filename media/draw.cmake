# Drawing layer: the portable arithmetic (clip, sizes, batch keys, colours,
# the system table) and the DirectDraw 7 / Direct3D 9 back ends with the
# machine description of the report log (its display lines read the layer).
set(_draw ${CMAKE_CURRENT_LIST_DIR})

tessaly_library(media_draw_core SOURCES
  ${_draw}/bitmap_header.cpp
  ${_draw}/bitmap_pixels.cpp
  ${_draw}/draw_math.cpp
  ${_draw}/draw_table.cpp
  DEPS foundation)

# What every back end shares: the state callers read, the record containers
# and the system table loader (also compiled into media_null).
set(TESSALY_DRAW_SHARED_SOURCES
  ${_draw}/draw_state.cpp
  ${_draw}/dd_surface_list.cpp
)

tessaly_library(media_draw WINDOWS SOURCES
  ${TESSALY_DRAW_SHARED_SOURCES}
  ${_draw}/dd_globals.cpp
  ${_draw}/dd_init.cpp
  ${_draw}/dd_surface.cpp
  ${_draw}/dd_blt.cpp
  ${_draw}/dd_fill.cpp
  ${_draw}/dd_restore.cpp
  ${_draw}/dd_palette.cpp
  ${_draw}/dd_util.cpp
  ${TESSALY_ROOT}/foundation/sysinfo_win.cpp
  DEPS media_draw_core media_fx_core foundation foundation_win d3dx9 d3d9 ddraw dxguid gdi32 user32 winmm ole32 oleaut32 uuid)

tessaly_test(media_draw_core_tests SOURCES
  ${_draw}/tests/bitmap_pixels_test.cpp
  ${_draw}/tests/draw_math_test.cpp
  DEPS media_draw_core)

tessaly_fuzzer(fuzz_bitmap_header SOURCES ${_draw}/tests/fuzz_bitmap_header.cpp DEPS media_draw_core GENERATED_SEEDS)

tessaly_test(media_draw_tests WINDOWS DISPLAY SOURCES
  ${_draw}/tests/dd_test.cpp
  DEPS media_draw foundation
  TIMEOUT 300)

tessaly_bench(bench_draw WINDOWS SOURCES ${TESSALY_ROOT}/bench/draw_bench.cpp DEPS media_draw foundation)
