#pragma once
// Characters with flows built from small command lists, a handler that
// records every call, and message boxes caught for the tests to read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/system_data.h"
#include "foundation/msgbox.h"
#include "game/objects/chara.h"
#include "game/objects/cmd_run.h"
#include "game/objects/tests/play_double.h"

class cFlowTestChara : public cChara {};

struct cHandlerCall {
  cChara* lpChara;
  int nKind;
  int nTag;  // the command's time, used to tell commands apart
};

extern std::vector<cHandlerCall> g_HandlerCalls;
extern std::vector<std::string> g_Boxes;

void RecordingHandler(cChara& chara, cCmdRun& rc);

cEdCommand MakeCmd(int kind, int time, int parallel = 0);
cEdCommand MakeLoop(int count, int followers);
cEdFlow MakeFlow(int timing, std::vector<cEdCommand> commands, int group = 0, int id = 0);

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A computer character placed at (x, y) running `flows`.
  void Build(cFlowTestChara& c, std::vector<cEdFlow> flows, double x = 640, double y = 640);
  // The frame's guard reset, then `substeps` times: trigger 0 and the flow step.
  void RunFrame(cFlowTestChara& c, int substeps = 1);

  cEdChara m_Rec;
};
