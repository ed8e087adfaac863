#pragma once
// The reset of every global a play touches, and a built stage put in place as
// the loader leaves it.
#include <string>
#include <vector>

#include "datamodel/stage.h"
#include "game/stage/tests/stage_build.h"

// Every global of a play back to its start: stage, progress, system data,
// database (one animation set), passes, inputs.
void ResetPlayGlobals();
// g_Stage := stage, with the snapshot, as the loader leaves them.
void UseStage(const cStage& stage);
// ScrEffect entry 1 of the kind with the parameters (time first), entry 0
// none, and both precomputed tables built from them.
void UseScrEffect(int kind, const std::vector<int>& params);
