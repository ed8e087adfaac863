// The world map: page rules, cell indexes, event stages, and the scene's
// walking, automatic starts, confirmation and drawing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datamodel/globals.h"
#include "datamodel/system_data.h"
#include "foundation/log.h"
#include "game/shell/tests/shell_double.h"
#include "game/shell/world_map_rules.h"
#include "game/shell/world_map_scene.h"
#include "media/menu_cursor.h"
#include "media/null/null_media.h"

namespace {

// Checks the world map in two layers: the rule functions on hand-built pages, then the whole scene
// driven frame by frame on null media. Scene tests put events on a grass map, set the entry
// position and run frames until a wanted step. Step 1 is walking, step 2 the confirmation and step
// 3 leaving for m_nNextScene. Results are read from the shell doubles, the menu cursor and the
// recorded drawing calls. The map, progress and scene manager are globals, so each test has to
// reset them before placing events.
constexpr int kGrass = 5;
constexpr int kSea = 0;  // an impassable chip kind of the default map

// A 30 x 20 map of grass.
void GrassMap() {
  // The fill comes after the resize so that it covers the cells of the final map.
  WorldMap.SetDefault();
  WorldMap.SetSize(30, 20);
  for (int32_t& c : WorldMap.m_Cells) c = kGrass;
}

cWorldEventEntry WorldPage(int world, const char* stage) {
  cWorldEventEntry p;
  p.m_EntryType = PAGE_WORLD;
  p.m_WorldNo = world;
  p.m_StartStage = stage;
  p.m_WorldName = "はじまり";
  return p;
}

// Returns the map's own event, looked up again by cell, because the local one ends with this call.
// The cell must lie inside the map, as the lookup result is dereferenced unchecked.
cWorldEvent& PlaceEvent(int x, int y, std::vector<cWorldEventEntry> pages) {
  cWorldEvent e;
  e.m_Pages.assign(pages.begin(), pages.end());
  WorldMap.PlaceEvent(e, x, y);
  return *WorldMap.FindEvent(x, y);
}

TEST(WorldMapRules, TheFirstPageWhoseConditionsHoldIsActive) {
  ResetShellDoubles();
  cWorldEventEntry needsWorld3 = WorldPage(1, "a"), needsVar = WorldPage(2, "b"), needsScore = WorldPage(3, "c");
  needsWorld3.m_CondWorld = 3;
  needsVar.m_CondVar = 7;
  needsVar.m_CondValue = 4;
  needsVar.m_CondCompare = 2;  // >=
  needsScore.m_CondScore = 500;
  cWorldEvent e;
  e.m_Pages.assign({needsWorld3, needsVar, needsScore});
  // The conditions are then met from the last page to the first. Each new match must win over the
  // later pages that still hold, so the result moves from page 2 to 1 to 0.
  EXPECT_EQ(nullptr, FindActivePage(&e));
  EXPECT_EQ(nullptr, FindActivePage(nullptr));
  g_FakeProgress.nScoreSum = 500;
  EXPECT_EQ(&e.m_Pages[2], FindActivePage(&e));
  g_FakeProgress.vCommonVar[7] = 4;
  EXPECT_EQ(&e.m_Pages[1], FindActivePage(&e));
  g_FakeProgress.vWorldCleared[3] = 1;
  EXPECT_EQ(&e.m_Pages[0], FindActivePage(&e));
}

TEST(WorldMapRules, VariableComparisons) {
  struct Case {
    int f, e, code, expected;
  };
  // Codes 0 to 5 are equal, not equal, >=, <=, > and <. Code 6 asks whether f is a multiple of e
  // and code 7 whether it is not: 7 and 3 give 0, then 1. A zero divisor counts as a multiple, and
  // codes outside 0 to 7 are false. The INT32_MIN by -1 case matters because that remainder
  // overflows in C++ and can trap.
  const Case cases[] = {
      {3, 3, 0, 1}, {3, 4, 0, 0}, {3, 4, 1, 1}, {4, 4, 2, 1}, {3, 4, 2, 0}, {4, 4, 3, 1}, {5, 4, 3, 0},
      {5, 4, 4, 1}, {4, 4, 4, 0}, {3, 4, 5, 1}, {4, 4, 5, 0}, {-9, 3, 6, 1}, {7, 0, 6, 1}, {7, 3, 6, 0},
      {7, 3, 7, 1}, {7, 0, 7, 0}, {6, 3, 7, 0}, {1, 1, 8, 0}, {1, 1, -1, 0},
      {INT32_MIN, 2, 6, 1}, {INT32_MIN, -1, 7, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, CompareCondition(c.f, c.e, c.code)) << c.f << " " << c.e << " " << c.code;
}

TEST(WorldMapRules, WorldZeroIsAlwaysClearedAndPassable) {
  ResetShellDoubles();
  cWorldEventEntry zero = WorldPage(0, "a"), one = WorldPage(1, "b");
  EXPECT_EQ(1, IsWorldCleared(&zero));
  EXPECT_EQ(1, IsPagePassable(&zero));
  EXPECT_EQ(0, IsWorldCleared(&one));
  EXPECT_EQ(0, IsPagePassable(&one));
  // The flag opens the way only; the world still does not count as cleared.
  one.m_PassWithoutClear = 1;
  EXPECT_EQ(1, IsPagePassable(&one));
  EXPECT_EQ(0, IsWorldCleared(nullptr));
  EXPECT_EQ(0, IsPagePassable(nullptr));
}

TEST(WorldMapRules, CellIndexesAreClampedIntoTheMap) {
  ResetShellDoubles();
  GrassMap();  // pitch 32
  EXPECT_EQ(5 + (3 << 5), GetMapCellIndex(5, 3));
  // Column 40 clamps to 29 and row 25 to 19, giving 29 + 19 * 32 = 637. Unclamped, the (7, -1)
  // case below would give -25, an index before the array.
  EXPECT_EQ(29 + (19 << 5), GetMapCellIndex(40, 25));
  EXPECT_EQ(0, GetMapCellIndex(-4, 0));
  EXPECT_EQ(7, GetMapCellIndex(7, -1));
}

TEST(WorldMapRules, EventStagesMatchByNameAndVariation) {
  ResetShellDoubles();
  GrassMap();
  cWorldEventEntry plain = WorldPage(1, "data\\mapq\\w1-1.mapq");
  cWorldEventEntry varied = WorldPage(2, "data\\mapq\\w2-1x-1.mapq");
  varied.m_Variation = 1;
  varied.m_VariationVar = 5;
  varied.m_VariationValue = 2;
  cWorldEventEntry wall = WorldPage(3, "data\\mapq\\wall.mapq");
  wall.m_EntryType = PAGE_WALL;
  cWorldEventEntry noRun = WorldPage(4, "data\\mapq\\Free.mapq");
  PlaceEvent(1, 1, {plain});
  // The stage without a run number sits on the second page, so finding it shows that the search
  // goes past an event's first page.
  PlaceEvent(2, 1, {varied, noRun});
  PlaceEvent(3, 1, {wall});
  struct Case {
    const char* key;
    int variation, variable, value, expected;
  };
  // A key is the stage file name with its last "-1" and the extension cut off but the dot kept:
  // "w2-1x-1.mapq" gives "w2-1x.", and "Free.mapq" gives "Free.". The match is case-sensitive and
  // skips wall pages. A varied page needs the flag, variable and value all to agree, and a plain
  // page refuses a varied key.
  const Case cases[] = {
      {"data\\mapq\\w1.", 0, 0, 0, 1},   {"data\\mapq\\w1.", 1, 5, 2, 0},
      {"data\\mapq\\w2-1x.", 1, 5, 2, 1}, {"data\\mapq\\w2-1x.", 1, 5, 3, 0},
      {"data\\mapq\\w2-1x.", 0, 0, 0, 0}, {"data\\mapq\\Free.", 0, 0, 0, 1},
      {"data\\mapq\\wall.", 0, 0, 0, 0},  {"data\\mapq\\W1.", 0, 0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, WorldMap.IsEventStage(c.key, c.variation, c.variable, c.value)) << c.key;
}

class WorldMapScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellDoubles();
    StartNullMedia(1);
    GrassMap();
    g_SystemData.m_StoryLivesOnMap = 1;
    g_FakeProgress.nRestLives = 2;
  }
  void TearDown() override { StopNullMedia(); }
  cWorldMapScene* Map() { return static_cast<cWorldMapScene*>(g_SceneManager.GetScene(SCENE_WORLDMAP)); }
  // The cursor level in use: the hero's cell while walking, the menu row during the confirmation.
  // Call it afresh after each frame, since opening or closing the confirmation changes the level.
  const MENUPOS& Cur() { return *g_MenuCursor.m_lpCur; }
  // Only sets the state; the scene is entered by the frames run afterwards. The previous scene
  // matters, because coming from the title, the world-map menu or a stage leads to different entry
  // behaviour.
  void EnterAt(int x, int y, int prevScene = SCENE_TITLE) {
    g_FakeProgress.nMapX = x;
    g_FakeProgress.nMapY = y;
    g_SceneManager.m_nPrevScene = prevScene;
    g_SceneManager.m_nScene = SCENE_WORLDMAP;
  }
  cSceneFolder m_Folder;
};

TEST_F(WorldMapScene, AnUnplayedWorldStartsAfterTheFadeUnlessBackFromTheMenu) {
  PlaceEvent(10, 10, {WorldPage(1, "data\\mapq\\w1-1.mapq")});
  g_FakeShell.vLoadableStages = {"data\\mapq\\w1-1.mapq"};
  g_FakeShell.strLoadedStage = "";
  g_SystemData.m_StoryShareLives = 1;
  g_SystemData.m_InfiniteLives[0] = 0;
  EnterAt(10, 10);
  // No key is pressed: the uncleared world under the hero takes the scene straight to step 3.
  ASSERT_TRUE(RunUntilStep(3, 100));
  EXPECT_EQ(std::vector<std::string>{"data\\mapq\\w1-1.mapq"}, g_FakeShell.vStageLoads);
  EXPECT_EQ(SCENE_STAGE, g_SceneManager.m_nNextScene);
  EXPECT_EQ(1, g_FakeProgress.nWorldNo);
  EXPECT_EQ(1, g_FakeProgress.nStageNo);
  EXPECT_EQ(3, g_FakeProgress.nLives);  // shared lives: the remaining ones and the one in play
  EXPECT_EQ("data\\mapq\\w1.", g_FakeProgress.strStage);
  EXPECT_EQ(&WorldMap.FindEvent(10, 10)->m_Pages[0], g_FakeProgress.lpPage);

  // Back from the world-map menu: no automatic start; the walk step asks.
  StopNullMedia();
  // Repeats the teardown and setup by hand so that nothing from the first entry, such as its
  // recorded stage load, reaches the second.
  ResetShellDoubles();
  StartNullMedia(1);
  GrassMap();
  PlaceEvent(10, 10, {WorldPage(1, "data\\mapq\\w1-1.mapq")});
  EnterAt(10, 10, SCENE_WORLDMENU);
  ASSERT_TRUE(RunUntilStep(1, 100));
  EXPECT_TRUE(g_FakeShell.vStageLoads.empty());
  RunFrame(0, 0);
  EXPECT_EQ(2, Map()->m_nStep);
}

TEST_F(WorldMapScene, WorldZeroNeedsTheDecideButton) {
  PlaceEvent(10, 10, {WorldPage(0, "data\\mapq\\w0.mapq")});
  EnterAt(10, 10);
  ASSERT_TRUE(RunUntilStep(1, 100));
  // World 0 counts as cleared, so standing on it neither starts the stage nor asks.
  RunFrame(0, 0);
  EXPECT_EQ(1, Map()->m_nStep);
  EXPECT_TRUE(g_FakeShell.vStageLoads.empty());
  // Playable after clearing is off: decide on the cleared world does nothing.
  RunFrame(0, 1);
  EXPECT_EQ(1, Map()->m_nStep);
  WorldMap.FindEvent(10, 10)->m_Pages[0].m_ReplayAfterClear = 1;
  RunFrame(0, 1);
  EXPECT_EQ(2, Map()->m_nStep);
}

TEST_F(WorldMapScene, ABlockedMoveStillTurns) {
  WorldMap.m_Cells[static_cast<size_t>(WorldMap.CellIndex(9, 10))] = kSea;
  // World 0 would be passable on a world page, so it is the wall type alone that stops the hero
  // here.
  cWorldEventEntry wall = WorldPage(0, "");
  wall.m_EntryType = PAGE_WALL;
  PlaceEvent(10, 9, {wall});
  EnterAt(10, 10);
  ASSERT_TRUE(RunUntilStep(1, 100));
  RunFrame(DIR_LEFT, 0);
  EXPECT_EQ(10, Cur().nCol);
  EXPECT_EQ(2, Map()->m_nFacing);
  EXPECT_EQ(0, g_FakeProgress.nMapDir);  // the stored facing follows real steps only
  RunFrame(DIR_UP, 0);
  EXPECT_EQ(10, Cur().nRow);
  EXPECT_EQ(1, Map()->m_nFacing);
  RunFrame(DIR_RIGHT, 0);
  EXPECT_EQ(11, Cur().nCol);
  EXPECT_EQ(3, g_FakeProgress.nMapDir);
  // The saved position is the cell just left, which a return from an uncleared stage uses.
  EXPECT_EQ(10, g_FakeProgress.nSavedMapX);
  // The hero is drawn nine 32-pixel cells from the left edge, at x = 288, so the view starts at
  // column 11 - 9 = 2.
  EXPECT_EQ(2, Map()->m_nViewX);
  EXPECT_EQ(288, Cur().nX);
  EXPECT_EQ(224, Cur().nY);
  // The map's edge stops the hero too.
  for (int i = 0; i < 30; ++i) RunFrame(DIR_RIGHT, 0);
  EXPECT_EQ(29, Cur().nCol);
}

TEST_F(WorldMapScene, ARefusedConfirmationStepsTheHeroBack) {
  PlaceEvent(11, 10, {WorldPage(1, "data\\mapq\\w1-1.mapq")});
  EnterAt(10, 10);
  ASSERT_TRUE(RunUntilStep(1, 100));
  RunFrame(DIR_RIGHT, 0);
  // Stepping onto an uncleared world opens the confirmation in the same frame. No stage was made
  // loadable, so its file check must fail.
  EXPECT_EQ(2, Map()->m_nStep);
  EXPECT_EQ(11, g_FakeProgress.nMapX);
  EXPECT_EQ("data\\mapq\\w1.", g_FakeProgress.strStage);
  RunFrame(0, 0);
  // The stage file is missing: said once, and "ステージに挑む" only closes.
  ASSERT_EQ(1u, g_FakeShell.vBoxes.size());
  EXPECT_EQ("ステージファイル data\\mapq\\w1-1.mapq が読み込めません！", g_FakeShell.vBoxes[0]);
  EXPECT_EQ(1, Cur().nRow);
  // Up and decide arrive in one frame: the cursor moves from row 1 to row 0 before the decision is
  // taken.
  RunFrame(DIR_UP, 1);
  EXPECT_EQ(1, Map()->m_nStep);
  EXPECT_EQ(10, Cur().nCol);
  EXPECT_EQ(1, g_MenuCursor.Levels());
  EXPECT_EQ(1, Map()->m_nViewX);
}

TEST_F(WorldMapScene, AcceptingTheConfirmationPreparesTheStage) {
  cWorldEventEntry page = WorldPage(4, "data\\mapq\\w4-1.mapq");
  // Lets the hero stand on this uncleared world without an automatic start, so the decide button
  // can open the confirmation.
  page.m_PassWithoutClear = 1;
  page.m_Variation = 1;
  page.m_VariationVar = 12;
  page.m_VariationValue = 3;
  PlaceEvent(10, 10, {page});
  g_FakeShell.vLoadableStages = {"data\\mapq\\w4-1.mapq"};
  g_SystemData.m_StoryShareLives = 0;
  g_SystemData.m_InitialLives[0] = 5;
  // A varied stage keeps its score under its own key: variable 12 padded to three digits, then
  // value 3, gives "w4_c012_3.". The high score of 900 is found only if the scene builds the same
  // key.
  g_FakeProgress.vClears = {{"data\\mapq\\w4_c012_3.", 900}};
  EnterAt(10, 10);
  ASSERT_TRUE(RunUntilStep(1, 100));
  EXPECT_EQ(900, Map()->m_nHighScore);
  RunFrame(0, 1);
  ASSERT_EQ(2, Map()->m_nStep);
  RunFrame(DIR_DOWN, 0);  // row 1 wraps to row 0, "ステージに挑む"
  EXPECT_EQ(0, Cur().nRow);
  RunFrame(0, 1);
  EXPECT_EQ(3, Map()->m_nStep);
  EXPECT_EQ(SCENE_STAGE, g_SceneManager.m_nNextScene);
  EXPECT_EQ(4, g_FakeProgress.nWorldNo);
  // With sharing off, the lives come from m_InitialLives, not from the two remaining ones plus
  // one.
  EXPECT_EQ(5, g_FakeProgress.nLives);
  EXPECT_EQ("data\\mapq\\w4_c012_3.", g_FakeProgress.strStageKey);
}

// The map's background picture is loaded only when the map shows it: a map
// of the background colour alone (a new project's, the sample's) loads every
// picture it asks for, and the trace log stays free of load failures. A
// picture the map shows but cannot load is still traced.
TEST_F(WorldMapScene, OnlyTheBackgroundPictureTheMapShowsIsLoaded) {
  constexpr int kBackRow = 54;
  struct Case {
    int use;
    const char* file;
    bool loaded, traced;
  };
  const Case cases[] = {
      {0, "", false, false},
      {0, "bmp\\WorldBack.bmp", false, false},
      {1, "bmp\\WorldBack.bmp", true, false},
      {1, "bmp\\NoSuchSea.bmp", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.use ? " shown" : " not shown"));
    StopNullMedia();
    ResetShellDoubles();
    StartNullMedia(1);
    GrassMap();
    WorldMap.m_UseBgImage = c.use;
    WorldMap.m_BgImage = c.file;
    // The log must be on before the scene is entered, as the pictures load during entry.
    SetLogFile(1, "EC_Game.txt");
    EnterAt(3, 3);
    g_NullLog.Clear();
    g_NullLog.m_bRecord = 1;
    const bool entered = RunUntilStep(1, 100);
    g_NullLog.m_bRecord = 0;
    SetLogFile(0, "");
    // Checked only after recording and logging are off, so a failed entry does not leave them
    // running.
    ASSERT_TRUE(entered);
    std::ostringstream trace;
    trace << std::ifstream("EC_Game.txt").rdbuf();
    std::remove("EC_Game.txt");
    EXPECT_EQ(c.traced, trace.str().find("LOADIMAGE_ERR") != std::string::npos) << trace.str();
    EXPECT_EQ(c.loaded, DDHasSurface(&g_SysSD[kBackRow]));
    bool drawn = false;
    for (const NULLCALL& call : g_NullLog.Calls("DDBlt")) drawn = drawn || call.lpSrc == &g_SysSD[kBackRow];
    // The missing picture also expects a draw: the scene still issues the blit from the empty
    // surface, and the null media records it by address.
    EXPECT_EQ(c.use != 0, drawn);
  }
}

TEST_F(WorldMapScene, InfiniteLivesShowTheSignInANarrowWindow) {
  g_FakeProgress.nRestLives = 999999;
  EnterAt(3, 3);
  ASSERT_TRUE(RunUntilStep(1, 100));
  g_NullLog.Clear();
  RunFrame(0, 0);
  bool window = false, icon = false, sign = false;
  for (const NULLCALL& c : g_NullLog.Calls("DDBlt")) {
    // The window's right edge stays at 621 and its width follows the text: 589 + 32 for the sign,
    // 557 + 64 for three digits.
    window = window || (c.lpSrc == &g_SysSD[45] && c.x == 589 && c.y == 17 && c.w == 32 && c.h == 20);
    icon = icon || (c.lpSrc == &g_SysSD[49] && c.sx == 0 && c.sy == 48 && c.x == 589 && c.y == 19);
  }
  for (const NULLCALL& c : g_NullLog.Calls("cFont::Draw")) sign = sign || (c.strText == "∞" && c.x == 605);
  EXPECT_TRUE(window);
  EXPECT_TRUE(icon);
  EXPECT_TRUE(sign);

  g_FakeProgress.nRestLives = 123;
  g_NullLog.Clear();
  RunFrame(0, 0);
  window = false;
  for (const NULLCALL& c : g_NullLog.Calls("DDBlt"))
    window = window || (c.lpSrc == &g_SysSD[45] && c.x == 605 - 48 && c.w == 64);
  EXPECT_TRUE(window);
}

TEST_F(WorldMapScene, RankingKeysOnAWorld) {
  cWorldEventEntry page = WorldPage(0, "data\\mapq\\w0.mapq");
  PlaceEvent(10, 10, {page});
  cRankSetting& story = g_SystemData.m_Rankings[0];
  story.m_Enabled = 1;
  // Only kind 2 is enabled, so entering the map must move the shown kind there.
  story.m_Items = {0, 0, 1, 0, 0};
  g_SceneManager.m_bRanking = 1;
  EnterAt(10, 10);
  ASSERT_TRUE(RunUntilStep(1, 100));
  // The shown kind was made an enabled one.
  EXPECT_EQ(2, g_FakeProgress.nRankingKind);
  g_FakeShell.vSe.clear();
  // The second argument is a button mask: 1 decides, 2 cancels, 4 shows the ranking and 8 asks for
  // the next kind.
  RunFrame(0, 4);
  EXPECT_EQ(1, g_FakeProgress.bShowRanking);
  EXPECT_EQ(std::vector<int>{6}, g_FakeShell.vSe);
  // One enabled kind: button 4 stays silent.
  RunFrame(0, 8);
  EXPECT_EQ(std::vector<int>{6}, g_FakeShell.vSe);
  // Cancel opens the world-map menu.
  RunFrame(0, 2);
  EXPECT_EQ(3, Map()->m_nStep);
  EXPECT_EQ(SCENE_WORLDMENU, g_SceneManager.m_nNextScene);
}

TEST_F(WorldMapScene, BackFromAStageOfAnUnclearedWorldOnTheCellBefore) {
  PlaceEvent(10, 10, {WorldPage(1, "data\\mapq\\w1-1.mapq")});
  g_FakeProgress.bBackFromStage = 1;
  g_FakeProgress.nSavedMapX = 9;
  g_FakeProgress.nSavedMapY = 10;
  g_FakeProgress.bAutoSave = 1;
  g_FakeProgress.nLastSlot = 4;
  EnterAt(10, 10, SCENE_STAGE);
  ASSERT_TRUE(RunUntilStep(1, 100));
  EXPECT_EQ(std::vector<int>{4}, g_FakeProgress.vSavedSlots);
  EXPECT_EQ(std::vector<int>{1}, g_FakeProgress.vSavedByItself) << "the game's own save, not the player's";
  EXPECT_TRUE(g_FakeShell.vStageLoads.empty());
  EXPECT_EQ(0, g_FakeProgress.bBackFromStage);
  // The hero returns to the saved cell, not to the world at column 10, where the uncleared stage
  // would be offered again at once.
  EXPECT_EQ(9, Cur().nCol);
  EXPECT_EQ(0, Map()->m_nViewX);
}

// Auto-save with no slot saved yet (a record from elsewhere: the menu offers
// auto-save only after a save) has nowhere to go and saves nothing.
TEST_F(WorldMapScene, AutoSaveWithoutASlotSavesNothing) {
  PlaceEvent(10, 10, {WorldPage(1, "data\\mapq\\w1-1.mapq")});
  g_FakeProgress.bBackFromStage = 1;
  g_FakeProgress.bAutoSave = 1;
  // Here -1 stands for no slot; the auto-save must skip it and not pass it on as a slot number.
  g_FakeProgress.nLastSlot = -1;
  EnterAt(10, 10, SCENE_STAGE);
  ASSERT_TRUE(RunUntilStep(1, 100));
  EXPECT_TRUE(g_FakeProgress.vSavedSlots.empty());
  EXPECT_EQ(0, g_FakeShell.nCloseRequests);
}

}  // namespace
