#pragma once
// cThread: the worker threads of both programs (game, pause, loaders). The
// thread to be stopped by Exit must run a message loop or check its queue for
// WM_QUIT; otherwise it is terminated after about 200 ms.
#include <cstdint>

#include <windows.h>

typedef unsigned(__stdcall* ThreadProc)(void* argument);

class cThread {
 public:
  cThread() = default;
  ~cThread();
  cThread(const cThread&) = delete;
  cThread& operator=(const cThread&) = delete;

  // 1 when the thread runs, 0 when it could not be started.
  int Start(ThreadProc proc, void* argument);
  // Polls every 1 ms until the thread has ended, then closes the handle.
  void Wait();
  // 1 when there is no thread or the call succeeded.
  int Suspend();
  int Resume();
  // Resumes the thread, asks it to quit and waits; TerminateThread is the last
  // resort for a thread that does not answer WM_QUIT.
  void Exit();

  int IsRunning() const { return m_hThread ? 1 : 0; }
  HANDLE GetHandle() const { return m_hThread; }
  uint32_t GetId() const { return m_dwThreadId; }

 private:
  void CloseHandleAndClear();

  uint32_t m_dwThreadId = 0;
  HANDLE m_hThread = nullptr;
};
