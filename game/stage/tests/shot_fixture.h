#pragma once
// A stage with the hero and one enemy for the shot tests, the shot command's
// running state, and the play step's handling of one shot.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "datamodel/command.h"
#include "game/objects/cmd_run.h"
#include "game/objects/shot.h"
#include "game/stage/block_collision.h"
#include "game/stage/shot_formation.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"

struct cPt {
  int x, y;
  bool operator==(const cPt& o) const { return x == o.x && y == o.y; }
};

inline std::ostream& operator<<(std::ostream& os, const cPt& p) { return os << "(" << p.x << ", " << p.y << ")"; }

class ShotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    g_lpStageScene = &m_Scene;
    m_Cmd.m_Kind = kCmdKindShot;
    m_Cmd.m_Shot = std::make_shared<cEdShot>();
    m_Rc.m_lpCmd = &m_Cmd;
  }
  void TearDown() override {
    m_Scene.m_ShotList.clear();
    g_CharaList.clear();
    Player.clear();
    g_lpStageScene = nullptr;
  }

  // A 40 x 30 stage of `level` (substeps), the hero at cell (10, 10) facing
  // right, an enemy at (20, 10) facing left.
  cHero& Start(int level = 1) {
    cStage s = MakeStage(40, 30, 10, 10);
    s.SetHitLevel(level);
    PlaceEnemy(s, 20, 10).m_Faction = 1;
    UseStage(s);
    m_Scene.SetStage(0, 1);
    cStagePasses p;
    InstallBlockPasses(p);
    SetStagePasses(p);
    cHero& hero = Player.At(P1);
    hero.m_bRight = 1;
    hero.CalcScreenRect();
    for (cStageChara& c : g_CharaList) {
      c.m_bActive = c.m_bOnScreen = 1;
      c.CalcScreenRect();
    }
    return hero;
  }
  cStageChara& Enemy() { return g_CharaList.front(); }
  cEdShot& Record() { return *m_Cmd.m_Shot; }
  int SX() const { return static_cast<int>(m_Scene.m_ScrollX.m_dPos); }
  int SY() const { return static_cast<int>(m_Scene.m_ScrollY.m_dPos); }

  std::vector<cShot*> Fire(cChara& user) {
    m_Scene.m_ShotList.clear();
    for (auto& group : m_Scene.m_vShotGroupIndex) group.clear();
    FireShots(user, m_Rc, Record());
    std::vector<cShot*> shots;
    for (cShot& s : m_Scene.m_ShotList) shots.push_back(&s);
    return shots;
  }
  std::vector<cPt> Points() {
    std::vector<cPt> pts;
    for (cShot& s : m_Scene.m_ShotList) pts.push_back({static_cast<int>(s.m_dX), static_cast<int>(s.m_dY)});
    return pts;
  }
  // Updates and moves a shot as the play step does; 1 when it would be erased.
  static int Step(cShot& s) {
    if (s.Update()) return 1;
    s.AddGravity();
    s.MoveY();
    s.MoveX();
    return 0;
  }

  cStageScene m_Scene;
  cEdCommand m_Cmd;
  cCmdRun m_Rc;
};

