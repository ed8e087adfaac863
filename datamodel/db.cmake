# Database, conditions, system data, editor configuration, variable names and
# project paths.
tessaly_library(datamodel_db SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cond.cpp
  DEPS foundation)

tessaly_test(datamodel_db_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/cond_test.cpp
  DEPS datamodel_db)
