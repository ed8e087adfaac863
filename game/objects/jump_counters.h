#pragma once
// The counters of a running jump command that the jump handler and the
// characters' jumps share: substeps counted by the handler and whether the
// jump has started (the command's first two counters).
#include <cstdint>

#include "game/objects/flow_run.h"

inline int32_t& JumpFrames(cCmdRun& rc) { return rc.m_nCounter[0]; }
inline int32_t& JumpStarted(cCmdRun& rc) { return rc.m_nCounter[1]; }
