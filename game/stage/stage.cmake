# Stage play: the stage scene and its steps, the runtime built from a stage,
# conditions and events, stage loading for play, and the headless runner.
include(${CMAKE_CURRENT_LIST_DIR}/replay.cmake)
set(_st ${CMAKE_CURRENT_LIST_DIR})
tessaly_library(game_stage SOURCES
  ${_st}/set_stage.cpp
  ${_st}/stage_cond.cpp
  ${_st}/stage_create.cpp
  ${_st}/stage_globals.cpp
  ${_st}/stage_load.cpp
  ${_st}/stage_play.cpp
  ${_st}/stage_scene.cpp
  DEPS game_progress game_save game_scene game_objects datamodel_stage game_media foundation)
target_compile_options(game_stage PRIVATE -ffp-contract=off)
