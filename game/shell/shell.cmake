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
  ${_sh}/ranking_file.cpp
  ${_sh}/safe_save.cpp
  ${_sh}/title_scene.cpp
  ${_sh}/world_map_rules.cpp
  ${_sh}/world_map_scene.cpp
  ${_sh}/world_menu_scene.cpp
  DEPS game_stage game_objects game_media datamodel_stage datamodel_db foundation)

tessaly_library(game_win WINDOWS SOURCES
  ${_sh}/name_entry_dialog_win.cpp
  DEPS game_shell foundation_win)

# The scenes and records on the null drawing layer of the native build, whose
# recorded calls the tests read.
if(NOT TESSALY_CONFIG STREQUAL "windows")
tessaly_test(game_shell_tests SOURCES
  ${_sh}/tests/shell_double.cpp
  ${_sh}/tests/null_media_double.cpp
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
endif()

tessaly_fuzzer(fuzz_option_data SOURCES ${_sh}/tests/fuzz_option_data.cpp DEPS game_shell GENERATED_SEEDS)
tessaly_fuzzer(fuzz_ranking SOURCES ${_sh}/tests/fuzz_ranking.cpp DEPS game_shell GENERATED_SEEDS)

# Under Wine: the name dialog from its resource with real key presses, and the
# scenes drawn on both back ends from the generated project folder.
tessaly_test(game_shell_win_tests WINDOWS SOURCES
  ${_sh}/tests/win/name_entry_test.cpp
  ${_sh}/tests/win/scene_screens_test.cpp
  ${_sh}/tests/shell_double.cpp
  ${_sh}/tests/sound_double.cpp
  ${_sh}/name_entry.rc
  ${_sh}/tests/win/own_desktop.cpp
  DEPS game_win media_draw media_font media_sound TIMEOUT 180)
if(TESSALY_CONFIG STREQUAL "windows")
  tessaly_use_project_folder(game_shell_win_tests)
  set_tests_properties(windows.game_shell_win_tests PROPERTIES WORKING_DIRECTORY ${TESSALY_PROJECT_DIR})
  add_test(NAME windows.game_shell_win_setup COMMAND game_shell_win_tests --gtest_filter=-*)
  set_tests_properties(windows.game_shell_win_setup PROPERTIES FIXTURES_SETUP game_shell_own_desktop)
  set_tests_properties(windows.game_shell_win_tests PROPERTIES FIXTURES_REQUIRED game_shell_own_desktop)
endif()
