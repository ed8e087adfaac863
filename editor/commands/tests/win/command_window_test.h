#pragma once
// The command dialogs' Windows tests, on the editor started once in the
// test's process: a stand-in for the character action page (a dialog that
// counts the redraws of its lists, with a control as its command list), the
// chooser run modally on a command from it, and a script that drives the
// modal dialogs on the test's own thread.
//
// A kind dialog's test: queue the steps, then run the chooser:
//   Script().Then("コマンド", [](HWND chooser) { Press(chooser, 1267); });
//   Script().Then("ウエイト", [&](HWND dialog) { Type(dialog, 1113, "25"); Press(dialog, 1000); });
//   EXPECT_EQ(RunChooser(&command, 1), 1);
//   EXPECT_TRUE(Script().Done());
// (for a command of the kind with RunChooser(&command, 0), the kind's dialog
// comes at once: no step for the chooser).
// Each step waits for a visible dialog of its caption, then acts on it,
// from a thread timer that every modal loop of the thread dispatches; a step
// that opens a further dialog lets the next step run in that dialog's loop.
#include <windows.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "editor/commands/command_chooser_win.h"
#include "editor/commands/command_summary.h"
#include "editor/main/tests/win/dialog_script.h"
#include "editor/main/tests/win/editor_window_fixture.h"
#include "game/shell/tests/win/game_process.h"

namespace command_test {

using editor_win_test::cDialogScript;
using editor_win_test::Painted;

inline cDialogScript& Script() { return cDialogScript::Get(); }

// ---- acting on a dialog as the author would

inline void Press(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
inline void CloseBox(HWND dialog) { SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }
// A key as the keyboard sends it to the control with the focus; the modal
// loop's dialog navigation sees it.
inline void PostKey(HWND dialog, WPARAM key) {
  HWND focus = GetFocus();
  PostMessageA(focus && IsChild(dialog, focus) ? focus : dialog, WM_KEYDOWN, key, 1);
}
// Replaces an edit's text by typed characters.
inline void Type(HWND dialog, int id, const char* keys) {
  HWND edit = GetDlgItem(dialog, id);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  for (const char* p = keys; *p; ++p) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*p), 1);
}
inline std::string Text(HWND dialog, int id) { return game_test::ItemText(dialog, id); }
inline bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
inline bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
inline bool Shown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
inline int Row(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }
// Sets a check box as a click does, whether or not it is enabled.
inline void Tick(HWND dialog, int id, bool on) {
  SendDlgItemMessageA(dialog, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// Chooses a combobox row as a click in its list does.
inline void Choose(HWND dialog, int id, int row) {
  HWND combo = GetDlgItem(dialog, id);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}
inline std::vector<std::string> Rows(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  std::vector<std::string> rows;
  const int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[256] = {};
    if (SendMessageA(combo, CB_GETLBTEXTLEN, i, 0) < 256) SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    rows.push_back(text);
  }
  return rows;
}

// A control's rectangle in its dialog's client coordinates.
inline RECT ItemRect(HWND dialog, int id) {
  RECT r = {};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}
// Dark (text) pixels of a control's rectangle, its edges left out.
inline int DarkPixels(const game_test::cPicture& pic, HWND dialog, int id) {
  const RECT r = ItemRect(dialog, id);
  int dark = 0;
  for (int y = r.top + 3; y < r.bottom - 3 && y < pic.h; ++y)
    for (int x = r.left + 3; x < r.right - 3 && x < pic.w; ++x) {
      const uint32_t p = pic.At(x, y);
      dark += ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
    }
  return dark;
}
// Colours in a control's rectangle (1: nothing drawn there).
inline int Colours(const game_test::cPicture& pic, HWND dialog, int id) {
  const RECT r = ItemRect(dialog, id);
  std::vector<uint32_t> seen;
  for (int y = r.top; y < r.bottom && y < pic.h; ++y)
    for (int x = r.left; x < r.right && x < pic.w; ++x)
      if (std::find(seen.begin(), seen.end(), pic.At(x, y)) == seen.end()) seen.push_back(pic.At(x, y));
  return static_cast<int>(seen.size());
}

// ---- the page that opens the chooser

// Stands in for the character action page: a window that the chooser's
// redraws reach, at a known place, with an edit as its command list.
class cTestPage : public cDialog {
 public:
  static constexpr int kX = 140, kY = 96;

  cTestPage() : cDialog(101, nullptr, 1, nullptr) {}
  static cTestPage& Get() {
    static cTestPage* s_lpPage = [] {
      auto* page = new cTestPage();
      page->CreateModeless();
      SetWindowTextA(page->GetHwnd(), "テストページ");
      SetWindowPos(page->GetHwnd(), nullptr, kX, kY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
      page->m_List.Attach(page, static_cast<WORD>(1003));
      return page;
    }();
    return *s_lpPage;
  }
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    return DefWndProc(hwnd, message, wParam, lParam);
  }
  // What the page's list would show: the watched command at each redraw.
  void RedrawList() override {
    ++m_nRedraws;
    if (m_lpWatch) m_Shown.push_back(*m_lpWatch);
  }
  void Watch(const cEdCommand* command) {
    m_lpWatch = command;
    m_Shown.clear();
    m_nRedraws = 0;
  }

  cCtrl m_List;
  const cEdCommand* m_lpWatch = nullptr;
  std::vector<cEdCommand> m_Shown;
  int m_nRedraws = 0;
};

// The chooser on the command, as the page opens it for an insertion (1) or
// an edit (0); its result.
inline int RunChooser(cEdCommand* command, int insert) {
  cTestPage& page = cTestPage::Get();
  CMDEDITCONTEXT context;
  context.lpCommand = command;
  context.bInsert = insert;
  cCommandChooserDialog chooser(kCommandChooserDialogId, &page, 1, context, &g_WindowList, &page.m_List,
                                insert ? 0 : 1);
  return static_cast<int>(chooser.DoModal(0));
}

// A control bound to a field of a record (R: a movement or shot record), for
// the tests that show a stored record and OK values given through the
// controls: its type (E edit, C check box, L combobox row), its id, and the
// field's value stored before and given after.
enum { E = 0, C = 1, L = 2 };
template <class R>
struct RECORDFIELD {
  std::function<int(const R&)> get;
  std::function<void(R&, int)> set;
};
template <class R>
struct RECORDCTRL {
  int nType;
  int nId;
  RECORDFIELD<R> field;
  int nStored, nGiven;
};
// Reads and writes a field of any width (an array element too) through an int.
#define RECORD_FIELD(R, member)                                                                          \
  RECORDFIELD<R> {                                                                                       \
    [](const R& r) { return static_cast<int>(r.member); },                                               \
        [](R& r, int v) { r.member = static_cast<std::remove_reference_t<decltype(r.member)>>(v); } \
  }
template <class R>
std::vector<RECORDCTRL<R>> JoinedCtrls(std::vector<std::vector<RECORDCTRL<R>>> parts) {
  std::vector<RECORDCTRL<R>> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
// What the control shows: an edit's number, a check box's 0 or 1, a row.
template <class R>
int ShownValue(HWND dialog, const RECORDCTRL<R>& c) {
  return c.nType == E ? std::stoi(Text(dialog, c.nId)) : c.nType == C ? Checked(dialog, c.nId) : Row(dialog, c.nId);
}

// A new command of the chooser's button, OKed with its defaults: the page's
// list redraws from the command as OK stored it, in that summary line.
struct CHOOSERSUMMARY {
  int nButton;
  const char *lpCaption, *lpLine;
};
inline void ExpectOkedSummaries(std::initializer_list<CHOOSERSUMMARY> cases) {
  for (const CHOOSERSUMMARY& c : cases) {
    cEdCommand command;
    cTestPage::Get().Watch(&command);
    Script().Then("コマンド", [&](HWND chooser) { Press(chooser, c.nButton); });
    Script().Then(c.lpCaption, [](HWND dialog) { Press(dialog, 1000); });
    EXPECT_EQ(RunChooser(&command, 1), 1) << c.lpCaption;
    ASSERT_TRUE(Script().Done());
    ASSERT_FALSE(cTestPage::Get().m_Shown.empty());
    cString line;
    CommandSummary(line, cTestPage::Get().m_Shown.back());
    EXPECT_EQ(line, c.lpLine) << c.lpCaption;
  }
}

class cCommandWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(editor_win_test::cInProcessEditor::Get().Ready());
    Script().Clear();
    editor_win_test::Boxes().shown.clear();
    editor_win_test::Boxes().answers.clear();
  }
  void TearDown() override {
    EXPECT_FALSE(Script().TimedOut()) << "a dialog the script waited for never showed";
    Script().Clear();
    cTestPage::Get().Watch(nullptr);
  }
};

}  // namespace command_test
