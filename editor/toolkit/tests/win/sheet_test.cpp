// Modeless dialogs and property sheets under the editor loop's
// pre-translation, accelerators of windows and pages, scrolling while the
// mouse is dragged, popup clicks, toolbars and the small window helpers.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/toolkit/dialog_extras.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "editor/toolkit/file_helpers_win.h"
#include "editor/toolkit/kept_edit.h"
#include "editor/toolkit/prop_sheet.h"
#include "tools/testing/bmp_bytes.h"
#include "editor/toolkit/tests/win/toolkit_dialog.h"
#include "editor/toolkit/tests/win/toolbar_images.h"
#include "editor/toolkit/tests/win/toolkit_test.h"
#include "editor/toolkit/toolbar.h"
#include "foundation/log.h"
#include "foundation/tests/win/window_fixture.h"

namespace {
const int s_bCommonControls = [] {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
  return InitCommonControlsEx(&icc) ? 1 : 0;
}();

constexpr UINT WM_TEST_PING = WM_APP + 7;

int Count(const std::vector<WPARAM>& commands, WORD id) {
  int n = 0;
  for (WPARAM w : commands) n += LOWORD(w) == id;
  return n;
}

void PressF2() { SendKeys({{VK_F2, true}, {VK_F2, false}}); }

// A page that counts what its sheet tells it.
class cTestPage : public cPropPage {
 public:
  cTestPage(WORD templateId, cWindow* parent, cWindowList* windows) : cPropPage(templateId, parent, windows) {}
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    cPropPage::OnInitDialog(wParam, lParam);
    m_Edit.m_Data.Set(IDC_PAGE_EDIT, &m_strText, 20, 0);
    RegisterCtrl(m_Edit);
    if (GetDlgItem(m_hWnd, IDC_VAL_INT)) {
      m_Number.m_Data.Set(IDC_VAL_INT, &m_nNumber, 16, 207, 0, 1);
      RegisterCtrl(m_Number);
    }
    AddAccelerator(m_hWnd, IDA_TEST);
    SetInitialised(1);
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    cPropPage::OnCommand(wParam, lParam);
    m_Commands.push_back(wParam);
    EndPageCommand();
  }
  void OnSetActive() override { ++m_nActive; }
  void OnApply() override {
    ++m_nApplied;
    CtrlsToData();
  }
  void OnPaint() override { ++m_nPainted; }
  // What the page edits: the texts its edits show.
  int KeepEdited() override {
    std::string text, number;
    m_Edit.m_Ctrl.GetText(&text);
    if (m_Number.m_Ctrl.GetHwnd()) m_Number.m_Ctrl.GetText(&number);
    return m_Shown.Keep(text + "|" + number);
  }
  cKeptEdit<std::string> m_Shown;
  std::vector<WPARAM> m_Commands;
  int m_nActive = 0, m_nApplied = 0, m_nPainted = 0;
  std::string m_strText;
  cStringGroup m_Edit;
  int m_nNumber = 50;
  cEditValGroup<int> m_Number;
};

class cTestSheet : public cPropSheet {
 public:
  cTestSheet(cDialog* parent, cWindowList* windows, cPropSheet** slot, int* remembered) : cPropSheet(1, parent, windows) {
    Register(slot);
    for (WORD id : {IDD_PAGE1, IDD_PAGE2, IDD_PAGE3}) {
      m_lpPage[m_nPages] = new cTestPage(id, parent, windows);
      AddPage(m_lpPage[m_nPages++]);
    }
    m_lpPage[0]->RememberPageIn(remembered);
  }
  ~cTestSheet() override {
    for (int i = 0; i < m_nPages; ++i) delete m_lpPage[i];
    ++s_nDeleted;
  }
  cTestPage* m_lpPage[3] = {};
  int m_nPages = 0;
  static int s_nDeleted;
};
int cTestSheet::s_nDeleted = 0;

class SheetTest : public cWindowTest {};
}  // namespace

TEST_F(SheetTest, ModelessDialogsHideAndDisableTheOthersMeanwhile) {
  cWindowList windows;
  cToolkitDialog a(IDD_TOOLS, &m_Main, &windows), b(IDD_TOOLS, &m_Main, &windows);
  a.CreateModeless(0, 1);
  HWND ha = a.GetHwnd();
  ASSERT_NE(ha, nullptr);
  b.CreateModeless(DLG_HIDE_LIST | DLG_DISABLE_LIST, 1);
  HWND hb = b.GetHwnd();
  EXPECT_FALSE(IsWindowVisible(ha));
  EXPECT_FALSE(IsWindowEnabled(ha));
  EXPECT_TRUE(IsWindowVisible(hb));
  // Opening it again closes the open one first. Its window was the program's
  // active one with nothing else to activate: the deactivation that reaches
  // it after WM_DESTROY must not bring its handle back.
  b.CreateModeless(DLG_DISABLE_LIST, 0);
  EXPECT_FALSE(IsWindow(hb));
  hb = b.GetHwnd();
  EXPECT_FALSE(IsWindowVisible(hb));
  EXPECT_TRUE(IsWindowVisible(ha));  // the first one's window gave its flags back
  EXPECT_FALSE(IsWindowEnabled(ha));
  b.Close(0);
  EXPECT_TRUE(IsWindowEnabled(ha));
  EXPECT_EQ(windows.m_Windows.size(), 1u);
  // A dialog that cannot be made gives the others back at once, the hidden
  // ones too, and asks the editor to close.
  SetLogFile(1, "EC_Sheets.txt");
  cToolkitDialog broken(4444, &m_Main, &windows);
  broken.CreateModeless(DLG_HIDE_LIST | DLG_DISABLE_LIST, 1);
  SetLogFile(0, "EC_Sheets.txt");
  EXPECT_EQ(broken.GetHwnd(), nullptr);
  EXPECT_TRUE(IsWindowVisible(ha));
  EXPECT_TRUE(IsWindowEnabled(ha));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "システムリソース不足です！");
  PumpMessages();
  EXPECT_EQ(m_Main.Saw(WM_CLOSE), 1);
  // One that took nothing gives nothing: a window disabled before stays so.
  EnableWindow(ha, FALSE);
  SetLogFile(1, "EC_Sheets.txt");
  broken.CreateModeless(0, 1);
  SetLogFile(0, "EC_Sheets.txt");
  EXPECT_FALSE(IsWindowEnabled(ha));
  PumpMessages();
  a.Close(0);
  EXPECT_TRUE(windows.IsEmpty());
}

TEST_F(SheetTest, OnlyTheWindowInFrontGetsItsAccelerators) {
  cWindowList windows;
  cToolkitDialog a(IDD_TOOLS, &m_Main, &windows), b(IDD_TOOLS, &m_Main, &windows);
  for (cToolkitDialog* d : {&a, &b}) {
    d->m_Init = [](cToolkitDialog& self) { self.AddAccelerator(self.GetHwnd(), IDA_TEST); };
    d->m_Command = [](cToolkitDialog&, WPARAM) { return 1; };
    d->CreateModeless(0, 1);
  }
  PumpThrough(windows, nullptr, 50);
  SetForegroundWindow(a.GetHwnd());
  SetActiveWindow(a.GetHwnd());
  PressF2();
  PumpThrough(windows, [&] { return Count(a.m_Commands, ID_TEST_KEY) == 1; }, 1500);
  SetForegroundWindow(b.GetHwnd());
  SetActiveWindow(b.GetHwnd());
  PressF2();
  PumpThrough(windows, [&] { return Count(b.m_Commands, ID_TEST_KEY) == 1; }, 1500);
  EXPECT_EQ(Count(a.m_Commands, ID_TEST_KEY), 1);
  EXPECT_EQ(Count(b.m_Commands, ID_TEST_KEY), 1);
  a.Close(0);
  b.Close(0);
}

TEST_F(SheetTest, PropertySheetPagesAndTheirDisposal) {
  cWindowList windows;
  cToolkitDialog opener(IDD_TOOLS, &m_Main, &windows);
  opener.CreateModeless(0, 1);
  cPropSheet* slot = nullptr;
  int remembered = -1;
  cTestSheet::s_nDeleted = 0;
  auto* sheet = new cTestSheet(&opener, &windows, &slot, &remembered);
  slot = sheet;
  sheet->RedrawCurrentPage();  // no window yet: nothing
  sheet->Create("データ");
  HWND hs = sheet->GetHwnd();
  ASSERT_NE(hs, nullptr);
  char caption[32] = {};
  GetWindowTextA(hs, caption, sizeof(caption));
  EXPECT_STREQ(caption, "データ");
  // The opener's remembered page opens in front.
  sheet->SetCurPage(2);
  PumpThrough(windows, nullptr, 50);
  cTestPage* p1 = sheet->m_lpPage[0];
  cTestPage* p3 = sheet->m_lpPage[2];
  EXPECT_EQ(sheet->GetCurPage(), 2);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(hs, PSM_GETCURRENTPAGEHWND, 0, 0)), p3->GetHwnd());
  EXPECT_EQ(p3->m_nActive, 1);
  EXPECT_EQ(p3->GetSheetWindow(), hs);
  EXPECT_EQ(p3->GetOwnerSheet(), sheet);
  EXPECT_EQ(p3->GetParentClass(), &opener);
  EXPECT_EQ(GetWindowLongPtrA(hs, GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
  p1->m_nPainted = p3->m_nPainted = 0;
  sheet->RedrawCurrentPage();
  EXPECT_EQ(p3->m_nPainted, 1);
  EXPECT_EQ(p1->m_nPainted, 0);
  // Only a command that changed what a page edits enables Apply.
  HWND apply = GetDlgItem(hs, 0x3021);
  sheet->SetCurPage(0);
  EXPECT_FALSE(IsWindowEnabled(apply)) << "opening and showing pages changes nothing";
  // The page showing its values again notifies the page, not the sheet.
  p1->m_strText = "shown";
  const int editCommands = Count(p1->m_Commands, IDC_PAGE_EDIT);
  p1->DataToCtrls();
  EXPECT_EQ(Count(p1->m_Commands, IDC_PAGE_EDIT), editCommands + 2);  // EN_UPDATE, EN_CHANGE
  EXPECT_FALSE(IsWindowEnabled(apply));
  SendMessageA(p1->GetHwnd(), WM_COMMAND, MAKEWPARAM(IDC_PAGE_BUTTON, BN_CLICKED), 0);
  EXPECT_FALSE(IsWindowEnabled(apply)) << "a click that changes nothing";
  SetDlgItemTextA(p1->GetHwnd(), IDC_PAGE_EDIT, "typed");
  EXPECT_TRUE(IsWindowEnabled(apply));
  HoldForScreenshot();
  // The page accelerators work on the page in front of the active sheet only.
  SetForegroundWindow(hs);
  SetActiveWindow(hs);
  PressF2();
  PumpThrough(windows, [&] { return Count(p1->m_Commands, ID_TEST_KEY) == 1; }, 1500);
  sheet->SetCurPage(2);
  PressF2();
  PumpThrough(windows, [&] { return Count(p3->m_Commands, ID_TEST_KEY) == 1; }, 1500);
  SetForegroundWindow(opener.GetHwnd());
  SetActiveWindow(opener.GetHwnd());
  PressF2();
  PumpThrough(windows, nullptr, 300);
  EXPECT_EQ(Count(p1->m_Commands, ID_TEST_KEY), 1);
  EXPECT_EQ(Count(p3->m_Commands, ID_TEST_KEY), 1);
  EXPECT_EQ(Count(sheet->m_lpPage[1]->m_Commands, ID_TEST_KEY), 0);
  // OK: the next message disposes of the sheet and is still delivered.
  sheet->SetCurPage(1);
  PropSheet_PressButton(hs, PSBTN_OK);
  EXPECT_EQ(slot, sheet);
  PostMessageA(m_hMain, WM_TEST_PING, 0, 0);
  PumpThrough(windows, [&] { return m_Main.Saw(WM_TEST_PING) == 1; }, 1500);
  EXPECT_EQ(m_Main.Saw(WM_TEST_PING), 1);
  EXPECT_EQ(slot, nullptr);
  EXPECT_FALSE(IsWindow(hs));
  EXPECT_EQ(cTestSheet::s_nDeleted, 1);
  EXPECT_EQ(remembered, 1);
  EXPECT_TRUE(windows.m_Sheets.empty());
  EXPECT_EQ(windows.m_Windows.size(), 1u);  // only the opener
  EXPECT_TRUE(Boxes().empty());
  opener.Close(0);
}

// Applied while the focus is still in a numeric edit (from the keyboard), the
// edit shows what the apply stored: the number typed, within the limits.
TEST_F(SheetTest, ApplyShowsTypedNumbersWithinTheirLimits) {
  cWindowList windows;
  cToolkitDialog opener(IDD_TOOLS, &m_Main, &windows);
  opener.CreateModeless(0, 1);
  cPropSheet* slot = nullptr;
  int remembered = -1;
  auto* sheet = new cTestSheet(&opener, &windows, &slot, &remembered);
  slot = sheet;
  sheet->Create("データ");
  HWND hs = sheet->GetHwnd();
  ASSERT_NE(hs, nullptr);
  cTestPage* page = sheet->m_lpPage[0];
  HWND edit = GetDlgItem(page->GetHwnd(), IDC_VAL_INT);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  for (char c : std::string("250")) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
  std::string typed, applied;
  page->m_Number.m_Ctrl.GetText(&typed);
  SendMessageA(hs, PSM_APPLY, 0, 0);
  page->m_Number.m_Ctrl.GetText(&applied);
  EXPECT_EQ(typed, "250");
  EXPECT_EQ(applied, "207");
  EXPECT_EQ(page->m_nNumber, 207);
  EXPECT_EQ(GetFocus(), edit);
  sheet->Destroy();
  DeleteOwned(slot);
  opener.Close(0);
}

TEST_F(SheetTest, ASheetNeverRegisteredReportsItsDestruction) {
  cWindowList windows;
  struct cLoose : cPropSheet {
    using cPropSheet::cPropSheet;
  };
  { cLoose loose(1, nullptr, &windows); }
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "ウインドウの破棄に失敗！");
}

TEST_F(SheetTest, AutoScrollStepsWhileTheMouseIsBeyondAnEdge) {
  SetDialogScrollBarIds(IDC_HSCROLL, IDC_VSCROLL);
  cToolkitDialog dlg(IDD_SCROLLED, &m_Main);
  dlg.SetLayout(200, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, kScrollCtrlHorz | kScrollCtrlVert);
  std::vector<int> nearSteps, farSteps;
  int atMinimum = -1, vertical = -1, vertUntouched = -1;
  dlg.m_Script = [&](cToolkitDialog& d) {
    HWND h = d.GetHwnd();
    // Room on every side for the mouse beyond the edges.
    SetWindowPos(h, nullptr, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50, 0};
    SetScrollInfo(GetDlgItem(h, IDC_HSCROLL), SB_CTL, &si, TRUE);
    SetScrollInfo(GetDlgItem(h, IDC_VSCROLL), SB_CTL, &si, TRUE);
    POINT origin = d.GetUsableOriginOnScreen();
    auto mouseAt = [&](int x, int y) {
      SetCursorPos(origin.x + x, origin.y + y);
      d.UpdateMouse(1, MOUSE_ALL);
    };
    int hpos = -1, vpos = -1;
    // A far step first empties the left counter, whatever came before.
    mouseAt(-40, 50);
    d.AutoScroll(&hpos, &vpos);
    for (int i = 0; i < 16; ++i) {
      int before = hpos;
      mouseAt(-10, 50);
      d.AutoScroll(&hpos, &vpos);
      if (hpos != before) nearSteps.push_back(i + 1);
    }
    for (int i = 0; i < 3; ++i) {
      int before = hpos;
      mouseAt(-40, 50);
      d.AutoScroll(&hpos, &vpos);
      if (hpos != before) farSteps.push_back(hpos);
    }
    vertUntouched = vpos;
    SetScrollPos(GetDlgItem(h, IDC_HSCROLL), SB_CTL, 0, TRUE);
    hpos = -1;
    d.AutoScroll(&hpos, &vpos);
    atMinimum = hpos;
    mouseAt(50, 100 + 40);
    d.AutoScroll(&hpos, &vpos);
    vertical = vpos;
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  SetDialogScrollBarIds(0, 0);
  EXPECT_EQ(nearSteps, (std::vector<int>{8, 16}));
  EXPECT_EQ(farSteps, (std::vector<int>{46, 45, 44}));
  EXPECT_EQ(vertUntouched, -1);  // that axis never stepped: not written
  EXPECT_EQ(atMinimum, 0);       // the bar stays at its minimum and says so
  EXPECT_EQ(vertical, 51);
}

// A view of cells scrolls by whole cells: the bars range over the cells of
// their axis with a page of the whole cells the usable area shows; its bars
// sit at its top and bottom.
TEST_F(SheetTest, BarsAndTheScrollRangesOfAViewOfCells) {
  SetDialogScrollBarIds(IDC_HSCROLL, IDC_VSCROLL);
  cToolkitDialog dlg(IDD_SCROLLED, &m_Main);
  dlg.SetLayout(200, 100, 0, 0, 0, 0, 0, 0, 1, 1, 0, kScrollCtrlHorz | kScrollCtrlVert);
  SCROLLINFO horz = {}, vert = {};
  POINT origin = {-1, -1};
  HWND status = nullptr, tools = nullptr;
  int simple = 0, buttons = -1;
  RECT toolRect = {}, statusRect = {}, client = {};
  LayoutRect usable;
  dlg.m_Script = [&](cToolkitDialog& d) {
    HWND h = d.GetHwnd();
    status = d.CreateStatusBar(7, "", 1, 1);
    tools = d.CreateToolBar(8);
    simple = static_cast<int>(SendMessageA(status, SB_ISSIMPLE, 0, 0));
    const TOOLBARBUTTON save[] = {TOOLBARBUTTON::Make(STD_FILESAVE, 501, TBSTYLE_BUTTON, "保存")};
    d.AddStdToolbarButtons(save, 1);
    buttons = static_cast<int>(SendMessageA(tools, TB_BUTTONCOUNT, 0, 0));
    GetClientRect(h, &client);
    GetWindowRect(tools, &toolRect);
    GetWindowRect(status, &statusRect);
    MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&toolRect), 2);
    MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&statusRect), 2);
    usable = d.GetUsableArea();
    d.SetCellScrollRanges(30, 10, 32);
    horz.cbSize = vert.cbSize = sizeof(SCROLLINFO);
    horz.fMask = vert.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(GetDlgItem(h, IDC_HSCROLL), SB_CTL, &horz);
    GetScrollInfo(GetDlgItem(h, IDC_VSCROLL), SB_CTL, &vert);
    SetScrollPos(GetDlgItem(h, IDC_HSCROLL), SB_CTL, 12, TRUE);
    origin = d.GetScrollOrigin();
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  SetDialogScrollBarIds(0, 0);
  ASSERT_NE(status, nullptr);
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(simple, 1);
  EXPECT_EQ(buttons, 1) << "the toolbar takes buttons at once";
  EXPECT_EQ(toolRect.top, 0);
  EXPECT_EQ(statusRect.bottom, client.bottom);
  // The last position puts the last cell at the view's edge: no empty cell
  // past it, whatever part of a cell the view's size leaves over.
  EXPECT_GT(usable.Width(), 64);
  EXPECT_EQ(static_cast<int>(horz.nPage), usable.Width() / 32);
  EXPECT_EQ(horz.nMax - static_cast<int>(horz.nPage) + 1, 30 - (usable.Width() + 31) / 32);
  EXPECT_EQ(static_cast<int>(vert.nPage), usable.Height() / 32);
  EXPECT_EQ(vert.nMax - static_cast<int>(vert.nPage) + 1, 10 - (usable.Height() + 31) / 32);
  EXPECT_EQ(origin.x, 12);
  EXPECT_EQ(origin.y, 0);
}

// A scroll-bar control moves by lines within its range and page and says
// whether it moved, on its own bar or on the standard bar of its target.
TEST_F(SheetTest, ScrollBarsMoveByLinesWithinRangeAndPage) {
  cScrollGroup own, target;
  own.m_Data.wID = IDC_HSCROLL;
  own.m_Data.nMax = 10;
  own.m_Data.nPage = 1;
  HWND main = m_hMain;
  target.m_Data.wID = IDC_VSCROLL;
  target.m_Data.lpTarget = &main;
  target.m_Data.nBar = SB_VERT;
  target.m_Data.nMax = 20;
  target.m_Data.nPage = 5;
  std::vector<int> moved, pos;
  cToolkitDialog dlg(IDD_SCROLLED, &m_Main);
  dlg.m_Init = [&](cToolkitDialog& d) {
    d.RegisterCtrl(own);
    d.RegisterCtrl(target);
  };
  dlg.m_Script = [&](cToolkitDialog& d) {
    cScrollCtrl& o = own.m_Ctrl;
    auto step = [&](cScrollCtrl& c, int lines) {
      moved.push_back(c.ScrollLines(lines));
      pos.push_back(c.GetPos());
    };
    step(o, 9);
    step(o, 5);   // stops at the last page: 10
    step(o, 1);   // nothing left
    step(o, -3);
    o.SetRange(0, 5);
    pos.push_back(o.GetPos());  // 5 within the new range
    o.SetPage(3);
    pos.push_back(o.GetPos());  // the last page starts at 3
    step(o, 1);
    step(target.m_Ctrl, 100);
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_EQ(moved, (std::vector<int>{1, 1, 0, 1, 0, 1}));
  EXPECT_EQ(pos, (std::vector<int>{9, 10, 10, 7, 5, 3, 3, 16}));
  EXPECT_EQ(own.m_Ctrl.m_nMax, 5);
  EXPECT_EQ(own.m_Ctrl.m_nPage, 3);
}

// The release of the right click that opened a window is not a click of its
// own; a right click while the left button is held is none either. Windows
// ask on every message, as the lists' popup helper does.
TEST_F(SheetTest, PopupClicks) {
  cWindowList windows;
  int popups = 0;
  auto button = [](DWORD flags) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof(INPUT));
    PumpUntil(nullptr, 100);
  };
  // A blank spot of the dialog, below the memo and left of the buttons.
  POINT blank = {};
  {
    cToolkitDialog probe(IDD_LISTS, &m_Main, &windows);
    probe.CreateModeless(0, 1);
    RECT r = {150, 170, 150, 170};
    MapDialogRect(probe.GetHwnd(), &r);
    blank = POINT{r.left, r.top};
    ClientToScreen(probe.GetHwnd(), &blank);
    probe.Close(0);
  }
  SetCursorPos(blank.x, blank.y);
  button(MOUSEEVENTF_RIGHTDOWN);
  cToolkitDialog dlg(IDD_LISTS, &m_Main, &windows);
  dlg.m_AfterMessage = [&](cToolkitDialog& self, UINT) { popups += self.IsPopupClick(); };
  dlg.CreateModeless(0, 1);
  SetForegroundWindow(dlg.GetHwnd());
  button(MOUSEEVENTF_RIGHTUP);
  const int afterOpeningClick = popups;
  SendClick(blank, true);
  PumpUntil([&] { return popups == 1; }, 1500);
  const int afterClick = popups;
  button(MOUSEEVENTF_LEFTDOWN);
  button(MOUSEEVENTF_RIGHTDOWN);
  button(MOUSEEVENTF_RIGHTUP);
  button(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(afterOpeningClick, 0);
  EXPECT_EQ(afterClick, 1);
  EXPECT_EQ(popups, 1);
  dlg.Close(0);
}

TEST_F(SheetTest, ToolbarButtonsWithATipEach) {
  cWindowList windows;
  cToolkitDialog dlg(IDD_TOOLS, &m_Main, &windows);
  dlg.CreateModeless(0, 1);
  HWND h = dlg.GetHwnd();
  HWND bar = CreateToolbarEx(h, WS_CHILD | WS_VISIBLE, 1, 0, nullptr, 0, nullptr, 0, 16, 15, 16, 15, sizeof(TBBUTTON));
  ASSERT_NE(bar, nullptr);
  dlg.SetToolBar(bar);
  const TOOLBARBUTTON standard[] = {TOOLBARBUTTON::Make(STD_FILENEW, 501, TBSTYLE_BUTTON, "新規"),
                               TOOLBARBUTTON::Make(0, 0, TBSTYLE_SEP, ""),
                               TOOLBARBUTTON::Make(STD_FILESAVE, 502, TBSTYLE_CHECKGROUP, "保存")};
  dlg.AddStdToolbarButtons(standard, 3);
  BmpBytesSpec spec;
  spec.nWidth = 32;
  spec.nHeight = 15;
  spec.nBitCount = 24;
  ASSERT_TRUE(WriteBytesTo("toolbar_test.bmp", MakeBmpBytes(spec)));
  const TOOLBARBUTTON own[] = {TOOLBARBUTTON::Make(0, 0, TBSTYLE_SEP, ""),
                               TOOLBARBUTTON::Make(1, 503, TBSTYLE_BUTTON, "ペン")};
  dlg.AddToolbarButtons(own, 2, "toolbar_test.bmp");
  dlg.AddToolbarButtons(own, 2, "no_such_toolbar.bmp");
  ASSERT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 5);
  TBBUTTON b[5];
  for (int i = 0; i < 5; ++i) SendMessageA(bar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b[i]));
  const int stdFirst = b[0].iBitmap - STD_FILENEW;
  EXPECT_EQ(b[2].iBitmap, stdFirst + STD_FILESAVE);
  EXPECT_EQ(b[1].iBitmap, 0);  // a standard separator keeps its index
  const int ownFirst = b[3].iBitmap;
  EXPECT_GT(ownFirst, 0);
  EXPECT_EQ(b[4].iBitmap, ownFirst + 1);  // our own separators move with the images
  EXPECT_EQ(b[2].idCommand, 502);
  // Five tips, each owned by the dialog and holding one tool.
  struct Tips {
    HWND owner;
    std::vector<std::string> texts;
  } tips = {h, {}};
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* t = reinterpret_cast<Tips*>(p);
        char cls[64] = {};
        GetClassNameA(w, cls, sizeof(cls));
        if (lstrcmpiA(cls, TOOLTIPS_CLASSA) || GetWindow(w, GW_OWNER) != t->owner) return TRUE;
        if (SendMessageA(w, TTM_GETTOOLCOUNT, 0, 0) != 1) {
          t->texts.push_back("?");
          return TRUE;
        }
        char text[1024] = {};  // the tip copies up to its own limit
        TOOLINFOA ti = {};
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        ti.lpszText = text;
        SendMessageA(w, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti));
        t->texts.push_back(text);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tips));
  std::sort(tips.texts.begin(), tips.texts.end());
  std::vector<std::string> expected = {"", "", "ペン", "保存", "新規"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(tips.texts, expected);
  dlg.Close(0);
  remove("toolbar_test.bmp");
}

TEST_F(SheetTest, ADialogsOwnBars) {
  cWindowList windows;
  cToolkitDialog dlg(IDD_TOOLS, &m_Main, &windows);
  dlg.CreateModeless(0, 1);
  HWND h = dlg.GetHwnd();
  HWND status = dlg.CreateStatusBar(7, "DLG_PLT", 1, 0);
  HWND bar = dlg.CreateToolBar(8);
  ASSERT_NE(status, nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetDlgItem(h, 7), status);
  EXPECT_EQ(GetDlgItem(h, 8), bar);
  EXPECT_TRUE(SendMessageA(status, SB_ISSIMPLE, 0, 0));
  char text[64] = {};
  SendMessageA(status, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "DLG_PLT");
  EXPECT_FALSE(GetWindowLongA(status, GWL_STYLE) & SBARS_SIZEGRIP);
  EXPECT_TRUE(GetWindowLongA(bar, GWL_STYLE) & TBSTYLE_TOOLTIPS);
  const TOOLBARBUTTON one[] = {TOOLBARBUTTON::Make(STD_FILENEW, 501, TBSTYLE_BUTTON, "新規")};
  dlg.AddStdToolbarButtons(one, 1);
  dlg.AddToolbarSeparator();
  dlg.AddStdToolbarButtons(one, 1);
  ASSERT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 3);
  TBBUTTON b = {};
  SendMessageA(bar, TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(b.fsStyle & TBSTYLE_SEP, TBSTYLE_SEP);
  HWND grip = dlg.CreateStatusBar(9, "", 0, 1);
  EXPECT_TRUE(GetWindowLongA(grip, GWL_STYLE) & SBARS_SIZEGRIP);
  EXPECT_FALSE(SendMessageA(grip, SB_ISSIMPLE, 0, 0));
  dlg.Close(0);
}

// The editor's own strips: 16 x 16 images, like the system's small ones,
// on the light grey that the toolbar shows as its button face.
TEST_F(SheetTest, OwnToolbarImagesKeepTheirRowsAndLoseTheirGrey) {
  cWindowList windows;
  cToolkitDialog dlg(IDD_TOOLS, &m_Main, &windows);
  dlg.CreateModeless(0, 1);
  HWND bar = CreateToolbarEx(dlg.GetHwnd(), WS_CHILD | WS_VISIBLE, 1, 0, nullptr, 0, nullptr, 0, 16, 16, 16, 16,
                             sizeof(TBBUTTON));
  ASSERT_NE(bar, nullptr);
  dlg.SetToolBar(bar);
  // The strip as the generator writes it, and as a paint program may save
  // it: rows from the top, a newer header, sizes in the header left 0 or
  // counted wrong.
  auto strip = [](int topDown, uint32_t infoSize) {
    BmpBytesSpec spec = BmpSpec(32, 16, 8);
    spec.bTopDown = topDown;
    spec.nInfoSize = infoSize;
    spec.Colour = [](int i) { return i == 0 ? 0xC0C0C0u : 0xFF0000u; };  // grey, red
    // Image 0: a red square; image 1: only its lowest row red.
    spec.Pixel = [](int x, int y) { return uint32_t(x < 16 ? (x >= 6 && x < 10 && y >= 6 && y < 10) : y == 15); };
    return MakeBmpBytes(spec);
  };
  std::vector<uint8_t> hints = strip(0, 40);
  PutLe(hints, 2, static_cast<uint32_t>(hints.size() + 100), 4);
  PutLe(hints, 34, 32 * 16 + 2, 4);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } forms[] = {{"plain", strip(0, 40)}, {"top-down", strip(1, 40)}, {"124-byte header", strip(0, 124)},
               {"top-down, 124-byte header", strip(1, 124)}, {"sizes counted wrong", hints}};
  const TOOLBARBUTTON own[] = {TOOLBARBUTTON::Make(0, 601, TBSTYLE_CHECKGROUP, "一"),
                               TOOLBARBUTTON::Make(1, 602, TBSTYLE_CHECKGROUP, "二")};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    ASSERT_TRUE(WriteBytesTo("toolbar_strip_test.bmp", form.bytes));
    const int before = static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
    dlg.AddToolbarButtons(own, 2, "toolbar_strip_test.bmp");
    ASSERT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), before + 2);
    TBBUTTON b = {};
    SendMessageA(bar, TB_GETBUTTON, before, reinterpret_cast<LPARAM>(&b));
    const uint32_t blue = 0x0000FF;
    const cToolbarImage first = DrawToolbarImage(bar, b.iBitmap, blue);
    const cToolbarImage second = DrawToolbarImage(bar, b.iBitmap + 1, blue);
    ASSERT_EQ(first.nWidth, 16);
    ASSERT_EQ(first.nHeight, 16);
    EXPECT_EQ(first.At(0, 0), blue);
    EXPECT_EQ(first.At(7, 7), 0xFF0000u);
    EXPECT_EQ(second.At(3, 15), 0xFF0000u);
    EXPECT_EQ(second.At(3, 14), blue);
  }
  dlg.Close(0);
  remove("toolbar_strip_test.bmp");
}

TEST_F(SheetTest, WindowHelpersAndOwnedBoxes) {
  cWindowList windows;
  cToolkitDialog dlg(IDD_TOOLS, &m_Main, &windows);
  dlg.CreateModeless(0, 1);
  HWND h = dlg.GetHwnd();
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_TEST));
  SetMenu(h, menu);
  EXPECT_EQ(dlg.CheckMenuItem(ID_TEST_ITEM, 1), static_cast<int>(MF_UNCHECKED));
  EXPECT_TRUE(GetMenuState(menu, ID_TEST_ITEM, MF_BYCOMMAND) & MF_CHECKED);
  dlg.CheckMenuItem(ID_TEST_ITEM, 0);
  EXPECT_FALSE(GetMenuState(menu, ID_TEST_ITEM, MF_BYCOMMAND) & MF_CHECKED);
  dlg.Enable(0);
  EXPECT_FALSE(IsWindowEnabled(h));
  dlg.Enable(1);
  EXPECT_TRUE(IsWindowEnabled(h));
  dlg.Show(0);
  EXPECT_FALSE(IsWindowVisible(h));
  dlg.Show(1);
  EXPECT_TRUE(IsWindowVisible(h));
  // Shift is asked of the keyboard at the call. (Wine resets injected
  // modifiers to the X server's state, so only the released key is seen here.)
  EXPECT_EQ(dlg.IsShiftDown(), 0);
  // Boxes with an owner of the caller's choosing.
  void* owner = nullptr;
  int given = 0;
  SetMessageBoxHandler([](const char* text, const char*, unsigned) {
    Boxes().push_back(text);
    return Boxes().back() == "終了しますか？\n" && Boxes().size() == 1 ? IDNO : IDYES;
  });
  EXPECT_EQ(ConfirmExit(h), 0);
  EXPECT_EQ(ConfirmExit(h), 1);
  SetMessageBoxHandler([](const char* text, const char* caption, unsigned) {
    void* o = nullptr;
    Boxes().push_back(std::string(caption) + "|" + text + "|" + (GetMessageBoxOwner(&o) ? "owned" : "active"));
    return IDOK;
  });
  ErrorBoxF(h, "%s を開けません (%d)", "a.bmp", 3);
  MessageBoxSafe(h, "text", "caption", MB_OK);
  given = GetMessageBoxOwner(&owner);
  ASSERT_EQ(Boxes().size(), 4u);
  EXPECT_EQ(Boxes()[2], "エラー|a.bmp を開けません (3)|owned");
  EXPECT_EQ(Boxes()[3], "caption|text|owned");
  EXPECT_EQ(given, 0);  // only while the box is up
  // A dialog has the window it reports to redraw its lists.
  struct cCounting : cToolkitDialog {
    using cToolkitDialog::cToolkitDialog;
    void RedrawList() override { ++m_nRedraws; }
    int m_nRedraws = 0;
  } parent(IDD_TOOLS, &m_Main);
  cToolkitDialog child(IDD_ITEM, &parent), orphan(IDD_ITEM, nullptr);
  Boxes().clear();
  child.RedrawParentList();
  SetLogFile(1, "EC_Parent.txt");
  orphan.RedrawParentList();
  SetLogFile(0, "EC_Parent.txt");
  EXPECT_EQ(parent.m_nRedraws, 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("m_lpParentClass->RedrawList()できない！"), std::string::npos);
  dlg.Close(0);
  DestroyMenu(menu);
}
