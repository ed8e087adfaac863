// The value and string inputs and the wait window, driven as an author
// would: the dialog is found by its caption and answered from another thread
// while the input runs modally.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "editor/main/input_dialogs.h"
#include "editor/main/tests/win/dialog_driver.h"
#include "editor/main/tests/win/editor_window_fixture.h"

using namespace editor_win_test;

namespace {

// Keys typed into the edit, through its window procedure.
void Type(HWND dialog, const char* keys) { TypeInto(dialog, 1003, keys); }

class InputDialogsTest : public ::testing::Test {
 protected:
  // Each test passes g_pMainEditWindow on as the parent window, so a fatal assertion here ends the
  // test before its body could use a null one.
  void SetUp() override {
    ASSERT_TRUE(cInProcessEditor::Get().Ready());
    ASSERT_NE(g_pMainEditWindow, nullptr);
  }
};

TEST_F(InputDialogsTest, AValueInputClampsOnOkAndKeepsTheValueOtherwise) {
  int value = 7;
  std::string shown;
  // The starting values 99 and 0 differ from the expected selection of 0 to 1, so an EM_GETSEL
  // that filled in nothing would fail both checks.
  DWORD selStart = 99, selEnd = 0;
  HWND focus = nullptr, edit = nullptr;
  {
    cDialogDriver d("データ数", [&](HWND dialog) {
      shown = ItemText(dialog, 1003);
      edit = GetDlgItem(dialog, 1003);
      SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
      // GetFocus reports only the calling thread's focus, and this callback runs on another thread
      // than the dialog's, so the focus is read from the dialog's own thread.
      GUITHREADINFO info = {sizeof(info)};
      GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
      focus = info.hwndFocus;
      Type(dialog, "5000");
      // Posted, not sent: the callback returns without waiting for the handler that ends the
      // dialog.
      PostMessageA(dialog, WM_COMMAND, 1000, 0);
    });
    // 5000 lies above the maximum of 999, so OK returns 1 and stores 999 instead of refusing the
    // entry.
    EXPECT_EQ(InputValueAt(g_pMainEditWindow, &g_WindowList, &value, 1, 999, "データ数", 100, 100), 1);
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(shown, "7");
  EXPECT_EQ(selStart, 0u);
  EXPECT_EQ(selEnd, 1u) << "the whole text is selected, so that typing replaces it";
  EXPECT_EQ(focus, edit);
  EXPECT_EQ(value, 999);

  struct Case {
    const char* name;
    void (*end)(HWND);
  } cases[] = {
      {"cancel", [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, 1001, 0); }},
      {"escape", [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); }},
      {"close box", [](HWND dialog) { PostMessageA(dialog, WM_CLOSE, 0, 0); }},
  };
  for (const Case& c : cases) {
    // Set again for each case. The typed 55 lies within 1 to 99, so a value still at 12 shows that
    // the entry was dropped, not clamped.
    value = 12;
    cDialogDriver d("データ数", [&](HWND dialog) {
      Type(dialog, "55");
      c.end(dialog);
    });
    EXPECT_EQ(InputValue(g_pMainEditWindow, &g_WindowList, &value, 1, 99, "データ数", g_pMainEditWindow, nullptr), 0)
        << c.name;
    EXPECT_EQ(value, 12) << c.name;
  }
  EXPECT_EQ(g_pInputDialog, nullptr);
}

TEST_F(InputDialogsTest, AStringInputKeepsItsLengthLimit) {
  cString text = "abc";
  {
    cDialogDriver d("変数名の入力", [&](HWND dialog) {
      // 21 letters against a limit of 12: the text ends at the twelfth, "l".
      Type(dialog, "abcdefghijklmnopqrstu");
      PostMessageA(dialog, WM_COMMAND, 1000, 0);
    });
    EXPECT_EQ(InputString(g_pMainEditWindow, &g_WindowList, &text, 12, 0, "変数名の入力", g_pMainEditWindow, nullptr), 1);
  }
  EXPECT_EQ(text, "abcdefghijkl");
  {
    // The cancelled input starts from the clipped text, which must survive the typed "xyz".
    cDialogDriver d("変数名の入力", [&](HWND dialog) {
      Type(dialog, "xyz");
      PostMessageA(dialog, WM_COMMAND, 1001, 0);
    });
    EXPECT_EQ(InputString(g_pMainEditWindow, &g_WindowList, &text, 12, 0, "変数名の入力", g_pMainEditWindow, nullptr), 0);
  }
  EXPECT_EQ(text, "abcdefghijkl");
}

// Counts the calling thread's visible top-level windows whose caption matches exactly. A hidden
// window counts as gone, and child windows are not visited.
int CountWindows(const char* caption) {
  struct Search {
    const char* caption;
    int n;
  } s = {caption, 0};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        char text[128] = {};
        GetWindowTextA(hwnd, text, sizeof(text));
        if (IsWindowVisible(hwnd) && strcmp(text, s->caption) == 0) ++s->n;
        // TRUE continues the enumeration, so a second window with the same caption would be
        // counted too.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.n;
}

TEST_F(InputDialogsTest, OneWaitWindowAtATimeWithTheOthersDisabled) {
  OpenWaitMessage(g_pMainEditWindow, &g_WindowList, "ステージを読み込んでいます...", "ステージの読み込み",
                  g_pMainEditWindow, nullptr, 1);
  // Opened with no close in between: the second message must replace the first, not stack on it.
  OpenWaitMessage(g_pMainEditWindow, &g_WindowList, "ステージを保存しています...", "ステージの保存",
                  g_pMainEditWindow, nullptr, 1);
  Pump();
  EXPECT_EQ(CountWindows("ステージの読み込み"), 0);
  EXPECT_EQ(CountWindows("ステージの保存"), 1);
  ASSERT_NE(g_pWaitMessage, nullptr);
  EXPECT_EQ(ItemText(g_pWaitMessage->GetHwnd(), 1017), "ステージを保存しています...");
  EXPECT_FALSE(IsWindowEnabled(g_pMainEditWindow->GetHwnd()));
  CloseWaitMessage();
  Pump();
  EXPECT_EQ(CountWindows("ステージの保存"), 0);
  EXPECT_EQ(g_pWaitMessage, nullptr);
  EXPECT_TRUE(IsWindowEnabled(g_pMainEditWindow->GetHwnd()));
}

}  // namespace
