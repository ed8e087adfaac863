#pragma once
// cItemObj: an item on the stage (placed, summoned, carried by a character or
// given by a block): a game object with its own copy of its item record.
#include <cstdint>

#include "datamodel/item.h"
#include "game/objects/game_obj.h"

class cItemObj : public cGameObj {
 public:
  cItemObj();
  cItemObj(const cItemObj& other);
  cItemObj& operator=(const cItemObj& other);

  // The object as the record describes it, centred on the world point (x, y):
  // serial, its box, size and the two-step item animation. The position
  // offsets of the record are the caller's.
  void Init(int serial, const cEdItem& record, double x, double y);
  int IsNone() const { return m_Item.m_GraphicNo == 0 ? 1 : 0; }

  cEdItem m_Item;
  int32_t m_bCarried = 0;
  int32_t m_bTaken = 0;  // picked up: no longer drawn or taken
  uint8_t m_bAppearLatched = 0;  // its appearance conditions were met once
};
