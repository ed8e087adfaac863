#pragma once
// The stage-start snapshot: what a restart and a replay rebuild the stage
// from. It keeps the loaded stage's settings (the record's fields, the ranking
// kinds, the five removal areas, the backgrounds and the stage variables) and
// drops its palettes and placements, which play never changes.
#include "datamodel/stage.h"

void TakeStageSnapshot(cStage& stage, cStage& snapshot);
