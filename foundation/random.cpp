#include "foundation/random.h"

namespace {
thread_local uint32_t t_RandState = 1;
}

void SeedRandom(uint32_t seed) { t_RandState = seed; }

int DrawRandom() {
  t_RandState = t_RandState * 214013u + 2531011u;
  return static_cast<int>((t_RandState >> 16) & 0x7FFF);
}

int RandRange(int a, int b) {
  if (b < a) {
    int t = a;
    a = b;
    b = t;
  }
  // The width in 64 bits: b - a + 1 overflows 32 bits for the widest ranges.
  // Wherever it fits, r % width is the classic unsigned 32-bit result.
  uint64_t width = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
  uint64_t r = static_cast<uint32_t>(DrawRandom());
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r % width));
}

uint32_t RandomState() { return t_RandState; }
