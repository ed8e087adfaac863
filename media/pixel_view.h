#pragma once
// A locked surface as the per-pixel effects see it, and the rules of the screen
// the effects run on. Nothing here needs a device, so every effect can be run
// on plain memory in tests and benchmarks.
#include <cstdint>
#include <cstring>

// Channel layout of a pixel: value of a channel = (pixel >> shift) & max.
// Same order as the drawing layer's PIXELCHANNELS, so one can be copied into
// the other field by field.
struct FxChannels {
  int32_t nShiftR, nShiftG, nShiftB, nShiftA;
  int32_t nMaxR, nMaxG, nMaxB, nMaxA;
};

// Pixels of one locked surface. nPitch is in bytes; nBpp is 8, 16, 24 or 32.
struct FxPixelView {
  uint8_t* lpBits = nullptr;
  int32_t nPitch = 0;
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  int32_t nBpp = 0;

  uint8_t* Row(int y) const { return lpBits + static_cast<intptr_t>(y) * nPitch; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < nWidth && y < nHeight; }
  int BytesPerPixel() const { return nBpp / 8; }
};

enum : int32_t { kFxDirectDraw = 0, kFxDirect3D = 1 };

// A 16-bit Direct3D texel is drawn by the pixel paths (blits and effects alike)
// when one of these bits is set: the alpha bit of A1R5G5B5 and one red bit.
// Texels made transparent by the colour key are 0 in every bit.
constexpr uint32_t kTexel16Opaque = 0xA000u;

// What an effect needs to know about the screen besides the two views.
struct FxMode {
  int32_t nBackEnd = kFxDirectDraw;
  // Layout of the pixels the layer writes (textures on Direct3D, the screen on DirectDraw).
  FxChannels Fmt = {};
  // Layout of the 16-bit full-screen Direct3D back buffer (R5G6B5, no alpha).
  FxChannels Back = {};
  // The destination is that back buffer: results are placed with Back's shifts,
  // green doubled.
  int32_t bFullScreenBack = 0;
  // DirectDraw: the pixel value (palette index at 8 bits) of the transparent colour.
  uint32_t dwTransPixel = 0;
};

// Pixel access by bytes per pixel. 24-bit pixels are three bytes, blue first.
inline uint32_t FxGetPixel(const uint8_t* p, int bytes) {
  switch (bytes) {
    case 1: return p[0];
    case 2: { uint16_t v; memcpy(&v, p, 2); return v; }
    case 3: return p[0] | (p[1] << 8) | (static_cast<uint32_t>(p[2]) << 16);
    default: { uint32_t v; memcpy(&v, p, 4); return v; }
  }
}

inline void FxPutPixel(uint8_t* p, int bytes, uint32_t v) {
  switch (bytes) {
    case 1: p[0] = static_cast<uint8_t>(v); break;
    case 2: { uint16_t w = static_cast<uint16_t>(v); memcpy(p, &w, 2); break; }
    case 3: p[0] = static_cast<uint8_t>(v); p[1] = static_cast<uint8_t>(v >> 8);
            p[2] = static_cast<uint8_t>(v >> 16); break;
    default: memcpy(p, &v, 4); break;
  }
}
