# Stage play. Sources go into the list below, tests into
# tessaly_test(game_stage_tests SOURCES tests/... DEPS game_stage) beside it.
tessaly_library(game_stage SOURCES
  DEPS game_objects game_media foundation)
