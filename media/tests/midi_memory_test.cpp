// What the MIDI reader leaves when the memory runs out at each of its
// allocations in turn. A program of its own: it replaces the global operator
// new (tools/testing/failing_new.cpp), which slows every other test down.
#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <vector>

#include "media/midi.h"
#include "tools/testing/bmp_bytes.h"
#include "tools/testing/failing_new.h"
#include "tools/testing/open_files.h"

namespace {

// A format-0 file of one note.
std::vector<uint8_t> OneNote() {
  return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 12,
          0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
}

// The file closed however the reading ends: on Windows a file held open can
// be neither replaced nor removed.
TEST(MidiMemory, AReadOutOfMemoryLeavesTheFileClosed) {
  const char* path = "midi_memory.mid";
  bool failed = true;
  bool loaded = false;
  for (uint64_t n = 1; failed && n < 1000; ++n) {
    SCOPED_TRACE(testing::Message() << "allocation " << n);
    ASSERT_TRUE(WriteBytesTo(path, OneNote()));
    cMidiFile midi(nullptr);
    const size_t open = testing_util::OpenDescriptors();
    int result = -1;
    {
      testing_util::cFailingAllocation fail(n);
      try {
        result = midi.LoadFile(path);
      } catch (const std::bad_alloc&) {
        // Merging the tracks may meet it after the file is closed.
      }
      failed = fail.Failed();
    }
    loaded |= !failed && result == 1;
    EXPECT_FALSE(testing_util::LeftOpen(path, open));
  }
  EXPECT_TRUE(loaded) << "the reader allocates without end";
  remove(path);
}

}  // namespace
