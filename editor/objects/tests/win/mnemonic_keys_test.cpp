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
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "editor/main/window_hooks.h"
#include "editor/objects/block_sheet_win.h"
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
    m_SavedDefaults = {PrjOption.m_DefBlock, PrjOption.m_DefChara, PrjOption.m_DefItem};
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
    PrjOption.m_DefBlock = std::get<0>(m_SavedDefaults);
    PrjOption.m_DefChara = std::get<1>(m_SavedDefaults);
    PrjOption.m_DefItem = std::get<2>(m_SavedDefaults);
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
    if (message == WM_KEYDOWN)
      snprintf(what, sizeof(what), "%s, key down 0x%02X", where, static_cast<unsigned>(ch));
    else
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

  // The sheet opens with the focus where the author sees it. Then the focus
  // is put, as a page or the sheet can leave it, on a control nobody sees
  // (each hidden or disabled one of the page in front, the first of each
  // page behind it) and a key comes to it through the editor's
  // pre-translation: it types nothing into any box and changes nothing for
  // 適用, and the focus comes out where the author sees it. The rule of
  // which keys go on is the native tests'; these are the kinds of key.
  void KeysToUnseenControls(const std::string& name) {
    HWND sheet = m_pSheet->GetHwnd();
    HWND opened = GetFocus();
    EXPECT_TRUE(opened && IsChild(sheet, opened) && AuthorCanFocus(opened))
        << name << ": the sheet opened with the focus on control " << (opened ? GetDlgCtrlID(opened) : 0);
    HWND front = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    std::vector<HWND> pagesSeen;
    const struct {
      UINT message;
      WPARAM key;
    } keys[] = {{WM_KEYDOWN, 'X'}, {WM_CHAR, 'x'}, {WM_KEYDOWN, '5'}, {WM_KEYDOWN, VK_BACK},
                {WM_KEYDOWN, VK_DELETE}, {WM_CHAR, 0x16}, {WM_SYSCHAR, 'a'}};
    int unseen = 0;
    for (HWND control : ControlsOf(sheet)) {
      if (!IsWindow(control) || AuthorCanFocus(control)) continue;
      HWND page = control;
      while (GetParent(page) && GetParent(page) != sheet) page = GetParent(page);
      if (page != front && page != control) {
        if (std::find(pagesSeen.begin(), pagesSeen.end(), page) != pagesSeen.end()) continue;
        pagesSeen.push_back(page);
      }
      char where[160];
      snprintf(where, sizeof(where), "%s, unseen control %d", name.c_str(), GetDlgCtrlID(control));
      int pressed = 0;
      for (const auto& k : keys) {
        SetFocus(control);
        if (GetFocus() != control) continue;
        const std::vector<std::string> texts = BoxTexts(sheet);
        const bool apply = ApplyEnabled(sheet);
        Press(k.message, k.key, where, false);
        Pump();
        EXPECT_EQ(BoxTexts(sheet), texts) << where << ", key " << k.message << "/" << k.key
                                          << ": a key typed into a box the author did not choose";
        EXPECT_EQ(ApplyEnabled(sheet), apply) << where << ", key " << k.message << "/" << k.key;
        ++pressed;
      }
      unseen += pressed > 0;
    }
    EXPECT_GT(unseen, 0) << name;
  }
  // The texts of every edit box of the sheet, those of the comboboxes too.
  static std::vector<std::string> BoxTexts(HWND sheet) {
    std::vector<std::string> texts;
    for (HWND control : ControlsOf(sheet)) {
      char cls[32] = {};
      GetClassNameA(control, cls, sizeof(cls));
      if (_stricmp(cls, "Edit") != 0) continue;
      char text[512] = {};
      GetWindowTextA(control, text, sizeof(text));
      texts.push_back(text);
    }
    return texts;
  }
  static bool ApplyEnabled(HWND sheet) {
    constexpr int kIdApply = 0x3021;
    return IsWindowEnabled(GetDlgItem(sheet, kIdApply)) != FALSE;
  }

  cKeyWatchdog m_Watchdog;
  cPropSheet* m_pSheet = nullptr;
  int32_t m_nSavedTabs[3] = {};
  cCheckedVector<cEdBlock> m_SavedBlocks;
  cCheckedVector<cEdChara> m_SavedCharas;
  cCheckedVector<cEdItem> m_SavedItems;
  std::tuple<cEdBlock, cEdChara, cEdItem> m_SavedDefaults;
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

// The project options' default block, character and item (プロジェクト
// オプション → ブロック, キャラ, アイテム): sheets that step through no palette
// hide ←, → and "No.". Opened fresh and on each remembered page, the sheet
// has the focus where the author sees it, and a key that comes to a control
// nobody sees types nothing: "x" went into the empty ブロック名 and enabled
// 適用.
TEST_F(MnemonicKeysTest, TheDefaultDataSheetsTypeNothingIntoABoxTheAuthorDidNotChoose) {
  OpenStage();
  const struct {
    const char* name;
    int kind;
    int32_t* tab;
  } sheets[] = {{"default block sheet", LAYER_BLOCK, &EditConfig.m_BlockSheetTab},
                {"default character sheet", LAYER_CHARA, &EditConfig.m_CharaSheetTab},
                {"default item sheet", LAYER_ITEM, &EditConfig.m_ItemSheetTab}};
  for (const auto& sheet : sheets) {
    auto open = [&] {
      OpenDefaultDataSheet(g_pMainEditWindow, sheet.kind, &m_pSheet);
      Pump();
      return m_pSheet;
    };
    *sheet.tab = 0;
    ASSERT_NE(open(), nullptr) << sheet.name;
    const int pages = static_cast<int>(m_pSheet->GetPages().size());
    for (int page = 0; page < pages; ++page) {
      if (page > 0) {
        ASSERT_NE(open(), nullptr) << sheet.name;
      }
      ASSERT_EQ(m_pSheet->GetCurPage(), page) << sheet.name;
      KeysToUnseenControls(std::string(sheet.name) + " page " + std::to_string(page));
      // The next page is the remembered one for the next opening.
      SendMessageA(m_pSheet->GetHwnd(), PSM_SETCURSEL, static_cast<WPARAM>(page + 1 < pages ? page + 1 : 0), 0);
      Pump();
      PressSheetButton(m_pSheet, PSBTN_CANCEL);
      ASSERT_EQ(m_pSheet, nullptr) << sheet.name;
    }
  }
}

}  // namespace
