// The stage's save ended at every one of its steps, as a kill or a power cut
// would end it: the next start-up and the next opening find the newest stage
// that is whole, the old one or the new one, where the stage belongs, and say
// which when the save had not ended.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "datamodel/globals.h"
#include "datamodel/project_load.h"
#include "datamodel/stage_file.h"
#include "datamodel/stage_recovery.h"
#include "datamodel/tests/stage_test_util.h"
#include "foundation/file_io.h"
#include "tools/testing/file_bytes.h"
#include "tools/testing/killed_save.h"

using namespace stage_test;
using namespace testing_util;

namespace {

#ifndef _WIN32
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

TEST(StageSaveKill, EveryStepLeavesAStageThatOpensAsTheNewestWhole) {
  cProjectFolder dir("stage_kill");
  std::filesystem::create_directories(std::filesystem::path("data") / "work");
  const char* path = "data\\mapq\\k.mapq_776";
  cStage s;
  s.SetSize(200, 100, 0, 0);
  s.m_Name = "new";
  // Several of the save's writes: some kills cut the new stage short.
  for (int y = 84; y < 100; ++y)
    for (int x = 0; x < 200; ++x) s.m_BlockGrid.At(s.CellIndex(x, y)) = Block(static_cast<int16_t>(3 + (x + y) % 5));
  s.m_CharaGrid.At(s.CellIndex(3, 80)) = Player();
  ASSERT_EQ(SaveStageInPlace(s, "data\\mapq\\n.mapq_776"), 1);
  const Bytes fresh = ReadAll("data\\mapq\\n.mapq_776");
  ASSERT_EQ(DeleteFileAt("data\\mapq\\n.mapq_776"), 1);
  s.m_Name = "old";
  s.m_CharaGrid.At(s.CellIndex(3, 80)) = cEdChara();
  ASSERT_EQ(SaveStageInPlace(s, path), 1);
  const Bytes old = ReadAll(path);
  s.m_Name = "new";
  s.m_CharaGrid.At(s.CellIndex(3, 80)) = Player();
  std::vector<std::string> opened;  // the stage that each kill's state opened as
  int cut = 0;                      // kills that left the new stage cut short
  for (int k = 0;; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(WriteAll(path, old));
    ASSERT_LT(k, 1000) << "the save never ends";
    const int code = SaveKilledAtStep(k, [&] { return SaveStageInPlace(s, path); });
    ASSERT_TRUE(code == 0 || code == kKilledByFileFaults) << code;
    const auto left = StageFiles();
    // The newest whole stage: the new one once its bytes were all in the
    // temporary file or in place.
    bool tempLeft = false, newest = false;
    for (const auto& f : left) {
      tempLeft |= f.first.find(".tmp") != std::string::npos;
      newest |= f.second == fresh;
    }
    cut += tempLeft && !newest ? 1 : 0;
    // At start-up, then as Ctrl+O opens it.
    for (int how = 0; how < 2; ++how) {
      PutBack(left);
      Boxes().clear();
      cStage editor;
      const int read = how == 0 ? OpenLastStage(path) : LoadStageFileInto(editor, path, 0, nullptr);
      const cStage& stage = how == 0 ? Stage : editor;
      ASSERT_EQ(read, LOAD_WHOLE) << how;
      EXPECT_EQ(stage.m_Name, newest ? "new" : "old") << how;
      EXPECT_EQ(ReadAll(path), newest ? fresh : old) << how;
      EXPECT_FALSE(FileExists((std::string(path) + ".tmp").c_str()));
      EXPECT_TRUE(std::filesystem::is_empty("data/work")) << "no backup is made";
      if (how == 1) opened.push_back(stage.m_Name.c_str());
      // A temporary file left means the save was cut before its move: the
      // author is told which stage opened.
      if (!tempLeft) {
        EXPECT_TRUE(Boxes().empty());
        continue;
      }
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_NE(Boxes()[0].find(newest ? "開くときに完了させました" : "保存する前のステージを開きました"), std::string::npos)
          << Boxes()[0];
    }
    if (code == 0) break;
  }
  const size_t steps = opened.size() - 1;
  EXPECT_GE(steps, 4u) << "the save has its write, its commit, its close and its replace";
  EXPECT_EQ(opened.back(), "new");
  // Killed after the commit (before the close, before the move, before the
  // folder is put on the disk): the new stage.
  for (size_t k = steps - 3; k < steps; ++k) EXPECT_EQ(opened[k], "new") << k;
  EXPECT_EQ(opened[0], "old");
  EXPECT_GT(cut, 0) << "no kill cut the new stage short";
}

// Every file under data\ and its bytes, by the path the file layer takes.
std::map<std::string, Bytes> DataFiles() {
  std::map<std::string, Bytes> all;
  for (const auto& e : std::filesystem::recursive_directory_iterator("data"))
    if (e.is_regular_file()) {
      std::string path = e.path().generic_string();
      std::replace(path.begin(), path.end(), '/', '\\');
      all[path] = ReadAll(e.path().generic_string());
    }
  return all;
}

// A new stage's first save, a save under a new name into a folder below
// data\mapq\, and the save of an older version's stage under the current
// ending, each ended at every one of its steps: the look of the next
// start-up (or before a chooser) finds the newest whole stage under its
// name and says so; what a cut save held is kept, and no temporary file is
// left for a later save of that name to remove.
TEST(StageSaveKill, TheLookFindsANewStageWhoseSaveWasEndedAtAnyStep) {
  cProjectFolder dir("stage_kill_new");
  cStage s;
  s.SetSize(200, 40, 0, 0);
  s.m_Name = "new";
  for (int y = 32; y < 40; ++y)
    for (int x = 0; x < 200; ++x) s.m_BlockGrid.At(s.CellIndex(x, y)) = Block(static_cast<int16_t>(3 + (x + y) % 5));
  ASSERT_EQ(s.SaveFile("data\\mapq\\model"), 1);
  const Bytes fresh = ReadAll("data\\mapq\\model");
  s.m_Name = "old";
  ASSERT_EQ(s.SaveFile("data\\mapq\\model"), 1);
  const Bytes old = ReadAll("data\\mapq\\model");
  s.m_Name = "new";
  const int32_t option = PrjOption.m_OldStageFiles;
  PrjOption.m_OldStageFiles = 0;  // the older file moves to old_ver\ once the save is done
  struct Case {
    const char* name;
    const char* path;
    const char* older;  // the older version's file, or null
  } cases[] = {
      {"a first save", "data\\mapq\\n3.mapq_776", nullptr},
      {"a save under a new name", "data\\mapq\\sub\\w2.mapq_776", nullptr},
      {"an older version's stage", "data\\mapq\\st.mapq_776", "data\\mapq\\st.mapq_775"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int completed = 0, kept = 0;
    for (int k = 0;; ++k) {
      SCOPED_TRACE(k);
      ASSERT_LT(k, 1000) << "the save never ends";
      std::filesystem::remove_all("data");
      std::filesystem::create_directories(std::filesystem::path("data") / "mapq" / "sub");
      std::filesystem::create_directories(std::filesystem::path("data") / "work");
      ASSERT_TRUE(WriteAll("data\\mapq\\w1.mapq_776", old));
      if (c.older) ASSERT_TRUE(WriteAll(c.older, old));
      const int code = SaveKilledAtStep(k, [&] {
        if (!SaveStageInPlace(s, c.path)) return 0;
        if (c.older) TreatOldStageFile(c.older, c.path);
        return 1;
      });
      ASSERT_TRUE(code == 0 || code == kKilledByFileFaults) << code;
      const auto left = DataFiles();
      const std::string temp = std::string(c.path) + ".tmp";
      const bool tempLeft = left.count(temp) != 0;
      const bool newest = left.count(c.path) || (tempLeft && left.at(temp) == fresh);
      const cStagesLeftBehind found = FindStagesLeftBehind();
      const auto after = DataFiles();
      for (const auto& [file, bytes] : after) EXPECT_EQ(file.find(".tmp"), std::string::npos) << file;
      if (newest) {
        ASSERT_EQ(after.count(c.path), 1u);
        EXPECT_EQ(after.at(c.path), fresh);
      } else {
        EXPECT_EQ(after.count(c.path), 0u);
      }
      for (const auto& [file, bytes] : left) {
        bool somewhere = bytes.empty();
        for (const auto& [other, those] : after) somewhere = somewhere || those == bytes;
        EXPECT_TRUE(somewhere) << file << " lost";
      }
      const std::string notice = found.Notice();
      if (tempLeft && newest) {
        ++completed;
        EXPECT_NE(notice.find("の前回の保存が完了していなかったため、保存を完了させました。"), std::string::npos) << notice;
      } else if (tempLeft && !left.at(temp).empty()) {
        ++kept;
        EXPECT_NE(notice.find("途中まで書き込まれたステージは "), std::string::npos) << notice;
      } else {
        EXPECT_EQ(notice, "");
      }
      if (code == 0) break;
    }
    EXPECT_GT(completed, 0) << "no end of the save left it whole beside its place";
    EXPECT_GT(kept, 0) << "no end of the save cut it short";
  }
  PrjOption.m_OldStageFiles = option;
}

#endif

// A path of the machine that runs the tests (a Linux path under Wine).
std::string HostPath(const char* path) {
  std::string p = path;
#ifdef _WIN32
  if (!p.empty() && p[0] == '/') {
    for (char& c : p)
      if (c == '/') c = '\\';
    p = "Z:" + p;
  }
#endif
  return p;
}

// Run by scripts/power-cut-run: the old stage saved and put on the disk, the
// new one saved on a disk of its own, then the check on a copy of that disk
// taken at once after the save, without a sync, as a power cut leaves it.
// Under Wine the save's move reaches the disk only later.
TEST(PowerCut, AStageSavedBeforeTheCutIsWholeAfterIt) {
  const char* disk = getenv("TESSALY_POWER_CUT");
  const char* phase = getenv("TESSALY_POWER_CUT_PHASE");
  if (!disk || !phase) GTEST_SKIP() << "needs a disk of its own: scripts/power-cut-run";
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(HostPath(disk));
  const char* path = "data\\mapq\\cut.mapq_776";
  cStage s;
  s.SetSize(300, 100, 0, 0);
  for (int x = 0; x < 300; ++x) s.m_BlockGrid.At(s.CellIndex(x, 90)) = Block(3);
  if (std::string(phase) == "old") {
    std::filesystem::create_directories(std::filesystem::path("data") / "mapq");
    std::filesystem::create_directories(std::filesystem::path("data") / "work");
    s.m_Name = "old";
    ASSERT_EQ(SaveStageInPlace(s, path), 1);
  } else if (std::string(phase) == "save") {
    s.m_Name = "new";
    s.m_CharaGrid.At(s.CellIndex(3, 80)) = Player();
    ASSERT_EQ(SaveStageInPlace(s, path), 1);
  } else {
    const bool moved = !FileExists("data\\mapq\\cut.mapq_776.tmp");
    printf("the save's move %s the disk before the cut\n", moved ? "had reached" : "had not reached");
    cStage back;
    cStageOpening opening;
    EXPECT_EQ(ReadStageRecovering(back, path, &opening), LOAD_WHOLE);
    EXPECT_EQ(back.m_Name, "new") << "the save had said it was done";
    EXPECT_FALSE(FileExists("data\\mapq\\cut.mapq_776.tmp"));
    cStage again;
    EXPECT_EQ(again.LoadFile(path), LOAD_WHOLE);
    EXPECT_EQ(again.m_Name, "new");
    EXPECT_TRUE(std::filesystem::is_empty("data/work"));
  }
  std::filesystem::current_path(old);
}

}  // namespace
