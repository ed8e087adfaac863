# Stage play: the stage scene and its steps, the runtime built from a stage,
# conditions and events, stage loading for play, and the headless runner.
include(${CMAKE_CURRENT_LIST_DIR}/replay.cmake)
set(_st ${CMAKE_CURRENT_LIST_DIR})
tessaly_library(game_stage SOURCES
  ${_st}/block_chara.cpp
  ${_st}/block_collision.cpp
  ${_st}/chara_passes.cpp
  ${_st}/play_digest.cpp
  ${_st}/set_stage.cpp
  ${_st}/stage_cond.cpp
  ${_st}/stage_create.cpp
  ${_st}/stage_globals.cpp
  ${_st}/stage_pending.cpp
  ${_st}/stage_load.cpp
  ${_st}/stage_play.cpp
  ${_st}/stage_scene.cpp
  ${_st}/stage_summon.cpp
  ${_st}/stage_start.cpp
  DEPS game_progress game_save game_shell game_objects datamodel_stage game_media foundation)
target_compile_options(game_stage PRIVATE -ffp-contract=off)

# The headless runner: the library entry for tests and the command line.
# headless_links.cpp stands in for the main window's requests: it goes into
# each headless program itself, so that the linker always takes it.
set(_headless_links ${_st}/headless_links.cpp)
tessaly_library(game_stage_headless SOURCES
  ${_st}/headless_run.cpp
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
  ${_st}/tests/stage_build.cpp
  ${_st}/tests/stage_fixture.cpp
  ${_st}/tests/stage_load_test.cpp
  ${_st}/tests/stage_cond_test.cpp
  ${_st}/tests/set_stage_test.cpp
  ${_st}/tests/stage_play_test.cpp
  ${_st}/tests/block_collision_test.cpp
  ${_st}/tests/block_chara_test.cpp
  ${_st}/tests/stage_hooks_test.cpp
  ${_st}/tests/replay_run_test.cpp
  ${_headless_links}
  DEPS game_stage_headless)

tessaly_fuzzer(fuzz_stage_play SOURCES ${_st}/tests/fuzz_stage_play.cpp ${_st}/tests/stage_fixture.cpp
  ${_st}/tests/stage_build.cpp
  ${_headless_links}
  DEPS game_stage_headless)

# Stage loading's message pump and relative paths on Windows.
tessaly_library(game_stage_win WINDOWS SOURCES
  ${_st}/stage_platform_win.cpp
  DEPS game_stage foundation_win)
