// The hero's item pickup and how the hero takes an item.
#include <iterator>

#include "datamodel/globals.h"
#include "game/objects/play_hooks.h"
#include "game/stage/contact_passes.h"
#include "game/stage/stage_scene.h"

namespace {
enum { PICKUP_ONCE = 0, PICKUP_REPEAT = 1, PICKUP_NEVER = 2 };
constexpr int kTriggerItemTouched = 8;

// Edges count as part of both rectangles, so a box whose right is 32 touches an item whose left is
// 32.
bool Touches(const cRectD& box, const cItemObj& item) {
  return box.left <= item.m_dRight && item.m_dX <= box.right && box.top <= item.m_dBottom &&
         item.m_dY <= box.bottom;
}
}  // namespace

// Kind 1 selects the common palette here, while HeroRunItemEffects takes 1 for the stage's.
// Another kind, an index out of range or an unused entry gives null.
const cEdItem* PaletteItem(int kind, int index) {
  const cCheckedVector<cEdItem>* items = kind == 1 ? &CommonPalette.m_Items : kind == 2 ? &g_Stage.m_PalItems : nullptr;
  if (!items || index < 0 || static_cast<size_t>(index) >= items->size()) return nullptr;
  const cEdItem& def = (*items)[static_cast<size_t>(index)];
  return def.IsUsed() ? &def : nullptr;
}

int ApplyItemToHero(cItemObj* item, cHero& hero) {
  if (!item || item->IsNone() || item->m_Item.m_PickupType == PICKUP_NEVER || !item->m_bActive) return 0;
  const cEdItem& rec = item->m_Item;
  if (rec.m_ShowOnPickup) hero.ShowPickupIcon(rec.m_GraphicSource, rec.m_GraphicNo, rec.m_GraphicFrame);
  ScenePlayDbSe(rec.m_PickupSound);
  return hero.ApplyItemEffects(item->m_Item.m_Effects);
}

int cStageScene::PickUpItems(cHero& hero) {
  for (auto it = g_ItemList.begin(); it != g_ItemList.end();) {
    cItemObj& item = *it;
    const int type = item.m_Item.m_PickupType;
    if (!item.m_bActive || item.m_bTaken || type == PICKUP_NEVER) {
      ++it;
      continue;
    }
    // The box is tested afresh for each item, so effects that move the hero count for the items
    // after it.
    if (!Touches(hero.m_rcItem, item)) {
      // Left behind: a repeatable item can be taken again on the next touch.
      if (type == PICKUP_REPEAT) hero.ForgetTouch(item.m_nSerial);
      ++it;
      continue;
    }
    // Raised ahead of the new-touch test, so a repeatable item raises it on every pass while the
    // hero stays on it.
    hero.RaiseTrigger(kTriggerItemTouched);
    if (type == PICKUP_REPEAT) {
      if (!hero.IsNewTouch(item.m_nSerial)) {
        ++it;
        continue;
      }
      // Noted before the effects run; the serial stays listed until a pass finds the hero off the
      // item.
      hero.m_lstTouchedItems.push_back(item.m_nSerial);
    }
    const int r = ApplyItemToHero(&item, hero);
    // The effects are read from the item itself, so it is erased only after they ran, yet before a
    // nonzero result ends the pass.
    if (type == PICKUP_ONCE) it = g_ItemList.erase(it);
    else ++it;
    if (r != 0) return r;
  }
  return 0;
}
