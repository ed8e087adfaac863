/*
 * Keeps one copied hook set; SetShellHooks replaces every entry at once.
 */
#include "game/shell/shell_hooks.h"

namespace {
cShellHooks s_Hooks;
}

void SetShellHooks(const cShellHooks& hooks) { s_Hooks = hooks; }
const cShellHooks& GetShellHooks() { return s_Hooks; }
