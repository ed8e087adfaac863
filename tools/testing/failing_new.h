#pragma once
// Fails one chosen C++ allocation of the calling thread with std::bad_alloc,
// for tests of what an operation leaves when the memory runs out at each of
// its allocations in turn. A test program that uses it lists
// tools/testing/failing_new.cpp among its sources: it replaces the global
// operator new and delete.
#include <cstddef>
#include <cstdint>

namespace testing_util {

// While it lives, the nth allocation from its start (1: the first) fails;
// `forGood`: every one from the nth on.
class cFailingAllocation {
 public:
  explicit cFailingAllocation(uint64_t n, bool forGood = false);
  ~cFailingAllocation();
  cFailingAllocation(const cFailingAllocation&) = delete;
  cFailingAllocation& operator=(const cFailingAllocation&) = delete;
  // Whether the allocation chosen came, and failed.
  bool Failed() const;
};

// While it lives, the largest single allocation of the calling thread: what
// a reader holds at a time, told apart from what it reads.
class cLargestAllocation {
 public:
  cLargestAllocation();
  ~cLargestAllocation();
  cLargestAllocation(const cLargestAllocation&) = delete;
  cLargestAllocation& operator=(const cLargestAllocation&) = delete;
  size_t Bytes() const;
};

}  // namespace testing_util
