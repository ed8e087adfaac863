// The portable rules behind the dialogs' controls: enabling from the states
// of other controls, and the rows of a name table.
#include <gtest/gtest.h>

#include <map>

#include "editor/toolkit/combo_rules.h"
#include "editor/toolkit/enable_rules.h"

namespace {
std::map<int, ENABLESTATE> Evaluate(const ENABLERULE* rules, size_t n, std::map<int, int> states) {
  std::map<int, ENABLESTATE> out;
  for (const ENABLESTATE& s : EvaluateEnableRules(rules, n, [&](int id) { return states[id]; })) out[s.wTarget] = s;
  return out;
}
}  // namespace

TEST(EnableRulesTest, EveryRuleOfATargetMustHoldAndOnlyClearingRulesClear) {
  const ENABLERULE rules[] = {
      EnabledWhenOn(10, 1),            // 10 needs 1 ticked
      EnabledWhenOff(10, 2),           //    and 2 clear
      EnabledWhenOnElseCleared(11, 1), // 11 needs 1 ticked, else it is cleared
      {12, 3, 0, 1, 0},                // 12 while combobox 3 is not at row 0
  };
  struct {
    int s1, s2, s3;
    int e10, e11, clear11, e12;
  } cases[] = {
      {1, 0, 0, 1, 1, 0, 0},
      {1, 1, 2, 0, 1, 0, 1},
      {0, 0, 1, 0, 0, 1, 1},
      {0, 1, 0, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    auto out = Evaluate(rules, std::size(rules), {{1, c.s1}, {2, c.s2}, {3, c.s3}});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[10].bEnabled, c.e10) << c.s1 << c.s2 << c.s3;
    EXPECT_EQ(out[10].bClear, 0);
    EXPECT_EQ(out[11].bEnabled, c.e11);
    EXPECT_EQ(out[11].bClear, c.clear11);
    EXPECT_EQ(out[12].bEnabled, c.e12);
  }
  // Targets come out once each, in the order of the table.
  auto list = EvaluateEnableRules(rules, std::size(rules), [](int) { return 0; });
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].wTarget, 10);
  EXPECT_EQ(list[2].wTarget, 12);
}

TEST(ComboRowsTest, ANameTableBecomesRowsUpToItsEmptyText) {
  const char* const names[] = {"赤", "緑", "", "never"};
  auto rows = ComboRows(names);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], "緑");
  EXPECT_TRUE(ComboRows(nullptr).empty());
}
