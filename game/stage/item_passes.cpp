// The stage's side of items: player 1's item effects and item arranges, the
// scene's item-message flag, and the item, effect and picture passes.
#include "game/stage/item_passes.h"

#include "game/stage/picture_run.h"

#include "datamodel/globals.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/cmd_run.h"
#include "game/objects/item_effects.h"
#include "game/objects/play_hooks.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"

namespace {

// "アイテムの取得" may give an item whose effects take another item, and a
// chain of them may come back to the first: beyond this depth an item gives
// nothing, so such a chain ends instead of exhausting the stack.
constexpr int kItemGetDepth = 16;
int s_nItemGetDepth = 0;

// Stand in while there is no hero or no scene.
cArrangeList s_IdleArranges;
int s_bIdleItemMessage = 0;

void FlowChangePass(cChara& chara, const cEdCommand& effect, int direct) { FlowChange(chara, effect, direct); }
void DrawItemPass(cItemObj& item, int freeze) { item.Draw(&BackBuffer, freeze); }

}  // namespace

void InstallItemPasses(cStagePasses& p) {
  p.lpfnFlowChange = FlowChangePass;
  p.lpfnDrawItem = DrawItemPass;
  p.lpfnDrawEffects = DrawEffectList;
  p.lpfnDrawPicture = DrawPicturePass;
}

int HeroRunItemEffects(int palette, int index) {
  if (Player.empty() || s_nItemGetDepth >= kItemGetDepth) return 0;
  cCheckedVector<cEdItem>& items = palette == 1 ? g_Stage.m_PalItems : CommonPalette.m_Items;
  cEdItem& definition = items.At(index);
  // The palette's definition itself runs, so that what arranges change in it
  // holds for the rest of the play; its loops are laid out the first time.
  ExpandLoops(definition.m_Effects);
  ++s_nItemGetDepth;
  const int result = Player.At(P1).ApplyItemEffects(definition.m_Effects);
  --s_nItemGetDepth;
  return result;
}

cArrangeList& HeroItemArrangeList() { return Player.empty() ? s_IdleArranges : Player.At(P1).m_lstItemArrange; }

int& SceneItemMessageFlag() { return g_lpStageScene ? g_lpStageScene->m_bItemMessage : s_bIdleItemMessage; }
