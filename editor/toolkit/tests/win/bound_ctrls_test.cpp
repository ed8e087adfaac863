/*
 * Drives real dialogs to check how controls are bound to data: registration, routing of
 * notifications, moving values both ways, text limits, picture surfaces and teardown. Most tests
 * go through Run, whose first callback registers control groups and whose second acts on the open
 * dialog, after which the dialog is closed. The callbacks write what they see into locals captured
 * by reference, and the expectations in those tests follow once Run has returned. Their groups are
 * declared before Run is called, so they outlive the dialog that refers to them.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "editor/toolkit/tests/win/toolkit_dialog.h"
#include "editor/toolkit/tests/win/toolkit_test.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/tests/win/window_fixture.h"

namespace {

// A control of any kind that counts what reaches it.
struct COUNTDATA {
  WORD wID = 0;
  int nType = CTRL_STRING;
  void Set(WORD id, int type) {
    wID = id;
    nType = type;
  }
};
class cCountCtrl : public cCtrl {
 public:
  // Taking the kind from the data lets one counting class pose as a check box, a combo box or a
  // list when the dialog decides whether a notification is a change.
  void Attach(cDialog* owner, const COUNTDATA& data) {
    cCtrl::Attach(owner, data.wID);
    m_nType = data.nType;
  }
  void OnChange() override { ++nChange; }
  void DataToCtrl() override { ++nShow; }
  // Notes whether the owner's window still exists as the control dies. The result goes through a
  // pointer to outside, since the control itself cannot be read afterwards.
  ~cCountCtrl() override {
    if (lpOwnerWindowAlive) *lpOwnerWindowAlive = m_hOwnerWnd && IsWindow(m_hOwnerWnd);
  }
  int nChange = 0, nShow = 0;
  int* lpOwnerWindowAlive = nullptr;
};
using cCountGroup = cCtrlGroup<cCountCtrl, COUNTDATA>;

class BoundCtrlsTest : public cWindowTest {
 protected:
  // Runs a modal IDD_LISTS dialog: `init` registers, `script` acts.
  void Run(const std::function<void(cToolkitDialog&)>& init, const std::function<void(cToolkitDialog&)>& script,
           WORD templateId = IDD_LISTS) {
    cToolkitDialog dlg(templateId, &m_Main);
    dlg.m_Init = init;
    dlg.m_Script = [&](cToolkitDialog& d) {
      script(d);
      d.Close(IDOK);
    };
    // A failed ASSERT returns from Run alone; the test that called it goes on to its own
    // expectations.
    ASSERT_EQ(dlg.DoModal(0), IDOK);
  }
};

cCheckedVector<cCountGroup> Counters(std::initializer_list<std::pair<WORD, int>> ids) {
  cCheckedVector<cCountGroup> v(ids.size());
  int i = 0;
  for (auto& p : ids) v.At(i++).m_Data.Set(p.first, p.second);
  return v;
}

std::string ReadFile(const char* path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

TEST_F(BoundCtrlsTest, RegistrationOrderIsRoutingOrder) {
  for (int firstFirst = 1; firstFirst >= 0; --firstFirst) {
    SCOPED_TRACE(firstFirst);
    // Both groups bind the same id, so only the order of registration decides which one hears the
    // notification; the second round swaps the order.
    auto first = Counters({{IDC_NAME, CTRL_STRING}});
    auto second = Counters({{IDC_NAME, CTRL_STRING}});
    auto unregistered = Counters({{IDC_NAME, CTRL_STRING}, {IDC_MEMO, CTRL_STRING}});
    unsigned counted = 0, attached = 0;
    int bound = 0, registered = 1;
    Run(
        [&](cToolkitDialog& d) {
          counted = firstFirst ? d.RegisterCtrls(first) : d.RegisterCtrls(second);
          counted += firstFirst ? d.RegisterCtrls(second) : d.RegisterCtrls(first);
          // Attaching gives the controls their window handles without entering them in the
          // routing, so this group's nChange must stay 0.
          attached = d.AttachCtrls(unregistered);
        },
        [&](cToolkitDialog& d) {
          bound = unregistered.At(1).m_Ctrl.GetHwnd() == GetDlgItem(d.GetHwnd(), IDC_MEMO);
          registered = d.IsRegistered(&unregistered.At(0).m_Ctrl);
          // EN_UPDATE is what the dialog takes as a change of a string edit, as the table in the
          // next test shows.
          SendMessageA(d.GetHwnd(), WM_COMMAND, MAKEWPARAM(IDC_NAME, EN_UPDATE), 0);
        });
    EXPECT_EQ(counted, 2u);
    EXPECT_EQ(attached, 2u);
    EXPECT_TRUE(bound);
    EXPECT_EQ(registered, 0);
    EXPECT_EQ(first.At(0).m_Ctrl.nChange, firstFirst);
    EXPECT_EQ(second.At(0).m_Ctrl.nChange, 1 - firstFirst);
    EXPECT_EQ(unregistered.At(0).m_Ctrl.nChange, 0);
  }
}

// Which notifications are a changed value, for the dialog's store and for a
// page's event records: the two tables differ on purpose.
TEST_F(BoundCtrlsTest, ChangedControlAndEventTables) {
  cCheckedVector<cButtonGroup> buttons(1);
  buttons.At(0).m_Data.Set(IDC_BUTTON);
  std::string name;
  cCheckedVector<cStringGroup> strings(1);
  strings.At(0).m_Data.Set(IDC_NAME, &name, 20, 0);
  auto others = Counters({{IDC_CHECK, CTRL_CHECK}, {IDC_COMBO, CTRL_COMBO}, {IDC_MULTI, CTRL_LIST}});
  struct Row {
    WORD id;
    WORD code;
    int kind;
    // The id when the dialog takes the message as a changed value, 0 when it does not; matches is
    // the answer of an event record to the same message. A string edit changes for the dialog at
    // EN_UPDATE but for a record at EN_CHANGE, and a list's LBN_SELCHANGE counts for records
    // alone.
    WORD changed;
    int matches;
  } rows[] = {
      {IDC_BUTTON, BN_CLICKED, CTRL_BUTTON, IDC_BUTTON, 1},
      {IDC_BUTTON, BN_SETFOCUS, CTRL_BUTTON, 0, 0},
      {IDC_NAME, EN_UPDATE, CTRL_STRING, IDC_NAME, 0},
      {IDC_NAME, EN_CHANGE, CTRL_STRING, 0, 1},
      {IDC_NAME, EN_KILLFOCUS, CTRL_STRING, 0, 0},
      {IDC_CHECK, BN_CLICKED, CTRL_CHECK, IDC_CHECK, 1},
      {IDC_CHECK, BN_SETFOCUS, CTRL_CHECK, IDC_CHECK, 0},
      {IDC_COMBO, CBN_SELCHANGE, CTRL_COMBO, IDC_COMBO, 1},
      {IDC_COMBO, CBN_DROPDOWN, CTRL_COMBO, 0, 0},
      {IDC_MULTI, LBN_SELCHANGE, CTRL_LIST, 0, 1},
      {IDC_LABEL, BN_CLICKED, CTRL_STATIC, 0, 0},
  };
  std::vector<WORD> changed;
  Run(
      [&](cToolkitDialog& d) {
        d.RegisterCtrls(buttons);
        d.RegisterCtrls(strings);
        d.RegisterCtrls(others);
      },
      [&](cToolkitDialog& d) {
        for (const Row& r : rows) changed.push_back(d.GetChangedCtrlId(MAKEWPARAM(r.id, r.code)));
      });
  struct cPage {
    int nRan = 0;
    void Handler() { ++nRan; }
  };
  for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(changed[i], r.changed);
    CTRLEVENT<cPage> e;
    e.Set(r.kind, r.id, &cPage::Handler);
    EXPECT_EQ(e.Matches(MAKEWPARAM(r.id, r.code)), r.matches);
    // The same code from the neighbouring id must not match, so a record compares the id as well
    // as the code.
    EXPECT_EQ(e.Matches(MAKEWPARAM(r.id + 1, r.code)), 0);
  }
  // A page runs the first record that matches, and only that one.
  cPage page;
  CTRLEVENT<cPage> events[2];
  events[0].Set(CTRL_BUTTON, IDC_BUTTON, &cPage::Handler);
  events[1].Set(CTRL_BUTTON, IDC_BUTTON, &cPage::Handler);
  EXPECT_EQ(RunCtrlEvent(&page, events, MAKEWPARAM(IDC_BUTTON, BN_CLICKED)), 1);
  EXPECT_EQ(page.nRan, 1);
}

// The notifications of the program's own writes reach the dialog's command
// handler, so that handlers of a control's change (previews) follow what is
// shown; they are no changed value: nothing is stored, nothing marked changed.
TEST_F(BoundCtrlsTest, ProgramWritesNotifyButChangeNothing) {
  std::string name = "abc";
  int number = 4;
  cCheckedVector<cStringGroup> strings(1);
  strings.At(0).m_Data.Set(IDC_VAL_SHORT, &name, 20, 0);
  cCheckedVector<cEditValGroup<int>> numbers(1);
  numbers.At(0).m_Data.Set(IDC_VAL_INT, &number, 0, 99, 0, 1);
  struct Seen {
    int nEditChanges = 0;
    int nChangedIds = 0;
  } shown, set, refreshed, typed;
  // Chooses the counter for the phase in progress. It is null outside the four phases, so
  // notifications from building and closing the dialog are not counted.
  Seen* now = nullptr;
  cToolkitDialog dlg(IDD_VALUES, &m_Main);
  dlg.m_Init = [&](cToolkitDialog& d) {
    d.RegisterCtrls(strings);
    d.RegisterCtrls(numbers);
  };
  dlg.m_Command = [&](cToolkitDialog& d, WPARAM w) {
    if (now && HIWORD(w) == EN_CHANGE) ++now->nEditChanges;
    if (now && d.GetChangedCtrlId(w)) ++now->nChangedIds;
    return 0;
  };
  std::string stored;
  dlg.m_Script = [&](cToolkitDialog& d) {
    name = "shown";
    number = 7;
    now = &shown;
    d.DataToCtrls();
    // Differs from the text the edit now shows, so a store caused by the write below would
    // overwrite it and be seen.
    name = "bound";
    now = &set;
    strings.At(0).m_Ctrl.SetText("set");
    number = 8;
    now = &refreshed;
    d.RefreshOtherCtrls(0, &strings.At(0).m_Ctrl);
    stored = name;
    now = &typed;
    HWND edit = GetDlgItem(d.GetHwnd(), IDC_VAL_SHORT);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // The edit control itself notifies for replaced text as it does for typing, outside the
    // program's own write calls, so this one counts as a change and ends up in name.
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("typed"));
    now = nullptr;
    d.Close(IDOK);
  };
  ASSERT_EQ(dlg.DoModal(0), IDOK);
  EXPECT_EQ(shown.nEditChanges, 2);
  EXPECT_EQ(set.nEditChanges, 1);
  EXPECT_EQ(refreshed.nEditChanges, 1);  // the number alone
  EXPECT_EQ(shown.nChangedIds + set.nChangedIds + refreshed.nChangedIds, 0);
  EXPECT_EQ(stored, "bound");  // nothing stored the item's "set"
  EXPECT_GE(typed.nChangedIds, 1);
  EXPECT_EQ(name, "typed");
}

TEST_F(BoundCtrlsTest, RefreshOtherCtrlsSkipsEveryControlOfTheChangedId) {
  auto ctrls = Counters({{IDC_MULTI, CTRL_LIST}, {IDC_MULTI, CTRL_STRING}, {IDC_NAME, CTRL_STRING}});
  Run([&](cToolkitDialog& d) { d.RegisterCtrls(ctrls); },
      [&](cToolkitDialog& d) {
        // Clears the showings made while the dialog was set up, so that only the refresh is
        // counted.
        for (cCountGroup& g : ctrls) g.m_Ctrl.nShow = 0;
        // Two controls share IDC_MULTI. Passing one leaves out the other as well, because the skip
        // goes by id and not by object; only IDC_NAME is shown.
        d.RefreshOtherCtrls(0, &ctrls.At(0).m_Ctrl);
      });
  EXPECT_EQ(ctrls.At(0).m_Ctrl.nShow, 0);
  EXPECT_EQ(ctrls.At(1).m_Ctrl.nShow, 0);
  EXPECT_EQ(ctrls.At(2).m_Ctrl.nShow, 1);
}

// A wrong id is the program's fault: both logs say so, and the editor is asked
// to close through its usual close (which offers to save), not destroyed.
TEST_F(BoundCtrlsTest, MissingControlIdIsLoggedAndClosesNormally) {
  ASSERT_EQ(InitReport("Report_Toolkit.txt"), 1);
  SetLogFile(1, "EC_Toolkit.txt");
  cCheckedVector<cButtonGroup> buttons(1);
  buttons.At(0).m_Data.Set(IDC_BUTTON);
  cButtonCtrl* found = nullptr;
  cButtonCtrl* byLowWord = nullptr;
  Run([&](cToolkitDialog& d) { d.RegisterCtrls(buttons); },
      [&](cToolkitDialog&) {
        byLowWord = FindCtrl(buttons, 0x10000u | IDC_BUTTON);
        // Three lookups of an id that the group vector does not hold: each finds nothing to act on
        // but reports, which gives the three boxes and three WM_CLOSE counted below.
        found = FindCtrl(buttons, IDC_LABEL);
        EnableCtrl(buttons, IDC_LABEL, 0);
        ShowCtrl(buttons, IDC_LABEL, 0);
      });
  SetLogFile(0, "EC_Toolkit.txt");
  EXPECT_EQ(byLowWord, &buttons.At(0).m_Ctrl);  // ids compare in 16 bits
  EXPECT_EQ(found, nullptr);
  // The id stands in the message in decimal, so this text is tied to the value of IDC_LABEL.
  const std::string line = "コントロールID 【1107】 が見つかりません！";
  std::string report = ReadFile("Report_Toolkit.txt");
  EXPECT_NE(report.find(line), std::string::npos);
  EXPECT_NE(ReadFile("EC_Toolkit.txt").find(line), std::string::npos);
  ASSERT_EQ(Boxes().size(), 3u);  // once per lookup while the trace log is on
  // Lets close requests still in the queue reach the main window before they are counted.
  PumpMessages();
  EXPECT_EQ(m_Main.Saw(WM_CLOSE), 3);
  EXPECT_TRUE(IsWindow(m_hMain));
}

TEST_F(BoundCtrlsTest, StringEditsHoldNoMoreThanTheirMaximum) {
  std::string half(20, 'a'), full;
  // Each of these characters takes two bytes, so full is 20 characters but 40 bytes.
  for (int i = 0; i < 20; ++i) full += "あ";
  std::string bound = half, boundFull = full;
  cCheckedVector<cStringGroup> s(2);
  // The last argument picks the unit of the limit: 0 counts bytes, 1 counts characters, so the
  // same 20 admits 20 bytes here and 40 bytes of double-byte text in the memo.
  s.At(0).m_Data.Set(IDC_NAME, &bound, 20, 0);
  s.At(1).m_Data.Set(IDC_MEMO, &boundFull, 20, 1);
  std::string typedEnd, typedFront, fullEnd, fullFront, longSet, longGot, longFull, boundBefore;
  int caretFront = -1;
  Run([&](cToolkitDialog& d) { d.RegisterCtrls(s); },
      [&](cToolkitDialog& d) {
        HWND name = GetDlgItem(d.GetHwnd(), IDC_NAME);
        HWND memo = GetDlgItem(d.GetHwnd(), IDC_MEMO);
        auto type = [](HWND edit, int at, const char* text) {
          SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(at), at);
          SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
        };
        auto text = [](HWND edit) {
          std::string t;
          GetDlgItemString(GetParent(edit), GetDlgCtrlID(edit), &t, 5120);
          return t;
        };
        type(name, 20, "x");  // a 21st byte
        typedEnd = text(name);
        // At the end of a full text the byte is refused, but in front it goes in and pushes the
        // last one out: "b" and 19 of the 20 "a" remain.
        type(name, 0, "b");
        typedFront = text(name);
        type(memo, 40, "い");  // a 21st double-byte character
        fullEnd = text(memo);
        type(memo, 0, "a");  // a single-byte character in front of twenty
        fullFront = text(memo);
        DWORD start = 0;
        // The text is unchanged after the refused "a", yet the caret is expected at 1, behind the
        // place of the insertion.
        SendMessageA(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        caretFront = static_cast<int>(start);
        // The program's text goes through the same limits.
        s.At(0).m_Ctrl.SetText(std::string(30, 'z'));
        longSet = text(name);
        s.At(0).m_Ctrl.GetText(&longGot);
        boundBefore = bound;
        // 83 bytes are given; the limit keeps 20 characters, three single-byte ones and 17
        // double-byte ones, 3 + 34 = 37 bytes.
        s.At(1).m_Ctrl.SetText("xyz" + full + full);
        longFull = text(memo);
        d.CtrlsToData();
      });
  EXPECT_EQ(typedEnd, half);
  EXPECT_EQ(typedFront, "b" + half.substr(0, 19));
  EXPECT_EQ(fullEnd, full);
  EXPECT_EQ(fullFront, full);
  EXPECT_EQ(caretFront, 1);
  EXPECT_EQ(longSet, std::string(20, 'z'));
  EXPECT_EQ(longGot, std::string(20, 'z'));
  EXPECT_EQ(boundBefore, "b" + half.substr(0, 19));  // the bound text waits for CtrlToData
  EXPECT_EQ(bound, std::string(20, 'z'));
  EXPECT_EQ(longFull, "xyz" + full.substr(0, 34));
  EXPECT_EQ(boundFull, longFull);
}

// A message text: lines of at most five characters, at most two lines.
TEST_F(BoundCtrlsTest, MultiLineStringEditBreaksItsLines) {
  std::string bound = "あいうえおかきくけこ";
  cStringGroup memo;
  // One paragraph of ten characters at five to a line: a break goes in after the fifth, and both
  // lines are full. The break becomes part of the text, so it is also stored in bound.
  memo.m_Data.SetMultiLine(IDC_MEMO, &bound, 1, 5, 2);
  std::string shown, typed;
  Run([&](cToolkitDialog& d) { d.RegisterCtrl(memo); },
      [&](cToolkitDialog& d) {
        HWND h = d.GetHwnd();
        GetDlgItemString(h, IDC_MEMO, &shown, 5120);
        HWND edit = GetDlgItem(h, IDC_MEMO);
        SendMessageA(edit, EM_SETSEL, 0, 0);
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("x"));  // a third line would be needed
        GetDlgItemString(h, IDC_MEMO, &typed, 5120);
        d.CtrlsToData();
      });
  EXPECT_EQ(memo.m_Data.nMaxLen, 0);
  EXPECT_EQ(shown, "あいうえお\r\nかきくけこ");
  EXPECT_EQ(typed, shown);
  EXPECT_EQ(bound, shown);
}

// Without limits of its own a string edit holds whatever its record holds:
// the edit's default limits bound what the author adds, and neither showing
// nor storing a longer text loses any of it.
TEST_F(BoundCtrlsTest, StringEditWithoutLimitsKeepsWhatItsRecordHolds) {
  std::string lines;
  for (int i = 0; i < 40; ++i) lines += (i ? "\r\n" : "") + std::to_string(i);
  const std::string wide(5000, 'w');
  std::string bound = lines;
  cStringGroup memo;
  // The fields are set directly, since Set would bring a length limit; what remains is the edit's
  // default.
  memo.m_Data.wID = IDC_MEMO;
  memo.m_Data.lpString = &bound;
  std::string shownLines, storedLines, shownWide, storedWide, afterPaste, storedShort;
  Run([&](cToolkitDialog& d) { d.RegisterCtrl(memo); },
      [&](cToolkitDialog& d) {
        HWND h = d.GetHwnd();
        GetDlgItemString(h, IDC_MEMO, &shownLines, 5120);
        d.CtrlsToData();
        storedLines = bound;
        bound = wide;
        d.DataToCtrls();
        GetDlgItemString(h, IDC_MEMO, &shownWide, 5120);
        d.CtrlsToData();
        storedWide = bound;
        // A short record: pasting past the default length is refused.
        bound = "short";
        d.DataToCtrls();
        HWND edit = GetDlgItem(h, IDC_MEMO);
        SendMessageA(edit, EM_SETSEL, 2, 2);
        // 5 + 4100 = 4105 characters pass the default limit. The paste is dropped whole, not cut
        // to fit, although the 5000 characters set by the program were kept.
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(std::string(4100, 'p').c_str()));
        GetDlgItemString(h, IDC_MEMO, &afterPaste, 5120);
        d.CtrlsToData();
        storedShort = bound;
      });
  EXPECT_EQ(shownLines, lines);
  EXPECT_EQ(storedLines, lines);
  EXPECT_EQ(shownWide, wide);
  EXPECT_EQ(storedWide, wide);
  EXPECT_EQ(afterPaste, "short");
  EXPECT_EQ(storedShort, "short");
}

TEST_F(BoundCtrlsTest, PictureTakesItsSizeInPlaceAndASurfaceOfIt) {
  for (WORD templateId : {IDD_LISTS, IDD_CAPTION}) {
    for (int sized = 1; sized >= 0; --sized) {
      SCOPED_TRACE(std::to_string(templateId) + (sized ? " 32x32" : " template"));
      cPictureGroup picture;
      // 0 by 0 means the size from the dialog template, which is read below before the picture is
      // registered.
      picture.m_Data.Set(IDC_PICTURE, sized ? 32 : 0, sized ? 32 : 0);
      POINT before = {}, after = {};
      RECT client = {}, templ = {};
      int surfaceW = -1, surfaceH = -1, windowDC = 0, copyEmpty = 0, originalKept = 0;
      // Nothing is registered at the start, because the corner and size of the untouched item must
      // be measured first.
      Run([&](cToolkitDialog&) {},
          [&](cToolkitDialog& d) {
            HWND item = GetDlgItem(d.GetHwnd(), IDC_PICTURE);
            auto corner = [&] {
              RECT r;
              GetWindowRect(item, &r);
              POINT p = {r.left, r.top};
              ScreenToClient(d.GetHwnd(), &p);
              return p;
            };
            before = corner();
            GetClientRect(item, &templ);
            d.RegisterCtrl(picture);
            after = corner();
            GetClientRect(item, &client);
            surfaceW = picture.m_Ctrl.m_Surface.m_nWidth;
            surfaceH = picture.m_Ctrl.m_Surface.m_nHeight;
            windowDC = picture.m_Ctrl.m_WindowBitmap.GetDC() != nullptr;
            {
              // A copied group must not share the device contexts, or the end of this block would
              // release those of the original. The copy starts empty, and the original's surface
              // is still a memory DC afterwards.
              cPictureGroup copy = picture;
              copyEmpty = !copy.m_Ctrl.m_Surface.GetDC() && !copy.m_Ctrl.m_WindowBitmap.GetDC();
            }
            originalKept = GetObjectType(picture.m_Ctrl.m_Surface.GetDC()) == OBJ_MEMDC;
            d.ClearRegistry();
          },
          templateId);
      EXPECT_EQ(after.x, before.x);
      EXPECT_EQ(after.y, before.y);
      if (sized) {
        EXPECT_EQ(client.right, 32);
        EXPECT_EQ(client.bottom, 32);
      } else {
        EXPECT_EQ(client.right, templ.right);
        EXPECT_EQ(client.bottom, templ.bottom);
      }
      EXPECT_EQ(surfaceW, client.right);
      EXPECT_EQ(surfaceH, client.bottom);
      EXPECT_TRUE(windowDC);
      EXPECT_TRUE(copyEmpty);
      EXPECT_TRUE(originalKept);
    }
  }
}

// A dialog's destructor closes its window first: the controls are still there
// while the window goes, and the dialog leaves its window list; an owned
// sub-dialog goes before it.
TEST_F(BoundCtrlsTest, DialogDestructorClosesItsWindowBeforeItsControls) {
  struct cOwner : cToolkitDialog {
    using cToolkitDialog::cToolkitDialog;
    ~cOwner() override {
      // The sub-dialog goes first because it was made with this dialog as its owner.
      DeleteOwned(m_lpSub);
      // Must stand in this destructor: the members of cOwner, m_Ctrls2 among them, are destroyed
      // before the base destructor runs, so closing the window there would come too late for the
      // controls.
      Destroy();
    }
    cToolkitDialog* m_lpSub = nullptr;
    cCheckedVector<cCountGroup> m_Ctrls2 = Counters({{IDC_NAME, CTRL_STRING}});
  };
  cWindowList windows;
  // -1 tells a destructor that never reported from one that found the window gone, which gives 0.
  int windowAliveAtControl = -1;
  auto dlg = std::make_unique<cOwner>(IDD_LISTS, &m_Main, &windows);
  dlg->m_Init = [&](cToolkitDialog& d) { d.RegisterCtrls(static_cast<cOwner&>(d).m_Ctrls2); };
  dlg->m_Ctrls2.At(0).m_Ctrl.lpOwnerWindowAlive = &windowAliveAtControl;
  HWND h = dlg->CreateModeless();
  ASSERT_NE(h, nullptr);
  dlg->m_lpSub = new cToolkitDialog(IDD_ITEM, dlg.get());
  EXPECT_EQ(windows.Contains(dlg.get()), 1);
  dlg.reset();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(windowAliveAtControl, 0);
  EXPECT_TRUE(windows.IsEmpty());
  EXPECT_TRUE(Boxes().empty());
}
