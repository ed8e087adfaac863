/*
 * Checks that a key log gives back the direction and button words recorded into it, frame by
 * frame. Each word has its own stream of values and run lengths, filled through Record or set
 * directly to force uneven or damaged streams. PlayAll then drains the log from its current play
 * position until Play reports the end.
 */
#include "game/stage/key_log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Frame {
  uint16_t dir, button;
  bool operator==(const Frame& o) const { return dir == o.dir && button == o.button; }
};

std::vector<Frame> PlayAll(cKeyLog& log) {
  std::vector<Frame> out;
  // The odd start value shows whether a Play that ends at once writes to the words.
  Frame f{0xEEEE, 0xEEEE};
  while (!log.Play(f.dir, f.button)) out.push_back(f);
  // The end leaves the words as they were.
  const Frame untouched{0xEEEE, 0xEEEE};
  EXPECT_EQ(out.empty() ? untouched : out.back(), f);
  return out;
}

TEST(KeyLog, TheTwoStreamsRunIndependently) {
  cKeyLog log;
  std::vector<Frame> frames;
  for (int i = 0; i < 100; ++i) frames.push_back({2, static_cast<uint16_t>(i < 3 ? 1 : 0)});
  for (const Frame& f : frames) log.Record(f.dir, f.button);
  EXPECT_EQ((cCheckedVector<int16_t>{2}), log.m_vDirValues);
  EXPECT_EQ((cCheckedVector<int32_t>{100}), log.m_vDirRuns);
  EXPECT_EQ((cCheckedVector<int16_t>{1, 0}), log.m_vButtonValues);
  EXPECT_EQ((cCheckedVector<int32_t>{3, 97}), log.m_vButtonRuns);
  EXPECT_EQ(frames, PlayAll(log));
}

TEST(KeyLog, WordsWithTheHighBitSetComeBackWhole) {
  cKeyLog log;
  // Values are stored as int16_t, so 0x8001 is held as a negative number and must convert back
  // without change.
  log.Record(0x8001, 0xFFFF);
  log.Record(0x8001, 0x0100);
  EXPECT_EQ((std::vector<Frame>{{0x8001, 0xFFFF}, {0x8001, 0x0100}}), PlayAll(log));
}

TEST(KeyLog, PlaybackStopsAtTheShorterStream) {
  cKeyLog log;
  log.m_vDirValues = {4, 8};
  log.m_vDirRuns = {2, 5};
  log.m_vButtonValues = {1};
  log.m_vButtonRuns = {4};
  EXPECT_EQ((std::vector<Frame>{{4, 1}, {4, 1}, {8, 1}, {8, 1}}), PlayAll(log));

  // A damaged log: more values than runs, and a run of 0.
  cKeyLog damaged;
  // The 0 run still plays one frame and the third value, having no run, plays none: 1 + 2 = 3
  // frames.
  damaged.m_vDirValues = {1, 2, 3};
  damaged.m_vDirRuns = {0, 2};
  damaged.m_vButtonValues = {0};
  damaged.m_vButtonRuns = {10};
  EXPECT_EQ((std::vector<Frame>{{1, 0}, {2, 0}, {2, 0}}), PlayAll(damaged));
}

TEST(KeyLog, SavedLogsLoadWithTheirSeedAndRewound) {
  cKeyLog log;
  log.m_nSeed = -123;
  for (int i = 0; i < 7; ++i) log.Record(static_cast<uint16_t>(i / 3), static_cast<uint16_t>(i % 2));
  const std::string path = "key_log.dat";
  ASSERT_EQ(1, log.SaveFile(path.c_str()));

  cKeyLog back;
  uint16_t d, b;
  // Leaves old content and a moved play position behind, which LoadFile must replace.
  back.Record(9, 9);
  back.Play(d, b);
  ASSERT_EQ(1, back.LoadFile(path.c_str()));
  EXPECT_EQ(-123, back.m_nSeed);
  EXPECT_EQ(PlayAll(log), PlayAll(back));

  cKeyLog copy;
  copy.CopyFrom(log);
  copy.Rewind();
  EXPECT_EQ(-123, copy.m_nSeed);
  EXPECT_EQ(7u, PlayAll(copy).size());

  copy.Reset();
  EXPECT_EQ(0, copy.m_nSeed);
  EXPECT_EQ(1, copy.IsEmpty());
  EXPECT_TRUE(PlayAll(copy).empty());
}

}  // namespace
