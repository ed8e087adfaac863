#pragma once
// A cell of the stage's block grid: the placed block's record and the latch
// of its appearance conditions. The grid itself is stage play's
// (g_BlockGrid); here are what collision and drawing ask of one cell.
#include <cstdint>

#include "datamodel/block.h"
#include "media/draw_base.h"

enum eBlockHitKind { BLOCKHIT_NONE = 0, BLOCKHIT_SOLID = 1, BLOCKHIT_DEADLY = 2 };

struct cBlockCell : public cEdBlock {
  cBlockCell() = default;
  cBlockCell(const cBlockCell&) = default;
  cBlockCell& operator=(const cBlockCell&) = default;
  // Takes a placed block's record; the latch starts clear.
  void Place(const cEdBlock& block) {
    cEdBlock::operator=(block);
    m_bLatched = 0;
  }

  // The conditions held once while "一度条件が成立すると、以後無条件で成立" is on.
  uint8_t m_bLatched = 0;

  // What the cell is to an object of `faction`: nothing while its conditions
  // do not hold or for its disabled faction, else its block type.
  int GetHitKind(int faction) const;
  // The block's 32 x 32 cell at (x, y) with the colour key, and its overlay
  // symbol from the mark sheet when it has one.
  void Draw(DDSURFACEDATA* target, int x, int y) const;
};

// The empty cell: what every cell of a stage starts as and what erasing a
// block leaves. No graphic, no hit (a new block record is solid), block
// summons allowed.
const cEdBlock& EmptyBlock();
