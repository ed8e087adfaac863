#pragma once
// The project palette and the transparency settings of the editor's drawing
// layer. The project's loading sets them once; bitmaps made afterwards show
// them, bitmaps made before keep the colour table they were made with.
#include <cstdint>

// 256 entries of blue, green, red, reserved: a BMP colour table.
extern uint8_t g_GdiPalette[256][4];
// The transparent colour of 8-bit images: bytes blue, green, red, 0.
extern uint32_t g_GdiTransColor;
extern uint8_t g_GdiTransIndex;
// The index written for the opaque pixels of an 8-bit mask; its colour must
// be black for masked drawing to work.
extern uint8_t g_GdiMaskIndex;
// The transparent colour of 24- and 32-bit images: bytes red, green, blue.
extern uint32_t g_GdiTransColor24;

// The project palette of a picture file, as the game takes it (its palette
// load, media/dd_palette.cpp), into 256 entries: an 8-bit picture gives its
// colour table (the entries it lacks black), as the game's palette screen
// takes it; a picture of any other depth has no table of 256 colours, and
// gives the colours of its palette square, the pixels of rows 8-23 and
// columns 0-15 (entry n in row 8 + n / 16, column n % 16), as the game takes
// the palette on every screen of more colours. `topLeft` (may be null) gets
// the colour of the picture's top-left pixel (bytes blue, green, red, 0):
// the transparent colour. 0 when the file cannot be opened, is damaged, is no
// bitmap the game reads, or holds no palette square (kPaletteSquareMissing);
// *check (when given) says which, and the palette is then left as it was.
constexpr int kPaletteSquareMissing = 16;
int ReadBmpPalette(uint8_t (*palette)[4], const char* fileName, int* check = nullptr, uint32_t* topLeft = nullptr);
int LoadGdiPalette(const char* fileName, int* check = nullptr, uint32_t* topLeft = nullptr);
// The text of the box for a palette picture ReadBmpPalette did not take, a
// printf format taking its path; `missing` (the caller's own) when it could
// not be opened.
const char* PaletteCheckText(int check, const char* missing);


// Stores the colour (bytes blue, green, red, 0) and the index of the first
// palette entry of that colour; without one the index stays.
void SetGdiTransColor(const uint32_t* colour);
void SetGdiTransColor24(const uint32_t* colour);
// The index of the first palette entry of the colour (bytes blue, green,
// red); unchanged when none has it.
void SetGdiMaskIndex(const uint8_t* bgr);
