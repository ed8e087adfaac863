#pragma once
// <chrono> cannot be used here: its "µs" literal has no Shift-JIS form, and
// every file of the tree is compiled with Shift-JIS as execution character set.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <time.h>
#endif

inline double NowMs() {
#ifdef _WIN32
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return 1000.0 * static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
#else
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
#endif
}

// Best of `runs` timings of fn, in milliseconds.
inline double BestMs(int runs, const std::function<void()>& fn) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    double t0 = NowMs();
    fn();
    best = std::min(best, NowMs() - t0);
  }
  return best;
}

// Whether row k is among those a list of indexes picks ("2 5 8", from the
// environment: rows of large pictures take GBs each); every row without one.
inline bool PickedRow(const char* only, int k) {
  if (!only) return true;
  for (const char* at = only; *at;) {
    char* end = nullptr;
    const long n = strtol(at, &end, 10);
    if (end == at) {
      ++at;
      continue;
    }
    if (n == k) return true;
    at = end;
  }
  return false;
}

constexpr double kMegabyte = 1024.0 * 1024.0;

struct cMemory {
  double dCurrent;  // MB resident now
  double dPeak;     // MB resident at most so far
};

inline cMemory ProcessMemory() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof(pmc);
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof(pmc))) return cMemory{0, 0};
  return cMemory{static_cast<double>(pmc.WorkingSetSize) / kMegabyte, static_cast<double>(pmc.PeakWorkingSetSize) / kMegabyte};
#else
  // VmHWM belongs to this program's memory alone; the peak of getrusage also
  // counts the parent that spawned it.
  cMemory m{0, 0};
  FILE* fp = fopen("/proc/self/status", "r");
  if (!fp) return m;
  char line[256];
  long kilobytes = 0;
  while (fgets(line, sizeof(line), fp)) {
    if (sscanf(line, "VmHWM: %ld", &kilobytes) == 1) m.dPeak = static_cast<double>(kilobytes) / 1024.0;
    if (sscanf(line, "VmRSS: %ld", &kilobytes) == 1) m.dCurrent = static_cast<double>(kilobytes) / 1024.0;
  }
  fclose(fp);
  return m;
#endif
}
