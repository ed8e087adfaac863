#pragma once
// Small helpers the command handlers share.
#include <algorithm>
#include <cstdint>

#include "datamodel/command.h"
#include "game/objects/flow_run.h"
#include "game/objects/play_hooks.h"

// The running command's counters (cleared at every command start).
enum eCmdCounter { COUNTER_FRAME = 0, COUNTER_STARTED = 1 };

inline int32_t& FrameCounter(cCmdRun& rc) { return rc.m_nCounter[COUNTER_FRAME]; }
inline int32_t& StartedFlag(cCmdRun& rc) { return rc.m_nCounter[COUNTER_STARTED]; }

// Parameter i of the command through the checked access: a missing index is
// reported and reads element 0.
inline int32_t CmdParam(const cEdCommand& c, int i) { return const_cast<cEdCommand&>(c).m_Params.At(i); }
inline int32_t CmdParam(const cCmdRun& rc, int i) { return CmdParam(*rc.m_lpCmd, i); }

// Substeps in a tenth of a second (6 frames of n substeps).
inline int TenthSubsteps() { return std::max(6, g_Stage.m_SubSteps6); }
