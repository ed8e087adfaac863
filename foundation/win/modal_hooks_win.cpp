/*
 * Keeps one program-wide pair of callbacks and ties them to a scope's lifetime, skipping unset
 * ones.
 */
#include "foundation/win/modal_hooks.h"

namespace {
ModalHooks s_Hooks;
}  // namespace

void SetModalHooks(const ModalHooks& hooks) { s_Hooks = hooks; }

cModalHooksScope::cModalHooksScope(HWND owner) {
  if (s_Hooks.Enter) s_Hooks.Enter(owner);
}

cModalHooksScope::~cModalHooksScope() {
  if (s_Hooks.Leave) s_Hooks.Leave();
}
