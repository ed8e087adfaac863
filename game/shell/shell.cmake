# The game shell: settings, player files, the rules of the start-up, the
# scene manager, the main window and Game.exe.
set(_sh ${CMAKE_CURRENT_LIST_DIR})

# Portable rules and records, tested natively.
tessaly_library(game_shell_core SOURCES
  ${_sh}/display_mode.cpp
  ${_sh}/fps_display.cpp
  ${_sh}/free_stage.cpp
  ${_sh}/game_globals.cpp
  ${_sh}/input_hooks.cpp
  ${_sh}/palette_anim.cpp
  ${_sh}/player_files.cpp
  ${_sh}/shell_hooks.cpp
  ${_sh}/startup_tables.cpp
  ${_sh}/system_ini.cpp
  DEPS datamodel_db foundation)
target_compile_options(game_shell_core PRIVATE -ffp-contract=off)

tessaly_test(game_shell_tests SOURCES
  ${_sh}/tests/display_mode_test.cpp
  ${_sh}/tests/fps_display_test.cpp
  ${_sh}/tests/free_stage_test.cpp
  ${_sh}/tests/palette_anim_test.cpp
  ${_sh}/tests/player_files_test.cpp
  ${_sh}/tests/startup_tables_test.cpp
  ${_sh}/tests/system_ini_test.cpp
  DEPS game_shell_core)

tessaly_fuzzer(fuzz_system_ini SOURCES ${_sh}/tests/fuzz_system_ini.cpp DEPS game_shell_core)
tessaly_fuzzer(fuzz_player_files SOURCES ${_sh}/tests/fuzz_player_files.cpp DEPS game_shell_core)

# The scenes' base and the scene manager's state: portable, so that the stage
# scene plays headless too.
tessaly_library(game_scene SOURCES
  ${_sh}/scene.cpp
  ${_sh}/scene_state.cpp
  DEPS game_media foundation)
target_compile_options(game_scene PRIVATE -ffp-contract=off)

# Everything that draws, plays or talks to windows: the scene manager and its
# frame, the main window and its services, the start-up and the boot dialog.
tessaly_library(game_shell_win WINDOWS SOURCES
  ${_sh}/boot_dialog_win.cpp
  ${_sh}/editor_notify_win.cpp
  ${_sh}/frame_present_win.cpp
  ${_sh}/game_globals_media.cpp
  ${_sh}/game_globals_win.cpp
  ${_sh}/game_window_create_win.cpp
  ${_sh}/game_window_win.cpp
  ${_sh}/init_game_win.cpp
  ${_sh}/palette_effects.cpp
  ${_sh}/scene_factory.cpp
  ${_sh}/scene_manager.cpp
  DEPS game_shell_core game_stage game_scene datamodel_stage media_font media_fx media_sound media_draw foundation_win comctl32)
if(TARGET game_shell_win)
  target_compile_options(game_shell_win PRIVATE -ffp-contract=off)
endif()

if(TESSALY_CONFIG STREQUAL "windows")
  tessaly_program(Game GUI SOURCES ${_sh}/game_main_win.cpp ${_sh}/game.rc DEPS game_shell_win)
  # Icon 101 is the Game.ico that the asset generator draws into the build
  # folder (tools/assets/project.cmake).
  target_include_directories(Game PRIVATE ${CMAKE_BINARY_DIR})
  add_dependencies(Game project_assets)
  # The Ogg player sits next to the program, where LoadLibrary looks first.
  add_custom_command(TARGET Game POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Vox> $<TARGET_FILE_DIR:Game>
    VERBATIM)
  add_dependencies(Game Vox)
endif()

# The start-up in the test's own process, and Game.exe run as a player runs it.
tessaly_test(game_start_tests WINDOWS SOURCES
  ${_sh}/tests/win/game_start_test.cpp
  ${_sh}/tests/win/game_process.cpp
  ${TESSALY_ROOT}/foundation/tests/win/unmanaged_windows.cpp
  DEPS game_shell_win tools_project TIMEOUT 120)
if(TARGET game_start_tests)
  tessaly_use_project_folder(game_start_tests)
endif()
tessaly_test(game_run_tests WINDOWS SOURCES
  ${_sh}/tests/win/game_run_test.cpp
  ${_sh}/tests/win/game_process.cpp
  DEPS tools_project TIMEOUT 300)
if(TARGET game_run_tests)
  tessaly_use_project_folder(game_run_tests)
endif()
if(TESSALY_CONFIG STREQUAL "windows")
  add_dependencies(game_run_tests Game)
  add_test(NAME windows.game_window_setup COMMAND game_start_tests --gtest_filter=-*)
  set_tests_properties(windows.game_window_setup PROPERTIES FIXTURES_SETUP game_unmanaged_windows)
  set_tests_properties(windows.game_start_tests PROPERTIES FIXTURES_REQUIRED game_unmanaged_windows)
endif()

# The game shell, and the game's Windows-facing files (game_win, windows
# configuration only). Sources go into the lists below, tests into
# tessaly_test(game_shell_tests SOURCES tests/... DEPS game_shell) beside them.
include(${CMAKE_CURRENT_LIST_DIR}/save.cmake)
tessaly_library(game_shell SOURCES
  DEPS game_stage game_save game_objects game_media foundation)

tessaly_library(game_win WINDOWS SOURCES
  DEPS game_shell foundation_win)
