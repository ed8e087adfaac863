// Editor.exe run as an author runs it, in a project folder with the program
// beside its data: the default-data question, the second instance, the close
// question from the frame and from Escape, what the end writes, and a project
// whose file is missing. Its message boxes are answered from here.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datamodel/edit_config.h"
#include "datamodel/var_names.h"
#include "editor/main/tests/win/editor_window_fixture.h"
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

std::string BoxText(HWND box) { return game_test::ItemText(box, 0xFFFF); }

// The box answered, and gone before the next one is looked for.
void Answer(HWND box, int button) {
  PostMessageA(box, WM_COMMAND, button, 0);
  for (int i = 0; i < 1000 && IsWindow(box); ++i) Sleep(10);
}

std::string At(const std::string& folder, const char* file) { return folder + "\\" + file; }

TEST(EditorProcess, RefusedDefaultDataEndsWithoutAWindow) {
  const std::string folder = MakeEditorFolder("process_refused");
  ASSERT_FALSE(folder.empty());
  std::error_code ec;
  fs::remove_all(At(folder, "data"), ec);
  cEditorProcess editor;
  ASSERT_TRUE(editor.Start(folder));
  HWND box = WaitForBox(editor, "デフォルトデータ作成の確認");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), "データが存在しません！デフォルトデータを作成しますか？\n");
  EXPECT_EQ(FindWindowA("Tessaly_Editor", "Tessaly"), nullptr);
  Answer(box, IDNO);
  EXPECT_EQ(editor.WaitExit(20000), 0);
  EXPECT_FALSE(fs::exists(At(folder, "data")));
}

TEST(EditorProcess, AStartAnAnsweredSecondStartAndTheClose) {
  const std::string folder = MakeEditorFolder("process_run");
  ASSERT_FALSE(folder.empty());
  std::error_code ec;
  fs::remove_all(At(folder, "data"), ec);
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

TEST(EditorProcess, AMissingProjectFileIsNamedAndTheLastStageForgotten) {
  const std::string folder = MakeEditorFolder("process_missing");
  ASSERT_FALSE(folder.empty());
  ASSERT_TRUE(DeleteFileA(At(folder, "data\\WorldMap.dat").c_str()));
  cEditConfig config;
  config.m_LastStage = "data\\mapq\\w1-1.mapq_776";
  fs::create_directories(At(folder, "e_data"));
  ASSERT_EQ(config.SaveFile(At(folder, "e_data\\EditConfig.dat").c_str()), 1);

  cEditorProcess editor;
  ASSERT_TRUE(editor.Start(folder));
  HWND box = WaitForBox(editor, "エラー");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box).rfind("data\\WorldMap.dat の読み込みに失敗しました！", 0), 0u) << BoxText(box);
  Answer(box, IDOK);
  box = WaitForBox(editor, "エラー");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box),
            "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！");
  Answer(box, IDOK);
  EXPECT_EQ(editor.WaitExit(20000), 0);
  cEditConfig after;
  ASSERT_EQ(after.LoadFile(At(folder, "e_data\\EditConfig.dat").c_str()), 1);
  EXPECT_TRUE(after.m_LastStage.empty());
}

}  // namespace
