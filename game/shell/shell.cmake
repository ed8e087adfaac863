# The game shell (game_shell, portable): settings file, player files, the
# rules of the start-up, start-up tables, scenes and the scene manager; and the
# game's Windows-facing files (game_win, windows configuration only): the
# entry, the main window and its services, the start-up and the boot dialog.
set(_sh ${CMAKE_CURRENT_LIST_DIR})

# Save data, below the stage scene that keeps the progress record.
include(${_sh}/save.cmake)

tessaly_library(game_shell SOURCES
  ${_sh}/display_mode.cpp
  ${_sh}/fps_display.cpp
  ${_sh}/free_stage.cpp
  ${_sh}/game_globals.cpp
  ${_sh}/palette_anim.cpp
  ${_sh}/palette_effects.cpp
  ${_sh}/player_files.cpp
  ${_sh}/scene.cpp
  ${_sh}/scene_factory.cpp
  ${_sh}/scene_manager.cpp
  ${_sh}/shell_hooks.cpp
  ${_sh}/startup_tables.cpp
  ${_sh}/system_ini.cpp
  DEPS game_stage game_objects game_media datamodel_stage datamodel_db foundation)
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
  ${_sh}/tests/startup_tables_test.cpp
  ${_sh}/tests/system_ini_test.cpp
  DEPS game_shell)

if(NOT TESSALY_CONFIG STREQUAL "windows")
  # Frames of the scene manager on the null back end, whose calls it records.
  tessaly_test(game_scene_tests SOURCES ${_sh}/tests/scene_test.cpp DEPS game_shell)
endif()

tessaly_fuzzer(fuzz_system_ini SOURCES ${_sh}/tests/fuzz_system_ini.cpp DEPS game_shell)
tessaly_fuzzer(fuzz_player_files SOURCES ${_sh}/tests/fuzz_player_files.cpp DEPS game_shell)

tessaly_library(game_win WINDOWS SOURCES
  ${_sh}/boot_dialog_win.cpp
  ${_sh}/editor_notify_win.cpp
  ${_sh}/game_globals_win.cpp
  ${_sh}/game_loop_win.cpp
  ${_sh}/game_window_create_win.cpp
  ${_sh}/game_window_win.cpp
  ${_sh}/init_game_win.cpp
  DEPS game_shell game_stage_win game_objects_win foundation_win comctl32)

if(TESSALY_CONFIG STREQUAL "windows")
  tessaly_program(Game GUI SOURCES ${_sh}/game_main_win.cpp ${_sh}/game.rc DEPS game_win)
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
    ${TESSALY_ROOT}/foundation/tests/win/unmanaged_windows.cpp
    DEPS game_win tools_project TIMEOUT 120)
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

  # A stage file on Game.exe's command line, played at once.
  tessaly_test(game_stage_run_tests WINDOWS DISPLAY SOURCES
    ${TESSALY_ROOT}/game/stage/tests/win/stage_run_test.cpp
    ${TESSALY_ROOT}/game/stage/tests/stage_build.cpp
    ${_sh}/tests/win/game_process.cpp
    DEPS tools_project datamodel_stage TIMEOUT 120)
  tessaly_use_project_folder(game_stage_run_tests)
  add_dependencies(game_stage_run_tests Game)
endif()
