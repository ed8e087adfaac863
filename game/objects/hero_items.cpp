// What taking an item does to the hero: its effect list, run in order with
// player 1's pending item arranges, and the picture that rises over it.
#include "game/objects/cmd_hooks.h"
#include "game/objects/hero.h"
#include "game/objects/item_effects.h"
#include "game/objects/play_hooks.h"

namespace {
enum { ITEM_DEAD = 2 };
enum { MSG_GRAPHIC_ICON = 2 };
}  // namespace

int cHero::ApplyItemEffects(cCheckedVector<cEdCommand>& effects) {
  SceneItemMessageFlag() = 0;
  for (int i = 0; i < static_cast<int>(effects.size()); ++i) {
    cEdCommand& e = effects.At(i);
    if (e.m_Kind != ITEM_EFFECT_ARRANGE) {
      // Player 1's list (m_lstItemArrange), the one the arrange effect fills.
      cArrangeList& pending = HeroItemArrangeList();
      ApplyItemArrange(e, *this, pending);
      pending.clear();
    }
    const int r = RunItemEffect(*this, e);
    if (m_nHp <= 0) return ITEM_DEAD;
    if (r != 0) return r;
  }
  return m_nHp <= 0 ? ITEM_DEAD : 0;
}

void cHero::ShowPickupIcon(int kind, int number, int row) { MsgWindowAddIcon(MSG_GRAPHIC_ICON, kind, number, row); }
