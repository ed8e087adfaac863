# Fades and palette effects, effect blits and the per-pixel kernels.
tessaly_library(media_fx_core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/fx_kernels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fx_fade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fx_geometry.cpp
  DEPS media_draw_core foundation)

tessaly_test(media_fx_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/fx_kernels_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/fx_fade_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/fx_geometry_test.cpp
  DEPS media_fx_core GTest::gmock)

tessaly_bench(bench_fx SOURCES ${TESSALY_ROOT}/bench/fx_bench.cpp DEPS media_fx_core)

# What every back end shares: the palette blends and rotations (also compiled
# into media_null).
set(TESSALY_FX_SHARED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/dd_fx_palette.cpp)

tessaly_library(media_fx WINDOWS SOURCES
  ${TESSALY_FX_SHARED_SOURCES}
  ${CMAKE_CURRENT_LIST_DIR}/dd_fx_common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dd_fx_fade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dd_fx_blit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dd_fx_pixel.cpp
  DEPS media_fx_core media_draw foundation d3d9)

tessaly_test(media_fx_draw_tests WINDOWS DISPLAY SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/dd_fx_test.cpp
  DEPS media_fx media_draw foundation
  TIMEOUT 300)

tessaly_fuzzer(fuzz_fx SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_fx.cpp DEPS media_fx_core GENERATED_SEEDS)
