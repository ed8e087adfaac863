#pragma once
// The database window in the editor that the test's process starts once:
// opened through the main editor window's command, its pages driven by the
// messages their controls send, file choosers answered from the test, modal
// dialogs answered from a thread of their own.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <cstdint>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "editor/main/editor_ports.h"
#include "editor/main/tests/win/dialog_driver.h"
#include "editor/main/tests/win/editor_window_fixture.h"
#include "editor/project/anime_pages_win.h"
#include "editor/project/database_window.h"
#include "editor/project/effect_pages_win.h"
#include "editor/project/file_pages_win.h"
#include "editor/project/sword_pages_win.h"
#include "editor/toolkit/command_ids.h"
#include "editor/toolkit/tests/win/list_paint.h"

namespace db_win_test {

using namespace editor_win_test;

constexpr int kCmdDatabase = 40063;
constexpr int kApplyButton = 0x3021;

inline std::string WindowText(HWND w) {
  char text[1024] = {};
  GetWindowTextA(w, text, sizeof(text));
  return text;
}

inline int RowCount(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); }

inline std::string RowText(HWND list, int row) {
  const LRESULT n = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  if (n == LB_ERR) return "(none)";
  std::string text(static_cast<size_t>(n) + 1, '\0');
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<size_t>(n));
  return text;
}

// A click on a row, as the list box's own mouse messages.
inline void ClickRow(HWND list, int row) {
  RECT r = {};
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(list, WM_LBUTTONUP, 0, at);
  Pump();
}

// Keys typed over the whole text of an edit.
inline void Type(HWND edit, const char* keys) {
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  if (!*keys) SendMessageA(edit, WM_CHAR, VK_BACK, 1);
  for (const char* p = keys; *p; ++p) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*p), 1);
  Pump();
}

inline void Click(HWND button) {
  SendMessageA(button, BM_CLICK, 0, 0);
  Pump();
}

// A row of a drop-down list chosen as the author chooses it.
inline void Choose(HWND dialog, int id, int row) {
  HWND combo = GetDlgItem(dialog, id);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  Pump();
}

// The range of an up-down control.
inline std::pair<int, int> SpinRange(HWND spin) {
  int lo = 0, hi = 0;
  SendMessageA(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  return {lo, hi};
}

// The pixels of a 32-bit surface, rows as stored.
inline std::vector<uint32_t> Pixels(const cGdiBitmap& b) {
  GdiFlush();
  if (!b.m_lpPixels || b.m_nDepth != 32) return {};
  const auto* p = static_cast<const uint32_t*>(b.m_lpPixels);
  return std::vector<uint32_t>(p, p + static_cast<size_t>(b.m_nWidth) * static_cast<size_t>(b.m_nHeight));
}

template <class T>
std::vector<std::string> Names(const cCheckedVector<T>& table) {
  std::vector<std::string> names;
  for (const T& r : table) names.push_back(r.m_Name);
  return names;
}

class DatabaseWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cInProcessEditor::Get().Ready());
    ASSERT_NE(g_pMainEditWindow, nullptr);
    Boxes() = cBoxes();
    m_SavedPorts = EditorPorts();
    s_strChosen.clear();
    s_strFolder.clear();
    EditorPorts().ChooseOpenFile = [](void*, std::string* path, const char* folder, const char*, const char*,
                                      const char*) -> int {
      s_strFolder = folder ? folder : "";
      if (s_strChosen.empty()) return 0;
      *path = s_strChosen;
      return 1;
    };
  }
  void TearDown() override {
    Close(PSBTN_CANCEL);
    EditorPorts() = m_SavedPorts;
  }

  HWND Main() const { return g_pMainEditWindow->GetHwnd(); }
  cDatabaseWindow* Window() const { return GetDatabaseWindow(); }
  HWND Sheet() const { return Window() ? Window()->GetHwnd() : nullptr; }

  cDatabaseWindow* Open() {
    SendMessageA(Main(), WM_COMMAND, kCmdDatabase, 0);
    Pump();
    return Window();
  }
  // OK or Cancel; the next message disposes of the window.
  void Close(int button) {
    if (!Window()) return;
    PropSheet_PressButton(Sheet(), button);
    PumpUntil([] {
      PostMessageA(g_pMainEditWindow->GetHwnd(), WM_NULL, 0, 0);
      return GetDatabaseWindow() == nullptr;
    });
  }
  void Apply() {
    PropSheet_Changed(Sheet(), Window()->GetPage(0)->GetHwnd());
    PropSheet_PressButton(Sheet(), PSBTN_APPLYNOW);
    Pump();
  }
  // The tab in front, its page's window made.
  cDbPageBase* Show(int tab) {
    Window()->SetCurPage(tab);
    Pump();
    return Window()->GetPage(tab);
  }
  static HWND Item(cDialog* page, int id) { return GetDlgItem(page->GetHwnd(), id); }
  // The main window and its tool windows that take clicks (the sheets of
  // the list and their pages not counted): none while a sheet of the menu
  // hides them.
  static int UsableEditorWindows() {
    int n = 0;
    for (cWindow* w : g_WindowList.m_Windows) {
      const HWND h = w->GetHwnd();
      n += h && GetAncestor(h, GA_ROOT) == h && IsWindowEnabled(h) ? 1 : 0;
    }
    return n;
  }
  int ApplyEnabled() const { return IsWindowEnabled(GetDlgItem(Sheet(), kApplyButton)) ? 1 : 0; }
  void MarkUnchanged() {
    for (int tab = 0; tab < DBTAB_COUNT; ++tab)
      if (HWND page = Window()->GetPage(tab)->GetHwnd()) PropSheet_UnChanged(Sheet(), page);
  }

  static std::string s_strChosen;
  static std::string s_strFolder;

 private:
  cEditorPorts m_SavedPorts;
};

inline std::string DatabaseWindowTest::s_strChosen;
inline std::string DatabaseWindowTest::s_strFolder;

}  // namespace db_win_test
