#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "editor/toolkit/command_ids.h"
#include "editor/toolkit/list_ctrl.h"
#include "editor/toolkit/tests/list_cases.h"
#include "editor/toolkit/tests/win/toolkit_dialog.h"
#include "editor/toolkit/tests/win/toolkit_test.h"
#include "foundation/msgbox.h"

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

class ListCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_hMain = m_Main.Create("main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
    SetMainWindow(m_hMain);
    s_Boxes.clear();
    SetMessageBoxHandler([](const char* text, const char*, unsigned) {
      s_Boxes.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    SetMessageBoxHandler(nullptr);
    if (IsWindow(m_hMain)) DestroyWindow(m_hMain);
    SetMainWindow(nullptr);
    PumpMessages();
  }
  cTestWindow m_Main;
  HWND m_hMain = nullptr;
  static std::vector<std::string> s_Boxes;
};
std::vector<std::string> ListCtrlTest::s_Boxes;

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
  EXPECT_TRUE(s_Boxes.empty());
}
