// The ranking name dialog under Wine: its place, focus and selection, and
// names typed with real key presses.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "foundation/tests/win/test_windows.h"
#include "game/shell/name_entry_dialog.h"

namespace {

// What the timer saw of the open dialog, and the keys it then typed.
struct cScript {
  std::vector<INPUT> keys;
  RECT rect = {};
  POINT cursor = {};
  DWORD selStart = 0, selEnd = 0;
  HWND focus = nullptr, edit = nullptr;
  std::string label;
  int seen = 0;
};
cScript g_Script;

INPUT Key(WORD vk, bool up) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}
INPUT Unicode(wchar_t c, bool up) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wScan = c;
  in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  return in;
}
void Press(std::vector<INPUT>& keys, WORD vk) {
  keys.push_back(Key(vk, false));
  keys.push_back(Key(vk, true));
}
void Type(std::vector<INPUT>& keys, const wchar_t* text) {
  for (const wchar_t* p = text; *p; ++p) {
    keys.push_back(Unicode(*p, false));
    keys.push_back(Unicode(*p, true));
  }
}

void CALLBACK OnTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  HWND dlg = FindWindowExA(nullptr, nullptr, MAKEINTATOM(32770), nullptr);
  if (!dlg || !IsWindowVisible(dlg)) return;
  KillTimer(hwnd, id);
  g_Script.seen = 1;
  GetWindowRect(dlg, &g_Script.rect);
  GetCursorPos(&g_Script.cursor);
  g_Script.edit = GetDlgItem(dlg, IDC_NAME_EDIT);
  g_Script.focus = GetFocus();
  SendMessageA(g_Script.edit, EM_GETSEL, reinterpret_cast<WPARAM>(&g_Script.selStart),
               reinterpret_cast<LPARAM>(&g_Script.selEnd));
  char label[64] = {};
  GetDlgItemTextA(dlg, IDC_NAME_LABEL, label, sizeof(label));
  g_Script.label = label;
  SetForegroundWindow(dlg);
  SendInput(static_cast<UINT>(g_Script.keys.size()), g_Script.keys.data(), sizeof(INPUT));
}

class NameEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Script = cScript{};
    m_hMain = m_Main.Create("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 40, 660, 520);
    ASSERT_NE(nullptr, m_hMain);
    PumpMessages();
  }
  void TearDown() override { DestroyWindow(m_hMain); }
  INT_PTR Run(std::string* name, int windowed, int english) {
    SetTimer(m_hMain, 1, 30, OnTimer);
    return RunNameEntryDialog(&m_Main, nullptr, name, windowed, english);
  }
  cTestWindow m_Main;
  HWND m_hMain = nullptr;
};

TEST_F(NameEntry, FourTypedCharactersKeepThree) {
  std::string name = "aaa";
  Type(g_Script.keys, L"bcde");
  Press(g_Script.keys, VK_RETURN);
  EXPECT_EQ(IDOK, Run(&name, 1, 0));
  ASSERT_TRUE(g_Script.seen);
  EXPECT_EQ("bcd", name);
  // Placed from the client origin of the main window, the pointer over "OK".
  POINT origin = {0, 0};
  ClientToScreen(m_hMain, &origin);
  EXPECT_EQ(origin.x + kNameEntryX, g_Script.rect.left);
  EXPECT_EQ(origin.y + kNameEntryY, g_Script.rect.top);
  EXPECT_EQ(g_Script.rect.left + 80, g_Script.cursor.x);
  EXPECT_EQ(g_Script.rect.top + 65, g_Script.cursor.y);
  // The name is selected in the focused edit, so typing replaces it.
  EXPECT_EQ(g_Script.edit, g_Script.focus);
  EXPECT_EQ(0u, g_Script.selStart);
  EXPECT_EQ(3u, g_Script.selEnd);
  EXPECT_EQ("登録名(3文字まで)", g_Script.label);
}

TEST_F(NameEntry, ADoubleByteCharacterCountsOne) {
  std::string name = "x";
  Type(g_Script.keys, L"あいうえ");
  Press(g_Script.keys, VK_RETURN);
  EXPECT_EQ(IDOK, Run(&name, 0, 1));
  EXPECT_EQ("あいう", name);
  // Full screen: the place is a screen position; English label.
  EXPECT_EQ(kNameEntryX, g_Script.rect.left);
  EXPECT_EQ(kNameEntryY, g_Script.rect.top);
  EXPECT_EQ("     Name", g_Script.label);
}

TEST_F(NameEntry, EscapeLeavesTheNameAsItWas) {
  std::string name = "old";
  Type(g_Script.keys, L"zz");
  Press(g_Script.keys, VK_ESCAPE);
  EXPECT_EQ(IDCANCEL, Run(&name, 1, 0));
  EXPECT_EQ("old", name);
}

}  // namespace
