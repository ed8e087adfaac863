#pragma once
// A bitmap file made into a bottom-up DIB section by the program itself, for
// files whose rows the system's loader does not read everywhere: Wine's
// LoadImageA leaves the rows of a file stored from the top blank.
#include <windows.h>

// The section of a whole, uncompressed bitmap file (MakeBottomUpDib,
// foundation/bitmap_file.h); lpfnTable, when given, may change the colour
// table first. Null when the file is no such bitmap or no section can be made.
HBITMAP CreateBottomUpSection(const char* lpszFile, void (*lpfnTable)(RGBQUAD* lpTable, int nCount) = nullptr);
