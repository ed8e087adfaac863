/*
 * Builds characters with flows for the flow and code tests and takes over the two outlets of a
 * run: the slots of CmdHandlerTable record their calls in g_HandlerCalls, and message boxes land
 * in g_Boxes. SetUp must come before Build, which fills the shared record m_Rec with the flows and
 * sets the character up from it. TearDown empties the handler slots and resets g_SystemData, so a
 * test may change both.
 */
#include "game/objects/tests/flow_fixture.h"

#include "datamodel/arrange.h"

std::vector<cHandlerCall> g_HandlerCalls;
std::vector<std::string> g_Boxes;

namespace {

int CatchFlowBox(const char* text, const char*, unsigned int) {
  g_Boxes.emplace_back(text);
  return 1;
}

}  // namespace

void RecordingHandler(cChara& chara, cCmdRun& rc) {
  g_HandlerCalls.push_back({&chara, rc.m_lpCmd->m_Kind, rc.m_lpCmd->m_Time});
}

cEdCommand MakeCmd(int kind, int time, int parallel) {
  cEdCommand c;
  c.m_Variant = 0;
  c.m_Kind = static_cast<int8_t>(kind);
  c.m_Time = static_cast<int16_t>(time);
  c.m_Parallel = static_cast<int8_t>(parallel);
  c.m_Anime = 0;
  return c;
}

cEdCommand MakeLoop(int count, int followers) {
  // The first parameter is how often the block runs in all, the second how many of the commands
  // after it belong to the block.
  cEdCommand c = MakeCmd(CMD_LOOP, 0);
  c.m_Params.assign({count, followers});
  return c;
}

cEdFlow MakeFlow(int timing, std::vector<cEdCommand> commands, int group, int id) {
  cEdFlow f;
  f.m_Timing = static_cast<int8_t>(timing);
  f.m_Group = static_cast<int8_t>(group);
  f.m_Id = static_cast<int8_t>(id);
  f.m_KeyConds.clear();
  f.m_StartConds.clear();
  f.m_Commands.assign(commands.begin(), commands.end());
  return f;
}

void FlowTest::SetUp() {
  ResetPlay(40, 30, 1);
  g_HandlerCalls.clear();
  g_Boxes.clear();
  SetMessageBoxHandler(CatchFlowBox);
  if (ArrangeParamTable.empty()) BuildArrangeParamTable();
  for (CmdHandler& h : CmdHandlerTable) h = RecordingHandler;
  m_Rec = cEdChara();
  m_Rec.m_Hp = 100;
  m_Rec.m_Sp = 50;
  m_Rec.m_Operator = 1;
}

void FlowTest::TearDown() {
  for (CmdHandler& h : CmdHandlerTable) h = nullptr;
  SetMessageBoxHandler(nullptr);
  g_SystemData = cSystemData();
}

void FlowTest::Build(cFlowTestChara& c, std::vector<cEdFlow> flows, double x, double y) {
  m_Rec.m_Flows.assign(flows.begin(), flows.end());
  c.SetUp(&m_Rec, x, y, 0);
  c.Init(1, 1, 0, 1, 1, nullptr, 0, 8, 8, 16, 24, 32, 32, 0, FLIGHT_OFF, 0);
  c.m_dX = x;
  c.m_dY = y;
  c.m_dRight = x + 16;
  c.m_dBottom = y + 24;
  // The flows run from the character's own m_Data, so m_Rec can be refilled for the next
  // character.
  c.SetFlows(c.m_Data.m_Flows, 0, 0);
}

void FlowTest::RunFrame(cFlowTestChara& c, int substeps) {
  // Once per frame, not per substep: this is what lets the run-once guard show over several
  // substeps.
  c.ResetFlowGuards();
  for (int i = 0; i < substeps; ++i) {
    c.RaiseTrigger(TRIGGER_ALWAYS);
    UpdateFlows(c, 0);
  }
}
