// What the readers leave when the memory runs out at each of their
// allocations in turn. A program of its own: it replaces the global operator
// new (tools/testing/failing_new.cpp), which slows every other test down.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <new>
#include <vector>

#ifndef _WIN32
#include <dirent.h>
#endif

#include "foundation/bitmap_file.h"
#include "foundation/file_io.h"
#include "tools/testing/bmp_bytes.h"
#include "tools/testing/failing_new.h"
#include "tools/testing/run_length_bitmaps.h"

namespace {

#ifndef _WIN32
size_t OpenDescriptors() {
  size_t n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}
#endif

// Whether the reader left the file open: on Windows an open file cannot be
// removed, elsewhere it holds a descriptor more than before.
bool LeftOpen(const char* path, size_t before) {
#ifdef _WIN32
  (void)before;
  return DeleteFileAt(path) != 1;
#else
  (void)path;
  return OpenDescriptors() != before;
#endif
}

}  // namespace

// Memory that runs out at any allocation of a reader leaves its file closed:
// on Windows a file held open can be neither replaced nor removed, and a
// save that reads a leftover .tmp with its loader could not move it away.
TEST(BitmapMemory, ReadersOutOfMemoryLeaveTheFileClosed) {
  // Runs past the head of the file (a run per pixel), which the head then takes in; stored rows.
  const auto pixel = [](int x, int y) { return (x + y) & 255; };
  const std::vector<uint8_t> files[] = {
      run_length::File(8, 40, run_length::ImageProgramRuns(8, 300, 20, pixel, 20, false), 300, 20),
      MakeBmpBytes(BmpSpec(300, 20, 24))};
  const char* path = "bitmap_file_memory.bmp";
  using Reader = int (*)(const char*);
  const Reader readers[] = {
      [](const char* p) {
        std::vector<uint8_t> head;
        int64_t size = 0;
        return ReadBitmapHead(p, &head, &size);
      },
      [](const char* p) { return CheckBitmapFile(p, nullptr); },
      [](const char* p) {
        BOTTOMUPDIB dib;
        return ReadBottomUpDib(p, &dib);
      },
  };
  for (const std::vector<uint8_t>& bytes : files) {
    for (size_t r = 0; r < std::size(readers); ++r) {
      bool failed = true;
      for (uint64_t n = 1; failed && n < 1000; ++n) {
        SCOPED_TRACE(testing::Message() << "reader " << r << ", allocation " << n);
        ASSERT_TRUE(WriteBytesTo(path, bytes));
#ifdef _WIN32
        const size_t before = 0;
#else
        const size_t before = OpenDescriptors();
#endif
        {
          testing_util::cFailingAllocation fail(n);
          try {
            readers[r](path);
          } catch (const std::bad_alloc&) {
            // Told by the caller's own steps; the file must be closed all the same.
          }
          failed = fail.Failed();
        }
        EXPECT_FALSE(LeftOpen(path, before));
      }
      EXPECT_FALSE(failed) << "reader " << r << " allocates without end";
    }
  }
  remove(path);
}
