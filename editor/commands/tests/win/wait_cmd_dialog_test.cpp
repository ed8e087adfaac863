// Kind 1, "ウエイト" (dialog 207): a new wait's default, the ranges of its
// time block, the keyboard, and what it shows.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "editor/commands/tests/win/command_window_test.h"

using namespace command_test;

namespace {

using WaitCmdDialogTest = cCommandWindowTest;

TEST_F(WaitCmdDialogTest, ANewWaitLastsATenthOfASecond) {
  cEdCommand command;
  std::string time, perClone;
  // Starts as true, the opposite of what is expected, so the later check passes only if the dialog
  // step really read the box.
  bool parallel = true;
  int ink = 0;
  // Both steps are queued before RunChooser: the first picks the wait in the chooser, which leads
  // to the second.
  Script().Then("コマンド", [](HWND chooser) { Press(chooser, 1267); });
  Script().Then("ウエイト", [&](HWND dialog) {
    time = Text(dialog, 1113);
    perClone = Text(dialog, 1115);
    parallel = Checked(dialog, 1117);
    // The digit in the time edit, on the screen.
    ink = DarkPixels(Painted(dialog), dialog, 1113);
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 1), 1);
  // Stops here if a step never ran, since the values below would then be only their initial ones.
  ASSERT_TRUE(Script().Done());
  EXPECT_EQ(time, "1");
  EXPECT_EQ(perClone, "0");
  EXPECT_FALSE(parallel);
  EXPECT_GT(ink, 3);
  EXPECT_EQ(command.m_Kind, CMD_WAIT);
  EXPECT_EQ(command.m_Time, 1);
}

TEST_F(WaitCmdDialogTest, TypedValuesAreKeptInTheirRanges) {
  // Each row pairs typed text with the stored result: 12000 comes back as 9999, -900 as -500, and
  // a time of 0 or -4 as 1.
  struct Case {
    const char *lpTime, *lpPerClone;
    int16_t nTime, nPerClone;
  } cases[] = {
      {"9999", "-500", 9999, -500},
      {"12000", "-900", 9999, -500},
      {"0", "501", 1, 500},
      {"-4", "7", 1, 7},
  };
  for (const Case& c : cases) {
    cEdCommand command;
    command.m_Kind = CMD_WAIT;
    // No row expects 30, so a time left unwritten fails.
    command.m_Time = 30;
    Script().Then("ウエイト", [&](HWND dialog) {
      Type(dialog, 1113, c.lpTime);
      Type(dialog, 1115, c.lpPerClone);
      Press(dialog, 1000);
    });
    EXPECT_EQ(RunChooser(&command, 0), 1) << c.lpTime;
    EXPECT_EQ(command.m_Time, c.nTime) << c.lpTime;
    EXPECT_EQ(command.m_TimePerClone, c.nPerClone) << c.lpPerClone;
  }
}

TEST_F(WaitCmdDialogTest, EnterConfirmsWhatWasTyped) {
  cEdCommand command;
  command.m_Kind = CMD_WAIT;
  command.m_Time = 30;
  Script().Then("ウエイト", [](HWND dialog) {
    Type(dialog, 1113, "45");
    // Enter replaces the press on 1000; the result 1 and the stored 45 show that it confirms too.
    PostKey(dialog, VK_RETURN);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  EXPECT_TRUE(Script().Done());
  EXPECT_EQ(command.m_Time, 45);
}

}  // namespace
