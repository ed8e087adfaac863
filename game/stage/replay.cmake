# Replays and key logs, the stage-start snapshot, and the progression after a
# cleared stage with its ranking entry and per-stage surface tables.
set(_rp ${CMAKE_CURRENT_LIST_DIR})
tessaly_library(game_progress SOURCES
  ${_rp}/key_log.cpp
  ${_rp}/replay.cpp
  ${_rp}/stage_bitmaps.cpp
  ${_rp}/stage_progress.cpp
  ${_rp}/stage_snapshot.cpp
  ${_rp}/window_services.cpp
  DEPS game_save game_objects datamodel_stage datamodel_db game_media foundation)

# The replay save dialog.
tessaly_library(game_progress_win WINDOWS SOURCES
  ${_rp}/replay_dialog_win.cpp
  DEPS game_progress foundation_win comdlg32)

tessaly_test(game_progress_tests SOURCES
  ${_rp}/tests/key_log_test.cpp
  ${_rp}/tests/replay_test.cpp
  ${_rp}/tests/saved_progress_files_test.cpp
  ${_rp}/tests/stage_progress_test.cpp
  ${_rp}/tests/stage_links_double.cpp
  ${TESSALY_ROOT}/tools/testing/failing_new.cpp
  DEPS game_progress)

# The surface tables on the null drawing layer, from the generated project
# folder's pictures (native build).
if(NOT TESSALY_CONFIG STREQUAL "windows")
  tessaly_test(game_progress_null_tests SOURCES
    ${_rp}/tests/stage_bitmaps_test.cpp
    ${_rp}/tests/stage_links_double.cpp
    DEPS game_progress)
  if(TARGET game_progress_null_tests)
    tessaly_use_project_folder(game_progress_null_tests)
  endif()
endif()

tessaly_test(game_progress_win_tests WINDOWS DISPLAY SOURCES
  ${_rp}/tests/win/replay_dialog_test.cpp
  ${_rp}/tests/stage_links_double.cpp
  DEPS game_progress_win)

tessaly_fuzzer(fuzz_replay SOURCES ${_rp}/tests/fuzz_replay.cpp ${_rp}/tests/stage_links_double.cpp
  DEPS game_progress)
