#pragma once
// One player's controls, read once per frame: a direction word, a button word,
// the keypad code of the direction, run-length histories and the press/release
// logs that key-sequence conditions are judged on. The devices are reached
// through a cInputSource, so that the same reading rules run on the keyboard
// and joysticks of Windows, on a scripted source in tests and in headless
// plays, while replays put recorded words straight into the record.
#include <cstdint>

#include "foundation/checked.h"

// Direction word bits.
enum eInputDir {
  INPUT_LEFT = 1,
  INPUT_RIGHT = 2,
  INPUT_UP = 4,
  INPUT_DOWN = 8,
};

// Keypad codes: 1 up-left .. 9 down-right, 5 neutral.
constexpr int kKeypadNeutral = 5;

// Virtual-key codes of the built-in mapping.
enum eInputKey {
  VKEY_LEFT = 37,
  VKEY_UP = 38,
  VKEY_RIGHT = 39,
  VKEY_DOWN = 40,
};
// Buttons 1-8 of the built-in mapping: Z, X, C, V, A, S, D, F.
extern const uint16_t BuiltInButtonKeys[8];

// Joystick axes: at or below the low threshold is left/up, at or above the
// high one right/down.
constexpr uint32_t kJoyAxisLow = 10000;
constexpr uint32_t kJoyAxisHigh = 55535;
// Binding codes of the joystick axes; smaller codes are masks of button bits.
enum eJoyAxisCode {
  JOYCODE_LEFT = 256,
  JOYCODE_RIGHT = 512,
  JOYCODE_UP = 1024,
  JOYCODE_DOWN = 2048,
};

// ---- Key configuration (user_data\KeyConfig.dat) -----------------------------

constexpr int kKeyBindCount = 12;  // left, right, up, down, buttons 1-8
constexpr int kKeyConfigBytes = 108;
constexpr int kKeyDeviceKeyboard = 8;  // other devices 0..7 are joysticks
constexpr int kJoystickDevices = 8;
// joyGetPosEx knows 16 joysticks; a larger count in the file polls no more.
constexpr int kMaxJoysticks = 16;

struct cKeyBind {
  int32_t nDevice;
  uint16_t wCode;
  uint16_t wReserved;
};

// One player's part of the file: the bindings and their count.
struct cKeyBindings {
  cKeyBind Bind[kKeyBindCount];
  int32_t nCount;
};

struct cKeyConfig {
  cKeyBindings Player;
  int32_t nJoyCount;
  int32_t bUseBind;  // 0: the built-in mapping
};

extern cKeyConfig g_KeyConfig;

// 1 when the file held a configuration (exactly 108 bytes); 0, with the block
// untouched, when it cannot be opened or has another size. The counts are
// brought into what the block can hold: bindings 0..12, joysticks 0..16.
int LoadKeyConfig(const char* path, cKeyConfig& block);
// The same from bytes already read (what the file loader and the fuzzer use).
int ParseKeyConfig(const uint8_t* data, size_t size, cKeyConfig& block);
void SetDefaultKeyConfig(cKeyConfig& block);

// ---- Devices ------------------------------------------------------------------

struct cJoyState {
  uint32_t dwXpos;
  uint32_t dwYpos;
  uint32_t dwButtons;
};

class cInputSource {
 public:
  virtual ~cInputSource() = default;
  // Nonzero while the key is down (the high bit of GetAsyncKeyState).
  virtual int IsKeyDown(int vk) = 0;
  // 0 on success, as joyGetPosEx answers; anything else is a failed poll.
  virtual int ReadJoystick(int id, cJoyState& state) = 0;
};

// The source every cInput reads. Until one is set, no key is down and every
// joystick poll fails.
void SetInputSource(cInputSource* source);
cInputSource& GetInputSource();

// A source whose keys and joysticks are set by hand: tests, and plays that run
// without a keyboard. Joysticks not set fail their polls.
class cScriptedInput : public cInputSource {
 public:
  void SetKey(int vk, int down);
  void ReleaseAll();
  void SetJoystick(int id, uint32_t x, uint32_t y, uint32_t buttons);
  void RemoveJoystick(int id);
  int PollCount(int id) const;

  int IsKeyDown(int vk) override;
  int ReadJoystick(int id, cJoyState& state) override;

 private:
  uint8_t m_Keys[256] = {};
  cJoyState m_Joy[kMaxJoysticks] = {};
  int m_bJoyPresent[kMaxJoysticks] = {};
  int m_nPolls[kMaxJoysticks] = {};
};

// ---- The input record ----------------------------------------------------------

struct cInputHistory {
  uint16_t wValue;
  int32_t nFrames;
};

// One run of a press/release log: state 1 = the condition held.
struct cKeyLogEntry {
  int32_t nState;
  int32_t nFrames;
};
typedef cCheckedVector<cKeyLogEntry> cKeyLogRuns;

constexpr int kInputHistoryLength = 32;
constexpr int kKeyLogLength = 32;
constexpr int kDirLogCount = 10;
constexpr int kButtonLogCount = 9;

class cInput {
 public:
  cInput();

  void InitJoyButtonMasks();
  void SetKeyRepeat(int delay, int interval);

  // sources: bit 1 joystick, bit 2 keyboard. 0 when the configuration asks
  // for its bindings (ReadConfigured is the road then).
  int ReadBuiltIn(int joystick, int sources, int retryFrames);
  // 0 when the configuration does not use its bindings.
  int ReadConfigured(int players, int retryFrames);

  void ClearDirection();
  void ClearButtons();

  void ClearHistory();
  void RecordHistory();
  // history 0 directions, 1 buttons; 0 frames ago is this frame's value.
  int HistoryValueAgo(int history, int framesAgo) const;

  void ResetKeyLogs();
  void UpdateKeyLogs();

  // Menu filters.
  void ApplyKeyRepeat();
  void ApplyButtonTrigger(int mask);

  uint16_t m_wDir;
  uint16_t m_wButton;
  uint16_t m_wDirShift;
  cInputHistory m_DirHistory[kInputHistoryLength];
  cInputHistory m_ButtonHistory[kInputHistoryLength];
  int32_t m_nDirHistPos;
  int32_t m_nButtonHistPos;
  cCheckedVector<cKeyLogRuns> m_vDirLog;
  cCheckedVector<cKeyLogRuns> m_vButtonLog;
  int32_t m_nKeypad;
  int32_t m_nRepeatH;
  int32_t m_nRepeatV;
  int32_t m_nRepeatDelay;
  int32_t m_nRepeatInterval;
  int32_t m_bButtonLatch;
  uint16_t m_wJoyMask[8];
  cKeyBindings m_Bind;
  int32_t m_bJoyOk;
  int32_t m_nJoyRetry;

 private:
  // The retry rule shared by both roads: polls joystick `id` unless a recent
  // failure says to wait. 1 when the poll succeeded.
  int PollJoystick(int id, int retryFrames, cJoyState& state);
  uint16_t JoyButtons(uint32_t buttons) const;
};

// Keypad code of the record's direction word.
int KeypadFromDirection(const cInput& input);
int KeypadFromDirection(uint16_t dir);
