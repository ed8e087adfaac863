/*
 * Replaces the global operator new and delete with forms built on malloc and free that can fail a
 * chosen allocation or note the largest size asked for. The two guard classes hold no data
 * themselves: they set and clear thread-local variables, which FailingAllocate reads at each
 * allocation. A guard therefore acts on the thread that made it, and two of the same class on one
 * thread share one state instead of nesting.
 */
#include "tools/testing/failing_new.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// Per thread, so that an allocation of another thread neither counts nor fails.
thread_local uint64_t t_nLeft = 0;  // 0: none to fail
thread_local bool t_bForGood = false;
thread_local bool t_bFailed = false;
thread_local bool t_bWatching = false;  // cLargestAllocation
thread_local size_t t_nLargest = 0;

void* FailingAllocate(size_t size) {
  // Noted before the failure check, so a refused request counts too; an aligned one counts with
  // its padding.
  if (t_bWatching && size > t_nLargest) t_nLargest = size;
  // With 3 left, two calls succeed and the third reaches 0 and fails. Setting the count back to 1
  // makes the next call fail as well.
  if (t_nLeft && --t_nLeft == 0) {
    t_bFailed = true;
    if (t_bForGood) t_nLeft = 1;
    return nullptr;
  }
  // malloc(0) may return null, which the callers would take for a failure.
  return malloc(size ? size : 1);
}

// Aligned blocks are taken from malloc too, so that every block goes back
// through free: the pointer malloc gave lies just before the block.
void* FailingAllocateAligned(size_t size, std::align_val_t al) {
  const size_t align = static_cast<size_t>(al) < sizeof(void*) ? sizeof(void*) : static_cast<size_t>(al);
  void* raw = FailingAllocate(size + align + sizeof(void*));
  if (!raw) return nullptr;
  // The mask needs a power of two. With 8-byte pointers, raw 1008 and align 64 give 1079, rounded
  // down to 1024; the saved pointer fills 1016 to 1023.
  uintptr_t at = (reinterpret_cast<uintptr_t>(raw) + sizeof(void*) + align - 1) & ~(uintptr_t{align} - 1);
  memcpy(reinterpret_cast<void*>(at - sizeof(void*)), &raw, sizeof(void*));
  return reinterpret_cast<void*>(at);
}
void FailingFreeAligned(void* p) {
  // Deleting null is allowed, and there is no saved pointer before it to read.
  if (!p) return;
  void* raw;
  memcpy(&raw, static_cast<char*>(p) - sizeof(void*), sizeof(void*));
  free(raw);
}

void* FailingOrThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

namespace testing_util {
// An n of 0 fails nothing.
cFailingAllocation::cFailingAllocation(uint64_t n, bool forGood) {
  t_bFailed = false;
  t_bForGood = forGood;
  t_nLeft = n;
}
// A zero count also ends a `forGood` run, as the count is tested first.
cFailingAllocation::~cFailingAllocation() { t_nLeft = 0; }
bool cFailingAllocation::Failed() const { return t_bFailed; }

cLargestAllocation::cLargestAllocation() {
  t_nLargest = 0;
  t_bWatching = true;
}
cLargestAllocation::~cLargestAllocation() { t_bWatching = false; }
size_t cLargestAllocation::Bytes() const { return t_nLargest; }
}  // namespace testing_util

// Every form is replaced, so that none of the runtime's (the sanitizers'
// among them) is linked beside these.
void* operator new(size_t n) { return FailingOrThrow(FailingAllocate(n)); }
void* operator new[](size_t n) { return FailingOrThrow(FailingAllocate(n)); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return FailingAllocate(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return FailingAllocate(n); }
void* operator new(size_t n, std::align_val_t a) { return FailingOrThrow(FailingAllocateAligned(n, a)); }
void* operator new[](size_t n, std::align_val_t a) { return FailingOrThrow(FailingAllocateAligned(n, a)); }
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return FailingAllocateAligned(n, a); }
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return FailingAllocateAligned(n, a); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { free(p); }
// Aligned blocks must come here: their address is not the one malloc gave.
void operator delete(void* p, std::align_val_t) noexcept { FailingFreeAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { FailingFreeAligned(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { FailingFreeAligned(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { FailingFreeAligned(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { FailingFreeAligned(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { FailingFreeAligned(p); }
