// Condition lists of blocks, characters, items and flows, and the small
// events of a play frame: activation, the pause key, play time and time
// limit, the hero's block action and block item, and the stage music.
#include <cstdlib>

#include "datamodel/flow.h"
#include "datamodel/palette.h"
#include "datamodel/globals.h"
#include "foundation/frame_clock.h"
#include "foundation/random.h"
#include "game/objects/flow_run.h"
#include "game/objects/input.h"
#include "game/objects/play_hooks.h"
#include "game/shell/save_data.h"
#include "game/stage/stage_cond.h"
#include "game/stage/contact_passes.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"

namespace {
enum { SE_MENU = 4, SE_BLOCK_JUMP = 10 };
constexpr int kVkSpace = 0x20;

int Compare(int v, int a, int op) {
  switch (op) {
    case 0: return v == a;
    case 1: return v != a;
    case 2: return v >= a;
    case 3: return v <= a;
    case 4: return v > a;
    case 5: return v < a;
    // The absolute value: -6 is a multiple of 3. Taken in 64 bits, so that
    // the most negative value has one.
    case 6: return a == 0 || std::llabs(static_cast<long long>(v)) % a == 0;
    // A zero operand is ruled out before the modulo, and the answer is then 0, so this stays the
    // exact opposite of code 6, which gives 1 for zero.
    case 7: return a != 0 && std::llabs(static_cast<long long>(v)) % a != 0;
    default: return 0;
  }
}

// The wrapper rule of appearance and flow conditions.
int CheckLatched(cStageScene* scene, const cCheckedVector<cCond>& list, int mode, int once, uint8_t& latch,
                 cChara* subject) {
  // An empty list passes here whatever the mode, while CheckCondList gives 0 for an empty list in
  // mode 1. The latch stays untouched in that case. With `once` set, a list that has passed is not
  // tested again.
  if (list.empty() || (once && latch)) return 1;
  if (!CheckCondList(scene, list, mode, subject)) return 0;
  // Set on any pass, even with `once` off; the flag is then simply not consulted by the test
  // above.
  latch = 1;
  return 1;
}
}  // namespace

int CompareCondValue(int v, int a, int op) { return Compare(v, a, op); }

int CheckCondList(cStageScene* scene, const cCheckedVector<cCond>& list, int mode, cChara* chara) {
  if (mode == 0) {
    for (const cCond& c : list)
      if (!CheckCond(scene, c, chara)) return 0;
    return 1;
  }
  if (mode == 1) {
    for (const cCond& c : list)
      if (CheckCond(scene, c, chara)) return 1;
    return 0;
  }
  return 0;
}

int CheckCond(cStageScene* scene, const cCond& cond, cChara* chara) {
  switch (cond.m_Kind) {
    // The common variables live in g_Progress, so this kind works with neither a scene nor a
    // character. Kinds that need one of them fail when it is null.
    case 1: return Compare(g_Progress.m_vCommonVar.At(cond.m_LeftVar), cond.m_Value, cond.m_Compare);
    case 2:
      if (!scene) return 0;
      return Compare(scene->m_vStageVar.At(cond.m_LeftVar), cond.m_Value, cond.m_Compare);
    case 3:
      if (!chara) return 0;
      return Compare(chara->m_vVar.At(cond.m_LeftVar), cond.m_Value, cond.m_Compare);
    case 4:
      if (!chara || !StagePasses().lpfnStatusCond) return 0;
      return StagePasses().lpfnStatusCond(cond, *chara) != 0;
    case 5: return chara && chara->TestStatus2(cond) != 0;
    case 6: return chara && chara->TestStatus3(cond) != 0;
    case 7: return chara && chara->TestDistance(cond) != 0;
    default: return 0;
  }
}

int cStageScene::CheckBlockCond(cBlockCell& cell) {
  if (m_bDrawing) {
    // What the frame shows, asked without changing play: a latched block
    // shows; any other is tested on the drawing's generator and not latched.
    if (cell.m_AppearConds.empty() || (cell.m_AppearLatch && cell.m_bLatched)) return 1;
    cRandomScope own(m_nDrawRandom);
    return CheckCondList(this, cell.m_AppearConds, cell.m_AppearCombine, Player1Hero());
  }
  // Outside drawing, a pass is written into the cell's m_bLatched, so merely asking can change
  // later answers for a block that latches.
  return CheckLatched(this, cell.m_AppearConds, cell.m_AppearCombine, cell.m_AppearLatch, cell.m_bLatched,
                      Player1Hero());
}

int cStageScene::CheckCharaAppear(cStageChara& chara) {
  const cEdChara& d = chara.m_Data;
  // The conditions are tested on the character itself, where blocks and items test the first
  // player's hero.
  return CheckLatched(this, d.m_AppearConds, d.m_AppearCombine, d.m_AppearLatch, chara.m_bAppeared, &chara);
}

int cStageScene::CheckItemAppear(cItemObj& item) {
  const cEdItem& d = item.m_Item;
  return CheckLatched(this, d.m_AppearConds, d.m_AppearCombine, d.m_AppearLatch, item.m_bAppeared,
                      Player1Hero());
}

int cStageScene::CheckFlowCond(cFlowRun& flow, cChara& chara) {
  if (!flow.m_lpFlow) return 1;
  const cEdFlow& f = *flow.m_lpFlow;
  // CheckLatched takes its latch as a uint8_t reference, so the flag goes through a local and must
  // be written back after the call.
  uint8_t latch = flow.m_bCondPassed ? 1 : 0;
  const int r = CheckLatched(this, f.m_StartConds, f.m_CondCombine, f.m_LatchConds, latch, &chara);
  flow.m_bCondPassed = latch;
  return r;
}

void cStageScene::ActivateObjects() {
  for (cHero& h : Player) {
    h.m_bActive = 1;
    h.m_bOnScreen = 1;
  }
  // Cleared on every call, before the first character is looked at, so no group carries over from
  // the previous pass.
  std::fill(m_vActivationGroup.begin(), m_vActivationGroup.end(), 0);
  for (cStageChara& c : g_CharaList) {
    if (CheckCharaAppear(c)) {
      c.m_bActive = 1;
      c.m_bOnScreen = c.IsOnScreen();
      c.m_bInView = StagePasses().lpfnCharaInView ? StagePasses().lpfnCharaInView(c, m_vActivationGroup) : 1;
    } else {
      c.m_bActive = 0;
      c.m_bOnScreen = 0;
    }
  }
  // A second loop, because both hooks share m_vActivationGroup: every active character must have
  // gone through the in-view hook before the first acting hook gets the groups. Without a hook, an
  // active character counts as acting.
  for (cStageChara& c : g_CharaList) {
    int acting = 0;
    if (c.m_bActive)
      acting = StagePasses().lpfnCharaActing ? StagePasses().lpfnCharaActing(c, m_vActivationGroup) : 1;
    c.m_bActing = acting;
  }
  for (cItemObj& item : g_ItemList) {
    item.m_bActive = CheckItemAppear(item);
    item.m_bOnScreen = item.m_bActive ? item.IsOnScreen() : 0;
  }
  for (cShot& s : m_ShotList) {
    s.m_bActive = 1;
    s.m_bOnScreen = s.IsOnScreen();
  }
}

int cStageScene::CheckPauseKey() {
  if (!IsKeyHeld(kVkSpace)) return 0;
  MenuSe(SE_MENU);
  m_nSavedStep = m_nStep;
  m_nSavedSubStep = m_nSubStep;
  return 1;
}

int cStageScene::StepTimeLimit(int delta) {
  // FrameDivider is not called at all while the stage has no time limit.
  if (m_bNoTimeLimit || !FrameDivider(1, 60)) return 0;
  m_nTimeLeft += delta;
  if (m_nTimeLeft > 999) {
    m_nTimeLeft = 999;
    return 0;
  }
  // Reports 1 on reaching zero: with 1 left and a delta of -1 the time becomes 0. It reports again
  // on later counted calls unless time is added.
  if (m_nTimeLeft <= 0) {
    m_nTimeLeft = 0;
    return 1;
  }
  return 0;
}

void cStageScene::CountPlayTime() {
  if (m_nPlayTime >= 599999) return;
  ++m_nPlayFrames;
  // Hundredths of a second at 60 frames a second, worked out from the whole frame count so that
  // rounding does not add up: 1 frame gives 1, 3 frames give 5, 90 give 150. Counting stops at the
  // cap, which also keeps the product small.
  m_nPlayTime = m_nPlayFrames * 100 / 60;
  if (m_nPlayTime > 599999) m_nPlayTime = 599999;
}

int cStageScene::HeroBlockAction(cHero& hero) {
  if (hero.m_bFlying) return 0;
  const int n = g_Stage.m_SubSteps;
  cBlockCell* cell = StagePasses().lpfnStandingCell ? StagePasses().lpfnStandingCell(hero) : nullptr;
  // A new action is taken only once the timer of the last one has run out.
  if (cell && hero.m_nBlockActionTimer == 0 && CheckBlockCond(*cell)) {
    const int x = cell->m_ActionX;
    switch (cell->m_Action) {
      case 1:
        MenuSe(SE_BLOCK_JUMP);
        hero.m_dVy = hero.JumpSpeedForHeight(x);
        hero.m_bJumping = 1;
        hero.m_bJumpTop = 0;
        hero.m_bInAir = 1;
        hero.m_nJumpHold = hero.JumpTimeForHeight(x);
        break;
      case 2: hero.m_bNoJump = 1; break;
      case 3:
        hero.m_nBlockAction = 3;
        // A percentage applied on every call while the timer runs, so it compounds: 80 becomes
        // 0.8, and four calls leave about 0.41 of the speed.
        hero.m_dBlockActionValue = x * 0.01;
        hero.m_nBlockActionTimer = n;
        break;
      case 4:
      case 5:
        hero.m_nBlockAction = cell->m_Action;
        // Tenths of a pixel shared out over the sub-steps: 20 with 4 sub-steps adds 0.5 per call,
        // 2.0 over a timer of 4.
        hero.m_dBlockActionValue = g_Stage.m_SubStepsF > 0 ? x * 0.1 / g_Stage.m_SubStepsF : 0;
        hero.m_nBlockActionTimer = n;
        break;
      default: break;
    }
    // The no-jump flag outlasts the block: it is cleared only by another cell that passes the test
    // above, even one without an action, and not by merely leaving the ground.
    if (cell->m_Action != 2) hero.m_bNoJump = 0;
  }
  // Runs in the same call that started the action, so a timer of n covers this call and the n - 1
  // after it.
  if (hero.m_nBlockActionTimer > 0) {
    switch (hero.m_nBlockAction) {
      case 3: hero.m_dVx *= hero.m_dBlockActionValue; break;
      case 4:
        hero.m_dVx -= hero.m_dBlockActionValue;
        // Inertia against the push is dropped, or it would work against the block.
        if (hero.m_dInertiaX > 0) hero.m_dInertiaX = 0;
        break;
      case 5:
        hero.m_dVx += hero.m_dBlockActionValue;
        if (hero.m_dInertiaX < 0) hero.m_dInertiaX = 0;
        break;
      default: break;
    }
    // When the action ends, a hero who is not rising gets a small downward speed.
    if (--hero.m_nBlockActionTimer == 0 && hero.m_dVy >= 0) hero.m_dVy += 1.0;
  }
  return 0;
}

int cStageScene::HeroBlockItem(cHero& hero) {
  if (hero.m_bFlying) return 0;
  int handed = 0;
  cBlockCell* cell = StagePasses().lpfnStandingCell ? StagePasses().lpfnStandingCell(hero) : nullptr;
  if (cell && hero.m_nBlockItemCooldown == 0 && CheckBlockCond(*cell)) {
    if (const cEdItem* def = PaletteItem(cell->m_ItemKind, cell->m_ItemIndex)) {
      cItemObj item;
      item.Init(0, *def, 0);
      item.m_bActive = 1;  // handed over at once, never placed
      // Remembered so that the change of cell that brought the hero here does not cancel the
      // cooldown started below.
      handed = 1;
      const int r = StagePasses().lpfnGiveItem ? StagePasses().lpfnGiveItem(hero, item) : 0;
      // A nonzero result goes straight to the caller, before any cooldown is set or counted.
      if (r) return r;
      hero.m_nBlockItemCooldown = g_Stage.m_SubSteps * 60;
    }
  }
  if (hero.m_nBlockItemCooldown != 0) {
    // Leaving the ground ends the wait, so landing on the block again can hand over its item at
    // once.
    if (hero.m_bInAir) {
      hero.m_nBlockItemCooldown = 0;
    } else {
      if (hero.m_nBlockItemCooldown > 0) --hero.m_nBlockItemCooldown;
      // Stepping onto a different cell also ends the wait, and the next call may hand over that
      // cell's item.
      if (hero.m_lpLastFootCell != hero.m_lpPrevFootCell && !handed) {
        hero.m_nBlockItemCooldown = 0;
        if (hero.m_dVy >= 0) hero.m_dVy += 1.0;
      }
    }
  }
  return 0;
}

void PlayStageBgm(int index, int loop) {
  // Stored before the hook runs, since the hook is passed only the index.
  g_Progress.m_bStageBgmLoop = loop;
  if (StagePasses().lpfnPlayStageMusic) StagePasses().lpfnPlayStageMusic(index);
}
