// Arbitrary bytes as a standard MIDI file, read from a file as the player
// reads it: parsing, merging and packing every stream buffer of the result.
#include <cstdint>
#include <string>
#include <vector>

#include "media/midi.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  {
    cMidiFile f;
    if (f.LoadFile(path.c_str())) {
      std::vector<uint8_t> buf(kMidiStreamBufSize);
      uint32_t pos = kMidiImageFirstEvent;
      while (pos < f.ImageEnd()) {
        uint32_t recorded = 0;
        uint32_t used = FillStreamBuffer(f.m_lpImage, f.ImageEnd(), pos, buf.data(), kMidiStreamBufSize, &recorded);
        if (used == 0) break;
        pos += used;
      }
    }
  }
  ClearAllocLimit();
  return 0;
}
