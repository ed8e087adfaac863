// The ranking name dialog under Wine: its place, focus and selection, and
// names typed with real key presses.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "foundation/tests/win/test_windows.h"
#include "game/shell/name_entry_dialog.h"
#include "game/shell/tests/win/dialog_typing.h"

namespace {

using game_test::AddPress;
using game_test::AddText;

// What the test saw of the open dialog.
struct cSeen {
  RECT rect = {};
  // The owner's client origin while the dialog is up: a window of the
  // shared test desktop can be moved between then and the checks.
  POINT origin = {};
  POINT cursor = {};
  DWORD selStart = 0, selEnd = 0;
  HWND focus = nullptr, edit = nullptr;
  std::string label;
};
cSeen g_Seen;

void Look(HWND dlg) {
  GetWindowRect(dlg, &g_Seen.rect);
  ClientToScreen(GetWindow(dlg, GW_OWNER), &g_Seen.origin);
  // The dialog's thread warps the pointer over its own connection to the
  // display; this thread's query can reach the server first.
  for (DWORD start = GetTickCount(); GetTickCount() - start < 2000; Sleep(10)) {
    GetCursorPos(&g_Seen.cursor);
    if (g_Seen.cursor.x == g_Seen.rect.left + 80 && g_Seen.cursor.y == g_Seen.rect.top + 65) break;
  }
  g_Seen.edit = GetDlgItem(dlg, IDC_NAME_EDIT);
  g_Seen.focus = GetFocus();
  SendMessageA(g_Seen.edit, EM_GETSEL, reinterpret_cast<WPARAM>(&g_Seen.selStart),
               reinterpret_cast<LPARAM>(&g_Seen.selEnd));
  char label[64] = {};
  GetDlgItemTextA(dlg, IDC_NAME_LABEL, label, sizeof(label));
  g_Seen.label = label;
}

class NameEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Seen = cSeen{};
    m_Keys.clear();
    m_hMain = m_Main.Create("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 40, 660, 520);
    ASSERT_NE(nullptr, m_hMain);
    PumpMessages();
  }
  void TearDown() override { DestroyWindow(m_hMain); }
  INT_PTR Run(std::string* name, int windowed, int english) {
    game_test::TypeIntoNextDialog(m_hMain, m_Keys, Look);
    return RunNameEntryDialog(&m_Main, nullptr, name, windowed, english);
  }
  std::vector<INPUT> m_Keys;
  cTestWindow m_Main;
  HWND m_hMain = nullptr;
};

TEST_F(NameEntry, FourTypedCharactersKeepThree) {
  std::string name = "aaa";
  AddText(m_Keys, L"bcde");
  AddPress(m_Keys, VK_RETURN);
  EXPECT_EQ(IDOK, Run(&name, 1, 0));
  ASSERT_TRUE(game_test::DialogTyping().bSeen);
  EXPECT_EQ("bcd", name);
  // Placed from the client origin of the main window, the pointer over "OK".
  EXPECT_EQ(g_Seen.origin.x + kNameEntryX, g_Seen.rect.left);
  EXPECT_EQ(g_Seen.origin.y + kNameEntryY, g_Seen.rect.top);
  EXPECT_EQ(g_Seen.rect.left + 80, g_Seen.cursor.x);
  EXPECT_EQ(g_Seen.rect.top + 65, g_Seen.cursor.y);
  // The name is selected in the focused edit, so typing replaces it.
  EXPECT_EQ(g_Seen.edit, g_Seen.focus);
  EXPECT_EQ(0u, g_Seen.selStart);
  EXPECT_EQ(3u, g_Seen.selEnd);
  EXPECT_EQ("登録名(3文字まで)", g_Seen.label);
}

TEST_F(NameEntry, ADoubleByteCharacterCountsOne) {
  std::string name = "x";
  AddText(m_Keys, L"あいうえ");
  AddPress(m_Keys, VK_RETURN);
  EXPECT_EQ(IDOK, Run(&name, 0, 1));
  EXPECT_EQ("あいう", name);
  // Full screen: the place is a screen position; English label.
  EXPECT_EQ(kNameEntryX, g_Seen.rect.left);
  EXPECT_EQ(kNameEntryY, g_Seen.rect.top);
  EXPECT_EQ("     Name", g_Seen.label);
}

TEST_F(NameEntry, EscapeLeavesTheNameAsItWas) {
  std::string name = "old";
  AddText(m_Keys, L"zz");
  AddPress(m_Keys, VK_ESCAPE);
  EXPECT_EQ(IDCANCEL, Run(&name, 1, 0));
  EXPECT_EQ("old", name);
}

}  // namespace
