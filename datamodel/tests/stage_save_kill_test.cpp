// The stage's save ended at every one of its steps, as a kill or a power cut
// would end it: the next start-up and the next opening find the old stage or
// the new one whole where the stage belongs, and say when it is the old one.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "datamodel/globals.h"
#include "datamodel/project_load.h"
#include "datamodel/stage_file.h"
#include "datamodel/tests/stage_test_util.h"
#include "foundation/file_io.h"
#include "tools/testing/file_bytes.h"

using namespace stage_test;
using namespace testing_util;

namespace {

// The files of the project's stage and work folders.
std::vector<std::pair<std::string, Bytes>> StageFiles() {
  std::vector<std::pair<std::string, Bytes>> files;
  for (const char* folder : {"data/mapq", "data/work"})
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.is_regular_file()) files.emplace_back(e.path().generic_string(), ReadAll(e.path().generic_string()));
  std::sort(files.begin(), files.end());
  return files;
}

void PutBack(const std::vector<std::pair<std::string, Bytes>>& files) {
  for (const char* folder : {"data/mapq", "data/work"})
    for (const auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove(e.path());
  for (const auto& f : files) ASSERT_TRUE(WriteAll(f.first, f.second));
}

TEST(StageSaveKill, EveryStepLeavesTheOldOrTheNewStageWhole) {
  cProjectFolder dir("stage_kill");
  std::filesystem::create_directories(std::filesystem::path("data") / "work");
  const char* path = "data\\mapq\\k.mapq_776";
  cStage s;
  s.SetSize(200, 100, 0, 0);
  s.m_Name = "old";
  for (int x = 0; x < 200; ++x) s.m_BlockGrid.At(s.CellIndex(x, 90)) = Block(3);
  ASSERT_EQ(SaveStageInPlace(s, path), 1);
  const Bytes old = ReadAll(path);
  s.m_Name = "new";
  s.m_CharaGrid.At(s.CellIndex(3, 80)) = Player();
  int steps = 0;
  for (int k = 0;; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(WriteAll(path, old));
    ASSERT_LT(k, 1000) << "the save never ends";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      cFileFaults faults;
      faults.nKillAfterSteps = k;
      SetFileFaults(&faults);
      const int saved = SaveStageInPlace(s, path);
      _exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    ASSERT_TRUE(code == 0 || code == kKilledByFileFaults) << code;
    const auto left = StageFiles();
    // At start-up, then as Ctrl+O opens it.
    for (int how = 0; how < 2; ++how) {
      PutBack(left);
      Boxes().clear();
      cStage editor;
      const int read = how == 0 ? OpenLastStage(path) : LoadStageFileInto(editor, path, 0, nullptr);
      const cStage& opened = how == 0 ? Stage : editor;
      ASSERT_EQ(read, LOAD_WHOLE) << how;
      ASSERT_TRUE(opened.m_Name == "old" || opened.m_Name == "new") << opened.m_Name.c_str();
      const bool tempLeft = FileExists((std::string(path) + ".tmp").c_str()) != 0;
      EXPECT_FALSE(tempLeft);
      // A temporary file left means the save was cut before its replace: the
      // author is told that the stage opened is the one before the save.
      bool hadTemp = false;
      for (const auto& f : left) hadTemp |= f.first.find(".tmp") != std::string::npos;
      if (hadTemp) {
        EXPECT_EQ(opened.m_Name, "old");
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_NE(Boxes()[0].find("保存する前のステージを開きました"), std::string::npos);
      } else {
        EXPECT_TRUE(Boxes().empty());
      }
      EXPECT_TRUE(std::filesystem::is_empty("data/work")) << "no backup is made";
    }
    if (code == 0) {
      EXPECT_EQ(Stage.m_Name, "new");
      steps = k;
      break;
    }
  }
  EXPECT_GE(steps, 4) << "the save has its write, its commit, its close and its replace";
}

// Run by scripts/power-cut-run: the save on a disk of its own, then the check
// on a copy of that disk taken at once after the save, without a sync.
TEST(PowerCut, AStageSavedBeforeTheCutIsWholeAfterIt) {
  const char* disk = getenv("TESSALY_POWER_CUT");
  const char* phase = getenv("TESSALY_POWER_CUT_PHASE");
  if (!disk || !phase) GTEST_SKIP() << "needs a disk of its own: scripts/power-cut-run";
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(disk);
  const char* path = "data\\mapq\\cut.mapq_776";
  cStage s;
  s.SetSize(300, 100, 0, 0);
  for (int x = 0; x < 300; ++x) s.m_BlockGrid.At(s.CellIndex(x, 90)) = Block(3);
  if (std::string(phase) == "save") {
    std::filesystem::create_directories(std::filesystem::path("data") / "mapq");
    std::filesystem::create_directories(std::filesystem::path("data") / "work");
    s.m_Name = "old";
    ASSERT_EQ(SaveStageInPlace(s, path), 1);
    sync();  // the old stage is on the disk long before the cut
    s.m_Name = "new";
    s.m_CharaGrid.At(s.CellIndex(3, 80)) = Player();
    ASSERT_EQ(SaveStageInPlace(s, path), 1);
  } else {
    cStage back;
    cStageOpening opening;
    EXPECT_EQ(ReadStageRecovering(back, path, &opening), LOAD_WHOLE);
    EXPECT_EQ(back.m_Name, "new") << "the save had said it was done";
    EXPECT_TRUE(std::filesystem::is_empty("data/work"));
  }
  std::filesystem::current_path(old);
}

}  // namespace
#endif
