// The project files that the data model writes itself, each through its own
// saver, put through the faults of save_fault_table.h (the editor's savers of
// the other files go through them in the editor's tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "datamodel/database.h"
#include "datamodel/edit_config.h"
#include "datamodel/palette.h"
#include "datamodel/prj_option.h"
#include "datamodel/stage_file.h"
#include "datamodel/system_data.h"
#include "datamodel/tests/save_fault_table.h"
#include "datamodel/tests/stage_test_util.h"
#include "datamodel/var_names.h"
#include "datamodel/world_map.h"
#include "foundation/file_io.h"
#include "foundation/safe_save.h"
#include "tools/testing/failing_new.h"
#include "tools/testing/file_bytes.h"

using namespace stage_test;
using namespace testing_util;
using namespace save_faults;
using testing_util::cFailingAllocation;

namespace {

TEST(SaveFaults, EveryProjectFileKeepsItsOldBytesWhenItsSaveFails) {
  cProjectFolder dir("save_faults");
  std::filesystem::create_directories(std::filesystem::path("data") / "database");
  std::filesystem::create_directories(std::filesystem::path("data") / "setq");
  cDatabase db;
  db.SetDefault();
  cCheckedVector<cVarName> names(kCommonVarCount);
  cStage stage;
  stage.m_CharaGrid.At(stage.CellIndex(2, 2)) = Player();
  std::vector<cSaver> savers = {
      {"database table", "data\\database\\Anime.dat", [&] { db.m_Anime.resize(db.m_Anime.size() + 1); },
       [&] { return SaveTable(db.m_Anime, "data\\database\\Anime.dat"); }},
      {"variable names", "data\\GValInfo.dat", [&] { names.At(3).m_VarName = "鍵"; },
       [&] { return SaveVarNameFile(names, "data\\GValInfo.dat"); }},
      {"stage palette", "data\\setq\\p.setq", [&] { stage.m_PalBlocks.push_back(Block(4)); },
       [&] { return stage.SavePalette("data\\setq\\p.setq"); }},
      {"stage", "data\\mapq\\s.mapq_776", [&] { stage.m_BlockGrid.At(stage.CellIndex(5, 5)) = Block(9); },
       [&] { return SaveStageInPlace(stage, "data\\mapq\\s.mapq_776"); }},
  };
  for (const cSaver& s : savers)
    ExpectFaultsKeepTheFile(s, [] {
      // The stage tells in its own box; the others keep the reason.
      std::string why = Boxes().empty() ? std::string(SaveFailureReason()) : Boxes()[0];
      Boxes().clear();
      return why;
    });
}

// The stage's save out of memory at each allocation of the saving thread in
// turn (its writer's among them): the save fails with one box that says why
// and the old stage stays byte for byte, or it saves the new one whole; the
// program goes on either way.
TEST(SaveFaults, AStageSaveOutOfMemoryFailsWithOneBoxAndKeepsTheOldStage) {
  cProjectFolder dir("save_faults_memory");
  const char* path = "data\\mapq\\m.mapq_776";
  cStage stage;
  stage.SetSize(120, 40, 0, 0);
  stage.m_CharaGrid.At(stage.CellIndex(2, 2)) = Player();
  for (int x = 0; x < 120; ++x) stage.m_BlockGrid.At(stage.CellIndex(x, 30)) = Block(3);
  ASSERT_EQ(1, SaveStageInPlace(stage, path));
  const Bytes old = ReadAll(path);
  stage.m_Name = "new";
  for (int x = 0; x < 120; x += 3) stage.m_ItemGrid.At(stage.CellIndex(x, 20)) = Item(4);
  bool saved = false;
  int failures = 0;
  for (uint64_t n = 1; n < 100000 && !saved; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(WriteAll(path, old));
    Boxes().clear();
    int result = -1;
    bool failed = false;
    {
      cFailingAllocation fail(n);
      result = SaveStageInPlace(stage, path);
      failed = fail.Failed();
    }
    EXPECT_FALSE(FileExists("data\\mapq\\m.mapq_776.tmp"));
    if (!failed) {
      ASSERT_EQ(result, 1);
      EXPECT_TRUE(Boxes().empty());
      saved = true;
      break;
    }
    if (result == 1) {
      // The allocation that failed was one the save could do without.
      EXPECT_TRUE(Boxes().empty());
      continue;
    }
    ++failures;
    ASSERT_EQ(result, 0);
    EXPECT_EQ(old, ReadAll(path));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "エラー|ステージファイル data\\mapq\\m.mapq_776 の保存に失敗しました！\n"
                          "メモリが不足しています。元のファイルはそのままです。");
  }
  EXPECT_TRUE(saved);
  EXPECT_GT(failures, 0);
  cStage back;
  ASSERT_EQ(back.LoadFile(path), 1);
  EXPECT_EQ(back.m_Name, "new");
}

// Memory runs out for good from each allocation of the saving thread in
// turn: the stage's save fails with the reason and the old file stays, or it
// saves the new stage whole; the program goes on, and no temporary file is
// left, not even when memory ran out after it was made. It runs in a program
// that has saved nothing before, so that the file layer's first use of what
// it keeps for its streams comes in the middle of a save. With and without
// the thread that compares the bytes.
bool SavesWithMemoryGoneForGood() {
  cProjectFolder dir("save_faults_memory_gone");
  const char* path = "data\\mapq\\g.mapq_776";
  const Bytes old = {8, 3, 0, 0, 1, 2, 3};
  cStage stage;
  stage.SetSize(60, 20, 0, 0);
  stage.m_CharaGrid.At(stage.CellIndex(2, 2)) = Player();
  cFileFaults withoutThread;
  withoutThread.bNoStreamThread = true;
  const cFileFaults* const modes[] = {nullptr, &withoutThread};
  for (const cFileFaults* faults : modes) {
    bool saved = false;
    for (uint64_t n = 1; n < 100000 && !saved; ++n) {
      if (!WriteAll(path, old)) return false;
      int result = -1;
      bool failed = false;
      SetFileFaults(faults);
      {
        cFailingAllocation fail(n, true);
        result = SaveRecordFileSafely(stage, path, StageFileCheck);
        failed = fail.Failed();
      }
      SetFileFaults(nullptr);
      if (FileExists("data\\mapq\\g.mapq_776.tmp")) {
        fprintf(stderr, "memory gone from allocation %llu: a temporary file left\n",
                static_cast<unsigned long long>(n));
        return false;
      }
      const bool refused = result == 0 && ReadAll(path) == old;
      if (refused && std::string(SaveFailureReason()).find("メモリが不足しています") == 0) continue;
      cStage back;
      if (result != 1 || back.LoadFile(path) != 1 || back.m_Width != 60) {
        fprintf(stderr, "memory gone from allocation %llu: %d, %s\n", static_cast<unsigned long long>(n), result,
                SaveFailureReason());
        return false;
      }
      // Saved: past every allocation, or past one it could do without.
      saved = !failed;
    }
    if (!saved) return false;
  }
  return true;
}

TEST(SaveFaults, AStageSaveWithMemoryGoneForGoodFailsAndTheProgramGoesOn) {
#ifdef __GLIBC__
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exit(SavesWithMemoryGoneForGood() ? 0 : 1), ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
#else
  // The C library keeps the streams' buffers itself.
  EXPECT_TRUE(SavesWithMemoryGoneForGood());
#endif
}

}  // namespace
