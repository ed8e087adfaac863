#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "datamodel/database.h"
#include "datamodel/default_data.h"
#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "datamodel/system_data.h"
#include "foundation/saved_file.h"
#include "datamodel/tests/stage_test_util.h"
#include "tools/testing/file_bytes.h"

using namespace stage_test;
using namespace testing_util;

namespace {

int g_Answer = 6;  // IDYES
void* g_lpOwner = nullptr;
int Answer(const char* text, const char* caption, unsigned int type) {
  Boxes().push_back(std::string(caption) + "|" + text + "|" + std::to_string(type));
  if (!GetMessageBoxOwner(&g_lpOwner)) g_lpOwner = reinterpret_cast<void*>(-1);
  return g_Answer;
}

const char* const kTemplateFiles[] = {
    "default\\database\\AnimeSet.dat", "default\\database\\Anime.dat",    "default\\database\\Bmp_CharaExc.dat",
    "default\\database\\SwordType.dat", "default\\database\\Effect.dat",  "default\\database\\CharaEffect.dat",
    "default\\database\\ScrEffect.dat", "default\\database\\Picture.dat", "default\\database\\Sound.dat",
    "default\\database\\Bgm.dat",       "default\\System.dat",            "default\\PrjOption.dat",
    "default\\CommonPalette.csetq",     "default\\GValInfo.dat",          "default\\WorldMap.dat",
    "default\\mapq\\Default.mapq_776",
};

TEST(DefaultData, TemplateHoldsEveryFileAndLoadsBack) {
  cProjectFolder dir("default_template");
  std::filesystem::remove_all("data");
  ASSERT_EQ(WriteDefaultProject(), 1);
  for (const char* f : kTemplateFiles) {
    Bytes b = ReadAll(f);
    ASSERT_GE(b.size(), 8u) << f;
    EXPECT_EQ(b[0] | b[1] << 8, 776) << f;
  }
  // Each file is read back by its own loader and written again byte for byte.
  cStage s;
  ASSERT_EQ(s.LoadFile("default\\mapq\\Default.mapq_776"), 1);
  ASSERT_EQ(s.SaveFile("again.mapq"), 1);
  EXPECT_EQ(ReadAll("again.mapq"), ReadAll("default\\mapq\\Default.mapq_776"));
  cWorldMap m;
  ASSERT_EQ(m.LoadFile("default\\WorldMap.dat"), 1);
  ASSERT_EQ(m.SaveFile("again.dat"), 1);
  EXPECT_EQ(ReadAll("again.dat"), ReadAll("default\\WorldMap.dat"));
  cPrjOption o;
  ASSERT_EQ(o.LoadFile("default\\PrjOption.dat"), 1);
  ASSERT_EQ(o.SaveFile("again.dat"), 1);
  EXPECT_EQ(ReadAll("again.dat"), ReadAll("default\\PrjOption.dat"));
  cPalette p;
  ASSERT_EQ(p.LoadFile("default\\CommonPalette.csetq"), 1);
  ASSERT_EQ(p.SaveFile("again.dat"), 1);
  EXPECT_EQ(ReadAll("again.dat"), ReadAll("default\\CommonPalette.csetq"));
  CommonPalette.MakeCurrent();
  cSystemData sys;
  EXPECT_EQ(sys.LoadFile("default\\System.dat"), 1);
  // Entry 0 of both effect tables means none: the template holds it as every
  // save of the tables writes it.
  cCheckedVector<cDbCharaEffect> charaEffects;
  ASSERT_EQ(LoadTable(charaEffects, "default\\database\\CharaEffect.dat"), 1);
  ASSERT_EQ(charaEffects.size(), 2u);
  EXPECT_EQ(charaEffects.At(0).m_Kind, 0);
  EXPECT_EQ(charaEffects.At(1).m_Kind, 1);
  cCheckedVector<cDbScrEffect> scrEffects;
  ASSERT_EQ(LoadTable(scrEffects, "default\\database\\ScrEffect.dat"), 1);
  ASSERT_EQ(scrEffects.size(), 2u);
  EXPECT_EQ(scrEffects.At(0).m_Kind, 0);
}

TEST(DefaultData, CreateDefaultDataCopiesTheTemplateAfterAsking) {
  cProjectFolder dir("default_copy");
  std::filesystem::remove_all("data");
  SetMessageBoxHandler(Answer);
  // Neither folder: 0 without a question.
  EXPECT_EQ(CreateDefaultData(nullptr), 0);
  EXPECT_TRUE(Boxes().empty());
  ASSERT_EQ(WriteDefaultProject(), 1);
  g_Answer = 7;  // IDNO
  int window = 0;  // stands for the window that owns the question
  EXPECT_EQ(CreateDefaultData(&window), 0);
  EXPECT_EQ(g_lpOwner, &window);
  EXPECT_FALSE(IsFolder("data"));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "デフォルトデータ作成の確認|データが存在しません！デフォルトデータを作成しますか？\n|4");
  g_Answer = 6;
  EXPECT_EQ(CreateDefaultData(nullptr), 1);
  EXPECT_EQ(g_lpOwner, nullptr);  // the editor asks before its frame window exists: no owner
  EXPECT_EQ(ReadAll("data\\database\\Bgm.dat"), ReadAll("default\\database\\Bgm.dat"));
  EXPECT_EQ(ReadAll("data\\mapq\\Default.mapq_776"), ReadAll("default\\mapq\\Default.mapq_776"));
  // With data\ present nothing is asked, even without the template.
  std::filesystem::remove_all("default");
  Boxes().clear();
  EXPECT_EQ(CreateDefaultData(nullptr), 1);
  EXPECT_TRUE(Boxes().empty());
  // The folder lists add what is missing and keep what is there.
  CreateProjectFolders(1);
  for (const char* f : {"e_data", "e_bmp", "data\\work", "data\\setq", "bmp\\convert", "user_data\\recq", "wave"})
    EXPECT_TRUE(IsFolder(f)) << f;
  EXPECT_TRUE(FileExists("data\\database\\Bgm.dat"));
  // Loaded into the program's own objects, the copied project is complete.
  EXPECT_EQ(Database.LoadAll(), 1);
  EXPECT_EQ(PrjOption.LoadFile(ProjectPaths[kPathPrjOption].c_str()), 1);
  EXPECT_EQ(CommonPalette.LoadFile(ProjectPaths[kPathCommonPalette].c_str()), 1);
  EXPECT_EQ(WorldMap.LoadFile(ProjectPaths[kPathWorldMap].c_str()), 1);
  EXPECT_EQ(CommonPalette.m_Blocks.size(), 2u);
  // The editor's configuration is a global record too, holding its defaults
  // until the start-up reads e_data\EditConfig.dat into it.
  EXPECT_TRUE(GetEditConfig() == cEditConfig());
  EXPECT_EQ(&GetEditConfig(), &EditConfig);
}
}  // namespace

#include "datamodel/project_load.h"

namespace {
TEST(ProjectLoad, LoadsTheCopiedProjectAndReopensTheLastStage) {
  cProjectFolder dir("project_load");
  std::filesystem::remove_all("data");
  ASSERT_EQ(WriteDefaultProject(), 1);
  CreateProjectFolders(0);
  // data\ made by the folder lists holds no files yet: the first missing one
  // is reported with its path.
  Boxes().clear();
  EXPECT_EQ(LoadProjectData(), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0],
            "エラー|data\\GValInfo.dat の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから"
            "「data」フォルダへ同名のファイルをコピーして下さい。");
  std::filesystem::remove_all("data");
  SetMessageBoxHandler([](const char*, const char*, unsigned int) { return 6; });
  ASSERT_EQ(CreateDefaultData(nullptr), 1);
  DeleteFileAt("data\\mapq\\Default.mapq_776");
  DeleteFileAt("data\\WorldMap.dat");
  Boxes().clear();
  SetMessageBoxHandler(RecordBox);
  EXPECT_EQ(LoadProjectData(), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("data\\WorldMap.dat の読み込みに失敗しました！"), std::string::npos);
  ASSERT_TRUE(WriteAll("data\\WorldMap.dat", ReadAll("default\\WorldMap.dat")));
  EXPECT_EQ(LoadProjectData(), 1);
  EXPECT_EQ(CommonVarNames.size(), 1000u);
  // The load writes nothing; the project that opened gets its default stage
  // back from the template.
  EXPECT_FALSE(FileExists("data\\mapq\\Default.mapq_776"));
  CopyDefaultStageTemplate();
  EXPECT_EQ(ReadAll("data\\mapq\\Default.mapq_776"), ReadAll("default\\mapq\\Default.mapq_776"));

  Stage.m_Name = "unchanged";
  EXPECT_EQ(OpenLastStage(""), 0);
  EXPECT_EQ(Stage.m_Name, "unchanged");
  EXPECT_EQ(OpenLastStage("data\\mapq\\Default.mapq_776"), 1);
  EXPECT_EQ(Stage.m_Name, "");
  EXPECT_EQ(Stage.m_Width, 20);
  EXPECT_EQ(OpenLastStage("data\\mapq\\gone.mapq_776"), 0);
  EXPECT_EQ(Stage.m_Width, 32);
  EXPECT_EQ(Stage.m_Height, 32);
}

// Every file of data\ and its bytes.
std::map<std::string, Bytes> FolderBytes(const char* folder) {
  std::map<std::string, Bytes> all;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file()) all[e.path().generic_string()] = ReadAll(e.path().string());
  return all;
}

// A project file that did not load whole stops the load as a missing one
// does, with its own box naming it, and nothing of data\ is written; one that
// is only read-only loads.
TEST(ProjectLoad, ADamagedProjectFileIsNamedAndNothingIsWritten) {
  cProjectFolder dir("project_damaged");
  std::filesystem::remove_all("data");
  ASSERT_EQ(WriteDefaultProject(), 1);
  SetMessageBoxHandler([](const char*, const char*, unsigned int) { return 6; });
  ASSERT_EQ(CreateDefaultData(nullptr), 1);
  SetMessageBoxHandler(RecordBox);
  CreateProjectFolders(0);
  const char* const files[] = {
      "data\\GValInfo.dat",          "data\\database\\AnimeSet.dat",  "data\\database\\Anime.dat",
      "data\\database\\Bmp_CharaExc.dat", "data\\database\\SwordType.dat", "data\\database\\Effect.dat",
      "data\\database\\CharaEffect.dat",  "data\\database\\ScrEffect.dat", "data\\database\\Picture.dat",
      "data\\database\\Sound.dat",  "data\\database\\Bgm.dat",     "data\\System.dat",
      "data\\CommonPalette.csetq",    "data\\PrjOption.dat",          "data\\WorldMap.dat",
  };
  enum { CUT, EMPTY, RANDOM, READ_ONLY };
  for (const char* file : files) {
    const Bytes whole = ReadAll(file);
    for (int damage : {CUT, EMPTY, RANDOM, READ_ONLY}) {
      Bytes bytes = whole;
      if (damage == CUT) bytes.resize(whole.size() / 2);
      if (damage == EMPTY) bytes.clear();
      uint32_t seed = 7;
      if (damage == RANDOM)
        for (uint8_t& b : bytes) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
      ASSERT_TRUE(WriteAll(file, bytes));
      if (damage == READ_ONLY)
        std::filesystem::permissions(NativePath(file), std::filesystem::perms::owner_write |
                                                           std::filesystem::perms::group_write |
                                                           std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
      const auto before = FolderBytes("data");
      Boxes().clear();
      const int result = LoadProjectData();
      EXPECT_EQ(FolderBytes("data"), before) << file << " " << damage;
      if (damage == READ_ONLY) {
        EXPECT_EQ(result, LOAD_WHOLE) << file;
        EXPECT_TRUE(Boxes().empty()) << file;
        std::filesystem::permissions(NativePath(file), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
      } else {
        EXPECT_EQ(result, LOAD_DAMAGED) << file << " " << damage;
        ASSERT_EQ(Boxes().size(), 1u) << file << " " << damage;
        EXPECT_EQ(Boxes()[0], std::string("エラー|") + file +
                                  " が破損しています！\n読み込めない部分があるため、プロジェクトを開きません。このファイルは"
                                  "変更していません。\nバックアップから元に戻すか、「default」フォルダから「data」フォルダへ同名の"
                                  "ファイルをコピーして下さい。")
            << damage;
      }
    }
    ASSERT_TRUE(WriteAll(file, whole));
  }
}

// The game's box for a project file it could not load whole names the
// file, says why, that the game ends and what the player can do; a game is
// handed to players without the template folder, so it never sends them
// there. Each load as the game makes it, the text asked right after it.
TEST(ProjectLoad, TheGamesTextForAProjectFileSaysWhyThatItEndsAndWhatToDo) {
  cProjectFolder dir("project_game_text");
  std::filesystem::remove_all("data");
  ASSERT_EQ(WriteDefaultProject(), 1);
  SetMessageBoxHandler([](const char*, const char*, unsigned int) { return 6; });
  ASSERT_EQ(CreateDefaultData(nullptr), 1);
  SetMessageBoxHandler(RecordBox);
  const std::string map = ProjectPaths[kPathWorldMap].c_str(), anime = DbTablePath(1);
  const Bytes mapBytes = ReadAll(map), animeBytes = ReadAll(anime);
  const std::string ends = "ゲームを終了します。\n原因を取り除いてから、ゲームをもう一度起動して下さい。";
  const std::string reinstall = "バックアップから元に戻すか、ゲームをインストールし直して下さい。";
  enum { CUT, GONE, NOT_READABLE, READ_FAILS, TEMP_NOT_READABLE };
  const struct {
    const char* name;
    int how;
    bool table;
    int read;
    std::string text;
  } cases[] = {
      {"damaged", CUT, false, LOAD_DAMAGED,
       map + " が破損しています！\n読み込めない部分があるため、ゲームを終了します。このファイルは変更していません。\n" + reinstall},
      {"a damaged table", CUT, true, LOAD_DAMAGED,
       anime + " が破損しています！\n読み込めない部分があるため、ゲームを終了します。このファイルは変更していません。\n" +
           reinstall},
      {"missing", GONE, false, LOAD_MISSING, map + " がありません！\nゲームを終了します。\n" + reinstall},
      {"a missing table", GONE, true, LOAD_MISSING, anime + " がありません！\nゲームを終了します。\n" + reinstall},
      {"not to be read", NOT_READABLE, false, LOAD_FAILED,
       map + " を読み込めません。\nファイルの読み取りが許可されていません。ファイルのアクセス許可を確認して下さい。\n"
             "ファイルは変更していません。" + ends},
      {"a table not to be read", NOT_READABLE, true, LOAD_FAILED,
       anime + " を読み込めません。\nファイルの読み取りが許可されていません。ファイルのアクセス許可を確認して下さい。\n"
               "ファイルは変更していません。" + ends},
      {"a read that fails", READ_FAILS, false, LOAD_FAILED,
       map + " を読み込めません。\nファイルを読み込めませんでした。他のプログラムが一時的に使用しているか、ディスクが応答しなかった"
             "可能性があります。\nファイルは変更していません。" + ends},
      {"a temporary file not to be read", TEMP_NOT_READABLE, false, LOAD_FAILED,
       "一時ファイル " + map + ".tmp を読み込めないため、" + map +
           " を読み込まずにそのままにしました（前回の保存の内容が入っている可能性があります）。\n"
           "ファイルの読み取りが許可されていません。ファイルのアクセス許可を確認して下さい。\nファイルは変更していません。" + ends},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
#ifdef _WIN32
    if (c.how == READ_FAILS) continue;  // the file layer fails a read natively
#endif
    const std::string path = c.table ? anime : map;
    const Bytes whole = c.table ? animeBytes : mapBytes;
    if (c.how == CUT) {
      ASSERT_TRUE(WriteAll(path, Bytes(whole.begin(), whole.begin() + whole.size() / 2)));
    }
    if (c.how == GONE) DeleteFileAt(path.c_str());
    if (c.how == TEMP_NOT_READABLE) {
      ASSERT_TRUE(WriteAll(path + ".tmp", whole));
    }
    cFileFaults faults;
    const std::string temp = path + ".tmp";
    faults.lpUnreadable = c.how == NOT_READABLE ? path.c_str() : c.how == TEMP_NOT_READABLE ? temp.c_str() : nullptr;
    if (c.how == READ_FAILS) {
      faults.lpFlaky = path.c_str();
      faults.nFailReadAt = 0;
    }
    std::string text;
    int read = LOAD_WHOLE;
    SetFileFaults(&faults);
    if (c.table) {
      static std::string s_strTableText;
      SetDatabaseLoadErrorHandler([](const char* failed, int result) { s_strTableText = GameProjectFileText(failed, result); });
      read = Database.LoadAll();
      SetDatabaseLoadErrorHandler(nullptr);
      text = s_strTableText;
    } else {
      read = LoadSavedRecord(WorldMap, map.c_str());
      text = GameProjectFileText(map.c_str(), read);
    }
    SetFileFaults(nullptr);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(text, c.text);
    DeleteFileAt(temp.c_str());
    ASSERT_TRUE(WriteAll(path, whole));
  }
  EXPECT_TRUE(Boxes().empty());
}

// The stage of the last session: one cut short opens with what could be
// read, over a fresh stage's defaults; one that is noise does not open.
TEST(ProjectLoad, ADamagedLastStageOpensWithWhatCouldBeRead) {
  cProjectFolder dir("project_last_stage");
  cStage s;
  s.m_Name = "half";
  s.m_BlockGrid.At(s.CellIndex(1, 1)) = Block(3);
  s.m_Backs.At(0).m_Image = "bmp\\back\\Sky.bmp";
  ASSERT_EQ(s.SaveFile("data\\mapq\\h.mapq_776"), 1);
  const Bytes noItems = ReadAll("data\\mapq\\h.mapq_776");
  for (int x = 0; x < 20; ++x) s.m_ItemGrid.At(s.CellIndex(x, 14)) = Item(2);
  ASSERT_EQ(s.SaveFile("data\\mapq\\h.mapq_776"), 1);
  Bytes bytes = ReadAll("data\\mapq\\h.mapq_776");
  // The two files part at the count of items: cut in the middle of the items.
  const auto parted = std::mismatch(noItems.begin(), noItems.end(), bytes.begin()).second - bytes.begin();
  bytes.resize(static_cast<size_t>(parted) + 4 + (bytes.size() - noItems.size()) / 2);
  ASSERT_TRUE(WriteAll("data\\mapq\\h.mapq_776", bytes));
  Stage.m_Backs.At(0).m_Image = "bmp\\back\\Other.bmp";  // the stage before
  EXPECT_EQ(OpenLastStage("data\\mapq\\h.mapq_776"), LOAD_DAMAGED);
  EXPECT_EQ(Stage.m_Name, "half");
  EXPECT_EQ(Stage.m_BlockGrid.At(Stage.CellIndex(1, 1)).m_GraphicNo, 3);
  EXPECT_EQ(Stage.m_ItemGrid.At(Stage.CellIndex(0, 14)).m_GraphicNo, 2);
  EXPECT_EQ(Stage.m_ItemGrid.At(Stage.CellIndex(19, 14)).m_GraphicNo, 0) << "cut off";
  EXPECT_EQ(Stage.m_Backs.At(0).m_Image, "") << "a default, not the stage before's";
  EXPECT_EQ(ReadAll("data\\mapq\\h.mapq_776"), bytes);

  ASSERT_TRUE(WriteAll("data\\mapq\\h.mapq_776", Bytes(bytes.begin(), bytes.begin() + 100)));
  EXPECT_EQ(OpenLastStage("data\\mapq\\h.mapq_776"), LOAD_UNREADABLE);
  EXPECT_EQ(Stage.m_Width, 32);
  EXPECT_TRUE(Boxes().empty()) << "the editor shows what it makes of it";
}
}  // namespace

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// A template that cannot be copied whole (it holds a pipe, which no copy
// takes): no data\ is left, and the start is told that the copy failed, not
// that the author said no.
TEST(DefaultData, ACopyThatFailsLeavesNoDataAndSaysSo) {
  cProjectFolder dir("default_copy_fails");
  std::filesystem::remove_all("data");
  ASSERT_EQ(WriteDefaultProject(), 1);
  ASSERT_EQ(mkfifo("default/database/pipe", 0600), 0);
  SetMessageBoxHandler(Answer);
  const struct {
    int answer;
    int created, failed;
  } cases[] = {{7, 0, 0}, {6, 0, 1}};
  for (const auto& c : cases) {
    g_Answer = c.answer;
    int failed = -1;
    EXPECT_EQ(CreateDefaultData(nullptr, &failed), c.created) << c.answer;
    EXPECT_EQ(failed, c.failed) << c.answer;
    EXPECT_FALSE(std::filesystem::exists("data")) << c.answer;
  }
  ASSERT_TRUE(std::filesystem::remove("default/database/pipe"));
  int failed = -1;
  EXPECT_EQ(CreateDefaultData(nullptr, &failed), 1);
  EXPECT_EQ(failed, 0);
}

// The template stage that an opened project gets in data\mapq\, ended at
// every step of the copy as a kill or a power cut would end it: the stage
// folder then holds no default stage, which the next load copies, or the
// whole template; never a stage cut short under the stage's own name.
TEST(ProjectLoad, ATemplateStageCopyEndedAtAnyStepLeavesNoneOrAWholeOne) {
  cProjectFolder dir("project_template_kill");
  std::filesystem::remove_all("data");
  ASSERT_EQ(WriteDefaultProject(), 1);
  SetMessageBoxHandler([](const char*, const char*, unsigned int) { return 6; });
  ASSERT_EQ(CreateDefaultData(nullptr), 1);
  SetMessageBoxHandler(RecordBox);
  const char* stage = "data\\mapq\\Default.mapq_776";
  const Bytes whole = ReadAll("default\\mapq\\Default.mapq_776");
  ASSERT_GT(whole.size(), 0u);
  for (int k = 0;; ++k) {
    SCOPED_TRACE(k);
    ASSERT_LT(k, 1000) << "the load never ends";
    std::filesystem::remove_all("data/mapq");
    std::filesystem::create_directories("data/mapq");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      cFileFaults faults;
      faults.nKillAfterSteps = k;
      SetFileFaults(&faults);
      const int loaded = LoadProjectData();
      if (loaded == LOAD_WHOLE) CopyDefaultStageTemplate();
      _exit(loaded == LOAD_WHOLE ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    ASSERT_TRUE(code == 0 || code == kKilledByFileFaults) << code;
    if (FileExists(stage)) EXPECT_EQ(ReadAll(stage), whole) << "a stage there is the whole template";
    ASSERT_EQ(LoadProjectData(), LOAD_WHOLE);
    CopyDefaultStageTemplate();
    EXPECT_EQ(ReadAll(stage), whole);
    EXPECT_FALSE(FileExists("data\\mapq\\Default.mapq_776.tmp"));
    if (code == 0) break;
  }
}
}  // namespace
#endif
