#pragma once
// A stage of empty cells with the block passes in place, and objects whose
// moved-x and moved-y updates keep their box and cell rectangle, for the
// block-grid and block-character tests.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/objects/flow_run.h"

#include "game/objects/play_hooks.h"
#include "game/stage/block_collision.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"

class cBoxChara : public cChara {
 public:
  // A walking computer character of faction 1, box w x h at (x, y).
  cBoxChara(double x, double y, int w = 32, int h = 32) {
    m_nControl = 1;
    m_Data.m_Operator = 1;
    m_nFaction = 1;
    m_bFlying = 0;
    m_nBlockMode = BLOCKMODE_HIT;
    m_Data.m_Giant = 1;
    m_nWidth = m_nBaseWidth = w;
    m_nHeight = m_nBaseHeight = h;
    m_nSerial = 1000;
    MoveTo(x, y);
    SavePosition();
  }
  void MoveTo(double x, double y) {
    m_dX = x;
    m_dY = y;
    UpdateX();
    UpdateY();
  }
  void Fly(int blockMode) {
    m_bFlying = 1;
    m_nBlockMode = static_cast<uint8_t>(blockMode);
  }
  int UpdateX() override {
    m_dRight = m_dX + m_nWidth - 1;
    m_nCellL = static_cast<int>(m_dX) >> 5;
    m_nCellR = static_cast<int>(m_dRight) >> 5;
    return 0;
  }
  int UpdateY() override {
    m_dBottom = m_dY + m_nHeight - 1;
    m_nCellT = static_cast<int>(m_dY) >> 5;
    m_nCellB = static_cast<int>(m_dBottom) >> 5;
    return 0;
  }
};

class BlockFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    g_lpStageScene = &m_Scene;
    UseStage(MakeStage(30, 20, 1, 1));
    m_Scene.SetStage(0, 1);
    g_CharaList.clear();
    g_Stage.m_SubStepsF = 1;
    g_Stage.m_SubSteps8 = 8;
    cStagePasses p;
    InstallBlockPasses(p);
    SetStagePasses(p);
  }
  void TearDown() override {
    g_CharaList.clear();
    g_lpStageScene = nullptr;
  }
  // The cell at world column and row (stage cell + 10).
  cBlockCell& Cell(int column, int row) { return g_BlockGrid.At((row << m_Scene.m_ScrollX.m_nShift) + column); }
  int Index(int column, int row) { return (row << m_Scene.m_ScrollX.m_nShift) + column; }
  void Fill(int c0, int r0, int c1, int r1, int type) {
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) Cell(c, r).m_BlockType = static_cast<int8_t>(type);
  }
  // An active block character with the box (l, t)-(r, b) and speeds.
  cStageChara& AddBlockChara(double l, double t, double r, double b, double vx = 0, double vy = 0) {
    cStageChara& c = g_CharaList.emplace_back();
    c.m_Data.m_IsBlock = 1;
    c.m_bActive = 1;
    c.m_nSerial = static_cast<int>(g_CharaList.size());
    c.m_dX = l, c.m_dY = t, c.m_dRight = r, c.m_dBottom = b;
    c.m_nWidth = static_cast<int>(r - l + 1);
    c.m_nHeight = static_cast<int>(b - t + 1);
    c.m_dVx = vx, c.m_dVy = vy;
    c.SavePosition();
    return c;
  }
  static void Watch(cChara& c, std::initializer_list<int> timings) { WatchTriggers(c, timings); }
  static int Fired(const cChara& c, int timing) { return TriggerFired(c, timing); }
  cStageScene m_Scene;
};
