/*
 * Checks number texts and the wrap-around stepping by small worked values, then walks the whole
 * table of list command sets to see that each entry can be found again and fills just the slots
 * its mode has.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "editor/toolkit/list_commands.h"
#include "editor/toolkit/number_text.h"

TEST(NumberTextTest, ZeroPaddedWidths) {
  struct {
    int value;
    // Counts the digits without the sign: -5 at width 3 becomes "-005". It is a minimum, so 1234
    // at width 2 is not cut.
    int width;
    const char* text;
  } cases[] = {{7, 3, "007"}, {1234, 2, "1234"}, {-5, 3, "-005"}, {0, 0, "0"}, {32767, 0, "32767"}};
  for (auto& c : cases) {
    std::string s;
    FormatIntZeroPad(&s, static_cast<int16_t>(c.value), c.width);
    EXPECT_EQ(s, c.text) << c.value;
  }
  EXPECT_EQ(CountDigitsUnsigned(0), 1);
  EXPECT_EQ(CountDigitsUnsigned(99), 2);
  EXPECT_EQ(CountDigitsUnsigned(4294967295u), 10);
}

TEST(NumberTextTest, AddWrapStepsAround) {
  int v = 5;
  EXPECT_EQ(AddWrap(&v, 1, 1, 5), 1);
  // The step before stored 1 in v, so one down passes the low end and gives 5; from an unchanged 5
  // it would be 4.
  EXPECT_EQ(AddWrap(&v, -1, 1, 5), 5);
  EXPECT_EQ(AddWrap(&v, -2, 1, 5), 3);
}

TEST(ListCommandsTest, EverySetNamesItsResourcesAndOnlyItsModesSlots) {
  int count = 0;
  const LISTCOMMANDSET* sets = GetListCommandSets(&count);
  ASSERT_EQ(count, 8);
  for (int i = 0; i < count; ++i) {
    const LISTCOMMANDSET& s = sets[i];
    EXPECT_EQ(FindListCommandSet(s.nMode, s.nSet), &s);
    // Mode 0 has append and clear, mode 1 insert and delete; both cut, copy, paste.
    int append = s.nMode == LIST_MODE_APPEND;
    EXPECT_EQ(s.awAccelId[LIST_SLOT_APPEND] != 0, append);
    EXPECT_EQ(s.awAccelId[LIST_SLOT_CLEAR] != 0, append);
    EXPECT_EQ(s.awAccelId[LIST_SLOT_INSERT] != 0, !append);
    EXPECT_EQ(s.awAccelId[LIST_SLOT_DELETE] != 0, !append);
    EXPECT_EQ(s.awPopupId[LIST_SLOT_APPEND], 0);
    EXPECT_EQ(FindListSlot(s.awAccelId, s.awAccelId[LIST_SLOT_COPY]), LIST_SLOT_COPY);
  }
  EXPECT_EQ(FindListCommandSet(2, 1), nullptr);
  EXPECT_EQ(FindListCommandSet(0, 5), nullptr);
  EXPECT_EQ(FindListSlot(kListDefaultPopupIds, 0), -1);  // an empty slot never matches
}
