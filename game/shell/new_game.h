#pragma once
// How the progress record starts a play: a new story game, and free play or
// test play of one stage file.
#include "game/shell/save_data.h"  // kInfiniteLives

// The progress record of a new story game: reset, the hero on the world
// map's start cell, the story lives.
void StartNewStory();
// Resets the progress record and loads a stage file for play as world 1,
// stage 1 with the free-play lives (infinite in test play). newest: load the
// newest saved version of the name. 1 on success; 0 when the stage cannot be
// loaded (the loader has said why).
int StartFromStageFile(const char* path, int newest);

// Lives of play kind `mode` (0 story, 1 challenge, 2 free): the System data's
// initial lives, or infinite; the remaining lives are one less.
void SetStartLives(int mode, int infinite);
