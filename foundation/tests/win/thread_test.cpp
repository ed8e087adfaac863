#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>

#include <cstdio>
#include <cstring>

#include "foundation/log.h"
#include "foundation/win/thread.h"
#include "foundation/win/timer_win.h"
#include "foundation/frame_clock.h"

namespace {
std::atomic<int> s_nSteps{0};

// A worker with a message loop: ends on WM_QUIT, with a code of its own
// (a terminated thread ends with 0).
constexpr DWORD kQuitCode = 5;
unsigned __stdcall LoopThread(void*) {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
  }
  return kQuitCode;
}

// A worker that never looks at its queue.
unsigned __stdcall DeafThread(void*) {
  for (;;) {
    ++s_nSteps;
    Sleep(1);
  }
  return 0;
}

// A worker that ignores WM_QUIT and ends by itself once the trace log shows
// that Exit has started waiting for it.
unsigned __stdcall TraceWatchThread(void* arg) {
  const char* path = static_cast<const char*>(arg);
  for (int i = 0; i < 2000; ++i) {
    if (FILE* fp = fopen(path, "rb")) {
      char buf[256] = {};
      fread(buf, 1, sizeof(buf) - 1, fp);
      fclose(fp);
      if (strstr(buf, "Exit C")) return 7;
    }
    Sleep(1);
  }
  return 1;
}

unsigned __stdcall ShortThread(void* arg) {
  *static_cast<int*>(arg) = 42;
  return 0;
}
}  // namespace

TEST(ThreadTest, StartAndWait) {
  cThread t;
  EXPECT_EQ(t.Suspend(), 1);  // no thread: nothing to do
  EXPECT_EQ(t.Resume(), 1);
  int value = 0;
  ASSERT_EQ(t.Start(ShortThread, &value), 1);
  EXPECT_EQ(t.IsRunning(), 1);
  t.Wait();
  EXPECT_EQ(value, 42);
  EXPECT_EQ(t.IsRunning(), 0);
}

TEST(ThreadTest, ExitEndsASuspendedLoopThreadThroughWmQuit) {
  cThread t;
  ASSERT_EQ(t.Start(LoopThread, nullptr), 1);
  Sleep(20);
  EXPECT_EQ(t.Suspend(), 1);
  EXPECT_EQ(t.Suspend(), 1);
  HANDLE copy = nullptr;
  DuplicateHandle(GetCurrentProcess(), t.GetHandle(), GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
  t.Exit();
  EXPECT_EQ(t.IsRunning(), 0);
  DWORD code = 99;
  GetExitCodeThread(copy, &code);
  EXPECT_EQ(code, kQuitCode) << "the thread was terminated instead of ending on WM_QUIT";
  CloseHandle(copy);
}

TEST(ThreadTest, ExitTracesItsWaitBeforeWaiting) {
  static const char kTrace[] = "thread_exit_trace.txt";
  SetLogFile(1, kTrace);
  cThread t;
  ASSERT_EQ(t.Start(TraceWatchThread, const_cast<char*>(kTrace)), 1);
  HANDLE copy = nullptr;
  DuplicateHandle(GetCurrentProcess(), t.GetHandle(), GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
  t.Exit();
  SetLogFile(0, kTrace);
  DWORD code = 99;
  GetExitCodeThread(copy, &code);
  CloseHandle(copy);
  EXPECT_EQ(code, 7u);  // ended by itself, not terminated
  FILE* fp = fopen(kTrace, "rb");
  ASSERT_NE(fp, nullptr);
  char buf[256] = {};
  fread(buf, 1, sizeof(buf) - 1, fp);
  fclose(fp);
  const char* a = strstr(buf, "Exit A");
  const char* c = strstr(buf, "Exit C");
  const char* e = strstr(buf, "Exit E");
  ASSERT_TRUE(a && c && e);
  EXPECT_LT(a, c);
  EXPECT_LT(c, e);
}

TEST(ThreadTest, ExitTerminatesAThreadThatIgnoresWmQuit) {
  cThread t;
  ASSERT_EQ(t.Start(DeafThread, nullptr), 1);
  Sleep(10);
  uint32_t t0 = TimeGetTimeMs();
  t.Exit();
  uint32_t took = TimeGetTimeMs() - t0;
  EXPECT_GE(took, 150u);
  EXPECT_EQ(t.IsRunning(), 0);
  int steps = s_nSteps;
  Sleep(20);
  EXPECT_EQ(s_nSteps, steps);
}

TEST(TimerTest, SystemTimerDrivesTheFrameClock) {
  BeginTimerResolution();
  UseSystemTimer();
  const DWORD start = GetTickCount();
  uint32_t a = GetClockMs();
  SleepMs(20);
  uint32_t b = GetClockMs();
  // Milliseconds at the system's own pace, however long a busy machine kept
  // this thread waiting.
  const DWORD took = GetTickCount() - start;
  EXPECT_GE(b - a, 15u);
  EXPECT_LE(b - a, took + 20);
  SetClock(nullptr, nullptr);
  EndTimerResolution();
}
