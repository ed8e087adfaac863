#pragma once
// cStageChara: a character of the stage that is not a hero (placed in the
// stage file or summoned by a command), with the item it carries, its
// activity range and the icon of its item over its head. Its per-update work,
// stepping and jump are the placed-character code's (the virtual slots of
// cChara).
#include <cstdint>

#include "foundation/checked.h"
#include "game/objects/chara.h"
#include "game/objects/item_obj.h"
#include "media/draw_base.h"

// Activity ranges of a definition (動作範囲).
enum eActRange { ACTRANGE_SCREEN = 0, ACTRANGE_X_ONLY = 1, ACTRANGE_Y_ONLY = 2, ACTRANGE_ALL = 3 };

class cStageChara : public cChara {
 public:
  cStageChara();
  cStageChara(const cStageChara& other) = default;
  cStageChara& operator=(const cStageChara& other) = default;

  void ScaleAttackBoxes(int scale) override;  // 3
  void OnMovedX() override;                   // 5
  void OnMovedY() override;                   // 6
  cItemObj* GetCarriedItem() override;        // 14
  int UpdateX() override;                     // 15
  int UpdateY() override;                     // 16
  // 4 = left the world sideways (removed).
  int StepX() override;                       // 17
  // 7 = a walker fell out of the stage (dies), 8 = a flyer left the world.
  int StepY() override;                       // 18
  int Update(int deathMode) override;         // 19: 1 = remove
  void Jump(cCmdRun* rc) override;            // 20

  // The character as the record describes it, its image centred on the world
  // point (x, y); carried item or none; the summoner or none.
  void Init(int serial, const cEdChara& record, const cItemObj* carried, double x, double y, int clone,
            cChara* summoner);
  void PlaceAtCell(int column, int row);

  // Inside the activity range (a member of a group marks the group in view).
  int CheckInView(cCheckedVector<char>& groups);
  // Acts in this frame: in view, its group in view, or a walker still in the
  // jump or fall it started while acting.
  int CheckActive(cCheckedVector<char>& groups);
  // The carried item's icon over the head, 32 frames of every 96.
  void DrawCarriedItemIcon(DDSURFACEDATA* target);

  int IsBlockChara() const { return m_Data.m_IsBlock ? 1 : 0; }

  int32_t m_bInView = 0;  // inside its activity range in this frame
  int32_t m_bActing = 0;  // acts in this frame
  cItemObj m_CarriedItem;
  int32_t m_nIconTimer = 0;
  int32_t m_bRangeNoX = 0, m_bRangeNoY = 0;  // the activity range ignores the axis
  int32_t m_bWasActive = 0;  // has acted at least once
  int32_t m_nCellX = 0, m_nCellY = 0;  // placement cell
  int32_t m_bVanishNoDeath = 0;  // leaves without dying (no score, no death effect)
};
