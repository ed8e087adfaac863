# Game objects: input, the object base and motion, the character core.
set(_go ${CMAKE_CURRENT_LIST_DIR})
tessaly_library(game_objects SOURCES
  ${_go}/input.cpp
  DEPS datamodel_stage)
target_compile_options(game_objects PRIVATE -ffp-contract=off)

# The keyboard and joysticks of Windows.
tessaly_library(game_objects_win WINDOWS SOURCES
  ${_go}/input_win.cpp
  DEPS game_objects winmm)

tessaly_test(game_objects_tests SOURCES
  ${_go}/tests/input_test.cpp
  DEPS game_objects)

tessaly_fuzzer(fuzz_key_config SOURCES ${_go}/tests/fuzz_key_config.cpp DEPS game_objects)
