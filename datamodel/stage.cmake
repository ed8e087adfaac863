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

foreach(_f fuzz_stage_file fuzz_stage_palette fuzz_common_palette fuzz_world_map fuzz_prj_option)
  tessaly_fuzzer(${_f} SOURCES ${_stg}/tests/${_f}.cpp DEPS datamodel_stage)
endforeach()
