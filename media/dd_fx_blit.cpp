// Effect blits: the geometry of media/fx_geometry.h drawn with the layer's blits and fills.
#include "media/dd_fx.h"
#include "media/fx_geometry.h"

namespace {

// The handles start as DDSURFACEDATA pointers in the functions below, and this cast only turns
// them back. No other kind of pointer may be passed as a surface.
DDSURFACEDATA* SD(FxSurface s) { return static_cast<DDSURFACEDATA*>(s); }

// Lets the geometry code draw without knowing the layer: the Fx functions work out the pieces and
// call back here for each blit or fill. It has no state of its own, so every effect makes one on
// the stack; open batches live in the layer.
class cLayerBlitter : public cFxBlitter {
 public:
  void Blt(FxSurface dst, int x, int y, int w, int h, FxSurface src, int sx, int sy, int flags) override {
    DDBlt(SD(dst), x, y, w, h, SD(src), sx, sy, static_cast<DWORD>(flags));
  }
  void BltScaled(FxSurface dst, int x, int y, int w, int h, FxSurface src, int sx, int sy, int sw, int sh,
                 int flags) override {
    DDBltEx(SD(dst), x, y, w, h, SD(src), sx, sy, sw, sh, static_cast<DWORD>(flags));
  }
  void Fill(FxSurface dst, int x, int y, int w, int h, int colour) override {
    DDFillRect(SD(dst), x, y, w, h, static_cast<DWORD>(colour));
  }
  // DDBeginFillBatch empties the queue, so an effect that calls this must not run inside a fill
  // batch its caller has opened.
  void BeginFills() override { DDBeginFillBatch(); }
  void EndFills() override { DDEndFillBatch(); }
  void BeginBatch() override { DDBeginBatch(0); }
  void EndBatch() override { DDEndBatch(); }
};

// The flags travel through the geometry as int, and Blt and BltScaled cast them back with the same
// bits. Even the top bit survives: 0x80000000 becomes a negative int and then 0x80000000 again.
int Flags(DWORD dwFlags) { return static_cast<int>(dwFlags); }

}  // namespace

void DDDrawFrame(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nThickness, uint32_t dwPalNum) {
  cLayerBlitter b;
  // The mask keeps the palette number within 0 to 255, so 299 becomes 43 and is not reported as
  // out of range.
  FxDrawFrame(b, lpDst, x, y, nWidth, nHeight, nThickness, static_cast<int>(dwPalNum & 0xFF));
}

void DDBltFramed(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nThickness,
                 uint32_t dwPalNum) {
  cLayerBlitter b;
  FxBltFramed(b, lpDst, x, y, nWidth, nHeight, lpSrc, nThickness, static_cast<int>(dwPalNum & 0xFF));
}

void DDDrawNumber(DDSURFACEDATA* lpDst, int x, int y, int nDigitWidth, int nDigitHeight, DDSURFACEDATA* lpStrip,
                  int nStripX, int nStripY, uint32_t dwFlags, int nValue, int nMinDigits, int bCentre) {
  cLayerBlitter b;
  FxDrawNumber(b, lpDst, x, y, nDigitWidth, nDigitHeight, lpStrip, nStripX, nStripY, Flags(dwFlags), nValue,
               nMinDigits, bCentre);
}

void DDBltWave(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nWaves, double dAmplitude, int nPhase,
               int nThickness, DDSURFACEDATA* lpSrc, int sx, int sy, uint32_t dwFlags, int bColumns) {
  cLayerBlitter b;
  FxBltWave(b, lpDst, x, y, nWidth, nHeight, nWaves, dAmplitude, nPhase, nThickness, lpSrc, sx, sy, Flags(dwFlags),
            bColumns);
}

void DDBltSplit(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nThickness, int nOffset,
                DDSURFACEDATA* lpSrc, int sx, int sy, uint32_t dwFlags, int bColumns) {
  cLayerBlitter b;
  FxBltSplit(b, lpDst, x, y, nWidth, nHeight, nThickness, nOffset, lpSrc, sx, sy, Flags(dwFlags), bColumns);
}

void DDBltTurn(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpFront, int fx, int fy,
               DDSURFACEDATA* lpBack, int bx, int by, int nSrcWidth, int nSrcHeight, uint32_t dwFlags, int nPhase,
               int nMode) {
  cLayerBlitter b;
  FxBltTurn(b, lpDst, x, y, nWidth, nHeight, lpFront, fx, fy, lpBack, bx, by, nSrcWidth, nSrcHeight, Flags(dwFlags),
            nPhase, nMode);
}

void DDBltBurst(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                int nDistance, uint32_t dwFlags) {
  cLayerBlitter b;
  FxBltBurst(b, lpDst, x, y, nWidth, nHeight, lpSrc, sx, sy, nDistance, Flags(dwFlags));
}

void DDBltCircle(DDSURFACEDATA* lpDst, int cx, int cy, int nHalfWidth, int nHalfHeight, int nRadius, int nStep,
                 DDSURFACEDATA* lpSrc, int scx, int scy, uint32_t dwFlags) {
  // This function reads the source record itself, so null must be turned away before the aliases
  // are resolved.
  if (nRadius <= 0 || nStep <= 0 || !lpDst || !lpSrc) return;
  DDResolveAlias(&lpDst);
  // Must come before lpSrc->nWidth is read below, so that the width passed on is that of the real
  // record and not of its alias.
  DDResolveAlias(&lpSrc);
  cLayerBlitter b;
  // The last argument tells the geometry whether Direct3D is the active back end.
  FxBltCircle(b, lpDst, cx, cy, nHalfWidth, nHalfHeight, nRadius, nStep, lpSrc, scx, scy, lpSrc->nWidth,
              Flags(dwFlags), g_lpDTCon != nullptr);
}
