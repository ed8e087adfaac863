/*
 * Keeps one shared copy of the input operations; installing replaces the whole set.
 */
#include "game/shell/input_hooks.h"

namespace {
cInputHooks s_Hooks;
}

void SetInputHooks(const cInputHooks& hooks) { s_Hooks = hooks; }
const cInputHooks& GetInputHooks() { return s_Hooks; }
