# Stage play: the stage scene and its steps, the runtime built from a stage,
# conditions and events, stage loading for play, and the headless runner.
include(${CMAKE_CURRENT_LIST_DIR}/replay.cmake)
set(_st ${CMAKE_CURRENT_LIST_DIR})
tessaly_library(game_stage SOURCES
  ${_st}/block_chara.cpp
  ${_st}/block_collision.cpp
  ${_st}/chara_draw_passes.cpp
  ${_st}/chara_passes.cpp
  ${_st}/hero_switches.cpp
  ${_st}/effect_run.cpp
  ${_st}/item_passes.cpp
  ${_st}/picture_run.cpp
  ${_st}/msg_text.cpp
  ${_st}/msg_window.cpp
  ${_st}/msg_window_list.cpp
  ${_st}/contact_columns.cpp
  ${_st}/contact_passes.cpp
  ${_st}/contacts.cpp
  ${_st}/deaths.cpp
  ${_st}/distance_ranges.cpp
  ${_st}/item_pickup.cpp
  ${_st}/play_digest.cpp
  ${_st}/set_stage.cpp
  ${_st}/shell_passes.cpp
  ${_st}/shot_formation.cpp
  ${_st}/stage_cond.cpp
  ${_st}/stage_create.cpp
  ${_st}/stage_globals.cpp
  ${_st}/scr_effect.cpp
  ${_st}/scr_effect_draw.cpp
  ${_st}/screen_colour.cpp
  ${_st}/sight_mask.cpp
  ${_st}/stage_frame.cpp
  ${_st}/status_display.cpp
  ${_st}/stage_load.cpp
  ${_st}/stage_play.cpp
  ${_st}/stage_scene.cpp
  ${_st}/stage_shots.cpp
  ${_st}/stage_summon.cpp
  ${_st}/stage_totals.cpp
  ${_st}/stage_start.cpp
  ${_st}/stage_jobs.cpp
  DEPS game_progress game_save game_shell game_objects datamodel_stage game_media foundation)
target_compile_options(game_stage PRIVATE -ffp-contract=off)
# Message texts measure through GDI in the Windows build, by the font's own
# layout on the null back end.
if(TESSALY_CONFIG STREQUAL "windows")
  target_sources(game_stage PRIVATE ${_st}/msg_measure_win.cpp)
  target_link_libraries(game_stage PUBLIC gdi32)
else()
  target_sources(game_stage PRIVATE ${_st}/msg_measure_null.cpp)
endif()

# The headless runner: the library entry for tests and the command line.
# headless_links.cpp stands in for the main window's requests: it goes into
# each headless program itself, so that the linker always takes it.
set(_headless_links ${_st}/headless_links.cpp)
# What every stage test program links besides: stages built in code, the
# reset of a play's globals, and the stand-in for the main window.
set(_stage_test_support ${_st}/tests/stage_build.cpp ${_st}/tests/stage_fixture.cpp ${_headless_links})
tessaly_library(game_stage_headless SOURCES
  ${_st}/headless_run.cpp
  ${_st}/stage_runner.cpp
  DEPS game_stage)
target_link_libraries(game_stage_headless PUBLIC ${TESSALY_GAME_PLAY})
target_compile_options(game_stage_headless PRIVATE -ffp-contract=off)
if(TESSALY_CONFIG STREQUAL "native")
  add_executable(stage_runner ${_st}/stage_runner_main.cpp ${_headless_links})
  tessaly_flags(stage_runner)
  tessaly_link_runtime(stage_runner)
  target_link_libraries(stage_runner PRIVATE game_stage_headless datamodel_stage)
endif()

tessaly_test(game_stage_tests SOURCES
  ${_st}/tests/chara_draw_passes_test.cpp
  ${_st}/tests/stage_load_test.cpp
  ${_st}/tests/stage_cond_test.cpp
  ${_st}/tests/set_stage_test.cpp
  ${_st}/tests/stage_play_test.cpp
  ${_st}/tests/stage_steps_test.cpp
  ${_st}/tests/block_collision_test.cpp
  ${_st}/tests/block_chara_test.cpp
  ${_st}/tests/contacts_test.cpp
  ${_st}/tests/contact_columns_test.cpp
  ${_st}/tests/shot_test.cpp
  ${_st}/tests/stage_hooks_test.cpp
  ${_st}/tests/item_stage_test.cpp
  ${_st}/tests/replay_run_test.cpp
  ${_stage_test_support}
  DEPS game_stage_headless tools_sample)
# What the null drawing layer recorded: the native build's back end.
if(TARGET game_stage_tests AND TESSALY_CONFIG STREQUAL "native")
  target_sources(game_stage_tests PRIVATE ${_st}/tests/shot_draw_test.cpp)
endif()

if(NOT TESSALY_CONFIG STREQUAL "windows")
  # Message windows and the scene's jobs on the null back end, whose recorded
  # calls the tests read.
  tessaly_test(game_msg_window_tests SOURCES
    ${_st}/tests/msg_window_test.cpp
    ${_stage_test_support}
    DEPS game_stage_headless)

  # The frame's calls as the null back end records them.
  tessaly_test(game_stage_frame_tests SOURCES
    ${_st}/tests/stage_frame_test.cpp
    ${_st}/tests/distance_ranges_test.cpp
    ${_stage_test_support}
    DEPS game_stage_headless)
endif()

if(TESSALY_CONFIG STREQUAL "native")
  # The sample game's stages played to their clear with its key sequences, in
  # a project folder made from the build tree's generated one.
  tessaly_test(game_sample_play_tests SOURCES
    ${_st}/tests/sample_play_test.cpp
    ${_stage_test_support}
    DEPS game_stage_headless tools_project)
  tessaly_use_project_folder(game_sample_play_tests)
endif()

# A busy stage played headless: logic time per frame, peak memory, the split.
tessaly_bench(bench_busy_stage SOURCES ${TESSALY_ROOT}/bench/busy_stage_bench.cpp ${_headless_links}
  DEPS game_stage_headless tools_sample)
if(TARGET bench_busy_stage)
  target_compile_options(bench_busy_stage PRIVATE -ffp-contract=off)
endif()

# Replays, stages and the world map loaded with each of their file-layer
# calls failing in turn, against a whole load.
tessaly_bench(bench_failed_loads SOURCES ${TESSALY_ROOT}/bench/failed_load_bench.cpp ${_headless_links}
  DEPS game_stage_headless)

tessaly_fuzzer(fuzz_stage_play SOURCES ${_st}/tests/fuzz_stage_play.cpp ${_stage_test_support}
  DEPS game_stage_headless)

tessaly_fuzzer(fuzz_msg_text SOURCES ${_st}/tests/fuzz_msg_text.cpp ${_stage_test_support}
  DEPS game_stage_headless SEEDS ${_st}/tests/fuzz_msg_seeds)

if(TESSALY_CONFIG STREQUAL "windows")
  # Under Wine: message windows drawn on both back ends and read back.
  tessaly_test(game_msg_window_win_tests WINDOWS DISPLAY SOURCES
    ${_st}/tests/win/msg_window_win_test.cpp
    ${_stage_test_support}
    DEPS game_stage_headless media_draw media_font TIMEOUT 120)
  tessaly_use_project_folder(game_msg_window_win_tests)
  set_tests_properties(windows.game_msg_window_win_tests PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/project)
endif()

# Stage loading's message pump and relative paths on Windows.
tessaly_library(game_stage_win WINDOWS SOURCES
  ${_st}/stage_platform_win.cpp
  DEPS game_stage foundation_win)

# Effect and picture instances, read from what the null drawing layer recorded.
if(NOT TESSALY_CONFIG STREQUAL "windows")
  tessaly_test(game_stage_null_tests SOURCES
    ${_st}/tests/effect_picture_test.cpp
    ${_stage_test_support}
    DEPS game_stage_headless)
endif()

# Under Wine: a stage frame and the stage's menus drawn on both back ends from
# the generated project's pictures, read back and kept as screenshots
# (stage_screens\).
tessaly_test(game_stage_screen_tests WINDOWS DISPLAY SOURCES
  ${_st}/tests/win/stage_frame_screen_test.cpp
  ${_st}/tests/win/stage_menu_screen_test.cpp
  ${_stage_test_support}
  DEPS game_stage_headless TIMEOUT 300)
if(TARGET game_stage_screen_tests)
  tessaly_use_project_folder(game_stage_screen_tests)
  set_tests_properties(windows.game_stage_screen_tests PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/project)
endif()

# A busy stage frame against the bare layer calls, on both back ends.
tessaly_bench(bench_frame WINDOWS SOURCES ${TESSALY_ROOT}/bench/frame_bench.cpp
  ${_stage_test_support}
  DEPS game_stage_headless media_draw)
if(TARGET bench_frame)
  tessaly_use_project_folder(bench_frame)
endif()

# The range display of distance conditions: lines and circles per range on
# both back ends, DirectDraw's scaled circle against drawing it point by point.
tessaly_bench(bench_distance_ranges WINDOWS SOURCES ${TESSALY_ROOT}/bench/distance_range_bench.cpp
  ${_stage_test_support}
  DEPS game_stage_headless media_draw)
if(TARGET bench_distance_ranges)
  tessaly_use_project_folder(bench_distance_ranges)
endif()
