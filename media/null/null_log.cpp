// The call log and the music now playing.
#include <cstring>
#include <mutex>

#include "media/null/null_internal.h"

// Counts the layer's calls by kind and, while recording is on, keeps a copy of each in call order.
// NullLogDraw and NullLogText build entries and hand them to Add.
cNullLog g_NullLog;
NULLMUSIC g_NullMusic = {0, 0, 0, ""};

namespace {

std::mutex& LogLock() {
  // Built on first use, so the lock is ready even for a call made during static initialisation.
  static std::mutex s_Lock;
  return s_Lock;
}

}  // namespace

void cNullLog::Clear() {
  std::lock_guard<std::mutex> lock(LogLock());
  m_Calls.clear();
  for (int& n : m_nCount) n = 0;
}

std::vector<NULLCALL> cNullLog::Calls(const char* lpszFunc) const {
  std::vector<NULLCALL> out;
  for (const NULLCALL& c : m_Calls) {
    // Names are compared by content, so the caller's string need not be the same pointer.
    if (strcmp(c.lpszFunc, lpszFunc) == 0) out.push_back(c);
  }
  return out;
}

void cNullLog::Add(const NULLCALL& call) {
  std::lock_guard<std::mutex> lock(LogLock());
  // Counting does not depend on m_bRecord. A kind out of range is not counted, yet can still be
  // recorded.
  if (call.nKind >= 0 && call.nKind < NULLCALL_KINDS) ++m_nCount[call.nKind];
  if (m_bRecord) m_Calls.push_back(call);
}

void NullLogDraw(int nKind, const char* lpszFunc, const DDSURFACEDATA* lpDst, int x, int y, int w, int h,
                 const DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh, uint32_t dwValue) {
  g_NullLog.Add(NULLCALL{nKind, lpszFunc, lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, dwValue, std::string()});
}

void NullLogText(int nKind, const char* lpszFunc, const DDSURFACEDATA* lpDst, int x, int y, int w, int h,
                 uint32_t dwValue, const std::string& strText) {
  g_NullLog.Add(NULLCALL{nKind, lpszFunc, lpDst, x, y, w, h, nullptr, 0, 0, 0, 0, dwValue, strText});
}
