// The game's files that are there but cannot be read for a moment (the
// stat, the opening or the first read of the file failing): what the game
// does in their place, and that nothing it saves by itself goes over them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/objects/input.h"
#include "game/shell/option_data.h"
#include "game/shell/option_scene.h"
#include "game/shell/player_files.h"
#include "game/shell/ranking.h"
#include "game/shell/tests/shell_double.h"
#include "datamodel/project_paths.h"
#include "foundation/saved_file.h"
#include "media/bgm_base.h"
#include "media/null/null_media.h"
#include "tools/testing/file_bytes.h"
#include "tools/testing/unread_file_cases.h"

using namespace unread_file_cases;
using testing_util::Bytes;

namespace {

class UnreadGameFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellDoubles();
    StartNullMedia(1);
    StartTestSounds(17);
  }
  void TearDown() override {
    StopTestSounds();
    g_Bgm.UnInit();
    StopNullMedia();
  }
  // The options scene entered from the title and left again with cancel,
  // nothing changed.
  static void LeaveOptionsUnchanged() {
    EnterOptions();
    RunFrame(0, 2);
    for (int i = 0; i < 100 && g_SceneManager.m_nScene == SCENE_OPTION; ++i) RunFrame(0, 0);
    EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nScene);
  }
  // Entered anew, as from the title.
  static void EnterOptions() {
    g_SceneManager.DeleteScenes();
    g_SceneManager.m_nScene = SCENE_OPTION;
    ASSERT_TRUE(RunUntilStep(1, 100));
  }
  cSceneFolder m_Folder;
};

cOptionData PlayersOptions() {
  cOptionData o;
  o.m_nMenuColor = 5;
  o.m_bBgm = 0;
  o.m_nSeLevel = 3;
  o.m_nRankingEntryKind = 2;
  o.m_strRankingName = "XYZ";
  return o;
}

cRanking PlayersRanking() {
  cRanking r;
  for (int k = 0; k < kRankingKinds; ++k) r.m_Tables.At(k).Insert("OLD", 500 + k);
  return r;
}

bool RankingIsEmpty(const cRanking& r) {
  for (const cRankingTable& t : r.m_Tables)
    for (const cRankingEntry& e : t.m_Entries)
      if (e.m_bUsed) return false;
  return r.m_Tables.size() == static_cast<size_t>(kRankingKinds);
}

TEST_F(UnreadGameFiles, NothingTheGameSavesByItselfGoesOverAFileItCouldNotRead) {
  const std::string ranking = "user_data\\story\\w01.rkg";
  const std::string keys = ProjectPaths[kPathKeyConfig];
  cKeyConfig keyBlock;
  const cOptionData defaults;
  std::vector<cUnreadCase> rows;
  // Read at the start; the defaults are played on, and leaving the options
  // scene without a change writes nothing.
  rows.push_back({"options, left unchanged", kOptionDataPath, [] { ASSERT_EQ(PlayersOptions().SaveFile(kOptionDataPath), 1); },
                  [] { g_OptionData.SetDefault(); }, [] { return LoadOptionData(g_OptionData, kOptionDataPath) == 1; },
                  [&defaults] { return cSerialRecord::IsEqual(g_OptionData, defaults) == 1; },
                  [] { LeaveOptionsUnchanged(); }});
  // Read as the stage starts (and as the map or the challenge select shows
  // it); the clear's save does not write it, whatever the table was given.
  rows.push_back({"ranking, saved after a clear", ranking,
                  [&ranking] { ASSERT_EQ(PlayersRanking().SaveFile(ranking.c_str()), 1); },
                  [] { g_Ranking = PlayersRanking(); },
                  [] { return LoadRanking(g_Ranking, RECORD_STORY, "data\\mapq\\w01.", 0, 0, 0) == 1; },
                  // Shown empty, never another stage's, and marked as not read.
                  [&ranking] { return RankingIsEmpty(g_Ranking) && g_Ranking.m_strUnread == ranking; },
                  [] {
                    g_Ranking.m_Tables.At(0).Insert("NEW", 9999);
                    SaveRanking(g_Ranking, RECORD_STORY, "data\\mapq\\w01.", 0, 0, 0);
                  }});
  // Read at the start in a window; saved as the game closes.
  rows.push_back({"window position, saved at the close", ProjectPaths[kPathWindow],
                  [] {
                    cGameWindowPos p;
                    p.Set(100, 120, 800, 600, 1);
                    ASSERT_EQ(p.SaveFile(ProjectPaths[kPathWindow].c_str()), 1);
                  },
                  [] { g_WindowPos.Set(7, 8, 640, 480, 0); },
                  [] { return LoadGameWindowPos(&g_WindowPos, ProjectPaths[kPathWindow].c_str()) == 1; },
                  [] {
                    return g_WindowPos.m_nX == 7 && g_WindowPos.m_nY == 8 && g_WindowPos.m_nClientWidth == 640 &&
                           g_WindowPos.m_nClientHeight == 480 && g_WindowPos.m_bMaximized == 0;
                  },
                  [] {
                    g_WindowPos.Set(30, 40, 640, 480, 0);
                    SaveGameWindowPos(g_WindowPos, ProjectPaths[kPathWindow].c_str());
                  }});
  // Read before the drawing-mode dialog; written by the player's answer to it.
  cUnreadCase boot = {"drawing-mode choice, the dialog's answer", ProjectPaths[kPathBoot],
                      [] {
                        cBootData b;
                        b.m_nDrawMode = 0;
                        b.m_bNoBootDialog = 1;
                        ASSERT_EQ(b.SaveFile(ProjectPaths[kPathBoot].c_str()), 1);
                      },
                      [] { g_BootData.SetDefault(); },
                      [] { return LoadSavedRecord(g_BootData, ProjectPaths[kPathBoot].c_str()) == LOAD_WHOLE; },
                      [] { return g_BootData.m_nDrawMode == 1 && g_BootData.m_bNoBootDialog == 0; },
                      [] { SaveBootData(g_BootData, ProjectPaths[kPathBoot].c_str()); }};
  boot.bChosen = true;
  rows.push_back(boot);
  // Read at the start; the game never writes it.
  rows.push_back({"key configuration", keys,
                  [&keys] {
                    Bytes b(kKeyConfigBytes, 0);
                    b[0] = 2;  // a joystick binding
                    ASSERT_TRUE(testing_util::WriteAll(keys, b));
                  },
                  [&keyBlock] { SetDefaultKeyConfig(keyBlock); },
                  [&keyBlock, &keys] { return LoadKeyConfig(keys.c_str(), keyBlock) == 1; },
                  [&keyBlock] {
                    cKeyConfig d;
                    SetDefaultKeyConfig(d);
                    return memcmp(&d, &keyBlock, sizeof(d)) == 0;
                  },
                  [] {}});
  for (const cUnreadCase& row : rows) RunUnreadCase(row);
}

// A backup program holds a whole folder of rankings: far more files fail in
// one run than the game reads of its own, and the options and the window's
// place, read first, keep their marks all the same.
TEST_F(UnreadGameFiles, FilesReadFirstKeepTheirMarksHoweverManyFailAfter) {
  const char* window = ProjectPaths[kPathWindow].c_str();
  ASSERT_EQ(PlayersOptions().SaveFile(kOptionDataPath), 1);
  cGameWindowPos placed;
  placed.Set(100, 120, 800, 600, 1);
  ASSERT_EQ(placed.SaveFile(window), 1);
  const Bytes options = testing_util::ReadAll(kOptionDataPath), windowBytes = testing_util::ReadAll(window);
  const auto loadFailing = [](const char* path, const std::function<void()>& load) {
    cFileFaults faults;
    faults.lpFlaky = path;
    faults.nFailOpenAt = 0;
    SetFileFaults(&faults);
    load();
    SetFileFaults(nullptr);
  };
  g_OptionData.SetDefault();
  loadFailing(kOptionDataPath, [] { EXPECT_EQ(LoadOptionData(g_OptionData, kOptionDataPath), 0); });
  g_WindowPos.Set(7, 8, 640, 480, 0);
  loadFailing(window, [window] { EXPECT_EQ(LoadGameWindowPos(&g_WindowPos, window), 0); });
  constexpr int kRankings = 70;
  std::vector<std::string> rankings;
  for (int n = 0; n < kRankings; ++n) {
    const std::string stage = "data\\mapq\\s" + std::to_string(n) + ".";
    rankings.push_back("user_data\\story\\s" + std::to_string(n) + ".rkg");
    ASSERT_EQ(PlayersRanking().SaveFile(rankings.back().c_str()), 1);
    loadFailing(rankings.back().c_str(), [&stage] {
      EXPECT_EQ(LoadRanking(g_Ranking, RECORD_STORY, stage.c_str(), 0, 0, 0), 0);
      EXPECT_FALSE(g_Ranking.m_strUnread.empty());
    });
  }
  LeaveOptionsUnchanged();
  g_WindowPos.Set(30, 40, 640, 480, 0);
  EXPECT_EQ(SaveGameWindowPos(g_WindowPos, window), 0);
  EXPECT_EQ(testing_util::ReadAll(kOptionDataPath), options) << "leaving the options wrote the defaults";
  EXPECT_EQ(testing_util::ReadAll(window), windowBytes) << "the close wrote the window's place";
  for (const std::string& r : rankings) ForgetUnreadFile(r.c_str());
  ForgetUnreadFile(kOptionDataPath);
  ForgetUnreadFile(window);
}

// Options that could not be read are told once, at the start; a change the
// player makes in the options scene is written over the file.
TEST_F(UnreadGameFiles, OptionsThatCouldNotBeReadAreToldOnceAndWrittenOnlyByAChange) {
  ASSERT_EQ(PlayersOptions().SaveFile(kOptionDataPath), 1);
  const Bytes old = testing_util::ReadAll(kOptionDataPath);
  g_OptionData.SetDefault();
  cFileFaults faults;
  faults.lpFlaky = kOptionDataPath;
  faults.nFailOpenAt = 0;
  SetFileFaults(&faults);
  EXPECT_EQ(LoadOptionData(g_OptionData, kOptionDataPath), 0);
  SetFileFaults(nullptr);
  ASSERT_EQ(g_FakeShell.vBoxes.size(), 1u);
  EXPECT_NE(g_FakeShell.vBoxes[0].find("user_data\\Option.dat の読み込みに失敗しました"), std::string::npos)
      << g_FakeShell.vBoxes[0];
  LeaveOptionsUnchanged();
  EXPECT_EQ(testing_util::ReadAll(kOptionDataPath), old);
  EXPECT_EQ(g_FakeShell.vBoxes.size(), 1u);
  // The volume changed: the player's settings now are the game's.
  EnterOptions();
  RunFrame(DIR_DOWN, 0);
  RunFrame(DIR_DOWN, 0);
  RunFrame(0, 1);
  RunFrame(DIR_UP, 0);
  RunFrame(0, 1);
  RunFrame(0, 2);
  for (int i = 0; i < 100 && g_SceneManager.m_nScene == SCENE_OPTION; ++i) RunFrame(0, 0);
  cOptionData back;
  ASSERT_EQ(LoadOptionData(back, kOptionDataPath), 1);
  EXPECT_EQ(back.m_nSeLevel, 8);
  EXPECT_EQ(back.m_nMenuColor, 0);
  EXPECT_EQ(g_FakeShell.vBoxes.size(), 1u);
}

// The options file read as it was when its first read failed: the reader
// stopped there, and took nothing one field late.
TEST_F(UnreadGameFiles, AReadThatFailsTakesNoFieldOfTheFile) {
#ifndef _WIN32
  ASSERT_EQ(PlayersOptions().SaveFile(kOptionDataPath), 1);
  cOptionData read;
  read.SetDefault();
  cFileFaults faults;
  faults.lpFlaky = kOptionDataPath;
  faults.nFailReadAt = 0;
  SetFileFaults(&faults);
  FILE* fp = OpenDataFile(kOptionDataPath);
  if (fp) {
    read.Load(fp);
    CloseDataFile(fp);
  }
  SetFileFaults(nullptr);
  EXPECT_EQ(fp, nullptr) << "the version could not be read";
  EXPECT_EQ(cSerialRecord::IsEqual(read, cOptionData()), 1);
#endif
}

}  // namespace
