#pragma once
// Screen effects of the drawing layer as its callers see them: fades and
// palette effects, effect blits, colour change and half transparency, blur,
// mosaic, lens and rotation. Portable declarations; media/dd_fx.h has the
// Windows back ends' own helpers.
#include <cstdint>

#include "media/draw_base.h"

// The colour-mixing table of the current palette on 8-bit DirectDraw screens:
// byte [a x 256 + b] is the index shown for the mix of colours a and b.
extern uint8_t g_BlendTable[65536];

// ---- Fades and palette effects ------------------------------------------------

// One step of a fade per call; 1 when this call completed the fade. On
// Direct3D a black quad of growing alpha; on DirectDraw the palette (8 bits)
// or a copy of the screen taken at the first step is blended to the colour.
bool DDFadeOut(DDPALENTRY* lpPalette, int nFirst, int nLast, int nRed, int nGreen, int nBlue, double dSpeed,
               DDPALENTRY* lpSrcPalette, bool bImmediate);
bool DDFadeIn(DDPALENTRY* lpPalette, int nFirst, int nLast, int nRed, int nGreen, int nBlue, double dSpeed,
              DDPALENTRY* lpSrcPalette, bool bImmediate);
void DDBlendPalette(DDPALENTRY* lpDst, int nFirst, int nLast, int nWeight, int nRed, int nGreen, int nBlue,
                    DDPALENTRY* lpSrc);
void DDRotatePalette(DDPALENTRY* lpDst, int nFirst, int nLast, int nCount, int nDirection, DDPALENTRY* lpSrc);
bool DDLoadRawFile(uint8_t* lpBuffer, const char* lpszFile);
int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, uint8_t bRed,
                  uint8_t bGreen, uint8_t bBlue);
int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nAlpha,
                  uint8_t bRed, uint8_t bGreen, uint8_t bBlue);

// ---- Effect blits -----------------------------------------------------------------

void DDDrawFrame(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nThickness, uint32_t dwPalNum);
void DDBltFramed(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nThickness,
                 uint32_t dwPalNum);
// A negative value is drawn as 0 (the strip has no minus sign).
void DDDrawNumber(DDSURFACEDATA* lpDst, int x, int y, int nDigitWidth, int nDigitHeight, DDSURFACEDATA* lpStrip,
                  int nStripX, int nStripY, uint32_t dwFlags, int nValue, int nMinDigits, int bCentre);
void DDBltWave(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nWaves, double dAmplitude, int nPhase,
               int nThickness, DDSURFACEDATA* lpSrc, int sx, int sy, uint32_t dwFlags, int bColumns);
void DDBltSplit(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nThickness, int nOffset,
                DDSURFACEDATA* lpSrc, int sx, int sy, uint32_t dwFlags, int bColumns);
void DDBltTurn(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpFront, int fx, int fy,
               DDSURFACEDATA* lpBack, int bx, int by, int nSrcWidth, int nSrcHeight, uint32_t dwFlags, int nPhase,
               int nMode);
void DDBltBurst(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                int nDistance, uint32_t dwFlags);
void DDBltCircle(DDSURFACEDATA* lpDst, int cx, int cy, int nHalfWidth, int nHalfHeight, int nRadius, int nStep,
                 DDSURFACEDATA* lpSrc, int scx, int scy, uint32_t dwFlags);

// ---- Per-pixel effects ------------------------------------------------------------

bool DDBltColorChange(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx,
                      int sy, uint32_t dwFlags, DDPALENTRY* lpPalette, uint8_t* lpBlendTable, uint8_t bColor,
                      int nLevel);
bool DDBltAlpha(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                uint32_t dwFlags, uint8_t* lpBlendTable, int nAlpha);
bool DDBltHalfAlpha(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                    uint32_t dwFlags, uint8_t* lpBlendTable);
bool DDBltBlur(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nRadiusX, int nRadiusY,
               DDSURFACEDATA* lpSrc, int sx, int sy, uint32_t dwFlags);
bool DDBltMosaic(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nBlock, DDSURFACEDATA* lpSrc, int sx,
                 int sy, uint32_t dwFlags);
bool DDBltLens(DDSURFACEDATA* lpDst, int cx, int cy, int nRadius, int nDistance, DDSURFACEDATA* lpSrc, int scx,
               int scy, uint32_t dwFlags, int bClear);
// The pivot (px, py) of the source rectangle lands on (x, y) on both paths.
bool DDBltRotate(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int px, int py, int nAngle,
                 DDSURFACEDATA* lpSrc, int sx, int sy, uint32_t dwFlags);
