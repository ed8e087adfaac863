/*
 * Places solid and deadly cells by hand on an otherwise empty stage, runs the scene's block checks
 * on boxes at known positions, and compares where each box ends up, which contact flags it carries
 * and what the check returns. Cells are 32 pixels wide and box edges are inclusive, so a 32-wide
 * box at x 320 ends at 351 and stays in column 10. A result of 2 from a check means death. The
 * grid outlives each pass of a loop, so cases that change cells have to put them back before the
 * next one runs.
 */
#include <gtest/gtest.h>

#include "datamodel/system_data.h"
#include "game/stage/tests/block_fixture.h"

namespace {
using BlockGridTest = BlockFixture;

// At x 320 both edges, 320 and 351, lie in the solid column, yet just the left contact is
// expected: that push to 352 already frees the right edge. From the other side the box goes back
// until its right edge leaves the column, 300 to 288, and a fraction survives, 319.5 to 288.5. A
// push clears the inertia but leaves the speed alone.
TEST_F(BlockGridTest, SidePushesAndTheirOrder) {
  struct Case {
    double x;
    int solidColumn;
    double vx;
    double wantX;
    int side, wall;
  } cases[] = {
      {320, 10, 0, 352, LRUD_LEFT, 0},   // left edge on a boundary: a whole cell
      {330, 10, 0, 352, LRUD_LEFT, 0},
      {300, 10, 0, 288, LRUD_RIGHT, 1},  // right edge 331 in column 10
      {319.5, 10, 1, 288.5, LRUD_RIGHT, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Fill(0, 0, 40, 40, 0);
    Fill(c.solidColumn, 12, c.solidColumn, 12, 1);
    // The y of 384 makes the box fill row 12 exactly, so its top and bottom edges both meet the
    // one solid cell's row.
    cBoxChara o(c.x, 12 * 32);
    o.m_dVx = c.vx;
    o.m_dInertiaX = 3;
    Watch(o, {TRIGGER_HIT_BLOCK, TRIGGER_BLOCK_SIDES, TRIGGER_BLOCK_LEFT, TRIGGER_BLOCK_RIGHT});
    EXPECT_EQ(m_Scene.CheckBlocksX(o), 0);
    EXPECT_EQ(Fired(o, TRIGGER_HIT_BLOCK) + Fired(o, TRIGGER_BLOCK_SIDES), 2);
    EXPECT_EQ(Fired(o, TRIGGER_BLOCK_LEFT), c.side == LRUD_LEFT);
    EXPECT_EQ(Fired(o, TRIGGER_BLOCK_RIGHT), c.side == LRUD_RIGHT);
    EXPECT_DOUBLE_EQ(o.m_dX, c.wantX);
    EXPECT_EQ(o.LRUD[c.side], 1);
    EXPECT_EQ(o.m_nWallSide, c.wall);
    EXPECT_EQ(o.m_dInertiaX, 0);
    EXPECT_EQ(o.m_dVx, c.vx);
  }
}

TEST_F(BlockGridTest, DeadlyCellsAndPassingObjects) {
  // Each side of a 32 x 32 object at (330, 330) meets a deadly cell.
  struct Side {
    int column, row;
    // A member pointer lets one loop body run all four checks, each against the cell that its own
    // side touches.
    int (cStageScene::*check)(cChara&);
  } sides[] = {
      {10, 11, &cStageScene::CheckBlockLeft},
      {11, 11, &cStageScene::CheckBlockRight},
      {11, 10, &cStageScene::CheckBlockAbove},
      {11, 11, &cStageScene::CheckBlockBelow},
  };
  for (const Side& s : sides) {
    Fill(0, 0, 40, 40, 0);
    Cell(s.column, s.row).m_BlockType = 2;
    cBoxChara player(330, 330), computer(330, 330), flyer(330, 330), ghost(330, 330), other(330, 330);
    player.m_nControl = 0;
    EXPECT_EQ((m_Scene.*s.check)(player), 2);
    EXPECT_EQ((m_Scene.*s.check)(computer), 0);  // solid for the computer
    // The start coordinates add up to 660, so a push along either axis shows in the sum, whichever
    // side is being checked.
    EXPECT_NE(computer.m_dX + computer.m_dY, 660.0);
    flyer.Fly(BLOCKMODE_DIE);
    EXPECT_EQ((m_Scene.*s.check)(flyer), 2);
    ghost.Fly(BLOCKMODE_PASS);
    // With control 0 this object would die here like the player, so the 0 below comes from the
    // pass mode alone.
    ghost.m_nControl = 0;
    EXPECT_EQ((m_Scene.*s.check)(ghost), 0);
    EXPECT_EQ(ghost.m_dX + ghost.m_dY, 660.0);
    // A disabled faction passes.
    Cell(s.column, s.row).m_DisabledFaction = 1;
    other.m_nControl = 0;
    EXPECT_EQ((m_Scene.*s.check)(other), 0);
    EXPECT_EQ(other.m_dX + other.m_dY, 660.0);
    // Fill resets the block type but not the faction. The right and below checks share cell (11,
    // 11), so a faction left disabled would let the player through in the last round.
    Cell(s.column, s.row).m_DisabledFaction = -1;
  }
}

TEST_F(BlockGridTest, HitKindFollowsConditionsAndFaction) {
  cCond c;
  c.m_Kind = 2;  // stage variable 1 equals 1
  c.m_LeftVar = 1;
  c.m_Value = 1;
  struct Case {
    int conds, var, disabled, type, want;
  } cases[] = {
      {0, 0, -1, 1, 1}, {0, 0, -1, 2, 2}, {0, 0, -1, 0, 0}, {1, 0, -1, 1, 0},
      {1, 1, -1, 2, 2}, {0, 0, 1, 2, 0},  {0, 0, 3, 1, 1},
  };
  // The cell's type comes back unless a condition fails or the disabled faction is the one asked
  // about, here 1. With no conditions the variable's value does not matter, and disabling faction
  // 3 changes nothing for faction 1.
  for (const Case& k : cases) {
    cBlockCell cell;
    cell.m_BlockType = static_cast<int8_t>(k.type);
    cell.m_DisabledFaction = static_cast<int8_t>(k.disabled);
    if (k.conds) cell.m_AppearConds = {c};
    m_Scene.m_vStageVar.At(1) = k.var;
    EXPECT_EQ(m_Scene.BlockHitKind(cell, 1), k.want) << k.conds << k.var << k.disabled << k.type;
  }
}

TEST_F(BlockGridTest, FloorAndCeilingOrder) {
  // Top in row 10, bottom in row 11, both solid.
  Fill(11, 10, 11, 11, 1);
  // Both span 336 to 367, top in row 10 and bottom in row 11. Moving out of one solid cell leaves
  // the box inside the other, so whichever check runs second decides the final y.
  cBoxChara falling(352, 336), rising(352, 336);
  falling.m_dVy = 1;
  EXPECT_EQ(m_Scene.CheckBlocksY(falling), 0);
  EXPECT_DOUBLE_EQ(falling.m_dY, 352);  // landed at 320, then hit the ceiling
  rising.m_dVy = -1;
  EXPECT_EQ(m_Scene.CheckBlocksY(rising), 0);
  EXPECT_DOUBLE_EQ(rising.m_dY, 320);  // hit the ceiling at 352, then landed
  EXPECT_EQ(rising.LRUD[LRUD_UP] + rising.LRUD[LRUD_DOWN], 2);
}

TEST_F(BlockGridTest, UpwardWalkerLandsOnlyUnderTheOldRule) {
  Fill(11, 11, 11, 11, 1);
  struct Case {
    int compat, flying;
    double wantY;
  } cases[] = {{0, 0, 330}, {1, 0, 320}, {0, 1, 320}};
  for (const Case& c : cases) {
    // This setting is global, so each case writes it, 0 included, and the last case leaves it at
    // 0.
    g_SystemData.m_CompatBlockRide = c.compat;
    cBoxChara o(352, 330);
    if (c.flying) o.Fly(BLOCKMODE_HIT);
    o.m_dVy = -1;
    EXPECT_EQ(m_Scene.CheckBlockBelow(o), 0);
    EXPECT_DOUBLE_EQ(o.m_dY, c.wantY);
    // The foot cell is recorded only on a landing: the bottom edge at 361 is in row 11, and
    // landing lifts y from 330 to 352 - 32 = 320.
    EXPECT_EQ(o.m_lpLastFootCell != nullptr, c.wantY == 320);
    // The recheck ends there: the ceiling is not looked at either.
    cBoxChara r(352, 330);
    if (c.flying) r.Fly(BLOCKMODE_HIT);
    r.m_dVy = -1;
    Cell(11, 10).m_BlockType = 1;
    m_Scene.RecheckBlocksY(r);
    EXPECT_EQ(r.LRUD[LRUD_UP], c.compat || c.flying ? 1 : 0) << c.compat;
    Cell(11, 10).m_BlockType = 0;
  }
}

TEST_F(BlockGridTest, ProbesPreferTheStrongestThenTheMiddle) {
  // A double-size object (64 wide) whose bottom edge covers columns 10-12.
  Cell(10, 12).m_BlockType = 1;
  Cell(12, 12).m_BlockType = 1;
  // The box spans x 330 to 393 with its middle in column 11, and its bottom edge is 324 + 63 =
  // 387, inside row 12.
  cBoxChara o(330, 12 * 32 - 60, 64, 64);
  o.m_nBaseWidth = o.m_nBaseHeight = 32;
  o.m_Data.m_Giant = 2;
  const int y = static_cast<int>(o.m_dBottom);
  // Equal kinds at equal distances: the earlier point.
  EXPECT_EQ(m_Scene.FindBlockOnLine(o, 330, y, 393, y), Index(10, 12));
  Cell(11, 12).m_BlockType = 1;
  EXPECT_EQ(m_Scene.FindBlockOnLine(o, 330, y, 393, y), Index(11, 12));
  EXPECT_EQ(m_Scene.FindBlockUnderFeet(o), Index(11, 12));
  Cell(12, 12).m_BlockType = 2;  // a stronger kind beats the middle
  EXPECT_EQ(m_Scene.FindBlockOnLine(o, 330, y, 393, y), Index(12, 12));
  EXPECT_EQ(m_Scene.FindBlockUnderFeet(o), Index(12, 12));
  EXPECT_EQ(m_Scene.FindBlockOnLine(o, 330, y, 393, y + 1), 0);  // neither vertical nor horizontal
  // A size multiple of 0 probes as normal size; a negative one probes nothing.
  o.m_Data.m_Giant = 0;
  EXPECT_EQ(m_Scene.FindBlockUnderFeet(o), Index(12, 12));
  // A vertical line from y 387 up to 347 at x 330 crosses column 10, where the sole block is in
  // row 12.
  EXPECT_EQ(m_Scene.FindBlockOnLine(o, 330, y, 330, y - 40), Index(10, 12));
  o.m_Data.m_Giant = -1;
  EXPECT_EQ(m_Scene.FindBlockUnderFeet(o), 0);
  EXPECT_EQ(m_Scene.FindBlockOnLine(o, 330, y, 330, y - 40), 0);
  EXPECT_EQ(m_Scene.FindBlockOnLine(o, 330, y, 393, y), 0);
  // Corners: the first of the strongest.
  EXPECT_EQ(m_Scene.FindBlockAtCorners(10, 11, 12, 12, 1), Index(12, 12));
}

TEST_F(BlockGridTest, PlayerStandsOnTheCellNearestItsMiddle) {
  Fill(10, 12, 12, 12, 1);
  // The bottom edge lands on 384, the first pixel of row 12, and the feet cover columns 10 to 12.
  // All three cells are equally solid, so the distance to the middle at 361.5 picks column 11.
  cBoxChara o(330, 12 * 32 - 39, 64, 40);
  o.m_nBaseWidth = 32;
  o.m_nBaseHeight = 20;
  o.m_Data.m_Giant = 2;
  o.m_nControl = 0;
  o.m_dVy = 1;
  EXPECT_EQ(m_Scene.CheckBlocksY(o), 0);
  EXPECT_EQ(o.m_lpFootCell, &Cell(11, 12));
  EXPECT_EQ(o.m_lpLastFootCell, &Cell(11, 12));
  EXPECT_EQ(o.m_bOnBlock, 1);
}

TEST_F(BlockGridTest, AirborneAfterEightFrames) {
  cBoxChara hero(330, 330);
  hero.m_nControl = 0;
  // Cleared first so that the 1 expected later must come from the eighth call. The flag belongs to
  // the first player's global entry, not to the hero object passed in.
  Player.At(P1).m_bJumpTop = 0;
  for (int i = 0; i < 7; ++i) m_Scene.CheckBlocksY(hero);
  EXPECT_EQ(hero.m_bInAir, 0);
  m_Scene.CheckBlocksY(hero);
  EXPECT_EQ(hero.m_bInAir, 1);
  EXPECT_EQ(Player.At(P1).m_bJumpTop, 1);
  EXPECT_EQ(hero.m_lpFootCell, nullptr);
}

TEST_F(BlockGridTest, ScreenEdges) {
  // With the camera at (400, 300), the limits for a 32-pixel box are 400 + 640 - 33 = 1007 and 300
  // + 480 - 33 = 747.
  m_Scene.m_ScrollX.m_dPos = 400;
  m_Scene.m_ScrollY.m_dPos = 300;
  struct Case {
    int autoX, autoY, flying;
    double x, y;
    double wantX, wantY;
    int result;
  } cases[] = {
      {0, 0, 0, 390, 900, 390, 900, 0},      // neither auto-scroll nor flight
      {1, 0, 0, 390, 500, 400, 500, 0},      // left of the screen
      {1, 0, 0, 1030, 500, 1007, 500, 0},    // right: camera + 640 - width - 1
      {0, 1, 0, 500, 290, 500, 300, 0},      // above
      {0, 1, 0, 500, 760, 500, 747, 2},      // a walker below dies
      {0, 0, 1, 500, 760, 500, 747, 0},      // a flyer is only clamped
      {0, 0, 1, 500, 500, 500, 500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + c.y);
    m_Scene.m_ScrollX.m_bAuto = c.autoX;
    m_Scene.m_ScrollY.m_bAuto = c.autoY;
    cBoxChara o(c.x, c.y);
    o.m_nImageW = 32, o.m_nImageH = 32;
    // Pass mode lets a flyer through blocks but does not exempt it from the screen clamp.
    if (c.flying) o.Fly(BLOCKMODE_PASS);
    m_Scene.ClampToScreenX(o);
    EXPECT_EQ(m_Scene.ClampToScreenY(o), c.result);
    EXPECT_DOUBLE_EQ(o.m_dX, c.wantX);
    EXPECT_DOUBLE_EQ(o.m_dY, c.wantY);
    // The clamp has to refresh the bottom edge along with y, even for the walker that dies.
    EXPECT_DOUBLE_EQ(o.m_dBottom, c.wantY + 31);
  }
}

TEST_F(BlockGridTest, FreePlaces) {
  cBoxChara o(330, 330);
  EXPECT_EQ(m_Scene.IsPlaceBlocked(o), 0);
  Cell(11, 11).m_BlockType = 1;
  EXPECT_EQ(m_Scene.IsPlaceBlocked(o), 1);
  Cell(11, 11).m_BlockType = 0;
  cStageChara& c = AddBlockChara(361, 300, 400, 330);  // touching corners count
  EXPECT_EQ(m_Scene.IsPlaceBlocked(o), 1);
  c.m_bDead = 1;
  EXPECT_EQ(m_Scene.FindBlockCharaAt(o, g_CharaList), 0);
  c.m_bDead = 0;
  // An object is told apart from itself by serial, so sharing one makes the search skip this
  // character.
  c.m_nSerial = o.m_nSerial;  // itself
  EXPECT_EQ(m_Scene.FindBlockCharaAt(o, g_CharaList), 0);
  // The serial goes back to its own value so that the next 0 is due to the block flag alone.
  c.m_nSerial = 1;
  c.m_Data.m_IsBlock = 0;
  EXPECT_EQ(m_Scene.FindBlockCharaAt(o, g_CharaList), 0);
  // Both obstacles are in place again, the character and the solid cell, so the final 0 shows that
  // pass mode ignores the two together.
  c.m_Data.m_IsBlock = 1;
  o.Fly(BLOCKMODE_PASS);
  Cell(11, 11).m_BlockType = 1;
  EXPECT_EQ(m_Scene.IsPlaceBlocked(o), 0);
}
}  // namespace
