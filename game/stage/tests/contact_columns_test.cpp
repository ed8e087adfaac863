// The contact pass's columns: a box's candidates are every member whose
// extent meets it, in member order, for any doubles; and a busy play comes
// out the same frame by frame whether the pass uses the columns or walks
// every pair.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/stage/contact_columns.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"
#include "tools/make_default/sample_parts.h"

namespace {

using cSpan = cContactColumns::cSpan;

// Inclusive edges, as the pass tests boxes.
bool SpansMeet(const cSpan& a, const cSpan& b) { return a.dLeft <= b.dRight && b.dLeft <= a.dRight; }

// A small generator of its own, so that the table does not depend on the game's.
struct cTableRandom {
  uint32_t n = 12345;
  uint32_t Next() {
    n = n * 1103515245u + 12345u;
    return n >> 8;
  }
  double Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() % 100000) / 100000.0; }
};

enum eLayout { LAYOUT_STAGE, LAYOUT_NEGATIVE, LAYOUT_EDGES, LAYOUT_HUGE, LAYOUT_ODD, LAYOUT_SAME, LAYOUT_COUNT };
const char* const kLayoutNames[LAYOUT_COUNT] = {"stage", "negative", "column edges", "huge", "odd", "one place"};

cSpan MakeSpan(eLayout layout, cTableRandom& rnd) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  switch (layout) {
    case LAYOUT_STAGE: {
      const double x = rnd.Uniform(0, 3840);
      return cSpan{x, x + 15 + rnd.Next() % 48};
    }
    case LAYOUT_NEGATIVE: {
      const double x = rnd.Uniform(-5000, 200);
      return cSpan{x, x + rnd.Uniform(0, 64)};
    }
    case LAYOUT_EDGES: {
      // 64 members from 0 to 4096 make columns exactly 64 wide: edges on
      // column boundaries and a pixel either side.
      const double edge = 64.0 * (rnd.Next() % 65) + static_cast<int>(rnd.Next() % 3) - 1;
      return cSpan{edge, edge + 64.0 * (rnd.Next() % 3) + (rnd.Next() % 2 ? 0 : -1)};
    }
    case LAYOUT_HUGE: {
      const double far[] = {-1e300, -1e18, -1e15, 0, 1e15, 1e18, 1e300, 100, 2000};
      return cSpan{far[rnd.Next() % 5], far[4 + rnd.Next() % 5]};
    }
    case LAYOUT_ODD: {
      // Inverted extents still meet whatever they straddle; NaN meets nothing.
      const double odd[] = {inf, -inf, nan, 0.0, -0.0, 31.0, 1e-300, 500.5, -7.25};
      const double a = rnd.Next() % 2 ? odd[rnd.Next() % 9] : rnd.Uniform(-100, 600);
      const double b = rnd.Next() % 2 ? odd[rnd.Next() % 9] : rnd.Uniform(-100, 600);
      return cSpan{a, b};
    }
    default:
      return cSpan{100, 131};
  }
}

TEST(ContactColumns, CandidatesAreTheMembersThatMeetInOrder) {
  cTableRandom rnd;
  cContactColumns columns;
  std::vector<int32_t> got;
  for (int layout = 0; layout < LAYOUT_COUNT; ++layout) {
    for (int count : {0, 1, 2, 15, 64, 300}) {
      SCOPED_TRACE(testing::Message() << kLayoutNames[layout] << ", " << count << " members");
      std::vector<cSpan> members;
      for (int i = 0; i < count; ++i) members.push_back(MakeSpan(static_cast<eLayout>(layout), rnd));
      if (layout == LAYOUT_EDGES && count >= 2) {
        members[0] = cSpan{0, 10};
        members[1] = cSpan{4090, 4096};
      }
      columns.Build(members);
      for (int q = 0; q < 100; ++q) {
        const cSpan query = MakeSpan(static_cast<eLayout>(q % 5 == 0 ? LAYOUT_ODD : layout), rnd);
        std::vector<int32_t> expected;
        for (int i = 0; i < count; ++i)
          if (SpansMeet(members[static_cast<size_t>(i)], query)) expected.push_back(i);
        columns.Candidates(query.dLeft, query.dRight, got);
        for (size_t k = 1; k < got.size(); ++k) ASSERT_LT(got[k - 1], got[k]) << "ascending, each once";
        std::vector<int32_t> met;
        for (int32_t i : got)
          if (SpansMeet(members[static_cast<size_t>(i)], query)) met.push_back(i);
        ASSERT_EQ(met, expected) << "query " << query.dLeft << " .. " << query.dRight;
      }
      if (layout == LAYOUT_STAGE && count == 300) {
        EXPECT_GT(columns.Columns(), 32);
      }
    }
  }
}

// ---- The whole pass ------------------------------------------------------------------------------

constexpr int kWidth = 64, kHeight = 24;
constexpr int kDirForward = 0, kDirUp = 6, kDirDown = 7;
constexpr int kTimingAlways = 0, kTimingDied = 3;
constexpr int kCrowd = 150;

cEdCommand Shot(int faction, int count, int vanishOnShot) {
  cEdCommand c = MakeShot(0, 20, 1, static_cast<int8_t>(faction), 0, count, 40, 1);
  c.GetShot()->m_VanishOnShot = static_cast<int8_t>(vanishOnShot);
  c.GetShot()->m_VanishValue = static_cast<int8_t>(faction);
  return c;
}

// A newcomer of the dying character's faction where it stood.
cEdCommand Summon() {
  cEdCommand c = MakeCommand(CMD_CHARA_SUMMON, {}, 1);
  c.NewEdShot();
  cEdShot& s = *c.GetShot();
  s.m_Count = 1;
  s.m_SummonPalette = 1;
  s.m_SummonEntry = 0;
  s.m_FactionMode = 1;
  return c;
}

// Three factions of 50 characters crowding floors eight rows apart: walkers
// and flyers whose bodies hurt, shooters, and deaths in the middle of the
// pass that fire a fan of shots or summon a newcomer into the group walked.
cStage CrowdedStage() {
  cStage s = MakeStage(kWidth, kHeight, 2, 6);
  s.m_Gravity = 0.4;
  s.SetHitLevel(12);  // two substeps
  s.m_NoDamageOffScreen = 0;
  for (cAutoVanish& a : s.m_AutoVanish) a.m_VanishLeft = a.m_VanishRight = a.m_VanishTop = a.m_VanishBottom = 0;
  for (int y = 7; y < kHeight; y += 8)
    for (int x = 0; x < kWidth; ++x) {
      cEdBlock b;
      b.m_X = static_cast<int16_t>(x);
      b.m_Y = static_cast<int16_t>(y);
      b.m_GraphicNo = 1;
      b.m_BlockType = 1;
      s.m_BlockGrid.push_back(b);
    }
  s.m_CharaGrid.At(0).m_Hp = 999999;
  const cEdFlow walk = MakeFlow("walk", kTimingAlways, {MakeMove(CMD_GROUND_MOVE, kDirForward, 10, 30)});
  const cEdFlow fly = MakeFlow("fly", kTimingAlways,
                               {MakeMove(CMD_LINE_MOVE, kDirUp, 15, 12), MakeMove(CMD_LINE_MOVE, kDirDown, 15, 12)});
  for (int i = 0; i < kCrowd; ++i) {
    const int faction = 1 + i % 3;
    cEdChara& c = PlaceEnemy(s, 3 + (i * 7) % (kWidth - 6), 6 + 8 * ((i / 9) % 3) - (i % 2) * 3);
    c.m_Faction = static_cast<int8_t>(faction);
    c.m_Hp = 4 + i % 9;
    c.m_BodyPower = i % 4 == 0 ? 1 : 0;
    c.m_ActRange = ACTRANGE_ALL;
    c.m_Fly = static_cast<int8_t>(i % 2);
    c.m_Flows.assign(1, i % 2 ? fly : walk);
    if (i % 5 == 0)
      c.m_Flows.push_back(MakeFlow("shoot", kTimingAlways, {Shot(faction, 1, i % 10 == 0), MakeCommand(CMD_WAIT, {}, 9)}));
    if (i % 3 == 0) c.m_Flows.push_back(MakeFlow("burst", kTimingDied, {Shot(faction, 3, 1)}));
    if (i % 3 == 1) c.m_Flows.push_back(MakeFlow("heir", kTimingDied, {Summon()}));
  }
  cEdChara heir;
  heir.m_GraphicNo = 2;
  heir.m_Operator = 1;
  heir.m_Hp = 3;
  heir.m_ActRange = ACTRANGE_ALL;
  heir.m_ItemOrdinal = -1;
  s.m_PalCharas.assign(1, heir);
  return s;
}

struct cCrowdWatch {
  size_t nMostShots = 0;
  std::set<int> Seen;  // serials of every character met
  size_t nLeft = 0;    // characters at the end
};
cCrowdWatch s_Watch;

std::vector<std::string> PlayCrowd(int columnsFrom) {
  ResetPlayGlobals();
  Database.m_AnimeSet.resize(1);
  UseStage(CrowdedStage());
  SetContactColumnsFrom(columnsFrom);
  s_Watch = cCrowdWatch();
  cHeadlessRun run;
  run.nFrames = 160;
  run.nSeed = 99;
  run.lpfnAfterFrame = [](cStageScene& scene) {
    s_Watch.nMostShots = std::max(s_Watch.nMostShots, scene.m_ShotList.size());
    for (const cStageChara& c : g_CharaList) s_Watch.Seen.insert(c.m_nSerial);
    s_Watch.nLeft = g_CharaList.size();
  };
  std::vector<cHeadlessInput> keys(160);
  for (size_t f = 0; f < keys.size(); ++f) keys[f] = {static_cast<uint16_t>(f % 40 < 20 ? 2 : 0), 0};
  std::vector<std::string> digests = RunStageHeadless(run, keys);
  SetContactColumnsFrom(16);
  return digests;
}

TEST(ContactColumns, ABusyPlayIsTheSameWithAndWithoutColumns) {
  const std::vector<std::string> plain = PlayCrowd(INT_MAX);
  const cCrowdWatch plainWatch = s_Watch;
  const std::vector<std::string> columns = PlayCrowd(16);
  // The play crowds the pass: shots in every group, deaths and newcomers in mid-pass.
  EXPECT_GT(plainWatch.nMostShots, 40u);
  EXPECT_GT(plainWatch.Seen.size(), static_cast<size_t>(kCrowd) + 2);
  EXPECT_GT(plainWatch.Seen.size(), plainWatch.nLeft + 5);
  ASSERT_EQ(plain.size(), columns.size());
  for (size_t f = 0; f < plain.size(); ++f) ASSERT_EQ(plain[f], columns[f]) << "frame " << f;
}

}  // namespace
