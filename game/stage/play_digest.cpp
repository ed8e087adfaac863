/*
 * Writes the state of play as one text line that can be compared between runs. DigestPlayState
 * prints the readable values and folds variables and exact motion into FNV-1a hashes.
 * LogPlayDigest appends that line to a log, but only when EndedInPlay finds that the frame count
 * differs from the one the caller took earlier and the scene is past frame 0. The log path comes
 * from SetPlayDigestLog or, if that was not called, from the environment.
 */
#include "game/stage/play_digest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/file_io.h"
#include "foundation/random.h"
#include "game/shell/game_globals.h"
#include "game/shell/save_data.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_scene.h"

namespace {

constexpr uint32_t kFnvStart = 2166136261u;

// Takes the running hash and returns it, so calls chain and their order counts. The multiplication
// wraps at 32 bits, as FNV-1a needs.
uint32_t Fnv(uint32_t h, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 16777619u;
  }
  return h;
}

// FNV-1a over little-endian values, the same bytes in every build.
uint32_t FnvInt(uint32_t h, uint32_t x) {
  // The shifts fix the byte order whatever the processor's: 0x01020304 is hashed as 04 03 02 01.
  const uint8_t b[4] = {static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x >> 16),
                        static_cast<uint8_t>(x >> 24)};
  return Fnv(h, b, 4);
}

uint32_t FnvDouble(uint32_t h, double d) {
  uint64_t bits = 0;
  // Hashes the bit pattern, not the value, so 0.0 and -0.0 differ.
  memcpy(&bits, &d, sizeof bits);
  h = FnvInt(h, static_cast<uint32_t>(bits));
  return FnvInt(h, static_cast<uint32_t>(bits >> 32));
}

uint32_t HashVars(const cCheckedVector<int32_t>& v) {
  // An empty table gives 811c9dc5, while DigestPlayState prints 0 for stage variables without a
  // scene.
  uint32_t h = kFnvStart;
  for (int32_t x : v) h = FnvInt(h, static_cast<uint32_t>(x));
  return h;
}

// The exact positions and speeds: the printed positions are rounded, and a
// build that computes one bit differently would only show it much later.
uint32_t HashMotion(const cChara& c, uint32_t h) {
  for (double d : {c.m_dX, c.m_dY, c.m_dRight, c.m_dBottom, c.m_dVx, c.m_dVy, c.m_dInertiaX, c.m_dInertiaY}) h = FnvDouble(h, d);
  return h;
}

uint32_t s_nPlayFrames = 0;

// Closes the file when the program ends normally. bChosen tells an empty path that was set from
// none set yet.
struct DigestLog {
  bool bChosen = false;
  std::string strPath;
  FILE* fp = nullptr;
  ~DigestLog() {
    if (fp) fclose(fp);
  }
};
DigestLog s_Log;

}  // namespace

std::string DigestPlayState() {
  cStageScene* scene = g_lpStageScene;
  std::string s;
  char buf[160];
  snprintf(buf, sizeof buf, "step=%d sub=%d frame=%d", scene ? scene->m_nStep : -1, scene ? scene->m_nSubStep : 0,
           scene ? scene->m_nFrame : 0);
  s += buf;
  // One hash runs through the heroes and then the characters, so their order changes it too.
  uint32_t motion = kFnvStart;
  for (const cHero& h : Player) {
    snprintf(buf, sizeof buf, " hero=(%.3f,%.3f hp%d sp%d)", h.m_dX, h.m_dY, h.m_nHp, h.m_nSp);
    s += buf;
    motion = HashMotion(h, motion);
  }
  for (const cStageChara& c : g_CharaList) {
    snprintf(buf, sizeof buf, " c%d=(%.3f,%.3f hp%d%s)", c.m_nSerial, c.m_dX, c.m_dY, c.m_nHp, c.m_bDead ? " dead" : "");
    s += buf;
    motion = HashMotion(c, motion);
  }
  snprintf(buf, sizeof buf, " items=%d shots=%d score=%d total=%d lives=%d time=%d", static_cast<int>(g_ItemList.size()),
           scene ? static_cast<int>(scene->m_ShotList.size()) : 0, g_Progress.m_nStageScore, g_Progress.m_nTotalScore,
           g_Progress.m_nRestLives, scene ? scene->m_nTimeLeft : 0);
  s += buf;
  snprintf(buf, sizeof buf, " svars=%08x cvars=%08x rand=%08x scroll=(%.3f,%.3f) bits=%08x",
           scene ? HashVars(scene->m_vStageVar) : 0u, HashVars(g_Progress.m_vCommonVar), RandomState(),
           scene ? scene->m_ScrollX.m_dPos : 0.0, scene ? scene->m_ScrollY.m_dPos : 0.0, motion);
  s += buf;
  return s;
}

void CountPlayFrame() { ++s_nPlayFrames; }

uint32_t PlayFrameCount() { return s_nPlayFrames; }

// The old file is closed at once, the new one opened only at the next logged line. Null or an
// empty path turns logging off.
void SetPlayDigestLog(const char* path) {
  if (s_Log.fp) fclose(s_Log.fp);
  s_Log.fp = nullptr;
  s_Log.bChosen = true;
  s_Log.strPath = path ? path : "";
}

int EndedInPlay(uint32_t playFramesBefore) {
  // SetStage puts the frame count back to 0; a frame of play counts from 1.
  return PlayFrameCount() != playFramesBefore && g_lpStageScene && g_lpStageScene->m_nFrame > 0 ? 1 : 0;
}

void LogPlayDigest(uint32_t playFramesBefore) {
  if (!EndedInPlay(playFramesBefore)) return;
  if (!s_Log.bChosen) {
    const char* env = getenv("TESSALY_DIGEST");
    SetPlayDigestLog(env);
  }
  if (s_Log.strPath.empty()) return;
  if (!s_Log.fp) {
    // Appends in binary mode, so the line ending is a single byte on Windows too.
    s_Log.fp = OpenFile(s_Log.strPath.c_str(), "ab");
    // A log that cannot be opened is not asked for again.
    if (!s_Log.fp) {
      s_Log.strPath.clear();
      return;
    }
  }
  const std::string line = DigestPlayState() + "\n";
  fwrite(line.data(), 1, line.size(), s_Log.fp);
  // The game may be ended from outside at any frame.
  fflush(s_Log.fp);
}
