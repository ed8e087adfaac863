// The command kind chooser as the action page uses it: its buttons for an
// insertion, the press that stamps a kind and opens its dialog, the straight
// way into the dialog of an existing command, kinds that open nothing, and
// the page's lists redrawn.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "editor/commands/command_chooser_win.h"
#include "editor/commands/tests/win/command_window_test.h"

using namespace command_test;

namespace {

using ChooserTest = cCommandWindowTest;

cEdCommand WaitCommand(int16_t time, int16_t perClone, int8_t parallel) {
  cEdCommand c;
  c.m_Kind = CMD_WAIT;
  c.m_Time = time;
  c.m_TimePerClone = perClone;
  c.m_Parallel = parallel;
  return c;
}

// Whether the caption fits the button with the button's own font.
bool CaptionFits(HWND button) {
  char text[128] = {};
  const int length = GetWindowTextA(button, text, sizeof(text));
  HDC dc = GetDC(button);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(button, WM_GETFONT, 0, 0)));
  SIZE size = {};
  GetTextExtentPoint32A(dc, text, length, &size);
  SelectObject(dc, old);
  ReleaseDC(button, dc);
  RECT client;
  GetClientRect(button, &client);
  return size.cx + 4 <= client.right;
}

TEST_F(ChooserTest, AnInsertShowsOneCaptionedButtonPerKindAndHidesTheSpares) {
  cEdCommand command;
  const cEdCommand before = command;
  std::vector<std::string> captions;
  std::vector<int> shown, fits;
  int kindInk = 0, longInk = 0, spareColours = 0;
  Script().Then("コマンド", [&](HWND chooser) {
    for (int kind = 1; kind < kChooserEntryCount; ++kind) {
      HWND button = GetDlgItem(chooser, CommandKindButtons[kind].wButtonID);
      shown.push_back(IsWindowVisible(button) ? 1 : 0);
      captions.push_back(Text(chooser, CommandKindButtons[kind].wButtonID));
      if (kind < kCommandKindCount) fits.push_back(CaptionFits(button) ? 1 : 0);
    }
    // The longest caption, 基本アニメセットの変更 (1293), drawn on the screen.
    const game_test::cPicture pic = Painted(chooser);
    game_test::SavePng(pic, "command_chooser");
    kindInk = DarkPixels(pic, chooser, 1267);
    longInk = DarkPixels(pic, chooser, 1293);
    spareColours = Colours(pic, chooser, 1307);
    CloseBox(chooser);
  });
  EXPECT_EQ(RunChooser(&command, 1), 0);
  ASSERT_TRUE(Script().Done());
  ASSERT_EQ(captions.size(), size_t(kChooserButtonCount));
  for (int kind = 1; kind < kChooserEntryCount; ++kind) {
    const bool isKind = kind < kCommandKindCount;
    EXPECT_EQ(shown[kind - 1], isKind ? 1 : 0) << kind;
    if (isKind) {
      EXPECT_EQ(captions[kind - 1], CommandKindTable[kind].lpName) << kind;
    }
  }
  for (size_t i = 0; i < fits.size(); ++i) EXPECT_EQ(fits[i], 1) << "the caption of kind " << i + 1 << " is cut";
  EXPECT_GT(kindInk, 10);
  EXPECT_GT(longInk, 30);
  EXPECT_EQ(spareColours, 1) << "a hidden spare button leaves only the dialog's face";
  EXPECT_EQ(command, before);
}

TEST_F(ChooserTest, EscapeAndTheCloseBoxEndTheChooserWithNothingChosen) {
  for (bool escape : {true, false}) {
    cEdCommand command;
    command.m_Params = {4};
    const cEdCommand before = command;
    Script().Then("コマンド", [&](HWND chooser) {
      if (escape)
        PostKey(chooser, VK_ESCAPE);
      else
        CloseBox(chooser);
    });
    EXPECT_EQ(RunChooser(&command, 1), 0) << escape;
    EXPECT_TRUE(Script().Done());
    EXPECT_EQ(command, before);
  }
}

TEST_F(ChooserTest, APressStampsTheKindAndOkOfItsDialogEndsTheChooserWithOne) {
  cEdCommand command;
  command.m_Variant = 1;  // whatever the page's row held: the press makes it a flow command
  command.m_Params = {5, 6};
  cTestPage::Get().Watch(&command);
  bool chooserShown = false, slotHeld = false;
  POINT at = {};
  Script().Then("コマンド", [&](HWND chooser) {
    chooserShown = true;
    Press(chooser, 1267);
  });
  Script().Then("ウエイト", [&](HWND dialog) {
    HWND chooser = FindWindowA("#32770", "コマンド");
    auto* owner = dynamic_cast<cCommandChooserDialog*>(cDialog::FromWindow(chooser));
    slotHeld = owner && owner->GetKindDialog() == cDialog::FromWindow(dialog);
    RECT r;
    GetWindowRect(dialog, &r);
    at = {r.left, r.top};
    Type(dialog, 1113, "25");
    Type(dialog, 1115, "-7");
    Press(dialog, 1117);
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 1), 1);
  ASSERT_TRUE(Script().Done());
  EXPECT_TRUE(chooserShown);
  EXPECT_TRUE(slotHeld) << "the chooser's slot holds the kind dialog while it runs";
  EXPECT_EQ(at.x, cTestPage::kX) << "the kind dialog opens over the page";
  EXPECT_EQ(at.y, cTestPage::kY);
  EXPECT_EQ(command.m_Variant, 0);
  EXPECT_EQ(command.m_Kind, CMD_WAIT);
  EXPECT_EQ(command.m_Time, 25);
  EXPECT_EQ(command.m_TimePerClone, -7);
  EXPECT_EQ(command.m_Parallel, 1);
  EXPECT_TRUE(command.m_Params.empty()) << "a wait has no parameters";
  // The page's list was redrawn while the chooser ran, last with the stored command.
  const cTestPage& page = cTestPage::Get();
  EXPECT_GT(page.m_nRedraws, 1);
  ASSERT_FALSE(page.m_Shown.empty());
  EXPECT_EQ(page.m_Shown.back(), command);
}

TEST_F(ChooserTest, AnExistingCommandGoesStraightToItsDialogAndCancelChangesNothing) {
  struct Case {
    const char* lpName;
    void (*end)(HWND);
  } cases[] = {
      {"cancel", [](HWND d) { Press(d, 1001); }},
      {"close box", [](HWND d) { CloseBox(d); }},
      {"escape", [](HWND d) { PostKey(d, VK_ESCAPE); }},
  };
  for (const Case& c : cases) {
    Script().m_Seen.clear();
    // A stored vector longer than the kind's, and a time below the edit's range.
    cEdCommand command = WaitCommand(0, 3, 1);
    command.m_Params = {9, 9};
    const cEdCommand before = command;
    bool chooserHidden = false;
    std::string time, perClone;
    bool parallel = false;
    Script().Then("ウエイト", [&](HWND dialog) {
      HWND chooser = FindWindowA("#32770", "コマンド");
      chooserHidden = chooser && !IsWindowVisible(chooser);
      time = Text(dialog, 1113);
      perClone = Text(dialog, 1115);
      parallel = Checked(dialog, 1117);
      Type(dialog, 1113, "77");
      Press(dialog, 1117);
      c.end(dialog);
    });
    EXPECT_EQ(RunChooser(&command, 0), 0) << c.lpName;
    ASSERT_TRUE(Script().Done()) << c.lpName;
    EXPECT_EQ(Script().m_Seen, std::vector<std::string>{"ウエイト"}) << "the chooser never shows";
    EXPECT_TRUE(chooserHidden) << c.lpName;
    EXPECT_EQ(time, "1") << "shown within its range";
    EXPECT_EQ(perClone, "3");
    EXPECT_TRUE(parallel);
    EXPECT_EQ(command, before) << c.lpName << ": every field as it was, the parameters too";
  }
  // OK stores what the dialog shows, and the vector the kind has.
  cEdCommand command = WaitCommand(0, 3, 1);
  command.m_Params = {9, 9};
  Script().Then("ウエイト", [](HWND dialog) { Press(dialog, 1000); });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  EXPECT_EQ(command.m_Time, 1);
  EXPECT_EQ(command.m_TimePerClone, 3);
  EXPECT_TRUE(command.m_Params.empty());
}

TEST_F(ChooserTest, ACancelledKindDialogLeavesTheCommandsKindAsItWas) {
  // A row of kind 0 (the chooser shows), a kind chosen, then cancelled.
  cEdCommand command;
  command.m_Variant = 1;
  command.m_Params = {3};
  const cEdCommand before = command;
  Script().Then("コマンド", [](HWND chooser) { Press(chooser, 1267); });
  Script().Then("ウエイト", [](HWND dialog) { Press(dialog, 1001); });
  EXPECT_EQ(RunChooser(&command, 0), 0);
  EXPECT_TRUE(Script().Done());
  EXPECT_EQ(command, before);
}

TEST_F(ChooserTest, AKindWithoutADialogLeavesTheChooserOpen) {
  // Kind 0, the spare entries, and bytes outside the table act alike.
  std::vector<int> kinds = {0, 42, 46, 100, -3};
  // Kind 5 until its dialog comes, and the button of a kind without a dialog.
  if (!FindCommandDialogOpener(0, CMD_CHARGE_MOVE)) kinds.push_back(CMD_CHARGE_MOVE);
  int unbuilt = 0;
  for (int kind = 2; kind < kCommandKindCount && !unbuilt; ++kind)
    if (!FindCommandDialogOpener(0, kind)) unbuilt = kind;
  for (int kind : kinds) {
    cEdCommand command;
    command.m_Kind = static_cast<int8_t>(kind);
    command.m_Time = 12;
    const cEdCommand before = command;
    bool stillOpen = false;
    Script().Then("コマンド", [&](HWND chooser) {
      // So does a press of a kind without a dialog.
      if (unbuilt) Press(chooser, CommandKindButtons[unbuilt].wButtonID);
      stillOpen = IsWindowVisible(chooser) != 0;
      CloseBox(chooser);
    });
    EXPECT_EQ(RunChooser(&command, 0), 0) << kind;
    EXPECT_TRUE(Script().Done()) << kind;
    EXPECT_TRUE(stillOpen) << kind;
    EXPECT_EQ(command, before) << kind;
  }
}

}  // namespace
