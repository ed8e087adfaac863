#pragma once
// Screen effects of the drawing layer on Windows (declared in
// media/dd_fx_base.h) and the helpers only the Windows back ends have. The
// per-pixel work is done by media/fx_kernels.h on locked surfaces; the
// cutting of effect blits into pieces by media/fx_geometry.h.
#include "media/dd_fx_base.h"
#include "media/draw.h"

// ---- Fades and palette effects ------------------------------------------------

int DDFade_UnPal(DDSURFACEDATA* lpDstSD, int nLevel, int nRed, int nGreen, int nBlue, DDSURFACEDATA* lpSrcSD);
int DDSetPalette_UnPal(DDPALENTRY* lpPalette, DDSURFACEDATA* lpSD);
WORD DDPalToRGB16(DDPALENTRY* lpEntry);
void DDGetPixelFormat(PIXELCHANNELS* lpFormat);

// ---- Per-pixel effects ------------------------------------------------------------

// The record is BackBuffer of a full-screen game (on 16-bit Direct3D screens
// it is R5G6B5 while textures are A1R5G5B5).
bool DDIsFullScreenBack(DDSURFACEDATA* lpSD);
