# Blocks, characters and items with field-group inheritance; commands, flows,
# key conditions, movement and shot parameters; the arrange table.
set(_obj ${CMAKE_CURRENT_LIST_DIR})
tessaly_library(datamodel_objects SOURCES
  ${_obj}/arrange.cpp
  ${_obj}/block.cpp
  ${_obj}/chara.cpp
  ${_obj}/command.cpp
  ${_obj}/command_kinds.cpp
  ${_obj}/db_refs.cpp
  ${_obj}/flow.cpp
  ${_obj}/inherit.cpp
  ${_obj}/item.cpp
  ${_obj}/move.cpp
  ${_obj}/option_lists.cpp
  ${_obj}/shot.cpp
  DEPS datamodel_db)

tessaly_test(datamodel_objects_tests SOURCES
  ${_obj}/tests/arrange_test.cpp
  ${_obj}/tests/block_test.cpp
  ${_obj}/tests/chara_test.cpp
  ${_obj}/tests/command_test.cpp
  ${_obj}/tests/flow_test.cpp
  ${_obj}/tests/inherit_test.cpp
  ${_obj}/tests/item_test.cpp
  ${_obj}/tests/move_shot_test.cpp
  DEPS datamodel_objects)

tessaly_fuzzer(fuzz_objects SOURCES ${_obj}/tests/fuzz_objects.cpp DEPS datamodel_objects
  SEEDS ${_obj}/tests/fuzz_seeds/objects)

tessaly_bench(bench_objects SOURCES ${TESSALY_ROOT}/bench/objects_bench.cpp DEPS datamodel_objects)
