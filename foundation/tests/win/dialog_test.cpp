#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/tests/win/window_fixture.h"
#include "foundation/win/dialog.h"
#include "test_dialog.h"

namespace {

constexpr UINT WM_RUN_SCRIPT = WM_APP + 1;
constexpr UINT WM_RUN_CHECK = WM_APP + 2;

// A bound control that counts what the routing gives it.
struct CountingData {
  WORD wID = 0;
  int nType = CTRL_EDITVAL;
};
class cCountingCtrl : public cCtrl {
 public:
  void Attach(cDialog* dialog, const CountingData& data) {
    cCtrl::Attach(dialog, data.wID);
    m_nType = data.nType;
  }
  void OnChange() override { ++nChange; }
  void OnKillFocus() override { ++nKillFocus; }
  void OnRedrawOff() override { ++nAfter; }
  void OnKeyDown(int key, LPARAM, int) override { keys.push_back(key); }
  int nChange = 0, nKillFocus = 0, nAfter = 0;
  std::vector<int> keys;
};

class cTestDialog : public cDialog {
 public:
  std::function<void(cTestDialog&)> m_Script;
  std::function<void(cTestDialog&)> m_Check;
  std::function<void(cTestDialog&)> m_OnTimer;
  std::function<void(cTestDialog&, WPARAM)> m_OnKeyUp;
  // The dialog keeps the focus that it takes, as the editor's map window does.
  int m_bKeepFocus = 0;
  cCtrlGroups<cCountingCtrl, CountingData> m_Counting;
  cCtrlGroups<cStringCtrl, STRINGDATA> m_Strings;
  std::vector<UINT> m_Messages;
  std::vector<WPARAM> m_KeyDowns;
  int m_nPainted = 0;

  void AddCounting(WORD id, int type) {
    m_Counting.resize(m_Counting.size() + 1);
    m_Counting.back().m_Data.wID = id;
    m_Counting.back().m_Data.nType = type;
  }

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    cDialog::OnInitDialog(wParam, lParam);
    AttachGroups(m_Strings);
    AttachGroups(m_Counting);
    PostMessageA(m_hWnd, WM_RUN_SCRIPT, 0, 0);
  }
  void OnPaint() override { ++m_nPainted; }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    cDialog::OnCommand(wParam, lParam);
    if (LOWORD(wParam) == IDCANCEL) Close(IDCANCEL);
  }
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    m_Messages.push_back(message);
    if (message == WM_KEYDOWN) m_KeyDowns.push_back(wParam);
    if (message == WM_RUN_SCRIPT && m_Script) m_Script(*this);
    if (message == WM_RUN_CHECK && m_Check) m_Check(*this);
    if (message == WM_TIMER && m_OnTimer) m_OnTimer(*this);
    if (message == WM_KEYUP && m_OnKeyUp) m_OnKeyUp(*this, wParam);
    const int handled = DefWndProc(hwnd, message, wParam, lParam);
    return message == WM_SETFOCUS && m_bKeepFocus ? 1 : handled;
  }
  int Saw(UINT message) const {
    int n = 0;
    for (UINT m : m_Messages) n += m == message;
    return n;
  }
  cCountingCtrl& Counting(int i) { return m_Counting.At(i).m_Ctrl; }
};

class DialogTest : public cWindowTest {};

// Each key pressed and released in turn, through the system's input.
void PressKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> in;
  for (WORD key : keys)
    for (DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT i = {};
      i.type = INPUT_KEYBOARD;
      i.ki.wVk = key;
      i.ki.dwFlags = flags;
      in.push_back(i);
    }
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

}  // namespace

TEST_F(DialogTest, ModalRunFlagsHideAndDisableTheWindowListAndRestoreIt) {
  cTestWindow other;
  HWND hOther = other.Create("other", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  cWindowList list;
  list.Add(&other);
  cTestDialog dlg;
  dlg.Init(IDD_TEST, &m_Main, 0, &list);
  BOOL visible = TRUE, enabled = TRUE;
  INT_PTR nested = -1;
  dlg.m_Script = [&](cTestDialog& d) {
    visible = IsWindowVisible(hOther);
    enabled = IsWindowEnabled(hOther);
    nested = d.DoModal(0);  // already open: no second window
    d.Close(7);
  };
  EXPECT_EQ(dlg.DoModal(DLG_HIDE_LIST | DLG_DISABLE_LIST), 7);
  EXPECT_FALSE(visible);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(nested, 0);
  EXPECT_TRUE(IsWindowVisible(hOther));
  EXPECT_TRUE(IsWindowEnabled(hOther));
  EXPECT_EQ(dlg.GetHwnd(), nullptr);
  EXPECT_EQ(dlg.GetResult(), 7);
  // A second run of the same object opens a fresh window.
  dlg.m_Script = [](cTestDialog& d) { d.Close(3); };
  EXPECT_EQ(dlg.DoModal(0), 3);
  DestroyWindow(hOther);
}

TEST_F(DialogTest, CommandsAreRoutedToTheBoundControlsByType) {
  cTestDialog dlg;
  dlg.Init(IDD_TEST, &m_Main, 0, nullptr);
  dlg.AddCounting(IDC_EDIT, CTRL_BUTTON);  // same id, other type: passed over
  dlg.AddCounting(IDC_EDIT, CTRL_STRING);
  dlg.AddCounting(IDC_COMBO, CTRL_COMBO);
  dlg.AddCounting(IDC_LIST, CTRL_LIST);
  dlg.m_Script = [](cTestDialog& d) {
    HWND h = d.GetHwnd();
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_EDIT, EN_UPDATE), 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_EDIT, EN_KILLFOCUS), 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_EDIT, EN_SETFOCUS), 0);  // not served
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_COMBO, CBN_SELCHANGE), 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_COMBO, CBN_DROPDOWN), 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_SELCHANGE), 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_KILLFOCUS), 0);
    // A real edit change comes through the same road.
    SendDlgItemMessageA(h, IDC_EDIT, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("x"));
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  // Close emptied the registry; the groups still hold the controls.
  EXPECT_EQ(dlg.Counting(0).nChange + dlg.Counting(0).nKillFocus, 0);
  EXPECT_EQ(dlg.Counting(1).nChange, 2);
  EXPECT_EQ(dlg.Counting(1).nKillFocus, 1);
  EXPECT_EQ(dlg.Counting(2).nChange, 1);
  EXPECT_EQ(dlg.Counting(3).nChange, 1);
  EXPECT_EQ(dlg.Counting(3).nKillFocus, 1);
  EXPECT_GE(dlg.Counting(3).nAfter, 7);  // after every command
}

TEST_F(DialogTest, MissingControlIdIsReportedAndClosesTheMainWindow) {
  cCtrlGroups<cCountingCtrl, CountingData> groups(1);
  groups.At(0).m_Data.wID = 5;
  groups.At(0).m_Ctrl.Attach(nullptr, groups.At(0).m_Data);
  EXPECT_EQ(FindCtrl(groups, 5), &groups.At(0).m_Ctrl);

  // The game: silent while the trace log is off, then WM_CLOSE is posted.
  SetLogFile(0, "trace_dialog.txt");
  EXPECT_EQ(FindCtrl(groups, 1234), nullptr);
  EXPECT_TRUE(Boxes().empty());
  PumpMessages();
  EXPECT_EQ(m_Main.Saw(WM_CLOSE), 1);

  // With the trace log on the box shows; the main window is still only asked
  // to close, so that the editor's close can offer to save.
  SetLogFile(1, "trace_dialog.txt");
  EXPECT_EQ(FindCtrl(groups, 1234), nullptr);
  SetLogFile(0, "trace_dialog.txt");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "コントロールID 【1234】 が見つかりません！");
  PumpMessages();
  EXPECT_EQ(m_Main.Saw(WM_CLOSE), 2);
  EXPECT_TRUE(IsWindow(m_hMain));
}

TEST_F(DialogTest, KeyboardHookPostsHookKeysAndLetsTabThrough) {
  cTestDialog dlg;
  dlg.Init(IDD_TEST, &m_Main, 0, nullptr);
  dlg.AddCounting(IDC_EDIT, CTRL_STRING);
  int hookMessages = 0;
  dlg.m_Script = [](cTestDialog& d) {
    SetActiveWindow(d.GetHwnd());
    ASSERT_EQ(GetActiveWindow(), d.GetHwnd());
    ASSERT_EQ(IsKeyboardHookInstalled(), 1);
    d.m_Messages.clear();
    d.m_KeyDowns.clear();
    cHook::HookProc(HC_ACTION, VK_SPACE, 0x00390001);
    cHook::HookProc(HC_ACTION, VK_F8, 0x00420001);
    cHook::HookProc(HC_ACTION, VK_TAB, 0x000F0001);
    cHook::HookProc(HC_ACTION, 'A', 0x001E0001);
    cHook::HookProc(HC_NOREMOVE, 'B', 0x00300001);  // peeked only: ignored
    cHook::HookProc(HC_ACTION, 'A', static_cast<LPARAM>(0xC01E0001u));  // released
    PostMessageA(d.GetHwnd(), WM_RUN_CHECK, 0, 0);
  };
  dlg.m_Check = [&](cTestDialog& d) {
    hookMessages = d.Saw(WM_HOOKKEY);
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_EQ(hookMessages, 2);
  EXPECT_EQ(dlg.m_KeyDowns, (std::vector<WPARAM>{VK_SPACE, VK_F8, 'A'}));
  EXPECT_EQ(dlg.Saw(WM_KEYUP), 1);
  // A modal dialog hands every key press to its controls.
  EXPECT_EQ(dlg.Counting(0).keys, (std::vector<int>{VK_SPACE, VK_F8, 'A'}));
  EXPECT_EQ(IsHookKey(VK_DELETE), 1);
  EXPECT_EQ(IsHookKey(VK_F9), 0);
  EXPECT_EQ(IsHookKey(VK_RETURN), 0);
}

TEST_F(DialogTest, ModelessDialogJoinsItsListAndGivesNoKeysToControls) {
  cWindowList list;
  cTestDialog dlg;
  dlg.Init(IDD_TEST, &m_Main, 0, &list);
  dlg.AddCounting(IDC_EDIT, CTRL_STRING);
  HWND h = dlg.CreateModeless();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(dlg.IsModeless(), 1);
  EXPECT_EQ(list.Contains(&dlg), 1);
  EXPECT_EQ(cDialog::FromWindow(h), &dlg);
  SendMessageA(h, WM_KEYDOWN, 'Q', 0);
  EXPECT_TRUE(dlg.Counting(0).keys.empty());

  // Ctrl combinations are left to the editor's accelerators.
  SetActiveWindow(h);
  ASSERT_EQ(GetActiveWindow(), h);
  dlg.m_KeyDowns.clear();
  cHook::HookProc(HC_ACTION, VK_CONTROL, 0x001D0001);
  cHook::HookProc(HC_ACTION, 'C', 0x002E0001);
  cHook::HookProc(HC_ACTION, VK_CONTROL, static_cast<LPARAM>(0xC01D0001u));
  cHook::HookProc(HC_ACTION, 'D', 0x00200001);
  PumpMessages();
  EXPECT_EQ(dlg.m_KeyDowns, (std::vector<WPARAM>{'D'}));

  // Ctrl released in a window without a hook (a file dialog) is not held
  // for the next key here.
  dlg.m_KeyDowns.clear();
  cHook::HookProc(HC_ACTION, VK_CONTROL, 0x001D0001);
  SetActiveWindow(m_Main.GetHwnd());
  ASSERT_EQ(GetActiveWindow(), m_Main.GetHwnd());
  cHook::HookProc(HC_ACTION, VK_CONTROL, static_cast<LPARAM>(0xC01D0001u));
  SetActiveWindow(h);
  cHook::HookProc(HC_ACTION, 'E', 0x00120001);
  PumpMessages();
  EXPECT_EQ(dlg.m_KeyDowns, (std::vector<WPARAM>{'E'}));
  EXPECT_EQ(IsHookCtrlHeld(), 0);
  dlg.Close(0);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(list.Contains(&dlg), 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DialogTest, FullWidthNameEditTakesThreeDoubleByteCharacters) {
  cTestDialog dlg;
  dlg.Init(IDD_TEST, &m_Main, 0, nullptr);
  std::string name = "あいうえお";  // too long: cut when attached
  dlg.m_Strings.resize(1);
  dlg.m_Strings.At(0).m_Data.Set(IDC_NAME, &name, 3, 1);
  std::string atAttach, afterThree, afterFourth, ascii;
  dlg.m_Script = [&](cTestDialog& d) {
    HWND edit = GetDlgItem(d.GetHwnd(), IDC_NAME);
    GetDlgItemString(d.GetHwnd(), IDC_NAME, &atAttach, 64);
    SetDlgItemString(d.GetHwnd(), IDC_NAME, "");
    for (const char* c : {"あ", "い", "う"}) {
      SendMessageA(edit, EM_SETSEL, 100, 100);
      SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c));
    }
    GetDlgItemString(d.GetHwnd(), IDC_NAME, &afterThree, 64);
    SendMessageA(edit, EM_SETSEL, 100, 100);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("え"));
    GetDlgItemString(d.GetHwnd(), IDC_NAME, &afterFourth, 64);
    d.CtrlsToData();
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_EQ(atAttach, "あいう");
  EXPECT_EQ(afterThree, "あいう");
  EXPECT_EQ(afterFourth, "あいう");
  EXPECT_EQ(name, "あいう");
}

TEST_F(DialogTest, DlgItemStringNeverEndsInHalfAPair) {
  cTestDialog dlg;
  dlg.Init(IDD_TEST, &m_Main, 0, nullptr);
  std::string cut, whole;
  dlg.m_Script = [&](cTestDialog& d) {
    SetDlgItemString(d.GetHwnd(), IDC_EDIT, "aあい");
    GetDlgItemString(d.GetHwnd(), IDC_EDIT, &cut, 5);  // room for 4 bytes: "aあ" and half of "い"
    GetDlgItemString(d.GetHwnd(), IDC_EDIT, &whole, 5120);
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_EQ(cut, "aあ");
  EXPECT_EQ(whole, "aあい");
}

TEST_F(DialogTest, ScrollBarControlsScrollTheClientArea) {
  SetDialogScrollBarIds(IDC_HSCROLL, IDC_VSCROLL);
  cTestDialog dlg;
  dlg.Init(IDD_SCROLL, &m_Main, 0, nullptr);
  dlg.SetLayout(200, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, kScrollCtrlHorz | kScrollCtrlVert);
  int vpos = -1, hpos = -1, painted = 0;
  RECT client = {}, vbar = {}, hbar = {};
  dlg.m_Script = [&](cTestDialog& d) {
    HWND v = GetDlgItem(d.GetHwnd(), IDC_VSCROLL);
    HWND hb = GetDlgItem(d.GetHwnd(), IDC_HSCROLL);
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0};
    SetScrollInfo(v, SB_CTL, &si, TRUE);
    SetScrollInfo(hb, SB_CTL, &si, TRUE);
    d.m_nPainted = 0;
    SendMessageA(d.GetHwnd(), WM_KEYDOWN, VK_NEXT, 0);   // page down
    SendMessageA(d.GetHwnd(), WM_KEYDOWN, VK_RIGHT, 0);  // one to the right
    SendMessageA(d.GetHwnd(), WM_KEYDOWN, VK_HOME, 0);   // page left: already at 0 after... 1 - 10
    PostMessageA(d.GetHwnd(), WM_RUN_CHECK, 0, 0);
  };
  dlg.m_Check = [&](cTestDialog& d) {
    vpos = GetScrollPos(GetDlgItem(d.GetHwnd(), IDC_VSCROLL), SB_CTL);
    hpos = GetScrollPos(GetDlgItem(d.GetHwnd(), IDC_HSCROLL), SB_CTL);
    painted = d.m_nPainted;
    GetClientRect(d.GetHwnd(), &client);
    GetWindowRect(GetDlgItem(d.GetHwnd(), IDC_VSCROLL), &vbar);
    GetWindowRect(GetDlgItem(d.GetHwnd(), IDC_HSCROLL), &hbar);
    MapWindowPoints(nullptr, d.GetHwnd(), reinterpret_cast<POINT*>(&vbar), 2);
    MapWindowPoints(nullptr, d.GetHwnd(), reinterpret_cast<POINT*>(&hbar), 2);
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  SetDialogScrollBarIds(0, 0);
  // The client area grew by the bars, which sit right of and below the
  // usable 200 x 100.
  EXPECT_EQ(client.right, 200 + GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(client.bottom, 100 + GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_EQ(vbar.left, 200);
  EXPECT_EQ(vbar.bottom, 100);
  EXPECT_EQ(hbar.top, 100);
  EXPECT_EQ(hbar.right, 200);
  EXPECT_EQ(vpos, 10);
  EXPECT_EQ(hpos, 0);      // +1, then a page back, clamped at the minimum
  EXPECT_EQ(painted, 3);   // every change repaints
}

namespace {
// The window of the thread that shows the caret, or null.
HWND CaretWindow() {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetCurrentThreadId(), &info) ? info.hwndCaret : nullptr;
}
}  // namespace

// A scroll bar that holds the focus blinks its thumb with the caret: the bars
// that scroll a dialog's client area hand the focus they are given to the
// dialog, in one move, while a bar among the dialog's controls keeps it.
TEST_F(DialogTest, TheScrollingBarsHandTheFocusToTheDialog) {
  SetDialogScrollBarIds(IDC_HSCROLL, IDC_VSCROLL);
  cTestDialog dlg;
  dlg.Init(IDD_SCROLL, &m_Main, 0, nullptr);
  dlg.SetLayout(200, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, kScrollCtrlHorz | kScrollCtrlVert);
  HWND dialog = nullptr, atStart = nullptr, focus[2] = {}, caret[2] = {}, other = nullptr, otherFocus = nullptr;
  int focusMessages[2] = {-1, -1};
  dlg.m_Script = [&](cTestDialog& d) {
    dialog = d.GetHwnd();
    SetForegroundWindow(dialog);
    atStart = GetFocus();
    const HWND bars[2] = {GetDlgItem(dialog, IDC_HSCROLL), GetDlgItem(dialog, IDC_VSCROLL)};
    for (int i = 0; i < 2; ++i) {
      d.m_Messages.clear();
      SetFocus(bars[i]);
      focus[i] = GetFocus();
      caret[i] = CaretWindow();
      focusMessages[i] = d.Saw(WM_SETFOCUS);
    }
    other = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 16, 40, dialog,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(1010)), nullptr, nullptr);
    {
      cScrollCtrl bound;
      SCROLLDATA data;
      data.wID = 1010;
      bound.Attach(&d, data);
      SetFocus(other);
      otherFocus = GetFocus();
      SetFocus(dialog);
    }
    DestroyWindow(other);
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  SetDialogScrollBarIds(0, 0);
  EXPECT_EQ(atStart, dialog);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(focus[i], dialog) << i;
    EXPECT_EQ(caret[i], nullptr) << i;
    EXPECT_EQ(focusMessages[i], 1) << i;
  }
  EXPECT_EQ(otherFocus, other);
}

namespace {
// Stands behind the bound scroll bar's own procedure and counts what reaches it.
std::vector<UINT> s_BarMessages;
WNDPROC s_BarProc = nullptr;
LRESULT CALLBACK BarSpyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  s_BarMessages.push_back(message);
  return CallWindowProcA(s_BarProc, hwnd, message, wParam, lParam);
}
int BarSaw(UINT message) {
  int n = 0;
  for (UINT m : s_BarMessages) n += m == message;
  return n;
}
}  // namespace

TEST_F(DialogTest, BoundScrollBarKeepsTheRightButtonReleaseFromTheSystem) {
  constexpr WORD kBarId = 1010;
  cTestDialog dlg;
  dlg.Init(IDD_TEST, &m_Main, 0, nullptr);
  int rbuttonUp = -1, moves = -1, destroys = -1;
  bool propSet = false;
  dlg.m_Script = [&](cTestDialog& d) {
    HWND bar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 16, 80, d.GetHwnd(),
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBarId)), nullptr, nullptr);
    s_BarMessages.clear();
    s_BarProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BarSpyProc)));
    {
      cScrollCtrl ctrl;
      SCROLLDATA data;
      data.wID = kBarId;
      data.nMax = 100;
      data.nPage = 10;
      ctrl.Attach(&d, data);
      propSet = GetPropA(bar, "CTRL_SCROLL_CLASS") == &ctrl;
      SendMessageA(bar, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 2));
      SendMessageA(bar, WM_RBUTTONUP, 0, MAKELPARAM(2, 2));
      SendMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
      rbuttonUp = BarSaw(WM_RBUTTONUP);
      moves = BarSaw(WM_MOUSEMOVE);
      DestroyWindow(bar);
      destroys = BarSaw(WM_DESTROY);
    }
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_TRUE(propSet);
  EXPECT_EQ(rbuttonUp, 0);  // swallowed before the scroll bar's own procedure
  EXPECT_EQ(moves, 1);      // everything else passes on
  EXPECT_EQ(destroys, 1);
}

TEST_F(DialogTest, NavigationKeysWithoutScrollBarsChangeNothing) {
  cTestDialog dlg;
  dlg.Init(IDD_TEST, &m_Main, 0, nullptr);
  int painted = -1;
  dlg.m_Script = [&](cTestDialog& d) {
    d.m_nPainted = 0;
    SendMessageA(d.GetHwnd(), WM_KEYDOWN, VK_NEXT, 0);
    SendMessageA(d.GetHwnd(), WM_KEYDOWN, VK_LEFT, 0);
    PostMessageA(d.GetHwnd(), WM_RUN_CHECK, 0, 0);
  };
  dlg.m_Check = [&](cTestDialog& d) {
    painted = d.m_nPainted;
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(dlg.Saw(WM_VSCROLL), 1);
  EXPECT_EQ(dlg.Saw(WM_HSCROLL), 1);
}

TEST_F(DialogTest, KeyboardHookSeesRealKeyPresses) {
  cTestDialog dlg;
  dlg.Init(IDD_TEST, &m_Main, 0, nullptr);
  std::string typed;
  int hookMessages = -1;
  dlg.m_Script = [&](cTestDialog& d) {
    SetForegroundWindow(d.GetHwnd());
    SetFocus(GetDlgItem(d.GetHwnd(), IDC_NAME));
    d.m_Messages.clear();
    PressKeys({VK_SPACE, 'K'});
    SetTimer(d.GetHwnd(), 1, 200, nullptr);
  };
  dlg.m_Check = [&](cTestDialog& d) {
    GetDlgItemString(d.GetHwnd(), IDC_NAME, &typed, 64);
    hookMessages = d.Saw(WM_HOOKKEY);
    d.Close(IDOK);
  };
  // The input goes through the system's queue: look after it has arrived.
  dlg.m_OnTimer = [&](cTestDialog& d) {
    KillTimer(d.GetHwnd(), 1);
    PostMessageA(d.GetHwnd(), WM_RUN_CHECK, 0, 0);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  // Space is a hook key: posted to the dialog and still typed into the edit.
  EXPECT_EQ(hookMessages, 1);
  EXPECT_EQ(typed, " k");
}

// A dialog that holds the focus itself gets its key presses from the queue:
// the hook gives it no second copy of them, of the keys it hands on as they
// are nor of those it hands on past the controls (Delete, the function keys).
TEST_F(DialogTest, ADialogWithTheFocusGetsEachKeyPressOnce) {
  cTestDialog dlg;
  dlg.Init(IDD_TEST, &m_Main, 0, nullptr);
  dlg.m_bKeepFocus = 1;
  bool focused = false;
  std::vector<WPARAM> keyDowns;
  int keyUps = -1;
  dlg.m_Script = [&](cTestDialog& d) {
    SetForegroundWindow(d.GetHwnd());
    SetFocus(d.GetHwnd());
    focused = GetFocus() == d.GetHwnd();
    d.m_Messages.clear();
    d.m_KeyDowns.clear();
    PressKeys({'Q', VK_NEXT, VK_DELETE, VK_F5});
    // Only against a hang: the check follows the last release.
    SetTimer(d.GetHwnd(), 1, 10000, nullptr);
  };
  // The hook posts its copies as it takes each press from the queue, and
  // posted messages come before the next input: whatever copy there is of
  // the last release is in the queue before the check.
  bool checking = false;
  dlg.m_OnKeyUp = [&](cTestDialog& d, WPARAM key) {
    if (key != VK_F5 || checking) return;
    checking = true;
    PostMessageA(d.GetHwnd(), WM_RUN_CHECK, 0, 0);
  };
  dlg.m_OnTimer = [](cTestDialog& d) { PostMessageA(d.GetHwnd(), WM_RUN_CHECK, 0, 0); };
  dlg.m_Check = [&](cTestDialog& d) {
    KillTimer(d.GetHwnd(), 1);
    keyDowns = d.m_KeyDowns;
    keyUps = d.Saw(WM_KEYUP);
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_TRUE(focused);
  EXPECT_TRUE(checking) << "the keys did not arrive";
  EXPECT_EQ(keyDowns, (std::vector<WPARAM>{'Q', VK_NEXT, VK_DELETE, VK_F5}));
  EXPECT_EQ(keyUps, 4);
}

// Escape and Enter on a dropped list close the list only: the hook must not
// hand them on to the dialog, whose Cancel would end it (and the dialogs
// under it) with the author's work. With the list closed Escape cancels.
TEST_F(DialogTest, KeysOnADroppedListCloseOnlyTheList) {
  cTestDialog dlg;
  dlg.Init(IDD_TEST, &m_Main, 0, nullptr);
  struct Step {
    WORD wKey;
    int bDrop;
  };
  const Step steps[] = {{VK_ESCAPE, 1}, {VK_RETURN, 1}, {VK_ESCAPE, 0}};
  struct Seen {
    int bDroppedBefore = -1, bAliveAfter = 0, bDroppedAfter = -1;
  } seen[3];
  int step = 0;
  auto press = [&](cTestDialog& d) {
    HWND combo = GetDlgItem(d.GetHwnd(), IDC_COMBO);
    SetForegroundWindow(d.GetHwnd());
    SetFocus(combo);
    if (steps[step].bDrop) SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    seen[step].bDroppedBefore = static_cast<int>(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    INPUT in[2] = {};
    for (int i = 0; i < 2; ++i) {
      in[i].type = INPUT_KEYBOARD;
      in[i].ki.wVk = steps[step].wKey;
      in[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(2, in, sizeof(INPUT));
    // The input goes through the system's queue: look after it has arrived.
    SetTimer(d.GetHwnd(), 1, 300, nullptr);
  };
  dlg.m_Script = [&](cTestDialog& d) {
    HWND combo = GetDlgItem(d.GetHwnd(), IDC_COMBO);
    for (const char* row : {"なし", "キャラ変数1", "キャラ変数2"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    press(d);
  };
  dlg.m_OnTimer = [&](cTestDialog& d) {
    KillTimer(d.GetHwnd(), 1);
    seen[step].bAliveAfter = 1;
    seen[step].bDroppedAfter = static_cast<int>(SendMessageA(GetDlgItem(d.GetHwnd(), IDC_COMBO), CB_GETDROPPEDSTATE, 0, 0));
    if (++step < 3) {
      press(d);
      return;
    }
    d.Close(99);  // the last Escape should have cancelled
  };
  EXPECT_EQ(dlg.DoModal(0), IDCANCEL);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].bDroppedBefore, 1);
    EXPECT_EQ(seen[i].bAliveAfter, 1);
    EXPECT_EQ(seen[i].bDroppedAfter, 0);
  }
  EXPECT_EQ(seen[2].bDroppedBefore, 0);
  EXPECT_EQ(seen[2].bAliveAfter, 0);
}
