#include "foundation/win/thread.h"

#include <process.h>

#include "foundation/log.h"

namespace {
// Tries before Exit falls back to TerminateThread (about 200 ms).
constexpr int kTerminateAfter = 200;
// ResumeThread answers (DWORD)-1 on failure, the previous suspend count else.
constexpr DWORD kResumeFailed = static_cast<DWORD>(-1);

bool HasEnded(HANDLE h) { return WaitForSingleObject(h, 0) != WAIT_TIMEOUT; }
}  // namespace

cThread::~cThread() { Exit(); }

int cThread::Start(ThreadProc proc, void* argument) {
  if (m_hThread) return 0;  // one thread per object: a second start would lose the handle
  unsigned id = 0;
  uintptr_t h = _beginthreadex(nullptr, 0, proc, argument, 0, &id);
  if (h == 0) return 0;
  m_hThread = reinterpret_cast<HANDLE>(h);
  m_dwThreadId = id;
  return 1;
}

void cThread::CloseHandleAndClear() {
  CloseHandle(m_hThread);
  m_hThread = nullptr;
}

void cThread::Wait() {
  if (!m_hThread) return;
  while (!HasEnded(m_hThread)) Sleep(1);
  CloseHandleAndClear();
}

int cThread::Suspend() {
  if (!m_hThread) return 1;
  return SuspendThread(m_hThread) != kResumeFailed ? 1 : 0;
}

int cThread::Resume() {
  if (!m_hThread) return 1;
  return ResumeThread(m_hThread) != kResumeFailed ? 1 : 0;
}

void cThread::Exit() {
  if (!m_hThread) return;
  // Undo every suspension so that the thread can reach its end; a thread that
  // already ended answers 0 at once.
  for (int i = 0; i < 1000; ++i) {
    DWORD previous = ResumeThread(m_hThread);
    if (previous == kResumeFailed || previous <= 1) break;
  }
  WriteLog("Exit A");
  PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
  WriteLog("Exit B");
  WriteLog("Exit C");
  int tries = 0;
  while (!HasEnded(m_hThread)) {
    Sleep(1);
    PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
    if (++tries >= kTerminateAfter) TerminateThread(m_hThread, 0);
  }
  WriteLog("Exit D");
  CloseHandleAndClear();
  WriteLog("Exit E");
}
