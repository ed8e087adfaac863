#pragma once
// <chrono> cannot be used here: its "µs" literal has no Shift-JIS form, and
// every file of the tree is compiled with Shift-JIS as execution character set.
#include <algorithm>
#include <cstdio>
#include <functional>
#ifdef _WIN32
#include <windows.h>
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
