/*
 * Turns a bitmap file into a GDI section: the reader checks the file and yields header, colour
 * table and rows, and the rows are copied in once the system has allocated the section's own bits.
 */
#include "foundation/win/dib_file_win.h"

#include <cstring>
#include <vector>

#include "foundation/bitmap_file.h"

HBITMAP CreateBottomUpSection(const char* lpszFile, void (*lpfnTable)(RGBQUAD* lpTable, int nCount), int* lpnCheck) {
  BOTTOMUPDIB dib;
  const int check = ReadBottomUpDib(lpszFile, &dib);
  if (lpnCheck) *lpnCheck = check;
  if (check != BITMAPFILE_OK) return nullptr;
  // The table lies at the end of the header and masks, 4-byte aligned in a buffer of RGBQUADs.
  std::vector<RGBQUAD> info((dib.Info.size() + sizeof(RGBQUAD) - 1) / sizeof(RGBQUAD));
  memcpy(info.data(), dib.Info.data(), dib.Info.size());
  // The table is found by counting back from the end: with 1064 bytes of Info and 256 colours it
  // starts at byte 40.
  if (lpfnTable && dib.nColourCount > 0)
    lpfnTable(reinterpret_cast<RGBQUAD*>(reinterpret_cast<uint8_t*>(info.data()) + dib.Info.size()) - dib.nColourCount,
              dib.nColourCount);
  void* bits = nullptr;
  HBITMAP section =
      CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section || !bits) {
    if (section) DeleteObject(section);
    return nullptr;
  }
  memcpy(bits, dib.Rows.data(), dib.Rows.size());
  return section;
}
