#pragma once
// A bitmap file made into a bottom-up DIB section by the program's own reader
// (ReadBottomUpDib, foundation/bitmap_file.h), never by the system's loader:
// that one reads rows past the end of a file cut short, leaves the rows of a
// file stored from the top blank (Wine), draws long run-length rows wrong
// and unpacks any size a few bytes claim.
#include <windows.h>

// The section of a bitmap file; lpfnTable, when given, may change the colour
// table first. Null when the file is no bitmap the check takes or no section
// can be made; lpnCheck (may be null) receives the check's result, an
// eBitmapFileCheck (BITMAPFILE_OK when only the section failed).
HBITMAP CreateBottomUpSection(const char* lpszFile, void (*lpfnTable)(RGBQUAD* lpTable, int nCount) = nullptr,
                              int* lpnCheck = nullptr);
