// The kept frame of a window: the window's repaint and the shutdown never
// wait for the thread that presents.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "foundation/frame_clock.h"
#include "game/shell/presented_frame.h"

namespace {

// A presenting thread held inside its copy of a frame until let go: as one
// is while it copies, or for good once it was stopped there by force.
class cHeldCopy {
 public:
  explicit cHeldCopy(cPresentedFrame& frame) {
    std::future<void> inside = m_Inside.get_future();
    std::shared_future<void> go = m_Go.get_future().share();
    m_Thread = std::thread([this, &frame, go] {
      frame.Keep([] {},
                 [this, go] {
                   m_Inside.set_value();
                   go.wait();
                   return true;
                 });
    });
    inside.wait();
  }
  ~cHeldCopy() { LetGo(); }
  void LetGo() {
    if (!m_Thread.joinable()) return;
    m_Go.set_value();
    m_Thread.join();
  }

 private:
  std::promise<void> m_Inside, m_Go;
  std::thread m_Thread;
};

TEST(PresentedFrame, RepaintShowsOnlyAWholeKeptFrame) {
  cPresentedFrame frame;
  int made = 0, shown = 0;
  auto make = [&] { ++made; };
  auto show = [&] {
    ++shown;
    return true;
  };
  EXPECT_EQ(0, frame.Repaint(show)) << "nothing presented yet";
  frame.Keep(make, [] { return false; });
  EXPECT_EQ(0, frame.Repaint(show)) << "a copy that failed";
  frame.Keep(make, [] { return true; });
  frame.Keep(make, [] { return true; });
  EXPECT_EQ(1, frame.Repaint(show));
  EXPECT_EQ(1, shown);
  EXPECT_EQ(1, made) << "the copy's surface is made once";
  // A show that fails answers 0.
  EXPECT_EQ(0, frame.Repaint([] { return false; }));
}

TEST(PresentedFrame, RepaintDuringACopyAnswersAtOnce) {
  cPresentedFrame frame;
  frame.Keep([] {}, [] { return true; });
  int shown = 0;
  auto show = [&] {
    ++shown;
    return true;
  };
  cHeldCopy copying(frame);
  EXPECT_EQ(0, frame.Repaint(show));
  EXPECT_EQ(0, shown);
  copying.LetGo();
  EXPECT_EQ(1, frame.Repaint(show));
}

// The held thread stands for one stopped by force inside its copy: the
// shutdown frees the copy without waiting for it, and a later start keeps
// frames again from scratch.
TEST(PresentedFrame, ReleaseTakesOverALockLeftHeld) {
  cPresentedFrame frame;
  int made = 0;
  std::atomic<int> freed{0}, released{0};
  frame.Keep([&] { ++made; }, [] { return true; });
  {
    cHeldCopy stopped(frame);
    std::thread shutdown([&] {
      frame.Release([&] { ++freed; });
      released = 1;
    });
    // A release that waits would wait for ever; the bound only ends such a
    // failure, after which the held thread is let go so that it ends.
    const uint32_t start = GetClockMs();
    while (!released && GetClockMs() - start < 60000) SleepMs(1);
    const int releasedWhileHeld = released;
    const int shown = releasedWhileHeld ? frame.Repaint([] { return true; }) : -1;
    stopped.LetGo();
    shutdown.join();
    ASSERT_EQ(1, releasedWhileHeld) << "the release waited for the presenting thread";
    EXPECT_EQ(1, freed);
    EXPECT_EQ(0, shown) << "a frame after the release";
  }
  frame.Keep([&] { ++made; }, [] { return true; });
  EXPECT_EQ(2, made);
  EXPECT_EQ(1, frame.Repaint([] { return true; }));
  frame.Release([&] { ++freed; });
  EXPECT_EQ(2, freed);
}

}  // namespace
