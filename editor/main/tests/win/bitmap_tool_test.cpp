// The bitmap conversion tool from the main window's menu: files and folders
// dropped on its list, its settings in the editor configuration, and the
// conversion with the project's palettes, into the output folder or over
// the inputs.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/main/bitmap_convert.h"
#include "editor/main/main_commands.h"
#include "editor/main/tests/win/editor_window_fixture.h"
#include "editor/main/tool_bitmaps_win.h"
#include "tools/testing/bmp_bytes.h"
#include "tools/testing/file_bytes.h"

using namespace editor_win_test;

namespace {

// A drop of files as the shell hands it over: full paths, ANSI.
HGLOBAL MakeDrop(const std::vector<std::string>& paths) {
  size_t bytes = sizeof(DROPFILES) + 1;
  for (const std::string& p : paths) bytes += p.size() + 1;
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  char* at = reinterpret_cast<char*>(drop) + sizeof(DROPFILES);
  for (const std::string& p : paths) {
    memcpy(at, p.c_str(), p.size() + 1);
    at += p.size() + 1;
  }
  GlobalUnlock(memory);
  return memory;
}

std::string FullPath(const char* relative) {
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  return std::string(folder) + "\\" + relative;
}

void Press(HWND dialog, int id, int check = -1) {
  if (check >= 0) SendDlgItemMessageA(dialog, id, BM_SETCHECK, check ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// A picture whose colours are the conversion palette's usable entries 16 to
// 207 themselves (colour i of its table is entry 15 + i; colour 0, the
// transparent one, stays black), so that what each pixel becomes is known
// without a search.
BmpBytesSpec UsableColours(int width, int height) {
  BmpBytesSpec spec = BmpSpec(width, height, 8);
  spec.Colour = [](int i) {
    if (i == 0 || i > 192) return 0u;
    const uint8_t* e = g_GdiPalette2[15 + i];
    return static_cast<uint32_t>(e[0] | e[1] << 8 | e[2] << 16);
  };
  spec.Pixel = [](int x, int y) { return static_cast<uint32_t>((x * 37 + y * 11) % 193); };
  return spec;
}

// Entry 16, the first usable one, is the palette's black.
constexpr uint8_t kBlackOfUsable = 16;

// The converted file: the same headers, the conversion palette with the
// drawing palette's line colours 10-15 and entries 208-239, colour i as
// entry 15 + i and the transparent colour 0 kept.
std::vector<uint8_t> Converted(const std::vector<uint8_t>& in, int transparent) {
  std::vector<uint8_t> out = in;
  for (int i = 0; i < 256; ++i) {
    const bool drawing = (i >= 10 && i <= 15) || (i >= 208 && i <= 239);
    memcpy(&out[54 + 4 * i], drawing ? g_GdiPalette[i] : g_GdiPalette2[i], 4);
  }
  for (size_t at = 54 + 1024; at < out.size(); ++at) {
    const uint8_t p = in[at];
    out[at] = p == 0 ? (transparent ? 0 : kBlackOfUsable) : static_cast<uint8_t>(15 + p);
  }
  return out;
}

class BitmapToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cInProcessEditor::Get().Ready());
    ASSERT_NE(g_pMainEditWindow, nullptr);
    Boxes() = cBoxes();
    m_Saved = EditConfig;
    EditConfig.m_ConvUseTrans = 1;
    EditConfig.m_ConvTransIndex = 0;
    EditConfig.m_ConvReplaceLine = 0;
    EditConfig.m_ConvOverwrite = 0;
    EditConfig.m_ConvOutPath = "bmp\\convert";
  }
  void TearDown() override { EditConfig = m_Saved; }

  // The tool from the menu, driven by `act` while it runs.
  void RunTool(std::function<void(HWND)> act) {
    cDialogDriver d("ビットマップ変換ツール", [&](HWND dialog) {
      act(dialog);
      PostMessageA(dialog, WM_COMMAND, 1000, 0);
    });
    SendMessageA(g_pMainEditWindow->GetHwnd(), WM_COMMAND, CMD_BITMAP_TOOL, 0);
    Pump();
    EXPECT_TRUE(d.Found());
    EXPECT_EQ(g_pMainEditWindow->m_pBitmapTool, nullptr);
  }

  cEditConfig m_Saved;
};

TEST_F(BitmapToolTest, DroppedFilesAndFoldersConvertIntoTheOutputFolder) {
  const BmpBytesSpec spec = UsableColours(7, 5);
  const std::vector<uint8_t> picture = MakeBmpBytes(spec);
  CreateDirectoryA("bmp\\tool_in", nullptr);
  CreateDirectoryA("bmp\\tool_in\\folder", nullptr);
  ASSERT_TRUE(testing_util::WriteAll("bmp\\tool_in\\a.bmp", picture));
  ASSERT_TRUE(testing_util::WriteAll("bmp\\tool_in\\folder\\b.bmp", picture));
  ASSERT_TRUE(testing_util::WriteAll("bmp\\tool_in\\folder\\c.BMP", picture));
  ASSERT_TRUE(testing_util::WriteAll("bmp\\tool_in\\folder\\notes.txt", {'x'}));
  ASSERT_TRUE(testing_util::WriteAll("bmp\\tool_in\\rgb.bmp", MakeBmpBytes(BmpSpec(3, 3, 24))));
  ASSERT_TRUE(testing_util::WriteAll("bmp\\tool_in\\picture.png", {'P'}));
  DeleteFileA("bmp\\convert\\a.bmp");

  std::vector<std::string> rows;
  bool lineFieldsBefore = true, lineFieldsAfter = false, folderAfterOverwrite = true;
  std::string folder;
  RunTool([&](HWND dialog) {
    folder = game_test::ItemText(dialog, 1332);
    lineFieldsBefore = Enabled(dialog, 1339) || Enabled(dialog, 1341);
    HWND list = GetDlgItem(dialog, 1328);
    SendMessageA(list, WM_DROPFILES,
                 reinterpret_cast<WPARAM>(MakeDrop({FullPath("bmp\\tool_in\\a.bmp"), FullPath("bmp\\tool_in\\folder"),
                                                    FullPath("bmp\\tool_in\\rgb.bmp"),
                                                    FullPath("bmp\\tool_in\\picture.png")})),
                 0);
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[MAX_PATH] = {};
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      rows.push_back(text);
    }
    Press(dialog, 1338, 1);
    lineFieldsAfter = Enabled(dialog, 1339) && Enabled(dialog, 1341);
    Press(dialog, 1338, 0);
    Press(dialog, 1331, 1);
    folderAfterOverwrite = Enabled(dialog, 1332) || Enabled(dialog, 1333);
    Press(dialog, 1331, 0);
    game_test::SavePng(GrabPainted({dialog}), "bitmap_tool");
    Press(dialog, 1007);
  });
  EXPECT_EQ(folder, "bmp\\convert");
  EXPECT_FALSE(lineFieldsBefore);
  EXPECT_TRUE(lineFieldsAfter);
  EXPECT_FALSE(folderAfterOverwrite);
  // The files, the folder's BMP files and the refused picture, relative to
  // the project, then the end row.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], ".\\bmp\\tool_in\\a.bmp");
  EXPECT_TRUE((rows[1] == ".\\bmp\\tool_in\\folder\\b.bmp" && rows[2] == ".\\bmp\\tool_in\\folder\\c.BMP") ||
              (rows[2] == ".\\bmp\\tool_in\\folder\\b.bmp" && rows[1] == ".\\bmp\\tool_in\\folder\\c.BMP"));
  EXPECT_EQ(rows[3], ".\\bmp\\tool_in\\rgb.bmp");
  EXPECT_EQ(rows[4], std::string(64, '-'));

  EXPECT_TRUE(Shown("エラー|.\\bmp\\tool_in\\rgb.bmp は256色ではありません！"));
  EXPECT_TRUE(Shown("エラー|4 個のファイルのうち 1 個を変換できませんでした！")) << "not done: a file failed";
  const std::vector<uint8_t> want = Converted(picture, 1);
  EXPECT_EQ(testing_util::ReadAll("bmp\\convert\\a.bmp"), want);
  EXPECT_EQ(testing_util::ReadAll("bmp\\convert\\b.bmp"), want);
  EXPECT_EQ(testing_util::ReadAll("bmp\\convert\\c.BMP"), want);
  EXPECT_EQ(GetFileAttributesA("bmp\\convert\\rgb.bmp"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(testing_util::ReadAll("bmp\\tool_in\\a.bmp"), picture);
  EXPECT_EQ(EditConfig.m_ConvReplaceLine, 0);
}

TEST_F(BitmapToolTest, OverwritingConvertsInPlaceAndKeepsTheSettings) {
  const std::vector<uint8_t> picture = MakeBmpBytes(UsableColours(4, 4));
  CreateDirectoryA("bmp\\tool_over", nullptr);
  ASSERT_TRUE(testing_util::WriteAll("bmp\\tool_over\\d.bmp", picture));
  RunTool([&](HWND dialog) {
    SendMessageA(GetDlgItem(dialog, 1328), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(MakeDrop({FullPath("bmp\\tool_over\\d.bmp")})), 0);
    Press(dialog, 1331, 1);
    Press(dialog, 1334, 0);
    Press(dialog, 1007);
  });
  EXPECT_EQ(EditConfig.m_ConvOverwrite, 1);
  EXPECT_EQ(EditConfig.m_ConvUseTrans, 0);
  EXPECT_EQ(testing_util::ReadAll("bmp\\tool_over\\d.bmp"), Converted(picture, 0)) << "colour 0 no longer transparent";
  EXPECT_EQ(GetFileAttributesA("bmp\\tool_over\\d.bmp.tmp"), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
