#pragma once
// The stage-start snapshot: what a restart and a replay rebuild the stage
// from. It keeps the loaded stage's settings (the record's fields, the ranking
// kinds, the five removal areas, the backgrounds and the stage variables) and
// drops its palettes and placements: play never changes the placements, and
// the palette records an arrange changes are put back by the arrange code at
// every stage start.
#include "datamodel/stage.h"

void TakeStageSnapshot(const cStage& stage, cStage& snapshot);
// The settings alone (record fields, ranking kinds, removal areas,
// backgrounds, variable names); the palettes and placements of `to` stay.
void CopyStageSettings(const cStage& from, cStage& to);
