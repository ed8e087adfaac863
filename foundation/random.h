#pragma once
// The program's random numbers. Recorded plays replay from a stored seed, so
// the sequence is fixed: each thread keeps its own 32-bit state (initially 1);
// a draw sets state = state * 214013 + 2531011 (mod 2^32) and yields bits 16
// to 30 of the new state (0 to 32767). The same in every build.
#include <cstdint>

constexpr int kRandMax = 32767;

// Seeds the calling thread's generator.
void SeedRandom(uint32_t seed);
// One draw of the calling thread's generator.
int DrawRandom();
// A number between a and b inclusive, in either order. Ranges wider than
// 32768 values yield their lowest 32768 values.
int RandRange(int a, int b);
// The calling thread's generator state (what the next draw starts from).
uint32_t RandomState();

// Makes `state` the calling thread's generator while it lives, then stores
// what it became back into `state` and puts the thread's own state back: draws
// made meanwhile leave the thread's sequence as it was.
class cRandomScope {
 public:
  explicit cRandomScope(uint32_t& state) : m_rState(state), m_nSaved(RandomState()) { SeedRandom(state); }
  ~cRandomScope() {
    m_rState = RandomState();
    SeedRandom(m_nSaved);
  }
  cRandomScope(const cRandomScope&) = delete;
  cRandomScope& operator=(const cRandomScope&) = delete;

 private:
  uint32_t& m_rState;
  uint32_t m_nSaved;
};
