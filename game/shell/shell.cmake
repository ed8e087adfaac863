# The game shell: the menu scenes (title, world map, world-map menu, challenge
# select, options), their command lists and text windows, the options file,
# rankings, and the game's Windows-facing files (game_win, windows
# configuration only).
set(_sh ${CMAKE_CURRENT_LIST_DIR})

tessaly_library(game_shell SOURCES
  ${_sh}/challenge_scene.cpp
  ${_sh}/menu_cmd.cpp
  ${_sh}/menu_scene.cpp
  ${_sh}/menu_sound.cpp
  ${_sh}/new_game.cpp
  ${_sh}/option_data.cpp
  ${_sh}/option_scene.cpp
  ${_sh}/ranking.cpp
  ${_sh}/ranking_draw.cpp
  ${_sh}/safe_save.cpp
  ${_sh}/title_scene.cpp
  ${_sh}/world_map_rules.cpp
  ${_sh}/world_map_scene.cpp
  ${_sh}/world_menu_scene.cpp
  DEPS game_stage game_objects game_media datamodel_stage datamodel_db foundation)

tessaly_library(game_win WINDOWS SOURCES
  DEPS game_shell foundation_win)

tessaly_test(game_shell_tests SOURCES
  ${_sh}/tests/shell_double.cpp
  ${_sh}/tests/sound_double.cpp
  ${_sh}/tests/menu_cmd_test.cpp
  ${_sh}/tests/menu_scenes_test.cpp
  ${_sh}/tests/option_data_test.cpp
  ${_sh}/tests/ranking_test.cpp
  ${_sh}/tests/title_scene_test.cpp
  ${_sh}/tests/world_map_test.cpp
  DEPS game_shell)
if(TARGET game_shell_tests)
  tessaly_use_project_folder(game_shell_tests)
endif()
