#include <gtest/gtest.h>

#include "game/objects/input.h"
#include "game/objects/input_win.h"

// The Windows road end to end: no joystick is attached here, so the poll
// fails, the keyboard still answers, and the next poll waits 2r frames.
TEST(InputWinTest, MissingJoystickFallsBackToTheKeyboard) {
  SetDefaultKeyConfig(g_KeyConfig);
  UseKeyboardAndJoysticks();
  cInput in;
  in.InitJoyButtonMasks();
  EXPECT_EQ(1, in.ReadBuiltIn(0, 3, 60));
  EXPECT_EQ(0, in.m_bJoyOk);
  EXPECT_EQ(120, in.m_nJoyRetry);
  EXPECT_EQ(0, in.m_wDir);
  EXPECT_EQ(5, in.m_nKeypad);
  g_KeyConfig.bUseBind = 1;
  EXPECT_EQ(1, in.ReadConfigured(1, 60));
  EXPECT_EQ(119, in.m_nJoyRetry);
  SetInputSource(nullptr);
}
