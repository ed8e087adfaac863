// The play step: one frame of play, its substeps in their fixed order, the
// removal of characters and shots, and the hero's death and the stage end.
#include "datamodel/system_data.h"
#include "foundation/log.h"
#include "game/objects/cmd_run.h"
#include "game/objects/input.h"
#include "game/shell/save_data.h"
#include "game/stage/key_log.h"
#include "game/stage/play_digest.h"
#include "game/stage/replay.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"

namespace {
enum { SE_HERO_DEATH = 8, SE_ENEMY_DEATH = 9 };
enum { STEP_BANNER = 1, STEP_PAUSE = 3, STEP_CLEAR = 4 };
constexpr int kTriggerAlways = 0;

int Call(int (*fn)(cChara&), cChara& c) { return fn ? fn(c) : 0; }

// Being crushed means contact on two opposite sides. Left with up is a corner and does not count.
bool Crushed(const cChara& c) {
  return (c.LRUD[LRUD_LEFT] && c.LRUD[LRUD_RIGHT]) || (c.LRUD[LRUD_UP] && c.LRUD[LRUD_DOWN]);
}
}  // namespace

// The links and the group index go first because both work with the list node, which the erase
// frees; the index holds its raw address. The result is the next element, so a loop can erase
// while it walks the list.
std::list<cStageChara>::iterator cStageScene::EraseChara(std::list<cStageChara>::iterator it) {
  it->DetachLinks();
  m_vCharaGroupIndex.At(it->m_nFaction).remove(&*it);
  return g_CharaList.erase(it);
}

void cStageScene::EndStage() {
  if (StagePasses().lpfnStageEnd) StagePasses().lpfnStageEnd(*this);
  m_nStep = STEP_CLEAR;
}

// A numbered death of the hero ("Dead 1" .. "Dead SP"); null: no trace line.
void cStageScene::KillHero(const char* cause) {
  if (cause) WriteLog(cause);
  MenuSe(SE_HERO_DEATH);
  // A nonzero result from Kill clears the stage. Otherwise the step stays on play, and DrawHero
  // settles the death once its display has ended.
  if (Player.At(P1).Kill()) EndStage();
}

// Live play filters, logs and counts the input; a replay takes it from g_KeyLog instead. When Play
// returns nonzero, the replay goes back to the stage start and the frame is not counted.
void cStageScene::ReadPlayInput() {
  cInput& in = g_Inputs.At(0);
  if (g_SceneManager.m_nPlayMode != kPlayModeReplay) {
    // Buttons still down from a menu are masked until a frame finds none pressed. After a resume
    // with decide held, m_wButton is set to 0 here frame after frame until it is released.
    if (in.m_wButton == 0) m_bReleaseButtons = 0;
    else if (m_bReleaseButtons) in.m_wButton = 0;
    in.RecordHistory();
    in.UpdateKeyLogs();
    if (g_SystemData.m_AllowReplaySave) g_KeyLog.Record(in.m_wDir, in.m_wButton);
    CountPlayFrame();
    return;
  }
  in.ClearDirection();
  in.ClearButtons();
  uint16_t dir = 0, buttons = 0;
  if (g_KeyLog.Play(dir, buttons)) {
    g_Progress.RestoreStageStart(1);
    SetStage(1, 1);
    m_nStep = STEP_BANNER;
    m_nSubStep = -1;  // tells StepPlay that the frame ends here
    return;
  }
  in.m_wDir = dir;
  in.m_wButton = buttons;
  in.m_nKeypad = KeypadFromDirection(dir);
  in.RecordHistory();
  in.UpdateKeyLogs();
  CountPlayFrame();
}

void cStageScene::StepPlay() {
  if (m_bQuit) {
    CloseMainWindow(CLOSE_POST);
    return;
  }
  // Checked before the frame counter and the input, so a frame that opens the pause menu adds
  // nothing to the key log.
  if (CheckPauseKey()) {
    m_nSubStep = 0;
    m_nStep = STEP_PAUSE;
    return;
  }
  if (CheckReplayKeys()) return;
  ++m_nFrame;

  ReadPlayInput();
  if (m_nSubStep == -1) {
    m_nSubStep = 0;
    return;
  }

  cHero& hero = Player.At(P1);
  CountPlayTime();
  if (StepTimeLimit(-1)) {
    if (!hero.m_bDead) KillHero(nullptr);
    return;
  }

  // Reset once per frame rather than in RunSubstep, so a guard or pin set in one substep can hold
  // for the rest of the frame.
  hero.ResetFlowGuards();
  for (cStageChara& c : g_CharaList)
    if (!c.m_bDead) c.ResetFlowGuards();
  for (cStageChara& c : g_CharaList) c.m_bPinX = c.m_bPinY = 0;
  hero.m_bPinX = hero.m_bPinY = 0;

  for (int s = 1; s <= g_Stage.m_SubSteps; ++s)
    if (RunSubstep(s)) return;

  Draw(1, 0, 1, 1);
}

// Block characters move before the hero and the others after, so the hero's block checks meet
// blocks already at their new places. Life, saved positions and LRUD are prepared before the first
// move. Returns 1 when the frame must end.
int cStageScene::RunSubstep(int s) {
  cHero& hero = Player.At(P1);
  m_nSubstep = s;
  ++m_nSubstepTotal;
  ActivateObjects();

  if (!hero.m_bDead) {
    for (auto it = g_CharaList.begin(); it != g_CharaList.end();) {
      // The test order matters: dead and unlimited characters are not counted down. A life of 2
      // goes to 1, then 0, and the third substep makes it -1 and erases. These timers stand still
      // while the hero is dead.
      if (it->m_bDead || it->m_nLife == kNoLifeLimit || --it->m_nLife >= 0) {
        ++it;
        continue;
      }
      it = EraseChara(it);
    }
    for (auto it = g_ItemList.begin(); it != g_ItemList.end();) {
      if (it->m_nLife == kNoLifeLimit || --it->m_nLife >= 0) ++it;
      else it = g_ItemList.erase(it);
    }
  }

  for (cStageChara& c : g_CharaList) {
    c.TickInvincible();
    c.ClearLRUD();
    c.SavePosition();
  }
  hero.TickInvincible();
  hero.ClearLRUD();
  hero.SavePosition();
  hero.RememberStandingCell();

  m_ScrollX.Step();
  m_ScrollY.Step();

  if (!hero.m_bDead && CharaSubsteps(1)) return 1;
  if (!hero.m_bDead && HeroSubstep()) return 1;
  if (!hero.m_bDead && CharaSubsteps(0)) return 1;
  // Shots keep moving while the hero is dead. The removal areas do not run then, and otherwise run
  // once per frame, in the first substep.
  ShotSubstep(s);
  if (s == 1 && !hero.m_bDead) RemovalAreas();

  if (!hero.m_bDead) {
    int r = HeroBlockItem(hero);
    if (!r && StagePasses().lpfnHeroVersusObjects) r = StagePasses().lpfnHeroVersusObjects(hero);
    if (!r && StagePasses().lpfnItemPickup) r = StagePasses().lpfnItemPickup(hero);
    if (r == 1) {
      EndStage();
      return 1;
    }
    if (r == 2) {
      KillHero(nullptr);
      return 1;
    }
  }
  return 0;
}

// Death handling of a character that died in its own pass; 1 when the frame
// ends (the hero died or the stage ended).
int cStageScene::CharaDies(std::list<cStageChara>::iterator it, int playSound) {
  if (playSound) MenuSe(SE_ENEMY_DEATH);
  // Result 1 erases the character and ends the frame, 0 lets the caller's pass go on, and another
  // value ends the frame with the character still listed. With no hook the result is 1.
  const int r = StagePasses().lpfnCharaDeath ? StagePasses().lpfnCharaDeath(*it) : 1;
  if (r == 1) {
    EraseChara(it);
    return 1;
  }
  return r != 0;
}

// Block characters (blockCharas 1) or the others; 1 when the frame ends.
int cStageScene::CharaSubsteps(int blockCharas) {
  const cStagePasses& p = StagePasses();
  for (auto it = g_CharaList.begin(); it != g_CharaList.end();) {
    cStageChara& c = *it;
    // Taken before the character runs, because it may be erased below. Nothing called in this pass
    // may erase the following one.
    auto next = std::next(it);
    if (c.IsBlockChara() != blockCharas || c.m_bDead || !c.m_bActive || !c.m_bActing) {
      it = next;
      continue;
    }
    c.RaiseTrigger(kTriggerAlways);
    if (c.Update(0)) {
      if (!blockCharas && c.m_bVanishNoDeath) {
        EraseChara(it);
        it = next;
        continue;
      }
      if (SettleCommandDeath(it, p.lpfnCharaDeath ? p.lpfnCharaDeath(c) : 1)) return 1;
      it = next;
      continue;
    }
    if (m_bCheckHpDeaths && p.lpfnHpDeathCheck && p.lpfnHpDeathCheck()) return 1;
    if (!blockCharas && c.m_bRiding && p.lpfnCarryRider) p.lpfnCarryRider(c);
    // The passes below run to the end and collect their verdicts. Death wins over plain removal,
    // so a character with both still gets its sound and death hook.
    int dies = 0, remove = 0;
    if (c.StepX() == 4) remove = 1;
    if (Call(p.lpfnCheckBlocksX, c) == 2) dies = 1;
    c.ApplyGravity();
    const int y = c.StepY();
    if (y == 7) dies = 1;
    if (y == 8) remove = 1;
    if (Call(p.lpfnCheckBlocksY, c) == 2) dies = 1;
    if (!blockCharas) {
      if (p.lpfnCharaContacts && p.lpfnCharaContacts(c) == 2) dies = 1;
      Call(p.lpfnRecheckBlocksX, c);
      Call(p.lpfnRecheckBlocksY, c);
      if (Crushed(c)) dies = 1;
    }
    if (dies) {
      if (CharaDies(it, 1)) return 1;
    } else if (remove) {
      EraseChara(it);
    } else {
      c.DecayKnockX();
      c.DecayKnockY();
    }
    it = next;
  }
  return 0;
}

int cStageScene::HeroSubstep() {
  const cStagePasses& p = StagePasses();
  cHero& hero = Player.At(P1);
  hero.RaiseTrigger(kTriggerAlways);
  if (hero.Update(0)) {
    KillHero(nullptr);
    return 1;
  }
  if (m_nStageEndRequest == 1) {
    EndStage();
    return 1;
  }
  if (m_nStageEndRequest == 2) {
    KillHero(nullptr);
    return 1;
  }
  if (m_bCheckHpDeaths && p.lpfnHpDeathCheck && p.lpfnHpDeathCheck()) return 1;
  HeroBlockAction(hero);
  if (hero.m_bRiding && p.lpfnCarryRider) p.lpfnCarryRider(hero);

  hero.StepX();
  Call(p.lpfnClampToScreenX, hero);
  if (Call(p.lpfnCheckBlocksX, hero) == 2) return KillHero("Dead 1"), 1;
  Call(p.lpfnClampToScreenX, hero);
  hero.ApplyGravity();
  if (hero.StepY() == 7) return KillHero("Dead 2"), 1;
  if (Call(p.lpfnClampToScreenY, hero) == 2) return KillHero("Dead 3"), 1;
  if (Call(p.lpfnCheckBlocksY, hero) == 2) return KillHero("Dead 4"), 1;
  if (Call(p.lpfnClampToScreenY, hero) == 2) return KillHero("Dead 5"), 1;

  // The flags are logged before RestorePosition puts the hero back where SavePosition stored it at
  // the start of the substep. A nonzero m_nCrushGrace spares the hero.
  auto crushed = [&](const char* cause) {
    if (!Crushed(hero) || hero.m_nCrushGrace != 0) return false;
    WriteLogF("Player[P1].LRUD = %d,%d,%d,%d", hero.LRUD[LRUD_LEFT], hero.LRUD[LRUD_RIGHT], hero.LRUD[LRUD_UP],
              hero.LRUD[LRUD_DOWN]);
    hero.RestorePosition();
    KillHero(cause);
    return true;
  };
  if (crushed("Dead SP")) return 1;
  // Tested after the hook has run: the hook may have killed the hero itself, and KillHero must not
  // run a second time.
  const auto spared = [&]() { return hero.m_bDead || hero.m_nCrushGrace != 0; };
  if (p.lpfnHeroContacts && p.lpfnHeroContacts(hero) == 2 && !spared()) return KillHero("Dead 6"), 1;
  if ((hero.LRUD[LRUD_LEFT] || hero.LRUD[LRUD_RIGHT]) && Call(p.lpfnRecheckBlocksX, hero) == 2 && !spared())
    return KillHero("Dead 7"), 1;
  if ((hero.LRUD[LRUD_UP] || hero.LRUD[LRUD_DOWN]) && Call(p.lpfnRecheckBlocksY, hero) == 2 && !spared())
    return KillHero("Dead 8"), 1;
  if (crushed("Dead 9")) return 1;
  hero.DecayKnockX();
  hero.DecayKnockY();
  return 0;
}

void cStageScene::ShotSubstep(int s) {
  const cStagePasses& p = StagePasses();
  for (auto it = m_ShotList.begin(); it != m_ShotList.end();) {
    auto next = std::next(it);
    cShot& shot = *it;
    if (p.lpfnShotUpdate && p.lpfnShotUpdate(shot)) {
      EraseShot(it);
      it = next;
      continue;
    }
    shot.AddGravity();
    if (p.lpfnShotMove) p.lpfnShotMove(shot);
    bool erase = false;
    if (s == 1 && shot.m_bShot) {
      const cAutoVanish& area = g_Stage.m_AutoVanish.At(shot.m_nControl == 0 ? VANISH_HERO_SHOT : VANISH_ENEMY_SHOT);
      erase = shot.IsOutsideVanishArea(area) != 0;
    }
    if (!erase && p.lpfnShotHitsBlock && p.lpfnShotHitsBlock(shot)) erase = true;
    if (erase) EraseShot(it);
    it = next;
  }
}

// Removal here goes straight to the erase, with no sound and no death hook. Blocks and other
// characters have separate switches and areas.
void cStageScene::RemovalAreas() {
  for (auto it = g_CharaList.begin(); it != g_CharaList.end();) {
    const int block = it->IsBlockChara();
    const int on = block ? m_bVanishBlockEnemy : m_bVanishEnemy;
    const cAutoVanish& area = g_Stage.m_AutoVanish.At(block ? VANISH_ENEMY_BLOCK : VANISH_ENEMY);
    if (on && !it->m_bDead && it->m_bActive && it->IsOutsideVanishArea(area)) it = EraseChara(it);
    else ++it;
  }
  if (!m_bVanishItem) return;
  const cAutoVanish& area = g_Stage.m_AutoVanish.At(VANISH_ITEM);
  for (auto it = g_ItemList.begin(); it != g_ItemList.end();) {
    if (it->IsOutsideVanishArea(area)) it = g_ItemList.erase(it);
    else ++it;
  }
}
