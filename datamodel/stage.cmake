# Palettes, stages and stage files, world map, project options, the code
# checker, global objects and the default project data.
set(_stg ${CMAKE_CURRENT_LIST_DIR})
tessaly_library(datamodel_stage SOURCES
  ${_stg}/code_check.cpp
  ${_stg}/globals.cpp
  ${_stg}/palette.cpp
  ${_stg}/prj_option.cpp
  ${_stg}/stage.cpp
  ${_stg}/stage_file.cpp
  ${_stg}/world_map.cpp
  DEPS datamodel_objects)

tessaly_test(datamodel_stage_tests SOURCES
  ${_stg}/tests/code_check_test.cpp
  ${_stg}/tests/palette_test.cpp
  ${_stg}/tests/prj_option_test.cpp
  ${_stg}/tests/stage_file_test.cpp
  ${_stg}/tests/stage_test.cpp
  ${_stg}/tests/world_map_test.cpp
  DEPS datamodel_stage)

tessaly_fuzzer(fuzz_world_map SOURCES ${_stg}/tests/fuzz_world_map.cpp DEPS datamodel_stage)
