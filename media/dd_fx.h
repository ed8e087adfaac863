#pragma once
// Screen effects of the drawing layer: fades and palette effects, effect blits,
// colour change and half transparency, blur, mosaic, lens and rotation.
// The per-pixel work is done by media/fx_kernels.h on locked surfaces; the
// cutting of effect blits into pieces by media/fx_geometry.h.
#include "media/draw.h"

// The colour-mixing table of the current palette on 8-bit DirectDraw screens:
// byte [a x 256 + b] is the index shown for the mix of colours a and b.
extern BYTE g_BlendTable[65536];

// ---- Fades and palette effects ------------------------------------------------

// One step of a fade per call; 1 when this call completed the fade. On
// Direct3D a black quad of growing alpha; on DirectDraw the palette (8 bits)
// or a copy of the screen taken at the first step is blended to the colour.
bool DDFadeOut(PALETTEENTRY* lpPalette, int nFirst, int nLast, int nRed, int nGreen, int nBlue, double dSpeed,
               PALETTEENTRY* lpSrcPalette, bool bImmediate);
bool DDFadeIn(PALETTEENTRY* lpPalette, int nFirst, int nLast, int nRed, int nGreen, int nBlue, double dSpeed,
              PALETTEENTRY* lpSrcPalette, bool bImmediate);
void DDBlendPalette(PALETTEENTRY* lpDst, int nFirst, int nLast, int nWeight, int nRed, int nGreen, int nBlue,
                    PALETTEENTRY* lpSrc);
void DDRotatePalette(PALETTEENTRY* lpDst, int nFirst, int nLast, int nCount, int nDirection, PALETTEENTRY* lpSrc);
int DDFade_UnPal(DDSURFACEDATA* lpDstSD, int nLevel, int nRed, int nGreen, int nBlue, DDSURFACEDATA* lpSrcSD);
int DDSetPalette_UnPal(PALETTEENTRY* lpPalette, DDSURFACEDATA* lpSD);
WORD DDPalToRGB16(PALETTEENTRY* lpEntry);
void DDGetPixelFormat(PIXELCHANNELS* lpFormat);
bool DDLoadRawFile(BYTE* lpBuffer, const char* lpszFile);
int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                  BYTE bBlue);
int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nAlpha,
                  BYTE bRed, BYTE bGreen, BYTE bBlue);

// ---- Effect blits -----------------------------------------------------------------

void DDDrawFrame(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nThickness, DWORD dwPalNum);
void DDBltFramed(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nThickness,
                 DWORD dwPalNum);
// A negative value is drawn as 0 (the strip has no minus sign).
void DDDrawNumber(DDSURFACEDATA* lpDst, int x, int y, int nDigitWidth, int nDigitHeight, DDSURFACEDATA* lpStrip,
                  int nStripX, int nStripY, DWORD dwFlags, int nValue, int nMinDigits, int bCentre);
void DDBltWave(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nWaves, double dAmplitude, int nPhase,
               int nThickness, DDSURFACEDATA* lpSrc, int sx, int sy, DWORD dwFlags, int bColumns);
void DDBltSplit(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nThickness, int nOffset,
                DDSURFACEDATA* lpSrc, int sx, int sy, DWORD dwFlags, int bColumns);
void DDBltTurn(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpFront, int fx, int fy,
               DDSURFACEDATA* lpBack, int bx, int by, int nSrcWidth, int nSrcHeight, DWORD dwFlags, int nPhase,
               int nMode);
void DDBltBurst(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                int nDistance, DWORD dwFlags);
void DDBltCircle(DDSURFACEDATA* lpDst, int cx, int cy, int nHalfWidth, int nHalfHeight, int nRadius, int nStep,
                 DDSURFACEDATA* lpSrc, int scx, int scy, DWORD dwFlags);

// ---- Per-pixel effects ------------------------------------------------------------

// The record is BackBuffer of a full-screen game (on 16-bit Direct3D screens
// it is R5G6B5 while textures are A1R5G5B5).
bool DDIsFullScreenBack(DDSURFACEDATA* lpSD);
bool DDBltColorChange(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx,
                      int sy, DWORD dwFlags, PALETTEENTRY* lpPalette, BYTE* lpBlendTable, BYTE bColor, int nLevel);
bool DDBltAlpha(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                DWORD dwFlags, BYTE* lpBlendTable, int nAlpha);
bool DDBltHalfAlpha(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                    DWORD dwFlags, BYTE* lpBlendTable);
bool DDBltBlur(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nRadiusX, int nRadiusY,
               DDSURFACEDATA* lpSrc, int sx, int sy, DWORD dwFlags);
bool DDBltMosaic(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nBlock, DDSURFACEDATA* lpSrc, int sx,
                 int sy, DWORD dwFlags);
bool DDBltLens(DDSURFACEDATA* lpDst, int cx, int cy, int nRadius, int nDistance, DDSURFACEDATA* lpSrc, int scx, int scy,
               DWORD dwFlags, int bClear);
// The pivot (px, py) of the source rectangle lands on (x, y) on both paths.
bool DDBltRotate(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int px, int py, int nAngle,
                 DDSURFACEDATA* lpSrc, int sx, int sy, DWORD dwFlags);
