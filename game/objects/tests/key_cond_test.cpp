// Key sequences judged on a history played frame by frame.
#include <gtest/gtest.h>

#include "game/objects/key_cond.h"
#include "game/objects/tests/flow_fixture.h"

namespace {

// These are indexes into a condition's m_Keys. The INPUT_ values used further down are bits of the
// direction word, which can be combined.
enum { KEY_NEUTRAL = 0, KEY_LEFT = 1, KEY_RIGHT = 2, KEY_DOWN = 4, KEY_Z = 11 };

// A condition that wants one key held for between `from` and `to` frames. A `to` of 0 lifts the
// upper limit.
cEdKeyCond Press(int key, int from = 1, int to = 0) {
  cEdKeyCond k;
  // An entry of 0 means the key is ignored, so only the one set next takes part.
  k.m_Keys.assign(kKeyEntryCount, 0);
  k.m_Keys[static_cast<size_t>(key)] = 1;
  k.m_PressMin = static_cast<int16_t>(from);
  k.m_PressMax = static_cast<int16_t>(to);
  k.m_NoUpperLimit = to == 0;
  k.m_KeyJudge = 0;
  return k;
}

// Direction words held for a number of frames each, oldest first.
void Play(cInput& in, std::initializer_list<std::pair<uint16_t, int>> runs) {
  // Each call starts an empty history, so a second Play on the same input replaces the first.
  in.ResetKeyLogs();
  for (auto [dir, frames] : runs) {
    // A run of 0 frames logs nothing, which lets a gap of 0 put two directions directly after each
    // other.
    for (int i = 0; i < frames; ++i) {
      in.m_wDir = dir;
      in.m_wButton = 0;
      in.UpdateKeyLogs();
    }
  }
}

int Match(const std::vector<cEdKeyCond>& list, int ease, const cInput& in, int facingLeft = 0) {
  cCheckedVector<cEdKeyCond*> refs;
  // The matcher takes pointers to conditions that are not const, so they point into a local copy
  // that must outlive the call. The flow run is new as well, so nothing carries over from an
  // earlier match.
  std::vector<cEdKeyCond> copy(list);
  for (cEdKeyCond& k : copy) refs.push_back(&k);
  cFlowRun f;
  return MatchKeySequence(f, refs, ease, in, facingLeft);
}

TEST(KeySequence, DownThenRight) {
  const std::vector<cEdKeyCond> seq = {Press(KEY_DOWN), Press(KEY_RIGHT)};
  struct {
    int gap;
    int ease;
    int match;
  } cases[] = {{0, 0, 1}, {1, 0, 0}, {1, 5, 1}, {5, 5, 1}, {6, 5, 0}};
  // Ease is the number of neutral frames allowed between the two presses: with 5, a gap of 5 still
  // matches and a gap of 6 does not.
  for (auto c : cases) {
    cInput in;
    Play(in, {{0, 4}, {INPUT_DOWN, 5}, {0, c.gap}, {INPUT_RIGHT, 3}});
    EXPECT_EQ(Match(seq, c.ease, in), c.match) << "gap " << c.gap << " ease " << c.ease;
  }
  // The order matters.
  cInput in;
  Play(in, {{INPUT_RIGHT, 3}, {INPUT_DOWN, 5}});
  EXPECT_EQ(Match(seq, 5, in), 0);
}

TEST(KeySequence, PressWindow) {
  struct {
    int held;
    int to;
    int match;
  } cases[] = {{10, 10, 1}, {11, 10, 0}, {11, 0, 1}, {1, 0, 1}};
  // Both ends of the window count: 10 frames fit a limit of 10, 11 do not, and 11 fit again once
  // the limit is lifted.
  for (auto c : cases) {
    cInput in;
    Play(in, {{0, 2}, {INPUT_RIGHT, c.held}});
    EXPECT_EQ(Match({Press(KEY_RIGHT, 1, c.to)}, 0, in), c.match) << c.held << " frames, window to " << c.to;
  }
}

TEST_F(FlowTest, OnePressForTwoConditionsAgainstTheSwitch) {
  // → → needs two presses; one press found only by the retry one frame newer
  // stands for both under the old rule.
  cInput in;
  Play(in, {{0, 8}, {INPUT_RIGHT, 3}});
  const std::vector<cEdKeyCond> seq = {Press(KEY_RIGHT), Press(KEY_RIGHT)};
  EXPECT_EQ(Match(seq, 2, in), 0);
  g_SystemData.m_CompatKeyCond = 1;
  EXPECT_EQ(Match(seq, 2, in), 1);
}

TEST(KeySequence, FrontAndBackFollowTheFacing) {
  cEdKeyCond forward = Press(KEY_RIGHT);
  // With this flag the right key means the way the character faces, so for one facing left only
  // the left key matches.
  forward.m_ForwardBack = 1;
  cInput left, right;
  Play(left, {{0, 2}, {INPUT_LEFT, 3}});
  Play(right, {{0, 2}, {INPUT_RIGHT, 3}});
  EXPECT_EQ(Match({forward}, 0, left, 1), 1);
  EXPECT_EQ(Match({forward}, 0, right, 1), 0);
  EXPECT_EQ(Match({forward}, 0, right, 0), 1);
  EXPECT_EQ(Match({forward}, 0, left, 0), 0);
}

TEST(KeySequence, AllKeysIgnored) {
  cInput in;
  Play(in, {{0, 3}});
  cEdKeyCond k = Press(KEY_RIGHT);
  k.m_Keys.assign(kKeyEntryCount, 0);
  cKeyCursor cur;
  cur.Reset(in, 0);
  int t = 0;
  for (int judge : {0, 1, 2}) {
    k.m_KeyJudge = static_cast<int8_t>(judge);
    // With every key ignored only judgement 0 holds. The check against the history and the one
    // against the current input must agree on it.
    EXPECT_EQ(MatchKeyCond(k, cur, t), judge == 0) << "judgement " << judge;
    EXPECT_EQ(KeyCondHoldsNow(k, in), judge == 0) << "judgement " << judge;
  }
}

TEST_F(FlowTest, SequenceStartsItsFlowOncePerMatch) {
  cEdFlow flow = MakeFlow(16, {MakeCmd(CMD_WAIT, 0)});
  flow.m_KeyConds.push_back(Press(KEY_Z));
  cFlowTestChara c;
  Build(c, {flow});
  // A reference to the input the flow code reads through PlayerInput, so what the lambda writes is
  // what FireFlows judges.
  cInput& in = g_Play.Inputs.At(0);
  in.ResetKeyLogs();
  auto frame = [&](uint16_t buttons) {
    in.m_wDir = 0;
    in.m_wButton = buttons;
    in.UpdateKeyLogs();
    c.ResetFlowGuards();
    c.FireFlows(16, nullptr, 0);
    // Read between firing and updating, so the result tells what FireFlows did this frame, before
    // UpdateFlows can change the flag.
    const int started = c.m_vFlow[0].m_bRunning;
    UpdateFlows(c, 0);
    return started;
  };
  EXPECT_EQ(frame(0), 0);
  EXPECT_EQ(frame(1), 1);
  EXPECT_EQ(frame(1), 0);  // still held
  EXPECT_EQ(frame(0), 0);
  // The released frame just before makes this a new press, so the flow starts again.
  EXPECT_EQ(frame(1), 1);

  // With the hold option the flow starts again while the key stays down.
  c.m_Data.m_Flows[0].m_KeyRepeat = 1;
  EXPECT_EQ(frame(1), 1);
  EXPECT_EQ(frame(1), 1);
}

TEST_F(FlowTest, KeyStartOfEveryPlayerNumberReadsPlayerOne) {
  // The game keeps player 1's input only; the press is made there alone.
  for (int player : {0, 1, 7}) {
    m_Rec.m_Operator = 0;
    m_Rec.m_PlayerNo = static_cast<int8_t>(player);
    cFlowTestChara c;
    Build(c, {MakeFlow(16, {MakeCmd(CMD_WAIT, 0)})});
    // Player 2's history is left empty: a start direction taken from it would be 0 and fail the
    // last check. Player 7 has no input here at all, as Inputs holds two entries.
    g_Play.Inputs.At(1).ResetKeyLogs();
    Play(g_Play.Inputs.At(0), {{KEY_RIGHT, 1}});
    c.ResetFlowGuards();
    c.FireFlows(16, nullptr, 0);
    ASSERT_EQ(c.m_vFlow[0].m_bRunning, 1) << player;
    EXPECT_EQ(c.m_vFlow[0].m_nKeyStart, NewestPressedDirection(g_Play.Inputs.At(0))) << player;
    EXPECT_NE(c.m_vFlow[0].m_nKeyStart, 0) << player;
  }
}

TEST(KeySequence, NewestPressedDirection) {
  cInput in;
  Play(in, {{INPUT_DOWN | INPUT_RIGHT, 2}});
  // Two directions held together give one code, not two. A neutral history gives 0.
  EXPECT_EQ(NewestPressedDirection(in), 8);
  Play(in, {{0, 2}});
  EXPECT_EQ(NewestPressedDirection(in), 0);
}

}  // namespace
