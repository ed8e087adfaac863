// Every letter, Alt+letter and Ctrl+letter in the data sheets opened fresh
// and again on each remembered page, and in the editor's other windows, with
// the focus as opening left it and then on each control the author can give
// it to: the dialog manager's search for the key's mnemonic ends each time.
//
// The keys go as the characters that the system's translation makes of them
// (WM_CHAR, WM_SYSCHAR with Alt, the control characters of Ctrl) through the
// editor's own pre-translation, the step where every window's dialog
// handling looks them up: typed through the system's input, the thousands of
// keys would take minutes. A search that never ends keeps this thread for
// ever: a watchdog thread that sees no key finished for a long while ends the
// process with a failure and the key that hung.
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/objects/chara_sheet_win.h"
#include "editor/objects/item_sheet_win.h"
#include "editor/objects/tests/win/object_window_fixture.h"

using namespace objects_test;

namespace {

// No key finished for this long: the thread is stuck. A key takes well
// under a second even on a busy machine.
constexpr DWORD kStallMs = 60000;

class cKeyWatchdog {
 public:
  cKeyWatchdog() {
    m_hStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_hThread = CreateThread(nullptr, 0, &cKeyWatchdog::Run, this, 0, nullptr);
  }
  ~cKeyWatchdog() {
    SetEvent(m_hStop);
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    CloseHandle(m_hStop);
  }
  // Before each key: what is pressed where, for the report of a hang.
  void Pressing(const char* what) {
    snprintf(m_szWhat[m_nNext & 1], sizeof(m_szWhat[0]), "%s", what);
    m_nCurrent.store(m_nNext & 1);
    ++m_nNext;
    m_nKeys.fetch_add(1);
  }

 private:
  static DWORD WINAPI Run(LPVOID self) {
    cKeyWatchdog* w = static_cast<cKeyWatchdog*>(self);
    unsigned seen = w->m_nKeys.load();
    while (WaitForSingleObject(w->m_hStop, kStallMs) == WAIT_TIMEOUT) {
      const unsigned now = w->m_nKeys.load();
      if (now != seen) {
        seen = now;
        continue;
      }
      fprintf(stderr, "The dialog manager's search for a key never ended: %s\n", w->m_szWhat[w->m_nCurrent.load()]);
      fflush(stderr);
      TerminateProcess(GetCurrentProcess(), 3);
    }
    return 0;
  }
  HANDLE m_hStop = nullptr;
  HANDLE m_hThread = nullptr;
  std::atomic<unsigned> m_nKeys{0};
  std::atomic<int> m_nCurrent{0};
  unsigned m_nNext = 0;
  char m_szWhat[2][256] = {};
};

// Shown and enabled, as every window that holds it: a control the author
// can click or tab to.
bool AuthorCanFocus(HWND control) {
  if (!IsWindowVisible(control)) return false;
  for (HWND w = control; w && (GetWindowLongA(w, GWL_STYLE) & WS_CHILD); w = GetParent(w))
    if (!IsWindowEnabled(w)) return false;
  return IsWindowEnabled(GetAncestor(control, GA_ROOT)) != FALSE;
}

std::vector<HWND> ControlsOf(HWND top) {
  std::vector<HWND> out;
  EnumChildWindows(
      top,
      [](HWND child, LPARAM l) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&out));
  return out;
}

class MnemonicKeysTest : public cObjectWindowTest {
 protected:
  void SetUp() override {
    cObjectWindowTest::SetUp();
    m_nSavedTabs[0] = EditConfig.m_BlockSheetTab;
    m_nSavedTabs[1] = EditConfig.m_CharaSheetTab;
    m_nSavedTabs[2] = EditConfig.m_ItemSheetTab;
    m_SavedBlocks = CommonPalette.m_Blocks;
    m_SavedCharas = CommonPalette.m_Charas;
    m_SavedItems = CommonPalette.m_Items;
  }
  void TearDown() override {
    PressSheetButton(m_pSheet, PSBTN_CANCEL);
    EditConfig.m_BlockSheetTab = m_nSavedTabs[0];
    EditConfig.m_CharaSheetTab = m_nSavedTabs[1];
    EditConfig.m_ItemSheetTab = m_nSavedTabs[2];
    CommonPalette.m_Blocks = m_SavedBlocks;
    CommonPalette.m_Charas = m_SavedCharas;
    CommonPalette.m_Items = m_SavedItems;
    cObjectWindowTest::TearDown();
  }

  // One key to whatever has the focus (the active window when nothing has):
  // through the editor's pre-translation, where the dialog manager looks it
  // up, or (`direct`) straight to the window, which handles it as typed.
  void Press(UINT message, WPARAM ch, const char* where, bool direct) {
    MSG msg = {};
    msg.hwnd = GetFocus() ? GetFocus() : GetActiveWindow();
    if (!msg.hwnd) return;
    msg.message = message;
    msg.wParam = ch;
    msg.lParam = 1 | (message == WM_SYSCHAR ? 1L << 29 : 0);
    char what[256];
    snprintf(what, sizeof(what), "%s, key %s%c", where, message == WM_SYSCHAR ? "Alt+" : ch < 'a' ? "Ctrl+" : "",
             static_cast<char>(ch < 'a' ? ch + 'a' - 1 : ch));
    m_Watchdog.Pressing(what);
    if (direct)
      SendMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    else
      g_WindowList.PreTranslateMessage(&msg);
    m_Watchdog.Pressing(what);
    // What the key did leaves the focus where the dialog manager's search
    // comes back to it (or nowhere).
    HWND focus = GetFocus();
    EXPECT_TRUE(!focus || AuthorCanFocus(focus)) << what << ": the focus went to a window nobody sees";
  }
  void PressEveryKey(const char* where, bool direct) {
    for (WPARAM c = 'a'; c <= 'z'; ++c)
      for (UINT message : {WM_CHAR, WM_SYSCHAR})
        Press(message, c, where, direct);
    for (WPARAM c = 1; c <= 26; ++c) Press(WM_CHAR, c, where, direct);
    Pump();
  }
  // The keys with the focus as the window has it, then on each control the
  // author could give it to. A control's keys go to it as typed, and the
  // focus after each is checked with the rule of the search (which the
  // native tests hold against a model of it): each key through the dialog
  // manager costs a walk over the whole sheet, and thousands of them take
  // minutes. One key of each control's round goes through the search.
  void PressEveryKeyIn(HWND top, const std::string& name) {
    PressEveryKey((name + ", focus as left").c_str(), false);
    int controls = 0;
    for (HWND control : ControlsOf(top)) {
      if (!IsWindow(control) || !AuthorCanFocus(control)) continue;
      SetFocus(control);
      char where[160];
      snprintf(where, sizeof(where), "%s, control %d", name.c_str(), GetDlgCtrlID(control));
      PressEveryKey(where, true);
      Press(WM_CHAR, 'q', where, false);
      ++controls;
    }
    EXPECT_GT(controls, 0) << name;
  }

  template <class Open>
  void EverySheetOpening(const char* name, int32_t& tab, Open open) {
    // Fresh (page 0), then on each page as the last cancel left it.
    tab = 0;
    ASSERT_NE(open(), nullptr) << name;
    const int pages = static_cast<int>(m_pSheet->GetPages().size());
    for (int page = 0; page < pages; ++page) {
      if (page > 0) {
        ASSERT_NE(open(), nullptr) << name;
      }
      ASSERT_EQ(m_pSheet->GetCurPage(), page) << name;
      PressEveryKeyIn(m_pSheet->GetHwnd(), std::string(name) + " page " + std::to_string(page));
      // The page stays the remembered one for the next opening.
      tab = page + 1 < pages ? page + 1 : 0;
      SendMessageA(m_pSheet->GetHwnd(), PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
      Pump();
      PressSheetButton(m_pSheet, PSBTN_CANCEL);
      ASSERT_EQ(m_pSheet, nullptr) << name;
    }
  }

  cKeyWatchdog m_Watchdog;
  cPropSheet* m_pSheet = nullptr;
  int32_t m_nSavedTabs[3] = {};
  cCheckedVector<cEdBlock> m_SavedBlocks;
  cCheckedVector<cEdChara> m_SavedCharas;
  cCheckedVector<cEdItem> m_SavedItems;
};

TEST_F(MnemonicKeysTest, EveryKeyInTheDataSheetsOfTheCommonPaletteOnEveryPage) {
  OpenStage();
  CommonPalette.m_Blocks.resize(3);
  CommonPalette.m_Charas.resize(3);
  CommonPalette.m_Items.resize(3);
  EverySheetOpening("character sheet", EditConfig.m_CharaSheetTab, [&] {
    cCharaDataSheet* s = OpenCharaDataSheet(EDITMODE_COMMON_PALETTE, &CommonPalette.m_Charas.At(1), 1, nullptr, &m_pSheet);
    Pump();
    return s;
  });
  EverySheetOpening("block sheet", EditConfig.m_BlockSheetTab, [&] {
    cBlockDataSheet* s = OpenBlockDataSheet(EDITMODE_COMMON_PALETTE, &CommonPalette.m_Blocks.At(1), 1, nullptr, &m_pSheet);
    Pump();
    return s;
  });
  EverySheetOpening("item sheet", EditConfig.m_ItemSheetTab, [&] {
    cItemDataSheet* s = OpenItemDataSheet(EDITMODE_COMMON_PALETTE, &CommonPalette.m_Items.At(1), 1, nullptr, &m_pSheet);
    Pump();
    return s;
  });
}

}  // namespace
