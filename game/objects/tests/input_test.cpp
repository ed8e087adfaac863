/*
 * These tests check how raw keys and joystick readings become a frame's direction word, keypad
 * code and button word, and how later steps filter and remember them. A scripted source stands in
 * for the devices, and g_KeyConfig decides whether ReadBuiltIn or ReadConfigured does the reading.
 * Both write m_wDir and m_wButton, which key repeat and the button trigger then change in place
 * and which the history and key logs record. The tests of those later steps set the words
 * directly, so they need no device.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/objects/input.h"
#include "tools/testing/file_bytes.h"

using namespace testing_util;

namespace {

// SetUp restores the global key configuration, since tests overwrite its bindings. The input
// source points at the member m_Src, so TearDown has to detach it before the fixture is destroyed.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultKeyConfig(g_KeyConfig);
    SetInputSource(&m_Src);
    m_In.InitJoyButtonMasks();
    m_In.SetKeyRepeat(18, 6);
  }
  void TearDown() override { SetInputSource(nullptr); }

  // Keyboard bindings for left, right, up, down and four buttons.
  void UseBindings(std::vector<cKeyBind> binds, int joysticks = 0) {
    // The first four bindings are left, right, up and down; from index 4 on they are buttons,
    // index 4 being bit 1. The list must fit into the block, as nothing here checks its length.
    // Entries past it keep their defaults.
    g_KeyConfig.bUseBind = 1;
    g_KeyConfig.nJoyCount = joysticks;
    g_KeyConfig.Player.nCount = static_cast<int32_t>(binds.size());
    for (size_t i = 0; i < binds.size(); ++i) g_KeyConfig.Player.Bind[i] = binds[i];
  }

  cScriptedInput m_Src;
  cInput m_In;
};

cKeyBind Key(uint16_t vk) { return cKeyBind{kKeyDeviceKeyboard, vk, 0}; }
cKeyBind Joy(int id, uint16_t code) { return cKeyBind{id, code, 0}; }

// Builds the file image field by field: 12 bindings of 8 bytes and three 4-byte numbers, 108 bytes
// in all. Bindings not given are written as zeros.
Bytes ConfigBytes(const std::vector<cKeyBind>& binds, int32_t count, int32_t joys, int32_t use) {
  Bytes b;
  for (int i = 0; i < kKeyBindCount; ++i) {
    cKeyBind k = i < static_cast<int>(binds.size()) ? binds[i] : cKeyBind{0, 0, 0};
    PutU32(b, static_cast<uint32_t>(k.nDevice));
    PutU16(b, k.wCode);
    PutU16(b, k.wReserved);
  }
  PutU32(b, static_cast<uint32_t>(count));
  PutU32(b, static_cast<uint32_t>(joys));
  PutU32(b, static_cast<uint32_t>(use));
  return b;
}

TEST_F(InputTest, DefaultsAreArrowsAndZXCVASDF) {
  cKeyConfig c{};
  SetDefaultKeyConfig(c);
  // Virtual key codes in binding order: left, right, up, down, then the letters. Left, right, up
  // is why 39 comes before 38.
  const int codes[12] = {37, 39, 38, 40, 90, 88, 67, 86, 65, 83, 68, 70};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(kKeyDeviceKeyboard, c.Player.Bind[i].nDevice);
    EXPECT_EQ(codes[i], c.Player.Bind[i].wCode);
  }
  EXPECT_EQ(12, c.Player.nCount);
  EXPECT_EQ(1, c.nJoyCount);
  EXPECT_EQ(0, c.bUseBind);
}

TEST_F(InputTest, KeyConfigFileIsReadOnlyWhenItHasTheBlockSize) {
  const std::string dir = ScratchDir("keycfg");
  const std::string path = dir + "/KeyConfig.dat";
  cKeyConfig c{};
  SetDefaultKeyConfig(c);
  EXPECT_EQ(0, LoadKeyConfig((dir + "/missing.dat").c_str(), c));

  // Counts past what the block holds are brought back into it.
  Bytes good = ConfigBytes({Joy(2, JOYCODE_LEFT), Key('Q')}, 40, 99, 1);
  ASSERT_TRUE(WriteAll(path, good));
  ASSERT_EQ(1, LoadKeyConfig(path.c_str(), c));
  EXPECT_EQ(2, c.Player.Bind[0].nDevice);
  EXPECT_EQ(JOYCODE_LEFT, c.Player.Bind[0].wCode);
  EXPECT_EQ('Q', c.Player.Bind[1].wCode);
  EXPECT_EQ(12, c.Player.nCount);
  EXPECT_EQ(16, c.nJoyCount);
  EXPECT_EQ(1, c.bUseBind);

  // Negative counts become 0, so a loop over the bindings or joysticks simply does nothing.
  Bytes negative = ConfigBytes({}, -5, -1, 0);
  ASSERT_TRUE(WriteAll(path, negative));
  ASSERT_EQ(1, LoadKeyConfig(path.c_str(), c));
  EXPECT_EQ(0, c.Player.nCount);
  EXPECT_EQ(0, c.nJoyCount);

  // Short and long files are refused and leave the block as it was.
  for (size_t size : {size_t{0}, size_t{100}, size_t{107}, size_t{109}, size_t{216}}) {
    Bytes b = ConfigBytes({}, 12, 1, 1);
    // Cuts the image short or pads it with sevens. 107 and 109 miss the right size by one byte
    // either way, and 216 is exactly two blocks.
    b.resize(size, 7);
    ASSERT_TRUE(WriteAll(path, b));
    cKeyConfig before{};
    SetDefaultKeyConfig(before);
    cKeyConfig after = before;
    EXPECT_EQ(0, LoadKeyConfig(path.c_str(), after)) << size;
    EXPECT_EQ(0, memcmp(&before, &after, sizeof(before))) << size;
  }
}

// Exactly one of the two readers accepts a frame, chosen by bUseBind; the other returns 0. The
// source argument 3 takes both keyboard and stick, while 2 takes the keyboard only.
TEST_F(InputTest, BuiltInKeysAndTheConfiguredRoadDecideBetweenThemselves) {
  m_Src.SetKey('Z', 1);
  m_Src.SetKey(VKEY_LEFT, 1);
  EXPECT_EQ(1, m_In.ReadBuiltIn(0, 3, 60));
  EXPECT_EQ(INPUT_LEFT, m_In.m_wDir);
  EXPECT_EQ(4, m_In.m_nKeypad);
  EXPECT_EQ(1, m_In.m_wButton);
  EXPECT_EQ(0, m_In.ReadConfigured(1, 60));

  // A file that does not ask for its bindings behaves like no file.
  g_KeyConfig.Player.Bind[4] = Key('Q');
  EXPECT_EQ(1, m_In.ReadBuiltIn(0, 3, 60));
  EXPECT_EQ(1, m_In.m_wButton);

  // Z is still held, but once the bindings apply only Q would set bit 1.
  g_KeyConfig.bUseBind = 1;
  EXPECT_EQ(0, m_In.ReadBuiltIn(0, 3, 60));
  EXPECT_EQ(1, m_In.ReadConfigured(1, 60));
  EXPECT_EQ(0, m_In.m_wButton);  // button 1 is Q now
}

// The word has left 1, right 2, up 4 and down 8. The keypad code counts from the upper left, so up
// is 2 and down is 8. With left and right held, the built-in keys keep both bits (3) but give the
// centre code 5, whereas bindings keep left alone: word 1, code 4. Up wins over down in the same
// way.
TEST_F(InputTest, OppositeDirectionsCancelOnBuiltInKeysButLeftWinsOnBindings) {
  struct Case {
    int left, right, up, down;
    int builtInWord, builtInCode, boundWord, boundCode;
  } cases[] = {
      {1, 1, 0, 0, 3, 5, 1, 4},   {0, 0, 1, 1, 12, 5, 4, 2},  {1, 1, 1, 1, 15, 5, 5, 1},
      {0, 1, 0, 1, 10, 9, 10, 9}, {1, 0, 1, 0, 5, 1, 5, 1},   {0, 0, 0, 0, 0, 5, 0, 5},
  };
  for (const Case& c : cases) {
    m_Src.SetKey(VKEY_LEFT, c.left);
    m_Src.SetKey(VKEY_RIGHT, c.right);
    m_Src.SetKey(VKEY_UP, c.up);
    m_Src.SetKey(VKEY_DOWN, c.down);
    g_KeyConfig.bUseBind = 0;
    m_In.ReadBuiltIn(0, 3, 60);
    EXPECT_EQ(c.builtInWord, m_In.m_wDir);
    EXPECT_EQ(c.builtInCode, m_In.m_nKeypad);
    g_KeyConfig.bUseBind = 1;
    m_In.ReadConfigured(1, 60);
    EXPECT_EQ(c.boundWord, m_In.m_wDir);
    EXPECT_EQ(c.boundCode, m_In.m_nKeypad);
    EXPECT_EQ(c.boundCode, KeypadFromDirection(m_In));
  }
}

// Both limits are inclusive: 10000 already counts as left or up and 55535 as right or down, while
// one step nearer the centre gives nothing.
TEST_F(InputTest, JoystickAxisThresholds) {
  struct Case {
    uint32_t x, y;
    int word, code;
  } cases[] = {
      {10000, 32768, INPUT_LEFT, 4},  {10001, 32768, 0, 5},         {55534, 32768, 0, 5},
      {55535, 32768, INPUT_RIGHT, 6}, {32768, 10000, INPUT_UP, 2},  {32768, 55535, INPUT_DOWN, 8},
      {0, 65535, INPUT_LEFT | INPUT_DOWN, 7},
  };
  for (const Case& c : cases) {
    m_Src.SetJoystick(0, c.x, c.y, 0);
    m_In.ReadBuiltIn(0, 3, 60);
    EXPECT_EQ(c.word, m_In.m_wDir) << c.x << "," << c.y;
    EXPECT_EQ(c.code, m_In.m_nKeypad) << c.x << "," << c.y;
  }
  // The same thresholds through axis bindings.
  UseBindings({Joy(0, JOYCODE_LEFT), Joy(0, JOYCODE_RIGHT), Joy(0, JOYCODE_UP), Joy(0, JOYCODE_DOWN)}, 1);
  for (const Case& c : cases) {
    m_Src.SetJoystick(0, c.x, c.y, 0);
    m_In.ReadConfigured(1, 60);
    EXPECT_EQ(c.word, m_In.m_wDir) << c.x << "," << c.y;
  }
}

// Direction and buttons are decided separately. A deflected stick replaces the keys' direction,
// but with no stick button down X still gives bit 2.
TEST_F(InputTest, JoystickDirectionOverridesKeysButKeyButtonsStillCount) {
  m_Src.SetKey(VKEY_RIGHT, 1);
  m_Src.SetKey('X', 1);
  m_Src.SetJoystick(0, 0, 32768, 0);
  m_In.ReadBuiltIn(0, 3, 60);
  EXPECT_EQ(INPUT_LEFT, m_In.m_wDir);
  EXPECT_EQ(2, m_In.m_wButton);

  // A joystick button replaces the keyboard's buttons.
  m_Src.SetJoystick(0, 0, 32768, 4);
  m_In.ReadBuiltIn(0, 3, 60);
  EXPECT_EQ(4, m_In.m_wButton);

  // A centred stick leaves the direction to the keyboard.
  m_Src.SetJoystick(0, 32768, 32768, 0);
  m_In.ReadBuiltIn(0, 3, 60);
  EXPECT_EQ(INPUT_RIGHT, m_In.m_wDir);
  EXPECT_EQ(2, m_In.m_wButton);

  // Without the joystick source the stick is read but not used.
  m_Src.SetJoystick(0, 0, 32768, 4);
  m_In.ReadBuiltIn(0, 2, 60);
  EXPECT_EQ(INPUT_RIGHT, m_In.m_wDir);
  EXPECT_EQ(2, m_In.m_wButton);
}

TEST_F(InputTest, MissingJoystickIsPolledOncePerTwiceTheRetryFrames) {
  m_Src.SetKey(VKEY_UP, 1);
  for (int frame = 0; frame < 22; ++frame) {
    m_In.ReadBuiltIn(0, 3, 5);
    EXPECT_EQ(INPUT_UP, m_In.m_wDir);  // the keyboard works meanwhile
  }
  // After a failure ten frames pass unpolled: frames 0 and 11 polled, 22 is next.
  EXPECT_EQ(2, m_Src.PollCount(0));
  // The stick appears just as the wait runs out, so the very next call polls it and uses it.
  m_Src.SetJoystick(0, 55535, 32768, 0);
  m_In.ReadBuiltIn(0, 3, 5);
  EXPECT_EQ(3, m_Src.PollCount(0));
  EXPECT_EQ(1, m_In.m_bJoyOk);
  EXPECT_EQ(INPUT_RIGHT, m_In.m_wDir);
  // Once it answers it is polled every frame.
  m_In.ReadBuiltIn(0, 3, 5);
  EXPECT_EQ(4, m_Src.PollCount(0));
}

// The last reading before the stick was removed was full left. If it were still used after the
// failed poll, it would override the down key.
TEST_F(InputTest, StaleStickDirectionDoesNotFreezeTheKeyboard) {
  m_Src.SetJoystick(0, 0, 32768, 0);
  m_In.ReadBuiltIn(0, 3, 60);
  ASSERT_EQ(INPUT_LEFT, m_In.m_wDir);
  m_Src.RemoveJoystick(0);
  m_Src.SetKey(VKEY_DOWN, 1);
  m_In.ReadBuiltIn(0, 3, 60);
  EXPECT_EQ(INPUT_DOWN, m_In.m_wDir);
}

// Bit n belongs to binding 4 + n, counting from 0: Q is bit 0, joystick 1's button is bit 1 and W,
// at index 9, is bit 5, which is 32. Two joysticks are configured, so only 0 and 1 are polled.
TEST_F(InputTest, ConfiguredButtonsFollowTheirBindings) {
  UseBindings({Key(VKEY_LEFT), Key(VKEY_RIGHT), Key(VKEY_UP), Key(VKEY_DOWN), Key('Q'), Joy(1, 1), Joy(1, JOYCODE_LEFT),
               Joy(7, 2), Joy(9, 1), Key('W')},
              2);
  m_Src.SetKey('Q', 1);
  m_Src.SetKey('W', 1);
  m_Src.SetJoystick(0, 32768, 32768, 0);
  m_Src.SetJoystick(1, 0, 32768, 1);
  m_Src.SetJoystick(7, 32768, 32768, 2);  // beyond the polled joysticks
  m_In.ReadConfigured(1, 60);
  // Q, joystick 1 button 1 and W; an axis code never counts as a button, an
  // unpolled joystick and a device that names no joystick stay up.
  EXPECT_EQ(1 | 2 | 32, m_In.m_wButton);

  // Only the configured number of bindings count.
  g_KeyConfig.Player.nCount = 5;
  m_In.ReadConfigured(1, 60);
  EXPECT_EQ(1, m_In.m_wButton);
  EXPECT_EQ(1, m_In.ReadConfigured(0, 60));

  // One retry state serves every joystick: a missing first one keeps the
  // second from being polled until the wait is over.
  g_KeyConfig.Player.nCount = 12;
  m_Src.RemoveJoystick(0);
  m_In.ReadConfigured(1, 60);
  EXPECT_EQ(1 | 32, m_In.m_wButton);
  // The failure of joystick 0 sets the wait to 2 * 60 = 120, and joystick 1's skipped turn in the
  // same call takes it down to 119. The keys Q and W are not affected.
  EXPECT_EQ(119, m_In.m_nJoyRetry);
}

TEST_F(InputTest, KeyRepeatPassesAHeldDirectionAtDelayThenEveryInterval) {
  std::vector<int> passed;
  for (int frame = 0; frame <= 30; ++frame) {
    // ApplyKeyRepeat clears the held direction from the word it is given, so the word must be
    // filled afresh each frame, as a real read would do.
    m_In.m_wDir = INPUT_RIGHT;
    m_In.ApplyKeyRepeat();
    if (m_In.m_wDir & INPUT_RIGHT) passed.push_back(frame);
  }
  EXPECT_EQ((std::vector<int>{0, 18, 24, 30}), passed);
  // One frame without the direction restarts the count, so the next press passes at once instead
  // of waiting for the delay.
  m_In.m_wDir = 0;
  m_In.ApplyKeyRepeat();
  m_In.m_wDir = INPUT_RIGHT;
  m_In.ApplyKeyRepeat();
  EXPECT_EQ(INPUT_RIGHT, m_In.m_wDir);
  // The vertical axis counts on its own: adding up passes at once.
  m_In.m_wDir = INPUT_RIGHT | INPUT_UP;
  m_In.ApplyKeyRepeat();
  EXPECT_EQ(INPUT_UP, m_In.m_wDir);
}

// After a press has been reported, everything is swallowed until a frame with no button down.
// Adding button 2 while 1 is held (3) gives 0, and so does changing over to 2 alone; only the 0
// re-arms the trigger. Mask 0 covers all buttons.
TEST_F(InputTest, ButtonTriggerReportsAPressOnceUntilAllAreUp) {
  const uint16_t held[] = {1, 1, 3, 2, 0, 2, 2};
  const uint16_t expect[] = {1, 0, 0, 0, 0, 2, 0};
  for (size_t i = 0; i < sizeof(held) / sizeof(held[0]); ++i) {
    m_In.m_wButton = held[i];
    m_In.ApplyButtonTrigger(0);
    EXPECT_EQ(expect[i], m_In.m_wButton) << i;
  }
  // A mask leaves the other buttons alone.
  m_In.m_wButton = 0;
  m_In.ApplyButtonTrigger(0);
  m_In.m_wButton = 4 | 1;
  m_In.ApplyButtonTrigger(4);
  EXPECT_EQ(5, m_In.m_wButton);
  m_In.ApplyButtonTrigger(4);
  // Only the masked button 4 is held back on the second frame; button 1 passes again.
  EXPECT_EQ(1, m_In.m_wButton);
}

// The history stores runs, not frames: directions are 0 twice, 2 three times and 8 once. Looking
// back, 0 frames ago is 8, 1 to 3 are 2, and 4 reaches the zeros. The buttons have their own runs,
// so their value 1 covers 0 to 3 frames ago.
TEST_F(InputTest, HistoryCountsRunsAndLooksBack) {
  m_In.ClearHistory();
  const uint16_t words[] = {0, 0, 2, 2, 2, 8};
  for (uint16_t w : words) {
    m_In.m_wDir = w;
    m_In.m_wButton = static_cast<uint16_t>(w ? 1 : 0);
    m_In.RecordHistory();
  }
  EXPECT_EQ(8, m_In.HistoryValueAgo(0, 0));
  EXPECT_EQ(2, m_In.HistoryValueAgo(0, 1));
  EXPECT_EQ(2, m_In.HistoryValueAgo(0, 3));
  EXPECT_EQ(0, m_In.HistoryValueAgo(0, 4));
  EXPECT_EQ(1, m_In.HistoryValueAgo(1, 3));
  EXPECT_EQ(0, m_In.HistoryValueAgo(1, 4));

  // A run at the largest int must stay there when another equal frame is recorded, as adding one
  // would overflow. INT_MAX - 1 frames ago is the run's oldest frame.
  m_In.m_DirHistory[m_In.m_nDirHistPos].nFrames = INT_MAX;
  m_In.RecordHistory();
  EXPECT_EQ(INT_MAX, m_In.m_DirHistory[m_In.m_nDirHistPos].nFrames);
  EXPECT_EQ(8, m_In.HistoryValueAgo(0, INT_MAX - 1));
}

// Each log follows one yes-or-no condition, newest run first. While the condition keeps its state,
// the run at index 0 grows; when it changes, a new run is put in front and the length stays 32, so
// the oldest run drops out.
TEST_F(InputTest, KeyLogsStartFlatAndRecordRuns) {
  m_In.ResetKeyLogs();
  for (const cKeyLogRuns& log : m_In.m_vDirLog) {
    ASSERT_EQ(32u, log.size());
    for (const cKeyLogEntry& e : log) EXPECT_EQ(0, e.nState + e.nFrames);
  }
  ASSERT_EQ(9u, m_In.m_vButtonLog.size());
  m_In.m_wDir = 0;
  m_In.m_wButton = 0;
  m_In.UpdateKeyLogs();
  // No input: log 0 of both was "not holding" and now holds, so it inserts a run.
  EXPECT_EQ(1, m_In.m_vDirLog[0][0].nState);
  EXPECT_EQ(1, m_In.m_vDirLog[0][0].nFrames);
  EXPECT_EQ(0, m_In.m_vDirLog[1][0].nState);
  EXPECT_EQ(1, m_In.m_vDirLog[1][0].nFrames);
  EXPECT_EQ(32u, m_In.m_vDirLog[0].size());

  m_In.m_wDir = INPUT_UP | INPUT_LEFT;
  m_In.m_wButton = 2;
  m_In.UpdateKeyLogs();
  m_In.UpdateKeyLogs();
  EXPECT_EQ(1, m_In.m_vDirLog[5][0].nState);  // exactly up-left
  // Two updates with the same input make one run of 2 frames. Log 1 never held, so its first run
  // has grown through all three updates.
  EXPECT_EQ(2, m_In.m_vDirLog[5][0].nFrames);
  EXPECT_EQ(0, m_In.m_vDirLog[1][0].nState);  // not exactly left
  EXPECT_EQ(3, m_In.m_vDirLog[1][0].nFrames);
  EXPECT_EQ(1, m_In.m_vDirLog[9][0].nState);  // some direction
  EXPECT_EQ(0, m_In.m_vDirLog[0][0].nState);
  // The earlier frame without input has moved to index 1 and keeps its length of 1.
  EXPECT_EQ(1, m_In.m_vDirLog[0][1].nState);
  EXPECT_EQ(1, m_In.m_vDirLog[0][1].nFrames);
  EXPECT_EQ(1, m_In.m_vButtonLog[2][0].nState);
  EXPECT_EQ(0, m_In.m_vButtonLog[1][0].nState);
  EXPECT_EQ(32u, m_In.m_vDirLog[0].size());

  // Like the history, a log run stops counting at the largest int.
  m_In.m_vButtonLog[2][0].nFrames = INT_MAX;
  m_In.UpdateKeyLogs();
  EXPECT_EQ(INT_MAX, m_In.m_vButtonLog[2][0].nFrames);
}

}  // namespace
