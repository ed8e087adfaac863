#pragma once
// The stage's grid of 32-pixel cells, with the margin of 10 cells on every
// side: row pitch of the x scroll axis (a power of two), rows = height + 20.
// Each cell holds a whole copy of its block record and the latch of its
// once-met appearance conditions. Collision on the grid is the block code's.
#include <cstdint>

#include "datamodel/block.h"
#include "foundation/checked.h"

struct cBlockCell : public cEdBlock {
  cBlockCell() = default;
  cBlockCell(const cBlockCell&) = default;
  cBlockCell& operator=(const cBlockCell&) = default;
  // Takes a block record; the latch starts clear.
  void Place(const cEdBlock& block) {
    cEdBlock::operator=(block);
    m_bLatched = 0;
  }
  uint8_t m_bLatched = 0;
};

extern cCheckedVector<cBlockCell> g_BlockGrid;
