// Opening, saving and closing stages, stage palette files and the save
// questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "datamodel/globals.h"
#include "datamodel/stage_file.h"
#include "editor/main/main_commands.h"
#include "editor/main/stage_files.h"
#include "editor/main/tests/editor_test_util.h"
#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/saved_file.h"
#include "tools/testing/file_bytes.h"
#include "tools/testing/full_disk.h"
#include "tools/testing/killed_save.h"

using namespace editor_test;
using testing_util::ReadAll;
using testing_util::WriteAll;

namespace {

// A stage with a player, saved at `path` as the file an author would open.
void MakeStageFile(const char* path, int16_t block) {
  cStage s;
  s.Normalize();
  cEdChara player = Chara(5, 0);
  s.PlaceChara(s.CellIndex(1, 1), player);
  s.m_BlockGrid.At(s.CellIndex(2, 1)) = Block(block);
  ASSERT_EQ(s.SaveFile(path), 1);
}

void OpenAsAuthor(const char* path, int modified) {
  ASSERT_EQ(Stage.LoadFile(path), 1);
  g_EditHistory.m_bStageOpen = 1;
  g_EditHistory.m_StagePath = path;
  g_EditHistory.m_bModified = modified;
}

// The save makes no backup, and one that an older version's save left in the
// work folder is not its to delete: it may be another stage's of that name.
TEST(StageFiles, OverwritingInPlaceMakesNoBackup) {
  cEditorFixture f("files_in_place");
  const char* path = "data\\mapq\\a.mapq_776";
  MakeStageFile(path, 3);
  ASSERT_TRUE(WriteAll("data\\work\\a.mapq_776", {1, 2, 3}));
  OpenAsAuthor(path, 0);
  EXPECT_EQ(SaveStage(1), 1);
  EXPECT_EQ(Ports().stageWrites, 0) << "an unchanged stage is not written";

  g_EditHistory.m_bModified = 1;
  Stage.m_BlockGrid.At(Stage.CellIndex(2, 1)) = Block(9);
  EXPECT_EQ(SaveStage(1), 1);
  EXPECT_EQ(Ports().stageWrites, 1);
  EXPECT_TRUE(Ports().offeredNames.empty()) << "no file chooser for the current version";
  EXPECT_EQ(g_EditHistory.m_bModified, 0);
  EXPECT_EQ(ReadAll("data\\work\\a.mapq_776"), (testing_util::Bytes{1, 2, 3}));
  EXPECT_FALSE(FileExists("data\\mapq\\a.mapq_776.tmp"));
  EXPECT_EQ(Ports().waitOpen, 0);
  cStage back;
  ASSERT_EQ(back.LoadFile(path), 1);
  EXPECT_EQ(back.m_BlockGrid.At(back.CellIndex(2, 1)).m_GraphicNo, 9);
}

TEST(StageFiles, AFailedWriteKeepsTheFileAndTheModifiedFlag) {
  cEditorFixture f("files_failed_write");
  const char* path = "data\\mapq\\a.mapq_776";
  MakeStageFile(path, 3);
  const testing_util::Bytes before = ReadAll(path);
  OpenAsAuthor(path, 1);
  Ports().failStageWrite = true;
  EXPECT_EQ(SaveStage(1), 0);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_TRUE(Shown("a.mapq_776"));
  ASSERT_EQ(Boxes().overWait.size(), 1u);
  EXPECT_EQ(Boxes().overWait[0], 0) << "the wait window closes before the box";
  EXPECT_EQ(Ports().waitOpen, 0);
}

TEST(StageFiles, AnOlderVersionIsSavedUnderANameAndTreatedAsTheOptionsSay) {
  struct Case {
    int option;
    const char* answer;
    bool oldStays, movedToOldVer;
  } cases[] = {
      {0, "data\\mapq\\a.mapq_776", false, true},
      {1, "data\\mapq\\a.mapq_776", true, false},
      {2, "data\\mapq\\a.mapq_776", false, false},
      {2, "data\\mapq\\b.mapq_776", true, false},  // another stage: the old file stays
  };
  for (const Case& c : cases) {
    cEditorFixture f("files_old_version");
    const char* old = "data\\mapq\\a.mapq_700";
    MakeStageFile(old, 3);
    OpenAsAuthor(old, 0);
    PrjOption.m_OldStageFiles = c.option;
    Ports().saveAnswers = {c.answer};
    ASSERT_EQ(SaveStage(1), 1) << c.option;
    EXPECT_EQ(Ports().offeredNames, (std::vector<std::string>{"data\\mapq\\a.mapq_776"}));
    EXPECT_EQ(g_EditHistory.m_StagePath, c.answer);
    EXPECT_TRUE(FileExists(c.answer));
    EXPECT_EQ(FileExists(old) != 0, c.oldStays) << c.option << c.answer;
    EXPECT_EQ(FileExists("data\\mapq\\old_ver\\a.mapq_700") != 0, c.movedToOldVer) << c.option;
  }
}

TEST(StageFiles, ASaveUnderANewNameThatFailsChangesNothing) {
  cEditorFixture f("files_new_name_fails");
  const char* old = "data\\mapq\\a.mapq_700";
  MakeStageFile(old, 3);
  OpenAsAuthor(old, 1);
  PrjOption.m_OldStageFiles = 2;
  Ports().saveAnswers = {"data\\mapq\\a.mapq_776"};
  Ports().failStageWrite = true;
  EXPECT_EQ(SaveStage(1), 0);
  EXPECT_EQ(g_EditHistory.m_StagePath, old);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_TRUE(FileExists(old));

  // Cancelled: a stage whose file has gone meanwhile is pointed out.
  Ports().failStageWrite = false;
  Ports().saveAnswers = {""};
  ASSERT_EQ(DeleteFileAt(old), 1);
  EXPECT_EQ(SaveStage(0), 0);
  EXPECT_TRUE(Shown("警告|現在編集中のステージのファイル名が変更された可能性があります。"));
}

TEST(StageFiles, SavingWarnsOfAMissingPlayerAndKeepsOnlyTheLast) {
  cEditorFixture f("files_players");
  Stage.Normalize();
  Ports().saveAnswers = {"data\\mapq\\p.mapq_776"};
  EXPECT_EQ(SaveStage(1), 1);
  EXPECT_TRUE(Shown("警告|まだプレイヤーが配置されていないので遊ぶことはできません！"));

  Boxes().shown.clear();
  Stage.m_CharaGrid.At(Stage.CellIndex(1, 1)) = Chara(5, 0);
  Stage.m_CharaGrid.At(Stage.CellIndex(4, 1)) = Chara(5, 0);
  g_EditHistory.m_bModified = 1;
  EXPECT_EQ(SaveStage(1), 1);
  EXPECT_TRUE(Boxes().shown.empty());
  EXPECT_EQ(Stage.m_CharaGrid.At(Stage.CellIndex(1, 1)).m_GraphicNo, 0);
  EXPECT_EQ(Stage.m_CharaGrid.At(Stage.CellIndex(4, 1)).m_GraphicNo, 5);
}

TEST(StageFiles, TheSaveQuestions) {
  struct Case {
    int stageModified, commonModified;
    std::deque<int> answers;
    bool failStage, failPalette;
    int want, stageWrites, paletteWrites, boxes;
  } cases[] = {
      {1, 1, {kCancel}, false, false, 0, 0, 0, 1},
      {1, 1, {kNo, kNo}, false, false, 1, 0, 0, 2},
      {1, 1, {kYes, kYes}, false, false, 1, 1, 1, 2},
      {1, 0, {kYes}, true, false, 0, 1, 0, 2},  // the stage could not be saved: the editor stays
      {0, 1, {kCancel}, false, false, 0, 0, 0, 1},
      {0, 1, {kYes}, false, true, 0, 0, 1, 2},  // nor the common palette
      {0, 0, {}, false, false, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    cEditorFixture f("files_questions");
    MakeStageFile("data\\mapq\\a.mapq_776", 3);
    OpenAsAuthor("data\\mapq\\a.mapq_776", c.stageModified);
    g_EditHistory.m_bCommonModified = c.commonModified;
    Boxes().answers = c.answers;
    Ports().failStageWrite = c.failStage;
    Ports().failPaletteWrite = c.failPalette;
    EXPECT_EQ(AskSaveBeforeClose(), c.want);
    EXPECT_EQ(Ports().stageWrites, c.stageWrites);
    EXPECT_EQ(Ports().paletteWrites, c.paletteWrites);
    EXPECT_EQ(static_cast<int>(Boxes().shown.size()), c.boxes);
    EXPECT_EQ(g_EditHistory.m_bCommonModified, c.paletteWrites && !c.failPalette ? 0 : c.commonModified);
  }
}

TEST(StageFiles, OpeningAStage) {
  cEditorFixture f("files_open");
  MakeStageFile("data\\mapq\\a.mapq_776", 4);

  Ports().openAnswers = {"data\\mapq\\a.mapq_776"};
  EXPECT_EQ(OpenStage(), 1);
  EXPECT_EQ(g_EditHistory.m_bStageOpen, 1);
  EXPECT_EQ(g_EditHistory.m_StagePath, "data\\mapq\\a.mapq_776");
  EXPECT_EQ(Stage.m_BlockGrid.At(Stage.CellIndex(2, 1)).m_GraphicNo, 4);
  EXPECT_EQ(Ports().waitOpenedTimes, 1);
  EXPECT_EQ(Ports().waitOpen, 0);

  // A file that cannot be read is named; the editor runs on without a stage.
  Ports().openAnswers = {"data\\mapq\\gone.mapq_776"};
  EXPECT_EQ(OpenStage(), -1);
  EXPECT_TRUE(Shown("gone.mapq_776"));
  EXPECT_EQ(g_EditHistory.m_bStageOpen, 0);
  EXPECT_TRUE(g_EditHistory.m_StagePath.empty());
  EXPECT_EQ(Stage.m_Width, 32);
  EXPECT_EQ(Ports().waitOpen, 0);

  Ports().openAnswers = {""};
  EXPECT_EQ(OpenStage(), 0);
}

// A stage file with placements worth keeping, and its bytes cut in half.
testing_util::Bytes MakeDamagedStage(const char* path) {
  cStage s;
  s.Normalize();
  s.m_Name = "half";
  cEdChara player = Chara(5, 0);
  s.PlaceChara(s.CellIndex(1, 1), player);
  for (int x = 0; x < 20; ++x) s.m_BlockGrid.At(s.CellIndex(x, 14)) = Block(3);
  EXPECT_EQ(s.SaveFile(path), 1);
  testing_util::Bytes bytes = ReadAll(path);
  bytes.resize(bytes.size() / 2);
  EXPECT_TRUE(WriteAll(path, bytes));
  return bytes;
}

// Every file of data\ and its bytes.
std::map<std::string, testing_util::Bytes> DataFiles() {
  std::map<std::string, testing_util::Bytes> all;
  for (const auto& e : std::filesystem::recursive_directory_iterator("data"))
    if (e.is_regular_file()) all[e.path().generic_string()] = ReadAll(e.path().string());
  return all;
}

const char kRecoveredBox[] =
    "エラー|ステージファイル data\\mapq\\d.mapq_776 が破損しています！\n読み込めた部分だけを開きました。失われたデータがある"
    "可能性があります。\n保存するときに、元のファイルは data\\mapq\\d_damaged.mapq_776 として残します。";
const char kUnreadableBox[] =
    "エラー|ステージファイル data\\mapq\\d.mapq_776 が破損しているため開けません！\nファイルは変更していません。";

// Opened with Ctrl+O or at start-up, a damaged stage is named once the wait
// window is gone: what could be read opens marked as recovered and to be
// saved; a file of which nothing can be read opens nothing. The file stays as
// it was.
TEST(StageFiles, ADamagedStageOpensRecoveredOrNotAtAll) {
  struct Case {
    const char* name;
    bool lastSession;
    int damage;  // 0 cut in half, 1 zero bytes, 2 random bytes
    const char* box;
  } cases[] = {
      {"cut, Ctrl+O", false, 0, kRecoveredBox},        {"cut, start-up", true, 0, kRecoveredBox},
      {"empty, Ctrl+O", false, 1, kUnreadableBox},     {"empty, start-up", true, 1, kUnreadableBox},
      {"random, Ctrl+O", false, 2, kUnreadableBox},    {"random, start-up", true, 2, kUnreadableBox},
  };
  for (const Case& c : cases) {
    cEditorFixture f("files_damaged");
    const char* path = "data\\mapq\\d.mapq_776";
    testing_util::Bytes bytes = MakeDamagedStage(path);
    if (c.damage == 1) bytes.clear();
    uint32_t seed = 3;
    for (uint8_t& b : bytes)
      if (c.damage == 2) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
    ASSERT_TRUE(WriteAll(path, bytes));
    const auto before = DataFiles();
    if (c.lastSession) {
      ReopenLastStage(path);
    } else {
      Ports().openAnswers = {path};
      ASSERT_EQ(RunMainCommand(CMD_OPEN), 1);
    }
    ASSERT_EQ(Boxes().shown.size(), 1u) << c.name;
    EXPECT_EQ(Boxes().shown[0], c.box) << c.name;
    EXPECT_EQ(Boxes().overWait[0], 0) << c.name << ": the wait window closes first";
    EXPECT_EQ(DataFiles(), before) << c.name;
    const cEditHistory& h = g_EditHistory;
    if (c.box == kRecoveredBox) {
      EXPECT_EQ(h.m_bStageOpen, 1) << c.name;
      EXPECT_EQ(h.m_StagePath, path);
      EXPECT_EQ(h.m_DamagedFile, path);
      EXPECT_EQ(h.m_bModified, 1) << c.name;
      EXPECT_EQ(Stage.m_Name, "half");
      EXPECT_EQ(CharaAt(1, 1), 5);
      EXPECT_EQ(StageTitleText(), "data\\mapq\\d.mapq_776  ［破損ファイルから復旧・未保存］");
    } else {
      EXPECT_EQ(h.m_bStageOpen, 0) << c.name;
      EXPECT_TRUE(h.m_StagePath.empty()) << c.name;
      EXPECT_TRUE(h.m_DamagedFile.empty());
      EXPECT_EQ(StageTitleText(), "") << "no grid titled with the damaged path";
    }
  }
}

// The first save of a recovered stage keeps a copy of the damaged file before
// it writes; a save that fails removes the copy; later saves are ordinary ones.
TEST(StageFiles, TheFirstSaveOfARecoveredStageKeepsTheDamagedFile) {
  cEditorFixture f("files_recovered_save");
  const char* path = "data\\mapq\\d.mapq_776";
  const testing_util::Bytes damaged = MakeDamagedStage(path);
  Ports().openAnswers = {path};
  ASSERT_EQ(RunMainCommand(CMD_OPEN), 1);
  ASSERT_EQ(g_EditHistory.m_bModified, 1);

  Ports().failStageWrite = true;
  EXPECT_EQ(SaveStage(1), 0);
  EXPECT_EQ(ReadAll(path), damaged);
  EXPECT_FALSE(FileExists("data\\mapq\\d_damaged.mapq_776"));
  EXPECT_EQ(g_EditHistory.m_DamagedFile, path);
  Ports().failStageWrite = false;

  // A read-only damaged file is refused before it moves aside.
  testing_util::SetReadOnly(path, true);
  Boxes().shown.clear();
  EXPECT_EQ(SaveStage(1), 0);
  testing_util::SetReadOnly(path, false);
  EXPECT_EQ(ReadAll(path), damaged);
  EXPECT_FALSE(FileExists("data\\mapq\\d_damaged.mapq_776"));
  ASSERT_EQ(Boxes().shown.size(), 1u);
  EXPECT_NE(Boxes().shown[0].find("ファイルが読み取り専用です。"), std::string::npos) << Boxes().shown[0];

  Ports().failStageWrite = false;
  EXPECT_EQ(SaveStage(1), 1);
  EXPECT_EQ(ReadAll("data\\mapq\\d_damaged.mapq_776"), damaged);
  cStage back;
  ASSERT_EQ(back.LoadFile(path), LOAD_WHOLE);
  EXPECT_EQ(back.m_Name, "half");
  EXPECT_TRUE(g_EditHistory.m_DamagedFile.empty());
  EXPECT_EQ(StageTitleText(), path);
  EXPECT_FALSE(FileExists("data\\work\\d.mapq_776"));

  g_EditHistory.m_bModified = 1;
  EXPECT_EQ(SaveStage(1), 1);
  EXPECT_FALSE(FileExists("data\\mapq\\d_damaged2.mapq_776")) << "kept once";
}

// A stage file with placements, named after what it is, whole or cut to a
// share of its bytes (0: empty).
testing_util::Bytes WriteStageCut(const char* path, const char* name, int percent) {
  cStage s;
  s.Normalize();
  s.m_Name = name;
  cEdChara player = Chara(5, 0);
  s.PlaceChara(s.CellIndex(1, 1), player);
  for (int x = 0; x < 20; ++x) s.m_BlockGrid.At(s.CellIndex(x, 14)) = Block(static_cast<int16_t>(3 + x % 4));
  EXPECT_EQ(s.SaveFile(path), 1);
  testing_util::Bytes bytes = ReadAll(path);
  bytes.resize(bytes.size() * static_cast<size_t>(percent) / 100);
  EXPECT_TRUE(WriteAll(path, bytes));
  return bytes;
}

// Every file that held bytes before is still somewhere under data\, byte for byte.
void ExpectNoBytesLost(const std::map<std::string, testing_util::Bytes>& before, const char* when) {
  const auto now = DataFiles();
  for (const auto& [name, bytes] : before) {
    if (bytes.empty()) continue;
    bool kept = false;
    for (const auto& [other, those] : now) kept = kept || those == bytes;
    EXPECT_TRUE(kept) << name << " lost " << when;
  }
}

// A stage whose save was cut off, with its backup in data\work\ whole, cut,
// empty or missing: only a backup that reads whole replaces it; otherwise both
// stay and the one that holds more is opened, recovered. Nothing the damaged
// files held is lost, at the open or at the first save.
TEST(StageFiles, ADamagedStageAndItsBackup) {
  enum { kWhole = 100, kCut = 75, kBackupCut = 25, kEmpty = 0, kNone = -1 };
  struct Case {
    int main, backup;
    const char* opens;  // the stage's name, or null when nothing opens
    bool recovered;
    const char* box;    // a part of the one box, or null for none
  } cases[] = {
      {kWhole, kWhole, "main", false, nullptr},
      {kWhole, kBackupCut, "main", false, nullptr},
      {kWhole, kEmpty, "main", false, nullptr},
      {kWhole, kNone, "main", false, nullptr},
      {kCut, kWhole, "backup", false,
       "ファイルの復旧|破損ファイル data\\mapq\\d.mapq_776 を復旧しました！\n※ただし、前回の更新内容が保存されていない"
       "可能性があります…\n破損したファイルは data\\mapq\\d_damaged.mapq_776 として残しました。"},
      {kCut, kBackupCut, "main", true, "も破損しているため、読み込める部分が多いステージファイルから"},
      {kCut, kEmpty, "main", true, "も破損しているため、読み込める部分が多いステージファイルから"},
      {kCut, kNone, "main", true, kRecoveredBox},
      {kEmpty, kWhole, "backup", false,
       "ファイルの復旧|破損ファイル data\\mapq\\d.mapq_776 を復旧しました！\n※ただし、前回の更新内容が保存されていない"
       "可能性があります…"},
      {kEmpty, kBackupCut, "backup", true, "も破損しているため、読み込める部分が多いバックアップから"},
      {kEmpty, kEmpty, nullptr, false, kUnreadableBox},
      {kEmpty, kNone, nullptr, false, kUnreadableBox},
  };
  const char* path = "data\\mapq\\d.mapq_776";
  const char* backup = "data\\work\\d.mapq_776";
  for (const Case& c : cases) {
    for (bool atStartUp : {false, true}) {
      const std::string name = std::to_string(c.main) + "% / " + std::to_string(c.backup) + "%" +
                               (atStartUp ? ", start-up" : ", Ctrl+O");
      SCOPED_TRACE(name);
      cEditorFixture f("files_damaged_backup");
      // What a save must not lose either: the damaged files of a damaged
      // stage (beside a whole stage a backup is a leftover of an earlier
      // save, which gives way to the next).
      std::map<std::string, testing_util::Bytes> damaged;
      if (c.backup != kNone) {
        const testing_util::Bytes bytes = WriteStageCut(backup, "backup", c.backup);
        if (c.backup != kWhole && c.main != kWhole) damaged[backup] = bytes;
      }
      const testing_util::Bytes bytes = WriteStageCut(path, "main", c.main);
      if (c.main != kWhole) damaged[path] = bytes;
      const auto before = DataFiles();
      if (atStartUp) {
        ReopenLastStage(path);
      } else {
        Ports().openAnswers = {path};
        RunMainCommand(CMD_OPEN);
      }
      ExpectNoBytesLost(before, "at the open");
      if (c.box) {
        ASSERT_EQ(Boxes().shown.size(), 1u);
        EXPECT_NE(Boxes().shown[0].find(c.box), std::string::npos) << Boxes().shown[0];
      } else {
        EXPECT_TRUE(Boxes().shown.empty());
      }
      const cEditHistory& h = g_EditHistory;
      if (!c.opens) {
        EXPECT_EQ(h.m_bStageOpen, 0);
        EXPECT_EQ(DataFiles(), before);
        continue;
      }
      ASSERT_EQ(h.m_bStageOpen, 1);
      EXPECT_EQ(Stage.m_Name, c.opens);
      EXPECT_EQ(!h.m_DamagedFile.empty(), c.recovered);
      if (c.recovered) {
        EXPECT_EQ(DataFiles(), before) << "an open moves nothing";
      }
      g_EditHistory.m_bModified = 1;
      Stage.m_BlockGrid.At(Stage.CellIndex(7, 3)) = Block(8);
      ASSERT_EQ(SaveStage(1), 1);
      cStage back;
      EXPECT_EQ(back.LoadFile(path), LOAD_WHOLE);
      EXPECT_EQ(back.m_Name, c.opens);
      // (A whole file gives way to the author's save as ever.)
      ExpectNoBytesLost(damaged, "at the first save");
    }
  }
}

// A save of an older version that was killed between moving the stage to
// data\work\ and writing it left the stage only there, and a new stage's
// first save cut by a power cut before its move left it only beside its
// place: both come back, with one box, before the open and save choosers
// list the stages and at start-up, whichever stage the last session had
// open. A cut save is kept under a name of its own.
TEST(StageFiles, AStageLeftOnlyInTheWorkFolderOrBesideItsPlaceComesBack) {
  enum { kStartUp, kCtrlO, kSaveAs };
  for (int when : {kStartUp, kCtrlO, kSaveAs}) {
    SCOPED_TRACE(when == kStartUp ? "start-up" : when == kCtrlO ? "Ctrl+O" : "Save As");
    cEditorFixture f("files_left_in_work");
    std::filesystem::create_directories(std::filesystem::path("data") / "mapq" / "sub");
    const testing_util::Bytes whole = WriteStageCut("data\\work\\w1-1.mapq_776", "w1-1", 100);
    const testing_util::Bytes first = WriteStageCut("data\\mapq\\sub\\n3.mapq_776.tmp", "n3", 100);
    const testing_util::Bytes cut = WriteStageCut("data\\mapq\\c.mapq_776.tmp", "c", 60);
    // Not stages of their own: a damaged copy kept aside and a temporary file.
    ASSERT_TRUE(WriteAll("data\\work\\x_damaged.mapq_776", {1, 2, 3}));
    ASSERT_TRUE(WriteAll("data\\work\\y.mapq_776.tmp", {1, 2, 3}));
    MakeStageFile("data\\mapq\\other.mapq_776", 3);
    if (when == kStartUp) {
      ASSERT_EQ(ReopenLastStage("data\\mapq\\other.mapq_776"), 1);
    } else if (when == kCtrlO) {
      Ports().openAnswers = {"data\\mapq\\sub\\n3.mapq_776"};
      ASSERT_EQ(RunMainCommand(CMD_OPEN), 1);
      EXPECT_EQ(Stage.m_Name, "n3");
    } else {
      // Cancelled: the chooser was shown with the stages back in place.
      OpenAsAuthor("data\\mapq\\other.mapq_776", 1);
      Ports().saveAnswers = {""};
      EXPECT_EQ(SaveStage(0), 0);
    }
    EXPECT_EQ(ReadAll("data\\mapq\\w1-1.mapq_776"), whole);
    EXPECT_EQ(ReadAll("data\\mapq\\sub\\n3.mapq_776"), first);
    EXPECT_EQ(ReadAll("data\\mapq\\c_damaged.mapq_776"), cut);
    EXPECT_FALSE(FileExists("data\\work\\w1-1.mapq_776"));
    EXPECT_FALSE(FileExists("data\\mapq\\sub\\n3.mapq_776.tmp"));
    EXPECT_FALSE(FileExists("data\\mapq\\c.mapq_776.tmp"));
    EXPECT_FALSE(FileExists("data\\mapq\\c.mapq_776"));
    EXPECT_FALSE(FileExists("data\\mapq\\x_damaged.mapq_776"));
    EXPECT_FALSE(FileExists("data\\mapq\\y.mapq_776"));
    ASSERT_EQ(Boxes().shown.size(), 1u);
    EXPECT_EQ(Boxes().shown[0],
              "ファイルの復旧|前回の保存が完了していなかったステージファイルを、バックアップから復旧しました！\n"
              "data\\mapq\\w1-1.mapq_776\n※ただし、前回の更新内容が保存されていない可能性があります…\n\n"
              "ステージファイル data\\mapq\\c.mapq_776 の前回の保存は完了していませんでした。\n途中まで書き込まれたステージは "
              "data\\mapq\\c_damaged.mapq_776 として残しました。\n\n"
              "ステージファイル data\\mapq\\sub\\n3.mapq_776 の前回の保存が完了していなかったため、保存を完了させました。");
  }
}

// The start-up box names what the start-up completed, the project's files
// and the stages alike, and stays on the screen however many there are:
// about ten of them, then how many more; the report holds them all.
TEST(StageFiles, TheStartUpBoxNamesWhatItCompletedAndFitsTheScreen) {
  cEditorFixture f("files_startup_box");
  ASSERT_EQ(InitReport("Report_Editor.txt"), 1);
  // The common palette's save, cut between its commit and its move, and
  // 39 first saves of stages.
  ASSERT_EQ(CommonPalette.SaveFile("data\\CommonPalette.csetq.tmp"), 1);
  ASSERT_EQ(LoadSavedRecord(CommonPalette, "data\\CommonPalette.csetq"), LOAD_WHOLE);
  for (int i = 0; i < 39; ++i) WriteStageCut(("data\\mapq\\s" + std::to_string(i) + ".mapq_776.tmp").c_str(), "s", 100);
  ASSERT_EQ(ReopenLastStage(""), 0);
  ASSERT_EQ(Boxes().shown.size(), 1u);
  const std::string& box = Boxes().shown[0];
  EXPECT_EQ(box.rfind("ファイルの復旧|data\\CommonPalette.csetq の前回の保存が完了していなかったため、保存を完了させました。\n\n", 0),
            0u)
      << box;
  EXPECT_NE(box.find("ほか 30 件（すべて Report_Editor.txt に書き出しました）"), std::string::npos) << box;
  EXPECT_LE(std::count(box.begin(), box.end(), '\n'), 22);
  const std::string report = testing_util::ReadText("Report_Editor.txt");
  for (int i = 0; i < 39; ++i) {
    const std::string stage = "data\\mapq\\s" + std::to_string(i) + ".mapq_776";
    EXPECT_EQ(FileExists(stage.c_str()), 1) << stage;
    EXPECT_NE(report.find(stage + " の前回の保存が完了していなかったため"), std::string::npos) << stage;
  }
}

// Two stages of one file name in different folders: the backup in
// data\work\ that one of them was cut off with is not deleted by a save of the other,
// and still restores its own stage.
TEST(StageFiles, TwoStagesOfOneNameKeepTheirBackup) {
  cEditorFixture f("files_same_name");
  std::filesystem::create_directories(std::filesystem::path("data") / "mapq" / "sub");
  const char* sub = "data\\mapq\\sub\\w1-1.mapq_776";
  const testing_util::Bytes whole = WriteStageCut("data\\work\\w1-1.mapq_776", "sub", 100);
  WriteStageCut(sub, "sub", 40);
  MakeStageFile("data\\mapq\\w1-1.mapq_776", 3);
  Ports().openAnswers = {"data\\mapq\\w1-1.mapq_776"};
  ASSERT_EQ(RunMainCommand(CMD_OPEN), 1);
  for (int i = 0; i < 2; ++i) {
    g_EditHistory.m_bModified = 1;
    Stage.m_BlockGrid.At(Stage.CellIndex(7, 3)) = Block(static_cast<int16_t>(8 + i));
    ASSERT_EQ(SaveStage(1), 1);
  }
  EXPECT_EQ(ReadAll("data\\work\\w1-1.mapq_776"), whole);
  Boxes().shown.clear();
  Ports().openAnswers = {sub};
  ASSERT_EQ(RunMainCommand(CMD_OPEN), 1);
  EXPECT_EQ(Stage.m_Name, "sub");
  EXPECT_EQ(CharaAt(1, 1), 5) << "the whole stage, not what the cut file held";
  EXPECT_EQ(ReadAll(sub), whole);
  ASSERT_EQ(Boxes().shown.size(), 1u);
  EXPECT_NE(Boxes().shown[0].find("破損ファイル data\\mapq\\sub\\w1-1.mapq_776 を復旧しました！"), std::string::npos);
}

// Backups in data\work\ carry only the file name. With a stage of that name
// in another folder of data\mapq\, the backup may be that stage's: a damaged
// stage is restored from a copy of it, which stays for the other, whichever
// is opened first, and the box names the backup used. Nor is such a backup
// made a stage of its own before either is opened.
TEST(StageFiles, ABackupThatAnotherStageMayOwnIsCopied) {
  const char* top = "data\\mapq\\w1-1.mapq_776";
  const char* sub = "data\\mapq\\sub\\w1-1.mapq_776";
  const char* backup = "data\\work\\w1-1.mapq_776";
  for (bool subFirst : {false, true}) {
    SCOPED_TRACE(subFirst ? "sub\\w1-1 first" : "w1-1 first");
    cEditorFixture f("files_shared_backup");
    std::filesystem::create_directories(std::filesystem::path("data") / "mapq" / "sub");
    const testing_util::Bytes whole = WriteStageCut(backup, "sub", 100);
    const testing_util::Bytes topCut = WriteStageCut(top, "top", 40), subCut = WriteStageCut(sub, "sub", 40);
    for (const char* path : subFirst ? std::vector<const char*>{sub, top} : std::vector<const char*>{top, sub}) {
      SCOPED_TRACE(path);
      const char* other = path == top ? sub : top;
      const char* aside = path == top ? "data\\mapq\\w1-1_damaged.mapq_776" : "data\\mapq\\sub\\w1-1_damaged.mapq_776";
      Boxes().shown.clear();
      Ports().openAnswers = {path};
      ASSERT_EQ(RunMainCommand(CMD_OPEN), 1);
      EXPECT_EQ(g_EditHistory.m_StagePath, path);
      EXPECT_TRUE(g_EditHistory.m_DamagedFile.empty()) << "opened whole";
      EXPECT_EQ(Stage.m_Name, "sub");
      EXPECT_EQ(CharaAt(1, 1), 5);
      EXPECT_EQ(ReadAll(path), whole);
      EXPECT_EQ(ReadAll(backup), whole) << "the backup stays for the other stage";
      ASSERT_EQ(Boxes().shown.size(), 1u);
      EXPECT_EQ(Boxes().shown[0],
                std::string("ファイルの復旧|破損ファイル ") + path +
                    " を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…\n破損したファイルは " +
                    aside + " として残しました。\n使ったバックアップ data\\work\\w1-1.mapq_776 は、同じ名前のステージ " +
                    other + " のものかもしれないため、移動せずにコピーしました。");
    }
    EXPECT_EQ(ReadAll("data\\mapq\\w1-1_damaged.mapq_776"), topCut);
    EXPECT_EQ(ReadAll("data\\mapq\\sub\\w1-1_damaged.mapq_776"), subCut);
  }

  // Only sub\w1-1 and its backup: neither Ctrl+O nor the start-up makes a
  // top-level w1-1 of the backup.
  for (bool atStartUp : {false, true}) {
    SCOPED_TRACE(atStartUp ? "start-up" : "Ctrl+O");
    cEditorFixture f("files_shared_backup_alone");
    std::filesystem::create_directories(std::filesystem::path("data") / "mapq" / "sub");
    WriteStageCut(backup, "sub", 100);
    WriteStageCut(sub, "sub", 40);
    MakeStageFile("data\\mapq\\other.mapq_776", 3);
    const auto before = DataFiles();
    if (atStartUp) {
      ASSERT_EQ(ReopenLastStage("data\\mapq\\other.mapq_776"), 1);
    } else {
      Ports().openAnswers = {"data\\mapq\\other.mapq_776"};
      ASSERT_EQ(RunMainCommand(CMD_OPEN), 1);
    }
    EXPECT_EQ(DataFiles(), before);
    EXPECT_TRUE(Boxes().shown.empty());
  }
}

// A stage file that is there but cannot be read is not taken for an empty
// or damaged one: Ctrl+O and the start-up name it and why, open no stage,
// and nothing beside it is used, moved or removed.
TEST(StageFiles, AStageThatCannotBeReadOpensNothingAndChangesNothing) {
  const char* path = "data\\mapq\\u.mapq_776";
  for (bool atStartUp : {false, true}) {
    SCOPED_TRACE(atStartUp ? "start-up" : "Ctrl+O");
    cEditorFixture f("files_unreadable");
    WriteStageCut(path, "newer", 100);
    WriteStageCut("data\\work\\u.mapq_776", "older", 100);
    WriteStageCut("data\\mapq\\u.mapq_776.tmp", "newest", 100);
    const auto before = DataFiles();
    cFileFaults faults;
    faults.lpUnreadable = path;
    SetFileFaults(&faults);
    if (atStartUp) {
      EXPECT_EQ(ReopenLastStage(path), 0);
    } else {
      Ports().openAnswers = {path};
      ASSERT_EQ(RunMainCommand(CMD_OPEN), 1);
    }
    SetFileFaults(nullptr);
    EXPECT_EQ(DataFiles(), before);
    ASSERT_EQ(Boxes().shown.size(), 1u);
    EXPECT_EQ(Boxes().shown[0],
              "エラー|ステージファイル data\\mapq\\u.mapq_776 を読み込めません。\nファイルの読み取りが許可されていません。"
              "ファイルのアクセス許可を確認して下さい。\nファイルは変更していません。");
    EXPECT_EQ(Boxes().overWait[0], 0) << "the wait window closes first";
    const cEditHistory& h = g_EditHistory;
    EXPECT_EQ(h.m_bStageOpen, 0);
    EXPECT_TRUE(h.m_StagePath.empty()) << "nothing to save over the file";
    EXPECT_EQ(StageTitleText(), "");
  }
}

// The last save only missed its move over the stage (a power cut under
// Wine, a kill): the opening completes it and says so once the wait window
// is gone, and the new stage opens as saved.
TEST(StageFiles, AStageWhoseSaveMissedItsMoveOpensAsSaved) {
  const char* path = "data\\mapq\\n.mapq_776";
  for (bool atStartUp : {false, true}) {
    SCOPED_TRACE(atStartUp ? "start-up" : "Ctrl+O");
    cEditorFixture f("files_missed_move");
    WriteStageCut(path, "old", 100);
    const testing_util::Bytes saved = WriteStageCut("data\\mapq\\n.mapq_776.tmp", "new", 100);
    if (atStartUp) {
      ASSERT_EQ(ReopenLastStage(path), 1);
    } else {
      Ports().openAnswers = {path};
      ASSERT_EQ(RunMainCommand(CMD_OPEN), 1);
    }
    EXPECT_EQ(Stage.m_Name, "new");
    EXPECT_EQ(ReadAll(path), saved);
    EXPECT_FALSE(FileExists("data\\mapq\\n.mapq_776.tmp"));
    EXPECT_EQ(g_EditHistory.m_bModified, 0);
    EXPECT_EQ(StageTitleText(), path);
    ASSERT_EQ(Boxes().shown.size(), 1u);
    EXPECT_EQ(Boxes().shown[0],
              "ファイルの復旧|ステージファイル data\\mapq\\n.mapq_776 の前回の保存が完了していなかったため、開くときに完了"
              "させました。\n最後に保存したステージを開きました。");
    EXPECT_EQ(Boxes().overWait[0], 0) << "the wait window closes before the box";
  }
}

#ifndef _WIN32
// The first save of a recovered stage, killed at every one of its steps (the
// copy of the damaged file, then the stage's own save): the next opening
// gives the newest whole stage or the damaged one recovered again, and the
// damaged bytes are kept once, whatever the kill left of the copy.
TEST(StageFiles, AFirstSaveOfARecoveredStageKilledAtEveryStep) {
  cEditorFixture f("files_recovered_kill");
  const char* path = "data\\mapq\\d.mapq_776";
  const testing_util::Bytes damaged = MakeDamagedStage(path);
  const char* copy = "data\\mapq\\d_damaged.mapq_776";
  for (int k = 0;; ++k) {
    SCOPED_TRACE(k);
    ASSERT_LT(k, 1000) << "the save never ends";
    for (const auto& e : std::filesystem::directory_iterator("data/mapq"))
      if (e.is_regular_file()) std::filesystem::remove(e.path());
    ASSERT_TRUE(WriteAll(path, damaged));
    Boxes().shown.clear();
    Ports().openAnswers = {path};
    ASSERT_EQ(RunMainCommand(CMD_OPEN), 1);
    ASSERT_EQ(g_EditHistory.m_DamagedFile, path);
    Stage.m_BlockGrid.At(Stage.CellIndex(7, 3)) = Block(8);
    const int code = testing_util::SaveKilledAtStep(k, [] { return SaveStage(1); });
    ASSERT_TRUE(code == 0 || code == kKilledByFileFaults) << code;

    Boxes().shown.clear();
    Ports().openAnswers = {path};
    ASSERT_EQ(RunMainCommand(CMD_OPEN), 1);
    const bool recovered = !g_EditHistory.m_DamagedFile.empty();
    EXPECT_EQ(Stage.m_BlockGrid.At(Stage.CellIndex(7, 3)).m_GraphicNo == 8, !recovered) << "the newest whole stage";
    if (recovered) {
      EXPECT_EQ(ReadAll(path), damaged);
      Stage.m_BlockGrid.At(Stage.CellIndex(7, 3)) = Block(8);
      ASSERT_EQ(SaveStage(1), 1);
    }
    EXPECT_EQ(ReadAll(copy), damaged) << "the damaged bytes kept";
    EXPECT_FALSE(FileExists("data\\mapq\\d_damaged2.mapq_776")) << "kept once";
    EXPECT_FALSE(FileExists("data\\mapq\\d_damaged.mapq_776.tmp"));
    EXPECT_FALSE(FileExists("data\\mapq\\d.mapq_776.tmp"));
    cStage back;
    ASSERT_EQ(back.LoadFile(path), LOAD_WHOLE);
    EXPECT_EQ(back.m_BlockGrid.At(back.CellIndex(7, 3)).m_GraphicNo, 8);
    if (code == 0) break;
  }
}
#endif

// A read-only stage is not saved: the box names it and the reason, nothing
// moves, and the stage stays to be saved.
TEST(StageFiles, AReadOnlyStageIsNotSaved) {
  cEditorFixture f("files_read_only");
  const char* path = "data\\mapq\\a.mapq_776";
  MakeStageFile(path, 3);
  OpenAsAuthor(path, 1);
  Stage.m_BlockGrid.At(Stage.CellIndex(2, 1)) = Block(9);
  std::filesystem::permissions(std::filesystem::path("data") / "mapq" / "a.mapq_776",
                               std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  const auto before = DataFiles();
  EXPECT_EQ(SaveStage(1), 0);
  EXPECT_EQ(DataFiles(), before);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  ASSERT_EQ(Boxes().shown.size(), 1u);
  EXPECT_EQ(Boxes().shown[0],
            "エラー|ステージファイル data\\mapq\\a.mapq_776 の保存に失敗しました！\nファイルが読み取り専用です。読み取り専用を"
            "解除してから保存して下さい。");
  EXPECT_EQ(Boxes().overWait[0], 0) << "the wait window closes before the box";
  std::filesystem::permissions(std::filesystem::path("data") / "mapq" / "a.mapq_776",
                               std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// Ctrl+S on a disk that is really full: the stage and the common palette
// keep their files byte for byte and stay to be saved, the box says why, and
// once there is room again the same key saves both.
TEST(FullDisk, CtrlSKeepsTheStageAndThePalette) {
  testing_util::cFullDisk disk;
  if (!disk.Ready()) GTEST_SKIP() << testing_util::cFullDisk::Skipped();
  cEditorFixture f("full_disk");
  const char* path = "data\\mapq\\a.mapq_776";
  const char* palette = "data\\CommonPalette.csetq";
  MakeStageFile(path, 3);
  ASSERT_EQ(SaveCommonPalette(), 1);
  OpenAsAuthor(path, 1);
  const testing_util::Bytes stageBytes = ReadAll(path), paletteBytes = ReadAll(palette);
  for (int x = 0; x < 20; ++x) Stage.m_BlockGrid.At(Stage.CellIndex(x, 10)) = Block(9);
  CommonPalette.m_Items.push_back(cEdItem());
  g_EditHistory.m_bCommonModified = 1;

  disk.Fill();
  ASSERT_EQ(RunMainCommand(CMD_KEY_SAVE), 1);
  EXPECT_EQ(ReadAll(path), stageBytes);
  EXPECT_EQ(ReadAll(palette), paletteBytes);
  EXPECT_FALSE(FileExists("data\\work\\a.mapq_776"));
  EXPECT_FALSE(FileExists("data\\CommonPalette.csetq.tmp"));
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 1);
  ASSERT_EQ(Boxes().shown.size(), 2u);
  EXPECT_EQ(Boxes().shown[0].rfind("エラー|data\\CommonPalette.csetq の保存に失敗しました！\n", 0), 0u) << Boxes().shown[0];
  EXPECT_EQ(Boxes().shown[1].rfind("エラー|ステージファイル data\\mapq\\a.mapq_776 の保存に失敗しました！\n", 0), 0u)
      << Boxes().shown[1];
  for (const std::string& box : Boxes().shown)
    EXPECT_NE(box.find("ディスクの空き容量が足りない可能性があります。"), std::string::npos) << box;

  disk.Free();
  ASSERT_EQ(RunMainCommand(CMD_KEY_SAVE), 1);
  EXPECT_EQ(g_EditHistory.m_bModified, 0);
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 0);
  cStage back;
  ASSERT_EQ(back.LoadFile(path), LOAD_WHOLE);
  EXPECT_EQ(back.m_BlockGrid.At(back.CellIndex(19, 10)).m_GraphicNo, 9);
  cPalette common;
  ASSERT_EQ(common.LoadFile(palette), 1);
  EXPECT_EQ(common.m_Items.size(), CommonPalette.m_Items.size());
}

TEST(StageFiles, AStagePaletteReplacesTheStagesOnlyWhenItCouldBeRead) {
  cEditorFixture f("files_palette");
  Stage.Normalize();
  cStage other;
  other.Normalize();
  other.m_PalBlocks.At(1).m_Name = "読み込まれた";
  other.m_PalBlocks.resize(5);
  ASSERT_EQ(other.SavePalette("data\\setq\\p.setq"), 1);
  Stage.m_PalBlocks.At(1).m_Name = "もとの";
  g_EditHistory.m_bModified = 1;

  Ports().openAnswers = {"data\\setq\\missing.setq"};
  EXPECT_EQ(LoadStagePalette(), 0);
  EXPECT_TRUE(Shown("missing.setq"));
  EXPECT_EQ(Stage.m_PalBlocks.At(1).m_Name, "もとの");

  // Cut short, empty or noise: named, and the stage's palette stays.
  const testing_util::Bytes whole = ReadAll("data\\setq\\p.setq");
  testing_util::Bytes noise(whole.size());
  uint32_t seed = 5;
  for (uint8_t& b : noise) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  for (const testing_util::Bytes& bad :
       {testing_util::Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)),
        testing_util::Bytes(), noise}) {
    ASSERT_TRUE(WriteAll("data\\setq\\bad.setq", bad));
    Boxes().shown.clear();
    Ports().openAnswers = {"data\\setq\\bad.setq"};
    EXPECT_EQ(LoadStagePalette(), 0);
    ASSERT_EQ(Boxes().shown.size(), 1u);
    EXPECT_EQ(Boxes().shown[0],
              "エラー|ステージパレット data\\setq\\bad.setq が破損しているため読み込めません！\nファイルは変更していません。");
    EXPECT_EQ(Stage.m_PalBlocks.At(1).m_Name, "もとの");
    EXPECT_EQ(ReadAll("data\\setq\\bad.setq"), bad);
  }

  Ports().openAnswers = {"data\\setq\\p.setq"};
  EXPECT_EQ(LoadStagePalette(), 1);
  EXPECT_EQ(Stage.m_PalBlocks.size(), 5u);
  EXPECT_EQ(Stage.m_PalBlocks.At(1).m_Name, "読み込まれた");
  EXPECT_EQ(g_EditHistory.m_bModified, 0);

  Ports().saveAnswers = {"data\\nofolder\\q.setq"};
  EXPECT_EQ(SaveStagePalette(), 0);
  EXPECT_TRUE(Shown("q.setq"));
  Ports().saveAnswers = {"data\\setq\\q.setq"};
  EXPECT_EQ(SaveStagePalette(), 1);
  EXPECT_TRUE(FileExists("data\\setq\\q.setq"));
}

TEST(StageFiles, TheCommonPaletteFileKeepsItsFlagWhenItCannotBeWritten) {
  cEditorFixture f("files_common");
  g_EditHistory.m_bCommonModified = 1;
  Ports().failPaletteWrite = true;
  EXPECT_EQ(SaveCommonPalette(), 0);
  EXPECT_TRUE(Shown("エラー|data\\CommonPalette.csetq の保存に失敗しました！"));
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 1);
  Ports().failPaletteWrite = false;
  EXPECT_EQ(SaveCommonPalette(), 1);
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 0);
  EXPECT_TRUE(FileExists("data\\CommonPalette.csetq"));

  // A read-only file: saved as it is, it needs no writing; changed, it is
  // refused with the reason, and no copy of it is left to block a later save.
  const testing_util::Bytes saved = ReadAll("data\\CommonPalette.csetq");
  testing_util::SetReadOnly("data\\CommonPalette.csetq", true);
  Boxes().shown.clear();
  EXPECT_EQ(SaveCommonPalette(), 1);
  EXPECT_TRUE(Boxes().shown.empty());
  CommonPalette.m_Items.push_back(cEdItem());
  g_EditHistory.m_bCommonModified = 1;
  EXPECT_EQ(SaveCommonPalette(), 0);
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 1);
  EXPECT_TRUE(Shown("エラー|data\\CommonPalette.csetq の保存に失敗しました！\nファイルが読み取り専用です。"));
  EXPECT_EQ(ReadAll("data\\CommonPalette.csetq"), saved);
  testing_util::SetReadOnly("data\\CommonPalette.csetq", false);
  EXPECT_EQ(SaveCommonPalette(), 1);
  EXPECT_NE(ReadAll("data\\CommonPalette.csetq"), saved);
  const auto files = DataFiles();
  EXPECT_EQ(files.count("data/CommonPalette.csetq.old") + files.count("data/CommonPalette.csetq.tmp"), 0u);
}

}  // namespace
