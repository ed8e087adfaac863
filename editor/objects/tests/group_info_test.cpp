/*
 * Checks which group numbers the characters placed on a stage mark as used, and that the table of
 * check box ids gives each of the 60 groups an id of its own.
 */
#include "editor/objects/group_info.h"

#include <gtest/gtest.h>

#include <set>

#include "datamodel/tests/stage_test_util.h"

namespace {

cEdChara InGroup(int has, int16_t group) {
  cEdChara c = stage_test::Enemy();
  c.m_HasGroup = static_cast<int8_t>(has);
  c.m_GroupNo = group;
  return c;
}

TEST(GroupInfoTest, OnlyTheGroupsOfPlacedCharactersWithAGroupAreMarked) {
  cStage stage;
  ASSERT_EQ(stage.SetSize(20, 15, 0, 0), 1);
  stage.m_CharaGrid.At(stage.CellIndex(1, 1)) = InGroup(1, 3);
  stage.m_CharaGrid.At(stage.CellIndex(2, 1)) = InGroup(1, 3);
  stage.m_CharaGrid.At(stage.CellIndex(3, 1)) = InGroup(1, 59);
  stage.m_CharaGrid.At(stage.CellIndex(4, 1)) = InGroup(0, 7);  // no "グループあり"
  // Numbers a damaged file may hold have no box.
  stage.m_CharaGrid.At(stage.CellIndex(5, 1)) = InGroup(1, 60);
  stage.m_CharaGrid.At(stage.CellIndex(6, 1)) = InGroup(1, -1);
  stage.m_CharaGrid.At(stage.CellIndex(7, 1)) = InGroup(1, 32767);
  int used[kCharaGroupNumberCount];
  // The stale 9 must become 0: MarkUsedGroups has to write the unused entries too, not just set
  // the used ones.
  used[0] = 9;
  MarkUsedGroups(stage, used);
  for (int g = 0; g < kCharaGroupNumberCount; ++g) EXPECT_EQ(used[g], g == 3 || g == 59) << g;
}

TEST(GroupInfoTest, EveryGroupHasABoxOfItsOwn) {
  // Ids do not simply follow the group number: group 0's 1453 sits between group 40's 1452 and
  // group 41's 1454, so look them up in the table.
  EXPECT_EQ(GroupCheckIds[0], 1453);
  EXPECT_EQ(GroupCheckIds[1], 1413);
  EXPECT_EQ(GroupCheckIds[40], 1452);
  EXPECT_EQ(GroupCheckIds[41], 1454);
  EXPECT_EQ(GroupCheckIds[59], 1472);
  std::set<int> ids(GroupCheckIds, GroupCheckIds + kCharaGroupNumberCount);
  EXPECT_EQ(ids.size(), 60u);
  EXPECT_EQ(*ids.begin(), 1413);
  EXPECT_EQ(*ids.rbegin(), 1472);
}

}  // namespace
