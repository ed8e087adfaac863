// What the readers leave when the memory runs out at each of their
// allocations in turn. A program of its own: it replaces the global operator
// new (tools/testing/failing_new.cpp), which slows every other test down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <iterator>
#include <new>
#include <vector>

#include "foundation/bitmap_file.h"
#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/unread_files.h"
#include "tools/testing/bmp_bytes.h"
#include "tools/testing/failing_new.h"
#include "tools/testing/open_files.h"
#include "tools/testing/run_length_bitmaps.h"

// Memory that runs out at any allocation of a reader leaves its file closed:
// on Windows a file held open can be neither replaced nor removed, and a
// save that reads a leftover .tmp with its loader could not move it away.
TEST(BitmapMemory, ReadersOutOfMemoryLeaveTheFileClosed) {
  // Runs past the head of the file (a run per pixel), walked a block at a time; stored rows.
  const auto pixel = [](int x, int y) { return (x + y) & 255; };
  const std::vector<uint8_t> files[] = {
      run_length::File(8, 40, run_length::ImageProgramRuns(8, 300, 20, pixel, 20, false), 300, 20),
      MakeBmpBytes(BmpSpec(300, 20, 24))};
  const char* path = "bitmap_file_memory.bmp";
  using Reader = int (*)(const char*);
  const Reader readers[] = {
      [](const char* p) {
        std::vector<uint8_t> head;
        return CheckBitmapFile(p, nullptr, &head);
      },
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
        const size_t before = testing_util::OpenDescriptors();
        {
          testing_util::cFailingAllocation fail(n);
          try {
            readers[r](path);
          } catch (const std::bad_alloc&) {
            // Told by the caller's own steps; the file must be closed all the same.
          }
          failed = fail.Failed();
        }
        EXPECT_FALSE(testing_util::LeftOpen(path, before));
      }
      EXPECT_FALSE(failed) << "reader " << r << " allocates without end";
    }
  }
  remove(path);
}

// A run-length stream is walked as it is read, a block at a time: a picture
// is read or checked holding no more of its stream than a block, however
// long the stream. Here 16 MB of moves by nothing over a picture of 40 x 2,
// and noise in stored runs, a stream a little longer than its picture.
TEST(BitmapMemory, ReadersHoldNoMoreOfAStreamThanABlock) {
  using run_length::Append;
  using run_length::Codes;
  std::vector<uint8_t> moves = Codes({40, 7, 0, 0});
  moves.resize(moves.size() + (size_t(16) << 20), 0);
  for (size_t at = 4; at < moves.size(); at += 4) moves[at + 1] = 2;
  Append(moves, Codes({0, 0, 0, 1}));
  std::vector<uint8_t> noise;
  for (int y = 0; y < 1000; ++y) {
    for (int x = 0; x < 600; x += 200) {
      Append(noise, Codes({0, 200}));
      for (int i = 0; i < 200; ++i) noise.push_back(static_cast<uint8_t>((x + i) * 31 + y * 17));
    }
    Append(noise, Codes({0, 0}));
  }
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    size_t picture;
  } cases[] = {
      {"moves by nothing", run_length::File(8, 40, moves, 40, 2), 40 * 2},
      {"stored runs", run_length::File(8, 40, noise, 600, 1000), 600 * 1000},
  };
  const char* path = "bitmap_file_stream.bmp";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteBytesTo(path, c.bytes));
    ASSERT_GT(c.bytes.size(), size_t(1) << 19);
    {
      testing_util::cLargestAllocation largest;
      EXPECT_EQ(CheckBitmapFile(path, nullptr), BITMAPFILE_OK);
      EXPECT_LE(largest.Bytes(), size_t(1) << 18);
    }
    {
      testing_util::cLargestAllocation largest;
      EXPECT_STREQ(BitmapFailureText(path, "other"), "other");
      EXPECT_LE(largest.Bytes(), size_t(1) << 18);
    }
    BOTTOMUPDIB dib;
    {
      testing_util::cLargestAllocation largest;
      EXPECT_EQ(ReadBottomUpDib(path, &dib), BITMAPFILE_OK);
      EXPECT_LE(largest.Bytes(), std::max(c.picture, size_t(1) << 18));
    }
    EXPECT_EQ(dib.Rows.size(), c.picture);
  }
  remove(path);
}

// The system lines going into their place of the report, with the memory
// running out at any allocation: the report is left closed, and holds every
// line it had, with the lines or without.
TEST(ReportMemory, AFillingOutOfMemoryLeavesTheReportClosedAndWhole) {
  const char* path = "report_memory.txt";
  const auto read = [&] {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  bool failed = true;
  for (uint64_t n = 1; failed && n < 1000; ++n) {
    SCOPED_TRACE(testing::Message() << "allocation " << n);
    ASSERT_EQ(InitReport(path), 1);
    WriteReport("App");
    HoldReportPlace();
    // More than a string holds without memory of its own, so that reading the report allocates.
    for (int i = 0; i < 100; ++i) WriteReport("later %d", i);
    const std::string before = read();
    const size_t open = testing_util::OpenDescriptors();
    {
      testing_util::cFailingAllocation fail(n);
      try {
        FillReportPlace("OS : x\nCPU : y\n");
      } catch (const std::bad_alloc&) {
        // The block is the filling's to lose; the report and its file are not.
      }
      failed = fail.Failed();
    }
    const std::string after = read();
#ifdef _WIN32
    const std::string block = "OS : x\r\nCPU : y\r\n";
#else
    const std::string block = "OS : x\nCPU : y\n";
#endif
    const size_t place = before.find("later 0");
    ASSERT_NE(place, std::string::npos);
    EXPECT_TRUE(after == before || after == before.substr(0, place) + block + before.substr(place)) << after;
    EXPECT_FALSE(testing_util::LeftOpen(path, open));
  }
  EXPECT_FALSE(failed) << "the filling allocates without end";
  remove(path);
}

namespace {
bool MarkLostForWantOfMemory() {
  const char* first = "memory_unread_first.dat";
  NoteLoadResult(first, LOAD_FAILED);
  {
    testing_util::cFailingAllocation fail(1);
    NoteLoadResult("memory_unread_second.dat", LOAD_FAILED);
    if (!fail.Failed()) return false;
  }
  return IsUnreadFile(first) && IsUnreadFile("memory_unread_second.dat") && IsUnreadFile("any_other.dat");
}
}  // namespace

// A file's load failed and its mark could not be kept for want of memory:
// every file counts as unread from then on, so that no save the program
// makes by itself goes over the one that lost its mark. In a process of its
// own: the answer holds for the rest of the run.
TEST(UnreadMarkMemory, AMarkThatCannotBeKeptMakesEveryFileUnread) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exit(MarkLostForWantOfMemory() ? 0 : 1), ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}
