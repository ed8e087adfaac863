// Palette blends and rotations, the same on every back end.
#include "media/dd_fx_base.h"
#include "media/fx_fade.h"

namespace {

// Views the DirectDraw entries in place as the kernel's type, so the kernels write straight into
// the caller's palette. The assert below compares sizes only; the order of the fields must agree
// as well.
FxPalEntry* Pal(DDPALENTRY* p) { return reinterpret_cast<FxPalEntry*>(p); }
static_assert(sizeof(DDPALENTRY) == sizeof(FxPalEntry), "palette entry layout");

}  // namespace

void DDBlendPalette(DDPALENTRY* lpDst, int nFirst, int nLast, int nWeight, int nRed, int nGreen, int nBlue,
                    DDPALENTRY* lpSrc) {
  if (!lpDst || !lpSrc) return;
  FxBlendPalette(Pal(lpDst), nFirst, nLast, nWeight, static_cast<uint8_t>(nRed), static_cast<uint8_t>(nGreen),
                 static_cast<uint8_t>(nBlue), Pal(lpSrc));
}

void DDRotatePalette(DDPALENTRY* lpDst, int nFirst, int nLast, int nCount, int nDirection, DDPALENTRY* lpSrc) {
  if (!lpDst || !lpSrc) return;
  // Any other depth leaves lpDst as it was.
  if (g_nBpp != 8 && g_nBpp != 16 && g_nBpp != 24 && g_nBpp != 32) return;
  FxRotatePalette(Pal(lpDst), nFirst, nLast, nCount, nDirection, Pal(lpSrc));
}
