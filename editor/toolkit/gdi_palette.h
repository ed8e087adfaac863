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

// The colour table of a BMP file into 256 entries; 0 when the file cannot be
// opened, is damaged, or is no bitmap with a colour table. *check (when
// given) says which: an eBitmapFileCheck (foundation/bitmap_file.h), a
// picture without a table counting as BITMAPFILE_FOREIGN.
int ReadBmpPalette(uint8_t (*palette)[4], const char* fileName, int* check = nullptr);
int LoadGdiPalette(const char* fileName, int* check = nullptr);

// Stores the colour (bytes blue, green, red, 0) and the index of the first
// palette entry of that colour; without one the index stays.
void SetGdiTransColor(const uint32_t* colour);
void SetGdiTransColor24(const uint32_t* colour);
// The index of the first palette entry of the colour (bytes blue, green,
// red); unchanged when none has it.
void SetGdiMaskIndex(const uint8_t* bgr);
