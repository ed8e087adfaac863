/*
 * Keeps one close action per variant for the whole program; a bounds error is formatted and logged
 * before its action runs, and a variant without an action closes nothing.
 */
#include "foundation/checked.h"

#include "foundation/log.h"
#include "foundation/str.h"

namespace {
CloseMainWindowFn s_CloseActions[2] = {nullptr, nullptr};
}

void SetCloseMainWindowAction(eCloseVariant variant, CloseMainWindowFn fn) {
  // Any variant but CLOSE_DESTROY takes slot 0.
  s_CloseActions[variant == CLOSE_DESTROY ? 1 : 0] = fn;
}

void CloseMainWindow(eCloseVariant variant) {
  CloseMainWindowFn fn = s_CloseActions[variant == CLOSE_DESTROY ? 1 : 0];
  if (fn) fn();
}

void ReportBoundsError(char kind, int index, int size, int elementSize, eCloseVariant variant) {
  cString text;
  text.Format(kind == 'L' ? "err L[%d] ( %d , %d )" : "err V[%d] ( %d , %d )", index, size, elementSize);
  WriteLog(text.GetStr());
  WriteReport("%s", text.GetStr());
  CloseMainWindow(variant);
}
