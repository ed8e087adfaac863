#pragma once
// Row stride of the cell grids of stages and the world map: rows start at
// multiples of a power of two so that a cell index is (row << shift) + column.
#include <cstdint>

// The number of halvings of width - 1 until it reaches 0; width 20 gives 5
// (pitch 32), width 1 gives 0 (pitch 1). Widths of 0 or less give 0.
inline int32_t GridShiftFor(int32_t width) {
  int32_t shift = 0;
  for (int32_t n = width - 1; n > 0; n /= 2) ++shift;
  return shift;
}

inline int32_t GridPitchFor(int32_t width) { return int32_t{1} << GridShiftFor(width); }
