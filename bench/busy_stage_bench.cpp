// A busy stage played headless: 300 characters that stay active everywhere,
// each running a flow of movements, 500 shots in eight groups, 2 substeps a
// frame, 600 frames. Prints the logic time per frame (play step with the null
// drawing back end), the peak memory, and where the time goes: a second run
// times the passes of the play step one by one (the timers cost a little, so
// the split comes from its own run).
#include <cstdio>
#include <initializer_list>
#include <type_traits>

#include "bench/bench_util.h"
#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "game/objects/input.h"
#include "game/objects/stage_chara.h"
#include "game/shell/save_data.h"
#include "game/shell/startup_tables.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_load.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/stage_snapshot.h"
#include "tools/make_default/sample_parts.h"

namespace {

constexpr int kCharas = 300;
constexpr int kShots = 500;
constexpr int kFrames = 600;
constexpr int kWidth = 120, kHeight = 40;
constexpr int kHitLevelTwoSubsteps = 12;  // n = L - 10
constexpr int kDirForward = 0, kDirUp = 6, kDirDown = 7;

cStage BusyStage() {
  cStage s;
  s.m_BlockGrid.clear();
  s.m_CharaGrid.clear();
  s.m_ItemGrid.clear();
  s.m_Width = kWidth;
  s.m_Height = kHeight;
  s.m_PixelWidth = kWidth * 32;
  s.m_PixelHeight = kHeight * 32;
  s.m_Gravity = 0.4;
  s.SetHitLevel(kHitLevelTwoSubsteps);
  s.m_NoDamageOffScreen = 0;  // every pair is tested, on screen or not
  // No removal areas: the shots keep flying off screen.
  for (cAutoVanish& a : s.m_AutoVanish) a.m_VanishLeft = a.m_VanishRight = a.m_VanishTop = a.m_VanishBottom = 0;
  s.m_RankItems.assign(kRankItemCount, 0);
  s.m_AutoVanish.resize(5);
  // Floors every 8 rows, so that the walkers stand and the others fly.
  for (int y = 7; y < kHeight; y += 8)
    for (int x = 0; x < kWidth; ++x) {
      cEdBlock b;
      b.m_X = static_cast<int16_t>(x);
      b.m_Y = static_cast<int16_t>(y);
      b.m_GraphicNo = 1;
      b.m_BlockType = 1;
      s.m_BlockGrid.push_back(b);
    }
  cEdChara hero;
  hero.m_GraphicNo = 1;
  hero.m_Operator = 0;
  hero.m_Hp = 999999;
  hero.m_X = 2;
  hero.m_Y = 6;
  hero.m_ItemOrdinal = -1;
  s.m_CharaGrid.push_back(hero);
  const cEdFlow walk = MakeFlow("walk", 0, {MakeMove(CMD_GROUND_MOVE, kDirForward, 10, 30)});
  const cEdFlow fly = MakeFlow("fly", 0, {MakeMove(CMD_LINE_MOVE, kDirUp, 15, 12), MakeMove(CMD_LINE_MOVE, kDirDown, 15, 12)});
  for (int i = 0; i < kCharas; ++i) {
    cEdChara c;
    c.m_GraphicNo = 2;
    c.m_Operator = 1;
    c.m_Faction = static_cast<int8_t>(1 + i % 3);
    c.m_Hp = 999999;
    c.m_BodyPower = 0;
    c.m_ActRange = ACTRANGE_ALL;
    c.m_Fly = static_cast<int8_t>(i % 2);
    c.m_Flows.assign(1, i % 2 ? fly : walk);
    c.m_X = static_cast<int16_t>(4 + (i * 7) % (kWidth - 8));
    c.m_Y = static_cast<int16_t>(6 + 8 * ((i / 16) % 5) - (i % 2) * 3);
    c.m_ItemOrdinal = -1;
    s.m_CharaGrid.push_back(c);
  }
  return s;
}

// Shots as the shot code leaves them in the scene's lists: piercing, with a
// little power, flying in eight directions through the characters.
void AddShots(cStageScene& scene) {
  for (int i = 0; i < kShots; ++i) {
    cShot& s = scene.m_ShotList.emplace_back();
    s.m_nSerial = scene.m_nNextShotId++;
    s.m_nFaction = i % 4;
    s.m_bActive = s.m_bOnScreen = 1;
    s.m_nOwnerSerial = -1;
    s.m_Shot.m_Power = 1;
    s.m_Shot.m_PierceChara = 1;
    s.m_Shot.m_PierceBlock = 1;
    s.m_Shot.m_VanishOnShot = static_cast<int8_t>(i % 7 == 0);
    s.m_Shot.m_VanishValue = static_cast<int8_t>(i % 5);
    s.m_dX = 320 + (i * 37) % (kWidth * 32);
    s.m_dY = 320 + (i * 53) % (kHeight * 32);
    s.m_dRight = s.m_dX + 15;
    s.m_dBottom = s.m_dY + 15;
    s.m_bFlying = 1;
    s.m_dVX = ((i % 3) - 1) * 1.5;
    s.m_dVY = (((i / 3) % 3) - 1) * 1.5;
    scene.m_vShotGroupIndex.At(s.m_nFaction).push_back(&s);
  }
}

// The shots move as the shot code moves them and wrap round the stage, so
// that they keep crossing the characters.
void (*s_lpfnShotCodeMove)(cShot&) = nullptr;
void MoveShotWrapped(cShot& s) {
  s_lpfnShotCodeMove(s);
  const double w = kWidth * 32, h = kHeight * 32;
  if (s.m_dX < 320) s.m_dX += w;
  if (s.m_dX >= 320 + w) s.m_dX -= w;
  if (s.m_dY < 320) s.m_dY += h;
  if (s.m_dY >= 320 + h) s.m_dY -= h;
  s.m_dRight = s.m_dX + 15;
  s.m_dBottom = s.m_dY + 15;
}

// ---- Per-pass timers ---------------------------------------------------------------------------

enum ePass { PASS_BLOCKS, PASS_BLOCK_CHARAS, PASS_CONTACTS, PASS_PICKUP, PASS_SHOTS, PASS_COUNT };
const char* const kPassNames[PASS_COUNT] = {"block grid checks", "block characters", "contact pass",
                                            "item pickup", "shot movement"};
double s_PassMs[PASS_COUNT];
cStagePasses s_Real;

template <int P, class R, class... A>
R Timed(R (*fn)(A...), std::type_identity_t<A>... args) {
  const double t0 = NowMs();
  R r = fn(args...);
  s_PassMs[P] += NowMs() - t0;
  return r;
}

void InstallTimers(cStagePasses& p) {
  s_Real = p;
  p.lpfnCheckBlocksX = [](cChara& c) { return Timed<PASS_BLOCKS>(s_Real.lpfnCheckBlocksX, c); };
  p.lpfnCheckBlocksY = [](cChara& c) { return Timed<PASS_BLOCKS>(s_Real.lpfnCheckBlocksY, c); };
  p.lpfnRecheckBlocksX = [](cChara& c) { return Timed<PASS_BLOCKS>(s_Real.lpfnRecheckBlocksX, c); };
  p.lpfnRecheckBlocksY = [](cChara& c) { return Timed<PASS_BLOCKS>(s_Real.lpfnRecheckBlocksY, c); };
  p.lpfnCharaContacts = [](cStageChara& c) { return Timed<PASS_BLOCK_CHARAS>(s_Real.lpfnCharaContacts, c); };
  p.lpfnHeroContacts = [](cHero& h) { return Timed<PASS_BLOCK_CHARAS>(s_Real.lpfnHeroContacts, h); };
  p.lpfnHeroVersusObjects = [](cHero& h) { return Timed<PASS_CONTACTS>(s_Real.lpfnHeroVersusObjects, h); };
  p.lpfnItemPickup = [](cHero& h) { return Timed<PASS_PICKUP>(s_Real.lpfnItemPickup, h); };
  p.lpfnShotMove = [](cShot& s) {
    const double t0 = NowMs();
    s_Real.lpfnShotMove(s);
    s_PassMs[PASS_SHOTS] += NowMs() - t0;
  };
}

struct cRunResult {
  double dMs;
  int nShots;
  int nActive;
};

cRunResult Play(const cStage& stage, bool timers) {
  g_Stage = stage;
  TakeStageSnapshot(g_Stage, g_StageSnapshot);
  g_Progress = cSaveData();
  g_Progress.m_vCommonVar.assign(kCommonVarCount, 0);
  g_Inputs.assign(1, cInput());
  g_CharaList.clear();
  g_ItemList.clear();
  Player.clear();
  static cStageScene* scene = nullptr;
  delete scene;
  scene = new cStageScene();
  g_lpStageScene = scene;
  scene->SetStage(0, 1);
  scene->m_nStep = 2;
  AddShots(*scene);
  cStagePasses& p = StagePasses();
  s_lpfnShotCodeMove = p.lpfnShotMove;
  p.lpfnShotMove = MoveShotWrapped;
  if (timers) InstallTimers(p);
  for (double& ms : s_PassMs) ms = 0;
  const double t0 = NowMs();
  for (int f = 0; f < kFrames; ++f) scene->StepPlay();
  const double ms = NowMs() - t0;
  if (timers) SetStagePasses(s_Real);
  int active = 0;
  for (const cStageChara& c : g_CharaList) active += c.m_bActive && c.m_bActing && !c.m_bDead;
  return cRunResult{ms, static_cast<int>(scene->m_ShotList.size()), active};
}

}  // namespace

int main() {
  Database.m_AnimeSet.resize(1);
  BuildStartupTables(Database);
  g_SceneManager.m_nPlayMode = PLAYMODE_FREE;
  g_bTestPlay = 1;
  const cStage stage = BusyStage();
  const double before = ProcessMemory().dPeak;

  const cRunResult plain = Play(stage, false);
  const double perFrame = plain.dMs / kFrames;
  printf("busy stage %d x %d cells, %d characters with flows, %d shots, %d substeps, %d frames\n", kWidth, kHeight,
         kCharas, kShots, g_Stage.m_SubSteps, kFrames);
  printf("at the end: %d characters acting, %d shots listed\n", plain.nActive, plain.nShots);
  printf("logic time per frame: %.3f ms (goal <= 2.5 ms)\n", perFrame);
  const cMemory mem = ProcessMemory();
  printf("peak memory: %.1f MB (goal < 200 MB; %.1f MB before the stage)\n", mem.dPeak, before);

  const cRunResult timed = Play(stage, true);
  double passes = 0;
  for (double ms : s_PassMs) passes += ms;
  printf("split of a timed run (%.3f ms per frame):\n", timed.dMs / kFrames);
  for (int i = 0; i < PASS_COUNT; ++i)
    printf("  %-22s %7.3f ms per frame\n", kPassNames[i], s_PassMs[i] / kFrames);
  printf("  %-22s %7.3f ms per frame\n", "flows, motion, rest", (timed.dMs - passes) / kFrames);
  return 0;
}
