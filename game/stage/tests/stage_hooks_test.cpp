// What the command handlers reach of the stage scene: its fields and the
// progress record, the pause job, and the summon volleys with their formations.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "datamodel/shot.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/cmd_run.h"
#include "game/objects/flow_run.h"
#include "game/objects/play_hooks.h"
#include "game/shell/save_data.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"

namespace {

class StageHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    g_lpStageScene = &m_Scene;
  }
  void TearDown() override { g_lpStageScene = nullptr; }

  // A 40 x 30 stage with the hero at cell (10, 10) facing right, and one
  // 32 x 32 item and one computer character in the stage palettes.
  cHero& Start() {
    cStage s = MakeStage(40, 30, 10, 10);
    cEdItem item;
    item.m_GraphicNo = 3;
    s.m_PalItems.assign(1, item);
    cEdChara enemy;
    enemy.m_GraphicNo = 2;
    enemy.m_Operator = 1;
    enemy.m_Faction = 1;
    s.m_PalCharas.assign(1, enemy);
    UseStage(s);
    m_Scene.SetStage(0, 1);
    cHero& hero = Player.At(P1);
    hero.m_bRight = 1;
    hero.CalcScreenRect();
    return hero;
  }

  cStageScene m_Scene;
  cCmdRun m_Rc;
};

TEST_F(StageHooksTest, CommandsReachTheSceneAndTheProgressRecord) {
  Start();
  m_Scene.m_bNoTimeLimit = 1;
  EXPECT_EQ(SceneNoTimeLimit(), 1);
  EXPECT_EQ(SceneQuitRequested(), 0);
  SceneSetNextStage(3, "stage\\w2.");
  SceneSetStageEndRequest(1);
  EXPECT_EQ(m_Scene.m_nNextStageNo, 3);
  EXPECT_EQ(std::string(m_Scene.m_strNextStage), "stage\\w2.");
  EXPECT_EQ(m_Scene.m_nStageEndRequest, 1);

  g_Progress.m_nStageNo = 4;
  EXPECT_EQ(ProgressStageNumber(), 4);
  ProgressSetMapPosition(5, 6, 0);
  ProgressSetStartOverride(1, 7, 8, 1);
  EXPECT_EQ(g_Progress.m_nMapX, 5);
  EXPECT_EQ(g_Progress.m_nMapY, 6);
  EXPECT_EQ(g_Progress.m_nMapDir, 0);
  EXPECT_EQ(g_Progress.m_bStartOverride, 1);
  EXPECT_EQ(g_Progress.m_nStartX, 7);
  EXPECT_EQ(g_Progress.m_nStartY, 8);
  EXPECT_EQ(g_Progress.m_nStartDir, 1);

  // The hero stands in its faction's list.
  const cChara* hero = &Player.At(P1);
  const std::list<cChara*>& own = SceneFactionCharas(hero->m_nFaction);
  EXPECT_EQ(std::count(own.begin(), own.end(), hero), 1);

  // Without a scene the requests change nothing and the lists are empty.
  g_lpStageScene = nullptr;
  SceneSetStageEndRequest(2);
  SceneSetNextStage(9, "");
  EXPECT_EQ(m_Scene.m_nStageEndRequest, 1);
  EXPECT_EQ(m_Scene.m_nNextStageNo, 3);
  EXPECT_TRUE(SceneFactionCharas(hero->m_nFaction).empty());
  EXPECT_EQ(SceneNoTimeLimit(), 0);
}

cJobWait s_SeenWait;
int s_nJobs = 0;
void RecordJob(cStageScene& scene, int ranking) {
  ++s_nJobs;
  EXPECT_EQ(ranking, 0);
  s_SeenWait = scene.m_JobWait;
}

TEST_F(StageHooksTest, APauseJobRunsWithTheCommandsWait) {
  Start();
  cStagePasses p;
  p.lpfnRunJob = RecordJob;
  SetStagePasses(p);
  s_nJobs = 0;
  cJobWait wait;
  wait.nKind = 1;
  wait.nDelay = 10;
  wait.bWaitKey = 1;
  SceneRunPauseJob(wait, 1);
  EXPECT_EQ(s_nJobs, 1);
  EXPECT_EQ(s_SeenWait.nKind, 1);
  EXPECT_EQ(s_SeenWait.nDelay, 10);
  EXPECT_EQ(s_SeenWait.bWaitKey, 1);
}

struct cPt {
  int x, y;
  bool operator==(const cPt& o) const { return x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const cPt& p) { return os << "(" << p.x << ", " << p.y << ")"; }

// The hero's screen box in stage pixels.
struct cBox {
  int L, T, R, B, W, H;
};

TEST_F(StageHooksTest, ItemSummonsStandAtTheirFormationsPoints) {
  cHero& hero = Start();
  const int sx = static_cast<int>(m_Scene.m_ScrollX.m_dPos), sy = static_cast<int>(m_Scene.m_ScrollY.m_dPos);
  const cBox b{hero.m_rcImage.left + sx, hero.m_rcImage.top + sy, hero.m_rcImage.right + sx,
               hero.m_rcImage.bottom + sy, hero.m_nImageW, hero.m_nImageH};
  const int cx = b.L + b.W / 2, cy = b.T + b.H / 2;
  ASSERT_EQ(hero.m_vTarget.At(3), nullptr);
  struct Case {
    const char* name;
    int formation, direction, count, p1, p2, p3, reference, slot, offsetX;
    std::function<std::vector<cPt>()> expected;
  } cases[] = {
      {"row ahead, 1 hbl apart", 0, 0, 3, 1, 0, 0, 0, 0, 0,
       [&] {
         const int y = b.T + b.H / 2 - 16 - 48;
         return std::vector<cPt>{{b.R + 1, y}, {b.R + 1, y + 48}, {b.R + 1, y + 96}};
       }},
      {"column behind, growing upwards", 1, 1, 2, 0, 0, 0, 0, 0, 0,
       [&] { return std::vector<cPt>{{b.L - 31, b.B - 31}, {b.L - 31, b.B - 63}}; }},
      // The x offset is mirrored for a user that faces right.
      {"burst from the centre", 4, 0, 2, 0, 0, 0, 0, 0, 8,
       [&] { return std::vector<cPt>{{cx - 24, cy - 16}, {cx - 24, cy - 16}}; }},
      {"ring round the user", 5, 2, 4, 2, 0, 0, 2, 0, 0,
       [&] {
         const int px = cx - 16, py = cy - 16;
         // Each offset is rounded by adding a half and truncating.
         return std::vector<cPt>{{px + 32, py}, {px, py + 32}, {px - 31, py}, {px, py - 31}};
       }},
      {"two rows of thunder from the top", 3, 7, 2, 1, 2, 1, 2, 0, 0,
       [&] {
         const int x = cx - 16 - 8;
         return std::vector<cPt>{{x, sy}, {x + 16, sy}, {x, sy + 48}, {x + 16, sy + 48}};
       }},
      {"thunder on an empty target slot", 3, 7, 2, 1, 1, 0, 0, 3, 0, [] { return std::vector<cPt>{}; }},
      {"no objects", 0, 0, 0, 0, 0, 0, 0, 0, 0, [] { return std::vector<cPt>{}; }},
  };
  for (const Case& c : cases) {
    g_ItemList.clear();
    cEdShot shot;
    shot.m_SummonPalette = 1;
    shot.m_Formation = static_cast<int8_t>(c.formation);
    shot.m_Direction = static_cast<int8_t>(c.direction);
    shot.m_Count = static_cast<int8_t>(c.count);
    shot.m_FormationParams[0] = static_cast<int16_t>(c.p1);
    shot.m_FormationParams[1] = static_cast<int16_t>(c.p2);
    shot.m_FormationParams[2] = static_cast<int16_t>(c.p3);
    shot.m_AimOrigin = static_cast<int8_t>(c.reference);
    shot.m_AimTarget = static_cast<int8_t>(c.slot);
    shot.m_OffsetX = static_cast<int16_t>(c.offsetX);
    shot.m_MirrorOffsetX = 1;
    SummonItems(hero, m_Rc, shot);
    std::vector<cPt> got;
    // The cell each item stands in (its box sits inside it).
    for (const cItemObj& i : g_ItemList)
      got.push_back({static_cast<int>(i.m_dX) - i.m_nImageOfsX, static_cast<int>(i.m_dY) - i.m_nImageOfsY});
    EXPECT_EQ(got, c.expected()) << c.name;
  }
}

TEST_F(StageHooksTest, SummonsTakeTheirDefinitionFactionFacingAndLife) {
  cHero& hero = Start();
  cEdShot shot;
  shot.m_SummonPalette = 1;
  shot.m_Formation = 4;
  shot.m_Count = 1;
  shot.m_FactionMode = 2;
  shot.m_Faction = 3;
  shot.m_ReverseFacing = 1;
  const int ids = m_Scene.m_nNextCharaId;
  SummonCharas(hero, m_Rc, shot);
  ASSERT_EQ(g_CharaList.size(), 1u);
  cStageChara& c = g_CharaList.back();
  EXPECT_EQ(c.m_nFaction, 3);
  EXPECT_EQ(c.m_bRight, 0);
  EXPECT_EQ(m_Scene.m_nNextCharaId, ids + 1);
  const std::list<cChara*>& faction = SceneFactionCharas(3);
  EXPECT_EQ(std::count(faction.begin(), faction.end(), &c), 1);

  // A player-controlled definition and an entry past the palette's end summon nothing.
  g_Stage.m_PalCharas.At(0).m_Operator = 0;
  SummonCharas(hero, m_Rc, shot);
  shot.m_SummonEntry = 1;
  SummonItems(hero, m_Rc, shot);
  EXPECT_EQ(g_CharaList.size(), 1u);
  EXPECT_TRUE(g_ItemList.empty());

  // An item summon's life is the record's range field, as the editor stores it.
  shot.m_SummonEntry = 0;
  shot.m_UseRange = 1;
  shot.m_Range = 5;
  SummonItems(hero, m_Rc, shot);
  ASSERT_EQ(g_ItemList.size(), 1u);
  EXPECT_EQ(g_ItemList.back().m_nLife, 5 * g_Stage.m_SubSteps * 6);
}

// The summon's faction number offers one value past the eight factions; the
// number stands for the last faction and a summon never closes the game.
int g_nCloseRequests = 0;
TEST_F(StageHooksTest, SummonFactionEightIsTheLastFaction) {
  cHero& hero = Start();
  g_nCloseRequests = 0;
  SetCloseMainWindowAction(CLOSE_POST, [] { ++g_nCloseRequests; });
  cEdShot shot;
  shot.m_SummonPalette = 1;
  shot.m_Formation = 4;
  shot.m_Count = 1;
  shot.m_FactionMode = 2;
  shot.m_Faction = 8;
  SummonCharas(hero, m_Rc, shot);
  ASSERT_EQ(g_CharaList.size(), 1u);
  cStageChara& c = g_CharaList.back();
  EXPECT_EQ(c.m_nFaction, 7);
  EXPECT_EQ(c.m_Data.m_Faction, 7);
  const std::list<cChara*>& faction = SceneFactionCharas(7);
  EXPECT_EQ(std::count(faction.begin(), faction.end(), &c), 1);
  m_Scene.EraseChara(g_CharaList.begin());
  EXPECT_TRUE(SceneFactionCharas(7).empty());
  EXPECT_EQ(g_nCloseRequests, 0);
  SetCloseMainWindowAction(CLOSE_POST, nullptr);
}

TEST_F(StageHooksTest, EachToggleVolleyTurnsACellOnce) {
  cHero& hero = Start();
  cEdBlock block;
  block.m_GraphicNo = 4;
  g_Stage.m_PalBlocks.assign(1, block);
  cEdShot shot;
  shot.m_SummonPalette = 1;
  shot.m_Formation = 4;  // both blocks of a volley on one cell
  shot.m_Count = 2;
  shot.m_BlockSummonType = 2;
  const int sx = static_cast<int>(m_Scene.m_ScrollX.m_dPos), sy = static_cast<int>(m_Scene.m_ScrollY.m_dPos);
  const int column = (hero.ImageCentreX() + sx) >> 5, row = (hero.ImageCentreY() + sy) >> 5;
  const cBlockCell& cell = g_BlockGrid.At((row << m_Scene.m_ScrollX.m_nShift) + column);
  SummonBlocks(hero, m_Rc, shot);
  EXPECT_EQ(cell.m_GraphicNo, 4);
  EXPECT_EQ(cell.GetHitKind(hero.m_nFaction), BLOCKHIT_SOLID);
  SummonBlocks(hero, m_Rc, shot);
  EXPECT_EQ(cell.m_GraphicNo, 0);
  EXPECT_EQ(cell.GetHitKind(hero.m_nFaction), BLOCKHIT_NONE) << "the erased cell no longer collides";
}

// "消す" leaves the empty cell of a new stage: no graphic, no hit, block
// summons allowed and no latch.
TEST_F(StageHooksTest, ErasingABlockLeavesTheEmptyCell) {
  cHero& hero = Start();
  cEdShot shot;
  shot.m_SummonPalette = 1;
  shot.m_Formation = 4;
  shot.m_Count = 1;
  shot.m_BlockSummonType = 1;
  const int sx = static_cast<int>(m_Scene.m_ScrollX.m_dPos), sy = static_cast<int>(m_Scene.m_ScrollY.m_dPos);
  const int column = (hero.ImageCentreX() + sx) >> 5, row = (hero.ImageCentreY() + sy) >> 5;
  cBlockCell& cell = g_BlockGrid.At((row << m_Scene.m_ScrollX.m_nShift) + column);
  cEdBlock solid;
  solid.m_GraphicNo = 4;
  solid.m_BlockType = 1;
  cell.Place(solid);
  cell.m_bLatched = 1;
  g_Stage.m_PalBlocks.assign(1, solid);
  SummonBlocks(hero, m_Rc, shot);
  EXPECT_EQ(cell.m_GraphicNo, 0);
  EXPECT_EQ(cell.m_BlockType, 0);
  EXPECT_EQ(cell.m_NoBlockSummon, 0);
  EXPECT_EQ(cell.m_bLatched, 0);
  EXPECT_EQ(cell.GetHitKind(hero.m_nFaction), BLOCKHIT_NONE);
}

// "ステータスの操作2" on the hero: "飛行" takes every flight mode as it is, and
// "巨大化" rebuilds the hero's size without changing that mode.
TEST_F(StageHooksTest, TheHerosFlightModeSurvivesAScaleChange) {
  cHero& hero = Start();
  const int walkW = hero.m_nWidth;
  auto status2 = [&](int status, int value) {
    cEdCommand c;
    c.m_Kind = 23;
    c.m_Params.assign({0, status, value});
    cCmdRun rc;
    rc.m_lpCmd = &c;
    CmdHandlerTable[23](hero, rc);
  };
  const struct {
    int mode, flying, blockMode;
  } cases[] = {
      {2, 1, BLOCKMODE_HIT}, {3, 1, BLOCKMODE_DIE}, {1, 1, BLOCKMODE_PASS}, {0, 0, BLOCKMODE_HIT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    status2(3, c.mode);
    EXPECT_EQ(hero.m_Data.m_Fly, c.mode);
    EXPECT_EQ(hero.m_bFlying, c.flying);
    EXPECT_EQ(hero.m_nBlockMode, c.blockMode);
    status2(5, 2);
    EXPECT_EQ(hero.m_Data.m_Fly, c.mode);
    EXPECT_EQ(hero.m_nBlockMode, c.blockMode);
    EXPECT_EQ(hero.m_nBaseWidth * 2, hero.m_nWidth);
    status2(5, 1);
    EXPECT_EQ(hero.m_nBlockMode, c.blockMode);
  }
  EXPECT_EQ(hero.m_nWidth, walkW);
}

}  // namespace
