#pragma once
// The running state of a character's flows and of their commands. The
// character core holds them and the movement code writes a command's velocity;
// building, starting and stepping them is the flow and command code's.
#include <cstdint>
#include <list>

#include "datamodel/flow.h"
#include "foundation/checked.h"

// A point recorded by homing movement.
struct cRunPoint {
  double dX;
  double dY;
};

class cCmdRun {
 public:
  cEdCommand* m_lpCmd = nullptr;  // the record inside the character's own definition
  int32_t m_bDone = 0;
  int32_t m_nDuration = 0;  // substeps
  int32_t m_nTimer = 0;     // substeps left; 0 = not started in this run
  uint8_t m_cDir = 0;       // movement direction or rotation code
  int32_t m_nTargetX = 0;   // resolved target offset, pixels
  int32_t m_nTargetY = 0;
  double m_dSpeed = 0;  // pixels (circle: degrees) per substep; a jump's first y speed
  int32_t m_nAngle = 0;  // degrees 0..359
  int32_t m_nRadius = 0;  // circle: radius x substeps; homing: re-aim interval
  int32_t m_nStartAngle = 0;  // circle: degrees x substeps
  int32_t m_nEndAngle = 0;
  std::list<cRunPoint> m_lstPoints;  // homing points
  double m_dVx = 0;  // velocity of the current substep
  double m_dVy = 0;
  int32_t m_nFacing = 0;  // 0 keep, 1 face left, 2 face right
  int32_t m_nCounter[6] = {};  // cleared at every command start
  double m_dMaxSpeed = 0;
  int32_t m_nLastFacing = 0;
  // Circle: the angle of each axis as it runs, degrees x substeps. Set from
  // m_nStartAngle when the command starts, so every run begins where the
  // preparation put it.
  double m_dAngleX = 0;
  double m_dAngleY = 0;

  const cEdMove* Move() const { return m_lpCmd ? m_lpCmd->GetMove() : nullptr; }
};

// One scheduled command animation of a flow: started when the flow's frame
// count reaches m_nStart.
struct cFlowAnimeEntry {
  int32_t m_nStart = 0;
  int16_t m_sAnime = 0;
  int16_t m_sSkip = 0;
  int16_t m_sLength = 0;
  int16_t m_sCmdFrames = 0;
  int32_t m_bHoldFirst = 1;
};

class cFlowRun {
 public:
  int32_t m_nIndex = 0;
  int32_t m_nId = 0;
  cEdFlow* m_lpFlow = nullptr;  // the record inside the character's own definition
  int32_t m_bCondPassed = 0;
  cCheckedVector<cEdKeyCond*> m_vKeyCond;
  int32_t m_bKeyHeld = 0;
  int32_t m_bKeyMatchedBefore = 0;
  cCheckedVector<cCmdRun> m_vCmd;
  cCheckedVector<cFlowAnimeEntry> m_vAnimeSchedule;
  int32_t m_bRunning = 0;
  int32_t m_bPaused = 0;
  int32_t m_bStopped = 0;
  int32_t m_bRemove = 0;
  int32_t m_nCursor = 0;
  int32_t m_nFrames = 0;
  int32_t m_nKeyStart = 0;
  int32_t m_bFiredThisFrame = 0;
  int32_t m_bStartedThisFrame = 0;
  int32_t m_bMessageWait = 0;
  int32_t m_bBreak = 0;
  std::list<cCheckedVector<int32_t>> m_lstArrange;
};
