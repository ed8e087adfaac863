# Game objects and commands. Sources go into the list below, tests into
# tessaly_test(game_objects_tests SOURCES tests/... DEPS game_objects) beside it.
tessaly_library(game_objects SOURCES
  DEPS datamodel_objects datamodel_stage datamodel_db game_media foundation)
