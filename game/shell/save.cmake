# Save data: the progress record, save slots and the challenge record. Stage
# play uses it, so it is a library of its own below game_stage.
set(_sv ${CMAKE_CURRENT_LIST_DIR})
tessaly_library(game_save SOURCES
  ${_sv}/progress_access.cpp
  ${_sv}/save_data.cpp
  ${_sv}/save_play_links.cpp
  ${TESSALY_ROOT}/game/stage/menu_links.cpp
  ${_sv}/save_slots.cpp
  DEPS datamodel_stage datamodel_db game_media foundation)

tessaly_test(game_save_tests SOURCES
  ${_sv}/tests/save_data_test.cpp
  ${_sv}/tests/save_file_test.cpp
  ${_sv}/tests/save_slots_test.cpp
  ${TESSALY_ROOT}/game/stage/tests/stage_links_double.cpp
  ${TESSALY_ROOT}/tools/testing/failing_new.cpp
  DEPS game_save)

# What the null drawing layer records (native build).
if(NOT TESSALY_CONFIG STREQUAL "windows")
  tessaly_test(game_save_null_tests SOURCES
    ${_sv}/tests/save_slot_list_test.cpp
    ${TESSALY_ROOT}/game/stage/tests/stage_links_double.cpp
    DEPS game_save)
endif()

# The slot list drawn on the real back ends, kept as a screenshot.
tessaly_test(game_save_screen_tests WINDOWS DISPLAY SOURCES
  ${_sv}/tests/win/slot_list_screen_test.cpp
  ${TESSALY_ROOT}/game/stage/tests/stage_links_double.cpp
  DEPS game_save)
if(TARGET game_save_screen_tests)
  tessaly_use_project_folder(game_save_screen_tests)
  set_tests_properties(windows.game_save_screen_tests PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/project)
endif()

tessaly_fuzzer(fuzz_save_data SOURCES ${_sv}/tests/fuzz_save_data.cpp
  ${TESSALY_ROOT}/game/stage/tests/stage_links_double.cpp DEPS game_save)
