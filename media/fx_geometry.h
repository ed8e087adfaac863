#pragma once
// Effect blits made of whole blits: frames, digit strips, waves, stripes, the
// turning card, the burst and the circle. They cut a source rectangle into
// pieces and hand each piece to a blitter, so they are the same on both back
// ends and tests can record what would be drawn.
#include <cstdint>

// Surfaces are opaque to the geometry.
using FxSurface = void*;

class cFxBlitter {
 public:
  virtual ~cFxBlitter() = default;
  // Plain blit of w x h from (sx, sy) of src to (x, y) of dst.
  virtual void Blt(FxSurface dst, int x, int y, int w, int h, FxSurface src, int sx, int sy, int flags) = 0;
  // Scaled blit of the sw x sh source rectangle onto the w x h destination rectangle.
  virtual void BltScaled(FxSurface dst, int x, int y, int w, int h, FxSurface src, int sx, int sy, int sw,
                         int sh, int flags) = 0;
  virtual void Fill(FxSurface dst, int x, int y, int w, int h, int colour) = 0;
  virtual void BeginFills() = 0;
  virtual void EndFills() = 0;
  virtual void BeginBatch() = 0;
  virtual void EndBatch() = 0;
};

void FxDrawFrame(cFxBlitter& b, FxSurface dst, int x, int y, int w, int h, int thickness, int colour);
void FxBltFramed(cFxBlitter& b, FxSurface dst, int x, int y, int w, int h, FxSurface src, int thickness,
                 int colour);
// A negative value is drawn as 0: the digit strip has no minus sign, and the
// magnitude would pass for a positive number.
void FxDrawNumber(cFxBlitter& b, FxSurface dst, int x, int y, int digitW, int digitH, FxSurface strip,
                  int stripX, int stripY, int flags, int value, int minDigits, int centre);
void FxBltWave(cFxBlitter& b, FxSurface dst, int x, int y, int w, int h, int waves, double amplitude,
               int phase, int thickness, FxSurface src, int sx, int sy, int flags, int columns);
void FxBltSplit(cFxBlitter& b, FxSurface dst, int x, int y, int w, int h, int thickness, int offset,
                FxSurface src, int sx, int sy, int flags, int columns);
void FxBltTurn(cFxBlitter& b, FxSurface dst, int x, int y, int w, int h, FxSurface front, int fx, int fy,
               FxSurface back, int bx, int by, int sw, int sh, int flags, int phase, int mode);
void FxBltBurst(cFxBlitter& b, FxSurface dst, int x, int y, int w, int h, FxSurface src, int sx, int sy,
                int distance, int flags);
// srcWidth is the source surface's width (the right clip of the spans);
// `scaled` draws each span with the scaled blit (Direct3D), else the plain one.
void FxBltCircle(cFxBlitter& b, FxSurface dst, int cx, int cy, int halfW, int halfH, int radius, int step,
                 FxSurface src, int scx, int scy, int srcWidth, int flags, int scaled);
