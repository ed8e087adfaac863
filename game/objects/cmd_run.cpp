// Running flows and their commands: preparation when a flow is built, the
// life of a flow, the life of a command, and a character's flow step.
#include "game/objects/cmd_run.h"

#include <algorithm>
#include <cmath>

#include "datamodel/system_data.h"
#include "foundation/msgbox.h"
#include "game/objects/arrange_run.h"
#include "game/objects/chara.h"
#include "game/objects/play_hooks.h"

namespace {

constexpr int kTimingDeath = 3;
constexpr int kTimingStageStart = 21;
constexpr int kMaxCircleRadius = 20;

// At least 1, because speeds are divided by it and durations multiplied by it.
int Substeps() { return std::max(1, g_Stage.m_SubSteps); }

// A duration from a division: whole substeps, never beyond what an int holds.
int TruncDuration(double v) {
  // Only NaN differs from itself. It would pass through the clamp and has no int value, so it
  // becomes 0.
  if (!(v == v)) return 0;
  // The lower limit is one above the lowest int, so callers can negate the result without
  // overflow.
  return static_cast<int>(std::clamp(std::trunc(v), -2147483647.0, 2147483647.0));
}

int ClampedTime(int v) { return static_cast<int>(std::clamp<int64_t>(v, -2147483647, 2147483647)); }

// Only notes the end: m_vGroupRunning stays set until FinishFlowRemovals, so flows stepped later
// in the same pass still find the group running. A group of 0 or less means no group.
void MarkGroupEnded(cFlowRun& f, cChara& c) {
  const int g = f.m_lpFlow ? f.m_lpFlow->m_Group : 0;
  if (g <= 0) return;
  c.m_vGroupEnded.At(g) = 1;
  c.m_bGroupEndPending = 1;
}

// True for a message shown until a key (parameter 6 is 0) that is not an erase (parameter 15 is
// 0). The size check covers both indexes.
bool IsWaitingMessage(const cEdCommand& c) {
  return c.m_Kind == CMD_MESSAGE && c.m_Params.size() > 15 && c.m_Params[15] == 0 && c.m_Params[6] == 0;
}

}  // namespace

// Indexed by kind, in the same order as CmdHandlerTable; kinds 2 to 7 and 10 have a preparation.
const MovePrep MovePrepTable[kCmdKindCount] = {
    nullptr,    nullptr,   PrepSolve, PrepSolve, PrepCircle, PrepSolve, PrepHoming, PrepSolve, nullptr,
    nullptr,    PrepJump,  nullptr,   nullptr,   nullptr,    nullptr,   nullptr,    nullptr,   nullptr,
    nullptr,    nullptr,   nullptr,   nullptr,   nullptr,    nullptr,   nullptr,    nullptr,   nullptr,
    nullptr,    nullptr,   nullptr,   nullptr,   nullptr,    nullptr,   nullptr,    nullptr,   nullptr,
    nullptr,    nullptr,   nullptr,   nullptr};

// Time and speeds grow with the clone number. Time 5 plus 2 per clone, for clone 3 at 2 substeps,
// gives (5 + 6) x 2 x 6 = 132 substeps; a speed of 30 gives 30 x 0.1 / 2 = 1.5 pixels per substep.
void PrepareCommand(cCmdRun& rc, cEdCommand& c, cChara& chara) {
  const int k = chara.m_sClone;
  const int b = Substeps();
  rc.m_lpCmd = &c;
  rc.m_nDuration = ClampedTime((c.m_Time + c.m_TimePerClone * k) * b * 6);
  if (const cEdMove* m = c.GetMove()) {
    rc.m_dSpeed = (m->m_Speed + m->m_SpeedPerClone * k) * 0.1 / b;
    if (m->m_Inertia) rc.m_dMaxSpeed = m->m_MaxSpeed * 0.1 / b;
    rc.m_cDir = static_cast<uint8_t>(m->m_Direction);
  }
  const int kind = c.m_Kind;
  // Must come last: the preparations read the duration and speed set above and may replace them.
  // Variants other than 0 keep the plain values.
  if (c.m_Variant == 0 && kind >= 0 && kind < kCmdKindCount && MovePrepTable[kind]) MovePrepTable[kind](chara, rc);
}

// The distance is in pixels for unit 1, otherwise in steps of 16 pixels. A distance of 4 such
// steps is 64 pixels: over 32 substeps mode 1 gives speed 2, and at speed 2 mode 2 gives 32
// substeps.
void SolveTimeSpeed(cCmdRun& rc, const cEdCommand& c, int k) {
  const cEdMove* m = c.GetMove();
  if (!m) return;
  const int raw = m->m_Distance + m->m_DistancePerClone * k;
  const double d = m->m_DistanceUnit == 1 ? raw : raw * 16.0;
  switch (m->m_SetMode) {
    case 1:
      // No time: the whole distance in one substep.
      rc.m_dSpeed = d / std::max(1, rc.m_nDuration);
      break;
    case 2:
      // No speed: the command keeps the time it was given.
      if (rc.m_dSpeed == 0) break;
      rc.m_nDuration = TruncDuration(d / rc.m_dSpeed);
      // Distance and speed of opposite sign give a negative time, such as 64 / -2 = -32, which
      // becomes 32. With the compatibility flag it stays negative, and StepCommand then finishes
      // the command after one substep.
      if (rc.m_nDuration < 0 && !g_SystemData.m_CompatNegativeSpeed) rc.m_nDuration = -rc.m_nDuration;
      break;
    default:
      break;
  }
}

void PrepSolve(cChara& chara, cCmdRun& rc) {
  const cEdMove* m = rc.Move();
  if (m && m->m_SetMode != 0) SolveTimeSpeed(rc, *rc.m_lpCmd, chara.m_sClone);
}

void PrepHoming(cChara& chara, cCmdRun& rc) {
  const cEdMove* m = rc.Move();
  if (!m) return;
  rc.m_nRadius = (m->m_Homing + m->m_HomingPerClone * chara.m_sClone) * Substeps();
  PrepSolve(chara, rc);
}

void PrepJump(cChara& chara, cCmdRun& rc) {
  cEdCommand& c = *rc.m_lpCmd;
  const int height = c.m_Params.size() > 2 ? c.m_Params[2] : 0;
  rc.m_dSpeed = chara.JumpSpeedForHeight(height);
  // The jump time is written back into the command itself, not just into rc, and the duration
  // below is built from it without a share per clone.
  c.m_Time = static_cast<int16_t>(chara.JumpTimeForHeight(height));
  rc.m_nDuration = c.m_Time * Substeps() * 6;
}

// A circle reads the movement fields its own way: m_Homing is the radius, m_Angle the start angle
// and m_Distance the end angle. Mode 1 gives the duration here, whereas in SolveTimeSpeed it gives
// the speed.
void PrepCircle(cChara& chara, cCmdRun& rc) {
  const cEdMove* m = rc.Move();
  if (!m) return;
  const int b = Substeps();
  const int k = chara.m_sClone;
  auto swap = [&rc] {
    // Exchanges directions 0 and 1 and leaves other values alone. When both mirror settings apply,
    // the two swaps cancel out.
    if (rc.m_cDir == 0 || rc.m_cDir == 1) rc.m_cDir ^= 1;
  };
  int a = 0;
  if (chara.m_Data.m_FaceRight) {
    if (m->m_MirrorX) {
      a = 180;
      swap();
    }
    if (m->m_MirrorRotation) swap();
  }
  // The radius is limited to 20 steps of 16 pixels, then scaled by the substeps: 25 at 2 substeps
  // gives 20 x 16 x 2 = 640.
  rc.m_nRadius = std::clamp(m->m_Homing + m->m_HomingPerClone * k, 0, kMaxCircleRadius) * 16 * b;
  rc.m_nStartAngle = (a + m->m_Angle + m->m_AnglePerClone * k) * b;
  rc.m_nEndAngle = (a + m->m_Distance + m->m_DistancePerClone * k) * b;
  // The span still carries the factor b, which the divisions below take out. From 0 to 90 at 2
  // substeps it is 180; over 60 substeps the speed is 180 / 60 / 2 = 1.5, and mode 1 turns 1.5
  // back into 60.
  const double span = m->m_Distance > m->m_Angle ? rc.m_nEndAngle - rc.m_nStartAngle : rc.m_nStartAngle - rc.m_nEndAngle;
  if (m->m_SetMode == 0) {
    rc.m_dSpeed = span / std::max(1, rc.m_nDuration) / b;
  } else if (m->m_SetMode == 1 && rc.m_dSpeed != 0) {
    rc.m_nDuration = TruncDuration(span / rc.m_dSpeed / b);
    if (rc.m_nDuration < 0) rc.m_nDuration = -rc.m_nDuration;
  }
}

// ---- Flow life ---------------------------------------------------------------------

void StartFlow(cFlowRun& f) {
  f.m_bRunning = 1;
  f.m_nCursor = 0;
  f.m_nFrames = 0;
  f.m_bMessageWait = 0;
  // Only the done marks need clearing: EndFlow and StopFlow have already set the timers to 0,
  // which StepFlow takes as "not started".
  for (cCmdRun& rc : f.m_vCmd) rc.m_bDone = 0;
  f.m_bStartedThisFrame = 1;
  cFlowContext& ctx = FlowContext();
  const cEdFlow& r = *f.m_lpFlow;
  if (r.m_Timing == TRIGGER_ALWAYS && r.m_Group > 0 && ctx.lpChara) {
    ctx.lpChara->m_vGroupRunning.At(r.m_Group) = 1;
    ctx.lpChara->m_vGroupStarted.At(r.m_Group) = 1;
  }
  if (f.m_vCmd.empty() || r.m_Timing != kTimingStageStart || !ctx.lpChara) return;
  // Before the stage starts there is no time: the parallel commands run at once.
  ctx.lpFlow = &f;
  f.m_bBreak = 0;
  for (f.m_nCursor = 0; f.m_nCursor < static_cast<int>(f.m_vCmd.size()); ++f.m_nCursor) {
    cCmdRun& rc = f.m_vCmd.At(f.m_nCursor);
    // Skipped commands do not run at all, since the flow ends right after this loop.
    if (rc.m_lpCmd->m_Kind < CMD_FLOW_OP || !rc.m_lpCmd->m_Parallel) continue;
    StartCommand(rc);
    if (!StepCommand(rc)) DebugErrorBoxF("使用時間0なので、ここにくることはあり得ないはず！");
    if (f.m_bBreak) break;
    rc.m_bDone = 1;
  }
  EndFlow(f, *ctx.lpChara);
}

// Walks from the first command to the cursor. Unfinished commands before the cursor are parallel
// ones still running. With A parallel, then B and C, the first call steps A and B together; when B
// finishes, C waits for the next call. The flow is over once its last command is done, even if
// earlier parallel ones still run.
int StepFlow(cFlowRun& f) {
  cFlowContext& ctx = FlowContext();
  ctx.lpFlow = &f;
  f.m_bBreak = 0;
  const int last = static_cast<int>(f.m_vCmd.size()) - 1;
  for (int i = 0; i <= f.m_nCursor && i <= last; ++i) {
    cCmdRun& rc = f.m_vCmd.At(i);
    if (rc.m_bDone) continue;
    const cEdCommand& c = *rc.m_lpCmd;
    if (rc.m_nTimer == 0) {
      StartCommand(rc);
      // The flag survives from one waiting message to the next, so CmdMessage can tell that a
      // message continues a run.
      if (!IsWaitingMessage(c) && !c.m_Parallel) f.m_bMessageWait = 0;
    }
    if (c.m_Parallel) {
      if (StepCommand(rc)) {
        rc.m_bDone = 1;
        if (i == last) return 1;
      }
      // The cursor passes a parallel command on its first step, which lets the loop reach the next
      // command in the same call.
      if (i == f.m_nCursor) ++f.m_nCursor;
      if (f.m_bBreak) return 0;
    } else if (StepCommand(rc)) {
      rc.m_bDone = 1;
      if (IsWaitingMessage(c)) f.m_bMessageWait = 1;
      if (i == last) return 1;
      ++f.m_nCursor;
      break;
    } else if (f.m_bBreak) {
      return 0;
    }
  }
  if (last >= 0 && f.m_vCmd.At(last).m_bDone) return 1;
  ++f.m_nFrames;
  return 0;
}

// Does nothing for a flow that is not running, so a second call is harmless. Timers at 0 let the
// commands start afresh if the flow is started again.
void EndFlow(cFlowRun& f, cChara& c) {
  if (!f.m_bRunning) return;
  f.m_bRunning = 0;
  f.m_lstArrange.clear();
  for (cCmdRun& rc : f.m_vCmd) rc.m_nTimer = 0;
  MarkGroupEnded(f, c);
}

// Unlike EndFlow it leaves m_bRunning set; StepCharaFlows skips the flow because of m_bStopped.
void StopFlow(cFlowRun& f, cChara& c) {
  f.m_bStopped = 1;
  if (!f.m_bRunning) return;
  for (cCmdRun& rc : f.m_vCmd) rc.m_nTimer = 0;
  MarkGroupEnded(f, c);
}

// Cursor and timers stay as they are, so a resumed flow goes on where it paused.
void PauseFlow(cFlowRun& f) { f.m_bPaused = 1; }
void ResumeFlow(cFlowRun& f) { f.m_bPaused = 0; }

// ---- Command life ----------------------------------------------------------------------

void StartCommand(cCmdRun& rc) {
  rc.m_nTimer = rc.m_nDuration;
  rc.m_bDone = 0;
  std::fill(std::begin(rc.m_nCounter), std::end(rc.m_nCounter), 0);
  cEdCommand& c = *rc.m_lpCmd;
  // An arrange command leaves the pending list alone. The next command of another kind takes the
  // whole list and empties it.
  if (c.FlowKind() == CMD_ARRANGE) return;
  cFlowContext& ctx = FlowContext();
  if (!ctx.lpFlow || !ctx.lpChara) return;
  ApplyFlowArrange(c, *ctx.lpChara, ctx.lpFlow);
  ctx.lpFlow->m_lstArrange.clear();
}

int StepCommand(cCmdRun& rc) {
  cFlowContext& ctx = FlowContext();
  ctx.lpCmd = &rc;
  if (ctx.lpChara) DispatchCommand(*ctx.lpChara, rc);
  // The handler has already run, so a duration of 0 or 1 gives one call and a duration of 3 gives
  // three.
  if (--rc.m_nTimer < 1) {
    rc.m_nTimer = 0;
    return 1;
  }
  return 0;
}

void DispatchCommand(cChara& chara, cCmdRun& rc) {
  const int kind = rc.m_lpCmd->FlowKind();
  if (kind >= 0 && kind < kCmdKindCount && CmdHandlerTable[kind]) CmdHandlerTable[kind](chara, rc);
}

// Sets up the context the handlers read, steps the flows in order and clears the context on both
// ways out. A stop skips the remaining flows.
int StepCharaFlows(cChara& c, int deathMode, int byRemoveFlag) {
  cFlowContext& ctx = FlowContext();
  ctx.lpChara = &c;
  c.StartFlowAnimes();
  int stop = 0;
  for (size_t i = 0; i < c.m_vFlow.size(); ++i) {
    cFlowRun& f = c.m_vFlow[i];
    if (!f.m_bRunning) continue;
    if (f.m_vCmd.empty()) {
      EndFlow(f, c);
      continue;
    }
    if (f.m_bPaused || f.m_bStopped) continue;
    const int timing = f.m_lpFlow->m_Timing;
    if (deathMode && timing != kTimingDeath) continue;
    // Looked up again by index, so that this does not depend on f still being valid if a handler
    // made the vector grow.
    if (StepFlow(f)) EndFlow(c.m_vFlow[i], c);
    if ((byRemoveFlag && c.m_bRemove) || (!deathMode && timing != kTimingDeath && c.m_nHp <= 0)) {
      stop = 1;
      break;
    }
    ctx.lpChara = &c;
  }
  ctx = cFlowContext();
  return stop;
}

void FinishFlowRemovals(cChara& c) {
  if (c.m_bFlowRemovePending) {
    // The index stays put after a removal, because the next flow then stands at i.
    for (int i = 0; i < static_cast<int>(c.m_vFlow.size());) {
      if (c.m_vFlow.At(i).m_bRemove)
        c.RemoveFlow(i);
      else
        ++i;
    }
    c.m_bFlowRemovePending = 0;
  }
  if (c.m_bGroupEndPending) {
    for (size_t g = 0; g < c.m_vGroupEnded.size(); ++g) {
      if (!c.m_vGroupEnded[g]) continue;
      c.m_vGroupRunning.At(static_cast<int>(g)) = 0;
      c.m_vGroupEnded[g] = 0;
    }
    c.m_bGroupEndPending = 0;
  }
}

int UpdateFlows(cChara& c, int deathMode) {
  // On a stop, flow removals and group ends stay pending.
  if (StepCharaFlows(c, deathMode, 1)) return 1;
  FinishFlowRemovals(c);
  return 0;
}
