#include "media/bitmap_header.h"

#include <cstring>
#include <vector>

#include "foundation/bitmap_file.h"

namespace {

// The header of a checked bitmap: its sides, depth and colour table from
// the start of its file.
void Fill(const uint8_t* d, const BITMAPFILELAYOUT& layout, BMPHEADER* out) {
  out->nWidth = layout.nWidth;
  out->nHeight = layout.nHeight;
  out->nBitCount = layout.nBitCount;
  // Bitfield masks come only with deeper pictures, which have no table.
  for (int64_t i = 0; i < layout.nColourCount; ++i) {
    const uint8_t* bgr = d + layout.nColourOffset + i * layout.nColourEntry;
    out->Colors[i][0] = bgr[2];
    out->Colors[i][1] = bgr[1];
    out->Colors[i][2] = bgr[0];
  }
  out->nColors = static_cast<int32_t>(layout.nColourCount);
}

}  // namespace

int ReadBitmapHeader(const char* lpszFile, BMPHEADER* lpHeader, int* lpnCheck) {
  memset(lpHeader, 0, sizeof(*lpHeader));
  // The headers and a colour table; run-length rows are walked as they are
  // read, never held.
  std::vector<uint8_t> head;
  BITMAPFILELAYOUT layout;
  const int check = CheckBitmapFile(lpszFile, &layout, &head);
  if (lpnCheck) *lpnCheck = check;
  if (check != BITMAPFILE_OK) return 0;
  Fill(head.data(), layout, lpHeader);
  return 1;
}
