# Palettes, stages and stage files, world map, project options, the code
# checker, global objects and the default project data.
tessaly_library(datamodel_stage SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/stage_notify.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/code_check.cpp
  DEPS foundation)

tessaly_test(datamodel_stage_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/world_map_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/code_check_test.cpp
  DEPS datamodel_stage)

tessaly_fuzzer(fuzz_world_map SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_world_map.cpp DEPS datamodel_stage)
