# Palettes, stages and stage files, world map, project options, the code
# checker, global objects and the default project data.
set(_stg ${CMAKE_CURRENT_LIST_DIR})
tessaly_library(datamodel_stage SOURCES
  ${_stg}/code_check.cpp
  ${_stg}/default_data.cpp
  ${_stg}/globals.cpp
  ${_stg}/palette.cpp
  ${_stg}/prj_option.cpp
  ${_stg}/project_load.cpp
  ${_stg}/stage.cpp
  ${_stg}/stage_file.cpp
  ${_stg}/stage_recovery.cpp
  ${_stg}/world_map.cpp
  DEPS datamodel_objects)

tessaly_test(datamodel_stage_tests SOURCES
  ${_stg}/tests/code_check_test.cpp
  ${_stg}/tests/default_data_test.cpp
  ${_stg}/tests/file_kinds_test.cpp
  ${_stg}/tests/palette_test.cpp
  ${_stg}/tests/prj_option_test.cpp
  ${_stg}/tests/record_grid_test.cpp
  ${_stg}/tests/save_faults_test.cpp
  ${_stg}/tests/saved_file_test.cpp
  ${_stg}/tests/stage_file_test.cpp
  ${_stg}/tests/stage_save_kill_test.cpp
  ${_stg}/tests/stage_test.cpp
  ${_stg}/tests/world_map_test.cpp
  ${TESSALY_ROOT}/tools/testing/failing_new.cpp
  DEPS datamodel_stage)

# The fuzz targets' seeds are also sources of the file-kind test, which reads
# them from beside its working folder.
file(GLOB_RECURSE _seeds RELATIVE ${_stg}/tests ${_stg}/tests/seeds/* ${_stg}/tests/fuzz_seeds/*)
foreach(_s ${_seeds})
  string(REGEX REPLACE "^(fuzz_)?seeds/" "" _to ${_s})
  configure_file(${_stg}/tests/${_s} ${CMAKE_CURRENT_BINARY_DIR}/file_kinds_seeds/${_to} COPYONLY)
endforeach()

foreach(_f fuzz_stage_palette fuzz_common_palette fuzz_world_map)
  tessaly_fuzzer(${_f} SOURCES ${_stg}/tests/${_f}.cpp DEPS datamodel_stage SEEDS ${_stg}/tests/seeds/${_f})
endforeach()
foreach(_f fuzz_stage_file fuzz_prj_option)
  tessaly_fuzzer(${_f} SOURCES ${_stg}/tests/${_f}.cpp DEPS datamodel_stage GENERATED_SEEDS)
endforeach()

tessaly_bench(bench_stage SOURCES ${TESSALY_ROOT}/bench/stage_bench.cpp DEPS datamodel_stage)
tessaly_bench(bench_stage_recovery SOURCES ${TESSALY_ROOT}/bench/stage_recovery_bench.cpp DEPS datamodel_stage)
