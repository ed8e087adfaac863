/*
 * Checks how the database's animation and effect frames become the step lists that the sequencer
 * plays, and how character effect states are prepared with a reversed twin. The tests fill small
 * tables, build the patterns and compare them as plain lists of value, duration and hold. Times
 * are in tenths of a second and durations in ticks, six to a tenth. Entry 0 follows rules of its
 * own, and a negative value closes every list: -2 for the loop of entry 0, -4 for the others. The
 * last test works on the global tables and puts them back when done.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/chara_effect_run.h"
#include "game/shell/startup_tables.h"

namespace {

// The command flag matters to the builder: the first frame that has it set decides where the hold
// flag begins.
cDbAnimeFrame AnimeFrame(int frame, int time, int command) {
  cDbAnimeFrame f;
  f.m_Frame = frame;
  f.m_Time = time;
  f.m_bCommand = command;
  return f;
}

cDbEffectFrame EffectFrame(int frame, int time) {
  cDbEffectFrame f;
  f.m_Frame = frame;
  f.m_Time = time;
  return f;
}

// Turns each step into a plain list, which can be compared with a literal and printed by
// googletest when it differs.
std::vector<std::vector<int>> Steps(const AnimPatternSteps& steps) {
  std::vector<std::vector<int>> out;
  for (const AnimStep& s : steps) out.push_back({s.nValue, s.nDuration, s.nHold});
  return out;
}

TEST(AnimPatterns, AnimeTable) {
  cCheckedVector<cDbAnime> table(4);
  // The times 5 and 2 and the command flag leave no trace in the result, because entry 0 gets
  // duration 0 and hold 1 on each step.
  table.At(0).m_Frames = {AnimeFrame(3, 5, 0), AnimeFrame(4, 2, 1)};
  // Frame 3 is the first with a command, so it and frame 4 after it are held although frame 4 has
  // none. The times 1, 0, 2 and 1 become 6, 0, 12 and 6 ticks.
  table.At(1).m_Frames = {AnimeFrame(1, 1, 0), AnimeFrame(2, 0, 0), AnimeFrame(3, 2, 1), AnimeFrame(4, 1, 0)};
  table.At(2).m_Frames = {AnimeFrame(7, 3, 1), AnimeFrame(8, 3, 0)};
  table.At(3).m_Frames.clear();
  cAnimPatternTable patterns;
  patterns.resize(9);  // emptied first
  BuildAnimPatterns(table, patterns);
  ASSERT_EQ(4u, patterns.size());
  // Entry 0: a locked loop that advances every tick.
  EXPECT_EQ((std::vector<std::vector<int>>{{3, 0, 1}, {4, 0, 1}, {-2, 0, 1}}), Steps(patterns.At(0)));
  // Unlocked up to the first frame that runs commands, locked from there; 6 ticks per tenth.
  EXPECT_EQ((std::vector<std::vector<int>>{{1, 6, 0}, {2, 0, 0}, {3, 12, 1}, {4, 6, 1}, {-4, 0, 0}}),
            Steps(patterns.At(1)));
  // The command sits on the first frame here, so no step is left unlocked; 3 tenths give 18 ticks.
  // The end mark itself is not held.
  EXPECT_EQ((std::vector<std::vector<int>>{{7, 18, 1}, {8, 18, 1}, {-4, 0, 0}}), Steps(patterns.At(2)));
  // An entry without frames still gets its end mark, so its list is not empty.
  EXPECT_EQ((std::vector<std::vector<int>>{{-4, 0, 0}}), Steps(patterns.At(3)));
}

TEST(AnimPatterns, EffectTable) {
  cCheckedVector<cDbEffect> table(2);
  table.At(0).m_Frames = {EffectFrame(0, 1)};
  table.At(1).m_Frames = {EffectFrame(5, 1), EffectFrame(6, 4)};
  cAnimPatternTable patterns;
  BuildAnimPatterns(table, patterns);
  ASSERT_EQ(2u, patterns.size());
  // Entry 0 of the effects is treated like entry 0 of the animations: the time of 1 is dropped,
  // the step is held and -2 closes the loop.
  EXPECT_EQ((std::vector<std::vector<int>>{{0, 0, 1}, {-2, 0, 1}}), Steps(patterns.At(0)));
  // Effect frames are made without a command flag, so outside entry 0 the steps stay unlocked; 4
  // tenths give 24 ticks.
  EXPECT_EQ((std::vector<std::vector<int>>{{5, 6, 0}, {6, 24, 0}, {-4, 0, 0}}), Steps(patterns.At(1)));
}

TEST(AnimPatterns, PatternsPlayAsTheSequencerReadsThem) {
  cCheckedVector<cDbAnime> table(2);
  table.At(1).m_Frames = {AnimeFrame(9, 1, 0), AnimeFrame(10, 1, 0)};
  cAnimPatternTable patterns;
  BuildAnimPatterns(table, patterns);
  cAnimPattern anim;
  anim.SetPatterns(patterns);
  ASSERT_EQ(1, anim.Start(1, 1));
  std::vector<int> values;
  // Two frames of one tenth take 6 + 6 ticks, so fourteen calls go two past the last frame: index
  // 6 is the first tick of frame 10, and index 13 lies beyond both.
  for (int i = 0; i < 14; ++i) values.push_back(anim.Advance());
  // Six ticks of each frame, then the end mark stays.
  EXPECT_EQ(9, values[0]);
  EXPECT_EQ(10, values[6]);
  EXPECT_EQ(-4, values[13]);
}

TEST(AnimPatterns, StartupBuildsEachTableFromItsOwnEntries) {
  cDatabase db;
  // The three tables get 2, 3 and 2 entries with different contents, so a pattern table built from
  // the wrong source shows in its size or its steps.
  db.m_Anime.resize(2);
  db.m_Anime.At(1).m_Frames = {AnimeFrame(2, 1, 0)};
  db.m_Effect.resize(3);
  db.m_Effect.At(2).m_Frames = {EffectFrame(5, 3), EffectFrame(6, 1)};
  // The character effects' states come from the program's database: entry 1
  // a fade from 10 to 90 in 2 tenths.
  const cCheckedVector<cDbCharaEffect> kept = Database.m_CharaEffect;
  Database.m_CharaEffect.resize(2);
  cDbCharaEffect& fade = Database.m_CharaEffect.At(1);
  fade.m_Kind = 1;
  fade.m_Param[0] = 2;
  fade.m_Param[1] = 10;
  fade.m_Param[2] = 90;
  BuildStartupTables(db);
  ASSERT_EQ(2u, g_AnimePatterns.size());
  ASSERT_EQ(3u, g_EffectPatterns.size());
  EXPECT_EQ((std::vector<std::vector<int>>{{2, 6, 0}, {-4, 0, 0}}), Steps(g_AnimePatterns.At(1)));
  EXPECT_EQ((std::vector<std::vector<int>>{{5, 18, 0}, {6, 6, 0}, {-4, 0, 0}}), Steps(g_EffectPatterns.At(2)));
  ASSERT_EQ(2u, g_CharaEffectStates.size());
  EXPECT_EQ(10, g_CharaEffectStates.At(1).m_nStart);
  EXPECT_EQ(90, g_CharaEffectStates.At(1).m_nEnd);
  // The reversed state has the ends exchanged: the fade from 10 to 90 runs from 90 to 10.
  EXPECT_EQ(90, g_CharaEffectStatesReversed.At(1).m_nStart);
  EXPECT_EQ(10, g_CharaEffectStatesReversed.At(1).m_nEnd);
  // Building again gives the same states: the reversed ones never turn back.
  BuildStartupTables(db);
  EXPECT_EQ(90, g_CharaEffectStatesReversed.At(1).m_nStart);
  EXPECT_EQ(10, g_CharaEffectStates.At(1).m_nStart);
  // Restores the global entries and then builds once more, because the pattern and state tables
  // still hold this test's data.
  Database.m_CharaEffect = kept;
  BuildStartupTables(Database);
}

}  // namespace
