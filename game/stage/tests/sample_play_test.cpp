// The sample game played headless, stage by stage, with the key sequences
// kept beside it: every story stage and the challenge stage reaches its clear
// with a score, and a second play of the same keys repeats the first one
// digest for digest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "datamodel/globals.h"
#include "datamodel/project_load.h"
#include "datamodel/system_data.h"
#include "foundation/file_io.h"
#include "foundation/msgbox.h"
#include "game/objects/input.h"
#include "game/shell/option_data.h"
#include "game/shell/progress_access.h"
#include "game/shell/ranking.h"
#include "game/shell/shell_hooks.h"
#include "game/shell/save_data.h"
#include "game/shell/scene.h"
#include "game/shell/startup_tables.h"
#include "game/shell/world_map_rules.h"
#include "game/stage/headless_run.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_load.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_runner.h"
#include "game/stage/stage_scene.h"
#include "game/stage/stage_snapshot.h"
#include "media/draw_table.h"
#include "media/null/null_media.h"
#include "tools/make_default/sample_game.h"
#include "tools/make_default/sample_parts.h"
#include "tools/project/project_maker.h"
#include "tools/testing/file_bytes.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStepPlay = 2;
constexpr int kStepClear = 4;
constexpr int kStepExit = 7;

int StepOf(const std::string& digest) { return atoi(digest.c_str() + digest.find("step=") + 5); }
int ScoreOf(const std::string& digest) { return atoi(digest.c_str() + digest.find(" score=") + 7); }

// Up to the clear: no key is held past the sequence's last frame.
std::vector<cHeadlessInput> InputOf(const SampleKeySequence& keys) {
  std::vector<cHeadlessInput> input;
  for (int32_t f = 0; f < std::max(keys.frames, keys.clearBy); ++f) {
    const int32_t mask = SampleKeysAt(keys, f);
    cHeadlessInput in;
    if (mask & kSampleKeyRight) in.wDir |= INPUT_RIGHT;
    if (mask & kSampleKeyLeft) in.wDir |= INPUT_LEFT;
    if (mask & kSampleKeyJump) in.wButton |= 1;  // Z
    if (mask & kSampleKeyShot) in.wButton |= 2;  // X
    input.push_back(in);
  }
  return input;
}

// The sample written into a project folder made from the build tree's
// generated one, and loaded as the game loads it.
class SampleProject : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_Old = fs::current_path();
    ProjectOptions options;
    options.assetsFolder = TESSALY_PROJECT_DIR;
    const fs::path folder = s_Old / "sample_project";
    fs::remove_all(folder);
    ASSERT_EQ(MakeProject(folder.string(), options), 1);
    fs::current_path(folder);
    ASSERT_EQ(LoadProjectData(), 1);
    BuildStartupTables(Database);
  }
  static void TearDownTestSuite() { fs::current_path(s_Old); }

  // One play of the stage from its start, as a test play: one digest a frame.
  static std::vector<std::string> Play(int stage) {
    g_Progress = cSaveData();
    EXPECT_EQ(LoadStageForPlay(SampleStagePath(stage), 1, &g_StageSnapshot), 1);
    const SampleKeySequence& keys = SampleStageKeys(stage);
    cHeadlessRun run;
    run.nFrames = keys.clearBy;
    return RunStageHeadless(run, InputOf(keys));
  }

  static fs::path s_Old;
};
fs::path SampleProject::s_Old;

class SamplePlay : public SampleProject, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Stages, SamplePlay, ::testing::Range(0, kSampleStageCount),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return p.param < 4 ? "Story" + std::to_string(p.param + 1) : std::string("Challenge");
                         });

TEST_P(SamplePlay, ClearsWithItsKeysTheSameEveryTime) {
  const std::vector<std::string> first = Play(GetParam());
  size_t clear = 0;
  bool playing = false;
  for (; clear < first.size() && StepOf(first[clear]) != kStepClear; ++clear) {
    // The hero never dies on the way: the stage would start again.
    ASSERT_FALSE(playing && StepOf(first[clear]) < kStepPlay) << "the play started again at " << first[clear];
    playing = playing || StepOf(first[clear]) == kStepPlay;
  }
  ASSERT_LT(clear, first.size()) << "no clear; the last frame: " << first.back();
  EXPECT_GT(ScoreOf(first[clear]), 0) << first[clear];
  const std::vector<std::string> second = Play(GetParam());
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
}

// The headless runner plays only on a project that loaded whole, as the game
// and the editor do: a project file that is missing, damaged or that could
// not be read stops it with the load's reason, and nothing is played.
std::vector<std::string> s_RunnerBoxes;
TEST_F(SampleProject, TheRunnerPlaysOnlyAWholeProject) {
  const char* system = "data\\System.dat";
  const testing_util::Bytes whole = testing_util::ReadAll(system);
  ASSERT_GT(whole.size(), 8u);
  const MessageBoxFn oldHandler = GetMessageBoxHandler();
  SetMessageBoxHandler([](const char* text, const char*, unsigned int) {
    s_RunnerBoxes.push_back(text);
    return 1;
  });
  const std::string stage = SampleStagePath(0);
  char name[] = "stage_runner", here[] = ".", frames[] = "3";
  std::vector<char> stageArg(stage.begin(), stage.end());
  stageArg.push_back(0);
  char* argv[] = {name, here, stageArg.data(), frames};
  enum eState { kWhole, kMissing, kDamaged, kUnreadable };
  const struct {
    const char* name;
    eState state;
    const char* told;  // the start of the load's reason; null: plays
  } cases[] = {
      {"whole", kWhole, nullptr},
      {"missing", kMissing, "data\\System.dat の読み込みに失敗しました！"},
      {"damaged", kDamaged, "data\\System.dat が破損しています！"},
      {"cannot be read", kUnreadable, "data\\System.dat を読み込めません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s_RunnerBoxes.clear();
    if (c.state == kMissing) {
      ASSERT_EQ(DeleteFileAt(system), 1);
    }
    if (c.state == kDamaged) {
      ASSERT_TRUE(testing_util::WriteAll(system, testing_util::Bytes(whole.begin(), whole.begin() + whole.size() / 2)));
    }
    cFileFaults faults;
    faults.lpUnreadable = system;
    if (c.state == kUnreadable) SetFileFaults(&faults);
    FILE* out = tmpfile();
    ASSERT_NE(out, nullptr);
    const int result = RunStageRunner(4, argv, out);
    SetFileFaults(nullptr);
    const long printed = ftell(out);
    fclose(out);
    ASSERT_TRUE(testing_util::WriteAll(system, whole));
    if (!c.told) {
      EXPECT_EQ(result, 0);
      EXPECT_GT(printed, 0) << "three frames of digests";
      EXPECT_TRUE(s_RunnerBoxes.empty());
      continue;
    }
    EXPECT_EQ(result, 1);
    EXPECT_EQ(printed, 0) << "nothing played";
    ASSERT_EQ(s_RunnerBoxes.size(), 1u);
    EXPECT_EQ(s_RunnerBoxes[0].rfind(c.told, 0), 0u) << s_RunnerBoxes[0];
  }
  SetMessageBoxHandler(oldHandler);
  ASSERT_EQ(LoadProjectData(), 1);
  BuildStartupTables(Database);
}

// A slime's track: its x and facing, one entry a frame.
struct Track {
  std::vector<double> x;
  std::vector<int> right;
};
Track s_Slime;
constexpr double kSlimeStartX = 328 + 10 * 32;

// The sample's slime turns round at a wall and at a block on its other side:
// stage 1 with a brick wall at column 7 and a slime at column 10, both on the
// floor beside the hero, so that the slime acts from the start. It walks left
// into the wall, turns at once and walks right to the brick at column 14,
// where it turns again.
TEST_F(SampleProject, SlimeTurnsRoundAtWalls) {
  g_Progress = cSaveData();
  ASSERT_EQ(LoadStageForPlay(SampleStagePath(0), 1, &g_StageSnapshot), 1);
  const cEdBlock* brick = nullptr;
  const cEdChara* slime = nullptr;
  for (const cEdBlock& b : g_Stage.m_BlockGrid)
    if (b.m_Name == "レンガ") brick = &b;
  for (const cEdChara& c : g_Stage.m_CharaGrid)
    if (c.m_Name == "スライム（歩く）") slime = &c;
  ASSERT_TRUE(brick && slime);
  cEdBlock wall = *brick;
  wall.m_X = 7;
  wall.m_Y = 12;
  cEdChara walker = *slime;
  walker.m_X = 10;
  walker.m_Y = 12;
  g_Stage.m_BlockGrid.push_back(wall);
  g_Stage.m_CharaGrid.push_back(walker);
  TakeStageSnapshot(g_Stage, g_StageSnapshot);

  s_Slime = Track();
  cHeadlessRun run;
  run.nFrames = 400;
  run.lpfnAfterFrame = [](cStageScene&) {
    for (const cStageChara& c : g_CharaList)
      if (c.m_Data.m_Name == "スライム（歩く）" && c.m_dX > kSlimeStartX - 100 && c.m_dX < kSlimeStartX + 200) {
        s_Slime.x.push_back(c.m_dX);
        s_Slime.right.push_back(c.m_bRight);
        return;
      }
  };
  RunStageHeadless(run, {});
  const std::vector<double>& x = s_Slime.x;
  ASSERT_EQ(x.size(), 400u) << "the slime left the stage";

  // The turn at the wall: the slime reaches it (its box stops at the wall's
  // right edge) and is walking right again a few frames later.
  const size_t left = static_cast<size_t>(std::min_element(x.begin(), x.end()) - x.begin());
  const double wallRight = 328 + 8 * 32;
  EXPECT_LT(x[left], wallRight) << "never reached the wall";
  ASSERT_LT(left + 12, x.size());
  EXPECT_GT(x[left + 12], x[left] + 5) << "stays at the wall";
  EXPECT_EQ(s_Slime.right[left + 12], 1);
  // The turn at the brick on the right: it walks left again, never past it.
  const size_t right = static_cast<size_t>(std::max_element(x.begin() + left, x.end()) - x.begin());
  EXPECT_LT(x[right], 328 + 14 * 32) << "walked into the brick";
  EXPECT_GT(x[right], 328 + 12 * 32) << "turned before the brick";
  ASSERT_LT(right + 12, x.size()) << "did not turn at the brick";
  EXPECT_LT(x.back(), x[right] - 5);
  EXPECT_EQ(s_Slime.right.back(), 0);
}

// ---- The castle's end ----------------------------------------------------------

// One frame the castle's play showed (the scene's or a pause job's): the
// scene's step, the dragon's state and what was drawn.
struct ShownFrame {
  int step = 0;
  bool dragon = false, dragonDying = false;  // in the stage; HP 0 but not yet dead
  int dragonX = 0, dragonY = 0;              // its image centre on the screen
  NULLCALL dragonImage{};                    // its image's place on the screen
  std::vector<NULLCALL> calls;
  std::vector<int> sounds;  // asked for in the frame (database sounds from 17 on)
};
std::vector<ShownFrame> s_Castle;
std::vector<int> s_CastleSounds;

void HearCastle(int n) { s_CastleSounds.push_back(n); }

void WatchCastle(cStageScene& scene) {
  ShownFrame f;
  f.step = scene.m_nStep;
  for (const cStageChara& c : g_CharaList) {
    if (c.m_Data.m_Name != "ボス（竜）") continue;
    f.dragon = true;
    f.dragonDying = c.m_nHp <= 0 && !c.m_bDead;
    f.dragonX = c.ImageCentreX();
    f.dragonY = c.ImageCentreY();
    f.dragonImage.x = c.m_rcImage.left;
    f.dragonImage.y = c.m_rcImage.top;
    f.dragonImage.w = c.m_nImageW;
    f.dragonImage.h = c.m_nImageH;
  }
  f.calls = std::move(g_NullLog.m_Calls);
  g_NullLog.Clear();
  f.sounds.swap(s_CastleSounds);
  s_Castle.push_back(std::move(f));
}

bool IsExplosion(const NULLCALL& c) {
  return c.lpSrc == &g_EffectSurfaces.At(2 * EFFECT_BIG_EXPLOSION - 2) ||
         c.lpSrc == &g_EffectSurfaces.At(2 * EFFECT_BIG_EXPLOSION - 1);
}
// Whatever the dragon's colour effect draws it through, it lands on its image.
bool DrawsOver(const NULLCALL& c, const NULLCALL& image) {
  return c.x == image.x && c.y == image.y && c.w == image.w && c.h == image.h;
}
bool DrawsDragonFireball(const NULLCALL& c) {
  for (int sheet = SYSSD_SHOT; sheet < SYSSD_SHOT + 4; ++sheet)
    if (c.lpSrc == &g_SysSD[sheet] && c.sy == (SHOT_BOSS_FIREBALL % 30) * 16) return true;
  return false;
}
// The bars over the characters count down by the frames drawn, held or not.
constexpr int kAccessoryRow = 49;  // bmp\\Accessory.bmp
bool IsGaugePiece(const NULLCALL& c) { return c.lpSrc == &g_SysSD[kAccessoryRow] && c.h == 2; }
bool SameCall(const NULLCALL& a, const NULLCALL& b) {
  return std::string(a.lpszFunc) == b.lpszFunc && a.lpDst == b.lpDst && a.x == b.x && a.y == b.y && a.w == b.w &&
         a.h == b.h && a.lpSrc == b.lpSrc && a.sx == b.sx && a.sy == b.sy && a.sw == b.sw && a.sh == b.sh &&
         a.dwValue == b.dwValue && a.strText == b.strText;
}

// The castle played by its keys: at its defeat the dragon explodes where it
// stands, with the explosion's sound, while the game is held (all else drawn
// stands still but the bars over the characters); the explosion plays all its
// cells; then the dragon and its fireballs are gone before CLEAR! and the
// results, which show none of them.
TEST_F(SampleProject, TheDragonExplodesWhereItStandsAndIsGoneBeforeTheClear) {
  g_Progress = cSaveData();
  ASSERT_EQ(LoadStageForPlay(SampleStagePath(3), 1, &g_StageSnapshot), 1);
  const SampleKeySequence& keys = SampleStageKeys(3);
  s_Castle.clear();
  s_CastleSounds.clear();
  g_NullLog.Clear();
  g_NullLog.m_bRecord = 1;
  g_lpfnHeadlessPlaySe = HearCastle;
  cHeadlessRun run;
  run.nFrames = keys.clearBy + 30;
  run.lpfnAfterFrame = WatchCastle;
  RunStageHeadless(run, InputOf(keys));
  g_lpfnHeadlessPlaySe = nullptr;
  g_NullLog.m_bRecord = 0;
  g_NullLog.Clear();

  std::vector<const ShownFrame*> held;
  size_t clear = 0;
  for (size_t i = 0; i < s_Castle.size(); ++i) {
    if (s_Castle[i].dragonDying && s_Castle[i].step == kStepPlay) held.push_back(&s_Castle[i]);
    if (!clear && s_Castle[i].step == kStepClear) clear = i;
  }
  ASSERT_GT(clear, 0u) << "no clear";
  const size_t cells = Database.m_Effect.At(EFFECT_BIG_EXPLOSION).m_Frames.size();
  ASSERT_GE(held.size(), cells) << "the game did not wait for the explosion";

  std::vector<int> shownCells;
  std::vector<NULLCALL> standing;
  for (const ShownFrame* f : held) {
    std::vector<NULLCALL> rest;
    for (const NULLCALL& c : f->calls) {
      if (IsGaugePiece(c)) continue;
      if (!IsExplosion(c)) {
        rest.push_back(c);
        continue;
      }
      EXPECT_LE(std::abs(c.x + c.w / 2 - f->dragonX), 1) << "the explosion is not where the dragon stands";
      EXPECT_LE(std::abs(c.y + c.h / 2 - f->dragonY), 1) << "the explosion is not where the dragon stands";
      if (std::find(shownCells.begin(), shownCells.end(), c.sx) == shownCells.end()) shownCells.push_back(c.sx);
    }
    if (f == held.front()) standing = rest;
    ASSERT_EQ(rest.size(), standing.size()) << "the held frame changed";
    for (size_t k = 0; k < rest.size(); ++k)
      ASSERT_TRUE(SameCall(rest[k], standing[k]))
          << "the held frame changed: " << rest[k].lpszFunc << " at " << rest[k].x << "," << rest[k].y;
  }
  EXPECT_EQ(shownCells.size(), cells) << "the explosion did not play all its cells";
  // Its sound starts with it, once.
  std::vector<size_t> booms;
  for (size_t i = 0; i < s_Castle.size(); ++i)
    for (int n : s_Castle[i].sounds)
      if (n == SOUND_EXPLOSION + 16) booms.push_back(i);
  ASSERT_EQ(booms.size(), 1u) << "the explosion's sound plays " << booms.size() << " times";
  EXPECT_EQ(&s_Castle[booms[0]], held.front()) << "the sound does not start with the explosion";
  // Gone when the clear comes, and not shown under CLEAR! and the results.
  EXPECT_FALSE(s_Castle[clear].dragon) << "the dragon stays for the clear";
  int dragonDrawn = 0, fireballsDrawn = 0;
  for (size_t i = clear; i < s_Castle.size(); ++i)
    for (const NULLCALL& c : s_Castle[i].calls) {
      dragonDrawn += DrawsOver(c, held.back()->dragonImage);
      fireballsDrawn += DrawsDragonFireball(c);
    }
  EXPECT_EQ(dragonDrawn, 0) << "the dragon is drawn under CLEAR!";
  EXPECT_EQ(fireballsDrawn, 0) << "fireballs of the dragon are drawn under CLEAR!";
}

// The castle cleared from the far right: the hero takes the fire flower,
// walks on to the floor at the right wall, lets the dragon walk off to the
// left and fires as it comes back into view. The dragon dies at the left edge
// of the view and summons the one that clears the stage out of view; the
// clear still comes a moment after the dragon's defeat, with no step of the
// hero.
const SampleKeyStep kCastleFromTheRight[] = {
    {0, 0}, {4, kSampleKeyJump}, {10, kSampleKeyRight | kSampleKeyJump}, {28, kSampleKeyRight},
    {58, kSampleKeyRight | kSampleKeyJump}, {84, kSampleKeyRight}, {284, kSampleKeyLeft}, {286, 0},
    {420, kSampleKeyShot}, {423, 0}};
constexpr int32_t kCastleClearMax = 150;  // frames from the dragon's defeat to the clear

struct CastleFrame {
  int step = 0;
  double heroX = 0;
  bool dragonDefeated = false;  // its HP 0, or gone
  bool keeper = false, keeperOnScreen = false;
};
std::vector<CastleFrame> s_FromRight;

TEST_F(SampleProject, TheCastleClearsWhereverTheHeroStands) {
  g_Progress = cSaveData();
  ASSERT_EQ(LoadStageForPlay(SampleStagePath(3), 1, &g_StageSnapshot), 1);
  const SampleKeySequence keys = {kCastleFromTheRight, static_cast<int32_t>(std::size(kCastleFromTheRight)), 420, 6,
                                  1200, 1200};
  s_FromRight.clear();
  cHeadlessRun run;
  run.nFrames = keys.clearBy;
  run.lpfnAfterFrame = [](cStageScene& scene) {
    CastleFrame f;
    f.step = scene.m_nStep;
    f.heroX = Player.At(0).m_dX;
    f.dragonDefeated = true;
    for (const cStageChara& c : g_CharaList) {
      if (c.m_Data.m_Name == "ボス（竜）") f.dragonDefeated = c.m_nHp <= 0;
      if (c.m_Data.m_Name == "ステージクリア係（見えない）") {
        f.keeper = true;
        f.keeperOnScreen = c.m_bOnScreen;
      }
    }
    s_FromRight.push_back(f);
  };
  RunStageHeadless(run, InputOf(keys));

  size_t defeat = 0, summon = 0, clear = 0;
  for (size_t i = 0; i < s_FromRight.size(); ++i) {
    if (!defeat && s_FromRight[i].dragonDefeated) defeat = i;
    if (!summon && s_FromRight[i].keeper) summon = i;
    if (!clear && s_FromRight[i].step == kStepClear) clear = i;
  }
  ASSERT_GT(defeat, 0u) << "the dragon was not defeated";
  ASSERT_GT(summon, 0u) << "no one was summoned to clear the stage";
  // The play is the one meant: the hero at the right wall, the one that
  // clears the stage out of view.
  const double rightWall = (10 + 29) * 32;
  EXPECT_GT(s_FromRight[defeat].heroX, rightWall - 2 * 32) << "the hero is not at the right wall";
  EXPECT_FALSE(s_FromRight[summon].keeperOnScreen) << "summoned in view";
  ASSERT_GT(clear, 0u) << "no clear in " << s_FromRight.size() - defeat << " frames after the dragon's defeat";
  EXPECT_LE(clear - defeat, static_cast<size_t>(kCastleClearMax));
  for (size_t i = defeat; i < clear; ++i) ASSERT_GT(s_FromRight[i].heroX, rightWall - 2 * 32) << "the hero moved";
}

// ---- The pause menu -------------------------------------------------------------

cScriptedInput s_PauseKeys;
int s_nPauseAsked = 0;
int s_nPausedFrames = 0, s_nPausedPlaced = 0;

// Space held for a frame once play has gone on for a while; the frames of
// the pause menu counted, and in them what the stage places (blocks and
// characters of the sheets).
void PauseAndLook(cStageScene& scene) {
  s_PauseKeys.SetKey(0x20, scene.m_nStep == kStepPlay && scene.m_nFrame == 30 && !s_nPauseAsked++);
  if (scene.m_nStep != 3) {
    g_NullLog.Clear();
    return;
  }
  ++s_nPausedFrames;
  for (const NULLCALL& c : g_NullLog.m_Calls)
    for (int row = SYSSD_BLOCK; row < SYSSD_SHOT; ++row) s_nPausedPlaced += c.lpSrc == &g_SysSD[row];
  g_NullLog.Clear();
}

// The sample shows its stage behind the pause menu: an author who wants it
// hidden switches "ポーズ中に配置物を表示しない" on.
TEST_F(SampleProject, ThePauseMenuShowsTheStageBehindIt) {
  g_Progress = cSaveData();
  ASSERT_EQ(LoadStageForPlay(SampleStagePath(0), 1, &g_StageSnapshot), 1);
  s_PauseKeys.ReleaseAll();
  s_nPauseAsked = s_nPausedFrames = s_nPausedPlaced = 0;
  SetInputSource(&s_PauseKeys);
  g_NullLog.Clear();
  g_NullLog.m_bRecord = 1;
  cHeadlessRun run;
  run.nFrames = 60;
  run.lpfnAfterFrame = PauseAndLook;
  RunStageHeadless(run, {});
  g_NullLog.m_bRecord = 0;
  g_NullLog.Clear();
  SetInputSource(nullptr);
  ASSERT_GT(s_nPausedFrames, 10) << "no pause";
  EXPECT_GT(s_nPausedPlaced, 0) << "the stage's blocks and characters are not behind the pause menu";
}

// The active page of the map's event for `world`, null while it is hidden.
cWorldEventEntry* WorldPage(int world) {
  for (cWorldEvent& e : WorldMap.m_Events) {
    cWorldEventEntry* page = FindActivePage(&e);
    if (page && page->m_WorldNo == world) return page;
  }
  return nullptr;
}

// A story run of a world's first stage, as the map's stage start prepares it.
cHeadlessRun StoryRunFrom(cWorldEventEntry* page) {
  ProgressSetPage(page);
  ProgressSetCurrentStage(page->m_StartStage.c_str(), page->m_Variation, page->m_VariationVar,
                          page->m_VariationValue);
  ProgressWorldNo() = page->m_WorldNo;
  ProgressStageNo() = 1;
  ProgressStartingLives() = g_SystemData.m_InitialLives.At(RECORD_STORY);
  cHeadlessRun run;
  run.bTestPlay = 0;
  run.nPlayMode = PLAYMODE_STORY;
  run.nRecordKind = RECORD_STORY;
  return run;
}

int s_nExitTo = -1;  // the scene the stage left for

// The story from a new game: each world's stage, started as the world map
// starts it, is cleared with its keys (after the stage's start banner, which
// a test play skips), the clear is confirmed, and the world is marked cleared
// so that the map shows the next one; the castle's clear ends the game and
// the map starts over.
TEST_F(SampleProject, EveryStoryClearOpensTheNextWorld) {
  g_Progress = cSaveData();
  g_Progress.ResetProgress();
  for (int w = 0; w < 4; ++w) {
    SCOPED_TRACE("world " + std::to_string(w + 1));
    cWorldEventEntry* page = WorldPage(w + 1);
    ASSERT_NE(page, nullptr) << "not shown on the map";
    EXPECT_EQ(page->m_StartStage, SampleStagePath(w));
    if (w < 3) EXPECT_EQ(WorldPage(w + 2), nullptr) << "the next world shows before this one is cleared";
    cHeadlessRun run = StoryRunFrom(page);
    run.lpfnAfterFrame = [](cStageScene& scene) {
      if (scene.m_nStep == kStepExit) s_nExitTo = g_SceneManager.m_nNextScene;
    };
    // The frames the start banner takes: the keys begin where play begins.
    ASSERT_EQ(LoadStageForPlay(page->m_StartStage.c_str(), 1, &g_StageSnapshot), 1);
    run.nFrames = 240;
    const std::vector<std::string> idle = RunStageHeadless(run, {});
    size_t banner = 0;
    while (banner < idle.size() && StepOf(idle[banner]) != kStepPlay) ++banner;
    ASSERT_LT(banner, idle.size()) << "play never began";

    const SampleKeySequence& keys = SampleStageKeys(w);
    std::vector<cHeadlessInput> input(banner - 1);
    const std::vector<cHeadlessInput> play = InputOf(keys);
    input.insert(input.end(), play.begin(), play.begin() + keys.clearBy);
    // Z pressed now and then confirms the clear once its banner is shown; the
    // run ends where the stage scene hands over to the next scene.
    for (int f = 0; f < 400; ++f) input.push_back({0, static_cast<uint16_t>(f % 8 < 4 ? 1 : 0)});
    s_nExitTo = -1;
    ASSERT_EQ(LoadStageForPlay(page->m_StartStage.c_str(), 1, &g_StageSnapshot), 1);
    run.nFrames = static_cast<int>(input.size());
    const std::vector<std::string> digests = RunStageHeadless(run, input);
    EXPECT_EQ(s_nExitTo, SCENE_WORLDMAP) << digests.back();
    if (w < 3) EXPECT_EQ(ProgressWorldCleared(w + 1), 1) << digests.back();
  }
  // The castle's page ends the game: the count grows and the map starts over.
  EXPECT_EQ(g_Progress.m_nGameClears, 1);
  EXPECT_NE(WorldPage(1), nullptr);
  EXPECT_EQ(WorldPage(2), nullptr);
}

// The ranking of the first world's stage is there but cannot be read as the
// stage starts (its stat, opening or first read fails once): the clear
// enters nothing, the file keeps its bytes, and the player is told once.
// Read, the same clear is entered and saved.
cStagePasses s_RealPasses;
cFileFaults s_RankingFaults;
TEST_F(SampleProject, AClearEntersNothingInARankingThatCouldNotBeRead) {
  cSystemData system = g_SystemData;
  cRankSetting& story = g_SystemData.m_Rankings.At(RECORD_STORY);
  story.m_Enabled = 1;
  story.m_Items.assign(kRankingKinds, 1);
  g_SceneManager.m_bRanking = 1;
  g_OptionData.m_nRankingEntryKind = RANKENTRY_AUTO_FIXED;
  InstallMenuLinks();
  static std::vector<std::string> s_Boxes;
  SetMessageBoxHandler([](const char* text, const char*, unsigned) {
    s_Boxes.push_back(text);
    return 1;
  });
  cWorldEventEntry* page = WorldPage(1);
  ASSERT_NE(page, nullptr);
  std::string ranking;
  g_Progress = cSaveData();
  g_Progress.ResetProgress();
  ProgressSetPage(page);
  ProgressSetCurrentStage(page->m_StartStage.c_str(), page->m_Variation, page->m_VariationVar, page->m_VariationValue);
  ASSERT_EQ(MakeRankingPath(ranking, RECORD_STORY, g_Progress.m_strStage.c_str(), 0, 0, 0), 1);
  fs::create_directories("user_data/story");
  cRanking old;
  old.m_Tables.At(0).Insert("OLD", 1);
  // Plays the stage to its clear and past it, from the ranking file `old`.
  const auto clear = [&](const cFileFaults& faults) {
    ASSERT_EQ(old.SaveFile(ranking.c_str()), 1);
    s_Boxes.clear();
    s_RankingFaults = faults;
    g_Progress = cSaveData();
    g_Progress.ResetProgress();
    cHeadlessRun run = StoryRunFrom(page);
    // The ranking's load as the stage starts, with the faults on.
    run.lpfnAdjustPasses = [](cStagePasses& passes) {
      s_RealPasses = passes;
      passes.lpfnLoadStageRanking = [] {
        SetFileFaults(&s_RankingFaults);
        s_RealPasses.lpfnLoadStageRanking();
        SetFileFaults(nullptr);
      };
    };
    ASSERT_EQ(LoadStageForPlay(page->m_StartStage.c_str(), 1, &g_StageSnapshot), 1);
    run.nFrames = 240;
    const std::vector<std::string> idle = RunStageHeadless(run, {});
    size_t banner = 0;
    while (banner < idle.size() && StepOf(idle[banner]) != kStepPlay) ++banner;
    ASSERT_LT(banner, idle.size());
    const SampleKeySequence& keys = SampleStageKeys(0);
    std::vector<cHeadlessInput> input(banner - 1);
    const std::vector<cHeadlessInput> play = InputOf(keys);
    input.insert(input.end(), play.begin(), play.begin() + keys.clearBy);
    for (int f = 0; f < 400; ++f) input.push_back({0, static_cast<uint16_t>(f % 8 < 4 ? 1 : 0)});
    ASSERT_EQ(LoadStageForPlay(page->m_StartStage.c_str(), 1, &g_StageSnapshot), 1);
    g_Stage.m_RankItems.assign(kRankingKinds, 1);
    run.nFrames = static_cast<int>(input.size());
    RunStageHeadless(run, input);
  };
  ASSERT_EQ(old.SaveFile(ranking.c_str()), 1);
  const testing_util::Bytes before = testing_util::ReadAll(ranking);
  clear(cFileFaults());
  EXPECT_NE(testing_util::ReadAll(ranking), before) << "a read ranking takes the clear";
  EXPECT_TRUE(s_Boxes.empty());
  std::vector<cFileFaults> failing;
  for (const int error : {EIO, EACCES}) {
    cFileFaults stat;
    stat.nFailCall = CALL_STAT;
    stat.nFailCallAt = 0;  // the temporary file's, before anything is read
    stat.nCallError = error;
    failing.push_back(stat);
  }
  cFileFaults open;
  open.lpFlaky = ranking.c_str();
  open.nFailOpenAt = 0;
  failing.push_back(open);
#ifndef _WIN32
  cFileFaults read;
  read.lpFlaky = ranking.c_str();
  read.nFailReadAt = 0;
  failing.push_back(read);
#endif
  for (const cFileFaults& f : failing) {
    SCOPED_TRACE(f.nFailCall == CALL_STAT ? "stat" : f.nFailOpenAt == 0 ? "opening" : "first read");
    clear(f);
    EXPECT_EQ(testing_util::ReadAll(ranking), before);
    EXPECT_EQ(s_Boxes.size(), 1u);
    if (!s_Boxes.empty())
      EXPECT_NE(s_Boxes[0].find("このクリアはランキングに登録されません"), std::string::npos) << s_Boxes[0];
  }
  SetMessageBoxHandler(nullptr);
  SetMenuLinks(cMenuLinks());
  g_SystemData = system;
  g_SceneManager.m_bRanking = 0;
  g_Ranking.Reset();
}

}  // namespace
