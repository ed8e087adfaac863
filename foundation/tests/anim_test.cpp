#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "foundation/anim.h"
#include "foundation/checked.h"
#include "foundation/random.h"

namespace {
// Pattern 0: 10 for 2 ticks, 11 for 1 tick, then hold the last.
const int kHoldLast[] = {10, 2, 0, 11, 1, 0, -1, 0, 0};
// Pattern 1: 20, 21 one tick each, loop.
const int kLoop[] = {20, 1, 0, 21, 1, 0, -2, 0, 0};
// Pattern 2: 30 for 1 tick (held), jump to pattern 1.
const int kJump[] = {30, 1, 1, -3, 1, 0};
// Pattern 3: 40, then the game's end mark.
const int kEnd[] = {40, 1, 0, -4, 1, 0};
// Pattern 4 and 5: control steps only.
const int kOnlyHold[] = {-1, 1, 0};
const int kOnlyLoop[] = {-2, 1, 0};
const int* const kPatterns[] = {kHoldLast, kLoop, kJump, kEnd, kOnlyHold, kOnlyLoop, nullptr};

std::vector<int> Ticks(cAnimPattern& a, int ticks) {
  std::vector<int> v;
  for (int i = 0; i < ticks; ++i) v.push_back(a.Advance());
  return v;
}

int s_nCloseRequests = 0;
}  // namespace

TEST(AnimPatternTest, ControlSteps) {
  cAnimPattern a;
  EXPECT_EQ(a.Advance(), 0);  // no patterns yet
  a.Set(kPatterns);
  EXPECT_EQ(a.GetPatternCount(), 6);
  EXPECT_EQ(a.GetValue(), 10);
  EXPECT_EQ(Ticks(a, 6), (std::vector<int>{10, 11, 11, 11, 11, 11}));

  a.Start(1, 0);
  EXPECT_EQ(Ticks(a, 5), (std::vector<int>{21, 20, 21, 20, 21}));

  a.Start(2, 0);
  EXPECT_EQ(a.Advance(), 20);  // jumped to the first step of pattern 1
  EXPECT_EQ(a.GetPattern(), 1);
  EXPECT_EQ(a.GetStep(), 0);

  a.Start(3, 0);
  EXPECT_EQ(Ticks(a, 4), (std::vector<int>{-4, -4, -4, -4}));
}

TEST(AnimPatternTest, ControlOnlyPatternsStayInside) {
  s_nCloseRequests = 0;
  SetCloseMainWindowAction(CLOSE_POST, [] { ++s_nCloseRequests; });
  cAnimPattern a;
  a.Set(kPatterns);
  a.Start(4, 1);
  EXPECT_EQ(Ticks(a, 3), (std::vector<int>{-1, -1, -1}));
  a.Start(5, 1);
  EXPECT_EQ(Ticks(a, 3), (std::vector<int>{-2, -2, -2}));
  EXPECT_EQ(a.GetStep(), 0);
  EXPECT_EQ(s_nCloseRequests, 0);
  SetCloseMainWindowAction(CLOSE_POST, nullptr);
}

TEST(AnimPatternTest, HoldRefusesUnforcedStartAndChange) {
  cAnimPattern a;
  a.Set(kPatterns);
  a.Start(2, 1);  // step 30 holds
  EXPECT_EQ(a.Start(0, 0), 0);
  EXPECT_EQ(a.Change(0, 0), 0);
  EXPECT_EQ(a.GetPattern(), 2);
  EXPECT_EQ(a.Change(2, 0), 1);  // already current: no restart
  EXPECT_EQ(a.Start(0, 1), 1);
  EXPECT_EQ(a.GetValue(), 10);
  a.Advance();
  EXPECT_EQ(a.Change(0, 0), 1);
  EXPECT_EQ(a.GetTick(), 1);  // not restarted
  a.Set(nullptr);             // null leaves everything as it is
  EXPECT_EQ(a.GetPatternCount(), 6);
}

TEST(RandomTest, FollowsTheRecurrence) {
  SeedRandom(12345);
  uint32_t state = 12345;
  for (int i = 0; i < 100; ++i) {
    state = state * 214013u + 2531011u;
    EXPECT_EQ(DrawRandom(), static_cast<int>((state >> 16) & 0x7FFF));
  }
  // Known values of this generator from seed 1.
  SeedRandom(1);
  EXPECT_EQ(DrawRandom(), 41);
  EXPECT_EQ(DrawRandom(), 18467);
  EXPECT_EQ(DrawRandom(), 6334);
}

TEST(RandomTest, RandRangeMatchesTheDrawsInEitherOrder) {
  SeedRandom(777);
  uint32_t state = 777;
  auto next = [&] {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  };
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandRange(10, 3), 3 + next() % 8);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(RandRange(5, 5), 5);
    next();
  }
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RandRange(-100000, 100000), -100000 + next());
  // The widest ranges do not overflow.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RandRange(INT32_MIN, INT32_MAX), INT32_MIN + next());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RandRange(INT32_MAX, INT32_MIN + 1), INT32_MIN + 1 + next());
}

TEST(RandomTest, EachThreadHasItsOwnState) {
  SeedRandom(1);
  int main1 = DrawRandom();
  int other = -1;
  std::thread t([&] { other = DrawRandom(); });  // starts from 1 too
  t.join();
  EXPECT_EQ(main1, other);
}
