/*
 * Builds command and flow records and drives them on test characters. Place fills the shared
 * record m_Rec and sets a character up from it; Run then steps its flows, while RunCommand,
 * through Begin and Step, drives one command without a flow. Begin and Step set the global flow
 * context for their own calls and clear it afterwards.
 */
#include "game/objects/tests/cmd_fixture.h"

#include "datamodel/arrange.h"
#include "foundation/msgbox.h"
#include "game/objects/tests/flow_fixture.h"

namespace {

std::vector<std::string> s_Boxes;

// Stands in for the message box, so a message does not hold up the run.
int CatchBox(const char* text, const char*, unsigned int) {
  s_Boxes.emplace_back(text);
  return 1;
}

}  // namespace

cEdCommand Command(int kind, std::vector<int32_t> params, int time, int parallel) {
  cEdCommand c = MakeCmd(kind, time, parallel);
  c.m_Sound = 0;
  c.m_Params.assign(params.begin(), params.end());
  // Every parameter a handler may read exists.
  if (c.m_Params.size() < 20) c.m_Params.resize(20, 0);
  return c;
}

cEdCommand MoveCommand(int kind, const cEdMove& move, int time) {
  cEdCommand c = Command(kind, {}, time);
  c.m_Move = std::make_shared<cEdMove>(move);
  return c;
}

cEdFlow Flow(int timing, std::vector<cEdCommand> commands, int id) {
  return MakeFlow(timing, std::move(commands), 0, id);
}

void CmdTest::SetUp() {
  ResetPlay(40, 30, 1);
  ResetCmdDouble();
  s_Boxes.clear();
  SetMessageBoxHandler(CatchBox);
  // Built only while empty, so later tests reuse the table.
  if (ArrangeParamTable.empty()) BuildArrangeParamTable();
  m_Rec = cEdChara();
  m_Rec.m_Hp = 100;
  m_Rec.m_Sp = 50;
  m_Rec.m_Operator = 1;
  m_Rec.m_FixedDir = 0;
}

void CmdTest::TearDown() {
  SetMessageBoxHandler(nullptr);
  ResetCmdDouble();
  g_SystemData = cSystemData();
}

void CmdTest::Stage(int substeps) {
  ResetPlay(40, 30, substeps);
}

void CmdTest::Place(cCmdTestChara& c, double x, double y, int control, int flying, std::vector<cEdFlow> flows) {
  m_Rec.m_Operator = static_cast<int8_t>(control);
  m_Rec.m_Fly = static_cast<int8_t>(flying);
  m_Rec.m_Flows.assign(flows.begin(), flows.end());
  c.SetUp(&m_Rec, x, y, 0);
  c.Init(m_nSerial++, control, 0, 1, 1, nullptr, 0, 8, 8, 16, 24, 32, 32, 0, flying ? FLIGHT_PASS : FLIGHT_OFF, 0);
  c.m_dX = x;
  c.m_dY = y;
  c.UpdateX();
  c.UpdateY();
  c.CalcScreenRect();
  c.m_bActive = 1;
  c.m_bOnScreen = 1;
  // Takes the flows from the character's own m_Data, because m_Rec is refilled for the next
  // character placed.
  c.SetFlows(c.m_Data.m_Flows, 0, 0);
}

void CmdTest::Run(cCmdTestChara& c, int substeps) {
  // Reset once per call, not per substep, so the guards hold across the substeps of one Run.
  c.ResetFlowGuards();
  for (int i = 0; i < substeps; ++i) {
    c.RaiseTrigger(TRIGGER_ALWAYS);
    UpdateFlows(c, 0);
  }
}

// The finishing step is counted, so an instant command gives 1. A result equal to limit may also
// mean that the command has not finished.
int CmdTest::RunCommand(cCmdTestChara& c, cEdCommand& command, cCmdRun& rc, int limit) {
  Begin(c, command, rc);
  int n = 0;
  while (n < limit) {
    ++n;
    if (Step(c, rc)) break;
  }
  return n;
}

void CmdTest::Begin(cCmdTestChara& c, cEdCommand& command, cCmdRun& rc) {
  // A cleared run lets one rc serve several commands in turn.
  rc = cCmdRun();
  FlowContext() = cFlowContext();
  FlowContext().lpChara = &c;
  PrepareCommand(rc, command, c);
  StartCommand(rc);
  FlowContext() = cFlowContext();
}

int CmdTest::Step(cCmdTestChara& c, cCmdRun& rc) {
  FlowContext() = cFlowContext();
  FlowContext().lpChara = &c;
  const int done = StepCommand(rc);
  FlowContext() = cFlowContext();
  return done;
}
