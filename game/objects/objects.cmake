# Game objects and commands. Sources go into the list below, tests into
# tessaly_test(game_objects_tests SOURCES tests/... DEPS game_objects) beside it.
set(_go ${CMAKE_CURRENT_LIST_DIR})
tessaly_library(game_objects SOURCES
  ${_go}/chara.cpp
  ${_go}/chara_damage.cpp
  ${_go}/chara_update.cpp
  ${_go}/arrange_run.cpp
  ${_go}/block_cell.cpp
  ${_go}/chase.cpp
  ${_go}/cmd_fire.cpp
  ${_go}/cmd_flow.cpp
  ${_go}/cmd_move.cpp
  ${_go}/cmd_run.cpp
  ${_go}/cmd_show.cpp
  ${_go}/cmd_stage.cpp
  ${_go}/cmd_status.cpp
  ${_go}/cmd_table.cpp
  ${_go}/cmd_target.cpp
  ${_go}/cmd_warp.cpp
  ${_go}/code_run.cpp
  ${_go}/display_colour.cpp
  ${_go}/chara_anime.cpp
  ${_go}/chara_draw.cpp
  ${_go}/chara_effect_draw.cpp
  ${_go}/chara_effect_run.cpp
  ${_go}/flows.cpp
  ${_go}/game_obj.cpp
  ${_go}/graphic_source.cpp
  ${_go}/hero.cpp
  ${_go}/hero_draw.cpp
  ${_go}/hero_jump.cpp
  ${_go}/hero_motion.cpp
  ${_go}/hero_items.cpp
  ${_go}/item_effects.cpp
  ${_go}/item_obj.cpp
  ${_go}/scroll_axis.cpp
  ${_go}/shot.cpp
  ${_go}/shot_draw.cpp
  ${_go}/shot_hit.cpp
  ${_go}/stage_chara.cpp
  ${_go}/stage_chara_motion.cpp
  ${_go}/input.cpp
  ${_go}/key_cond.cpp
  ${_go}/move_helpers.cpp
  ${_go}/status_ops.cpp
  ${_go}/target_search.cpp
  DEPS datamodel_objects datamodel_stage datamodel_db game_media foundation)

# The keyboard and joysticks of Windows as the players' input source.
tessaly_library(game_objects_win WINDOWS SOURCES
  ${_go}/input_win.cpp
  DEPS game_objects winmm)

tessaly_test(game_objects_tests SOURCES
  ${_go}/tests/chara_damage_test.cpp
  ${_go}/tests/chara_effect_run_test.cpp
  ${_go}/tests/chara_test.cpp
  ${_go}/tests/game_obj_test.cpp
  ${_go}/tests/input_test.cpp
  ${_go}/tests/cmd_double.cpp
  ${_go}/tests/play_double.cpp
  ${_go}/tests/play_double_flows.cpp
  ${_go}/tests/target_search_test.cpp
  DEPS game_objects)

# The flows, commands, key sequences, arrange and code, linked with the real
# flow code (no trigger recorder).
tessaly_test(game_flows_tests SOURCES
  ${_go}/tests/arrange_run_test.cpp
  ${_go}/tests/code_run_test.cpp
  ${_go}/tests/flow_fixture.cpp
  ${_go}/tests/flows_test.cpp
  ${_go}/tests/hero_test.cpp
  ${_go}/tests/key_cond_test.cpp
  ${_go}/tests/play_double.cpp
  ${_go}/tests/cmd_double.cpp
  ${_go}/tests/stage_chara_test.cpp
  DEPS game_objects)

# The command handlers through the real handler table, with the stage play
# they call recorded.
tessaly_test(game_cmd_tests SOURCES
  ${_go}/tests/cmd_double.cpp
  ${_go}/tests/cmd_fixture.cpp
  ${_go}/tests/cmd_handlers_test.cpp
  ${_go}/tests/flow_fixture.cpp
  ${_go}/tests/cmd_move_test.cpp
  ${_go}/tests/cmd_show_test.cpp
  ${_go}/tests/item_effects_test.cpp
  ${_go}/tests/play_double.cpp
  ${_go}/tests/status_ops_test.cpp
  DEPS game_objects)

# Tests that read what the null drawing layer recorded: the native build's back end.
if(NOT TESSALY_CONFIG STREQUAL "windows")
  tessaly_test(game_objects_null_tests SOURCES
    ${_go}/tests/cmd_double.cpp
    ${_go}/tests/cmd_fixture.cpp
    ${_go}/tests/chara_draw_test.cpp
    ${_go}/tests/cmd_picture_test.cpp
    ${_go}/tests/flow_fixture.cpp
    ${_go}/tests/graphic_source_test.cpp
    ${_go}/tests/hero_draw_test.cpp
    ${_go}/tests/item_obj_test.cpp
    ${_go}/tests/play_double.cpp
    DEPS game_objects)
endif()

tessaly_test(game_objects_win_tests WINDOWS DISPLAY SOURCES
  ${_go}/tests/win/input_win_test.cpp
  DEPS game_objects_win)

# Characters drawn through every character effect on both real back ends,
# read back and kept as screenshots in assets_work/.
tessaly_test(game_chara_screen_tests WINDOWS DISPLAY SOURCES
  ${_go}/tests/win/chara_screen_test.cpp
  ${_go}/tests/cmd_double.cpp
  ${_go}/tests/play_double.cpp
  DEPS game_objects TIMEOUT 120)
if(TESSALY_CONFIG STREQUAL "windows")
  tessaly_use_project_folder(game_chara_screen_tests)
  set_tests_properties(windows.game_chara_screen_tests PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/project)
endif()

tessaly_fuzzer(fuzz_key_config SOURCES ${_go}/tests/fuzz_key_config.cpp DEPS game_objects)
tessaly_fuzzer(fuzz_code_run SOURCES ${_go}/tests/fuzz_code_run.cpp ${_go}/tests/play_double.cpp
  ${_go}/tests/cmd_double.cpp DEPS game_objects
  SEEDS ${_go}/tests/seeds/fuzz_code_run)
