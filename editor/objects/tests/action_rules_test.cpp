// The lines of the action page's lists, what a timing allows, the flow a
// character always has and the key condition's duration bounds.
#include "editor/objects/action_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "datamodel/command_kinds.h"

namespace {

// The judgement is narrowed to 8 bits and the durations to 16, so an argument must fit its field
// to arrive unchanged; 32767 is the largest duration that does. Keys not listed in pressed keep
// the value a new condition gives them, and At needs the key vector to reach each listed index
// already.
cEdKeyCond Keys(std::initializer_list<int> pressed, int judge, int noUpper, int low, int high) {
  cEdKeyCond k;
  for (int i : pressed) k.m_Keys.At(i) = 1;
  k.m_KeyJudge = static_cast<int8_t>(judge);
  k.m_NoUpperLimit = static_cast<int8_t>(noUpper);
  k.m_PressMin = static_cast<int16_t>(low);
  k.m_PressMax = static_cast<int16_t>(high);
  return k;
}

std::string KeyLine(const cEdKeyCond& k) {
  cString s;
  FormatKeyCondLine(s, k);
  return s;
}

// The judgement picks the sign between the keys: 0 gives "+", 1 gives "･" and 2 gives "/". With
// the no-upper-limit switch on, neither stored bound is shown: the first case stores 5 and 9 but
// reads "1～∞".
TEST(ActionRulesTest, KeyConditionLines) {
  const int kLeft = 1, kZ = 11, kX = 12, kF = 18, kNeutral = 0;
  struct Case {
    cEdKeyCond cond;
    const char* line;
  } cases[] = {
      {Keys({kZ, kX}, 0, 1, 5, 9), "1～∞ ： Z + X "},
      {Keys({kLeft, kZ}, 2, 0, 2, 5), "2～5 ： ← / Z "},
      {Keys({}, 1, 1, 1, 1), "1～∞ ： "},
      {Keys({kNeutral, kF}, 1, 0, 10, 300), "10～300 ： 方n ･ F "},
      // A stored bound beyond 16 bits' sign shows as the signed value.
      {Keys({kZ}, 0, 0, -1, 32767), "-1～32767 ： Z "},
      // An unknown judgement joins with "?" and still loses its last sign.
      {Keys({kZ, kX}, 7, 1, 1, 1), "1～∞ ： Z ? X "},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyLine(c.cond), c.line);

  // Released keys are not shown; a short key vector does not overrun.
  cEdKeyCond released = Keys({kZ}, 0, 1, 1, 1);
  // X now holds 2 instead of 1, so the line names Z alone.
  released.m_Keys.At(kX) = 2;
  EXPECT_EQ(KeyLine(released), "1～∞ ： Z ");
  // Three entries leave indexes 0 to 2, so Z at 11 is cut off and just the duration part remains.
  released.m_Keys.resize(3);
  EXPECT_EQ(KeyLine(released), "1～∞ ： ");
}

// Group 0 reads 全て and id 0 reads "-"; from 1 to 26 both turn into the letters A to Z, so 26 is
// the last valid number.
TEST(ActionRulesTest, FlowLinesFollowCountGroupAndId) {
  cEdFlow flow = NewFlow();
  // The string is emptied before each reuse, so the expected text holds whether the formatter
  // appends or replaces.
  cString line;
  FormatFlowLine(line, flow);
  EXPECT_EQ(std::string(line), "×0 全て -");
  flow.m_Commands.resize(3);
  flow.m_Id = 1;
  line.clear();
  FormatFlowLine(line, flow);
  EXPECT_EQ(std::string(line), "×3 全て A");
  flow.m_Group = 26;
  flow.m_Id = 26;
  line.clear();
  FormatFlowLine(line, flow);
  EXPECT_EQ(std::string(line), "×3 Z Z");
  // 27 is one past Z and -1 lies below the first entry, which tries both ends of the letter list.
  flow.m_Group = 27;
  flow.m_Id = -1;
  line.clear();
  FormatFlowLine(line, flow);
  EXPECT_EQ(std::string(line), "×3 ? ?") << "damaged values show, never read past the list";
}

TEST(ActionRulesTest, CommandRowsAreTheSummaries) {
  cEdCommand none;
  cString text;
  CommandListRowText(text, 0, &none);
  EXPECT_EQ(std::string(text), "");
  cEdCommand wait;
  wait.m_Kind = CMD_WAIT;
  wait.m_Time = 12;
  CommandListRowText(text, 0, &wait);
  EXPECT_EQ(std::string(text), "12 ◆ ウエイト ◆");
}

TEST(ActionRulesTest, TimingRules) {
  for (int timing = 0; timing <= 22; ++timing) {
    // This restates the rule by hand: timings 1, 2, 4, 7 and 16 to 20 allow a target X.
    const int targetX = timing == 1 || timing == 2 || timing == 4 || timing == 7 || (timing >= 16 && timing <= 20);
    EXPECT_EQ(TimingAllowsTargetX(timing), targetX) << timing;
    EXPECT_EQ(TimingAllowsGroup(timing), timing == 0 ? 1 : 0) << timing;
    cEdFlow flow = NewFlow();
    flow.m_Timing = static_cast<int8_t>(timing);
    flow.m_Group = 5;
    // The switch starts on and the group starts at 5, so a timing that forbids them must visibly
    // reset them to 0.
    flow.m_SetTargetX = 1;
    flow.m_TargetX = 2;
    ApplyTimingRules(flow);
    EXPECT_EQ(flow.m_Group, timing == 0 ? 5 : 0) << timing;
    EXPECT_EQ(flow.m_SetTargetX, targetX) << timing;
    EXPECT_EQ(flow.m_TargetX, 2) << "the slot stays for when the switch comes back";
  }
  EXPECT_EQ(std::string(TimingNote(3)), "※実行時間0の並列実行コマンド（P-0）のみ実行可");
  EXPECT_EQ(std::string(TimingNote(21)), "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可");
  // A timing without a note gives a single space, not an empty string.
  EXPECT_EQ(std::string(TimingNote(0)), " ");
  EXPECT_EQ(std::string(TimingNote(22)), " ");
}

TEST(ActionRulesTest, ACharacterAlwaysHasAFlow) {
  cCheckedVector<cEdFlow> flows;
  // The return value tells whether a flow was added: 1 for the empty list, then 0 once it has one.
  EXPECT_EQ(EnsureOneFlow(flows), 1);
  ASSERT_EQ(flows.size(), 1u);
  EXPECT_EQ(flows.At(0).m_KeyEase, 3);
  EXPECT_TRUE(flows.At(0).IsEmpty());
  EXPECT_EQ(EnsureOneFlow(flows), 0);
  EXPECT_EQ(flows.size(), 1u);
}

TEST(ActionRulesTest, TheUpperPressDurationIsNeverBelowTheLower) {
  struct Case {
    int lower, upper, kept;
  } cases[] = {{30, 10, 30}, {10, 30, 30}, {1, 999, 999}, {999, 5, 999}, {0, 0, 1}, {5, 2000, 999}, {-4, 3, 3}};
  for (const Case& c : cases) EXPECT_EQ(KeyPressUpperFor(c.lower, c.upper), c.kept) << c.lower << " " << c.upper;
}

}  // namespace
