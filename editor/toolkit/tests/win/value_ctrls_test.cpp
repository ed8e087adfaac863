// Numeric edits, check boxes, track bars and comboboxes on a real dialog.
// The dialog here stores nothing by itself: a bound variable changes only
// where a test calls CtrlsToData, as OK does in the editor's dialogs.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <imm.h>

#include <string>
#include <vector>

#include "editor/toolkit/check_track_ctrl.h"
#include "editor/toolkit/combo_ctrl.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "editor/toolkit/tests/win/toolkit_dialog.h"
#include "editor/toolkit/tests/win/toolkit_test.h"
#include "foundation/tests/win/window_fixture.h"

namespace {
const int s_bValueCtrlClasses = [] {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
  return InitCommonControlsEx(&icc) ? 1 : 0;
}();

class ValueCtrlsTest : public cWindowTest {
 protected:
  void Run(const std::function<void(cToolkitDialog&)>& init, const std::function<void(cToolkitDialog&)>& script) {
    cToolkitDialog dlg(IDD_VALUES, &m_Main);
    dlg.m_Init = init;
    dlg.m_Command = [](cToolkitDialog&, WPARAM) { return 1; };
    dlg.m_Script = [&](cToolkitDialog& d) {
      script(d);
      d.Close(IDOK);
    };
    ASSERT_EQ(dlg.DoModal(0), IDOK);
  }
};

std::string Text(HWND dlg, int id) {
  std::string s;
  GetDlgItemString(dlg, id, &s, 1024);
  return s;
}

// Keys typed into an edit, through its window procedure.
void Type(HWND dlg, int id, const char* keys) {
  HWND edit = GetDlgItem(dlg, id);
  for (const char* p = keys; *p; ++p) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*p), 1);
}

void Replace(HWND dlg, int id, const char* text) {
  HWND edit = GetDlgItem(dlg, id);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  Type(dlg, id, text);
}

// A click of an up-down as its dialog hears of it.
void SpinClick(HWND dlg, int spinId, int delta) {
  NMUPDOWN n = {};
  n.hdr.hwndFrom = GetDlgItem(dlg, spinId);
  n.hdr.idFrom = static_cast<UINT_PTR>(spinId);
  n.hdr.code = UDN_DELTAPOS;
  n.iDelta = delta;
  SendMessageA(dlg, WM_NOTIFY, static_cast<WPARAM>(spinId), reinterpret_cast<LPARAM>(&n));
}

// The up steps an up-down asked of its dialog (UDN_DELTAPOS), counted by a
// hook on the thread's sent messages.
int& SpinSteps() {
  static int s_nSteps = 0;
  return s_nSteps;
}
LRESULT CALLBACK CountSpinSteps(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent && sent->message == WM_NOTIFY) {
    const NMUPDOWN* n = reinterpret_cast<const NMUPDOWN*>(sent->lParam);
    if (n && n->hdr.code == static_cast<UINT>(UDN_DELTAPOS) && n->iDelta > 0) SpinSteps() += n->iDelta;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void KillFocus(HWND dlg, int id) {
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}

struct cValues {
  short s = 5;
  int i = 7;
  char c = 3;
  unsigned char u = 255;
  double d = 1.0;
  cEditValGroup<short> S;
  cEditValGroup<int> I;
  cEditValGroup<char> C;
  cEditValGroup<unsigned char> U;
  cEditValGroup<double> D;
  cValues() {
    S.m_Data.Set(IDC_VAL_SHORT, &s, 0, 999, IDC_SPIN_SHORT, 1);
    I.m_Data.Set(IDC_VAL_INT, &i, -1000, 1000, 0, 1);
    C.m_Data.Set(IDC_VAL_CHAR, &c, 1, 127, IDC_SPIN_CHAR, 1);
    U.m_Data.Set(IDC_VAL_UCHAR, &u, 0, 255, IDC_SPIN_UCHAR, 1);
    D.m_Data.Set(IDC_VAL_DOUBLE, &d, 0.0, 9.9, IDC_SPIN_DOUBLE, 0.1);
  }
  void Register(cDialog& d) {
    d.RegisterCtrl(S);
    d.RegisterCtrl(I);
    d.RegisterCtrl(C);
    d.RegisterCtrl(U);
    d.RegisterCtrl(D);
  }
};
}  // namespace

TEST_F(ValueCtrlsTest, NumericEditsKeepANumberWithinTheirLimits) {
  cValues v;
  std::vector<std::string> seen;
  int numberStyle = -1, buddyInt = -1, subclassed = 0;
  Run([&](cToolkitDialog& d) { v.Register(d); },
      [&](cToolkitDialog& d) {
        HWND h = d.GetHwnd();
        auto see = [&](int id) { seen.push_back(Text(h, id)); };
        numberStyle = v.S.m_Ctrl.HasStyle(ES_NUMBER);
        buddyInt = v.S.m_Ctrl.m_Spin.HasStyle(UDS_SETBUDDYINT);
        subclassed = GetPropA(GetDlgItem(h, IDC_VAL_DOUBLE), kEditValProp) == &v.D.m_Ctrl;
        see(IDC_VAL_SHORT);                      // 5
        see(IDC_VAL_DOUBLE);                     // 1.0
        Replace(h, IDC_VAL_INT, "12.");          // the point goes at once
        see(IDC_VAL_INT);
        Replace(h, IDC_VAL_INT, "1a2");          // a letter never arrives
        see(IDC_VAL_INT);
        Replace(h, IDC_VAL_SHORT, "40000");
        see(IDC_VAL_SHORT);                      // the short's limit while typing
        KillFocus(h, IDC_VAL_SHORT);
        see(IDC_VAL_SHORT);                      // the edit's when left
        SetDlgItemTextA(h, IDC_VAL_INT, "a-5");  // pasted
        see(IDC_VAL_INT);
        SetDlgItemTextA(h, IDC_VAL_INT, "1-2");
        see(IDC_VAL_INT);
        SetDlgItemTextA(h, IDC_VAL_INT, "--5");
        see(IDC_VAL_INT);
        Replace(h, IDC_VAL_INT, "-");
        see(IDC_VAL_INT);                        // '-' while typing
        KillFocus(h, IDC_VAL_INT);
        see(IDC_VAL_INT);                        // and after
        Replace(h, IDC_VAL_INT, "-0");
        see(IDC_VAL_INT);
        Type(h, IDC_VAL_INT, "5");
        see(IDC_VAL_INT);                        // -05 reads -5
        Replace(h, IDC_VAL_CHAR, "-");           // below the minimum of 1
        Replace(h, IDC_VAL_DOUBLE, "1.26");
        see(IDC_VAL_DOUBLE);                     // as typed
        d.CtrlsToData();
        KillFocus(h, IDC_VAL_DOUBLE);
        see(IDC_VAL_DOUBLE);                     // the normal form
        SetDlgItemTextA(h, IDC_VAL_UCHAR, "abc");
        see(IDC_VAL_UCHAR);                      // left as it is while typing
        KillFocus(h, IDC_VAL_UCHAR);
        see(IDC_VAL_UCHAR);                      // nothing usable: 0
        HoldForScreenshot();
      });
  EXPECT_EQ(numberStyle, 0);
  EXPECT_EQ(buddyInt, 0);
  EXPECT_TRUE(subclassed);
  EXPECT_EQ(seen, (std::vector<std::string>{"5", "1.0", "12", "12", "32767", "999", "-5", "12", "-5", "-", "-", "-0",
                                            "-5", "1.26", "1.3", "abc", "0"}));
  EXPECT_EQ(v.s, 999);
  EXPECT_EQ(v.i, -5);
  EXPECT_EQ(v.c, 1);  // a lone minus sign stores the minimum, not 0
  EXPECT_DOUBLE_EQ(v.d, 1.3);
}

// A '-' or '-0' that the author left in an edit belongs to the value it was
// typed for: another value shown (the next record, by DataToCtrl or by
// attaching again, or the program's own SetValue) shows as itself, and storing
// keeps it instead of writing 0 over it.
TEST_F(ValueCtrlsTest, KeptSignTextGoesWhenAnotherValueIsShown) {
  int first = 7, second = 12;
  cCheckedVector<cEditValGroup<int>> ints(1);
  ints.At(0).m_Data.Set(IDC_VAL_INT, &first, -1000, 1000, 0, 1);
  std::vector<std::string> seen;
  int storedShown = -9, storedAttached = -9;
  Run([&](cToolkitDialog& d) { d.RegisterCtrls(ints); },
      [&](cToolkitDialog& d) {
        HWND h = d.GetHwnd();
        Replace(h, IDC_VAL_INT, "-");
        first = 5;  // the dialog moved on to another record
        d.DataToCtrls();
        seen.push_back(Text(h, IDC_VAL_INT));
        d.CtrlsToData();
        storedShown = first;
        Replace(h, IDC_VAL_INT, "-0");
        ints.At(0).m_Data.Set(IDC_VAL_INT, &second, -1000, 1000, 0, 1);
        d.AttachCtrls(ints);
        seen.push_back(Text(h, IDC_VAL_INT));
        d.CtrlsToData();
        storedAttached = second;
        Replace(h, IDC_VAL_INT, "-");
        ints.At(0).m_Ctrl.SetValue(3);
        seen.push_back(Text(h, IDC_VAL_INT));
        Replace(h, IDC_VAL_INT, "-");
        KillFocus(h, IDC_VAL_INT);
        seen.push_back(Text(h, IDC_VAL_INT));  // the author's own text stays
      });
  EXPECT_EQ(seen, (std::vector<std::string>{"5", "12", "3", "-"}));
  EXPECT_EQ(storedShown, 5);
  EXPECT_EQ(storedAttached, 12);
}

// A number within the limits is typed through numbers outside them: the keys
// stay as typed, leaving the edit brings the text within the limits, and what
// the program reads and stores is within them all the time.
TEST_F(ValueCtrlsTest, AnyNumberWithinTheLimitsCanBeTyped) {
  struct {
    const char* keys;
    const char* typed;
    int read;  // GetValue while typed
    const char* left;
  } cases[] = {
      {"100", "100", 100, "100"}, {"207", "207", 207, "207"}, {"5", "5", 16, "16"},
      {"250", "250", 207, "207"}, {"-", "-", 16, "16"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.keys);
    int colour = 50;
    cEditValGroup<int> edit;
    edit.m_Data.Set(IDC_VAL_INT, &colour, 16, 207, 0, 1);
    std::string typed, left;
    int read = -1, storedTyped = -1;
    Run([&](cToolkitDialog& d) { d.RegisterCtrl(edit); },
        [&](cToolkitDialog& d) {
          HWND h = d.GetHwnd();
          Replace(h, IDC_VAL_INT, c.keys);
          typed = Text(h, IDC_VAL_INT);
          read = edit.m_Ctrl.GetValue();
          d.CtrlsToData();
          storedTyped = colour;
          KillFocus(h, IDC_VAL_INT);
          left = Text(h, IDC_VAL_INT);
        });
    EXPECT_EQ(typed, c.typed);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(storedTyped, c.read);
    EXPECT_EQ(left, c.left);
  }
}

TEST_F(ValueCtrlsTest, UnsignedSixteenAndThirtyTwoBitEdits) {
  unsigned short u16 = 65535;
  unsigned int u32 = 4000000000u;
  cEditValGroup<unsigned short> w;
  cEditValGroup<unsigned int> dw;
  w.m_Data.Set(IDC_VAL_SHORT, &u16, 0, 65535, IDC_SPIN_SHORT, 1);
  dw.m_Data.Set(IDC_VAL_INT, &u32, 0, 4294967295u, 0, 1);
  std::vector<std::string> seen;
  Run(
      [&](cToolkitDialog& d) {
        d.RegisterCtrl(w);
        d.RegisterCtrl(dw);
      },
      [&](cToolkitDialog& d) {
        HWND h = d.GetHwnd();
        seen.push_back(Text(h, IDC_VAL_INT));
        SpinClick(h, IDC_SPIN_SHORT, 1);
        seen.push_back(Text(h, IDC_VAL_SHORT));
        SpinClick(h, IDC_SPIN_SHORT, -5);
        Replace(h, IDC_VAL_INT, "4294967299");
        seen.push_back(Text(h, IDC_VAL_INT));
        dw.m_Ctrl.SetRange(10, 3000000000u);
        dw.m_Ctrl.SetValue(dw.m_Ctrl.GetValue());
        seen.push_back(Text(h, IDC_VAL_INT));
        d.CtrlsToData();
      });
  EXPECT_EQ(seen, (std::vector<std::string>{"4000000000", "65535", "4294967295", "3000000000"}));
  EXPECT_EQ(u16, 65530);
  EXPECT_EQ(u32, 3000000000u);
}

TEST_F(ValueCtrlsTest, SpinClicksStopAtTheLimits) {
  cValues v;
  v.s = 998;
  v.c = 127;
  std::vector<std::string> seen;
  int shortAfterClick = -1, spinDisabled = -1, spinSteps = 0;
  Run([&](cToolkitDialog& d) { v.Register(d); },
      [&](cToolkitDialog& d) {
        HWND h = d.GetHwnd();
        auto see = [&](int id) { seen.push_back(Text(h, id)); };
        SpinClick(h, IDC_SPIN_UCHAR, 1);
        see(IDC_VAL_UCHAR);  // 255 stays
        SetDlgItemTextA(h, IDC_VAL_UCHAR, "0");
        SpinClick(h, IDC_SPIN_UCHAR, -1);
        see(IDC_VAL_UCHAR);
        SpinClick(h, IDC_SPIN_CHAR, 1);
        see(IDC_VAL_CHAR);
        SpinClick(h, IDC_SPIN_SHORT, 5);
        see(IDC_VAL_SHORT);  // the edit's maximum
        SpinClick(h, IDC_SPIN_DOUBLE, -3);
        see(IDC_VAL_DOUBLE);
        // The kept '-' goes with a click: the number shows.
        Replace(h, IDC_VAL_SHORT, "-");
        SpinClick(h, IDC_SPIN_SHORT, 1);
        see(IDC_VAL_SHORT);
        // An edit without an up-down hears no clicks.
        SpinClick(h, 0, 1);
        see(IDC_VAL_INT);
        // The up-down's own arrow, clicked with the mouse. Held past the
        // up-down's delay (a busy machine lets the press last), it repeats:
        // each step it made is one of its notifications, counted as the
        // dialog hears them, until it lets the mouse go.
        SetDlgItemTextA(h, IDC_VAL_SHORT, "20");
        HWND spin = GetDlgItem(h, IDC_SPIN_SHORT);
        RECT r;
        GetWindowRect(spin, &r);
        SpinSteps() = 0;
        HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CountSpinSteps, nullptr, GetCurrentThreadId());
        SendClick(POINT{(r.left + r.right) / 2, r.top + (r.bottom - r.top) / 4}, false);
        PumpUntil([&] { return SpinSteps() > 0 && GetCapture() != spin && GetKeyState(VK_LBUTTON) >= 0; }, 10000);
        UnhookWindowsHookEx(hook);
        shortAfterClick = atoi(Text(h, IDC_VAL_SHORT).c_str()) - SpinSteps();
        spinSteps = SpinSteps();
        // SetRange narrows without rewriting; the next value shows within it.
        v.S.m_Ctrl.SetRange(0, 10);
        see(IDC_VAL_SHORT);
        v.S.m_Ctrl.SetValue(30);
        see(IDC_VAL_SHORT);
        v.S.m_Ctrl.Enable(0);
        spinDisabled = !IsWindowEnabled(GetDlgItem(h, IDC_SPIN_SHORT)) && !IsWindowEnabled(GetDlgItem(h, IDC_VAL_SHORT));
      });
  // SetRange left the text of the click as it was.
  EXPECT_EQ(seen, (std::vector<std::string>{"255", "0", "127", "999", "0.7", "1", "7", std::to_string(20 + spinSteps),
                                            "10"}));
  EXPECT_EQ(shortAfterClick, 20) << "each of the " << spinSteps << " steps of the click adds 1";
  EXPECT_GE(spinSteps, 1);
  EXPECT_TRUE(spinDisabled);
  EXPECT_EQ(v.s, 998);  // clicks change what shows, not the variable
}

TEST_F(ValueCtrlsTest, InputMethodResultsArriveAsHalfWidthKeys) {
  cValues v;
  v.d = 0.0;
  v.i = 0;
  v.D.m_Data.Set(IDC_VAL_DOUBLE, &v.d, 0.0, 100.0, IDC_SPIN_DOUBLE, 0.1);
  std::string decimal, whole, untouched;
  Run([&](cToolkitDialog& d) { v.Register(d); },
      [&](cToolkitDialog& d) {
        HWND h = d.GetHwnd();
        SetDlgItemTextA(h, IDC_VAL_DOUBLE, "");
        v.D.m_Ctrl.OnImeResult("１２．５");
        decimal = Text(h, IDC_VAL_DOUBLE);
        SetDlgItemTextA(h, IDC_VAL_INT, "");
        v.I.m_Ctrl.OnImeResult("１２．５");
        whole = Text(h, IDC_VAL_INT);
        // A composition result never reaches the edit as it stands.
        SendMessageA(GetDlgItem(h, IDC_VAL_INT), WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
        untouched = Text(h, IDC_VAL_INT);
      });
  EXPECT_EQ(decimal, "12.5");
  EXPECT_EQ(whole, "125");
  EXPECT_EQ(untouched, "125");
}

TEST_F(ValueCtrlsTest, CheckBoxesAndTrackBarsStoreOnlyWhenAsked) {
  int ci = 0, trackValue = 100, plainValue = 0, missingTrack = 42;
  char cc = 1;
  unsigned char cu = 0, missingCheck = 7;
  cCheckGroup<int> checkInt;
  cCheckGroup<char> checkChar;
  cCheckGroup<unsigned char> checkUChar, checkMissing;
  cTrackBarGroup track, plain, trackMissing;
  checkInt.m_Data.Set(IDC_CHK_INT, &ci);
  checkChar.m_Data.Set(IDC_CHK_CHAR, &cc);
  checkUChar.m_Data.Set(IDC_CHK_UCHAR, &cu);
  checkMissing.m_Data.Set(4321, &missingCheck);
  track.m_Data.Set(IDC_TRACK, &trackValue, 0, 255, 30, 1, IDC_TRACK_EDIT);
  plain.m_Data.Set(IDC_TRACK2, &plainValue, 0, 100, 10, 1, 0);
  trackMissing.m_Data.Set(4322, &missingTrack, 0, 100, 10, 1, 0);
  std::vector<std::string> shown;
  int valueWhileMoving = -1, plainPos = -1, editDisabled = 0, shownChecks = 0;
  Run(
      [&](cToolkitDialog& d) {
        d.RegisterCtrl(checkInt);
        d.RegisterCtrl(checkChar);
        d.RegisterCtrl(checkUChar);
        d.RegisterCtrl(checkMissing);
        d.RegisterCtrl(track);
        d.RegisterCtrl(plain);
        d.RegisterCtrl(trackMissing);
        d.DataToCtrls();
      },
      [&](cToolkitDialog& d) {
        HWND h = d.GetHwnd();
        shownChecks = IsDlgButtonChecked(h, IDC_CHK_CHAR) == BST_CHECKED && IsDlgButtonChecked(h, IDC_CHK_INT) == 0;
        CheckDlgButton(h, IDC_CHK_INT, BST_CHECKED);
        CheckDlgButton(h, IDC_CHK_CHAR, BST_UNCHECKED);
        CheckDlgButton(h, IDC_CHK_UCHAR, BST_CHECKED);
        HWND bar = GetDlgItem(h, IDC_TRACK);
        shown.push_back(Text(h, IDC_TRACK_EDIT));
        SendMessageA(bar, WM_KEYDOWN, VK_NEXT, 0);  // a page
        shown.push_back(Text(h, IDC_TRACK_EDIT));
        SendMessageA(bar, WM_KEYDOWN, VK_RIGHT, 0);  // a line
        SendMessageA(bar, WM_KEYUP, VK_RIGHT, 0);
        shown.push_back(Text(h, IDC_TRACK_EDIT));
        valueWhileMoving = trackValue;
        // The edit's text is only a display.
        SetDlgItemTextA(h, IDC_TRACK_EDIT, "7");
        plain.m_Ctrl.SetPos(50);
        plainPos = static_cast<int>(SendMessageA(GetDlgItem(h, IDC_TRACK2), TBM_GETPOS, 0, 0));
        track.m_Ctrl.Enable(0);
        editDisabled = !IsWindowEnabled(GetDlgItem(h, IDC_TRACK_EDIT)) && !IsWindowEnabled(bar);
        d.CtrlsToData();
      });
  EXPECT_TRUE(shownChecks);
  EXPECT_EQ(ci, 1);
  EXPECT_EQ(cc, 0);
  EXPECT_EQ(cu, 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"100", "130", "131"}));
  EXPECT_EQ(valueWhileMoving, 100);
  EXPECT_EQ(trackValue, 131);
  EXPECT_EQ(plainPos, 50);
  EXPECT_EQ(plainValue, 50);
  EXPECT_TRUE(editDisabled);
  // Controls whose item the dialog lacks leave their variables alone.
  EXPECT_EQ(missingCheck, 7);
  EXPECT_EQ(missingTrack, 42);
}

TEST_F(ValueCtrlsTest, ComboboxesConvertBetweenPositionsAndValues) {
  static const cString kFive[] = {"a", "b", "c", "d", "e", ""};
  static const cString kTen[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""};
  static const cString kEmpty[] = {""};
  static const cString kTwelve[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", ""};
  std::vector<cString> three = {"x", "y", "z"};
  short sv = 3;
  char cv = 0;
  int iv = 77;
  cComboGroup<short> s;
  cComboGroup<char> c;
  cComboGroup<int> i;
  s.m_Data.Set(IDC_CB_SHORT, &sv, kFive, 1);
  c.m_Data.Set(IDC_CB_CHAR, &cv, kTwelve, 120);
  i.m_Data.Set(IDC_CB_INT, &iv, &three, 0);
  struct {
    int initial = -9, stored = -9, outOfRange = -9, fewer = -9, kept = -9, none = -9, minPos = -9, minData = -9,
        minValue = -9, emptyCount = -9, emptySel = -9;
    int charData = 0, unchanged = -9, noneStored = -9, firstFill = -9;
  } r;
  Run(
      [&](cToolkitDialog& d) {
        d.RegisterCtrl(s);
        d.RegisterCtrl(c);
        d.RegisterCtrl(i);
        // The attach fills the list and leaves its first item selected (the
        // fill's adjustment), not the bound value's: DataToCtrls selects that.
        r.firstFill = static_cast<int>(SendMessageA(s.m_Ctrl.GetHwnd(), CB_GETCURSEL, 0, 0));
        d.DataToCtrls();
      },
      [&](cToolkitDialog& d) {
        HWND cb = s.m_Ctrl.GetHwnd();
        auto sel = [&] { return static_cast<int>(SendMessageA(cb, CB_GETCURSEL, 0, 0)); };
        r.initial = sel();  // value 3 at offset 1
        SendMessageA(cb, CB_SETCURSEL, 4, 0);
        d.CtrlsToData();
        r.stored = sv;
        SendMessageA(cb, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        d.CtrlsToData();
        r.noneStored = sv;  // no selection: the value stays
        sv = 9;
        s.m_Ctrl.DataToCtrl();
        r.outOfRange = sel();
        // Ten items, the eighth selected; a refill to three leaves no such
        // position, and the first item is chosen.
        s.m_Ctrl.SetStringTable(kTen);
        SendMessageA(cb, CB_SETCURSEL, 7, 0);
        s.m_Ctrl.SetStringTable(kTen);
        r.kept = sel();
        std::vector<cString> fewer = {"p", "q", "r"};
        s.m_Ctrl.SetStringVector(&fewer);
        r.fewer = sel();
        SendMessageA(cb, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        s.m_Ctrl.Refill();
        r.none = sel();
        // SetMin(3) with value 1 and the second item selected.
        s.m_Ctrl.SetStringTable(kFive);
        sv = 1;
        SendMessageA(cb, CB_SETCURSEL, 1, 0);
        s.m_Ctrl.SetMin(3);
        r.minValue = sv;
        r.minPos = sel();
        r.minData = s.m_Ctrl.GetCurData();
        // 8 bits: offset 120 at position 10.
        SendMessageA(c.m_Ctrl.GetHwnd(), CB_SETCURSEL, 10, 0);
        r.charData = c.m_Ctrl.GetCurData();
        // An empty table: nothing to select, and a store changes nothing.
        s.m_Ctrl.SetStringTable(kEmpty);
        r.emptyCount = static_cast<int>(SendMessageA(cb, CB_GETCOUNT, 0, 0));
        r.emptySel = sel();
        sv = 4;
        d.CtrlsToData();
        r.unchanged = sv;
      });
  EXPECT_EQ(r.firstFill, 0);
  EXPECT_EQ(r.initial, 2);
  EXPECT_EQ(r.stored, 5);
  EXPECT_EQ(r.noneStored, 5);
  EXPECT_EQ(r.outOfRange, -1);
  EXPECT_EQ(r.kept, 7);
  EXPECT_EQ(r.fewer, 0);
  EXPECT_EQ(r.none, 0);
  EXPECT_EQ(r.minValue, 3);
  EXPECT_EQ(r.minPos, 1);
  EXPECT_EQ(r.minData, 4);
  EXPECT_EQ(r.charData, -126);
  EXPECT_EQ(r.emptyCount, 0);
  EXPECT_EQ(r.emptySel, -1);
  EXPECT_EQ(r.unchanged, 4);
  EXPECT_EQ(iv, 77);  // nothing selected in the vector's list for 77
}
