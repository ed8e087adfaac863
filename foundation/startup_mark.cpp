/*
 * Holds one program-wide sink; setting another replaces it, null silences marks.
 */
#include "foundation/startup_mark.h"

namespace {
StartupMarkSink s_pfnSink = nullptr;
}

void SetStartupMarkSink(StartupMarkSink pfnSink) { s_pfnSink = pfnSink; }

void MarkStartupStep(const char* lpszName) {
  if (s_pfnSink) s_pfnSink(lpszName);
}
