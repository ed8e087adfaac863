# The game shell, and the game's Windows-facing files (game_win, windows
# configuration only). Sources go into the lists below, tests into
# tessaly_test(game_shell_tests SOURCES tests/... DEPS game_shell) beside them.
include(${CMAKE_CURRENT_LIST_DIR}/save.cmake)
tessaly_library(game_shell SOURCES
  DEPS game_stage game_save game_objects game_media foundation)

tessaly_library(game_win WINDOWS SOURCES
  DEPS game_shell foundation_win)
