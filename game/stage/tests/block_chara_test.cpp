#include <gtest/gtest.h>

#include "game/stage/tests/block_fixture.h"

namespace {
using BlockCharaTest = BlockFixture;

// A walker at (x, y) that was at (x, startY) when the substep began.
void Moved(cBoxChara& o, double startY, double y) {
  o.MoveTo(o.m_dX, startY);
  o.SavePosition();
  o.MoveTo(o.m_dX, y);
}

TEST_F(BlockCharaTest, LandsOnARisingCarrierAndRidesIt) {
  struct Case {
    double startY, y, vy;  // the second falls fast into the carrier's upper part
    int control;
  } cases[] = {{170, 172, 2, 1}, {180, 190, 5, 0}};
  for (const Case& c : cases) {
    g_CharaList.clear();
    cStageChara& carrier = AddBlockChara(100, 201, 163, 232, 0, -1);
    carrier.m_bFlying = 1;
    carrier.m_dY = 200, carrier.m_dBottom = 231;
    cBoxChara o(110, 0);
    Moved(o, c.startY, c.y);
    o.m_dVy = c.vy;
    o.m_nControl = c.control;
    Watch(o, {TRIGGER_BLOCK_CHARA, TRIGGER_ON_BLOCK_CHARA});
    Watch(carrier, {TRIGGER_RIDDEN_BY_HERO, TRIGGER_RIDDEN});
    EXPECT_EQ(m_Scene.ResolveBlockCharas(o, g_CharaList), 0);
    EXPECT_EQ(Fired(o, TRIGGER_BLOCK_CHARA) + Fired(o, TRIGGER_ON_BLOCK_CHARA), 2);
    EXPECT_EQ(Fired(carrier, TRIGGER_RIDDEN_BY_HERO), c.control == 0);
    EXPECT_EQ(Fired(carrier, TRIGGER_RIDDEN), 1);
    EXPECT_DOUBLE_EQ(o.m_dY, 168);
    EXPECT_EQ(o.m_dVy, 0);
    EXPECT_EQ(o.m_bRiding, 1);
    EXPECT_EQ(o.m_nRideId, carrier.m_nSerial);
    EXPECT_EQ(o.LRUD[LRUD_DOWN], 1);  // the carrier rises
    // The carrier moves on: the rider takes its motion.
    carrier.m_dX += 3, carrier.m_dY -= 2;
    m_Scene.CarryRider(o, g_CharaList);
    EXPECT_DOUBLE_EQ(o.m_dVx, 3);
    EXPECT_DOUBLE_EQ(o.m_dVy, -2);
  }
}

TEST_F(BlockCharaTest, RiderKeepsOrLosesItsCarrier) {
  cBoxChara o(110, 168);
  o.m_bRiding = 1;
  o.m_nRideId = 99;  // gone from the list
  o.m_dVx = 1;
  m_Scene.CarryRider(o, g_CharaList);
  EXPECT_EQ(o.m_dVx, 1);
  // Another block character under the feet is ridden instead.
  cStageChara& other = AddBlockChara(100, 202, 163, 233);
  o.SavePosition();
  EXPECT_EQ(m_Scene.ResolveBlockCharas(o, g_CharaList), 0);
  EXPECT_EQ(o.m_bRiding, 1);
  EXPECT_EQ(o.m_nRideId, other.m_nSerial);
  EXPECT_DOUBLE_EQ(o.m_dRideY, 202);
  // Nothing under the feet: the ride ends.
  g_CharaList.clear();
  EXPECT_EQ(m_Scene.ResolveBlockCharas(o, g_CharaList), 0);
  EXPECT_EQ(o.m_bRiding, 0);
  EXPECT_EQ(o.m_bJustLeftRide, 1);
}

TEST_F(BlockCharaTest, FlyingModes) {
  AddBlockChara(120, 90, 200, 140);
  cBoxChara dies(100, 100), ghost(100, 100), pushed(100, 100);
  dies.Fly(BLOCKMODE_DIE);
  EXPECT_EQ(m_Scene.ResolveBlockCharas(dies, g_CharaList), 2);
  ghost.Fly(BLOCKMODE_PASS);
  EXPECT_EQ(m_Scene.ResolveBlockCharas(ghost, g_CharaList), 0);
  EXPECT_EQ(ghost.m_dX, 100);
  EXPECT_EQ(m_Scene.TouchesBlockChara(ghost, g_CharaList, nullptr), 0);
  pushed.Fly(BLOCKMODE_HIT);
  EXPECT_EQ(m_Scene.ResolveBlockCharas(pushed, g_CharaList), 0);
  EXPECT_DOUBLE_EQ(pushed.m_dX, 120 - 32);
  EXPECT_EQ(pushed.LRUD[LRUD_RIGHT], 1);
  EXPECT_EQ(pushed.m_bPushed, 1);
  // A carrier moving away from an object that does not follow leaves its x
  // alone: the object is pushed out vertically (over the top, the last side).
  cBoxChara left(100, 100);
  left.Fly(BLOCKMODE_HIT);
  g_CharaList.front().m_dVx = 1;
  EXPECT_EQ(m_Scene.ResolveBlockCharas(left, g_CharaList), 0);
  EXPECT_EQ(left.m_dX, 100);
  EXPECT_EQ(left.m_dY, 90 - 32);
  EXPECT_EQ(left.LRUD[LRUD_RIGHT], 0);
  left.MoveTo(100, 100);
  left.m_dVx = 2;  // it follows: pushed
  m_Scene.ResolveBlockCharas(left, g_CharaList);
  EXPECT_DOUBLE_EQ(left.m_dX, 88);
}

TEST_F(BlockCharaTest, SqueezesAndNudges) {
  // A block character reaching into the object's left side.
  const double box[4] = {80, 90, 101, 140};
  {
    AddBlockChara(box[0], box[1], box[2], box[3]);
    cBoxChara o(100, 100);
    o.LRUD[LRUD_RIGHT] = 1;  // a wall on the other side
    EXPECT_EQ(m_Scene.ResolveBlockCharas(o, g_CharaList), 2);
  }
  {
    // Pushed into solid cells: moved back a tenth of a pixel at most 15 times.
    Fill(0, 0, 10, 10, 1);
    cBoxChara o(100, 100);
    o.m_nFaction = 2;
    EXPECT_EQ(m_Scene.ResolveBlockCharas(o, g_CharaList), 0);
    EXPECT_NEAR(o.m_dX, 102.5 - 1.5, 1e-9);
    EXPECT_EQ(o.LRUD[LRUD_LEFT], 1);
    Fill(0, 0, 10, 10, 0);
    cBoxChara free(100, 100);
    m_Scene.ResolveBlockCharas(free, g_CharaList);
    EXPECT_DOUBLE_EQ(free.m_dX, 102.5);
  }
}

TEST_F(BlockCharaTest, FootBeforeHeadAndSides) {
  {
    // A head and a foot contact: only the foot applies.
    AddBlockChara(90, 70, 140, 101);
    cStageChara& foot = AddBlockChara(90, 131, 140, 160);
    cBoxChara o(100, 100);
    EXPECT_EQ(m_Scene.ResolveBlockCharas(o, g_CharaList), 0);
    EXPECT_DOUBLE_EQ(o.m_dY, 99);
    EXPECT_EQ(o.m_bHeadHit, 0);
    EXPECT_EQ(o.m_nRideId, foot.m_nSerial);
  }
  {
    // A foot and both sides: no standing, both pushes, the right one last.
    g_CharaList.clear();
    AddBlockChara(80, 90, 101, 140);
    AddBlockChara(130, 90, 150, 140);
    AddBlockChara(90, 131, 140, 160);
    cBoxChara o(100, 100);
    EXPECT_EQ(m_Scene.ResolveBlockCharas(o, g_CharaList), 2);
    EXPECT_DOUBLE_EQ(o.m_dX, 130 - 32 - 0.5);
    EXPECT_EQ(o.m_bRiding, 0);
  }
  {
    // Caught from both sides alone: put under the first, never squeezed.
    g_CharaList.clear();
    AddBlockChara(80, 90, 101, 115);
    AddBlockChara(130, 90, 150, 115);
    cBoxChara o(100, 100);
    EXPECT_EQ(m_Scene.ResolveBlockCharas(o, g_CharaList), 0);
    EXPECT_DOUBLE_EQ(o.m_dX, 100);
    EXPECT_DOUBLE_EQ(o.m_dY, 116);
    EXPECT_EQ(o.LRUD[LRUD_LEFT] + o.LRUD[LRUD_RIGHT], 0);
  }
}

TEST_F(BlockCharaTest, EnclosedOnlyWhenEveryCornerIsCovered) {
  cBoxChara o(100, 100);
  const double earlier[4] = {100, 100, 131, 131};
  AddBlockChara(90, 90, 110, 110);   // top-left
  AddBlockChara(125, 90, 140, 110);  // top-right
  AddBlockChara(90, 125, 110, 140);  // bottom-left
  EXPECT_EQ(m_Scene.IsEnclosedByBlockCharas(o, earlier), 0);
  AddBlockChara(125, 125, 140, 140);
  EXPECT_EQ(m_Scene.IsEnclosedByBlockCharas(o, earlier), 1);
  g_CharaList.back().m_bDead = 1;
  EXPECT_EQ(m_Scene.IsEnclosedByBlockCharas(o, earlier), 0);
}
}  // namespace
