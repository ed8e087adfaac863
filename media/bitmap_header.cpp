#include "media/bitmap_header.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/bitmap_file.h"
#include "foundation/file_io.h"

namespace {

int Parse(const uint8_t* d, size_t have, int64_t fileSize, BMPHEADER* out, BMPROWS* rows, int* check) {
  BITMAPFILELAYOUT layout;
  *check = CheckBitmapBytes(d, have, fileSize, &layout);
  if (*check != BITMAPFILE_OK) return 0;
  out->nWidth = layout.nWidth;
  out->nHeight = layout.nHeight;
  out->nBitCount = layout.nBitCount;
  *rows = BMPROWS{layout.nPixelOffset, layout.bTopDown, layout.nCompression};
  // Bitfield masks come only with deeper pictures, which have no table.
  for (int64_t i = 0; i < layout.nColourCount; ++i) {
    const uint8_t* bgr = d + layout.nColourOffset + i * layout.nColourEntry;
    out->Colors[i][0] = bgr[2];
    out->Colors[i][1] = bgr[1];
    out->Colors[i][2] = bgr[0];
  }
  out->nColors = static_cast<int32_t>(layout.nColourCount);
  return 1;
}

}  // namespace

int ParseBitmapHeader(const uint8_t* lpData, size_t nHave, int64_t nFileSize, BMPHEADER* lpHeader, BMPROWS* lpRows,
                      int* lpnCheck) {
  BMPROWS rows;
  int check = BITMAPFILE_FOREIGN;
  memset(lpHeader, 0, sizeof(*lpHeader));
  const int ok = Parse(lpData, nHave, nFileSize, lpHeader, &rows, &check);
  if (!ok) memset(lpHeader, 0, sizeof(*lpHeader));
  if (lpRows) *lpRows = ok ? rows : BMPROWS{};
  if (lpnCheck) *lpnCheck = check;
  return ok;
}

int ReadBitmapHeader(const char* lpszFile, BMPHEADER* lpHeader, int* lpnCheck) {
  memset(lpHeader, 0, sizeof(*lpHeader));
  if (lpnCheck) *lpnCheck = BITMAPFILE_MISSING;
  // The headers and a colour table, not the rows.
  std::vector<uint8_t> head;
  int64_t size = 0;
  if (!ReadBitmapHead(lpszFile, &head, &size)) return 0;
  return ParseBitmapHeader(head.data(), head.size(), size, lpHeader, nullptr, lpnCheck);
}
