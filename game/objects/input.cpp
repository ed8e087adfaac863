#include "game/objects/input.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/record.h"

const uint16_t BuiltInButtonKeys[8] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};

cKeyConfig g_KeyConfig;

static_assert(sizeof(cKeyBind) == 8, "binding layout");
static_assert(sizeof(cKeyBindings) == 100, "a player's bindings");
static_assert(sizeof(cKeyConfig) == kKeyConfigBytes, "KeyConfig.dat layout");

// ---- Key configuration ---------------------------------------------------------

namespace {

int32_t ReadI32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

int ParseKeyConfig(const uint8_t* data, size_t size, cKeyConfig& block) {
  // The file has no header: a size other than the block's is a different or
  // damaged file, and the defaults serve better than half a configuration.
  if (!data || size != static_cast<size_t>(kKeyConfigBytes)) return 0;
  for (int i = 0; i < kKeyBindCount; ++i) {
    const uint8_t* p = data + 8 * i;
    block.Player.Bind[i].nDevice = ReadI32(p);
    block.Player.Bind[i].wCode = ReadU16(p + 4);
    block.Player.Bind[i].wReserved = ReadU16(p + 6);
  }
  // Counts beyond the block would read bindings that are not there.
  block.Player.nCount = Clamp(ReadI32(data + 96), 0, kKeyBindCount);
  block.nJoyCount = Clamp(ReadI32(data + 100), 0, kMaxJoysticks);
  block.bUseBind = ReadI32(data + 104);
  return 1;
}

int LoadKeyConfig(const char* path, cKeyConfig& block) {
  const cReadFile fp = OpenReadFile(path);
  if (!fp) {
    if (LoadOpenFailure(path) == LOAD_FAILED) WriteReport("%s を開けませんでした。キー設定は標準のものを使います。", path);
    return 0;
  }
  // One byte more than the block, so that a longer file shows as such.
  uint8_t buf[kKeyConfigBytes + 1];
  const size_t n = ReadBytes(fp.get(), buf, sizeof(buf));
  // What a failed read gave is no configuration, whatever its size.
  if (StreamFailed(fp.get())) {
    WriteReport("%s を読み込めませんでした。キー設定は標準のものを使います。", path);
    return 0;
  }
  return ParseKeyConfig(buf, n, block);
}

void SetDefaultKeyConfig(cKeyConfig& block) {
  static const uint16_t kDirKeys[4] = {VKEY_LEFT, VKEY_RIGHT, VKEY_UP, VKEY_DOWN};
  for (int i = 0; i < kKeyBindCount; ++i) {
    block.Player.Bind[i].nDevice = kKeyDeviceKeyboard;
    block.Player.Bind[i].wCode = i < 4 ? kDirKeys[i] : BuiltInButtonKeys[i - 4];
    block.Player.Bind[i].wReserved = 0;
  }
  block.Player.nCount = kKeyBindCount;
  block.nJoyCount = 1;
  block.bUseBind = 0;
}

// ---- Devices ----------------------------------------------------------------------

namespace {

class cNoInput : public cInputSource {
 public:
  int IsKeyDown(int) override { return 0; }
  int ReadJoystick(int, cJoyState&) override { return 1; }
};

cNoInput s_NoInput;
cInputSource* s_lpSource = &s_NoInput;

}  // namespace

void SetInputSource(cInputSource* source) { s_lpSource = source ? source : &s_NoInput; }
cInputSource& GetInputSource() { return *s_lpSource; }

void cScriptedInput::SetKey(int vk, int down) {
  if (vk >= 0 && vk < 256) m_Keys[vk] = down ? 1 : 0;
}

void cScriptedInput::ReleaseAll() { memset(m_Keys, 0, sizeof(m_Keys)); }

void cScriptedInput::SetJoystick(int id, uint32_t x, uint32_t y, uint32_t buttons) {
  if (id < 0 || id >= kMaxJoysticks) return;
  m_Joy[id] = cJoyState{x, y, buttons};
  m_bJoyPresent[id] = 1;
}

void cScriptedInput::RemoveJoystick(int id) {
  if (id >= 0 && id < kMaxJoysticks) m_bJoyPresent[id] = 0;
}

int cScriptedInput::PollCount(int id) const { return id >= 0 && id < kMaxJoysticks ? m_nPolls[id] : 0; }

int cScriptedInput::IsKeyDown(int vk) { return vk >= 0 && vk < 256 ? m_Keys[vk] : 0; }

int cScriptedInput::ReadJoystick(int id, cJoyState& state) {
  if (id < 0 || id >= kMaxJoysticks) return 1;
  ++m_nPolls[id];
  if (!m_bJoyPresent[id]) return 1;
  state = m_Joy[id];
  return 0;
}

// ---- The input record ----------------------------------------------------------------

cInput::cInput()
    : m_wDir(0),
      m_wButton(0),
      m_wDirShift(0),
      m_DirHistory(),
      m_ButtonHistory(),
      m_nDirHistPos(0),
      m_nButtonHistPos(0),
      m_vDirLog(kDirLogCount),
      m_vButtonLog(kButtonLogCount),
      m_nKeypad(kKeypadNeutral),
      m_nRepeatH(0),
      m_nRepeatV(0),
      m_nRepeatDelay(0),
      m_nRepeatInterval(0),
      m_bButtonLatch(0),
      m_wJoyMask(),
      m_Bind(),
      m_bJoyOk(0),
      m_nJoyRetry(0) {}

void cInput::InitJoyButtonMasks() {
  for (int i = 0; i < 8; ++i) m_wJoyMask[i] = static_cast<uint16_t>(1 << i);
}

void cInput::SetKeyRepeat(int delay, int interval) {
  m_nRepeatDelay = delay;
  m_nRepeatInterval = interval;
}

int cInput::PollJoystick(int id, int retryFrames, cJoyState& state) {
  if (!m_bJoyOk && m_nJoyRetry > 0) {
    // Polling a missing joystick is slow: after a failure wait 2r frames.
    --m_nJoyRetry;
    return 0;
  }
  if (GetInputSource().ReadJoystick(id, state) != 0) {
    m_bJoyOk = 0;
    m_nJoyRetry = 2 * retryFrames;
    return 0;
  }
  m_bJoyOk = 1;
  return 1;
}

uint16_t cInput::JoyButtons(uint32_t buttons) const {
  uint16_t word = 0;
  for (int i = 0; i < 8; ++i)
    if (m_wJoyMask[i] & buttons) word |= static_cast<uint16_t>(1 << i);
  return word;
}

int cInput::ReadBuiltIn(int joystick, int sources, int retryFrames) {
  if (g_KeyConfig.bUseBind) return 0;
  cInputSource& src = GetInputSource();
  // Only this frame's poll counts: a direction left over from the last frame
  // must not keep the keyboard from being read.
  int joyDir = 0;
  int joyButtons = 0;
  cJoyState js{};
  if (PollJoystick(joystick, retryFrames, js) && (sources & 1)) {
    m_nKeypad = kKeypadNeutral;
    m_wDir = 0;
    if (js.dwXpos <= kJoyAxisLow) {
      m_wDir = INPUT_LEFT;
      m_nKeypad = 4;
    } else if (js.dwXpos >= kJoyAxisHigh) {
      m_wDir = INPUT_RIGHT;
      m_nKeypad = 6;
    }
    if (js.dwYpos <= kJoyAxisLow) {
      m_wDir |= INPUT_UP;
      m_nKeypad -= 3;
    } else if (js.dwYpos >= kJoyAxisHigh) {
      m_wDir |= INPUT_DOWN;
      m_nKeypad += 3;
    }
    m_wButton = JoyButtons(js.dwButtons);
    joyDir = m_nKeypad != kKeypadNeutral;
    joyButtons = m_wButton != 0;
  }
  if (sources & 2) {
    if (!joyDir) {
      // Every arrow counts on its own: left and right together cancel in the code.
      m_nKeypad = kKeypadNeutral;
      m_wDir = 0;
      if (src.IsKeyDown(VKEY_LEFT)) m_wDir |= INPUT_LEFT, m_nKeypad -= 1;
      if (src.IsKeyDown(VKEY_RIGHT)) m_wDir |= INPUT_RIGHT, m_nKeypad += 1;
      if (src.IsKeyDown(VKEY_UP)) m_wDir |= INPUT_UP, m_nKeypad -= 3;
      if (src.IsKeyDown(VKEY_DOWN)) m_wDir |= INPUT_DOWN, m_nKeypad += 3;
    }
    if (!joyButtons) {
      m_wButton = 0;
      for (int i = 0; i < 8; ++i)
        if (src.IsKeyDown(BuiltInButtonKeys[i])) m_wButton |= static_cast<uint16_t>(1 << i);
    }
  }
  return 1;
}

namespace {

int AxisHolds(uint16_t code, const cJoyState& js) {
  switch (code) {
    case JOYCODE_LEFT: return js.dwXpos <= kJoyAxisLow;
    case JOYCODE_RIGHT: return js.dwXpos >= kJoyAxisHigh;
    case JOYCODE_UP: return js.dwYpos <= kJoyAxisLow;
    case JOYCODE_DOWN: return js.dwYpos >= kJoyAxisHigh;
    default: return 0;
  }
}

struct cPolledJoysticks {
  int bOk[kJoystickDevices] = {};
  cJoyState State[kJoystickDevices] = {};

  // A binding's joystick, when that joystick answered this frame.
  const cJoyState* Find(int32_t device) const {
    if (device < 0 || device >= kJoystickDevices || !bOk[device]) return nullptr;
    return &State[device];
  }
};

}  // namespace

int cInput::ReadConfigured(int players, int retryFrames) {
  if (!g_KeyConfig.bUseBind) return 0;
  cInputSource& src = GetInputSource();
  cPolledJoysticks joy;
  const int joyCount = g_KeyConfig.nJoyCount < 0 ? 0 : g_KeyConfig.nJoyCount > kMaxJoysticks ? kMaxJoysticks : g_KeyConfig.nJoyCount;
  for (int k = 0; k < joyCount; ++k) {
    cJoyState js{};
    const int ok = PollJoystick(k, retryFrames, js);
    if (ok && k < kJoystickDevices) {
      joy.bOk[k] = 1;
      joy.State[k] = js;
    }
  }
  // The block holds the bindings of one player; a second would lie beyond it.
  if (players < 1) return 1;
  const cKeyBindings& bind = g_KeyConfig.Player;
  const int count = bind.nCount < 0 ? 0 : bind.nCount > kKeyBindCount ? kKeyBindCount : bind.nCount;
  auto dirDown = [&](int i) {
    if (i >= count) return 0;
    const cKeyBind& b = bind.Bind[i];
    if (b.nDevice == kKeyDeviceKeyboard) return src.IsKeyDown(b.wCode) ? 1 : 0;
    const cJoyState* js = joy.Find(b.nDevice);
    return js && (AxisHolds(b.wCode, *js) || (b.wCode & js->dwButtons)) ? 1 : 0;
  };
  m_nKeypad = kKeypadNeutral;
  m_wDir = 0;
  m_wButton = 0;
  if (dirDown(0)) {
    m_wDir |= INPUT_LEFT;
    m_nKeypad -= 1;
  } else if (dirDown(1)) {
    m_wDir |= INPUT_RIGHT;
    m_nKeypad += 1;
  }
  if (dirDown(2)) {
    m_wDir |= INPUT_UP;
    m_nKeypad -= 3;
  } else if (dirDown(3)) {
    m_wDir |= INPUT_DOWN;
    m_nKeypad += 3;
  }
  for (int j = 0; j + 4 < count; ++j) {
    const cKeyBind& b = bind.Bind[j + 4];
    int down = 0;
    if (b.nDevice == kKeyDeviceKeyboard) {
      down = src.IsKeyDown(b.wCode);
    } else if (const cJoyState* js = joy.Find(b.nDevice)) {
      down = (b.wCode & js->dwButtons) != 0;
    }
    if (down) m_wButton |= static_cast<uint16_t>(1 << j);
  }
  return 1;
}

void cInput::ClearDirection() {
  m_wDir = 0;
  m_nKeypad = kKeypadNeutral;
}

void cInput::ClearButtons() { m_wButton = 0; }

int KeypadFromDirection(uint16_t dir) {
  int code = (dir & INPUT_LEFT) ? 4 : (dir & INPUT_RIGHT) ? 6 : 5;
  if (dir & INPUT_UP) {
    code -= 3;
  } else if (dir & INPUT_DOWN) {
    code += 3;
  }
  return code;
}

int KeypadFromDirection(const cInput& input) { return KeypadFromDirection(input.m_wDir); }

// ---- Histories and logs ------------------------------------------------------------------

void cInput::ClearHistory() {
  memset(m_DirHistory, 0, sizeof(m_DirHistory));
  memset(m_ButtonHistory, 0, sizeof(m_ButtonHistory));
  m_nDirHistPos = 0;
  m_nButtonHistPos = 0;
}

namespace {

void Record(cInputHistory* ring, int32_t& pos, uint16_t value) {
  cInputHistory& newest = ring[pos];
  if (newest.wValue == value) {
    if (newest.nFrames != INT_MAX) ++newest.nFrames;
    return;
  }
  pos = (pos + 1) % kInputHistoryLength;
  ring[pos] = cInputHistory{value, 1};
}

}  // namespace

void cInput::RecordHistory() {
  Record(m_DirHistory, m_nDirHistPos, m_wDir);
  Record(m_ButtonHistory, m_nButtonHistPos, m_wButton);
}

int cInput::HistoryValueAgo(int history, int framesAgo) const {
  const cInputHistory* ring = history == 0 ? m_DirHistory : m_ButtonHistory;
  int pos = history == 0 ? m_nDirHistPos : m_nButtonHistPos;
  // In 64 bits: a held value may count INT_MAX frames.
  int64_t t = static_cast<int64_t>(framesAgo) + 1;
  for (int i = 0; i < kInputHistoryLength; ++i) {
    if (t > ring[pos].nFrames) {
      t -= ring[pos].nFrames;
      pos = (pos + kInputHistoryLength - 1) % kInputHistoryLength;
    }
  }
  return ring[pos].wValue;
}

void cInput::ResetKeyLogs() {
  for (cKeyLogRuns& log : m_vDirLog) log.assign(kKeyLogLength, cKeyLogEntry{0, 0});
  for (cKeyLogRuns& log : m_vButtonLog) log.assign(kKeyLogLength, cKeyLogEntry{0, 0});
}

namespace {

// Direction conditions by log: no direction, the exact single and diagonal
// words in key order, then any direction.
const uint16_t kDirLogWords[kDirLogCount - 1] = {0, 1, 2, 4, 8, 5, 9, 6, 10};

void StepLog(cKeyLogRuns& log, int holds) {
  cKeyLogEntry& now = log.At(0);
  if ((holds != 0) != (now.nState != 0)) {
    log.insert(log.begin(), cKeyLogEntry{holds ? 1 : 0, 1});
    log.pop_back();
    return;
  }
  if (now.nFrames != INT_MAX) ++now.nFrames;
}

}  // namespace

void cInput::UpdateKeyLogs() {
  for (int i = 0; i < kDirLogCount; ++i) {
    const int holds = i < kDirLogCount - 1 ? m_wDir == kDirLogWords[i] : (m_wDir & 15) != 0;
    StepLog(m_vDirLog.At(i), holds);
  }
  for (int i = 0; i < kButtonLogCount; ++i) {
    const int holds = i == 0 ? m_wButton == 0 : (m_wButton & (1 << (i - 1))) != 0;
    StepLog(m_vButtonLog.At(i), holds);
  }
}

// ---- Menu filters -------------------------------------------------------------------

void cInput::ApplyKeyRepeat() {
  m_wDirShift = static_cast<uint16_t>((m_wDirShift << 4) | m_wDir);
  const int prev = (m_wDirShift >> 4) & 15;
  auto repeat = [&](int mask, int32_t& counter) {
    if ((m_wDir & mask) != (prev & mask)) {
      counter = 0;
      return;
    }
    ++counter;
    const int due = counter >= m_nRepeatDelay && m_nRepeatInterval > 0 && counter % m_nRepeatInterval == 0;
    if (!due) m_wDir = static_cast<uint16_t>(m_wDir & ~mask);
  };
  repeat(INPUT_LEFT | INPUT_RIGHT, m_nRepeatH);
  repeat(INPUT_UP | INPUT_DOWN, m_nRepeatV);
}

void cInput::ApplyButtonTrigger(int mask) {
  if (mask == 0) mask = 0xFF;
  const uint16_t b0 = m_wButton;
  for (int i = 0; i < 8; ++i) {
    const uint16_t bit = static_cast<uint16_t>(1 << i);
    if (!(mask & bit)) continue;
    if (m_bButtonLatch == 1 && (m_wButton & bit)) m_wButton = static_cast<uint16_t>(m_wButton & ~bit);
    if ((m_wButton & bit) && m_bButtonLatch == 0) {
      m_bButtonLatch = 1;
      return;
    }
  }
  if (!(b0 & mask)) {
    m_bButtonLatch = 0;
  } else {
    m_wButton = static_cast<uint16_t>(m_wButton & ~mask);
  }
}
