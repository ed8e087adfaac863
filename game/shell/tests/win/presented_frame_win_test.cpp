// The game's shutdown stops a presenting thread that does not end by itself
// with cThread::Exit, which terminates it: caught inside its copy of a frame,
// it leaves the kept frame's lock held. The release must not wait for it.
#include <gtest/gtest.h>

#include <windows.h>

#include "foundation/win/thread.h"
#include "game/shell/presented_frame.h"

namespace {

struct cStuckPresenter {
  cPresentedFrame* lpFrame;
  HANDLE hInside;
};

unsigned __stdcall PresentAndHang(void* argument) {
  cStuckPresenter& p = *static_cast<cStuckPresenter*>(argument);
  p.lpFrame->Keep([] {},
                  [&p] {
                    SetEvent(p.hInside);
                    // Takes no message: only TerminateThread ends it.
                    for (;;) Sleep(INFINITE);
                    return true;
                  });
  return 0;
}

TEST(PresentedFrameWin, ReleaseAfterAPresenterWasTerminatedInsideItsCopy) {
  cPresentedFrame frame;
  cStuckPresenter presenter = {&frame, CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  ASSERT_NE(nullptr, presenter.hInside);
  cThread thread;
  ASSERT_EQ(1, thread.Start(PresentAndHang, &presenter));
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(presenter.hInside, INFINITE));
  thread.Exit();
  EXPECT_EQ(0, thread.IsRunning());
  CloseHandle(presenter.hInside);

  int freed = 0;
  frame.Release([&] { ++freed; });
  EXPECT_EQ(1, freed);
  // The next start presents and repaints again.
  frame.Keep([] {}, [] { return true; });
  EXPECT_EQ(1, frame.Repaint([] { return true; }));
}

}  // namespace
