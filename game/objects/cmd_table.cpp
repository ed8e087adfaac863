// The handler of every command kind. Kinds without a handler here only
// occupy their time.
#include "game/objects/cmd_run.h"

CmdHandler CmdHandlerTable[kCmdKindCount] = {};
