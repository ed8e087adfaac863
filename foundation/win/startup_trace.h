#pragma once
// Start-up milestones for the start-up benchmark (bench/startup_bench): when
// the environment variable TESSALY_STARTUP names a file, each mark appends
// one line "name<TAB>milliseconds since the process started<TAB>working set
// in KiB" to it; without the variable a mark costs one check.
#include <cstdint>

void MarkStartup(const char* lpszName);
// A line of what holds memory: "name<TAB>bytes" (surfaces by kind, sound
// buffers, music), written after the mark it belongs to.
void MarkStartupBytes(const char* lpszName, uint64_t nBytes);
