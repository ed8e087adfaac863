#pragma once
// What the back ends of the media layer (Windows and null) share beside the
// portable headers; callers use media/*_base.h only.
#include "media/draw_base.h"
#include "media/ds_sound_base.h"

// Keeps the settings DDInit was given, as the layer's state.
void DDKeepStartSettings(int bUseD3D, int nWidth, int nHeight, int nBpp, int nVSync, int nWindowMode, int nBackCount,
                         int nFps, int bRefreshSync, DDSURFACEDATA* lpSurfaces, DDSURFACEINFO* lpInfos, int nCount);

// The registered sound table: a started layer forgets the old one, a stopped
// one releases its sounds (DS_ReleaseSound) and forgets it.
void DS_ForgetSoundList();
void DS_ReleaseSoundList();
