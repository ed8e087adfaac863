# The null back end: the drawing, effect, font, sound and music declarations
# without a screen or a sound card, for headless play (native build, its
# sanitizers and fuzzers). Portable, so it builds in every configuration.
set(_null ${CMAKE_CURRENT_LIST_DIR})

tessaly_library(media_null SOURCES
  ${TESSALY_DRAW_SHARED_SOURCES}
  ${TESSALY_SOUND_SHARED_SOURCES}
  ${TESSALY_FONT_SHARED_SOURCES}
  ${TESSALY_FX_SHARED_SOURCES}
  ${_null}/null_log.cpp
  ${_null}/null_draw.cpp
  ${_null}/null_surface.cpp
  ${_null}/null_blit.cpp
  ${_null}/null_fx.cpp
  ${_null}/null_font.cpp
  ${_null}/null_sound.cpp
  DEPS media_draw_core media_fx_core media_sound_core foundation)

tessaly_test(media_null_tests SOURCES
  ${_null}/tests/null_test.cpp
  DEPS media_null)
