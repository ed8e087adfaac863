# Game objects: input, the object base and motion, the character core.
set(_go ${CMAKE_CURRENT_LIST_DIR})
tessaly_library(game_objects SOURCES
  ${_go}/chara.cpp
  ${_go}/chara_damage.cpp
  ${_go}/chase.cpp
  ${_go}/game_obj.cpp
  ${_go}/input.cpp
  ${_go}/target_search.cpp
  DEPS datamodel_stage)
target_compile_options(game_objects PRIVATE -ffp-contract=off)

# The keyboard and joysticks of Windows.
tessaly_library(game_objects_win WINDOWS SOURCES
  ${_go}/input_win.cpp
  DEPS game_objects winmm)

tessaly_test(game_objects_tests SOURCES
  ${_go}/tests/chara_damage_test.cpp
  ${_go}/tests/chara_test.cpp
  ${_go}/tests/game_obj_test.cpp
  ${_go}/tests/input_test.cpp
  ${_go}/tests/play_double.cpp
  ${_go}/tests/target_search_test.cpp
  DEPS game_objects)

tessaly_fuzzer(fuzz_key_config SOURCES ${_go}/tests/fuzz_key_config.cpp DEPS game_objects)

tessaly_test(game_objects_win_tests WINDOWS SOURCES
  ${_go}/tests/win/input_win_test.cpp
  DEPS game_objects_win)
