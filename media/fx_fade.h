#pragma once
// Fade steps and palette maths of the drawing layer, without a device.
#include <cstdint>

#include "media/fx_kernels.h"
#include "media/pixel_view.h"

// Degrees to radians for fades and waves.
constexpr double kFxFadeDegToRad = 0.017453292519943295;

// One fade's angle in degrees: 90 shows the plain picture, 0 the fade colour.
// A fade-out runs from 90 down to 0, a fade-in from 0 up to 90; each call of a
// fade draws the current angle, then advances it.
struct FxFade {
  double m_dAngle;
  int32_t m_bOut;  // 1 fade-out, 0 fade-in

  static FxFade Out() { return FxFade{90.0, 1}; }
  static FxFade In() { return FxFade{0.0, 0}; }

  // The angle of a fade that has not drawn its first step (where a screen copy is taken).
  bool AtStart() const { return m_dAngle == (m_bOut ? 90.0 : 0.0); }
  // Applies the immediate flag: jumps to the end state.
  void Immediate() { m_dAngle = m_bOut ? 0.0 : 90.0; }
  // Moves the angle by `speed` towards its end, clamped there. When the angle
  // was already at its end the fade restarts and 1 is returned.
  int Advance(double speed);
};

// Strength of an angle: trunc(256 x sin) for DirectDraw levels (0-256) and
// 255 - trunc(255 x sin) for the alpha of the Direct3D black quad.
int FxFadeLevel(double angle);
int FxFadeAlpha(double angle);

// Palette blend: entries first..last become (source x w + colour x (256 - w)) >> 8,
// flags 1. A range outside 0..255 is cut to it.
void FxBlendPalette(FxPalEntry* dst, int first, int last, int weight, uint8_t r, uint8_t g, uint8_t b,
                    const FxPalEntry* src);

// Palette rotation: copies all 256 entries of src, then moves first..last by
// count, up (direction 0) or down (1). A count beyond the range length turns
// it by count modulo the length; a bad range or count leaves only the copy.
void FxRotatePalette(FxPalEntry* dst, int first, int last, int count, int direction,
                     const FxPalEntry* src);

// A palette entry holding channel-range values as a 16-bit pixel.
uint16_t FxPalToRGB16(const FxPalEntry& e, const FxChannels& fmt);

// Shift and maximum of one channel mask: shift = zero bits below the lowest set
// bit (at most bitCount), max = mask >> shift.
void FxChannelFromMask(uint32_t mask, int bitCount, int32_t* shift, int32_t* max);

// Fills the palette from the 16 x 16 colour square at rows 8-23, columns 0-15
// of a locked palette bitmap (entry n: row 8 + n / 16, column n % 16).
void FxPaletteFromSquare(FxPalEntry* pal, const FxPixelView& view, const FxMode& mode);

// Reads a 65536-byte blend table. 0 when the file cannot be opened or is
// shorter; the buffer is then left as it was.
int FxLoadRawFile(uint8_t* buffer, const char* path);
constexpr int kFxBlendTableSize = 65536;
