#pragma once
// The stage's grid of 32-pixel cells, with the margin of 10 cells on every
// side: row pitch of the x scroll axis (a power of two), rows = height + 20.
// Each cell holds a whole copy of its block record and the latch of its
// once-met appearance conditions. Collision on the grid is the block code's.
#include <cstdint>

#include "foundation/checked.h"
#include "game/objects/block_cell.h"

extern cCheckedVector<cBlockCell> g_BlockGrid;
