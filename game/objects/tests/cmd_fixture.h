#pragma once
// Characters that run commands through the real handler table, with the
// stage play the handlers call recorded by the command double.
#include <gtest/gtest.h>

#include <vector>

#include "datamodel/system_data.h"
#include "game/objects/chara.h"
#include "game/objects/cmd_run.h"
#include "game/objects/tests/cmd_double.h"

// Moves classify against the screen as a placed character's do; jumps are counted.
// A character's end drops its links through the characters in its target
// slots: a test declares a target before the character that points at it, so
// that the target is still there then.
class cCmdTestChara : public cChara {
 public:
  int UpdateX() override { return ClampX(2); }
  int UpdateY() override { return ClampY(2); }
  void Jump(cCmdRun*) override { ++m_nJumps; }
  int m_nJumps = 0;
};

cEdCommand Command(int kind, std::vector<int32_t> params, int time = 0, int parallel = 0);
// A command with a movement record.
cEdCommand MoveCommand(int kind, const cEdMove& move, int time = 0);
cEdFlow Flow(int timing, std::vector<cEdCommand> commands, int id = 0);

class CmdTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A stage of n substeps per frame.
  void Stage(int substeps);
  // A character at (x, y), computer-operated unless `control` is 0, flying
  // (passing blocks) when `flying`.
  void Place(cCmdTestChara& c, double x, double y, int control = 1, int flying = 0,
             std::vector<cEdFlow> flows = {});
  // `substeps` times: trigger 0 and the flow step.
  void Run(cCmdTestChara& c, int substeps = 1);
  // One command prepared and started outside any flow, then stepped until it
  // finishes (at most `limit` substeps); the substeps it ran.
  int RunCommand(cCmdTestChara& c, cEdCommand& command, cCmdRun& rc, int limit = 100000);
  // The same one substep at a time: prepared and started, then stepped.
  void Begin(cCmdTestChara& c, cEdCommand& command, cCmdRun& rc);
  int Step(cCmdTestChara& c, cCmdRun& rc);

  cEdChara m_Rec;
  int m_nSerial = 1;
};
