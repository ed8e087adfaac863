#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "editor/toolkit/command_ids.h"
#include "editor/toolkit/list_ctrl.h"
#include "editor/toolkit/tests/list_cases.h"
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
  cTestWindow other;
  HWND hOther = other.Create("other", WS_POPUP | WS_VISIBLE, 400, 0, 50, 50);
  cWindowList others;
  others.Add(&other);
  cToolkitDialog dlg(IDD_LISTS, &m_Main);
  ListShape shape;
  shape.nMax = 4;
  cTestList a(IDC_MULTI, 3, "r", nullptr, shape);
  dlg.m_Init = [&](cToolkitDialog& d) { Register(d, a); };
  struct Seen {
    int opened = -1, result = -1, enabledDuring = -1, enabledAfter = -1, centred = 0;
    std::string names, sel;
    int cur = -1;
    void* param = nullptr;
  } onTerminator, hidden, cancelled, confirmed, full;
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
      s.names = Names(a.work);
      s.sel = SelRowsOf(h);
      s.cur = l.m_nCurSel;
    };
    l.SelectOnly(3, 1);  // the terminator row
    run(onTerminator, 1, [&] { return l.EditItem(slot, IDD_ITEM, &others, 0, 1); });
    l.SelectOnly(1, 1);
    l.RestoreSelection();
    run(hidden, 0, [&] { return l.EditItem(slot, IDD_ITEM, &param, &others, 2, 1, nullptr); });
    run(cancelled, 0, [&] { return l.InsertAndEdit(slot, IDD_ITEM, &others, 0, 1); });
    run(confirmed, 1, [&] { return l.InsertAndEdit(slot, IDD_ITEM, &others, 0, 1); });
    run(full, 1, [&] { return l.InsertAndEdit(slot, IDD_ITEM, &others, 0, 1); });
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
  EXPECT_TRUE(hidden.centred);
  EXPECT_EQ(hidden.param, &param);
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
  DestroyWindow(hOther);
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

// The resources carry each command set's ids on the right keys and entries.
TEST_F(ListCtrlTest, ResourcesBindTheCommandSets) {
  HINSTANCE inst = GetModuleHandleA(nullptr);
  const char* const entryTexts[] = {"切り取り", "コピー", "貼り付け", "", "新規挿入", "データのクリア", "削除"};
  int count = 0;
  const LISTCOMMANDSET* sets = GetListCommandSets(&count);
  for (int i = 0; i < count; ++i) {
    const LISTCOMMANDSET& s = sets[i];
    SCOPED_TRACE(s.wAccelTable);
    HACCEL table = LoadAcceleratorsA(inst, MAKEINTRESOURCEA(s.wAccelTable));
    ASSERT_NE(table, nullptr);
    ACCEL keys[32];
    int n = CopyAcceleratorTableA(table, keys, 32);
    for (int slot = 0; slot < LIST_SLOT_COUNT; ++slot) {
      if (!s.awAccelId[slot]) continue;
      int found = 0;
      for (int k = 0; k < n; ++k) {
        if (keys[k].cmd != s.awAccelId[slot]) continue;
        found = 1;
        EXPECT_EQ(keys[k].key, kListSlotKeys[slot].nKey);
        EXPECT_EQ((keys[k].fVirt & FCONTROL) != 0, kListSlotKeys[slot].bCtrl != 0);
      }
      EXPECT_TRUE(found) << slot;
    }
    HMENU menu = LoadMenuA(inst, MAKEINTRESOURCEA(s.wPopupMenu));
    ASSERT_NE(menu, nullptr);
    HMENU popup = GetSubMenu(menu, 0);
    std::vector<UINT> ids;
    for (int k = 0; k < GetMenuItemCount(popup); ++k) {
      UINT id = GetMenuItemID(popup, k);
      if (!id) continue;  // a separator
      ids.push_back(id);
      int slot = FindListSlot(s.awPopupId, static_cast<uint16_t>(id));
      ASSERT_GE(slot, 0) << id;
      char text[64] = {};
      GetMenuStringA(popup, k, text, sizeof(text), MF_BYPOSITION);
      EXPECT_STREQ(text, entryTexts[slot]);
    }
    std::vector<UINT> expected;
    for (int slot = 0; slot < LIST_SLOT_COUNT; ++slot)
      if (s.awPopupId[slot]) expected.push_back(s.awPopupId[slot]);
    EXPECT_EQ(ids, expected);
    DestroyMenu(menu);
  }
}

// The file list of the bitmap tool: single selection, names added without
// limit, cleared down to the terminator row.
TEST_F(ListCtrlTest, FileNameListOnARealListBox) {
  cToolkitDialog dlg(IDD_LISTS, &m_Main);
  cCheckedVector<cString> names;
  cListGroup<cString> files;
  files.m_Data.Set(IDC_SINGLE, nullptr, &names, nullptr, 0, [](cString& t, int, const cString* s) { t = *s; }, 0, 0,
                   1000, 0, 1, 0);
  dlg.m_Init = [&](cToolkitDialog& d) { d.RegisterCtrl(files); };
  int rowsAfterAdd = -1, rowsAfterClear = -1, curAfterClear = -2;
  std::string second;
  dlg.m_Script = [&](cToolkitDialog& d) {
    cListCtrl<cString>& l = files.m_Ctrl;
    l.AddItem("a.bmp", 1);
    cCheckedVector<cString> more;
    more.push_back("a.bmp");
    more.push_back("b.bmp");
    l.AddItems(more, 1);
    rowsAfterAdd = l.GetRowCount();
    second = Box(l.GetHwnd()).GetText(1);
    l.ClearItems();
    rowsAfterClear = static_cast<int>(SendMessageA(l.GetHwnd(), LB_GETCOUNT, 0, 0));
    curAfterClear = static_cast<int>(SendMessageA(l.GetHwnd(), LB_GETCURSEL, 0, 0));
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_EQ(rowsAfterAdd, 3);
  EXPECT_EQ(second, "b.bmp");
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
