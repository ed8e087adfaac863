# Database, conditions, system data, editor configuration, variable names and
# project paths.
tessaly_library(datamodel_db SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cond.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effect_kinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/db_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_config.cpp
  DEPS foundation)

tessaly_test(datamodel_db_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/cond_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/db_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/system_data_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/edit_config_test.cpp
  DEPS datamodel_db)

tessaly_fuzzer(fuzz_db_table SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_db_table.cpp DEPS datamodel_db GENERATED_SEEDS)
tessaly_fuzzer(fuzz_db_system SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_db_system.cpp DEPS datamodel_db GENERATED_SEEDS)
tessaly_fuzzer(fuzz_db_editconfig SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_db_editconfig.cpp DEPS datamodel_db GENERATED_SEEDS)
tessaly_fuzzer(fuzz_db_varnames SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_db_varnames.cpp DEPS datamodel_db GENERATED_SEEDS)

tessaly_bench(bench_db SOURCES ${TESSALY_ROOT}/bench/db_bench.cpp DEPS datamodel_db)
