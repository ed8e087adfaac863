/*
 * Calls a character's methods directly and checks the fields they leave, from set-up through hit
 * points, impacts, gravity, block hits and chasing to copying. The fixture fills one record, and
 * SetUp has to hand it to the character before most methods have sensible values to work on. Tests
 * that depend on a position use Place, which also brings the box edges up to date. The world
 * around the character is the shared g_Play: tests set its hero and its cell answer and read the
 * raised triggers and the relink count back from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "foundation/log.h"
#include "game/objects/chara.h"
#include "game/objects/tests/play_double.h"
#include "tools/testing/file_bytes.h"

namespace {

// Counts how often the close action has run; the animation set test installs the action and resets
// the count for each bad number.
int s_nCloses = 0;

// Moves classify against the screen as a placed character's do.
class cTestChara : public cChara {
 public:
  int UpdateX() override { return ClampX(2); }
  int UpdateY() override { return ClampY(2); }
};

class CharaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlay(40, 30, 10);  // n = 10, gravity per substep 0.004
    Database.m_AnimeSet.clear();
    m_Rec.m_Hp = 100;
    m_Rec.m_Sp = 20;
    m_Rec.m_Stopping = 50;
    m_Rec.m_SightRange = 3;
    m_Rec.m_Operator = 1;
  }

  // A walking character with a 16 x 24 box on the bottom of its cell.
  void Place(cTestChara& c, double x, double y) {
    c.SetUp(&m_Rec, x, y, 0);
    c.Init(1, c.m_Data.m_Operator, 0, 1, 1, nullptr, 0, 8, 8, 16, 24, 32, 32, 0, FLIGHT_OFF, 0);
    // The position is written again after Init, and the clamps then work out the box edges from
    // it. Without them m_dBottom wouldn't match m_dY.
    c.m_dX = x;
    c.m_dY = y;
    c.ClampX(2);
    c.ClampY(2);
  }

  cEdChara m_Rec;
};

// Builds an animation from pairs of cell and time, the time in tenths of a second.
cDbAnime Anime(std::initializer_list<std::pair<int, int>> frames) {
  cDbAnime a;
  a.m_Frames.clear();
  for (auto [cell, time] : frames) {
    cDbAnimeFrame f;
    f.m_Frame = cell;
    f.m_Time = time;
    a.m_Frames.push_back(f);
  }
  return a;
}

TEST_F(CharaTest, SetUpStartsFromTheRecord) {
  m_Rec.m_InitEffect = 3;
  m_Rec.m_InitEffectPlay = 2;
  m_Rec.m_InitEffectLoop = 1;
  m_Rec.m_ScrollSync = 1;
  cChara c;
  // Left-over values are planted on purpose: SetUp must replace the three sevens with nine zeros
  // and clear the dead flag.
  c.m_vVar.assign(3, 7);
  c.m_bDead = 1;
  c.SetUp(&m_Rec, 100.5, 200.5, 2);
  EXPECT_EQ(100, c.m_nHp);
  EXPECT_EQ(20, c.m_nSp);
  EXPECT_EQ(2, c.m_sClone);
  EXPECT_EQ((std::vector<int32_t>(9, 0)), std::vector<int32_t>(c.m_vVar.begin(), c.m_vVar.end()));
  EXPECT_EQ(4u, c.m_vTarget.size());
  EXPECT_EQ(27u, c.m_vGroupStarted.size());
  EXPECT_EQ(1, c.m_bInAir);
  EXPECT_EQ(-1, c.m_nFallState);
  EXPECT_EQ(0, c.m_bDead);
  // A sight range of 3 at 16 dots a unit.
  EXPECT_EQ(48, c.m_nSightDots);
  EXPECT_EQ(1, c.m_bAutoScrollSync);
  // The record holds a percentage: 50 gives half of 0.01.
  EXPECT_DOUBLE_EQ(50 * 0.01 / 100, c.m_dInertiaDecel);
  EXPECT_DOUBLE_EQ(100.5, c.m_dPlaceX);
  EXPECT_EQ((std::vector<int>{3, 2, 1}), EffectOf(c));

  // Without a record the definition, HP and SP stay.
  c.m_nHp = 40;
  c.m_Data.m_Hp = 50;
  c.SetUp(nullptr, 0, 0, 0);
  EXPECT_EQ(40, c.m_nHp);
  EXPECT_EQ(20, c.m_nSp);
  EXPECT_EQ(50, c.m_Data.m_Hp);
}

TEST_F(CharaTest, AnimeSetBuildsOnePatternPerAnimationAndFallsBackToSetZero) {
  InitReport("chara_report.txt");
  SetCloseMainWindowAction(CLOSE_POST, [] { ++s_nCloses; });
  Database.m_AnimeSet.resize(2);
  Database.m_AnimeSet[0].m_Anime = {Anime({{5, 2}})};
  Database.m_AnimeSet[1].m_Anime = {Anime({{7, 1}, {8, 1}}), Anime({{9, 1}})};
  cChara c;
  c.SetAnimeSet(1, 1);
  EXPECT_EQ(2, c.m_Anim.GetPatternCount());
  EXPECT_EQ(7, c.m_Anim.GetValue());
  for (int i = 0; i < 6; ++i) c.m_Anim.Advance();
  EXPECT_EQ(8, c.m_Anim.GetValue());  // a tenth of a second is 6 frames
  for (int i = 0; i < 6; ++i) c.m_Anim.Advance();
  EXPECT_EQ(7, c.m_Anim.GetValue());  // and the pattern loops
  // Nothing happens for the same set unless forced.
  c.m_Anim.Advance();
  // The tick stays at 1, so the running pattern wasn't started over.
  c.SetAnimeSet(1, 0);
  EXPECT_EQ(1, c.m_Anim.GetTick());

  // One number below and one just past the two sets. Both are reported and ask for closing once,
  // then set 0's single pattern is used, while the definition keeps the bad number.
  for (int bad : {-1, 2}) {
    s_nCloses = 0;
    c.SetAnimeSet(bad, 0);
    EXPECT_EQ(1, s_nCloses);
    EXPECT_EQ(bad, c.m_Data.m_AnimeSet);
    EXPECT_EQ(1, c.m_Anim.GetPatternCount());
    EXPECT_EQ(5, c.m_Anim.GetValue());
  }
  const std::string report = testing_util::ReadText("chara_report.txt");
  EXPECT_NE(std::string::npos, report.find("err V[-1] ( 2 ,"));
  EXPECT_NE(std::string::npos, report.find("err V[2] ( 2 ,"));
  // Removes the action so that later tests don't reach this counter.
  SetCloseMainWindowAction(CLOSE_POST, nullptr);
}

TEST_F(CharaTest, HitPointsRespectInvincibilityAndStartGauges) {
  cChara c;
  c.SetUp(&m_Rec, 0, 0, 0);
  c.m_nHp = 90;
  // Healing by 100 from 90 stops at the maximum, and the gauge shows the 10 points really gained
  // rather than the 100 asked for.
  EXPECT_EQ(0, c.ChangeHp(100, 0, 1));
  EXPECT_EQ(100, c.m_nHp);
  EXPECT_EQ(120, c.m_HpGauge.m_nTimer);
  EXPECT_EQ(50, c.m_HpGauge.m_nStart);
  EXPECT_DOUBLE_EQ(5, c.m_HpGauge.m_dDelta);  // 10 of 100 is 5 pixels
  EXPECT_DOUBLE_EQ(5.0 / 60, c.m_HpGauge.m_dStep);

  c.m_Data.m_Invincible = 1;
  // The second argument decides whether invincibility is overridden: with 0 the loss is dropped,
  // with 1 it goes through.
  EXPECT_EQ(0, c.ChangeHp(-5, 0, 1));
  EXPECT_EQ(100, c.m_nHp);
  EXPECT_EQ(0, c.ChangeHp(-5, 1, 0));
  EXPECT_EQ(95, c.m_nHp);
  EXPECT_EQ(0, c.ChangeHp(3, 0, 0));  // healing is not held back
  EXPECT_EQ(98, c.m_nHp);

  c.m_Data.m_Invincible = 0;
  // The gauge is emptied first, so a timer of 0 afterwards shows that a killing loss starts none.
  // The answer 1 means no hit points are left.
  c.m_HpGauge = cGauge{};
  EXPECT_EQ(1, c.ChangeHp(-98, 0, 1));
  EXPECT_EQ(0, c.m_nHp);
  EXPECT_EQ(0, c.m_HpGauge.m_nTimer);
  // Huge amounts in both directions must still end inside 0 to the maximum.
  EXPECT_EQ(1, c.ChangeHp(-2000000000, 0, 1));
  EXPECT_EQ(0, c.m_nHp);
  c.m_nHp = 10;
  EXPECT_EQ(0, c.ChangeHp(2000000000, 0, 0));
  EXPECT_EQ(100, c.m_nHp);
}

TEST_F(CharaTest, SkillPointsAnswerOnlyForAMissingMaximum) {
  cChara c;
  c.SetUp(&m_Rec, 0, 0, 0);
  // Unlike hit points, running out isn't reported: 20 - 25 stops at 0 and the answer is still 0.
  EXPECT_EQ(0, c.ChangeSp(-25, 1));
  EXPECT_EQ(0, c.m_nSp);
  EXPECT_EQ(0, c.ChangeSp(5, 1));
  EXPECT_EQ(5, c.m_nSp);
  // 5 of 20 points on a 50 pixel gauge.
  EXPECT_DOUBLE_EQ(12.5, c.m_SpGauge.m_dDelta);
  c.m_Data.m_Sp = 0;
  for (int d : {-1, 0, 4}) {
    EXPECT_EQ(1, c.ChangeSp(d, 1));
    EXPECT_EQ(0, c.m_nSp);
  }
}

TEST_F(CharaTest, ImpactsAreCutByResistanceAndStopOpposingSpeeds) {
  cChara c;
  c.SetUp(&m_Rec, 0, 0, 0);
  c.m_Data.m_ImpactResist = 2;
  double ex = 0, ey = 0;
  // The reference for a push of 20. The hit below is 25 less a resistance of 2, which is 23 and is
  // limited to 20. Its direction of 3 gives the same speed as 1, so just the sign matters.
  c.CalcImpactSpeeds(ex, ey, 20, 1, 0);
  c.m_dInertiaX = -1;
  c.m_dInertiaY = 1;
  c.m_dVy = -0.5;
  c.ApplyImpact(25, 3, 0);
  EXPECT_DOUBLE_EQ(ex, c.m_dKnockX);
  EXPECT_EQ(0, c.m_dKnockY);
  EXPECT_EQ(0, c.m_dInertiaX);  // ran against the push
  EXPECT_EQ(1, c.m_dInertiaY);  // nothing pushes in y
  EXPECT_EQ(-0.5, c.m_dVy);
  EXPECT_EQ(1, c.m_bKnocked);

  // -3 against 5 is +2, limited to -20..0: no push, but still knocked.
  c.m_Data.m_ImpactResist = 5;
  c.m_dKnockX = 0.25;
  c.m_bKnocked = 0;
  c.ApplyImpact(-3, 1, 0);
  EXPECT_EQ(0.25, c.m_dKnockX);
  EXPECT_EQ(1, c.m_bKnocked);

  // Upwards: a falling speed stops; values within 1e-8 count as none.
  c.m_Data.m_ImpactResist = 0;
  c.m_dVy = 2;
  c.m_dInertiaX = 1e-9;
  c.ApplyImpact(4, -1, -1);
  EXPECT_LT(c.m_dKnockY, 0);
  EXPECT_EQ(0, c.m_dVy);
  EXPECT_EQ(1e-9, c.m_dInertiaX);

  c.m_bKnocked = 0;
  // An impact of 0 leaves the character untouched and doesn't even set the knocked flag.
  c.ApplyImpact(0, 1, 1);
  EXPECT_EQ(0, c.m_bKnocked);
}

TEST_F(CharaTest, BodyImpactIgnoresAWalkersFall) {
  cChara a, b;
  a.SetUp(&m_Rec, 0, 0, 0);
  b.SetUp(&m_Rec, 0, 0, 0);
  b.m_Data.m_BodyImpact = 4;
  b.m_dVx = 0;
  // Standing characters gather a little falling speed, so a walker's y speed counts as an impact
  // only above 8 x 10 x 0.004. A flyer has no such threshold, as the last case shows.
  b.m_dVy = 0.3;  // below 8n x gravity = 0.32
  a.ImpactFromBody(b);
  EXPECT_EQ(0, a.m_dKnockY);
  b.m_dVy = 0.33;
  a.ImpactFromBody(b);
  EXPECT_GT(a.m_dKnockY, 0);
  a.m_dKnockY = 0;
  b.m_dVy = 0.3;
  b.m_Data.m_Fly = 1;
  a.ImpactFromBody(b);
  EXPECT_GT(a.m_dKnockY, 0);
}

TEST_F(CharaTest, KnockBackDecaysAndLandsOnGround) {
  cChara c;
  c.SetUp(&m_Rec, 0, 0, 0);
  // Each call takes 0.1 off the size of the speed and stops at 0, so 0.05 doesn't swing over to
  // -0.05.
  const struct {
    double v, expect;
  } decays[] = {{0.05, 0}, {-0.05, 0}, {0.25, 0.15}, {-0.25, -0.15}, {0, 0}};
  for (const auto& d : decays) {
    c.m_dKnockX = c.m_dKnockY = d.v;
    c.DecayKnockX();
    c.DecayKnockY();
    EXPECT_NEAR(d.expect, c.m_dKnockX, 1e-15);
    EXPECT_NEAR(d.expect, c.m_dKnockY, 1e-15);
  }

  // In the air the knock-back replaces last step's share of the y speed.
  c.m_dVy = 1;
  c.m_dPrevKnockY = 0.5;
  c.m_dKnockY = 0.4;
  c.ApplyKnockY();
  // The old share goes out and the new one comes in: 1 - 0.5 + 0.4.
  EXPECT_DOUBLE_EQ(0.9, c.m_dVy);
  EXPECT_DOUBLE_EQ(0.4, c.m_dPrevKnockY);
  // On the ground a downward push ends.
  c.m_bRiding = 1;
  // Both knock-back values are cleared while the y speed stays at 0.9, which the flyer check
  // builds on: 0.9 - 0.2 - 0.2 = 0.5.
  c.ApplyKnockY();
  EXPECT_EQ(0, c.m_dKnockY);
  EXPECT_EQ(0, c.m_dPrevKnockY);
  // A flyer adds it every step.
  c.m_bFlying = 1;
  c.m_dKnockY = -0.2;
  c.ApplyKnockY();
  c.ApplyKnockY();
  EXPECT_DOUBLE_EQ(0.5, c.m_dVy);
}

TEST_F(CharaTest, GravityAndGround) {
  cTestChara c;
  Place(c, 400, 400);
  c.ApplyGravity();
  EXPECT_DOUBLE_EQ(0.004, c.m_dVy);
  // Four separate reasons for gravity to be left out: flying, riding, the no-gravity flag and an
  // upward knock-back.
  for (int which = 0; which < 4; ++which) {
    cTestChara d;
    Place(d, 400, 400);
    d.m_bFlying = which == 0;
    d.m_bRiding = which == 1;
    d.m_bNoGravity = which == 2;
    d.m_dKnockY = which == 3 ? -0.1 : 0;
    d.ApplyGravity();
    EXPECT_EQ(0, d.m_dVy) << which;
  }

  EXPECT_EQ(0, c.IsGrounded());
  c.m_bOnBlock = 1;
  EXPECT_EQ(0, c.IsGrounded());  // no cell under the feet
  char cell = 0;
  // Just a non-null address to stand for a cell; whether that cell holds the character is answered
  // by g_Play.
  c.m_lpFootCell = reinterpret_cast<cBlockCell*>(&cell);
  EXPECT_EQ(1, c.IsGrounded());
  g_Play.bBlockCellHolds = 0;
  EXPECT_EQ(0, c.IsGrounded());
  // Riding is enough by itself, even with a cell that no longer holds.
  c.m_bRiding = 1;
  EXPECT_EQ(1, c.IsGrounded());

  c.m_dVy = 2;
  c.LeaveRide(1);
  EXPECT_EQ(0, c.m_bRiding);
  EXPECT_EQ(0, c.m_dVy);
  EXPECT_EQ(1, c.m_bJustLeftRide);
}

TEST_F(CharaTest, BlockHitsCorrectThePositionAndRaiseTriggers) {
  cTestChara c;
  Place(c, 400, 71.4);  // bottom 94.4 .. moved to 95.4
  c.m_dY = 72.4;
  c.ClampY(2);
  ASSERT_DOUBLE_EQ(95.4, c.m_dBottom);
  c.m_bHeadHit = 1;
  c.m_bJumping = 1;
  c.m_dVy = 3;
  // Landing moves the box out of the cell it sank into, then ends the fall and the jump and raises
  // three triggers in a fixed order.
  c.HitBlockBelow();
  EXPECT_DOUBLE_EQ(40.4, c.m_dY);  // up by 95 % 32 + 1 = 32
  EXPECT_DOUBLE_EQ(63.4, c.m_dBottom);
  EXPECT_EQ(0, c.m_dVy);
  EXPECT_EQ(0, c.m_bInAir);
  EXPECT_EQ(0, c.m_bJumping);
  EXPECT_EQ(0, c.m_bHeadHit);  // a computer character
  EXPECT_EQ(1, c.LRUD[LRUD_DOWN]);
  ASSERT_EQ(3u, g_Play.Triggers.size());
  EXPECT_EQ(9, g_Play.Triggers[0].nTrigger);
  EXPECT_EQ(13, g_Play.Triggers[1].nTrigger);
  EXPECT_EQ(15, g_Play.Triggers[2].nTrigger);

  cTestChara hero;
  m_Rec.m_Operator = 0;
  Place(hero, 400, 72.4);
  hero.m_bHeadHit = 1;
  hero.HitBlockBelow();
  // The hero's head-hit flag outlasts the landing, while the computer character's was cleared
  // above.
  EXPECT_EQ(1, hero.m_bHeadHit);

  g_Play.Triggers.clear();
  c.m_dY = 100.5;
  c.HitBlockAbove();
  // 100 lies 4 dots into its cell, so the move is 28 down; the fraction .5 is kept.
  EXPECT_DOUBLE_EQ(128.5, c.m_dY);  // the next cell boundary
  EXPECT_EQ(1, c.m_bHeadHit);
  EXPECT_EQ(1, c.m_bJumpTop);
  EXPECT_EQ(1, c.LRUD[LRUD_UP]);
  ASSERT_EQ(3u, g_Play.Triggers.size());
  EXPECT_EQ(14, g_Play.Triggers[2].nTrigger);
  c.ClearLRUD();
  EXPECT_EQ(0, c.LRUD[LRUD_UP] + c.LRUD[LRUD_DOWN]);
}

TEST_F(CharaTest, JumpSpeedAndTimeForAHeight) {
  cChara c;
  c.SetUp(&m_Rec, 0, 0, 0);
  const double g = 0.004;
  // The negative root of v x v + g x v = 2g x 32, which allows for the speed changing once a
  // substep. It comes to about -0.508.
  const double v = (-g - std::sqrt((8 * 32.0 + g) * g)) * 0.5;
  EXPECT_DOUBLE_EQ(v, c.JumpSpeedForHeight(2));
  // The rise of that speed reaches two half cells.
  double y = 0, vy = v;
  while (vy < 0) {
    y += vy;
    vy += g;
  }
  // The tolerance is a little over one substep's movement at the starting speed.
  EXPECT_NEAR(-32, y, 0.6);
  // Whole-number division throughout: 136 / 10 is 13, 13 / 6 is 2, plus 1. The 126 is the number
  // of substeps of the rise, 0.508 / 0.004 cut down.
  EXPECT_EQ(3, c.JumpTimeForHeight(2));  // (10 + 126) / 10 / 6 + 1
  c.m_Data.m_Operator = 0;
  EXPECT_DOUBLE_EQ(v * (0.99 - 0.4 * 0.025), c.JumpSpeedForHeight(2));
  // A negative height would put a negative number under the root, yet the result must not become
  // NaN.
  EXPECT_TRUE(std::isfinite(c.JumpSpeedForHeight(-3)));
  EXPECT_EQ(32, cChara::HalfCellsToDots(2));
}

TEST_F(CharaTest, LinksAtSetUpAreBackLinkedOnce) {
  cChara hero, owner, c;
  g_Play.lpHero = &hero;
  c.SetUp(&m_Rec, 0, 0, 0);
  c.InitLinks(&owner);
  // The second call must find the links in place and add no further entry to either list.
  c.InitLinks(&owner);
  EXPECT_EQ(&hero, c.m_vTarget[0]);
  EXPECT_EQ(&owner, c.m_lpOwner);
  EXPECT_EQ((std::vector<cBackLink>{{&c, 0}}), std::vector<cBackLink>(hero.m_vBackLink.begin(), hero.m_vBackLink.end()));
  // The owner is filed under 4, the number after the four targets 0 to 3.
  EXPECT_EQ((std::vector<cBackLink>{{&c, 4}}), std::vector<cBackLink>(owner.m_vBackLink.begin(), owner.m_vBackLink.end()));
  g_Play.lpHero = nullptr;
  cChara d;
  d.SetUp(&m_Rec, 0, 0, 0);
  d.InitLinks(nullptr);
  EXPECT_EQ(nullptr, d.m_vTarget[0]);
  EXPECT_EQ(nullptr, d.m_lpOwner);
}

TEST_F(CharaTest, BoxesPlacementAndScale) {
  cTestChara c;
  Place(c, 400, 400);
  c.SetHitBoxOffsets(1, 12, 24);
  // The box is centred on the image: half of 32, less the hit box offset of 8, less half the new
  // width. An odd height is halved downwards, so 15 gives 7.
  EXPECT_EQ(2, c.m_BodyBox.x);  // 16 - 8 - 6
  EXPECT_EQ(0, c.m_BodyBox.y);  // 32 - 8 - 24
  c.SetHitBoxOffsets(0, 12, 15);
  EXPECT_EQ(1, c.m_BodyBoxBase.y);  // 16 - 8 - 7
  EXPECT_EQ(15, c.m_BodyBoxBase.h);

  c.PlaceAtCell(3, 4);
  // Ten cells are added to the given column and row, and x alone gets the extra half dot.
  EXPECT_DOUBLE_EQ(13 * 32 + 8 + 0.5, c.m_dX);
  EXPECT_DOUBLE_EQ(14 * 32 + 8, c.m_dY);

  // Enlarging keeps the image's bottom where it was.
  const double bottom = c.m_dY - c.m_nImageOfsY + c.m_nImageH;
  c.SetScale(2, 1);
  EXPECT_DOUBLE_EQ(bottom, c.m_dY - c.m_nImageOfsY + c.m_nImageH);
  // The 24 high box is 48 at scale 2, and its bottom edge is inclusive.
  EXPECT_DOUBLE_EQ(c.m_dBottom, c.m_dY + 47);
  g_SystemData.m_CompatGiantFlyer = 1;
  const double y = c.m_dY;
  c.AdjustForScale(3, 2);
  // Going from scale 2 to 3 adds one more box height of 24, so the position moves up by that much.
  EXPECT_DOUBLE_EQ(y - 24, c.m_dY);

  // Moving the image centre to a screen point.
  c.CalcScreenRect();
  const double x = c.m_dX;
  c.MoveCenterX(c.m_rcImage.left + c.m_nImageW / 2 + 10);
  EXPECT_DOUBLE_EQ(x + 10, c.m_dX);
  cCmdRun rc;
  rc.m_dVx = rc.m_dVy = 1;
  c.WarpY(0, &rc);
  EXPECT_EQ(0, rc.m_dVx + rc.m_dVy);
}

TEST_F(CharaTest, ChasingARunningCommandsPointSnapsOnArrival) {
  cTestChara c;
  Place(c, 400, 400);
  c.CalcScreenRect();
  cEdCommand cmd;
  cmd.NewEdMove();
  cCmdRun rc;
  rc.m_lpCmd = &cmd;
  rc.m_dSpeed = 2;
  rc.m_nTargetX = 30;
  rc.m_nTargetY = -40;
  const int cx = c.ImageCentreX();
  const int cy = c.ImageCentreY();
  double x = 0, y = 0;
  c.GetAimPoint(x, y, rc);
  // The target numbers are offsets from the image's centre, not scene positions.
  EXPECT_EQ(cx + 30, x);
  EXPECT_EQ(cy - 40, y);
  cmd.GetMove()->m_NoMoveY = 1;
  x = y = 7;
  c.GetAimPoint(x, y, rc);
  // A blocked axis leaves the caller's variable as it was, hence the 7 written beforehand.
  EXPECT_EQ(cx + 30, x);
  EXPECT_EQ(7, y);
  cmd.GetMove()->m_NoMoveY = 0;
  cmd.GetMove()->m_NoMoveX = 1;
  x = y = 7;
  c.GetAimPoint(x, y, rc);
  EXPECT_EQ(7, x);
  EXPECT_EQ(cy - 40, y);

  // Far away: a step towards the point.
  EXPECT_EQ(0, c.ChaseTarget(rc, nullptr, cx + 30, cy - 40, 0, 1));
  // A speed of 2 along (30, -40), whose length is 50: 2 x 30 / 50 and 2 x -40 / 50.
  EXPECT_NEAR(1.2, rc.m_dVx, 1e-12);
  EXPECT_NEAR(-1.6, rc.m_dVy, 1e-12);
  EXPECT_EQ(2, rc.m_nFacing);
  // Close by with jitter prevention: put on the point, the command's velocity stopped.
  cmd.GetMove()->m_NoJitter = 1;
  const double x0 = c.m_dX;
  EXPECT_EQ(1, c.ChaseTarget(rc, nullptr, cx + 1, cy + 1, 0, 1));
  EXPECT_DOUBLE_EQ(x0 + 1, c.m_dX);
  EXPECT_EQ(0, rc.m_dVx);
  EXPECT_EQ(0, rc.m_dVy);
  // The move changed the position but the centre is read from the screen rectangle, so that has to
  // be worked out again.
  c.CalcScreenRect();
  EXPECT_EQ(cx + 1, c.ImageCentreX());
  EXPECT_EQ(cy + 1, c.ImageCentreY());
  EXPECT_EQ(1, c.ChaseX(rc, nullptr, cx + 2.5, 0, 1));
  // The target is 1.5 dots from the centre, and the move is the whole dot of it.
  EXPECT_DOUBLE_EQ(x0 + 2, c.m_dX);
  cmd.GetMove()->m_NoJitter = 0;
  // Without jitter prevention the arrival is still reported, but the command keeps its speed of 2
  // upwards instead of being stopped on the point.
  EXPECT_EQ(1, c.ChaseY(rc, nullptr, cy, 0, 1));
  EXPECT_EQ(-2, rc.m_dVy);
}

TEST_F(CharaTest, CopyRelinksTheCopiedFlows) {
  cChara a, b;
  a.SetUp(&m_Rec, 5, 6, 1);
  a.m_nHp = 33;
  a.m_vFlow.resize(2);
  b.CopyFrom(a);
  EXPECT_EQ(33, b.m_nHp);
  EXPECT_EQ(2u, b.m_vFlow.size());
  EXPECT_EQ(1, g_Play.nRelinks);
  cGameObj& base = b;
  // Copying through the base type takes the plain object copy, which relinks no flows, so the
  // count stays at 1.
  base.CopyFrom(static_cast<const cGameObj&>(a));
  EXPECT_EQ(1, g_Play.nRelinks);
}

}  // namespace
