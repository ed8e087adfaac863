// A start that does not open the project: one box, with the reason and what
// the settle steps of the loads had done to the project's files before it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/default_data.h"
#include "datamodel/project_load.h"
#include "datamodel/project_paths.h"
#include "editor/main/startup_refusal.h"
#include "editor/main/tests/editor_test_util.h"
#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/saved_file.h"
#include "tools/testing/file_bytes.h"

using namespace editor_test;
using testing_util::Bytes;
using testing_util::ReadAll;
using testing_util::ReadText;
using testing_util::WriteAll;

namespace {

namespace fs = std::filesystem;

const char kChanges[] = "\n\nなお、ここまでの読み込みで次のことを行いました：\n";

// Why the file layer could not open a file it was told may not be read.
std::string UnreadableText() {
  return "ファイルの読み取りが許可されていません。ファイルのアクセス許可を確認して下さい。";
}

std::string Completed(const char* path) {
  return std::string(path) + " の前回の保存が完了していなかったため、保存を完了させました。";
}

// The project of the template, as data\ holds it after the default data
// was made; nothing left of an earlier case.
void FreshProject() {
  std::error_code ec;
  fs::remove_all("data", ec);
  Boxes().answers.push_back(kYes);
  ASSERT_EQ(CreateDefaultData(nullptr), 1);
  CreateProjectFolders(0);
  Boxes() = cBoxScript();
  TakeSettledNotices();
}

// The file made ten seconds older: a temporary file beside it is the later
// save.
void MakeOlder(const char* path) {
  const fs::path native = NativePath(path);
  using period = fs::file_time_type::duration::period;
  const fs::file_time_type::duration tenSeconds(10 * period::den / period::num);
  fs::last_write_time(native, fs::last_write_time(native) - tenSeconds);
}

// What a save cut off after its new copy was whole leaves: "<path>.tmp"
// holding the file with one more entry (tables) or its own bytes.
void LeaveWholeTemp(const char* path) {
  const std::string temp = std::string(path) + ".tmp";
  if (std::string(path) == DbTablePath(3)) {
    cCheckedVector<cDbSwordType> table;
    ASSERT_EQ(LoadTable(table, path), LOAD_WHOLE);
    table.emplace_back();
    ASSERT_EQ(SaveTable(table, temp.c_str()), 1);
  } else {
    ASSERT_TRUE(WriteAll(temp, ReadAll(path)));
  }
  MakeOlder(path);
}

void CutInHalf(const std::string& path, const Bytes& whole) {
  ASSERT_TRUE(WriteAll(path, Bytes(whole.begin(), whole.begin() + whole.size() / 2)));
}

// Starts refused after their settle steps changed files: the box comes
// once, the reason first, then what the settle steps did before it; a start
// that changed nothing shows the reason alone.
TEST(StartupRefusal, ARefusedProjectNamesWhatItsLoadsChangedInOneBox) {
  cEditorFixture f("startup_refusal");
  ASSERT_EQ(WriteDefaultProject(), 1);
  const char* const sword = DbTablePath(3);
  const char* const effect = DbTablePath(4);
  const std::string system = ProjectPaths[kPathSystem].c_str();
  const std::string worldMap = ProjectPaths[kPathWorldMap].c_str();
  const std::string worldMapTemp = worldMap + ".tmp";
  cFileFaults held;
  held.lpUnreadable = worldMapTemp.c_str();
  const std::string damagedEffect =
      std::string(effect) +
      " が破損しています！\n読み込めない部分があるため、プロジェクトを開きません。このファイルは変更していません。\n"
      "バックアップから元に戻すか、「default」フォルダから「data」フォルダへ同名のファイルをコピーして下さい。";
  const struct {
    const char* name;
    std::function<void()> leave;
    std::string reason;  // the box's first part
    bool wholeReason;    // the reason is the whole of that part, not only its start
    std::vector<std::string> entries;
  } cases[] = {
      {"a damaged table after a completed one",
       [&] {
         LeaveWholeTemp(sword);
         const Bytes whole = ReadAll(effect);
         CutInHalf(effect, whole);
         CutInHalf(std::string(effect) + ".tmp", whole);
       },
       damagedEffect, true,
       // What became of the refused file's own cut save first.
       {std::string(effect) +
            " の前回の保存は完了していませんでした。\n途中まで書き込まれたファイルは "
            "data\\database\\Effect_damaged.dat として残しました。",
        Completed(sword)}},
      {"a damaged table alone", [&] { CutInHalf(effect, ReadAll(effect)); }, damagedEffect, true, {}},
      {"a read-only file beside its whole temporary file",
       [&] {
         LeaveWholeTemp(sword);
         LeaveWholeTemp(system.c_str());
         fs::permissions(NativePath(system.c_str()),
                         fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
       },
       // Nothing is being saved: the advice is to open the project again.
       system + " の前回の保存が完了していません。最後に保存した内容は " + system +
           ".tmp にありますが、ファイルを置き換えられません。\nファイルが読み取り専用です。読み取り専用を解除してから開き直して下さい。"
           "\nファイルは変更していません。\n\n" + kProjectNotOpenedText,
       false, {Completed(sword)}},
      {"a whole temporary file that another program holds",
       [&] {
         LeaveWholeTemp(sword);
         LeaveWholeTemp(worldMap.c_str());
         SetFileFaults(&held);
       },
       "一時ファイル " + worldMapTemp + " を読み込めないため、", false, {Completed(sword)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(FreshProject());
    ASSERT_TRUE(InitReport("Report_Editor.txt"));
    ASSERT_NO_FATAL_FAILURE(c.leave());
    const int result = LoadProjectTellingOnce(LoadProjectData);
    SetFileFaults(nullptr);
    fs::permissions(NativePath(system.c_str()), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_NE(result, LOAD_WHOLE);
    ASSERT_EQ(Boxes().shown.size(), 1u) << "one box";
    const std::string& box = Boxes().shown[0];
    ASSERT_EQ(box.rfind("エラー|" + c.reason, 0), 0u) << box;
    // The report keeps what the box said.
    EXPECT_NE(ReadText("Report_Editor.txt").find(box.substr(strlen("エラー|"))), std::string::npos);
    std::string told;
    for (const std::string& e : c.entries) told += (told.empty() ? kChanges : "\n\n") + e;
    if (c.wholeReason) {
      EXPECT_EQ(box, "エラー|" + c.reason + told);
      continue;
    }
    ASSERT_GE(box.size(), told.size());
    EXPECT_EQ(box.substr(box.size() - told.size()), told) << box;
    EXPECT_EQ(box.find(kChanges), box.rfind(kChanges)) << box;
  }
  // The box of the first case told the truth: the table it names as
  // completed holds the later save, the cut save is kept aside, and the
  // damaged table is as it was.
  ASSERT_NO_FATAL_FAILURE(FreshProject());
  ASSERT_NO_FATAL_FAILURE(cases[0].leave());
  const Bytes later = ReadAll(std::string(sword) + ".tmp");
  const Bytes cut = ReadAll(std::string(effect) + ".tmp"), damaged = ReadAll(effect);
  EXPECT_NE(LoadProjectTellingOnce(LoadProjectData), LOAD_WHOLE);
  EXPECT_EQ(ReadAll(sword), later);
  EXPECT_EQ(ReadAll("data\\database\\Effect_damaged.dat"), cut);
  EXPECT_EQ(ReadAll(effect), damaged);
  EXPECT_FALSE(FileExists((std::string(effect) + ".tmp").c_str()));
}

// Every file before the world map completed: the box shows the first ten of
// them and how many more, as the start-up box does; what became of the
// refused file's own cut save is the first of them, never among the more.
TEST(StartupRefusal, ALongListIsShortenedAsTheStartUpBoxShortensIt) {
  cEditorFixture f("startup_refusal_long");
  ASSERT_EQ(WriteDefaultProject(), 1);
  ASSERT_NO_FATAL_FAILURE(FreshProject());
  std::vector<std::string> files = {ProjectPaths[kPathVarNames].c_str()};
  for (int t = 0; t < kDbTables; ++t) files.push_back(DbTablePath(t));
  for (int entry : {kPathSystem, kPathCommonPalette, kPathPrjOption}) files.push_back(ProjectPaths[entry].c_str());
  for (const std::string& file : files) ASSERT_NO_FATAL_FAILURE(LeaveWholeTemp(file.c_str()));
  const std::string worldMap = ProjectPaths[kPathWorldMap].c_str();
  const Bytes whole = ReadAll(worldMap);
  CutInHalf(worldMap, whole);
  CutInHalf(worldMap + ".tmp", whole);
  EXPECT_EQ(LoadProjectTellingOnce(LoadProjectData), LOAD_DAMAGED);
  ASSERT_EQ(Boxes().shown.size(), 1u);
  const std::string& box = Boxes().shown[0];
  EXPECT_EQ(box.rfind("エラー|" + worldMap + " が破損しています！", 0), 0u) << box;
  std::string told = std::string(kChanges) + worldMap +
                     " の前回の保存は完了していませんでした。\n途中まで書き込まれたファイルは data\\WorldMap_damaged.dat "
                     "として残しました。";
  for (size_t i = 0; i < 9; ++i) told += "\n\n" + Completed(files[i].c_str());
  told += "\n\nほか 5 件";
  EXPECT_NE(box.find(told), std::string::npos) << box;
  EXPECT_EQ(box.find(Completed(files[9].c_str())), std::string::npos) << box;
}

// The rules of the box, whatever the loads told: the reasons first, then
// that the project was not opened (unless a reason says so), then what the
// settle steps did, a refused file's own entries before the rest, then the
// steps that were refused, apart from what was done.
TEST(StartupRefusal, TheBoxPutsFirstWhatMatters) {
  cEditorFixture f("startup_refusal_rules");
  const std::string damaged =
      "data\\database\\Bgm.dat が破損しています！\n読み込めない部分があるため、プロジェクトを開きません。";
  const std::string ownCut = "data\\database\\Bgm.dat の前回の保存は完了していませんでした。\n途中まで書き込まれたファイルは "
                             "data\\database\\Bgm_damaged.dat として残しました。";
  const std::string held = "一時ファイル data\\WorldMap.dat.tmp を読み込めないため、data\\WorldMap.dat を読み込まずにそのまま"
                           "にしました。";
  const std::string worldOlder = "data\\WorldMap.dat より古い保存の一時ファイルが残っていたため、data\\WorldMap_older.dat "
                                 "として残しました。";
  const std::string refusedConfig = "e_data\\EditConfig.dat の前回の保存が完了していません。\nファイルは変更していません。";
  const std::string notOpened = std::string("\n\n") + kProjectNotOpenedText;
  const std::string done = "\n\nなお、ここまでの読み込みで次のことを行いました：\n";
  const struct {
    const char* name;
    cRefusedStart refused;
    std::string text;
  } cases[] = {
      {"nothing told", {}, std::string(kProjectLoadFailedText) + notOpened},
      {"a reason that says the project stays closed", {{damaged}, {}, {}}, damaged},
      {"a reason that does not", {{"bmp\\Block.bmp が読み込めません！"}, {}, {}}, "bmp\\Block.bmp が読み込めません！" + notOpened},
      {"the refused file's own entry first",
       {{damaged}, {Completed("data\\GValInfo.dat"), Completed("data\\database\\Anime.dat"), ownCut}, {}},
       damaged + done + ownCut + "\n\n" + Completed("data\\GValInfo.dat") + "\n\n" +
           Completed("data\\database\\Anime.dat")},
      {"a temporary file's refusal names its file",
       {{held}, {Completed("data\\System.dat"), worldOlder}, {}},
       held + notOpened + done + worldOlder + "\n\n" + Completed("data\\System.dat")},
      {"refused steps apart from what was done",
       {{damaged}, {Completed("data\\System.dat")}, {refusedConfig}},
       damaged + done + Completed("data\\System.dat") + "\n\nまた、次のことは行えませんでした：\n" + refusedConfig},
      {"refused steps alone",
       {{"bmp\\Block.bmp が読み込めません！"}, {}, {refusedConfig}},
       "bmp\\Block.bmp が読み込めません！" + notOpened + "\n\nなお、次のことは行えませんでした：\n" + refusedConfig},
  };
  for (const auto& c : cases) EXPECT_EQ(RefusedStartText(c.refused), c.text) << c.name;

  // Of sixteen other entries, the refused file's comes first, not among the more.
  cRefusedStart many{{damaged}, {}, {}};
  // (Tables before Bgm.dat: an entry of Bgm.dat would be the refused file's too.)
  for (int i = 0; i < 16; ++i) many.vDone.push_back(Completed(DbTablePath(i % (kDbTables - 1))));
  many.vDone.push_back(ownCut);
  const std::string text = RefusedStartText(many);
  EXPECT_EQ(text.rfind(damaged + done + ownCut + "\n\n", 0), 0u) << text;
  EXPECT_NE(text.find("\n\nほか 7 件"), std::string::npos) << text;
}

// A project file that another program holds, or that may not be read: named
// as such, with no advice to copy the template over it. Natively the file
// layer refuses the reading as the system refuses a file without the right
// to read it; under Wine a file held open names the other program.
TEST(StartupRefusal, AFileThatCouldNotBeReadIsNamedWithWhy) {
  cEditorFixture f("startup_refusal_unread");
  ASSERT_EQ(WriteDefaultProject(), 1);
  ASSERT_NO_FATAL_FAILURE(FreshProject());
  const std::string worldMap = ProjectPaths[kPathWorldMap].c_str();
  cFileFaults held;
  held.lpUnreadable = worldMap.c_str();
  SetFileFaults(&held);
  const int result = LoadProjectTellingOnce(LoadProjectData);
  SetFileFaults(nullptr);
  EXPECT_EQ(result, LOAD_FAILED);
  ASSERT_EQ(Boxes().shown.size(), 1u);
  EXPECT_EQ(Boxes().shown[0], "エラー|" + worldMap + " を読み込めません。\n" + UnreadableText() +
                                  "\nファイルは変更していません。\n\n" + kProjectNotOpenedText);
}

// The editor's configuration whose settle step was refused: a start that
// opens nothing names it apart from what was done; one that opens the
// project leaves it to the start-up box with the rest.
TEST(StartupRefusal, ARefusedStepOfTheStartIsToldApart) {
  cEditorFixture f("startup_refusal_step");
  TakeSettledNotices();
  const std::string config = "e_data\\EditConfig.dat を読み込めません。\nファイルは変更していません。";
  AddRefusedStartStep(config);
  AddSettledNotice(Completed("data\\System.dat"));
  EXPECT_EQ(LoadProjectTellingOnce([] { return 0; }),  0);
  ASSERT_EQ(Boxes().shown.size(), 1u);
  EXPECT_EQ(Boxes().shown[0], std::string("エラー|") + kProjectLoadFailedText + "\n\n" + kProjectNotOpenedText +
                                  kChanges + Completed("data\\System.dat") + "\n\nまた、次のことは行えませんでした：\n" +
                                  config);
  EXPECT_TRUE(TakeSettledNotices().empty());

  Boxes() = cBoxScript();
  AddRefusedStartStep(config);
  AddSettledNotice(Completed("data\\System.dat"));
  EXPECT_EQ(LoadProjectTellingOnce([] { return LOAD_WHOLE; }), LOAD_WHOLE);
  EXPECT_TRUE(Boxes().shown.empty());
  EXPECT_EQ(TakeSettledNotices(), (std::vector<std::string>{config, Completed("data\\System.dat")}));
  // Told once: a later refusal does not take it for a step of its own.
  AddSettledNotice(config);
  LoadProjectTellingOnce([] { return 0; });
  ASSERT_EQ(Boxes().shown.size(), 1u);
  EXPECT_NE(Boxes().shown[0].find(kChanges + config), std::string::npos) << Boxes().shown[0];
}

// Whatever the load tells is the reason, in the order told; a load that
// tells nothing gets the project's failure text. A question in the middle
// still goes to the author; a project that loads shows what it told as it
// came, and leaves what the settle steps did to the start-up box.
TEST(StartupRefusal, TheLoadsOwnBoxesAreHeldUntilItsEnd) {
  cEditorFixture f("startup_refusal_held");
  TakeSettledNotices();
  const struct {
    const char* name;
    std::function<int()> load;
    std::vector<std::string> shown;
    int answer;  // of the question, when one is asked
  } cases[] = {
      {"nothing told", [] { return 0; }, {std::string("エラー|") + kProjectLoadFailedText + "\n\n" + kProjectNotOpenedText}, 0},
      {"two told",
       [] {
         ErrorBox("bmp\\Back.bmp が破損しています！");
         ErrorBox("bmp\\Block.bmp が読み込めません！");
         return 0;
       },
       {std::string("エラー|bmp\\Back.bmp が破損しています！\n\nbmp\\Block.bmp が読み込めません！\n\n") + kProjectNotOpenedText},
       0},
      {"a question in the middle",
       [] {
         const int answer = MessageBoxSafe("続けますか？", "確認", 0x4);
         ErrorBox("data\\System.dat の読み込みに失敗しました！");
         return answer == kNo ? LOAD_MISSING : LOAD_WHOLE;
       },
       {"確認|続けますか？", std::string("エラー|data\\System.dat の読み込みに失敗しました！\n\n") + kProjectNotOpenedText},
       kNo},
      {"loaded, with a picture told",
       [] {
         AddSettledNotice("completed");
         MessageBoxSafe("bmp\\Back.bmp が破損しています！", "警告", 0x30);
         return LOAD_WHOLE;
       },
       {"警告|bmp\\Back.bmp が破損しています！"},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Boxes() = cBoxScript();
    if (c.answer) Boxes().answers.push_back(c.answer);
    LoadProjectTellingOnce(c.load);
    EXPECT_EQ(Boxes().shown, c.shown);
    EXPECT_EQ(GetMessageBoxHandler(), ScriptedBox) << "the hold is gone";
  }
  EXPECT_EQ(TakeSettledNotices(), std::vector<std::string>{"completed"});
}

}  // namespace
