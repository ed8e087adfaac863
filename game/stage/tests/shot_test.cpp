// Shots and swords in a stage: the volleys of the shot command with their
// clones and formations, the flight of a shot (distance, movement types,
// waves), the block test, swords and the links to targets and owners.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "datamodel/command.h"
#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/cmd_run.h"
#include "game/objects/input.h"
#include "game/objects/play_hooks.h"
#include "game/objects/shot.h"
#include "game/stage/block_collision.h"
#include "game/stage/shot_formation.h"
#include "game/stage/stage_shots.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/shot_fixture.h"
#include "game/stage/tests/stage_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The angle (0 left, 90 up) a velocity points along.
double AngleOf(const cShot& s) { return std::atan2(-s.m_dVY, -s.m_dVX) * 180.0 / kPi + (s.m_dVY > 0 ? 360.0 : 0.0); }

TEST_F(ShotTest, ClonesFireOneVolleyEachWithTheirOwnSpeed) {
  cHero& hero = Start(14);  // 4 substeps
  struct Case {
    int count, clones;
    size_t shots;
  } cases[] = {{1, 0, 1}, {2, 2, 6}, {0, 3, 0}};
  for (const Case& c : cases) {
    Record().m_Count = static_cast<int8_t>(c.count);
    Record().m_ClonesPerShot = static_cast<int8_t>(c.clones);
    Record().m_Speed = 20;
    Record().m_SpeedPerClone = 10;
    const std::vector<cShot*> shots = Fire(hero);
    ASSERT_EQ(shots.size(), c.shots) << c.count << " x " << c.clones;
    for (size_t i = 0; i < shots.size(); ++i) {
      const int clone = static_cast<int>(i) / c.count;
      EXPECT_EQ(shots[i]->m_sClone, clone);
      // 2 pixels a frame and 1 more per clone, in 4 substeps, to the right.
      EXPECT_DOUBLE_EQ(shots[i]->m_dVX, (2.0 + clone) / 4);
      EXPECT_EQ(shots[i]->m_dVY, 0);
      EXPECT_EQ(shots[i]->m_bRight, 1);
      EXPECT_EQ(shots[i]->m_nSerial, static_cast<int>(i) + m_Scene.m_nNextShotId - static_cast<int>(shots.size()));
    }
  }
}

TEST_F(ShotTest, DirectionsResolveAgainstFacingAndHeldInput) {
  Start();
  cHero& user = Player.At(P1);
  struct Case {
    int direction, right, held, code;
  } cases[] = {
      {4, 1, 0, SHOTDIR_DOWN},                            // "前Y"
      {4, 0, 0, SHOTDIR_UP},
      {5, 1, 0, SHOTDIR_UP},                              // "後Y"
      {1, 0, 0, SHOTDIR_RIGHT},                           // "後"
      {12, 1, 0, SHOTDIR_RIGHT},                          // "入力方向" with nothing held: "前"
      {12, 0, 0, SHOTDIR_LEFT},
      {12, 1, INPUT_UP | INPUT_LEFT, SHOTDIR_UP_LEFT},
      {12, 1, INPUT_UP, SHOTDIR_UP},
      {12, 0, INPUT_DOWN, SHOTDIR_DOWN},
      {12, 0, INPUT_DOWN | INPUT_RIGHT, SHOTDIR_DOWN_RIGHT},
      {13, 0, 0, SHOTDIR_LEFT},  // outside the list
  };
  for (const Case& c : cases) {
    user.m_bRight = c.right;
    PlayerInput(0).m_wDir = static_cast<uint16_t>(c.held);
    EXPECT_EQ(ResolveShotDirection(c.direction, user), c.code) << c.direction << " held " << c.held;
  }
  // "前Y" for a right-facing user fires downwards.
  user.m_bRight = 1;
  Record().m_Count = 1;
  Record().m_Speed = 30;
  Record().m_Direction = 4;
  const std::vector<cShot*> shots = Fire(user);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->m_dVX, 0);
  EXPECT_DOUBLE_EQ(shots[0]->m_dVY, 3);
  EXPECT_EQ(shots[0]->m_dY, user.m_rcImage.bottom + SY() + 1);
}

TEST_F(ShotTest, FanCentresOddAndEvenCounts) {
  cHero& hero = Start();
  Record().m_Formation = FORMATION_SPREAD;
  Record().m_FormationParams[0] = 20;
  Record().m_Speed = 20;
  Record().m_Direction = 3;  // "右": centre angle 180
  struct Case {
    int count;
    std::vector<double> angles;
  } cases[] = {{3, {160, 180, 200}}, {2, {170, 190}}, {1, {180}}};
  for (const Case& c : cases) {
    Record().m_Count = static_cast<int8_t>(c.count);
    const std::vector<cShot*> shots = Fire(hero);
    ASSERT_EQ(shots.size(), c.angles.size());
    for (size_t k = 0; k < shots.size(); ++k) {
      EXPECT_NEAR(AngleOf(*shots[k]), c.angles[k], 1e-9) << c.count << " #" << k;
      EXPECT_EQ(shots[k]->m_dX, shots[0]->m_dX);  // all from one point
      EXPECT_EQ(shots[k]->m_dY, shots[0]->m_dY);
    }
  }
}

TEST_F(ShotTest, ThunderRowsKeepTheirSpacingWhenTheOldIntervalIsOn) {
  cHero& hero = Start();
  const int pcx = hero.ImageCentreX() + SX(), top = SY();
  Record().m_Formation = FORMATION_THUNDER;
  Record().m_Direction = 7;  // from the top edge downwards
  Record().m_AimOrigin = 2;  // lined up with the user
  Record().m_Count = 2;
  Record().m_FormationParams[0] = 1;  // interval 16
  Record().m_FormationParams[2] = 1;  // rows 16 apart
  Record().m_Speed = 10;
  struct Case {
    int rows, compat;
    std::vector<cPt> points;
  } cases[] = {
      {2, 0, {{pcx - 16, top}, {pcx, top}, {pcx - 16, top + 32}, {pcx, top + 32}}},
      {2, 1, {{pcx - 16, top}, {pcx, top}, {pcx - 16, top + 16}, {pcx, top + 16}}},
      {1, 0, {{pcx - 8, top}, {pcx - 8, top + 32}}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    Record().m_FormationParams[1] = static_cast<int16_t>(c.rows);
    g_SystemData.m_CompatThunderShot = c.compat;
    Fire(hero);
    EXPECT_EQ(Points(), c.points) << c.rows << " rows, old interval " << c.compat;
  }
}

TEST_F(ShotTest, FirePointTurnsAboutTheUserAndAimingFindsTheTarget) {
  cHero& hero = Start();
  const int cx = hero.ImageCentreX() + SX(), cy = hero.ImageCentreY() + SY();
  struct Case {
    double angle;
    cPt point;  // top-left of a 16 x 16 object
  } cases[] = {{0, {cx - 32, cy - 8}}, {90, {cx - 8, cy - 32}}, {180, {cx + 16, cy - 8}}, {270, {cx - 8, cy + 16}}};
  for (const Case& c : cases) {
    cPt p{};
    RotateFirePoint(hero, 16, 16, c.angle, p.x, p.y);
    EXPECT_EQ(p, c.point) << c.angle;
  }
  SHOTSPAWN spawn;
  hero.m_vTarget.At(0) = nullptr;
  EXPECT_EQ(AimAngle(hero, Record(), spawn, cx, cy), 180);  // no target: straight ahead
  hero.m_bRight = 0;
  EXPECT_EQ(AimAngle(hero, Record(), spawn, cx, cy), 0);
  cStageChara& enemy = Enemy();
  hero.m_vTarget.At(0) = &enemy;
  const int ex = enemy.ImageCentreX() + SX(), ey = enemy.ImageCentreY() + SY();
  struct Aim {
    int dx, dy, angle;
  } aims[] = {{-100, 0, 180}, {100, 0, 360}, {0, 100, 90}, {0, -100, 270}, {-100, 100, 135}};
  for (const Aim& a : aims) EXPECT_EQ(AimAngle(hero, Record(), spawn, ex + a.dx, ey + a.dy), a.angle) << a.dx << ", " << a.dy;
  hero.m_vTarget.At(0) = nullptr;
}

TEST_F(ShotTest, DistanceEndsTheFlight) {
  cHero& hero = Start(14);  // 4 substeps
  Record().m_Count = 1;
  Record().m_UseRange = 1;
  struct Case {
    int speed, distance;
    double vx;  // per update
    int updates;  // before the shot goes
    double travel;
  } cases[] = {
      {20, 3, 0.5, 64, 32},   // 32 pixels beyond its own width at 0.5 a substep
      {400, 2, 4, 4, 16},     // reached in less than a frame: slowed to take one frame
      {20, 1, 0.5, 4, 2},     // shorter than its width: no distance of its own, a frame of flight
  };
  for (const Case& c : cases) {
    Record().m_Speed = static_cast<int16_t>(c.speed);
    Record().m_Range = static_cast<int16_t>(c.distance);
    cShot& s = *Fire(hero).at(0);
    EXPECT_DOUBLE_EQ(s.m_dVX, c.vx) << c.speed << "/" << c.distance;
    const double x0 = s.m_dX;
    int updates = 0;
    while (!Step(s) && updates < 1000) ++updates;
    EXPECT_EQ(updates, c.updates) << c.speed << "/" << c.distance;
    EXPECT_DOUBLE_EQ(s.m_dX - x0, c.travel) << c.speed << "/" << c.distance;
  }
  // "最後に消滅しない": the shot stays where its flight ended.
  Record().m_Speed = 400;
  Record().m_Range = 2;
  Record().m_KeepAtEnd = 1;
  cShot& s = *Fire(hero).at(0);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(Step(s), 0);
  EXPECT_EQ(s.m_dVX, 0);
  EXPECT_EQ(s.m_dVx, 0);
}

TEST_F(ShotTest, AimingHomingAndFallingWithPositiveAndNegativeSpeeds) {
  Start(14);
  cStageChara& enemy = Enemy();
  enemy.m_bRight = 0;
  struct Case {
    int type, speed, p1, p2;
    bool turned;  // the velocity left the straight line
    int done, flying;
  } cases[] = {
      {1, 20, 0, 0, true, 1, 1},      // aims at the hero on its first update
      {1, -20, 2, 0, false, 0, 1},    // a negative turn update never comes
      {4, 20, 0, 4, true, 0, 1},      // homes from the start
      {4, -20, 2, 4, false, 1, 1},    // a negative end: homing ends at once, unsteered
      {4, 20, 2, 0, false, 1, 1},     // no homing end: the same
      {9, 20, 0, 0, false, 1, 0},     // falls at once
      {9, -20, 2, 0, false, 1, 0},    // negative: falls at once too
      {9, 20, 8, 0, false, 0, 1},     // 128 pixels ahead first
  };
  Player.At(P1).m_dY += 64;  // the hero lies below the line of fire
  Player.At(P1).m_dBottom += 64;
  Player.At(P1).CalcScreenRect();
  for (const Case& c : cases) {
    Record().m_Count = 1;
    Record().m_MoveType = static_cast<int8_t>(c.type);
    Record().m_Speed = static_cast<int16_t>(c.speed);
    Record().m_MoveParams[0] = static_cast<int16_t>(c.p1);
    Record().m_MoveParams[1] = static_cast<int16_t>(c.p2);
    cShot& s = *Fire(enemy).at(0);
    const double vx0 = s.m_dVX;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Step(s), 0);
    EXPECT_EQ(s.m_dVY != 0, c.turned) << "type " << c.type << " speed " << c.speed << " p1 " << c.p1;
    if (c.turned) EXPECT_GT(s.m_dVY, 0) << "type " << c.type;  // towards the hero below
    else EXPECT_EQ(s.m_dVX, vx0) << "type " << c.type;
    EXPECT_EQ(s.m_bMoveDone, c.done) << "type " << c.type << " speed " << c.speed << " p1 " << c.p1;
    EXPECT_EQ(s.m_bFlying, c.flying) << "type " << c.type << " speed " << c.speed << " p1 " << c.p1;
  }
}

// "近いキャラを狙う" and both "近いキャラへ誘導" search from where the new
// shot is, not from the screen's top-left corner: of two characters of the
// faction, the one just ahead of the shot and below it is chosen over one in
// the corner of the screen.
TEST_F(ShotTest, NearestCharacterIsSoughtFromTheShot) {
  cHero& hero = Start(14);
  auto add = [&](double x, double y) -> cStageChara& {
    cStageChara& c = g_CharaList.emplace_back();
    c.m_nSerial = 100 + static_cast<int>(g_CharaList.size());
    c.m_nFaction = 2;
    c.m_nWidth = c.m_nHeight = c.m_nImageW = c.m_nImageH = 32;
    c.m_dX = x, c.m_dY = y;
    c.m_dRight = x + 31, c.m_dBottom = y + 31;
    c.m_bActive = c.m_bOnScreen = 1;
    c.CalcScreenRect();
    m_Scene.m_vCharaGroupIndex.At(2).push_back(&c);
    return c;
  };
  add(SX() + 8, SY() + 24);                 // the screen's top-left corner
  add(hero.m_dX + 96, hero.m_dY + 64);     // ahead of the hero, lower
  struct Case {
    int type;
    int p1, p2, p3;
  } cases[] = {
      {2, 0, 2, 0},  // aims once, at its first update
      {5, 0, 4, 2},  // homes from the start until 4 half cells
      {7, 0, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Record().m_Count = 1;
    Record().m_MoveType = static_cast<int8_t>(c.type);
    Record().m_Speed = 20;
    Record().m_MoveParams[0] = static_cast<int16_t>(c.p1);
    Record().m_MoveParams[1] = static_cast<int16_t>(c.p2);
    Record().m_MoveParams[2] = static_cast<int16_t>(c.p3);
    cShot& s = *Fire(hero).at(0);
    ASSERT_EQ(Step(s), 0);
    EXPECT_GT(s.m_dVX, 0);
    EXPECT_GT(s.m_dVY, 0);
  }
}

TEST_F(ShotTest, WaveSwaysAcrossItsFlightAndFliesStraightWithoutSpeed) {
  cHero& hero = Start(14);
  Record().m_Count = 1;
  Record().m_Speed = 40;
  Record().m_MoveType = 8;
  Record().m_MoveParams[0] = 2;  // 32 pixels
  Record().m_MoveParams[2] = 0;
  for (int speed : {4, 0}) {
    Record().m_MoveParams[1] = static_cast<int16_t>(speed);
    cShot& s = *Fire(hero).at(0);
    double lowest = 0, highest = 0;
    const double y0 = s.m_dY;
    for (int i = 0; i < 600; ++i) {
      ASSERT_EQ(Step(s), 0);
      ASSERT_TRUE(std::isfinite(s.m_dY) && std::isfinite(s.m_dX));
      lowest = std::min(lowest, s.m_dY - y0);
      highest = std::max(highest, s.m_dY - y0);
      ASSERT_DOUBLE_EQ(s.m_dVX, 1.0) << "speed " << speed << " update " << i;
    }
    if (speed == 0) {
      EXPECT_EQ(lowest, 0);
      EXPECT_EQ(highest, 0);
    } else {
      EXPECT_LT(lowest, -8);
      EXPECT_GT(highest, 8);
    }
  }
}

TEST_F(ShotTest, WideShotsTestAPointEveryCell) {
  Start();
  const int shift = m_Scene.m_ScrollX.m_nShift;
  g_BlockGrid.At((11 << shift) + 11).m_BlockType = 1;
  struct Case {
    int x, y, size, pierce, hit;
  } cases[] = {
      {328, 328, 64, 0, 1},  // corners in cells 10 and 12, the middle point on the block
      {328, 328, 64, 1, 0},  // "ブロックを貫通"
      {360, 360, 16, 0, 1},
      {392, 360, 16, 0, 0},
      {296, 296, 32, 0, 0},  // corners only: cells 9 and 10
  };
  for (const Case& c : cases) {
    cShot s;
    s.m_nFaction = 0;
    s.m_Shot.m_PierceBlock = static_cast<int8_t>(c.pierce);
    s.m_nWidth = s.m_nHeight = c.size;
    s.m_dX = c.x, s.m_dY = c.y;
    s.m_dRight = c.x + c.size - 1, s.m_dBottom = c.y + c.size - 1;
    EXPECT_EQ(s.HitsBlock(), c.hit) << c.x << ", " << c.y << " size " << c.size;
  }
}

TEST_F(ShotTest, SwordFollowsItsOwnerThroughItsPositionsAndGoesWithIt) {
  cHero& hero = Start();
  Database.m_SwordType.resize(2);
  cDbSwordType& type = Database.m_SwordType.At(1);
  type.m_Positions.resize(2);
  cDbSwordPosition& front = type.m_Positions.At(0);
  front.m_Width = 20, front.m_Height = 10, front.m_Direction = 0, front.m_Time = 1, front.m_ShiftX = 4;
  front.m_bFlipX = 1;
  cDbSwordPosition& above = type.m_Positions.At(1);
  above.m_Width = 10, above.m_Height = 20, above.m_Direction = 2, above.m_Time = 1;
  cEdCommand sword;
  sword.m_Kind = kCmdKindSword;
  sword.m_Shot = std::make_shared<cEdShot>();
  sword.m_Shot->m_MoveType = 1;

  SceneAddSword(hero, sword, 20, 10);
  ASSERT_EQ(m_Scene.m_ShotList.size(), 1u);
  cShot& s = m_Scene.m_ShotList.front();
  EXPECT_EQ(s.m_bShot, 0);
  EXPECT_EQ(hero.m_vShotLink.size(), 1u);
  ASSERT_EQ(s.Update(), 0);
  const int L = hero.m_rcImage.left + SX(), T = hero.m_rcImage.top + SY(), R = hero.m_rcImage.right + SX();
  // In front of the right-facing owner, its shift mirrored.
  EXPECT_EQ(cPt({static_cast<int>(s.m_dX), static_cast<int>(s.m_dY)}),
            cPt({R + 1 - 4, T + hero.m_nImageH / 2 - 5}));
  EXPECT_EQ(s.m_nHitW, 20);
  // A position lasts until its counter passes its time x 6 x substeps.
  for (int i = 1; i <= 6; ++i) ASSERT_EQ(s.Update(), 0);
  EXPECT_EQ(s.m_nCount, 1);
  ASSERT_EQ(s.Update(), 0);
  EXPECT_EQ(cPt({static_cast<int>(s.m_dX), static_cast<int>(s.m_dY)}), cPt({L + hero.m_nImageW / 2 - 5, T - 20}));
  EXPECT_EQ(s.m_nHeight, 20);
  for (int i = 1; i <= 5; ++i) ASSERT_EQ(s.Update(), 0);
  EXPECT_EQ(s.Update(), 1);  // its positions are done

  // The owner dies: the sword goes on its next update.
  cStageChara& enemy = Enemy();
  SceneAddSword(enemy, sword, 20, 10);
  cShot& held = m_Scene.m_ShotList.back();
  ASSERT_EQ(held.Update(), 0);
  ASSERT_EQ(enemy.Kill(), 0);
  EXPECT_EQ(held.m_lpOwner, nullptr);
  EXPECT_EQ(held.Update(), 1);
}

TEST_F(ShotTest, ShotsLeaveTheLinksOfTheirTargetAndOwner) {
  cHero& hero = Start();
  cStageChara& enemy = Enemy();
  enemy.m_vTarget.At(0) = &hero;
  Record().m_Count = 1;
  Record().m_Speed = 10;
  Record().m_SameFaction = 1;
  struct Case {
    int type;
    size_t targetLinks;
  } cases[] = {{3, 1}, {6, 1}, {1, 0}};
  for (const Case& c : cases) {
    Record().m_MoveType = static_cast<int8_t>(c.type);
    cShot& s = *Fire(enemy).at(0);
    EXPECT_EQ(hero.m_vShotLink.size(), c.targetLinks) << "type " << c.type;
    EXPECT_EQ(s.m_lpTarget, c.targetLinks ? &hero : nullptr);
    ASSERT_EQ(enemy.m_vShotLink.size(), 1u);
    EXPECT_EQ(enemy.m_vShotLink.At(0).nKind, kLinkOwner);
    EXPECT_EQ(m_Scene.m_vShotGroupIndex.At(1).size(), 1u);  // the enemy's faction
    m_Scene.EraseShot(m_Scene.m_ShotList.begin());
    EXPECT_EQ(hero.m_vShotLink.size(), 0u);
    EXPECT_EQ(enemy.m_vShotLink.size(), 0u);
    EXPECT_EQ(m_Scene.m_vShotGroupIndex.At(1).size(), 0u);
  }
  // A dying target drops the shots aimed at it; the shot flies on.
  Record().m_MoveType = 6;
  cShot& homing = *Fire(enemy).at(0);
  hero.DetachLinks();
  EXPECT_EQ(homing.m_lpTarget, nullptr);
  EXPECT_EQ(Step(homing), 0);
  // While a pass walks the shots, a command only marks them spent.
  m_Scene.m_bInContactPass = 1;
  EXPECT_EQ(SceneRemoveShot(homing), 0);
  EXPECT_EQ(homing.m_bSpent, 1);
  EXPECT_EQ(m_Scene.m_ShotList.size(), 1u);
  m_Scene.m_bInContactPass = 0;
  // The faction's shots leave together.
  Fire(enemy);
  m_Scene.m_ShotList.front().m_bActive = 1;
  SceneRemoveFactionShots(1, 0);
  EXPECT_TRUE(m_Scene.m_ShotList.empty());
  EXPECT_EQ(enemy.m_vShotLink.size(), 0u);
}

// An enemy whose flow fires a shot every tenth of a second at the hero, with a
// wall of one block between them, played frame by frame.
TEST_F(ShotTest, PlayedShotsFlyUntilAWallOrTheirRemovalArea) {
  for (int pierce : {0, 1}) {
    cStage st = MakeStage(40, 15, 2, 5);
    st.SetHitLevel(12);  // 2 substeps
    st.m_AutoVanish.At(VANISH_ENEMY_SHOT).Set(0, 0);
    st.m_AutoVanish.At(VANISH_ENEMY_SHOT).m_VanishLeft = 1;
    cEdChara& enemy = PlaceEnemy(st, 14, 5);
    enemy.m_Faction = 1;
    cEdCommand fire;
    fire.m_Variant = 0;
    fire.m_Kind = kCmdKindShot;
    fire.m_Params.assign(static_cast<size_t>(fire.KindDesc().nParamCount), 0);
    fire.m_Time = 30;
    fire.NewEdShot();
    cEdShot& rec = *fire.GetShot();
    rec.m_Count = 1;
    rec.m_Speed = 40;
    rec.m_Direction = 2;  // left
    rec.m_PierceBlock = static_cast<int8_t>(pierce);
    cEdFlow flow;
    flow.m_Timing = 0;
    flow.m_Commands.push_back(fire);
    enemy.m_Flows.push_back(flow);
    UseStage(st);
    m_Scene.SetStage(0, 1);
    m_Scene.m_nStep = 2;
    cStagePasses p;
    InstallBlockPasses(p);
    InstallShotPasses(p);
    SetStagePasses(p);
    const int shift = m_Scene.m_ScrollX.m_nShift;
    g_BlockGrid.At(((5 + 10) << shift) + 8 + 10).m_BlockType = 1;
    const double wallRight = (8 + 10) * 32 + 31;
    size_t most = 0;
    double leftmost = 1e9;
    for (int frame = 0; frame < 240; ++frame) {
      m_Scene.StepPlay();
      most = std::max(most, m_Scene.m_ShotList.size());
      for (const cShot& s : m_Scene.m_ShotList) {
        leftmost = std::min(leftmost, s.m_dX);
        ASSERT_EQ(s.m_nFaction, 1);
        ASSERT_EQ(s.m_dVX, -2.0);  // 4 pixels a frame in 2 substeps
      }
    }
    EXPECT_GT(most, 1u) << "pierce " << pierce;
    EXPECT_EQ(m_Scene.m_vShotGroupIndex.At(1).size(), m_Scene.m_ShotList.size());
    if (pierce) EXPECT_LT(leftmost, wallRight - 32) << "through the wall";
    else EXPECT_GT(leftmost, wallRight) << "stopped at the wall";
    // Off the left of the screen the shots leave: never more than the volleys
    // of the flight across.
    EXPECT_LT(most, 20u);
  }
}

}  // namespace
