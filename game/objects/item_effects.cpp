// The item effect table and the flow changes items carry.
#include "game/objects/item_effects.h"

#include "game/objects/cmd_handlers.h"
#include "game/objects/cmd_util.h"
#include "game/objects/hero.h"
#include "game/objects/play_hooks.h"
#include "game/objects/status_ops.h"

namespace {

int Nothing(cHero&, cEdCommand&) { return 0; }

int FlowChangeEffect(cHero& hero, cEdCommand& e) { return FlowChange(hero, e, 0); }

// The flow command's handler, once, with the effect record as its command.
int RunHandler(cHero& hero, cEdCommand& e, int flowKind) {
  const CmdHandler handler = CmdHandlerTable[flowKind];
  if (!handler) return 0;
  cCmdRun rc;
  rc.m_lpCmd = &e;
  handler(hero, rc);
  return 0;
}

template <int kFlowKind>
int Handler(cHero& hero, cEdCommand& e) {
  return RunHandler(hero, e, kFlowKind);
}

int StageClear(cHero& hero, cEdCommand& e) {
  RunHandler(hero, e, ITEM_EFFECT_STAGE_CLEAR + kItemToFlowKind);
  return 1;
}

// The messages of one item after the first follow it without the opening
// and the held-back advance key.
int Message(cHero& hero, cEdCommand& e) {
  int& flag = SceneItemMessageFlag();
  ShowMessage(hero, e, flag);
  flag = 1;
  return 0;
}

int StatusOp(cHero& hero, cEdCommand& e) {
  StatusOperation(hero, e);
  return 0;
}

}  // namespace

const ItemEffectFn ItemEffectTable[kItemEffectCount] = {
    Nothing,           // 0
    FlowChangeEffect,  // 1 フローの変更
    StageClear,        // 2 ステージクリア
    Handler<18>,       // 3 ゲームウエイト
    Message,           // 4 メッセージ
    Handler<20>,       // 5 ワープ
    Handler<21>,       // 6 ターゲットの設定
    StatusOp,          // 7 ステータスの操作
    Handler<23>,       // 8 ステータスの操作2
    Handler<24>,       // 9 消滅
    Handler<25>,       // 10 アイテムの取得
    Handler<26>,       // 11 グラフィックの変更
    Handler<27>,       // 12 基本アニメセットの変更
    Handler<28>,       // 13 アニメの実行
    Handler<29>,       // 14 エフェクトの実行
    Handler<30>,       // 15 キャラエフェクトの実行
    Handler<31>,       // 16 画面エフェクトの実行
    Handler<32>,       // 17 ピクチャーの表示
    Handler<33>,       // 18 画面の色を変更
    Handler<34>,       // 19 背景の変更
    Handler<35>,       // 20 効果音の再生
    Handler<36>,       // 21 BGMの再生
    Handler<37>,       // 22 コードの実行
    Handler<38>,       // 23 アレンジ: the entry joins player 1's item arrange list
    Nothing,           // 24 ループ: laid out before the list runs
};

int RunItemEffect(cHero& hero, cEdCommand& effect) {
  const int kind = effect.m_Kind;
  if (kind < 0 || kind >= kItemEffectCount) return 0;
  return ItemEffectTable[kind](hero, effect);
}

int FlowChange(cChara& chara, const cEdCommand& e, int direct) {
  if (!direct) {
    cChara* hero = Player1Hero();
    if (hero && FlowContext().lpChara == hero) {
      static_cast<cHero*>(hero)->m_vPendingFlowChange.push_back(e);
      return 0;
    }
  }
  const int id = static_cast<uint8_t>(CmdParam(e, 1));
  switch (CmdParam(e, 0)) {
    case FLOWCHANGE_ADD: chara.SetFlows(e.m_Flows, 1, -1); break;
    case FLOWCHANGE_REPLACE: {
      const int at = chara.RemoveFlowsById(id);
      chara.SetFlows(e.m_Flows, 1, at);
      break;
    }
    case FLOWCHANGE_REMOVE: chara.RemoveFlowsById(id); break;
    default: break;
  }
  return 0;
}
