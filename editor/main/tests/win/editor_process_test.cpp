// Editor.exe run as an author runs it, in a project folder with the program
// beside its data: the default-data question, the second instance, the close
// question from the frame and from Escape, what the end writes, a project
// whose file is missing, and test play with Game.exe beside it. Its message
// boxes are answered from here; screenshots stay in the test's folder. Last,
// the sample project goes through the editor and comes back byte for byte.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/edit_config.h"
#include "datamodel/palette.h"
#include "datamodel/stage.h"
#include "datamodel/var_names.h"
#include "editor/main/main_commands.h"
#include "editor/main/test_play.h"
#include "editor/main/tests/win/editor_window_fixture.h"
#include "editor/project/world_map_rules.h"
#include "foundation/file_io.h"
#include "foundation/record.h"

using namespace editor_win_test;

namespace {

namespace fs = std::filesystem;

// A project folder with Editor.exe and its Ogg player beside the data. The
// program runs as TestEditor.exe, which Wine puts in this test's desktop.
std::string MakeEditorFolder(const std::string& name) {
  const std::string folder = MakeProjectFolder(name);
  if (folder.empty()) return "";
  const std::string built = TESSALY_EDITOR_DIR;
  if (!CopyFileA((built + "\\Editor.exe").c_str(), (folder + "\\TestEditor.exe").c_str(), FALSE)) return "";
  if (!CopyFileA((built + "\\Vox.dll").c_str(), (folder + "\\Vox.dll").c_str(), FALSE)) return "";
  return folder;
}

struct cEditorProcess {
  PROCESS_INFORMATION pi = {};
  ~cEditorProcess() {
    if (Running()) {
      TerminateProcess(pi.hProcess, 99);
      WaitForSingleObject(pi.hProcess, 5000);
    }
    if (pi.hProcess) CloseHandle(pi.hProcess);
    if (pi.hThread) CloseHandle(pi.hThread);
  }
  bool Start(const std::string& folder) {
    std::string line = "\"" + folder + "\\TestEditor.exe\"";
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back(0);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    return CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi) != 0;
  }
  bool Running() const { return pi.hProcess && WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT; }
  // The exit code, -1 when it runs on past the time.
  int WaitExit(DWORD ms) {
    if (WaitForSingleObject(pi.hProcess, ms) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    return static_cast<int>(code);
  }
};

// A visible top-level window of the process of that class or caption.
HWND WaitForWindow(const cEditorProcess& p, const char* className) {
  return game_test::WaitForWindow(p.pi.dwProcessId, className, 20000);
}
HWND WaitForBox(const cEditorProcess& p, const char* caption) {
  return game_test::WaitForCaption(p.pi.dwProcessId, caption, 20000);
}

// The whole text, however long: a box may name many files.
std::string BoxText(HWND box) {
  HWND item = GetDlgItem(box, 0xFFFF);
  std::string text(item ? static_cast<size_t>(GetWindowTextLengthA(item)) + 1 : 1, '\0');
  if (item) text.resize(static_cast<size_t>(GetWindowTextA(item, text.data(), static_cast<int>(text.size()))));
  return item ? text : std::string();
}

// The box answered, and gone before the next one is looked for.
void Answer(HWND box, int button) {
  PostMessageA(box, WM_COMMAND, button, 0);
  for (int i = 0; i < 1000 && IsWindow(box); ++i) Sleep(10);
}

std::string At(const std::string& folder, const char* file) { return folder + "\\" + file; }

// A project folder whose data\ is missing: the editor offers to make it.
std::string MakeEditorFolderWithoutData(const std::string& name) {
  const std::string folder = MakeEditorFolder(name);
  std::error_code ec;
  if (!folder.empty()) fs::remove_all(At(folder, "data"), ec);
  return folder;
}

// The frame of that editor, shown or not: this test program may hold an
// editor frame of its own.
HWND FrameOf(const cEditorProcess& editor) {
  for (HWND h = FindWindowExA(nullptr, nullptr, "Tessaly_Editor", "Tessaly"); h;
       h = FindWindowExA(nullptr, h, "Tessaly_Editor", "Tessaly")) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == editor.pi.dwProcessId) return h;
  }
  return nullptr;
}

// The frame's close, its question answered Yes, and the editor's clean end.
void CloseFromFrame(cEditorProcess& editor) {
  PostMessageA(FrameOf(editor), WM_CLOSE, 0, 0);
  HWND box = WaitForBox(editor, "終了確認");
  ASSERT_NE(box, nullptr);
  Answer(box, IDYES);
  EXPECT_EQ(editor.WaitExit(20000), 0);
}

// The editor started in `folder` shows a box with that caption before any
// window of its own, and ends once it is answered: the box's text.
std::string BoxBeforeTheEnd(const std::string& folder, const char* caption, int answer) {
  cEditorProcess editor;
  EXPECT_TRUE(editor.Start(folder));
  HWND box = WaitForBox(editor, caption);
  EXPECT_NE(box, nullptr);
  if (!box) return "";
  const std::string text = BoxText(box);
  EXPECT_EQ(FrameOf(editor), nullptr);
  Answer(box, answer);
  EXPECT_EQ(editor.WaitExit(20000), 0) << "no other box, no window";
  return text;
}

TEST(EditorProcess, RefusedDefaultDataEndsWithoutAWindow) {
  const std::string folder = MakeEditorFolderWithoutData("process_refused");
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(BoxBeforeTheEnd(folder, "デフォルトデータ作成の確認", IDNO),
            "データが存在しません！デフォルトデータを作成しますか？\n");
  EXPECT_FALSE(fs::exists(At(folder, "data")));
}

// A copy of the template that fails (a file of it held by another program)
// is told once the author agreed to it, and no data\ is left.
TEST(EditorProcess, ADefaultDataCopyThatFailsIsTold) {
  const std::string folder = MakeEditorFolderWithoutData("process_copy_fails");
  ASSERT_FALSE(folder.empty());
  struct cHeld {
    HANDLE h;
    ~cHeld() {
      if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
  } held{CreateFileA(At(folder, "default\\System.dat").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
  ASSERT_NE(held.h, INVALID_HANDLE_VALUE);
  cEditorProcess editor;
  ASSERT_TRUE(editor.Start(folder));
  HWND box = WaitForBox(editor, "デフォルトデータ作成の確認");
  ASSERT_NE(box, nullptr);
  Answer(box, IDYES);
  box = WaitForBox(editor, "エラー");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), "「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
  Answer(box, IDOK);
  EXPECT_EQ(editor.WaitExit(20000), 0);
  EXPECT_FALSE(fs::exists(At(folder, "data")));
}

TEST(EditorProcess, AStartAnAnsweredSecondStartAndTheClose) {
  const std::string folder = MakeEditorFolderWithoutData("process_run");
  ASSERT_FALSE(folder.empty());
  // A names file of an older project: 999 names.
  {
    cCheckedVector<cVarName> names(999);
    names[998].m_VarName = "最後";
    ASSERT_EQ(SaveVarNameFile(names, At(folder, "default\\GValInfo.dat").c_str()), 1);
  }
  cEditorProcess editor;
  ASSERT_TRUE(editor.Start(folder));
  HWND box = WaitForBox(editor, "デフォルトデータ作成の確認");
  ASSERT_NE(box, nullptr);
  Answer(box, IDYES);
  HWND frame = WaitForWindow(editor, "Tessaly_Editor");
  ASSERT_NE(frame, nullptr);
  HWND main = WaitForWindow(editor, "#32770");
  ASSERT_NE(main, nullptr);
  for (const char* f : {"data\\System.dat", "data\\work", "data\\mapq\\old_ver", "user_data\\recq", "bmp\\convert", "e_data"})
    EXPECT_TRUE(fs::exists(At(folder, f))) << f;

  // A second start answered No leaves the first alone.
  {
    cEditorProcess second;
    ASSERT_TRUE(second.Start(folder));
    HWND question = WaitForBox(second, "二重起動");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(BoxText(question), "既に起動しています。\n二重起動しますか？  ※非推奨。データの上書き保存に注意！\n");
    Answer(question, IDNO);
    EXPECT_EQ(second.WaitExit(20000), 0);
  }
  EXPECT_TRUE(editor.Running());
  EXPECT_TRUE(IsWindow(frame));
  EXPECT_TRUE(IsWindowVisible(main));

  // The close question: No keeps the editor, Yes after Escape ends it.
  PostMessageA(frame, WM_CLOSE, 0, 0);
  box = WaitForBox(editor, "終了確認");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), "終了しますか？\n");
  Answer(box, IDNO);
  EXPECT_TRUE(editor.Running());
  PostMessageA(frame, WM_KEYDOWN, VK_ESCAPE, 0);
  box = WaitForBox(editor, "終了確認");
  ASSERT_NE(box, nullptr);
  Answer(box, IDYES);
  EXPECT_EQ(editor.WaitExit(20000), 0);

  // The end writes the configuration and the names, now 1000.
  EXPECT_TRUE(fs::exists(At(folder, "e_data\\EditConfig.dat")));
  cCheckedVector<cVarName> names;
  ASSERT_EQ(LoadVarNameFile(names, At(folder, "data\\GValInfo.dat").c_str()), 1);
  ASSERT_EQ(names.size(), 1000u);
  EXPECT_EQ(names[998].m_VarName, "最後");
}

// Project files that the end writes back, read-only and unchanged: the end
// leaves them as they are, without a box.
TEST(EditorProcess, ReadOnlyFilesThatDidNotChangeAreLeftAtTheEnd) {
  const std::string folder = MakeEditorFolder("process_read_only");
  ASSERT_FALSE(folder.empty());
  const char* const files[] = {"data\\GValInfo.dat", "data\\PrjOption.dat"};
  std::map<std::string, std::string> before;
  for (const char* f : files) {
    before[f] = game_test::ReadFileText(At(folder, f));
    ASSERT_TRUE(SetFileAttributesA(At(folder, f).c_str(), FILE_ATTRIBUTE_READONLY));
  }
  cEditorProcess editor;
  ASSERT_TRUE(editor.Start(folder));
  ASSERT_NE(WaitForWindow(editor, "Tessaly_Editor"), nullptr);
  ASSERT_NO_FATAL_FAILURE(CloseFromFrame(editor));
  for (const char* f : files) {
    EXPECT_TRUE(game_test::ReadFileText(At(folder, f)) == before[f]) << f;
    EXPECT_NE(GetFileAttributesA(At(folder, f).c_str()) & FILE_ATTRIBUTE_READONLY, 0u) << f;
    EXPECT_FALSE(fs::exists(At(folder, f) + ".old")) << f;
    SetFileAttributesA(At(folder, f).c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// The editor's configuration names the stage as the one of the last session.
bool SetLastStage(const std::string& folder, const char* stage) {
  cEditConfig config;
  config.m_LastStage = stage;
  fs::create_directories(At(folder, "e_data"));
  return config.SaveFile(At(folder, "e_data\\EditConfig.dat").c_str()) == 1;
}

// A start that fails says why in one box and writes nothing: the
// configuration keeps its last stage for the start after the project is
// mended.
TEST(EditorProcess, AMissingProjectFileIsNamedAndNothingIsWritten) {
  const std::string folder = MakeEditorFolder("process_missing");
  ASSERT_FALSE(folder.empty());
  ASSERT_TRUE(DeleteFileA(At(folder, "data\\WorldMap.dat").c_str()));
  ASSERT_TRUE(SetLastStage(folder, "data\\mapq\\w1-1.mapq_776"));
  const std::string config = game_test::ReadFileText(At(folder, "e_data\\EditConfig.dat"));

  const std::string text = BoxBeforeTheEnd(folder, "エラー", IDOK);
  EXPECT_EQ(text.rfind("data\\WorldMap.dat の読み込みに失敗しました！", 0), 0u) << text;
  EXPECT_TRUE(game_test::ReadFileText(At(folder, "e_data\\EditConfig.dat")) == config) << "the configuration was written";
}

// Every file below a folder and its bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) all[fs::relative(e.path(), folder).string()] = game_test::ReadFileText(e.path().string());
  return all;
}

// A project file cut short is named in the editor's error box, the editor
// ends, and not a byte of data\ changes.
TEST(EditorProcess, ADamagedProjectFileIsNamedAndNothingIsWritten) {
  const std::string folder = MakeEditorFolder("process_damaged");
  ASSERT_FALSE(folder.empty());
  ASSERT_FALSE(game_test::CutFileInHalf(At(folder, "data\\database\\AnimeSet.dat")).empty());
  const auto before = FilesBelow(At(folder, "data"));
  EXPECT_EQ(BoxBeforeTheEnd(folder, "エラー", IDOK),
            "data\\database\\AnimeSet.dat が破損しています！\n読み込めない部分があるため、プロジェクトを開きません。このファイルは"
            "変更していません。\nバックアップから元に戻すか、「default」フォルダから「data」フォルダへ同名のファイルをコピーして下さい。");
  EXPECT_TRUE(FilesBelow(At(folder, "data")) == before);
}

// Marks a file as written long ago, so that a new write shows.
void MakeOld(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  SYSTEMTIME st = {2001, 1, 0, 1, 0, 0, 0, 0};
  FILETIME t;
  SystemTimeToFileTime(&st, &t);
  SetFileTime(h, nullptr, nullptr, &t);
  CloseHandle(h);
}

// What a save of the sword types cut off after its new copy was whole
// leaves: "SwordType.dat.tmp" with one type more. Its bytes.
std::string LeaveWholeSwordTypes(const std::string& folder) {
  const std::string table = At(folder, "data\\database\\SwordType.dat");
  cCheckedVector<cDbSwordType> types;
  if (LoadTable(types, table.c_str()) != LOAD_WHOLE) return "";
  types.emplace_back();
  if (!SaveTable(types, (table + ".tmp").c_str())) return "";
  MakeOld(table);
  return game_test::ReadFileText(table + ".tmp");
}

// A start refused after its settle steps changed files shows one box: the
// reason, then what was changed before it; and the editor ends. Effect.dat
// damaged (with its cut save beside it) after the sword types' save was
// completed; System.dat read-only beside its whole save; a picture missing.
TEST(EditorProcess, ARefusedStartNamesWhatItChangedInOneBox) {
  const std::string completed =
      "\n\nなお、ここまでの読み込みで次のことを行いました：\ndata\\database\\SwordType.dat の前回の保存が完了していなかった"
      "ため、保存を完了させました。";
  {
    const std::string folder = MakeEditorFolder("process_refused_changed");
    ASSERT_FALSE(folder.empty());
    const std::string later = LeaveWholeSwordTypes(folder);
    ASSERT_FALSE(later.empty());
    const std::string effect = At(folder, "data\\database\\Effect.dat");
    const std::string cut = game_test::CutFileInHalf(effect);
    ASSERT_FALSE(cut.empty());
    FILE* fp = fopen((effect + ".tmp").c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    fwrite(cut.data(), 1, cut.size(), fp);
    fclose(fp);
    // What became of the refused table's own cut save comes first.
    EXPECT_EQ(BoxBeforeTheEnd(folder, "エラー", IDOK),
              "data\\database\\Effect.dat が破損しています！\n読み込めない部分があるため、プロジェクトを開きません。このファイル"
              "は変更していません。\nバックアップから元に戻すか、「default」フォルダから「data」フォルダへ同名のファイルをコピーして"
              "下さい。\n\nなお、ここまでの読み込みで次のことを行いました：\ndata\\database\\Effect.dat の前回の保存は完了して"
              "いませんでした。\n途中まで書き込まれたファイルは data\\database\\Effect_damaged.dat として残しました。\n\n"
              "data\\database\\SwordType.dat の前回の保存が完了していなかったため、保存を完了させました。");
    EXPECT_TRUE(game_test::ReadFileText(At(folder, "data\\database\\SwordType.dat")) == later);
    EXPECT_TRUE(game_test::ReadFileText(At(folder, "data\\database\\Effect_damaged.dat")) == cut);
    EXPECT_TRUE(game_test::ReadFileText(effect) == cut);
  }
  // A refusal that the settle step of a file tells, and one of the pictures
  // loaded after every file.
  const struct {
    const char* folder;
    std::function<bool(const std::string& folder)> leave;
    const char* reason;  // the start of the box
  } cases[] = {
      {"process_refused_read_only",
       [](const std::string& folder) {
         const std::string system = At(folder, "data\\System.dat");
         if (!CopyFileA(system.c_str(), (system + ".tmp").c_str(), FALSE)) return false;
         MakeOld(system);
         return SetFileAttributesA(system.c_str(), FILE_ATTRIBUTE_READONLY) != 0;
       },
       "data\\System.dat の前回の保存が完了していません。"},
      {"process_refused_picture",
       [](const std::string& folder) { return DeleteFileA(At(folder, "bmp\\Block.bmp").c_str()) != 0; },
       "bmp\\Block.bmp が読み込めません！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = MakeEditorFolder(c.folder);
    ASSERT_FALSE(folder.empty());
    ASSERT_FALSE(LeaveWholeSwordTypes(folder).empty());
    ASSERT_TRUE(c.leave(folder));
    const std::string text = BoxBeforeTheEnd(folder, "エラー", IDOK);
    SetFileAttributesA(At(folder, "data\\System.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(text.rfind(c.reason, 0), 0u) << text;
    ASSERT_GE(text.size(), completed.size());
    EXPECT_EQ(text.substr(text.size() - completed.size()), completed) << text;
  }
}

// The refused start's box as an author reads it: the reason, that the
// project stays closed, what became of the refused file's own cut save
// before the other completed saves, then apart what could not be done; the
// report holds the box, and the start makes no folder. A file held by
// another program is named as held; a damaged palette picture says that the
// project was not opened.
TEST(EditorProcess, ARefusedStartPutsFirstWhatMatters) {
  const std::string notOpened = "\n\nプロジェクトを開かずにエディターを終了します。";
  {
    const std::string folder = MakeEditorFolder("process_refused_order");
    ASSERT_FALSE(folder.empty());
    // Saves of the names and of nine tables cut off after their new copies were whole.
    std::vector<std::string> completed = {"data\\GValInfo.dat"};
    for (const char* t : {"AnimeSet", "Anime", "Bmp_CharaExc", "SwordType", "Effect", "CharaEffect", "ScrEffect",
                          "Picture", "Sound"})
      completed.push_back(std::string("data\\database\\") + t + ".dat");
    for (const std::string& f : completed) {
      ASSERT_TRUE(CopyFileA(At(folder, f.c_str()).c_str(), (At(folder, f.c_str()) + ".tmp").c_str(), FALSE)) << f;
      MakeOld(At(folder, f.c_str()));
    }
    // The music table damaged, its own save cut short beside it.
    const std::string bgm = At(folder, "data\\database\\Bgm.dat");
    const std::string cut = game_test::CutFileInHalf(bgm);
    ASSERT_FALSE(cut.empty());
    {
      FILE* fp = fopen((bgm + ".tmp").c_str(), "wb");
      ASSERT_NE(fp, nullptr);
      fwrite(cut.data(), 1, cut.size(), fp);
      fclose(fp);
    }
    // The configuration read-only beside its whole save: a step refused.
    ASSERT_TRUE(SetLastStage(folder, "data\\mapq\\w1-1.mapq_776"));
    const std::string config = At(folder, "e_data\\EditConfig.dat");
    ASSERT_TRUE(CopyFileA(config.c_str(), (config + ".tmp").c_str(), FALSE));
    MakeOld(config);
    ASSERT_TRUE(SetFileAttributesA(config.c_str(), FILE_ATTRIBUTE_READONLY));
    // Folders the project lacks stay missing.
    std::error_code ec;
    for (const char* f : {"data\\setq", "data\\work", "data\\mapq\\old_ver", "user_data"})
      fs::remove_all(At(folder, f), ec);

    const std::string text = BoxBeforeTheEnd(folder, "エラー", IDOK);
    SetFileAttributesA(config.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::string expected =
        "data\\database\\Bgm.dat が破損しています！\n読み込めない部分があるため、プロジェクトを開きません。このファイルは変更"
        "していません。\nバックアップから元に戻すか、「default」フォルダから「data」フォルダへ同名のファイルをコピーして下さい。"
        "\n\nなお、ここまでの読み込みで次のことを行いました：\ndata\\database\\Bgm.dat の前回の保存は完了していませんでした。"
        "\n途中まで書き込まれたファイルは data\\database\\Bgm_damaged.dat として残しました。";
    for (const std::string& f : completed) expected += "\n\n" + f + " の前回の保存が完了していなかったため、保存を完了させました。";
    expected +=
        "\n\nまた、次のことは行えませんでした：\ne_data\\EditConfig.dat の前回の保存が完了していません。最後に保存した内容は "
        "e_data\\EditConfig.dat.tmp にありますが、ファイルを置き換えられません。\nファイルが読み取り専用です。読み取り専用を解除"
        "してから開き直して下さい。\nファイルは変更していません。";
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(game_test::ReadFileText(At(folder, "data\\database\\Bgm_damaged.dat")) == cut);
    // The report says why, as the box did (its lines end as the system's do).
    std::string report = game_test::ReadFileText(At(folder, "Report_Editor.txt"));
    std::string lines;
    for (char c : report)
      if (c != '\r') lines += c;
    EXPECT_NE(lines.find(expected), std::string::npos) << lines;
    for (const char* f : {"data\\setq", "data\\work", "data\\mapq\\old_ver", "user_data"})
      EXPECT_FALSE(fs::exists(At(folder, f))) << f;
  }
  // A project file that another program holds, and a damaged palette picture.
  const struct {
    const char* folder;
    const char* file;
    bool hold;  // else cut in half
    std::string says;
  } cases[] = {
      {"process_refused_held", "data\\WorldMap.dat", true,
       "data\\WorldMap.dat を読み込めません。\n他のプログラムが使用しているため、読み込めません。\nファイルは変更していません。" +
           notOpened},
      {"process_refused_palette", "bmp\\plt\\Palette.bmp", false,
       "bmp\\plt\\Palette.bmp が破損しています！" + notOpened},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = MakeEditorFolder(c.folder);
    ASSERT_FALSE(folder.empty());
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.hold) {
      held = CreateFileA(At(folder, c.file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
    } else {
      ASSERT_FALSE(game_test::CutFileInHalf(At(folder, c.file)).empty());
    }
    const std::string text = BoxBeforeTheEnd(folder, "エラー", IDOK);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(text, c.says);
  }
}

// A folder that holds no project: the editor says which folders are missing
// before it ends.
TEST(EditorProcess, WithoutDataAndDefaultTheEditorSaysWhatIsMissing) {
  const std::string folder = MakeEditorFolderWithoutData("process_no_project");
  ASSERT_FALSE(folder.empty());
  std::error_code ec;
  fs::remove_all(At(folder, "default"), ec);
  const std::string text = BoxBeforeTheEnd(folder, "エラー", IDOK);
  EXPECT_NE(text.find(" には「data」フォルダも「default」フォルダもありません！\nプロジェクトのフォルダ（「data」フォルダのある"
                      "フォルダ）でエディターを起動して下さい。"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("process_no_project"), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(At(folder, "data")));
}

// The stage of the last session cut short: named at start-up, open with what
// could be read, marked in the title; closing without saving leaves its file.
TEST(EditorProcess, ADamagedLastStageOpensRecoveredAndIsLeftAsItWas) {
  const std::string folder = MakeEditorFolder("process_damaged_stage");
  ASSERT_FALSE(folder.empty());
  const std::string stage = At(folder, "data\\mapq\\w1-1.mapq_776");
  const std::string bytes = game_test::CutFileInHalf(stage);
  ASSERT_GT(bytes.size(), 500u);
  ASSERT_TRUE(SetLastStage(folder, "data\\mapq\\w1-1.mapq_776"));

  cEditorProcess editor;
  ASSERT_TRUE(editor.Start(folder));
  HWND box = WaitForBox(editor, "エラー");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box),
            "ステージファイル data\\mapq\\w1-1.mapq_776 が破損しています！\n読み込めた部分だけを開きました。失われたデータがある"
            "可能性があります。\n保存するときに、元のファイルは data\\mapq\\w1-1_damaged.mapq_776 として残します。");
  Answer(box, IDOK);
  HWND main = game_test::WaitForCaption(editor.pi.dwProcessId,
                                        "Tessaly  data\\mapq\\w1-1.mapq_776  ［破損ファイルから復旧・未保存］", 20000);
  EXPECT_NE(main, nullptr);

  PostMessageA(FrameOf(editor), WM_CLOSE, 0, 0);
  box = WaitForBox(editor, "終了確認");
  ASSERT_NE(box, nullptr);
  Answer(box, IDYES);
  box = WaitForBox(editor, "保存確認");
  ASSERT_NE(box, nullptr) << "a recovered stage is offered for saving";
  Answer(box, IDNO);
  EXPECT_EQ(editor.WaitExit(20000), 0);
  EXPECT_EQ(game_test::ReadFileText(stage), bytes);
  EXPECT_FALSE(fs::exists(At(folder, "data\\mapq\\w1-1_damaged.mapq_776")));
}

// ---- Test play with the game program beside the editor ----

// The editor's frame of this test program (the windows tested in this
// process) has the caption the game looks for: the game is to find the frame
// of TestEditor.exe, so this one goes by another name meanwhile.
struct cOwnFrameHidden {
  HWND hwnd = nullptr;
  cOwnFrameHidden() {
    for (HWND h = FindWindowExA(nullptr, nullptr, "Tessaly_Editor", "Tessaly"); h;
         h = FindWindowExA(nullptr, h, "Tessaly_Editor", "Tessaly")) {
      DWORD pid = 0;
      GetWindowThreadProcessId(h, &pid);
      if (pid == GetCurrentProcessId()) hwnd = h;
    }
    if (hwnd) SetWindowTextA(hwnd, "Tessaly (tests)");
  }
  ~cOwnFrameHidden() {
    if (hwnd && IsWindow(hwnd)) SetWindowTextA(hwnd, "Tessaly");
  }
};

// A game program the editor started: its window and its process.
struct cStartedGame {
  HWND hwnd = nullptr;
  DWORD pid = 0;
  HANDLE process = nullptr;
  ~cStartedGame() { Close(); }
  void Close() {
    if (!process) return;
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process, 99);
      WaitForSingleObject(process, 5000);
    }
    CloseHandle(process);
    process = nullptr;
  }
  bool WaitExit(DWORD ms) const { return process && WaitForSingleObject(process, ms) == WAIT_OBJECT_0; }
};

// A visible top-level window of that class (and caption, when given) of
// process `pid`, or of any process but `notPid` and this one when pid is 0.
struct cWindowQuery {
  DWORD pid;
  DWORD notPid;
  const char* className;
  const char* caption;
  HWND found;
};
BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lParam) {
  auto* q = reinterpret_cast<cWindowQuery*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (q->pid ? pid != q->pid : pid == q->notPid || pid == GetCurrentProcessId()) return TRUE;
  char text[256] = {};
  GetClassNameA(hwnd, text, sizeof(text));
  if (!IsWindowVisible(hwnd) || strcmp(text, q->className) != 0) return TRUE;
  GetWindowTextA(hwnd, text, sizeof(text));
  if (q->caption && strcmp(text, q->caption) != 0) return TRUE;
  q->found = hwnd;
  return FALSE;
}
HWND WaitForTop(cWindowQuery q, DWORD ms) {
  const DWORD start = GetTickCount();
  do {
    q.found = nullptr;
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&q));
    if (q.found) return q.found;
    Sleep(50);
  } while (GetTickCount() - start < ms);
  return nullptr;
}

// The game window of a process other than `notPid`, once it shows.
bool WaitForGame(cStartedGame* game, DWORD notPid, DWORD ms = 60000) {
  HWND found = WaitForTop({0, notPid, "Tessaly", nullptr, nullptr}, ms);
  if (!found) return false;
  game->hwnd = found;
  GetWindowThreadProcessId(found, &game->pid);
  game->process =
      OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | PROCESS_TERMINATE | SYNCHRONIZE, FALSE, game->pid);
  return game->process != nullptr;
}

// Any game window at all, looked for a while: a start that should not be.
bool AnyGameWithin(DWORD notPid, DWORD ms) {
  cStartedGame other;
  return WaitForGame(&other, notPid, ms);
}

// The command line a process was started with, read from its process block.
std::string CommandLineOf(HANDLE process) {
  typedef LONG(WINAPI * QueryFn)(HANDLE, int, void*, ULONG, ULONG*);
  auto query = reinterpret_cast<QueryFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  if (!query) return "";
  struct {
    void* reserved1;
    void* peb;
    void* reserved2[4];
  } basic = {};
  if (query(process, 0, &basic, sizeof(basic), nullptr) != 0) return "";
  // x64 layouts: the process block's parameters at 0x20, their command line
  // (length in bytes, then the buffer) at 0x70.
  void* params = nullptr;
  SIZE_T got = 0;
  if (!ReadProcessMemory(process, static_cast<char*>(basic.peb) + 0x20, &params, sizeof(params), &got)) return "";
  struct {
    USHORT length, maximum;
    ULONG pad;
    wchar_t* buffer;
  } line = {};
  if (!ReadProcessMemory(process, static_cast<char*>(params) + 0x70, &line, sizeof(line), &got)) return "";
  std::wstring wide(line.length / 2, L'\0');
  if (!ReadProcessMemory(process, line.buffer, wide.data(), line.length, &got)) return "";
  char text[1024] = {};
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), text, sizeof(text) - 1, nullptr,
                      nullptr);
  return text;
}

// What follows the program's name on a command line, spaces trimmed.
std::string ArgumentsOf(const std::string& line) {
  size_t at = 0;
  if (!line.empty() && line[0] == '"') {
    at = line.find('"', 1);
    at = at == std::string::npos ? line.size() : at + 1;
  } else {
    at = line.find(' ');
    if (at == std::string::npos) at = line.size();
  }
  std::string rest = line.substr(at);
  const size_t first = rest.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  rest = rest.substr(first);
  return rest.substr(0, rest.find_last_not_of(' ') + 1);
}

HWND ChildOfClass(HWND parent, const char* className) { return FindWindowExA(parent, nullptr, className, nullptr); }

// The top of the area below a window's toolbar, in its client coordinates.
int BelowToolbar(HWND window) {
  HWND bar = ChildOfClass(window, "ToolbarWindow32");
  if (!bar) return 0;
  RECT r;
  GetWindowRect(bar, &r);
  POINT p = {r.left, r.bottom};
  ScreenToClient(window, &p);
  return p.y;
}

// The root window under a screen point.
HWND RootAt(POINT p) {
  HWND h = WindowFromPoint(p);
  return h ? GetAncestor(h, GA_ROOT) : nullptr;
}

// The press waits until the pointer has rested on the point (a second block
// on the map, or a palette pick missed, otherwise), and carries the point
// itself.
void Click(POINT screen) {
  game_test::RestPointerAt(screen);
  for (DWORD flags : {DWORD(MOUSEEVENTF_LEFTDOWN), DWORD(MOUSEEVENTF_LEFTUP)}) {
    INPUT in = game_test::MouseAt(flags, screen);
    SendInput(1, &in, sizeof(in));
    Sleep(100);
  }
}

void PressKey(WORD vk) {
  game_test::Key(vk, true);
  Sleep(50);
  game_test::Key(vk, false);
}

template <class F>
bool WaitUntil(F&& done, DWORD ms) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > ms) return false;
    Sleep(20);
  }
  return true;
}

// Read without opening the file: a handle of ours, even a shared one, would
// make the editor's replace of that file fail (the rename needs delete access).
FILETIME WriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return FILETIME{};
  return data.ftLastWriteTime;
}

// Files written beside their old copy are left alone when their bytes stay
// the same: the round trip takes them away first, so that each save shows.
void Remove(const std::string& path) { DeleteFileA(path.c_str()); }
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool Rewritten(const std::string& path) {
  const FILETIME t = WriteTime(path);
  SYSTEMTIME st;
  FileTimeToSystemTime(&t, &st);
  return st.wYear > 2001;
}

// A window's picture once it is painted: the same twice running, its middle
// not one colour (a window not yet drawn).
void Shot(HWND hwnd, const std::string& name, bool client = false) {
  game_test::cPicture last;
  for (int i = 0; i < 25; ++i) {
    Sleep(200);
    game_test::cPicture pic = client ? game_test::GrabClient(hwnd) : game_test::GrabWindow(hwnd);
    const bool drawn = pic.w > 0 && game_test::CountOther(pic, 0, pic.h / 4, pic.w, pic.h / 2,
                                                          pic.At(pic.w / 2, pic.h / 2)) > 50;
    const bool same = pic.px == last.px;
    last = pic;
    if (drawn && same) break;
  }
  game_test::SavePng(last, name);
}

// An editor in a project folder with Game.exe, its trace and play logs on.
class cPlayFolder {
 public:
  std::string folder;
  explicit cPlayFolder(const std::string& name, const char* lastStage) {
    folder = MakeEditorFolder(name);
    if (folder.empty()) return;
    if (!CopyFileA(TESSALY_GAME_EXE, At(folder, "Game.exe").c_str(), FALSE)) folder.clear();
    if (folder.empty()) return;
    cEditConfig config;
    config.m_LastStage = lastStage;
    fs::create_directories(At(folder, "e_data"));
    if (config.SaveFile(At(folder, "e_data\\EditConfig.dat").c_str()) != 1) folder.clear();
  }
  bool StartEditor(cEditorProcess* editor) {
    SetEnvironmentVariableA("TESSALY_TRACE", "1");
    SetEnvironmentVariableA("TESSALY_DIGEST", At(folder, "digest.txt").c_str());
    const bool ok = editor->Start(folder);
    SetEnvironmentVariableA("TESSALY_DIGEST", nullptr);
    SetEnvironmentVariableA("TESSALY_TRACE", nullptr);
    return ok;
  }
  size_t PlayFrames() const { return game_test::ReadLines(At(folder, "digest.txt")).size(); }
};

// The editor's main window once it is up, its caption naming the open stage.
HWND WaitForMain(const cEditorProcess& editor, const std::string& stage) {
  const std::string caption = stage.empty() ? "Tessaly" : "Tessaly  " + stage;
  return WaitForTop({editor.pi.dwProcessId, 0, "#32770", caption.c_str(), nullptr}, 30000);
}

bool UndoDisabled(HWND main) {
  HWND bar = ChildOfClass(main, "ToolbarWindow32");
  return bar && SendMessageA(bar, TB_ISBUTTONENABLED, CMD_UNDO, 0) == 0;
}

constexpr const char* kPlayStage = "data\\mapq\\w1-1.mapq_776";

// The first entry of the palette's first row that draws a block (8: none).
int FirstBlock(const cPalette& palette) {
  int entry = 1;
  while (entry < 8 && palette.m_Blocks[entry].m_GraphicNo == 0) ++entry;
  return entry;
}

// The author picks block `entry` of the common palette and puts it on the
// map, on a cell of the view's second row that no other window covers, once
// the editor has handled what came before: a loaded machine may take longer
// over it than the pause between the windows' showing and the clicks.
void PlaceBlock(const cEditorProcess& editor, HWND main, HWND blocks, int entry) {
  ASSERT_EQ(WaitForInputIdle(editor.pi.hProcess, 20000), 0u);
  POINT pick = {16 + 32 * entry, BelowToolbar(blocks) + 16};
  ClientToScreen(blocks, &pick);
  ASSERT_EQ(RootAt(pick), blocks);
  Click(pick);
  const int top = BelowToolbar(main);
  POINT cell = {};
  bool free = false;
  for (int x = 0; x < 12 && !free; ++x) {
    cell = {16 + 32 * x, top + 16 + 32};
    ClientToScreen(main, &cell);
    free = RootAt(cell) == main;
  }
  ASSERT_TRUE(free) << "the map view is covered";
  Click(cell);
}

TEST(EditorProcess, TestPlayOfTheOpenStageAndItsEnd) {
  cOwnFrameHidden hidden;
  cPlayFolder play("process_play", kPlayStage);
  ASSERT_FALSE(play.folder.empty());
  const std::string stageFile = At(play.folder, kPlayStage), paletteFile = At(play.folder, "data\\CommonPalette.csetq");
  cStage before;
  ASSERT_EQ(before.LoadFile(stageFile.c_str()), 1);
  cPalette palette;
  ASSERT_EQ(palette.LoadFile(paletteFile.c_str()), 1);
  const int entry = FirstBlock(palette);
  ASSERT_LT(entry, 8) << "no block in the common palette's first row";
  MakeOld(stageFile);
  const std::string paletteBytes = game_test::ReadFileText(paletteFile);

  cEditorProcess editor;
  ASSERT_TRUE(play.StartEditor(&editor));
  HWND main = WaitForMain(editor, kPlayStage);
  ASSERT_NE(main, nullptr);
  HWND blocks = WaitForBox(editor, "[コモン]ブロックパレット");
  ASSERT_NE(blocks, nullptr);

  ASSERT_NO_FATAL_FAILURE(PlaceBlock(editor, main, blocks, entry));
  Shot(main, "play_1_block_placed");

  // F5: the stage saved in place, the common palette written, the game
  // started on the stage alone, playing it.
  SetForegroundWindow(main);
  const DWORD pressed = GetTickCount();
  PressKey(VK_F5);
  ASSERT_TRUE(WaitUntil([&] { return Rewritten(stageFile); }, 20000)) << "the stage was not saved";
  // A second press at once starts nothing.
  const bool soon = GetTickCount() - pressed < kTestPlayRepeatMs - 1000;
  if (soon) PostMessageA(main, WM_KEYDOWN, VK_F5, 0);
  cStage after;
  ASSERT_EQ(after.LoadFile(stageFile.c_str()), 1);
  ASSERT_EQ(after.m_BlockGrid.size(), before.m_BlockGrid.size());
  int changed = 0;
  for (size_t i = 0; i < after.m_BlockGrid.size(); ++i)
    if (after.m_BlockGrid[i].m_GraphicNo != before.m_BlockGrid[i].m_GraphicNo) {
      ++changed;
      EXPECT_EQ(after.m_BlockGrid[i].m_GraphicNo, palette.m_Blocks[entry].m_GraphicNo);
    }
  EXPECT_EQ(changed, 1) << "the placed block is not in the saved stage";

  cStartedGame game;
  ASSERT_TRUE(WaitForGame(&game, editor.pi.dwProcessId)) << game_test::ReadFileText(At(play.folder, "Report_Game.txt"));
  EXPECT_EQ(ArgumentsOf(CommandLineOf(game.process)), kPlayStage) << CommandLineOf(game.process);
  // The common palette was saved before the start, and, as nothing of it
  // changed, left as it was.
  EXPECT_TRUE(game_test::ReadFileText(paletteFile) == paletteBytes);
  // A test play goes straight into the stage: frames of play, no key pressed.
  ASSERT_TRUE(WaitUntil([&] { return play.PlayFrames() >= 10; }, 60000)) << "the stage does not play";
  Shot(game.hwnd, "play_2_game_playing", true);
  if (soon) {
    EXPECT_FALSE(AnyGameWithin(game.pid, 1500)) << "a second game started";
  }
  EXPECT_EQ(FindWindowA(nullptr, "エラー"), nullptr);

  // Later a press is refused with the message.
  WaitUntil([&] { return GetTickCount() - pressed > kTestPlayRepeatMs + 200; }, 10000);
  PostMessageA(main, WM_KEYDOWN, VK_F5, 0);
  HWND box = WaitForBox(editor, "エラー");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box).rfind("二重起動はできません！\n", 0), 0u) << BoxText(box);
  Shot(box, "play_3_second_start_refused");
  Answer(box, IDOK);

  // The game ends: the editor's main window is active again with no undo.
  PostMessageA(game.hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(game.WaitExit(30000));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 20000)) << "the main window is not active";
  EXPECT_TRUE(UndoDisabled(main));
  Shot(main, "play_4_back_in_the_editor");

  // F5 starts the game again.
  PressKey(VK_F5);
  cStartedGame again;
  ASSERT_TRUE(WaitForGame(&again, editor.pi.dwProcessId));
  EXPECT_EQ(ArgumentsOf(CommandLineOf(again.process)), kPlayStage);
  PostMessageA(again.hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(again.WaitExit(30000));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 20000));

  ASSERT_NO_FATAL_FAILURE(CloseFromFrame(editor));
}

// A game that crashes sends the editor no end: killed here, the editor sees
// its process end, and test play and undo are the author's again.
TEST(EditorProcess, AKilledGameEndsItsTestPlay) {
  cOwnFrameHidden hidden;
  cPlayFolder play("process_killed", kPlayStage);
  ASSERT_FALSE(play.folder.empty());
  cEditorProcess editor;
  ASSERT_TRUE(play.StartEditor(&editor));
  HWND main = WaitForMain(editor, kPlayStage);
  ASSERT_NE(main, nullptr);
  HWND blocks = WaitForBox(editor, "[コモン]ブロックパレット");
  ASSERT_NE(blocks, nullptr);
  ASSERT_EQ(WaitForInputIdle(editor.pi.hProcess, 20000), 0u);

  SetForegroundWindow(main);
  PressKey(VK_F5);
  cStartedGame game;
  ASSERT_TRUE(WaitForGame(&game, editor.pi.dwProcessId)) << game_test::ReadFileText(At(play.folder, "Report_Game.txt"));
  ASSERT_TRUE(TerminateProcess(game.process, 3));
  ASSERT_TRUE(game.WaitExit(30000));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 20000)) << "the main window is not active";
  Shot(main, "killed_1_back_in_the_editor");

  // An edit is an undo step again.
  EXPECT_TRUE(UndoDisabled(main));
  cPalette palette;
  ASSERT_EQ(palette.LoadFile(At(play.folder, "data\\CommonPalette.csetq").c_str()), 1);
  ASSERT_LT(FirstBlock(palette), 8);
  ASSERT_NO_FATAL_FAILURE(PlaceBlock(editor, main, blocks, FirstBlock(palette)));
  EXPECT_TRUE(WaitUntil([&] { return !UndoDisabled(main); }, 10000)) << "undo stayed greyed";
  Shot(main, "killed_2_undo_after_an_edit");

  // F5 starts a new game, with no word of a second start.
  SetForegroundWindow(main);
  PressKey(VK_F5);
  cStartedGame again;
  ASSERT_TRUE(WaitForGame(&again, editor.pi.dwProcessId)) << "test play stayed taken after the killed game";
  EXPECT_EQ(FindWindowA(nullptr, "エラー"), nullptr) << "a box at the second start";
  PostMessageA(again.hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(again.WaitExit(30000));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 20000));

  ASSERT_NO_FATAL_FAILURE(CloseFromFrame(editor));
}

TEST(EditorProcess, TheWholeGameWithNoStageAndAFailedStart) {
  cOwnFrameHidden hidden;
  cPlayFolder play("process_whole", "");
  ASSERT_FALSE(play.folder.empty());
  cEditorProcess editor;
  ASSERT_TRUE(play.StartEditor(&editor));
  HWND main = WaitForMain(editor, "");
  ASSERT_NE(main, nullptr);

  // F7 with no stage: the whole game, with no argument, at its title.
  SetForegroundWindow(main);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 10000));
  PressKey(VK_F7);
  cStartedGame game;
  ASSERT_TRUE(WaitForGame(&game, editor.pi.dwProcessId)) << game_test::ReadFileText(At(play.folder, "Report_Game.txt"));
  EXPECT_EQ(ArgumentsOf(CommandLineOf(game.process)), "") << CommandLineOf(game.process);
  const game_test::cPicture title = game_test::Settled(game.hwnd);
  game_test::SavePng(title, "whole_1_title");
  EXPECT_FALSE(game_test::Blank(title));
  EXPECT_EQ(play.PlayFrames(), 0u) << "a stage plays without the title";
  PostMessageA(game.hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(game.WaitExit(30000));
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 20000));

  // A game that cannot start (its world map is gone) also frees test play.
  const std::string world = At(play.folder, "data\\WorldMap.dat"), kept = At(play.folder, "WorldMap.kept");
  ASSERT_TRUE(MoveFileA(world.c_str(), kept.c_str()));
  PressKey(VK_F7);
  // The game's message, from neither the editor nor this program.
  HWND failure = WaitForTop({0, editor.pi.dwProcessId, "#32770", nullptr, nullptr}, 60000);
  ASSERT_NE(failure, nullptr) << "no message of the failed start";
  Shot(failure, "whole_2_failed_start");
  EXPECT_NE(BoxText(failure).find("WorldMap.dat"), std::string::npos) << BoxText(failure);
  DWORD failedPid = 0;
  GetWindowThreadProcessId(failure, &failedPid);
  HANDLE failed = OpenProcess(SYNCHRONIZE, FALSE, failedPid);
  Answer(failure, IDOK);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(WaitForSingleObject(failed, 30000), WAIT_OBJECT_0);
  CloseHandle(failed);
  ASSERT_TRUE(MoveFileA(kept.c_str(), world.c_str()));
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 20000));
  PressKey(VK_F7);
  cStartedGame again;
  ASSERT_TRUE(WaitForGame(&again, editor.pi.dwProcessId)) << "test play stayed taken after the failed start";
  EXPECT_EQ(FindWindowA(nullptr, "エラー"), nullptr);
  Shot(again.hwnd, "whole_3_started_again", true);
  PostMessageA(again.hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(again.WaitExit(30000));

  ASSERT_NO_FATAL_FAILURE(CloseFromFrame(editor));
}

// ---- The end of the Windows session ----

// Sent as Windows sends it, from a thread of this program: the answer, once
// the editor gives one (a question of the editor may be answered meanwhile);
// `answered` is set then.
std::future<LRESULT> SendToFrame(HWND frame, UINT message, WPARAM wParam, std::atomic<bool>* answered = nullptr) {
  return std::async(std::launch::async, [=] {
    DWORD_PTR answer = 0xDEAD;
    const LRESULT sent = SendMessageTimeoutA(frame, message, wParam, 0, SMTO_NORMAL, 120000, &answer);
    if (answered) *answered = true;
    return sent ? static_cast<LRESULT>(answer) : LRESULT(-1);
  });
}

// The end of the session asks what the close asks: cancelled, the session
// may not end; a question already open refuses it at once; answered Yes,
// the stage is saved and the end is allowed; at the end itself the settings
// and the window's place are written, and the editor is gone.
TEST(EditorProcess, TheEndOfTheSessionAsksWhatTheCloseAsks) {
  cPlayFolder play("process_session_end", kPlayStage);
  ASSERT_FALSE(play.folder.empty());
  const std::string stageFile = At(play.folder, kPlayStage), configFile = At(play.folder, "e_data\\EditConfig.dat");
  MakeOld(stageFile);
  const std::string stageBytes = game_test::ReadFileText(stageFile), configBytes = game_test::ReadFileText(configFile);
  cEditorProcess editor;
  ASSERT_TRUE(play.StartEditor(&editor));
  HWND main = WaitForMain(editor, kPlayStage);
  ASSERT_NE(main, nullptr);
  HWND frame = FrameOf(editor);
  ASSERT_NE(frame, nullptr);

  // The stage changed: its blocks cleared.
  PostMessageA(main, WM_COMMAND, CMD_CLEAR_BLOCKS, 0);
  HWND box = WaitForBox(editor, "データクリアの確認");
  ASSERT_NE(box, nullptr);
  Answer(box, IDYES);

  // Cancelled: the session stays, and so does everything of the editor.
  std::future<LRESULT> query = SendToFrame(frame, WM_QUERYENDSESSION, 0);
  box = WaitForBox(editor, "保存確認");
  ASSERT_NE(box, nullptr) << "no question at the end of the session";
  EXPECT_EQ(BoxText(box), "ステージが変更された可能性があります。\n保存しますか？");
  Shot(box, "session_1_question");
  Answer(box, IDCANCEL);
  EXPECT_EQ(query.get(), FALSE);
  SendToFrame(frame, WM_ENDSESSION, FALSE).get();
  EXPECT_TRUE(editor.Running());
  EXPECT_TRUE(game_test::ReadFileText(stageFile) == stageBytes);
  EXPECT_FALSE(Rewritten(stageFile));

  // The close's question open (Alt+F4 on the main window): the end is
  // refused at once, with no second question over it.
  PostMessageA(main, WM_CLOSE, 0, 0);
  box = WaitForBox(editor, "保存確認");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(SendToFrame(frame, WM_QUERYENDSESSION, 0).get(), FALSE);
  EXPECT_EQ(WaitForBox(editor, "保存確認"), box);
  Answer(box, IDCANCEL);
  EXPECT_TRUE(editor.Running());

  // Yes: the stage saved, the end allowed.
  RECT before = {};
  ASSERT_TRUE(SetWindowPos(main, nullptr, 37, 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  ASSERT_TRUE(WaitUntil([&] { return GetWindowRect(main, &before) && before.left == 37 && before.top == 41; }, 10000));
  query = SendToFrame(frame, WM_QUERYENDSESSION, 0);
  box = WaitForBox(editor, "保存確認");
  ASSERT_NE(box, nullptr);
  Answer(box, IDYES);
  EXPECT_EQ(query.get(), TRUE);
  EXPECT_TRUE(Rewritten(stageFile)) << "the stage was not saved";
  cStage saved;
  ASSERT_EQ(saved.LoadFile(stageFile.c_str()), 1);
  int blocks = 0;
  for (size_t i = 0; i < saved.m_BlockGrid.size(); ++i) blocks += saved.m_BlockGrid[i].m_GraphicNo != 0;
  EXPECT_EQ(blocks, 0) << "blocks left on the saved stage";

  // The end: the editor writes what its close writes, and is gone.
  SendToFrame(frame, WM_ENDSESSION, TRUE).get();
  EXPECT_EQ(editor.WaitExit(20000), 0);
  EXPECT_FALSE(game_test::ReadFileText(configFile) == configBytes) << "EditConfig.dat was not written";
  cEditConfig config;
  ASSERT_EQ(config.LoadFile(configFile.c_str()), 1);
  EXPECT_EQ(config.m_LastStage, kPlayStage);
  const cWindowPos& place = config.m_Windows[kWinMain];
  EXPECT_EQ(place.m_Saved, 1);
  EXPECT_EQ(place.m_X, 37);
  EXPECT_EQ(place.m_Y, 41);
}

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = game_test::ReadFileText(entry.path().string());
  return files;
}

// An editor on the folder with its database window open.
struct cDatabaseOpen {
  cEditorProcess editor;
  HWND frame = nullptr, sheet = nullptr, apply = nullptr;
  bool Start(cPlayFolder& play) {
    if (!play.StartEditor(&editor)) return false;
    HWND main = WaitForMain(editor, "");
    frame = FrameOf(editor);
    if (!main || !frame) return false;
    PostMessageA(main, WM_COMMAND, CMD_DATABASE, 0);
    sheet = WaitForBox(editor, "データベース");
    apply = sheet ? GetDlgItem(sheet, 0x3021) : nullptr;
    return apply != nullptr;
  }
};

// 「QQ」 typed at the end of the name that the database window shows first
// (the first 基本アニメセット's), as the author types it; the name before.
std::string TypeQQ(HWND sheet, HWND apply) {
  HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  HWND name = page ? GetDlgItem(page, 1002) : nullptr;
  if (!name) return "";
  const std::string before = game_test::ItemText(page, 1002);
  // The keys in the edit's queue one after the other, as typed.
  PostMessageA(name, WM_KEYDOWN, VK_END, 1);
  PostMessageA(name, WM_KEYUP, VK_END, 0xC0000001);
  for (int i = 0; i < 2; ++i) PostMessageA(name, WM_CHAR, 'Q', 1);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(apply) && game_test::ItemText(page, 1002) == before + "QQ"; }, 20000))
      << before << " -> " << game_test::ItemText(page, 1002);
  return before;
}

// The end of the session asked: the editor's question with that caption,
// or null once the editor answered without one.
HWND QuestionOrAnswer(const cEditorProcess& editor, const std::atomic<bool>& answered, const char* caption) {
  HWND box = nullptr;
  WaitUntil([&] { return answered || (box = game_test::WaitForCaption(editor.pi.dwProcessId, caption, 0)) != nullptr; },
            60000);
  return box;
}

// The database window holding 「QQ」 typed into a name, not applied: the end
// of the session asks as the window's apply would, with the window in
// front. Cancel refuses the end; No lets it go on and the editor end with
// the tables' files as they were; Yes saves them first. Opened with nothing
// changed, the window holds nothing up.
TEST(EditorProcess, TheEndOfTheSessionAsksAboutChangesNotApplied) {
  cPlayFolder play("process_session_unapplied", "");
  ASSERT_FALSE(play.folder.empty());
  const std::string tables = At(play.folder, "data\\database");
  const std::map<std::string, std::string> before = FilesIn(tables);
  ASSERT_FALSE(before.empty());
  const std::string question = "「データベース」の変更がまだ適用されていません。\n適用しますか？";
  {
    cDatabaseOpen open;
    ASSERT_TRUE(open.Start(play));
    cEditorProcess& editor = open.editor;
    const HWND frame = open.frame, sheet = open.sheet, apply = open.apply;
    EXPECT_FALSE(IsWindowEnabled(apply));
    std::atomic<bool> answered = false;
    std::future<LRESULT> query = SendToFrame(frame, WM_QUERYENDSESSION, 0, &answered);
    EXPECT_EQ(QuestionOrAnswer(editor, answered, "適用確認"), nullptr) << "a question with nothing changed";
    EXPECT_EQ(query.get(), TRUE);
    // Another program refused the end: the editor goes on.
    SendToFrame(frame, WM_ENDSESSION, FALSE).get();
    ASSERT_TRUE(editor.Running());

    ASSERT_FALSE(TypeQQ(sheet, apply).empty());
    for (int answer : {IDCANCEL, IDNO}) {
      answered = false;
      query = SendToFrame(frame, WM_QUERYENDSESSION, 0, &answered);
      HWND box = QuestionOrAnswer(editor, answered, "適用確認");
      ASSERT_NE(box, nullptr) << "no question for the changes not applied";
      EXPECT_EQ(BoxText(box), question);
      EXPECT_EQ(GetWindow(box, GW_OWNER), sheet);
      EXPECT_TRUE(IsWindowVisible(sheet));
      if (answer == IDCANCEL) Shot(box, "session_unapplied_question");
      Answer(box, answer);
      EXPECT_EQ(query.get(), answer == IDNO ? TRUE : FALSE);
      EXPECT_TRUE(FilesIn(tables) == before) << "the tables were written";
      EXPECT_TRUE(IsWindowEnabled(apply)) << "the changes left the window";
    }
    SendToFrame(frame, WM_ENDSESSION, TRUE).get();
    EXPECT_EQ(editor.WaitExit(20000), 0);
    EXPECT_TRUE(FilesIn(tables) == before) << "the end wrote the tables";
  }

  cDatabaseOpen open;
  ASSERT_TRUE(open.Start(play));
  cEditorProcess& editor = open.editor;
  const HWND frame = open.frame, apply = open.apply;
  const std::string name = TypeQQ(open.sheet, apply);
  ASSERT_FALSE(name.empty());
  std::atomic<bool> answered = false;
  std::future<LRESULT> query = SendToFrame(frame, WM_QUERYENDSESSION, 0, &answered);
  HWND box = QuestionOrAnswer(editor, answered, "適用確認");
  ASSERT_NE(box, nullptr);
  Answer(box, IDYES);
  EXPECT_EQ(query.get(), TRUE);
  // Only the animation sets' file changed, and it holds the name typed.
  const std::map<std::string, std::string> after = FilesIn(tables);
  ASSERT_EQ(after.size(), before.size());
  std::vector<std::string> changed;
  for (const auto& [file, bytes] : after)
    if (before.at(file) != bytes) changed.push_back(file);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_NE(after.at(changed[0]).find(name + "QQ"), std::string::npos) << changed[0];
  EXPECT_FALSE(IsWindowEnabled(apply));
  SendToFrame(frame, WM_ENDSESSION, TRUE).get();
  EXPECT_EQ(editor.WaitExit(20000), 0);
  EXPECT_TRUE(FilesIn(tables) == after);
}

// ---- The sample project through the editor and back ----

// A modeless sheet of the editor, once it shows, with every page shown in
// turn (a page that was never shown stores nothing), closed with its OK.
void SheetOk(const cEditorProcess& editor, HWND main, int command, const char* caption) {
  PostMessageA(main, WM_COMMAND, command, 0);
  HWND sheet = WaitForBox(editor, caption);
  ASSERT_NE(sheet, nullptr) << caption;
  DWORD_PTR answer = 0;
  auto send = [&](UINT message, WPARAM wParam) {
    answer = 0;
    SendMessageTimeoutA(sheet, message, wParam, 0, SMTO_NORMAL, 20000, &answer);
    return answer;
  };
  HWND tabs = reinterpret_cast<HWND>(send(PSM_GETTABCONTROL, 0));
  ASSERT_NE(tabs, nullptr) << caption;
  const int pages = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  EXPECT_GT(pages, 0) << caption;
  for (int i = 0; i < pages; ++i) {
    send(PSM_SETCURSEL, static_cast<WPARAM>(i));
    const auto shown = [&] { return SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == i && send(PSM_GETCURRENTPAGEHWND, 0); };
    EXPECT_TRUE(WaitUntil(shown, 20000)) << caption << ", page " << i + 1;
  }
  PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(sheet); }, 20000)) << caption;
}

// The captions and texts of the process's windows, for a failure's message.
std::string WindowsOf(const cEditorProcess& editor) {
  std::string shown;
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    char text[256] = {};
    GetWindowTextA(h, text, sizeof(text));
    if (pid == editor.pi.dwProcessId && IsWindowVisible(h)) shown += std::string(text) + "|" + BoxText(h) + "\n";
  }
  return shown;
}

// The stage opened with the editor's open command and its file chooser; the
// main window built for it.
HWND OpenWithChooser(const cEditorProcess& editor, HWND main, const std::string& folder, const std::string& stage) {
  PostMessageA(main, WM_COMMAND, CMD_OPEN, 0);
  HWND chooser = WaitForBox(editor, "読み込むファイルの選択");
  EXPECT_NE(chooser, nullptr) << "no file chooser for " << stage << "\n" << WindowsOf(editor);
  if (!chooser) return nullptr;
  // The file's full name in the chooser's name box (an edit, or a combo box
  // with one).
  const std::string full = At(folder, stage.c_str());
  // A chooser still filling its boxes may empty the name again: typed until
  // it takes it.
  for (int attempt = 0; attempt < 10 && IsWindow(chooser) && IsWindowVisible(chooser); ++attempt) {
    for (int id : {0x480, 0x47C}) SetDlgItemTextA(chooser, id, full.c_str());
    Sleep(300);
    PostMessageA(chooser, WM_COMMAND, IDOK, 0);
    WaitUntil([&] { return !IsWindow(chooser) || !IsWindowVisible(chooser); }, 3000);
  }
  // The chooser's path made relative to the project folder starts ".\".
  const std::string caption = "Tessaly  .\\" + stage;
  HWND opened = WaitForTop({editor.pi.dwProcessId, 0, "#32770", caption.c_str(), nullptr}, 30000);
  EXPECT_NE(opened, nullptr) << "the stage did not open: " << stage << "\n" << WindowsOf(editor);
  return opened;
}

std::string FileBytes(const fs::path& p) { return game_test::ReadFileText(p.string()); }

TEST(EditorProcess, TheSampleProjectSavesBackByteForByte) {
  cOwnFrameHidden hidden;
  const std::string folder = MakeEditorFolderWithoutData("process_round_trip");
  ASSERT_FALSE(folder.empty());
  cEditorProcess editor;
  ASSERT_TRUE(editor.Start(folder));
  HWND box = WaitForBox(editor, "デフォルトデータ作成の確認");
  ASSERT_NE(box, nullptr);
  Answer(box, IDYES);
  HWND main = WaitForMain(editor, "");
  ASSERT_NE(main, nullptr);

  // Every stage: opened, its settings applied as they are (the stage is then
  // modified), saved in place with Ctrl+S's command, the common palette too.
  std::vector<std::string> stages;
  for (const auto& e : fs::directory_iterator(At(folder, "data\\mapq")))
    if (e.is_regular_file()) {
      stages.push_back("data\\mapq\\" + e.path().filename().string());
    }
  ASSERT_GE(stages.size(), 5u);
  for (const std::string& stage : stages) {
    SCOPED_TRACE(stage);
    const std::string file = At(folder, stage.c_str());
    main = OpenWithChooser(editor, main, folder, stage);
    ASSERT_NE(main, nullptr);
    SheetOk(editor, main, CMD_STAGE_SETTINGS, "ステージの設定");
    // A stage saved with the bytes it holds is not written again: taken
    // away, so that the save shows.
    Remove(file);
    PostMessageA(main, WM_COMMAND, CMD_KEY_SAVE, 0);
    // A stage without a player is saved with a warning.
    EXPECT_TRUE(WaitUntil([&] {
      if (HWND warning = WaitForTop({editor.pi.dwProcessId, 0, "#32770", "警告", nullptr}, 0)) Answer(warning, IDOK);
      return Exists(file);
    }, 20000)) << "not saved";
    if (HWND warning = WaitForTop({editor.pi.dwProcessId, 0, "#32770", "警告", nullptr}, 500)) Answer(warning, IDOK);
    const std::string palette = At(folder, "data\\CommonPalette.csetq");
    Remove(palette);
    PostMessageA(main, WM_COMMAND, CMD_SAVE_COMMON, 0);
    // On a slow machine the stage's warning can come after its file: the
    // palette's save waits behind it.
    EXPECT_TRUE(WaitUntil([&] {
      if (HWND warning = WaitForTop({editor.pi.dwProcessId, 0, "#32770", "警告", nullptr}, 0)) Answer(warning, IDOK);
      return Exists(palette);
    }, 20000)) << "common palette not saved; windows: " << WindowsOf(editor);
  }
  // The database and the system settings applied with OK, which writes
  // their files.
  const std::string anime = At(folder, "data\\database\\Anime.dat"), system = At(folder, "data\\System.dat");
  Remove(anime);
  Remove(system);
  SheetOk(editor, main, CMD_DATABASE, "データベース");
  EXPECT_TRUE(WaitUntil([&] { return Exists(anime); }, 20000)) << "the database was not saved";
  SheetOk(editor, main, CMD_SYSTEM, "システムの設定");
  EXPECT_TRUE(WaitUntil([&] { return Exists(system); }, 20000)) << "the system settings were not saved";
  const std::string options = At(folder, "data\\PrjOption.dat");
  Remove(options);
  SheetOk(editor, main, CMD_PRJ_OPTION, "プロジェクトオプション");
  EXPECT_TRUE(WaitUntil([&] { return Exists(options); }, 20000)) << "the project options were not saved";
  PostMessageA(main, WM_COMMAND, CMD_WORLD_MAP, 0);
  HWND world = WaitForBox(editor, "ワールドマップ");
  ASSERT_NE(world, nullptr);
  const std::string worldFile = At(folder, "data\\WorldMap.dat");
  Remove(worldFile);
  PostMessageA(world, WM_COMMAND, WCMD_SAVE, 0);
  EXPECT_TRUE(WaitUntil([&] { return Exists(worldFile); }, 20000)) << "world map not saved";
  PostMessageA(world, WM_COMMAND, WCMD_EXIT, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(world) || !IsWindowVisible(world); }, 20000));
  Shot(main, "round_trip_last_stage");

  ASSERT_NO_FATAL_FAILURE(CloseFromFrame(editor));

  // Every file of the template back in data\ as it was.
  int compared = 0;
  const fs::path original = At(folder, "default"), copy = At(folder, "data");
  for (const auto& e : fs::recursive_directory_iterator(original)) {
    if (!e.is_regular_file()) continue;
    const fs::path relative = fs::relative(e.path(), original);
    EXPECT_TRUE(FileBytes(e.path()) == FileBytes(copy / relative)) << relative.string() << " differs";
    ++compared;
  }
  EXPECT_GT(compared, 10);
}

}  // namespace
