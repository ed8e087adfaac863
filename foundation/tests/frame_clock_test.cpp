/*
 * Drives the frame timing functions with a clock that moves only when a test moves it, so each
 * expected value is exact to the millisecond. The fixture installs the fake clock and the drawing
 * hooks, then resets the counters, and undoes this after each test. The tests share the time, the
 * Direct3D flag and the list of drawn texts through file statics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/frame_clock.h"

namespace {
uint32_t s_dwNow = 0;
uint32_t FakeNow() { return s_dwNow; }
// Sleeping just moves the time on, so a loop over a thousand milliseconds takes no real time.
void FakeSleep(uint32_t ms) { s_dwNow += ms; }
int s_bDirect3D = 1;
std::vector<std::string> s_Drawn;

class FrameClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s_dwNow = 5000;
    s_bDirect3D = 1;
    s_Drawn.clear();
    SetClock(FakeNow, FakeSleep);
    SetFramePacingHooks([] { return s_bDirect3D; },
                        [](void*, int, int, const char* text) { s_Drawn.push_back(text); });
    ResetFrameClocks();
  }
  void TearDown() override {
    SetClock(nullptr, nullptr);
    SetFramePacingHooks(nullptr, nullptr);
    ResetFrameClocks();
  }
};
}  // namespace

// Mode 1 counts a call and gives 1 on every third, mode 2 asks without counting, and mode 0 starts
// over. After a seventh counted call the question gives 0, and after the reset 1 again.
TEST_F(FrameClockTest, FrameDividerCountsEveryNthCall) {
  FrameDivider(0, 3);
  EXPECT_EQ(FrameDivider(2, 3), 1);
  std::vector<int> got;
  for (int i = 0; i < 6; ++i) got.push_back(FrameDivider(1, 3));
  EXPECT_EQ(got, (std::vector<int>{0, 0, 1, 0, 0, 1}));
  FrameDivider(1, 3);
  EXPECT_EQ(FrameDivider(2, 3), 0);
  EXPECT_EQ(FrameDivider(0, 3), 0);
  EXPECT_EQ(FrameDivider(2, 3), 1);
}

TEST_F(FrameClockTest, FrameElapsedMeasuresTheStep) {
  EXPECT_EQ(StartFrameClock(), 5000u);
  s_dwNow += 7;
  EXPECT_EQ(FrameElapsed(0), 0u);
  // Argument 1 takes a new measure, while 0 repeats the last one; hence 0 before this call, and
  // still 7 after five more milliseconds.
  EXPECT_EQ(FrameElapsed(1), 7u);
  s_dwNow += 5;
  EXPECT_EQ(FrameElapsed(0), 7u);
}

TEST_F(FrameClockTest, CountFpsClosesTheWindowAfter999Ms) {
  CountFps(0);  // the window starts at the first use
  // These 61 calls run from 5000 to 5960; the one at 5999 makes 62, the figure given once 1001 ms
  // have passed.
  for (int i = 0; i < 61; ++i) {
    s_dwNow = 5000 + static_cast<uint32_t>(i) * 16;
    EXPECT_EQ(CountFps(1), 0u);
  }
  s_dwNow = 5999;
  EXPECT_EQ(CountFps(1), 0u);  // 999 ms is still inside: counted (62)
  s_dwNow = 6001;
  EXPECT_EQ(CountFps(1), 62u);
  EXPECT_EQ(CountFps(0), 62u);
  s_dwNow = 6500;
  EXPECT_EQ(CountFps(1), 62u);
}

TEST_F(FrameClockTest, RateLimitReleasesOneFramePer16Ms) {
  EXPECT_TRUE(RateLimit(60));
  // Starts at 1 for the frame released at 5000; 62 more steps of 16 ms fit in the second that
  // follows.
  int frames = 1;
  for (int ms = 0; ms < 1000; ++ms) {
    FakeSleep(1);
    if (RateLimit(60)) ++frames;
  }
  EXPECT_EQ(frames, 63);  // 5000, 5016, ..., 5992: about 62 per second
  EXPECT_TRUE(RateLimit(0));
}

TEST_F(FrameClockTest, RateLimitSurvivesTheClockWrap) {
  s_dwNow = 0xFFFFFFF0u;
  EXPECT_TRUE(RateLimit(60));
  // The clock stands at 0xFFFFFFFA, 10 ms on. Comparing with a due time already wrapped to 0 would
  // release here; the unsigned difference does not.
  s_dwNow += 10;
  EXPECT_FALSE(RateLimit(60));
  s_dwNow += 6;  // wraps to 0
  EXPECT_TRUE(RateLimit(60));
}

TEST_F(FrameClockTest, WaitNextFrameReleases60FramesPerWindow) {
  std::vector<uint32_t> released;
  for (int ms = 0; ms < 2000 && released.size() < 61; ++ms) {
    if (WaitNextFrame(60, 0, nullptr)) released.push_back(s_dwNow - 5000);
    FakeSleep(1);
  }
  ASSERT_EQ(released.size(), 61u);
  EXPECT_EQ(released[0], 0u);
  EXPECT_EQ(released[1], 17u);   // 16.67 ms rounds up to the next whole ms
  EXPECT_EQ(released[59], 984u);  // 59 * 1000 / 60 = 983.3
  // The next window starts at once with the frame after the last one.
  EXPECT_EQ(released[60], 985u);
}

TEST_F(FrameClockTest, WaitNextFrameWithoutDirect3DOrFpsNeverWaits) {
  s_bDirect3D = 0;
  // The clock stands still in this loop, so any wait would show as a false result.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(WaitNextFrame(60, 0, nullptr));
  s_bDirect3D = 1;
  EXPECT_TRUE(WaitNextFrame(0, 0, nullptr));
}

TEST_F(FrameClockTest, WaitNextFrameDrawsTheOverlayAndAverages) {
  int surface = 0;
  StartFrameClock();
  s_dwNow += 4;
  FrameElapsed(1);
  for (int n = 0; n < 20;) {
    if (WaitNextFrame(60, 1, &surface)) ++n;
    FakeSleep(1);
  }
  ASSERT_EQ(s_Drawn.size(), 20u);
  // The window opens at 5004 because the clock had already moved 4 ms.
  EXPECT_EQ(s_Drawn[0], "FPS-Ave 0(0)\ndwTime_OneSec 5004\nnFrameCt_OneSec 1");
  // Sixteen samples of 4 ms made the step average.
  EXPECT_EQ(GetAverageStepTime(), 4u);
  // Twenty frames take about 317 ms, too short to close a window, so the rate is still 0 while the
  // average has become 4.
  EXPECT_NE(s_Drawn.back().find("FPS-Ave 0(4)"), std::string::npos);
}
