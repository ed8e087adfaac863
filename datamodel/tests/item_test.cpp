/*
 * Checks an item's defaults and stored field order, its round trip with effects, the repairs made
 * by Validate, the conversion of an older graphic number and the rules of equality.
 */
#include <gtest/gtest.h>

#include "datamodel/database.h"
#include "datamodel/item.h"
#include "datamodel/tests/objects_test_util.h"

using namespace objects_test;

TEST(ItemTest, NewItemAndStoredOrder) {
  cEdItem it;
  EXPECT_EQ(it.m_GraphicSource, 2);
  EXPECT_EQ(it.m_Z, 6);
  EXPECT_EQ(it.m_Giant, 1);
  EXPECT_EQ(it.m_ShowOnPickup, 1);
  EXPECT_EQ(it.m_PickupType, 0);
  EXPECT_EQ(it.m_bbInherit, cInheritFlags(13, 0));

  // The two values differ from each other, so swapping the neighbouring fields would fail the
  // checks below.
  it.m_PickupType = 2;
  it.m_ShowOnPickup = 0;
  Bytes body = BodyOf(it);
  EXPECT_EQ(body[0], 17);
  // Fields 14 (pickup display) and 15 (pickup type) follow 19 bytes of fields 1-13.
  EXPECT_EQ(body[4 + 19], 0);
  EXPECT_EQ(body[4 + 20], 2);
}

TEST(ItemTest, RoundTripWithEffectsByteIdentical) {
  cEdItem it;
  it.m_GraphicNo = 3;
  it.m_Name = "アイテム";
  it.m_Effects.resize(2);
  it.m_Effects.At(0).m_Variant = 1;
  it.m_Effects.At(0).m_Kind = ITEM_CMD_FLOW_CHANGE;
  it.m_Effects.At(0).m_Params.assign({1, 4});
  it.m_Effects.At(0).m_Flows.resize(1);
  it.m_Effects.At(1).m_Variant = 1;
  it.m_Effects.At(1).m_Kind = 4;  // "メッセージ"
  it.m_Effects.At(1).m_Text = "取った！";
  Bytes a, b;
  cEdItem back = RoundTrip(it, &a, &b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(back, it);
  EXPECT_EQ(back.m_Effects.At(1).m_Params.size(), 18u);
}

TEST(ItemTest, ValidationRepairs) {
  cEdItem it;
  // The table size is one past the last valid index, so it is reset to 0; size - 1 is kept further
  // down.
  it.m_PickupSound = static_cast<int16_t>(Database.m_Sound.size());
  it.m_Giant = 0;
  it.Validate();
  EXPECT_EQ(it.m_PickupSound, 0);
  EXPECT_EQ(it.m_Giant, 1);
  it.m_PickupSound = static_cast<int16_t>(Database.m_Sound.size() - 1);
  it.Validate();
  EXPECT_EQ(it.m_PickupSound, static_cast<int16_t>(Database.m_Sound.size() - 1));
}

TEST(ItemTest, OldShotGraphicAndEquality) {
  cEdItem it;
  it.m_GraphicSource = 3;
  it.m_GraphicNo = 7;
  cEdItem back;
  // Only the reader is told version 218, which makes it raise the stored 7 to 8.
  LoadBody(back, BodyOf(it), 218);
  EXPECT_EQ(back.m_GraphicNo, 8);

  cEdItem a, b;
  b.m_Effects.resize(3);
  EXPECT_EQ(a, b);  // neither in use
  // With a graphic number on both sides the items are in use, and their differing effects now
  // count.
  a.m_GraphicNo = b.m_GraphicNo = 1;
  EXPECT_NE(a, b);
  b.m_Effects.clear();
  // Position is left out of equality, so setting m_X on one side changes nothing.
  b.m_X = 5;
  EXPECT_EQ(a, b);
}
