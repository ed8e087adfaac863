#pragma once
// The life of a running flow and of its commands: preparing a command when
// its flow is built, starting, stepping, ending, stopping, pausing and
// resuming a flow, starting a command and stepping it through the handler
// table, and the flow part of a character's update.
//
// Units: b = the stage's substeps per frame. A time of t tenths of a second
// lasts t x 6 x b substeps; a speed of v tenths of a pixel per frame moves
// v x 0.1 / b pixels per substep.
#include <cstddef>
#include <cstdint>

#include "game/objects/flow_run.h"

class cChara;
class cEdCommand;

constexpr int kCmdKindCount = 40;  // the kinds of eCommandKind (datamodel/command_kinds.h)

// The item-effect kind of a loop.
constexpr int kItemCmdLoop = 24;

// What is running right now: the character whose flows are fired or stepped,
// the flow being stepped and the command whose handler runs. Handlers, the
// arrange and the code read them; all three are cleared after a character's
// flow step. The stage scene owns the record (FlowContext(), play_hooks.h).
struct cFlowContext {
  cChara* lpChara = nullptr;
  cFlowRun* lpFlow = nullptr;
  cCmdRun* lpCmd = nullptr;
};

// The handler of a command kind, called once per substep while the command
// runs, with the character that runs it.
typedef void (*CmdHandler)(cChara& chara, cCmdRun& rc);
// Indexed by the command's kind byte (item effects run kind + 15). An empty
// entry does nothing: the command only occupies its time.
extern CmdHandler CmdHandlerTable[kCmdKindCount];

// Rewrites a command list until it holds no loop command: the N commands
// after a loop stand M times in a row in its place.
void ExpandLoops(cCheckedVector<cEdCommand>& commands);
// The longest list a loop expansion builds (one loop of the editor's largest
// counts fits); a file's counts never take more.
constexpr size_t kMaxExpandedCommands = 100000;

// Fills target slot 0..3 with `target` (null: empties it), keeping the
// back-links of the old and the new target.
void SetTargetSlot(cChara& chara, int slot, cChara* target);

// Preparation of a movement command when its flow is built.
typedef void (*MovePrep)(cChara& chara, cCmdRun& rc);
extern const MovePrep MovePrepTable[kCmdKindCount];
void PrepSolve(cChara& chara, cCmdRun& rc);
void PrepCircle(cChara& chara, cCmdRun& rc);
void PrepHoming(cChara& chara, cCmdRun& rc);
void PrepJump(cChara& chara, cCmdRun& rc);

// Duration, speed and movement preparation of a command of a new flow.
void PrepareCommand(cCmdRun& rc, cEdCommand& command, cChara& chara);
// The time/speed/distance setting of the command's movement: fills in the one
// of duration and speed that the other two give.
void SolveTimeSpeed(cCmdRun& rc, const cEdCommand& command, int clone);

// Flow life. StartFlow and StepFlow work on the current character.
void StartFlow(cFlowRun& flow);
// 1 when the flow's last command is done.
int StepFlow(cFlowRun& flow);
void EndFlow(cFlowRun& flow, cChara& chara);
void StopFlow(cFlowRun& flow, cChara& chara);
void PauseFlow(cFlowRun& flow);
void ResumeFlow(cFlowRun& flow);

// Command life. StartCommand applies the current flow's pending arranges.
void StartCommand(cCmdRun& rc);
// 1 when the command has finished.
int StepCommand(cCmdRun& rc);
void DispatchCommand(cChara& chara, cCmdRun& rc);

// The flow part of a character's update: scheduled animations, every running
// flow stepped once, removals and group ends. 1 when the character is to be
// removed (or has died and the caller handles the death).
int UpdateFlows(cChara& chara, int deathMode);
// Its two halves. Steps every running flow once; 1 when the character's hit
// points ran out outside death mode or (byRemoveFlag) a command removed it.
int StepCharaFlows(cChara& chara, int deathMode, int byRemoveFlag);
// Drops the flows marked for removal and clears the ended groups.
void FinishFlowRemovals(cChara& chara);
