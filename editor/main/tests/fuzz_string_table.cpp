// A string-table block of a program file that the game finder reads: any
// bytes, any entry.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "editor/main/game_finder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int entry = data[0] % 17;
  std::vector<uint16_t> block((size - 1) / 2);
  if (!block.empty()) memcpy(block.data(), data + 1, block.size() * 2);
  std::u16string text;
  if (ReadStringTableEntry(block.data(), block.size(), entry, &text) && text.size() > block.size()) __builtin_trap();
  return 0;
}
