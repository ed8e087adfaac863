#pragma once
// The command "アレンジ" queues entries that change the settings of the next
// command when it starts. An entry is a copy of the arrange command's
// parameters: target kind, parameter index, operation, operand source,
// variable number.
#include <cstdint>
#include <list>

#include "foundation/checked.h"

class cChara;
class cEdCommand;
class cFlowRun;

typedef cCheckedVector<int32_t> cArrangeEntry;
typedef std::list<cArrangeEntry> cArrangeList;

enum eArrangeOp {
  ARRANGE_SET = 0,
  ARRANGE_ADD = 1,
  ARRANGE_SUB = 2,
  ARRANGE_MUL = 3,
  ARRANGE_DIV = 4,
  ARRANGE_MOD = 5,
  ARRANGE_PERCENT = 6,
};

// Applies the flow's pending entries (in order) to the command; nothing for
// no flow. The caller empties the list.
void ApplyFlowArrange(cEdCommand& command, cChara& chara, cFlowRun* flow);
// Applies player 1's pending item entries to an item-effect command.
void ApplyItemArrange(cEdCommand& command, cChara& player1, const cArrangeList& list);
void ApplyArrange(cEdCommand& command, const cArrangeEntry& entry, cChara& chara);

// An arrange changes the item definition in its palette for the rest of the
// play. Every stage start puts the changed records back as they were loaded,
// so a retry and a replay start from the loaded stage: call this at every
// start, before the runtime is built from the stage.
void RestoreArrangedItems();
// The stage palette and placements were replaced by a newly loaded stage:
// what was noted for them no longer applies (the common palette's notes stay).
void ForgetStageArrangedItems();
