# The game shell (game_shell, portable): settings file, player files, the
# rules of the start-up, start-up tables, the scene manager and the menu
# scenes (title, world map, world-map menu, challenge select, options) with
# their command lists and text windows, the options file and the rankings;
# and the game's Windows-facing files (game_win, windows configuration only):
# the entry, the main window and its services, the start-up, the boot dialog
# and the ranking name dialog.
set(_sh ${CMAKE_CURRENT_LIST_DIR})
# Save data sits below stage play, which uses it.
include(${_sh}/save.cmake)

tessaly_library(game_shell SOURCES
  ${_sh}/challenge_scene.cpp
  ${_sh}/display_mode.cpp
  ${_sh}/fps_display.cpp
  ${_sh}/free_stage.cpp
  ${_sh}/game_globals.cpp
  ${_sh}/menu_cmd.cpp
  ${_sh}/menu_scene.cpp
  ${_sh}/menu_sound.cpp
  ${_sh}/new_game.cpp
  ${_sh}/option_data.cpp
  ${_sh}/option_scene.cpp
  ${_sh}/palette_anim.cpp
  ${_sh}/palette_effects.cpp
  ${_sh}/player_files.cpp
  ${_sh}/progress_hooks.cpp
  ${_sh}/ranking.cpp
  ${_sh}/ranking_draw.cpp
  ${_sh}/ranking_file.cpp
  ${_sh}/menu_links_shell.cpp
  ${_sh}/scene.cpp
  ${_sh}/scene_factory.cpp
  ${_sh}/scene_manager.cpp
  ${_sh}/shell_hooks.cpp
  ${_sh}/stage_links_shell.cpp
  ${_sh}/startup_tables.cpp
  ${_sh}/system_ini.cpp
  ${_sh}/title_scene.cpp
  ${_sh}/world_map_rules.cpp
  ${_sh}/world_map_scene.cpp
  ${_sh}/world_menu_scene.cpp
  DEPS game_stage game_save game_objects game_media datamodel_stage datamodel_db foundation)
# The save data and stage play call up into the shell (the scene manager's
# play mode, the main window's services) through game/stage/stage_links.h:
# the static libraries form a cycle, which CMake repeats on the link line.
target_link_libraries(game_save PUBLIC game_shell)
# Presenting the frame and repairing lost surfaces, as game_media does: through
# DirectDraw on Windows, on the null back end natively (nothing to show, a
# lost device is reset at once).
if(TESSALY_CONFIG STREQUAL "windows")
  target_sources(game_shell PRIVATE ${_sh}/frame_present_win.cpp)
  target_link_libraries(game_shell PUBLIC foundation_win)
else()
  target_sources(game_shell PRIVATE ${_sh}/frame_present_null.cpp)
endif()

tessaly_test(game_shell_tests SOURCES
  ${_sh}/tests/display_mode_test.cpp
  ${_sh}/tests/fps_display_test.cpp
  ${_sh}/tests/free_stage_test.cpp
  ${_sh}/tests/palette_anim_test.cpp
  ${_sh}/tests/player_files_test.cpp
  ${_sh}/tests/player_save_faults_test.cpp
  ${_sh}/tests/presented_frame_test.cpp
  ${_sh}/tests/saved_files_test.cpp
  ${_sh}/tests/startup_tables_test.cpp
  ${_sh}/tests/system_ini_test.cpp
  ${_sh}/tests/request_double.cpp
  ${TESSALY_ROOT}/tools/testing/failing_new.cpp
  DEPS game_shell)
if(TESSALY_CONFIG STREQUAL "windows")
  # A presenting thread stopped by force, as the game's shutdown stops one.
  target_sources(game_shell_tests PRIVATE ${_sh}/tests/win/presented_frame_win_test.cpp)
endif()

if(NOT TESSALY_CONFIG STREQUAL "windows")
  # Frames of the scene manager on the null back end, whose calls it records.
  tessaly_test(game_scene_tests SOURCES ${_sh}/tests/scene_test.cpp ${_sh}/tests/request_double.cpp DEPS game_shell)
  # The menu scenes and records on the null drawing layer, whose recorded
  # calls the tests read.
  tessaly_test(game_menu_tests SOURCES
    ${_sh}/tests/shell_double.cpp
    ${_sh}/tests/request_double.cpp
    ${_sh}/tests/null_media_double.cpp
    ${_sh}/tests/sound_double.cpp
    ${_sh}/tests/menu_cmd_test.cpp
    ${_sh}/tests/menu_scenes_test.cpp
    ${_sh}/tests/option_data_test.cpp
    ${_sh}/tests/ranking_test.cpp
    ${_sh}/tests/title_scene_test.cpp
    ${_sh}/tests/unread_files_test.cpp
    ${_sh}/tests/world_map_test.cpp
    DEPS game_shell)
  if(TARGET game_menu_tests)
    tessaly_use_project_folder(game_menu_tests)
  endif()
endif()

tessaly_fuzzer(fuzz_system_ini SOURCES ${_sh}/tests/fuzz_system_ini.cpp ${_sh}/tests/request_double.cpp DEPS game_shell)
tessaly_fuzzer(fuzz_player_files SOURCES ${_sh}/tests/fuzz_player_files.cpp ${_sh}/tests/request_double.cpp DEPS game_shell)
tessaly_fuzzer(fuzz_option_data SOURCES ${_sh}/tests/fuzz_option_data.cpp ${_sh}/tests/request_double.cpp DEPS game_shell GENERATED_SEEDS)
tessaly_fuzzer(fuzz_ranking SOURCES ${_sh}/tests/fuzz_ranking.cpp ${_sh}/tests/request_double.cpp DEPS game_shell GENERATED_SEEDS)

tessaly_library(game_win WINDOWS SOURCES
  ${_sh}/boot_dialog_win.cpp
  ${_sh}/editor_notify_win.cpp
  ${_sh}/frame_trace_win.cpp
  ${_sh}/game_globals_win.cpp
  ${_sh}/game_loop_win.cpp
  ${_sh}/game_window_create_win.cpp
  ${_sh}/game_window_win.cpp
  ${_sh}/init_game_win.cpp
  ${_sh}/name_entry_dialog_win.cpp
  ${_sh}/shell_services_win.cpp
  ${_sh}/stage_jobs_win.cpp
  ${_sh}/startup_memory_win.cpp
  DEPS game_shell game_progress_win game_stage_win game_objects_win foundation_win comctl32)

if(TESSALY_CONFIG STREQUAL "windows")
  # The play libraries link as one group, so that each finds the others' hooks.
  tessaly_program(Game GUI SOURCES ${_sh}/game_main_win.cpp ${_sh}/game.rc ${_sh}/name_entry.rc
                 DEPS game_win)
  target_link_libraries(Game PRIVATE ${TESSALY_GAME_PLAY})
  # Icon 101 is the Game.ico that the asset generator draws into the build
  # folder (tools/assets/project.cmake).
  target_include_directories(Game PRIVATE ${CMAKE_BINARY_DIR})
  add_dependencies(Game project_assets)
  # The Ogg player sits next to the program, where LoadLibrary looks first.
  add_custom_command(TARGET Game POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Vox> $<TARGET_FILE_DIR:Game>
    VERBATIM)
  add_dependencies(Game Vox)

  # The start-up in the test's own process, and Game.exe run as a player runs it.
  tessaly_test(game_start_tests WINDOWS DISPLAY SOURCES
    ${_sh}/tests/win/game_start_test.cpp
    ${_sh}/tests/win/game_process.cpp
    ${_sh}/name_entry.rc
    ${TESSALY_ROOT}/foundation/tests/win/unmanaged_windows.cpp
    DEPS game_win tools_project TIMEOUT 120)
  target_link_libraries(game_start_tests PRIVATE ${TESSALY_GAME_PLAY})
  tessaly_use_project_folder(game_start_tests)
  add_test(NAME windows.game_window_setup COMMAND game_start_tests --gtest_filter=-*)
  set_tests_properties(windows.game_window_setup PROPERTIES FIXTURES_SETUP game_unmanaged_windows)
  set_tests_properties(windows.game_start_tests PROPERTIES FIXTURES_REQUIRED game_unmanaged_windows)

  tessaly_test(game_run_tests WINDOWS DISPLAY SOURCES
    ${_sh}/tests/win/game_run_test.cpp
    ${_sh}/tests/win/game_process.cpp
    DEPS tools_project TIMEOUT 300)
  tessaly_use_project_folder(game_run_tests)
  add_dependencies(game_run_tests Game)

  # Under Wine: the name dialog from its resource with real key presses, and the
  # scenes drawn on both back ends from the generated project folder.
  tessaly_test(game_shell_win_tests WINDOWS DISPLAY SOURCES
    ${_sh}/tests/win/name_entry_test.cpp
    ${_sh}/tests/win/scene_screens_test.cpp
    ${_sh}/tests/shell_double.cpp
    ${_sh}/tests/request_double.cpp
    ${_sh}/tests/sound_double.cpp
    ${_sh}/name_entry.rc
    ${_sh}/tests/win/own_desktop.cpp
    DEPS game_win media_draw media_font media_sound TIMEOUT 180)
  tessaly_use_project_folder(game_shell_win_tests)
  set_tests_properties(windows.game_shell_win_tests PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/project)
  add_test(NAME windows.game_shell_win_setup COMMAND game_shell_win_tests --gtest_filter=-*)
  set_tests_properties(windows.game_shell_win_setup PROPERTIES FIXTURES_SETUP game_shell_own_desktop)
  set_tests_properties(windows.game_shell_win_tests PROPERTIES FIXTURES_REQUIRED game_shell_own_desktop)

  # A stage file on Game.exe's command line, played at once.
  tessaly_test(game_stage_run_tests WINDOWS DISPLAY SOURCES
    ${TESSALY_ROOT}/game/stage/tests/win/stage_run_test.cpp
    ${TESSALY_ROOT}/game/stage/tests/win/msg_run_test.cpp
    ${TESSALY_ROOT}/game/stage/tests/stage_build.cpp
    ${_sh}/tests/win/game_process.cpp
    DEPS tools_project datamodel_stage TIMEOUT 120)
  tessaly_use_project_folder(game_stage_run_tests)
  add_dependencies(game_stage_run_tests Game)

  # A play typed into Game.exe, saved as a replay and played back in the game
  # and by the native build's headless runner (built first by make test).
  tessaly_test(game_replay_e2e_tests WINDOWS DISPLAY SOURCES
    ${TESSALY_ROOT}/game/stage/tests/win/replay_determinism_test.cpp
    ${_sh}/tests/win/game_process.cpp
    DEPS tools_project TIMEOUT 300)
  target_compile_definitions(game_replay_e2e_tests PRIVATE
    TESSALY_STAGE_RUNNER="${TESSALY_ROOT}/build/native/game/stage_runner")
  tessaly_use_project_folder(game_replay_e2e_tests)
  add_dependencies(game_replay_e2e_tests Game)

  # The sample game from the title to stage 1 and its clear, with screenshots.
  tessaly_test(game_sample_e2e_tests WINDOWS DISPLAY SOURCES
    ${_sh}/tests/win/sample_game_test.cpp
    ${TESSALY_ROOT}/game/stage/headless_links.cpp
    ${_sh}/tests/win/game_process.cpp
    DEPS game_win tools_project tools_sample TIMEOUT 300)
  target_link_libraries(game_sample_e2e_tests PRIVATE ${TESSALY_GAME_PLAY})
  tessaly_use_project_folder(game_sample_e2e_tests)
  add_dependencies(game_sample_e2e_tests Game)
  # These type keys into the one Wine desktop that every test of the prefix
  # shares: run alone, so that no other test's window takes their keys.
  set_tests_properties(windows.game_run_tests windows.game_replay_e2e_tests windows.game_sample_e2e_tests
    PROPERTIES RUN_SERIAL TRUE)
endif()
