#pragma once
// Small stages built in memory for the stage-play tests, and written as the
// game reads them.
#include <cstdint>
#include <string>

#include "datamodel/stage.h"

// A stage of w x h cells, the hero placed at (hx, hy), gravity 0.
cStage MakeStage(int w, int h, int hx, int hy);
// A computer character placed at (x, y).
cEdChara& PlaceEnemy(cStage& stage, int x, int y);
// Writes the stage in the game's layout to `path`; 1 written.
int WriteStageFile(cStage& stage, const std::string& path, uint32_t version);
