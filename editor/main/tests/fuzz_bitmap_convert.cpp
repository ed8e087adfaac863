// The bitmap tool's header checks and row conversion over arbitrary bytes:
// the first byte switches transparency and line replacement, the next two
// are the transparent and the line colour, the rest is the file. A file that
// converts gives the plain layout with every row of its header.
#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/main/bitmap_convert.h"
#include "tools/fuzz/alloc_guard.h"

namespace {
uint8_t s_Conversion[256][4];
uint8_t s_Drawing[256][4];

const bool s_bPalettes = [] {
  for (int i = 0; i < 256; ++i) {
    const uint8_t c[4] = {static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 11), static_cast<uint8_t>(255 - i), 0};
    memcpy(s_Conversion[i], c, 4);
    memset(s_Drawing[i], i, 4);
  }
  return true;
}();

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  BITMAPCONVERTSETTINGS s;
  s.bUseTrans = data[0] & 1;
  s.bReplaceLine = (data[0] >> 1) & 1;
  s.nTransIndex = data[1];
  s.nLineFrom = data[2];
  s.nLineTo = data[0];
  data += 3;
  size -= 3;
  SetAllocLimitForInput(size);
  std::vector<uint8_t> out;
  if (ConvertBitmapImage(data, size, s, s_Conversion, s_Drawing, &out) == CONVERT_OK) {
    // Headers, 256 colours, then the rows that the header describes.
    if (out.size() < 54 + 1024 || Le32(out.data() + 10) != 54 + 1024 || Le32(out.data() + 14) != 40) __builtin_trap();
    const int32_t width = static_cast<int32_t>(Le32(out.data() + 18));
    int32_t height = static_cast<int32_t>(Le32(out.data() + 22));
    if (height < 0) height = -height;
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * 8 + 31) / 32 * 4;
    if (out.size() != 54 + 1024 + rowBytes * static_cast<uint64_t>(height)) __builtin_trap();
  }
  ClearAllocLimit();
  return 0;
}
