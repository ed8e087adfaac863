#pragma once
// Start-up milestones named by portable code (a scene's first entry, say):
// a Windows program hands them to its start-up trace
// (foundation/win/startup_trace.h); without a sink a mark does nothing.
typedef void (*StartupMarkSink)(const char* lpszName);
void SetStartupMarkSink(StartupMarkSink pfnSink);
void MarkStartupStep(const char* lpszName);
