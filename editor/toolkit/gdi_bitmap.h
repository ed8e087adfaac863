#pragma once
// The editor's drawing layer on GDI bitmaps (cGdiBitmap, declared with the
// window framework): the project palette that every 8-bit bitmap it makes
// shows.
#include <cstdint>

// 256 entries of blue, green, red, reserved: a BMP colour table.
extern uint8_t g_GdiPalette[256][4];
