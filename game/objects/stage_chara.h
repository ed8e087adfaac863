#pragma once
// cStageChara: a character of the stage that is not a hero (placed in the
// stage file or summoned by a command), with the item it carries and its
// activity in the frame. Its per-update work, stepping and jump are the
// placed-character code's (the virtual slots of cChara).
#include <cstdint>

#include "game/objects/chara.h"
#include "game/objects/item_obj.h"

class cStageChara : public cChara {
 public:
  cStageChara();
  cStageChara(const cStageChara& other);
  cStageChara& operator=(const cStageChara& other);

  cItemObj* GetCarriedItem() override;

  // The character as the record describes it, its image centred on the world
  // point (x, y); carried item or none; the summoner or none.
  void Init(int serial, const cEdChara& record, const cItemObj* carried, double x, double y, int clone,
            cChara* summoner);

  int IsBlockChara() const { return m_Data.m_IsBlock ? 1 : 0; }

  int32_t m_bInView = 0;  // inside its activity range in this frame
  int32_t m_bActing = 0;  // acts in this frame
  cItemObj m_CarriedItem;
  int32_t m_nIconTimer = 0;
  int32_t m_nCellX = 0, m_nCellY = 0;  // placement cell
  int32_t m_bVanishNoDeath = 0;  // leaves without dying (no score, no death effect)
  uint8_t m_bAppearLatched = 0;  // its appearance conditions were met once
};
