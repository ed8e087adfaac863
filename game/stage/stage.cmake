# Stage play. Sources go into the list below, tests into
# tessaly_test(game_stage_tests SOURCES tests/... DEPS game_stage) beside it.
include(${CMAKE_CURRENT_LIST_DIR}/replay.cmake)
tessaly_library(game_stage SOURCES
  DEPS game_progress game_objects game_media foundation)
