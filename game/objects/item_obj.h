#pragma once
// cItemObj: an item on the stage (placed, summoned, carried by a character or
// given by a block or a command): a game object with its own copy of its item
// record, whose effect list runs on the hero that takes it.
#include <cstdint>

#include "datamodel/item.h"
#include "game/objects/game_obj.h"
#include "media/draw_base.h"

class cItemObj : public cGameObj {
 public:
  cItemObj();
  cItemObj(const cItemObj& other);
  cItemObj& operator=(const cItemObj& other);

  // Keeps the bottom of the item's cell in place when the size changes.
  void AdjustForScale(int newScale, int oldScale) override;  // 4

  // The object as the record describes it: its box (the stage's item box)
  // centred in a 32-pixel cell, the two-step item animation, its size.
  // carried: the item a character holds, active at once so that it can be
  // handed over when the character dies. Loops of the effect list are laid out.
  void Init(int serial, const cEdItem& record, int carried);
  // Onto a stage cell (column and row of the stage, without its margin).
  void PlaceAtCell(int column, int row);
  // At its image rectangle (CalcScreenRect first); frozen: the animation
  // stands still (a pause job or a frozen frame draws it).
  void Draw(DDSURFACEDATA* target, int frozen);

  int IsNone() const { return m_Item.m_GraphicNo == 0 ? 1 : 0; }

  cEdItem m_Item;
  int32_t m_bCarried = 0;
  int32_t m_bTaken = 0;  // picked up: no longer drawn or taken
};
