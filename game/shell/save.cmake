# Save data: the progress record, save slots and the challenge record. Stage
# play uses it, so it is a library of its own below game_stage.
set(_sv ${CMAKE_CURRENT_LIST_DIR})
tessaly_library(game_save SOURCES
  ${_sv}/save_data.cpp
  ${TESSALY_ROOT}/game/stage/menu_links.cpp
  ${_sv}/save_slots.cpp
  DEPS datamodel_stage datamodel_db game_media foundation)

tessaly_test(game_save_tests SOURCES
  ${_sv}/tests/save_data_test.cpp
  ${_sv}/tests/save_file_test.cpp
  ${_sv}/tests/save_slots_test.cpp
  ${TESSALY_ROOT}/game/stage/tests/stage_links_double.cpp
  DEPS game_save)

foreach(_f fuzz_save_slot fuzz_challenge)
  tessaly_fuzzer(${_f} SOURCES ${_sv}/tests/${_f}.cpp ${TESSALY_ROOT}/game/stage/tests/stage_links_double.cpp
    DEPS game_save)
endforeach()
