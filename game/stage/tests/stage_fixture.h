#pragma once
// The reset of every global a play touches, and a built stage put in place as
// the loader leaves it.
#include <string>
#include <vector>

#include <initializer_list>

#include "datamodel/stage.h"
#include "game/stage/headless_run.h"
#include "game/stage/tests/stage_build.h"

class cChara;

// Every global of a play back to its start: stage, progress, system data,
// database (one animation set), passes, inputs.
void ResetPlayGlobals();
// g_Stage := stage, with the snapshot, as the loader leaves them.
void UseStage(const cStage& stage);

// Empty flows of these timings, to see which triggers a step raised.
void WatchTriggers(cChara& c, std::initializer_list<int> timings);
// 1 when a flow of that timing fired in this frame.
int TriggerFired(const cChara& c, int timing);
// ScrEffect entry 1 of the kind with the parameters (time first), entry 0
// none, and both precomputed tables built from them.
void UseScrEffect(int kind, const std::vector<int>& params);

// A stage without a floor: the hero, placed near its bottom, falls out within
// a few frames and dies ("Dead 2").
cStage FallingStage();
// The keys of a play of FallingStage up to its retry menu, long shown by
// kRetryMenuFrame: there Down `down` times (a press each, one frame apart)
// and Z; then nothing while the choice plays out.
constexpr int kRetryMenuFrame = 300;
std::vector<cHeadlessInput> RetryMenuKeys(int down);
