#pragma once
// The effects an item has on the hero that takes it: one entry per item
// effect kind. Kinds 2 to 23 do what the flow command of kind + 15 does, run
// with the hero and the effect record; "フローの変更" (1) adds, replaces or
// removes the hero's flows.
#include "datamodel/command.h"

class cChara;
class cHero;

enum eItemEffectKind {
  ITEM_EFFECT_NONE = 0,
  ITEM_EFFECT_FLOW_CHANGE = 1,
  ITEM_EFFECT_STAGE_CLEAR = 2,
  ITEM_EFFECT_MESSAGE = 4,
  ITEM_EFFECT_STATUS_OP = 7,
  ITEM_EFFECT_ARRANGE = 23,
  ITEM_EFFECT_LOOP = 24,
};
constexpr int kItemEffectCount = 25;
// Item effect kind k (2..23) runs the handler of flow command kind k + 15.
constexpr int kItemToFlowKind = 15;

// 0 go on, 1 the stage ends, another nonzero value stops the effect list.
typedef int (*ItemEffectFn)(cHero& hero, cEdCommand& effect);
extern const ItemEffectFn ItemEffectTable[kItemEffectCount];

// The table entry of the effect's kind; a kind outside the table (a damaged
// file) does nothing.
int RunItemEffect(cHero& hero, cEdCommand& effect);

// Flow-change modes (param 0) and the flow ID that names every flow (param 1).
enum eFlowChangeMode { FLOWCHANGE_ADD = 0, FLOWCHANGE_REPLACE = 1, FLOWCHANGE_REMOVE = 2 };
constexpr int kFlowIdAll = 0;

// "フローの変更" on a character. Unless direct, a change that arrives while
// player 1's hero runs its own flows waits in the hero's pending list until
// its flows of this update are done. Returns 0.
int FlowChange(cChara& chara, const cEdCommand& effect, int direct);
