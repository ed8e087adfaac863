#include <gtest/gtest.h>

#include <functional>

#include "datamodel/database.h"
#include "datamodel/move.h"
#include "datamodel/shot.h"
#include "datamodel/tests/objects_test_util.h"
#include "datamodel/tests/old_fields.h"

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

namespace {
// The stored fields of a movement record in file order: width, first
// version, value held, value after loading a file without it.
const std::vector<old_fields::Field> kMoveFields = {
    {1, 0, 1, 0},    {1, 0, 12, 0},  {2, 0, -7200, 0}, {2, 0, 15, 0},   {1, 158, 1, 0},  // dir mode .. mirror rotation
    {1, 0, 0, 0},    {1, 0, 0, 0},   {2, 0, -640, 0},  {2, 0, 640, 0},  {2, 0, 31, 0},   // use targets, target bl, X dot
    {2, 0, -31, 0},  {1, 0, 3, 0},   {1, 0, 0, 0},     {1, 0, 1, 0},    {1, 0, 1, 0},    // Y dot, mode, until, no move
    {1, 0, 0, 0},    {1, 0, 1, 0},   {1, 0, 0, 0},     {1, 0, 1, 0},    {1, 162, 1, 0},  // mirrors, reverse, jitter, facing
    {1, 0, 2, 0},    {2, 0, -200, 0}, {2, 0, 9, 0},    {2, 0, 64, 0},   {2, 0, -40, 0},  // set mode, speed, distance
    {1, 159, 1, 0},  {2, 0, 10, 0},  {2, 0, -20, 0},   {1, 0, 1, 0},    {2, 0, 200, 0},  // unit, homing, inertia, max
    {8, 0, 0.1, 0},  {1, 162, 1, 0}, {1, 767, 3, 0},                                     // turn factor, anime, target
};

// The same for a shot record; the formation and movement parameters are one
// field of three 16-bit values each.
std::vector<old_fields::Field> ShotFields() {
  std::vector<old_fields::Field> t = {
      {1, 0, 3, 0},      {1, 0, 4, 0},    {2, 0, 100, 0},   {1, 671, 2, 0},  {1, 0, 12, 0},   // count .. direction
      {1, 0, 1, 0},      {1, 767, 3, 0},  {2, 0, -7200, 0}, {2, 0, 5, 0},    {1, 158, 1, 0},  // aim .. mirror rotation
      {2, 0, 180, 0},    {1, 0, 1, 0},    {1, 0, 20, 0},    {2, 0, -640, 0}, {2, 0, 3, 0},    // spread .. offset X
      {2, 0, 640, 0},    {2, 0, -3, 0},   {1, 0, 0, 0},     {1, 0, 1, 0},    {2, 0, 120, 0},  // offset Y .. graphic
      {1, 0, 7, 0},      {1, 0, 1, 0},    {1, 0, 0, 0},     {1, 0, 8, 0},    {1, 0, 9, 0},    // Z .. reserved A
      {1, 0, 10, 0},     {1, 0, 11, 0},   {1, 0, 5, 0},     {2, 0, 200, 0},  {1, 767, 2, 0},  // giant .. move target
      {1, 211, 1, 1},    {2, 0, -200, 0}, {2, 0, 7, 0},     {1, 213, 1, 0},  {2, 213, -150, 0}, // sync .. accel
      {2, 213, 6, 0},    {2, 0, 9999, 0}, {1, 0, 1, 0},     {2, 0, -40, 0},  {1, 0, 1, 0},    // .. keep at end
      {1, 0, 1, 0},      {2, 0, 999, 0},  {2, 0, -99, 0},   {1, 0, 1, 0},    {1, 0, 1, 0},    // life .. pierce chara
      {1, 636, 1, 1},    {1, 0, 1, 0},    {1, 0, 9, 0},     {4, 0, -999999, 0}, {2, 0, 1234, 0}, // .. reserved C
      {1, 0, -20, 0},    {2, 0, 0, 0},    {1, 0, 2, 0},     {2, 0, 77, 0},   {1, 0, 3, 0},    // impact .. summon type
      {1, 0, 1, 0},      {1, 197, 1, 1},  {1, 0, 1, 0},     {2, 0, 55, 0},   {1, 0, 2, 0},    // fail .. faction mode
      {1, 0, 1, 0},      {1, 0, 1, 0},    {1, 762, 1, 0},   {1, 762, 26, 0},                  // no score .. flow id
  };
  t[2].nCount = 3;
  t[28].nCount = 3;
  return t;
}

// Loads a body of each version laid out by hand from `fields` (no strings)
// and compares today's body of the record with the table's expectation.
template <class R>
void CheckOldBodies(const std::vector<old_fields::Field>& fields, std::initializer_list<uint32_t> versions) {
  for (uint32_t v : versions) {
    SCOPED_TRACE(v);
    Bytes body = old_fields::Written(fields, v);
    testing_util::PutU32(body, 0);
    R r;
    LoadBody(r, body, v);
    Bytes want = old_fields::Expected(fields, v);
    testing_util::PutU32(want, 0);
    EXPECT_EQ(BodyOf(r), want);
  }
}
}  // namespace

// Files laid out by hand: a wrong version gate moves every later field.
TEST(MoveTest, OlderFilesBuiltByHandLoadFieldForField) {
  ASSERT_EQ(kMoveFields.size(), 33u);
  CheckOldBodies<cEdMove>(kMoveFields, {157, 158, 159, 161, 162, 766, 767, 776});
}

TEST(ShotTest, OlderFilesBuiltByHandLoadFieldForField) {
  const std::vector<old_fields::Field> fields = ShotFields();
  ASSERT_EQ(fields.size(), 64u);
  CheckOldBodies<cEdShot>(fields, {157, 158, 196, 197, 210, 211, 212, 213, 635, 636, 670, 671, 761, 762, 766, 767,
                                   776});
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
