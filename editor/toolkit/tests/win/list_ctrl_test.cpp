#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <memory>
#include <string>

#include "editor/toolkit/command_ids.h"
#include "editor/toolkit/file_helpers_win.h"
#include "editor/toolkit/list_ctrl.h"
#include "editor/toolkit/tests/list_cases.h"
#include "editor/toolkit/tests/win/list_paint.h"
#include "editor/toolkit/tests/win/toolkit_dialog.h"
#include "editor/toolkit/tests/win/toolkit_test.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/tests/win/window_fixture.h"

namespace {

// The shared cases on the dialog's real list boxes. Clicks are the list box's
// own mouse messages, sent, so that its LBN_SELCHANGE reaches the dialog at once.
class cRealHarness : public cListHarness {
 public:
  explicit cRealHarness(cToolkitDialog& dlg) : m_Dlg(dlg) {}

  cListModel<cTestRec>& Attach(const LISTDATA<cTestRec>& data) override {
    m_Dlg.ClearRegistry();
    m_Dlg.m_Lists.clear();
    m_List.reset();
    m_List = std::make_unique<cListCtrl<cTestRec>>();
    LISTDATA<cTestRec> d = data;
    d.wID = data.bMultiSel ? IDC_MULTI : IDC_SINGLE;
    m_Name.m_Data.Set(IDC_NAME, data.lpCurData ? &data.lpCurData->m_Name : &m_strUnbound, 60, 0);
    m_Dlg.RegisterCtrl(m_Name);
    m_List->Attach(&m_Dlg, d);
    m_Dlg.RegisterCtrl(m_List.get());
    m_Dlg.m_Lists.push_back(m_List.get());
    m_Box.m_hWnd = m_List->GetHwnd();
    return *m_List;
  }
  cListBoxPort& Box() override { return m_Box; }
  void Click(int row, int ctrl, int shift) override {
    POINT p = RowCentre(Hwnd(), row);
    ScreenToClient(Hwnd(), &p);
    WPARAM keys = (ctrl ? MK_CONTROL : 0) | (shift ? MK_SHIFT : 0);
    SendMessageA(Hwnd(), WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(Hwnd(), WM_LBUTTONUP, keys, MAKELPARAM(p.x, p.y));
  }
  int RightClick(int row) override {
    POINT p;
    if (row >= 0) {
      p = RowCentre(Hwnd(), row);
    } else {
      RECT r = {};
      SendMessageA(Hwnd(), LB_GETITEMRECT, static_cast<WPARAM>(m_Box.GetCount() - 1), reinterpret_cast<LPARAM>(&r));
      p = {(r.left + r.right) / 2, r.bottom + 4};
      ClientToScreen(Hwnd(), &p);
    }
    return m_List->SelectAtPoint(p.x, p.y);
  }
  void ScrollTo(int top) override {
    SendMessageA(Hwnd(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, top), 0);
    SendMessageA(Hwnd(), WM_VSCROLL, SB_ENDSCROLL, 0);
  }
  std::string Shown() override {
    std::string s;
    GetDlgItemString(m_Dlg.GetHwnd(), IDC_NAME, &s, 256);
    return s;
  }
  void EditName(const char* name) override {
    HWND edit = GetDlgItem(m_Dlg.GetHwnd(), IDC_NAME);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(name));
  }
  void EndCommand() override { m_Dlg.RedrawList(); }

 private:
  HWND Hwnd() const { return m_List->GetHwnd(); }

  cToolkitDialog& m_Dlg;
  std::unique_ptr<cListCtrl<cTestRec>> m_List;
  cListBoxWindow m_Box;
  cStringGroup m_Name;
  std::string m_strUnbound;
};

class ListCtrlTest : public cWindowTest {};

}  // namespace

TEST_F(ListCtrlTest, SharedCasesOnARealListBox) {
  cToolkitDialog dlg(IDD_LISTS, &m_Main);
  int ran = 0;
  dlg.m_Script = [&](cToolkitDialog& d) {
    for (const ListCase& c : kListCases) {
      SCOPED_TRACE(c.lpszName);
      cRealHarness h(d);
      c.lpfnRun(h);
      ++ran;
    }
    d.ClearRegistry();
    d.m_Lists.clear();
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_EQ(ran, static_cast<int>(sizeof(kListCases) / sizeof(kListCases[0])));
  EXPECT_TRUE(Boxes().empty());
}

namespace {

// The item dialog that the tests' lists open: it ends at once with the result
// the test chose, after letting the test look around.
class cItemDialog : public cToolkitDialog {
 public:
  cItemDialog(WORD templateId, cWindow* parent, int kind, cWindowList* windowList, cCtrl* anchor, int centre)
      : cToolkitDialog(templateId, parent, kind, windowList, anchor, centre) {
    Setup();
  }
  cItemDialog(WORD templateId, cWindow* parent, int kind, void* param, cWindowList* windowList, cCtrl* anchor,
              int centre)
      : cToolkitDialog(templateId, parent, kind, windowList, anchor, centre), m_lpParam(param) {
    Setup();
  }
  void* m_lpParam = nullptr;
  static int s_nResult;
  static int s_nOpened;
  static std::function<void(cItemDialog&)> s_OnOpen;

 private:
  void Setup() {
    m_Script = [](cToolkitDialog& d) {
      ++s_nOpened;
      if (s_OnOpen) s_OnOpen(static_cast<cItemDialog&>(d));
      d.Close(s_nResult);
    };
  }
};
int cItemDialog::s_nResult = 0;
int cItemDialog::s_nOpened = 0;
std::function<void(cItemDialog&)> cItemDialog::s_OnOpen;

// A list group bound to its own records, for dialogs that hold several.
struct cTestList {
  cTestList(WORD id, int n, const char* prefix, cTestRec* buffer = nullptr, ListShape shape = ListShape()) {
    work = MakeRecs(n, prefix);
    group.m_Data = Desc(nullptr, &work, buffer, shape);
    group.m_Data.wID = id;
  }
  cTestRecs work;
  cListGroup<cTestRec> group;
  cListCtrl<cTestRec>& Ctrl() { return group.m_Ctrl; }
};

void Register(cToolkitDialog& d, cTestList& l) {
  d.RegisterCtrl(l.group);
  d.m_Lists.push_back(&l.Ctrl());
}

}  // namespace

TEST_F(ListCtrlTest, ABoxWithAHorizontalBarScrollsToItsWidestRow) {
  HWND box = CreateWindowExA(0, "LISTBOX", "", WS_POPUP | WS_HSCROLL | WS_VSCROLL | LBS_NOTIFY, 0, 0, 80, 80, m_hMain,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(box, nullptr);
  cListBoxWindow port;
  port.m_hWnd = box;
  port.AddString("short");
  const LRESULT narrow = SendMessageA(box, LB_GETHORIZONTALEXTENT, 0, 0);
  port.AddString("3 ○ bmp\\back\\a_background_with_a_long_name.bmp");
  port.AddString("x");
  RECT client;
  GetClientRect(box, &client);
  EXPECT_GT(narrow, 0);
  EXPECT_GT(SendMessageA(box, LB_GETHORIZONTALEXTENT, 0, 0), client.right) << "the long row can be scrolled to";
  port.ResetContent();
  EXPECT_EQ(SendMessageA(box, LB_GETHORIZONTALEXTENT, 0, 0), 0);
  DestroyWindow(box);
}

TEST_F(ListCtrlTest, RealClicksWithCtrlAndShift) {
  cToolkitDialog dlg(IDD_LISTS, &m_Main);
  cTestRec cur;
  cTestList a(IDC_MULTI, 6, "r", &cur);
  cStringGroup name;
  name.m_Data.Set(IDC_NAME, &cur.m_Name, 60, 0);
  dlg.m_Init = [&](cToolkitDialog& d) {
    Register(d, a);
    d.RegisterCtrl(name);
  };
  std::string afterShift, afterCtrl;
  int anchorAfterShift = -2, caretAfterCtrl = -2, anchorsAgree = 0;
  dlg.m_Script = [&](cToolkitDialog& d) {
    SetForegroundWindow(d.GetHwnd());
    cListCtrl<cTestRec>& l = a.Ctrl();
    HWND h = l.GetHwnd();
    SendClick(RowCentre(h, 1), false);
    PumpUntil([&] { return l.m_nCurSel == 1 && l.m_SelFlags.At(0) == 0; });
    SendClick(RowCentre(h, 4), false, {VK_SHIFT});
    PumpUntil([&] { return l.m_nCurSel == 4; });
    afterShift = SelRowsOf(h) + " " + cur.m_Name;
    anchorAfterShift = l.m_nAnchor;
    SendClick(RowCentre(h, 2), false, {VK_CONTROL});
    PumpUntil([&] { return !SendMessageA(h, LB_GETSEL, 2, 0) && l.m_nCurSel == 1; });
    std::string shown;
    GetDlgItemString(d.GetHwnd(), IDC_NAME, &shown, 64);
    afterCtrl = SelRowsOf(h) + " " + cur.m_Name + " " + shown;
    caretAfterCtrl = static_cast<int>(SendMessageA(h, LB_GETCARETINDEX, 0, 0));
    anchorsAgree = static_cast<int>(SendMessageA(h, LB_GETANCHORINDEX, 0, 0)) == l.m_nAnchor;
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_EQ(afterShift, "1,2,3,4 r4");
  EXPECT_EQ(anchorAfterShift, 1);
  EXPECT_EQ(afterCtrl, "1,3,4 r1 r1");
  EXPECT_EQ(caretAfterCtrl, 1);
  EXPECT_TRUE(anchorsAgree);
}

// Modal dialogs get their keys through the keyboard hook: only the list with
// the focus acts, also when two lists share a command set.
TEST_F(ListCtrlTest, KeysInAModalDialog) {
  cToolkitDialog dlg(IDD_LISTS, &m_Main);
  cTestList a(IDC_MULTI, 3, "a"), b(IDC_MULTI2, 3, "b");
  dlg.m_Init = [&](cToolkitDialog& d) {
    Register(d, a);
    Register(d, b);
    a.Ctrl().SetCommandIds(IDA_LIST1_APPEND, IDM_LIST1_APPEND, LIST_MODE_APPEND, 1);
    b.Ctrl().SetCommandIds(IDA_LIST1_APPEND, IDM_LIST1_APPEND, LIST_MODE_APPEND, 1);
  };
  size_t clipA = 9, clipB = 9;
  std::string afterDelete, afterAppend, afterX;
  dlg.m_Script = [&](cToolkitDialog& d) {
    SetForegroundWindow(d.GetHwnd());
    cListCtrl<cTestRec>& l = b.Ctrl();
    SetFocus(l.GetHwnd());
    l.SelectOnly(1, 1);
    l.RestoreSelection();
    SendKeys({{VK_CONTROL, true}, {'C', true}, {'C', false}, {VK_CONTROL, false}});
    PumpUntil([&] { return !l.m_Clipboard.empty(); });
    clipA = a.Ctrl().m_Clipboard.size();
    clipB = l.m_Clipboard.size();
    SendKeys({{VK_DELETE, true}, {VK_DELETE, false}});
    PumpUntil([&] { return b.work.At(1).m_Name == "new"; });
    afterDelete = Names(b.work);
    SendKeys({{VK_CONTROL, true}, {'I', true}, {'I', false}, {VK_CONTROL, false}});
    PumpUntil([&] { return b.work.size() == 4; });
    afterAppend = Names(b.work);
    SendKeys({{'X', true}, {'X', false}});
    PumpUntil(nullptr, 300);
    afterX = Names(b.work) + " " + std::to_string(l.m_Clipboard.size());
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_EQ(clipA, 0u);
  EXPECT_EQ(clipB, 1u);
  EXPECT_EQ(afterDelete, "b0 new b2");  // the append/clear mode clears
  EXPECT_EQ(afterAppend, "b0 new b2 new");  // at the end, wherever the current row is
  EXPECT_EQ(afterX, "b0 new b2 new 1");
  EXPECT_EQ(Names(a.work), "a0 a1 a2");
}

// Modeless dialogs get their keys through the editor loop's pre-translation:
// a list's table works only while the list has the focus.
TEST_F(ListCtrlTest, AcceleratorsThroughThePreTranslation) {
  cWindowList windows;
  cTestList a(IDC_MULTI, 3, "a"), b(IDC_MULTI2, 3, "b");
  auto dlg = std::make_unique<cToolkitDialog>(IDD_LISTS, &m_Main, &windows);
  dlg->m_Init = [&](cToolkitDialog& d) {
    Register(d, a);
    Register(d, b);
    a.Ctrl().SetCommandIds(IDA_LIST1_INSERT, IDM_LIST1_INSERT, LIST_MODE_INSERT, 1);
    b.Ctrl().SetCommandIds(IDA_LIST2_INSERT, IDM_LIST2_INSERT, LIST_MODE_INSERT, 2);
  };
  HWND h = dlg->CreateModeless();
  ASSERT_NE(h, nullptr);
  PumpThrough(windows, nullptr, 50);
  SetForegroundWindow(h);
  SetFocus(a.Ctrl().GetHwnd());
  a.Ctrl().SelectOnly(1, 1);
  a.Ctrl().RestoreSelection();
  SendKeys({{VK_CONTROL, true}, {'I', true}, {'I', false}, {VK_CONTROL, false}});
  PumpThrough(windows, [&] { return a.work.size() == 4; }, 1500);
  EXPECT_EQ(Names(a.work), "a0 new a1 a2");
  SetFocus(GetDlgItem(h, IDC_NAME));
  SendKeys({{VK_CONTROL, true}, {'I', true}, {'I', false}, {VK_CONTROL, false}});
  PumpThrough(windows, nullptr, 300);
  EXPECT_EQ(a.work.size(), 4u);
  EXPECT_EQ(b.work.size(), 3u);
  SetFocus(b.Ctrl().GetHwnd());
  SendKeys({{VK_DELETE, true}, {VK_DELETE, false}});
  PumpThrough(windows, [&] { return b.work.size() == 2; }, 1500);
  EXPECT_EQ(Names(b.work), "b1 b2");
  EXPECT_EQ(Names(a.work), "a0 new a1 a2");
  int inserts = 0;
  for (WPARAM w : dlg->m_Commands) inserts += LOWORD(w) == ID_LIST1_INSERT;
  EXPECT_EQ(inserts, 1);
  dlg.reset();  // its destructor closes the window first
  EXPECT_FALSE(IsWindow(h));
  EXPECT_TRUE(windows.IsEmpty());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ListCtrlTest, RightClickOpensTheListsPopupMenu) {
  cToolkitDialog dlg(IDD_LISTS, &m_Main);
  cTestList a(IDC_MULTI, 4, "r");
  HMENU shown = nullptr;
  int menus = 0, rowAtMenu = -1;
  dlg.m_Init = [&](cToolkitDialog& d) {
    Register(d, a);
    a.Ctrl().SetCommandIds(IDA_LIST1_INSERT, IDM_LIST1_INSERT, LIST_MODE_INSERT, 1);
  };
  // The owner's popup sequence, after the framework's handling of a message.
  dlg.m_AfterMessage = [&](cToolkitDialog& d, UINT) {
    cListCtrl<cTestRec>& l = a.Ctrl();
    if (!TrackListPopup(d, l)) return;
    ++menus;
    shown = l.m_hPopupMenu;
    rowAtMenu = l.m_nCurSel;
  };
  std::string selAtMenu, afterDelete;
  int menusBeside = -1;
  dlg.m_Script = [&](cToolkitDialog& d) {
    cListCtrl<cTestRec>& l = a.Ctrl();
    HWND h = l.GetHwnd();
    SetForegroundWindow(d.GetHwnd());
    // Ends a popup menu once it is up (nothing when none is).
    SetTimer(d.GetHwnd(), 1, 150, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
    l.SelectOnly(0, 1);
    l.Select(2, 1);
    l.RestoreSelection();
    SendClick(RowCentre(h, 2), true);
    PumpUntil([&] { return menus == 1; });
    selAtMenu = SelRowsOf(h);
    // The chosen entry comes back as a command.
    SendMessageA(d.GetHwnd(), WM_COMMAND, MAKEWPARAM(ID_POPUP1_DELETE, 0), 0);
    afterDelete = Names(a.work);
    // Beside the rows: no menu.
    POINT below = RowCentre(h, l.GetRowCount() - 1);
    below.y += 40;
    SendClick(below, true);
    PumpUntil(nullptr, 300);
    menusBeside = menus;
    KillTimer(d.GetHwnd(), 1);
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(menusBeside, 1);
  EXPECT_EQ(rowAtMenu, 2);
  EXPECT_EQ(selAtMenu, "0,2");  // a right click on a selected row keeps the selection
  EXPECT_EQ(afterDelete, "r1 r3");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, a.Ctrl().m_hPopupMenu);
}

TEST_F(ListCtrlTest, ItemDialogsAndInsertThenEdit) {
  // Of the other windows, one the author could not use and one not shown:
  // the item dialog gives each back as it was.
  cTestWindow other, unusable, unshown;
  HWND hOther = other.Create("other", WS_POPUP | WS_VISIBLE, 400, 0, 50, 50);
  HWND hUnusable = unusable.Create("unusable", WS_POPUP | WS_VISIBLE | WS_DISABLED, 460, 0, 50, 50);
  HWND hUnshown = unshown.Create("unshown", WS_POPUP, 520, 0, 50, 50);
  cWindowList others;
  for (cTestWindow* w : {&other, &unusable, &unshown}) others.Add(w);
  auto states = [&] {
    std::string s;
    for (HWND w : {hOther, hUnusable, hUnshown})
      s += std::string(IsWindowVisible(w) ? "s" : "h") + (IsWindowEnabled(w) ? "e " : "d ");
    return s;
  };
  cToolkitDialog dlg(IDD_LISTS, &m_Main);
  ListShape shape;
  shape.nMax = 4;
  cTestList a(IDC_MULTI, 3, "r", nullptr, shape);
  dlg.m_Init = [&](cToolkitDialog& d) { Register(d, a); };
  struct Seen {
    int opened = -1, result = -1, enabledDuring = -1, enabledAfter = -1, centred = 0;
    std::string names, sel, statesDuring, statesAfter;
    int cur = -1;
    void* param = nullptr;
  } onTerminator, hidden, hideOthers, cancelled, confirmed, full, ownCancelled, ownKept;
  cItemDialog* slot = nullptr;
  int param = 42;
  dlg.m_Script = [&](cToolkitDialog& d) {
    cListCtrl<cTestRec>& l = a.Ctrl();
    HWND h = l.GetHwnd();
    auto run = [&](Seen& s, int result, const std::function<int()>& call) {
      cItemDialog::s_nOpened = 0;
      cItemDialog::s_nResult = result;
      cItemDialog::s_OnOpen = [&](cItemDialog& item) {
        s.enabledDuring = IsWindowEnabled(hOther) ? 1 : 0;
        s.statesDuring = states();
        RECT ir, lr;
        GetWindowRect(item.GetHwnd(), &ir);
        GetWindowRect(h, &lr);
        s.centred = abs((ir.left + ir.right) - (lr.left + lr.right)) <= 2 &&
                    abs((ir.top + ir.bottom) - (lr.top + lr.bottom)) <= 2;
        s.param = item.m_lpParam;
      };
      s.result = call();
      s.opened = cItemDialog::s_nOpened;
      s.enabledAfter = IsWindowEnabled(hOther) ? 1 : 0;
      s.statesAfter = states();
      s.names = Names(a.work);
      s.sel = SelRowsOf(h);
      s.cur = l.m_nCurSel;
    };
    l.SelectOnly(3, 1);  // the terminator row
    run(onTerminator, 1, [&] { return l.EditItem(slot, IDD_ITEM, &others, 0, 1); });
    l.SelectOnly(1, 1);
    l.RestoreSelection();
    run(hidden, 0, [&] { return l.EditItem(slot, IDD_ITEM, &param, &others, 2, 1, nullptr); });
    run(hideOthers, 0, [&] { return l.EditItem(slot, IDD_ITEM, &others, 1, 1); });
    run(cancelled, 0, [&] { return l.InsertAndEdit(slot, IDD_ITEM, &others, 0, 1); });
    run(confirmed, 1, [&] { return l.InsertAndEdit(slot, IDD_ITEM, &others, 0, 1); });
    run(full, 1, [&] { return l.InsertAndEdit(slot, IDD_ITEM, &others, 0, 1); });
    // An owner that opens its own dialog and keeps the new record current.
    l.SelectOnly(1, 1);
    l.Delete(-1, 1);
    l.SelectOnly(2, 1);
    l.RestoreSelection();
    auto own = [&] {
      return l.InsertThenEdit([&] { return l.EditItem(slot, IDD_ITEM, &param, &others, 0, 1, nullptr); }, 0);
    };
    run(ownCancelled, 0, own);
    run(ownKept, 1, own);
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  cItemDialog::s_OnOpen = nullptr;
  EXPECT_EQ(onTerminator.result, 0);
  EXPECT_EQ(onTerminator.opened, 0);
  // Hide mode 2: the other windows are disabled while it runs, and come back
  // also when the author cancels; the parameter block reaches the dialog.
  EXPECT_EQ(hidden.opened, 1);
  EXPECT_EQ(hidden.enabledDuring, 0);
  EXPECT_EQ(hidden.enabledAfter, 1);
  EXPECT_EQ(hidden.statesDuring, "sd sd he ");
  EXPECT_EQ(hidden.statesAfter, "se sd he ") << "what could not be used before stays so";
  EXPECT_TRUE(hidden.centred);
  EXPECT_EQ(hidden.param, &param);
  // Hide mode 1: the shown ones are hidden meanwhile, and only they come back.
  EXPECT_EQ(hideOthers.opened, 1);
  EXPECT_EQ(hideOthers.statesDuring, "he hd he ");
  EXPECT_EQ(hideOthers.statesAfter, "se sd he ") << "what was not shown before stays so";
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(cancelled.result, 0);
  EXPECT_EQ(cancelled.names, "r0 r1 r2");
  EXPECT_EQ(cancelled.sel, "1");
  EXPECT_EQ(cancelled.cur, 1);
  // Confirmed: the new record above the one that was current, which is
  // current and alone selected again.
  EXPECT_EQ(confirmed.result, 1);
  EXPECT_EQ(confirmed.names, "r0 new r1 r2");
  EXPECT_EQ(confirmed.sel, "2");
  EXPECT_EQ(confirmed.cur, 2);
  EXPECT_EQ(full.result, 1);
  EXPECT_EQ(full.opened, 0);
  EXPECT_EQ(full.names, "r0 new r1 r2");
  EXPECT_EQ(ownCancelled.result, 0);
  EXPECT_EQ(ownCancelled.names, "r0 r1 r2");
  EXPECT_EQ(ownCancelled.sel, "2");
  EXPECT_EQ(ownKept.result, 1);
  EXPECT_EQ(ownKept.names, "r0 r1 new r2");
  EXPECT_EQ(ownKept.sel, "2");  // the new record, alone
  EXPECT_EQ(ownKept.cur, 2);
  for (HWND w : {hOther, hUnusable, hUnshown}) DestroyWindow(w);
}

namespace {
// A dialog whose commands end without giving its lists their drawing back,
// as a command that ends at once does. While a command runs, a command it
// causes is dropped: the lists stay undrawn until the outer one is over.
class cEarlyEndDialog : public cToolkitDialog {
 public:
  using cToolkitDialog::cToolkitDialog;
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    cDialog::OnCommand(wParam, lParam);
    m_Commands.push_back(wParam);
    if (wParam == MAKEWPARAM(IDC_NAME, EN_KILLFOCUS) && !m_Lists.empty()) {
      SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_NAME, EN_UPDATE), 0);
      m_nOffWithin += m_Lists[0]->IsRedrawOff();
    }
  }
  int m_nOffWithin = 0;
};
}  // namespace

// Showing values while a dialog is set up goes through the command routing,
// which switches the lists' drawing off: once the set-up, or a command, is
// over, every list draws, whether or not the dialog switched it on again.
TEST_F(ListCtrlTest, ListsDrawAfterTheSetUpAndAfterACommandThatEndsEarly) {
  cEarlyEndDialog dlg(IDD_LISTS, &m_Main);
  cTestList a(IDC_MULTI, 3, "r"), b(IDC_SINGLE, 2, "s");
  dlg.m_Init = [&](cToolkitDialog& d) {
    Register(d, a);
    Register(d, b);
    SendMessageA(d.GetHwnd(), WM_COMMAND, MAKEWPARAM(IDC_NAME, EN_UPDATE), 0);
  };
  std::vector<int> afterSetUp, afterCommand;
  dlg.m_Script = [&](cToolkitDialog& d) {
    for (cTestList* l : {&a, &b}) afterSetUp.push_back(ListDrawsRows(l->Ctrl().GetHwnd()) ? 1 : 0);
    SendMessageA(d.GetHwnd(), WM_COMMAND, MAKEWPARAM(IDC_NAME, EN_KILLFOCUS), 0);
    for (cTestList* l : {&a, &b}) afterCommand.push_back(ListDrawsRows(l->Ctrl().GetHwnd()) ? 1 : 0);
    d.m_Lists.clear();
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_EQ(afterSetUp, (std::vector<int>{1, 1}));
  EXPECT_EQ(afterCommand, (std::vector<int>{1, 1}));
  EXPECT_EQ(dlg.m_nOffWithin, 1) << "a nested command leaves the lists off";
}

// A modeless dialog opened again makes new items: its list subclasses the new
// list box, and scrolling it is seen again.
TEST_F(ListCtrlTest, ListBoxMadeAgainIsSubclassedAgain) {
  cWindowList windows;
  cToolkitDialog dlg(IDD_LISTS, &m_Main, &windows);
  cTestList a(IDC_MULTI, 30, "r");
  dlg.m_Init = [&](cToolkitDialog& d) { Register(d, a); };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    dlg.m_Lists.clear();
    HWND h = dlg.CreateModeless();
    ASSERT_NE(h, nullptr);
    HWND list = a.Ctrl().GetHwnd();
    EXPECT_EQ(GetPropA(list, kListCtrlProp), &a.Ctrl());
    SendMessageA(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10 + round), 0);
    SendMessageA(list, WM_VSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(a.Ctrl().m_nTopIndex, 10 + round);
    dlg.Close(0);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(a.Ctrl().m_lpfnOldProc, nullptr);
  }
}

TEST_F(ListCtrlTest, MenusAndAcceleratorEntriesLoadOnceAndGoWithTheirList) {
  cToolkitDialog dlg(IDD_LISTS, &m_Main);
  auto a = std::make_unique<cTestList>(IDC_MULTI, 3, "r");
  size_t entries = 9;
  int sameMenu = 0, oldMenuGone = 0, menuGoneWithList = 0, badSet = -1;
  dlg.m_Init = [&](cToolkitDialog& d) { d.RegisterCtrl(a->group); };
  dlg.m_Script = [&](cToolkitDialog& d) {
    cListCtrl<cTestRec>& l = a->Ctrl();
    l.SetCommandIds(IDA_LIST1_APPEND, IDM_LIST1_APPEND, LIST_MODE_APPEND, 1);
    HMENU first = l.m_hPopupMenu;
    l.SetCommandIds(IDA_LIST1_APPEND, IDM_LIST1_APPEND, LIST_MODE_APPEND, 1);
    sameMenu = l.m_hPopupMenu == first && first;
    entries = d.GetAccelerators().size();
    l.SetPopupMenu(IDM_LIST1_INSERT, LIST_MODE_INSERT, 1);
    oldMenuGone = !IsMenu(first);
    // A set that does not exist: the table is bound, the ids stay.
    SetLogFile(1, "trace_list.txt");
    uint16_t before = l.m_AccelId[LIST_SLOT_COPY];
    badSet = l.SetAccelTable(IDA_LIST1_APPEND, 2, 1);
    badSet += l.m_AccelId[LIST_SLOT_COPY] == before ? 10 : 0;
    SetLogFile(0, "trace_list.txt");
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  // The entry went with the list box, the menu goes with the control.
  EXPECT_TRUE(dlg.GetAccelerators().empty());
  HMENU last = a->Ctrl().m_hPopupMenu;
  EXPECT_TRUE(IsMenu(last));
  a.reset();
  menuGoneWithList = !IsMenu(last);
  EXPECT_TRUE(sameMenu);
  EXPECT_EQ(entries, 1u);
  EXPECT_TRUE(oldMenuGone);
  EXPECT_TRUE(menuGoneWithList);
  EXPECT_EQ(badSet, 10);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "アクセラレータのIDが用意されていません！");
}

// The editor's accelerator tables and popup menus, as the author meets them:
// every key pressed while a list has the focus sends its command (and no key
// of another table does), every menu entry has its text and command, and each
// command set names the ids of its table and menu. The numbers are written out
// here rather than taken from the ids header that the resources also use.
TEST_F(ListCtrlTest, EveryTableKeyAndMenuEntrySendsItsCommand) {
  // Keys in this order: Ctrl+X, C, V, I, Delete, then Ctrl+D, G, N, O, S, T,
  // Y, Z, F5 and Space; 0 = the table does not bind the key.
  struct Table {
    WORD wTable;
    WORD awIds[15];
  } tables[] = {
      {105, {40009, 40001, 40007, 40002, 40008, 40162, 40133, 40003, 40004, 40005, 40006, 40010, 40011, 40165, 40163}},
      {106, {40019, 40012, 40017, 40013, 40018, 0, 40153, 40014, 40015, 40016, 40154, 40020, 40021, 0, 0}},
      {107, {40029, 40022, 40027, 40023, 40028, 0, 40155, 40024, 40025, 40026, 40156, 40030, 40031, 0, 0}},
      {108, {40009, 40001, 40007, 40033, 40032, 0, 40133, 40003, 40004, 40005, 40006, 40010, 40011, 0, 0}},
      {109, {40029, 40022, 40027, 40036, 40037, 0, 0, 40024, 40025, 40026, 0, 40030, 40031, 0, 0}},
      {110, {40019, 40012, 40017, 40034, 40035, 0, 0, 40014, 40015, 40016, 0, 40020, 40021, 0, 0}},
      {111, {40098, 40091, 40096, 40092, 40097, 0, 40158, 40093, 40094, 40095, 40157, 40099, 40100, 0, 0}},
      {112, {40098, 40091, 40096, 40101, 40102, 0, 0, 40093, 40094, 40095, 0, 40099, 40100, 0, 0}},
  };
  const struct {
    WORD wKey;
    bool bCtrl;
  } keys[15] = {{'X', true}, {'C', true}, {'V', true}, {'I', true}, {VK_DELETE, false}, {'D', true}, {'G', true},
                {'N', true}, {'O', true}, {'S', true}, {'T', true}, {'Y', true}, {'Z', true}, {VK_F5, false},
                {VK_SPACE, false}};
  cWindowList windows;
  auto dlg = std::make_unique<cToolkitDialog>(IDD_LISTS, &m_Main, &windows);
  std::vector<WORD> seen;
  dlg->m_Command = [&](cToolkitDialog&, WPARAM w) {
    if (LOWORD(w) >= 40000) seen.push_back(LOWORD(w));
    return 1;  // nothing else runs
  };
  HWND h = dlg->CreateModeless();
  ASSERT_NE(h, nullptr);
  HWND list = GetDlgItem(h, IDC_MULTI);
  PumpThrough(windows, nullptr, 50);
  SetForegroundWindow(h);
  SetFocus(list);
  for (const Table& t : tables) {
    SCOPED_TRACE(t.wTable);
    dlg->AddAccelerator(list, t.wTable);
    seen.clear();
    std::vector<WORD> expected;
    for (int k = 0; k < 15; ++k) {
      if (keys[k].bCtrl)
        SendKeys({{VK_CONTROL, true}, {keys[k].wKey, true}, {keys[k].wKey, false}, {VK_CONTROL, false}});
      else
        SendKeys({{keys[k].wKey, true}, {keys[k].wKey, false}});
      if (t.awIds[k]) expected.push_back(t.awIds[k]);
    }
    // Ctrl+X once more: what an unbound key sent would show before it.
    SendKeys({{VK_CONTROL, true}, {'X', true}, {'X', false}, {VK_CONTROL, false}});
    expected.push_back(t.awIds[0]);
    PumpThrough(windows, [&] { return seen.size() >= expected.size(); }, 3000);
    EXPECT_EQ(seen, expected);
  }
  dlg.reset();
  // Menus: the entries of mode 0 and of mode 1, in the popup "メニュー".
  struct Menu {
    WORD wMenu;
    WORD awIds[5];  // mode 0: cut, copy, paste, clear; mode 1: also insert before delete
  } menus[] = {
      {112, {40038, 40039, 40040, 40041, 0}},     {113, {40103, 40104, 40105, 40113, 0}},
      {114, {40108, 40109, 40110, 40114, 0}},     {176, {40115, 40116, 40117, 40118, 0}},
      {115, {40038, 40039, 40040, 40042, 40043}}, {116, {40103, 40104, 40105, 40106, 40107}},
      {117, {40108, 40109, 40110, 40111, 40112}}, {177, {40115, 40116, 40117, 40119, 40120}},
  };
  HINSTANCE inst = GetModuleHandleA(nullptr);
  for (const Menu& m : menus) {
    SCOPED_TRACE(m.wMenu);
    const bool insertMode = m.awIds[4] != 0;
    HMENU bar = LoadMenuA(inst, MAKEINTRESOURCEA(m.wMenu));
    ASSERT_NE(bar, nullptr);
    char title[32] = {};
    GetMenuStringA(bar, 0, title, sizeof(title), MF_BYPOSITION);
    EXPECT_STREQ(title, "メニュー");
    HMENU popup = GetSubMenu(bar, 0);
    std::vector<std::string> entries;
    for (int k = 0; k < GetMenuItemCount(popup); ++k) {
      char text[64] = {};
      GetMenuStringA(popup, k, text, sizeof(text), MF_BYPOSITION);
      UINT id = GetMenuItemID(popup, k);
      entries.push_back(id ? std::string(text) + " " + std::to_string(id) : "-");
    }
    auto entry = [&](const char* text, int i) { return std::string(text) + " " + std::to_string(m.awIds[i]); };
    std::vector<std::string> expected = {entry("切り取り", 0), entry("コピー", 1), entry("貼り付け", 2), "-"};
    if (insertMode) {
      expected.insert(expected.end(), {entry("新規挿入", 3), "-", entry("削除", 4)});
    } else {
      expected.push_back(entry("データのクリア", 3));
    }
    EXPECT_EQ(entries, expected);
    DestroyMenu(bar);
  }
  // Each set and mode names its table's and its menu's ids, slot by slot.
  int count = 0;
  const LISTCOMMANDSET* sets = GetListCommandSets(&count);
  for (int i = 0; i < count; ++i) {
    const LISTCOMMANDSET& s = sets[i];
    SCOPED_TRACE(s.wAccelTable);
    const Table* t = nullptr;
    const Menu* m = nullptr;
    for (const Table& each : tables)
      if (each.wTable == s.wAccelTable) t = &each;
    for (const Menu& each : menus)
      if (each.wMenu == s.wPopupMenu) m = &each;
    ASSERT_NE(t, nullptr);
    ASSERT_NE(m, nullptr);
    const bool insert = s.nMode == LIST_MODE_INSERT;
    // Slots: cut, copy, paste, append, insert, clear, delete; -1: none.
    const int keyOf[7] = {0, 1, 2, insert ? -1 : 3, insert ? 3 : -1, insert ? -1 : 4, insert ? 4 : -1};
    const int entryOf[7] = {0, 1, 2, -1, insert ? 3 : -1, insert ? -1 : 3, insert ? 4 : -1};
    for (int slot = 0; slot < LIST_SLOT_COUNT; ++slot) {
      EXPECT_EQ(s.awAccelId[slot], keyOf[slot] < 0 ? 0 : t->awIds[keyOf[slot]]) << slot;
      EXPECT_EQ(s.awPopupId[slot], entryOf[slot] < 0 ? 0 : m->awIds[entryOf[slot]]) << slot;
    }
  }
}

// The file list of the bitmap tool: single selection, names added without
// limit, cleared down to the terminator row; files dropped on it reach its
// owner, which adds them.
TEST_F(ListCtrlTest, FileNameListOnARealListBox) {
  cToolkitDialog dlg(IDD_LISTS, &m_Main);
  cCheckedVector<cString> names;
  cListGroup<cString> files;
  files.m_Data.Set(IDC_SINGLE, nullptr, &names, nullptr, 0, [](cString& t, int, const cString* s) { t = *s; }, 0, 0,
                   1000, 0, 1, 0);
  dlg.m_Init = [&](cToolkitDialog& d) {
    d.RegisterCtrl(files);
    files.m_Ctrl.AcceptFiles(1);
  };
  HWND dropFrom = nullptr, listBox = nullptr;
  dlg.m_Message = [&](cToolkitDialog&, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_DROPFILES) return 0;
    dropFrom = reinterpret_cast<HWND>(lParam);
    std::vector<cString> dropped;
    GetDroppedFiles(reinterpret_cast<HDROP>(wParam), &dropped);
    for (const cString& f : dropped) files.m_Ctrl.AddItem(f, 1);
    return 1;
  };
  int rowsAfterAdd = -1, rowsAfterClear = -1, curAfterClear = -2, accepts = 0;
  std::string second, afterDrop;
  dlg.m_Script = [&](cToolkitDialog& d) {
    cListCtrl<cString>& l = files.m_Ctrl;
    l.AddItem("a.bmp", 1);
    cCheckedVector<cString> more;
    more.push_back("a.bmp");
    more.push_back("b.bmp");
    l.AddItems(more, 1);
    rowsAfterAdd = l.GetRowCount();
    second = Box(l.GetHwnd()).GetText(1);
    listBox = l.GetHwnd();
    accepts = (GetWindowLongA(l.GetHwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
    // A drop of two names, one of them already listed, as the shell makes it.
    const char list[] = "C:\\p\\b.bmp\0C:\\p\\c.bmp\0";
    HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + sizeof(list) + 1);
    auto* df = static_cast<DROPFILES*>(GlobalLock(drop));
    df->pFiles = sizeof(DROPFILES);
    memcpy(reinterpret_cast<char*>(df) + sizeof(DROPFILES), list, sizeof(list));
    GlobalUnlock(drop);
    SendMessageA(l.GetHwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    for (int row = 0; row < l.GetShownCount(); ++row) afterDrop += Box(l.GetHwnd()).GetText(row) + " ";
    l.ClearItems();
    rowsAfterClear = static_cast<int>(SendMessageA(l.GetHwnd(), LB_GETCOUNT, 0, 0));
    curAfterClear = static_cast<int>(SendMessageA(l.GetHwnd(), LB_GETCURSEL, 0, 0));
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_EQ(rowsAfterAdd, 3);
  EXPECT_EQ(second, "b.bmp");
  EXPECT_TRUE(accepts);
  EXPECT_NE(dropFrom, nullptr);
  EXPECT_EQ(dropFrom, listBox);
  EXPECT_EQ(afterDrop, "a.bmp b.bmp C:\\p\\b.bmp C:\\p\\c.bmp ");
  EXPECT_EQ(rowsAfterClear, 1);
  EXPECT_EQ(curAfterClear, 0);
  EXPECT_TRUE(names.empty());
}

// The condition-style lists name their ids one by one and have no insert:
// Ctrl+I does nothing, and the menu's "新規挿入" is the owner's own command.
TEST_F(ListCtrlTest, ExplicitIdListsLeaveInsertToTheirOwner) {
  cToolkitDialog dlg(IDD_LISTS, &m_Main);
  cTestList a(IDC_MULTI, 3, "c");
  dlg.m_Init = [&](cToolkitDialog& d) {
    Register(d, a);
    a.Ctrl().SetAccelTable(IDA_LIST1_INSERT, ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, 0, 0, 0, ID_LIST1_DELETE);
    a.Ctrl().SetPopupMenu(IDM_LIST1_INSERT, ID_POPUP1_CUT, ID_POPUP1_COPY, ID_POPUP1_PASTE, 0, 0, 0,
                          ID_POPUP1_DELETE);
  };
  int ownerInsert = 0, listTookInsert = -1, listTookZero = -1;
  dlg.m_Command = [&](cToolkitDialog&, WPARAM w) {
    ownerInsert += LOWORD(w) == ID_POPUP1_INSERT;
    return 0;
  };
  std::string afterCtrlI, afterDelete;
  dlg.m_Script = [&](cToolkitDialog& d) {
    cListCtrl<cTestRec>& l = a.Ctrl();
    SetForegroundWindow(d.GetHwnd());
    SetFocus(l.GetHwnd());
    l.SelectOnly(0, 1);
    l.RestoreSelection();
    SendKeys({{VK_CONTROL, true}, {'I', true}, {'I', false}, {VK_CONTROL, false}});
    PumpUntil(nullptr, 300);
    afterCtrlI = Names(a.work);
    listTookInsert = l.OnPopupCommand(MAKEWPARAM(ID_POPUP1_INSERT, 0));
    listTookZero = l.OnAccelCommand(MAKEWPARAM(0, 0)) + l.OnPopupCommand(MAKEWPARAM(0, 0));
    SendMessageA(d.GetHwnd(), WM_COMMAND, MAKEWPARAM(ID_POPUP1_INSERT, 0), 0);
    SendKeys({{VK_DELETE, true}, {VK_DELETE, false}});
    PumpUntil([&] { return a.work.size() == 2; });
    afterDelete = Names(a.work);
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_EQ(afterCtrlI, "c0 c1 c2");
  EXPECT_EQ(listTookInsert, 0);
  EXPECT_EQ(listTookZero, 0);
  EXPECT_EQ(ownerInsert, 1);
  EXPECT_EQ(afterDelete, "c1 c2");
}
