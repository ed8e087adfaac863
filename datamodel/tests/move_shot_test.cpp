#include <gtest/gtest.h>

#include <functional>

#include "datamodel/database.h"
#include "datamodel/move.h"
#include "datamodel/shot.h"
#include "datamodel/tests/objects_test_util.h"

using namespace objects_test;

namespace {
int32_t FieldCount(const Bytes& body) {
  return static_cast<int32_t>(body[0] | body[1] << 8 | body[2] << 16 | body[3] << 24);
}
}  // namespace

TEST(MoveTest, DefaultsRoundTripByteIdentical) {
  cEdMove m;
  EXPECT_EQ(m.m_Speed, 10);
  EXPECT_EQ(m.m_TurnFactor, 1.0);
  for (int8_t f : {m.m_MirrorRotation, m.m_UseTargetX, m.m_UseTargetY, m.m_UntilTarget, m.m_MirrorX,
                   m.m_ReverseOnTurn})
    EXPECT_EQ(f, 1);
  EXPECT_EQ(m.m_MirrorY, 0);
  EXPECT_EQ(m.m_Target, 0);
  Bytes a, b;
  cEdMove back = RoundTrip(m, &a, &b);
  EXPECT_EQ(back, m);
  EXPECT_EQ(a, b);
  EXPECT_EQ(FieldCount(a), 33);
  // 33 fields: 19 bytes, 13 shorts and one double; then an empty string count.
  EXPECT_EQ(a.size(), 4u + 19 + 13 * 2 + 8 + 4);
}

TEST(MoveTest, OldFilesLoadWithTheValuesOfTheirDay) {
  struct Case {
    uint32_t version;
    int8_t mirrorRotation, distanceUnit, keepFacing, noMoveAnime, target;
  };
  const Case cases[] = {
      {157, 0, 0, 0, 0, 0},  // none of the later fields stored; mirroring off then
      {158, 1, 0, 0, 0, 0},
      {161, 1, 1, 0, 0, 0},
      {766, 1, 1, 1, 1, 0},  // no target before 767
      {776, 1, 1, 1, 1, 3},
  };
  for (const Case& c : cases) {
    cEdMove m;
    m.m_DistanceUnit = 1;
    m.m_KeepFacing = 1;
    m.m_NoMoveAnime = 1;
    m.m_Target = 3;
    m.m_Speed = -77;
    cEdMove back;
    LoadBody(back, BodyOf(m, c.version), c.version);
    EXPECT_EQ(back.m_MirrorRotation, c.mirrorRotation) << c.version;
    EXPECT_EQ(back.m_DistanceUnit, c.distanceUnit) << c.version;
    EXPECT_EQ(back.m_KeepFacing, c.keepFacing) << c.version;
    EXPECT_EQ(back.m_NoMoveAnime, c.noMoveAnime) << c.version;
    EXPECT_EQ(back.m_Target, c.target) << c.version;
    EXPECT_EQ(back.m_Speed, -77) << c.version;
  }
}

TEST(MoveTest, TurnFactorIsStoredExactly) {
  cEdMove m;
  m.m_TurnFactor = 0.1;
  cEdMove back = RoundTrip(m);
  EXPECT_EQ(back.m_TurnFactor, 0.1);
}

TEST(ShotTest, DefaultsRoundTripByteIdentical) {
  cEdShot s;
  EXPECT_EQ(s.m_SameFaction, 1);
  EXPECT_EQ(s.m_MirrorRotation, 1);
  EXPECT_EQ(s.m_MirrorOffsetX, 1);
  EXPECT_EQ(s.m_Giant, 1);
  Bytes a, b;
  cEdShot back = RoundTrip(s, &a, &b);
  EXPECT_EQ(back, s);
  EXPECT_EQ(a, b);
  EXPECT_EQ(FieldCount(a), 64);
}

TEST(ShotTest, ValidationRepairsGiantAndEffect) {
  const int16_t effects = static_cast<int16_t>(Database.m_Effect.size());
  struct Case {
    int8_t giant;
    int16_t effect;
    int8_t wantGiant;
    int16_t wantEffect;
  };
  const Case cases[] = {
      {0, -1, 1, 0}, {-3, effects, 1, 0}, {10, static_cast<int16_t>(effects - 1), 10, static_cast<int16_t>(effects - 1)}};
  for (const Case& c : cases) {
    cEdShot s;
    s.m_Giant = c.giant;
    s.m_Effect = c.effect;
    s.Validate();
    EXPECT_EQ(s.m_Giant, c.wantGiant);
    EXPECT_EQ(s.m_Effect, c.wantEffect);
  }
}

TEST(ShotTest, OldFilesConvert) {
  struct Case {
    uint32_t version;
    std::function<void(cEdShot&)> set;
    std::function<void(const cEdShot&)> check;
  };
  const Case cases[] = {
      {196, [](cEdShot& s) { s.m_FailOnHero = 1; }, [](const cEdShot& s) { EXPECT_EQ(s.m_FailOnEnemy, 1); }},
      {635, [](cEdShot& s) { s.m_PierceChara = 1; },
       [](const cEdShot& s) { EXPECT_EQ(s.m_PierceBlockChara, 1); }},
      {211, [](cEdShot& s) { s.m_MoveType = 5; }, [](const cEdShot& s) { EXPECT_EQ(s.m_SyncScroll, 1); }},
      {211, [](cEdShot& s) { s.m_MoveType = 8; s.m_SyncScroll = 1; },
       [](const cEdShot& s) { EXPECT_EQ(s.m_SyncScroll, 0); }},
      {212, [](cEdShot& s) { s.m_MoveType = 5; }, [](const cEdShot& s) { EXPECT_EQ(s.m_SyncScroll, 0); }},
      {212, [](cEdShot& s) { s.m_UseAccel = 1; s.m_Accel = 5; s.m_AccelPerClone = 6; },
       [](const cEdShot& s) {
         EXPECT_EQ(s.m_UseAccel, 0);
         EXPECT_EQ(s.m_Accel, 0);
         EXPECT_EQ(s.m_AccelPerClone, 0);
       }},
      {157, [](cEdShot&) {}, [](const cEdShot& s) { EXPECT_EQ(s.m_MirrorRotation, 0); }},
      {670, [](cEdShot& s) { s.m_AimOrigin = 2; }, [](const cEdShot& s) { EXPECT_EQ(s.m_AimOrigin, 0); }},
      {761, [](cEdShot& s) { s.m_Attack = 1; s.m_ValidFlowId = 4; s.m_Power = 1234; },
       [](const cEdShot& s) {
         EXPECT_EQ(s.m_Attack, 0);
         EXPECT_EQ(s.m_ValidFlowId, 0);
         EXPECT_EQ(s.m_Power, 1234);
       }},
      {766, [](cEdShot& s) { s.m_AimTarget = 2; s.m_MoveTarget = 3; },
       [](const cEdShot& s) {
         EXPECT_EQ(s.m_AimTarget, 0);
         EXPECT_EQ(s.m_MoveTarget, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cEdShot s;
    c.set(s);
    cEdShot back;
    LoadBody(back, BodyOf(s, c.version), c.version);
    c.check(back);
  }
}

TEST(ShotTest, ParameterTablesHaveTheirRows) {
  EXPECT_STREQ(FormationParamTable[3][1].label.c_str(), "列の数");
  EXPECT_EQ(FormationParamTable[3][1].min, 1);
  EXPECT_EQ(FormationParamTable[5][0].def, 6);
  EXPECT_STREQ(FormationParamTable[4][0].label.c_str(), "");
  EXPECT_EQ(MoveTypeParamTable[7][1].max, 999);
  EXPECT_EQ(MoveTypeParamTable[8][2].max, 359);
  EXPECT_STREQ(MoveTypeParamTable[0][0].label.c_str(), "");
}
