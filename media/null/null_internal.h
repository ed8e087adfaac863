#pragma once
// Shared by the files of the null back end; not part of its interface.
#include <string>
#include <vector>

#include "media/null/null_media.h"

// The back-end parts of a record: they exist exactly when the real layer's
// would, so that callers testing lpDT or lpDD see the same.
struct DTDATA {
  int nIndex;  // creation number (BackBuffer 0)
  int nMemoryType;
  int bColorKey;
  int bRenderTarget;
  int bLoaded;  // the texture exists (a failed bitmap load leaves the record without one)
};
struct DDRAWDATA {
  int bLost;
};

// The back end imitated: none, Direct3D or DirectDraw.
enum eNullBackEnd { NULLBACK_NONE = 0, NULLBACK_D3D = 1, NULLBACK_DD = 2 };
extern int g_nNullBackEnd;
// Direct3D: the virtual back buffer takes the drawing aimed at BackBuffer.
extern int g_bNullVirtualBack;
// Fonts created since the start (each font's number).
extern int g_nNullFontCount;

// Every record the layer created, in creation order (the real layer's texture
// list): a device loss walks it.
void NullRegister(DDSURFACEDATA* lpSD);
void NullUnregister(const DDSURFACEDATA* lpSD);
void NullFollowMoved(const DDSURFACEDATA* lpOldBegin, size_t nOldCount, DDSURFACEDATA* lpNewBegin);
const std::vector<DDSURFACEDATA*>& NullRecords();

// A record the real layer could lock and draw with.
inline bool NullHasSurface(const DDSURFACEDATA* lpSD) {
  return lpSD && ((lpSD->lpDT && lpSD->lpDT->bLoaded) || lpSD->lpDD);
}

// Shorthands for the call log.
void NullLogDraw(int nKind, const char* lpszFunc, const DDSURFACEDATA* lpDst, int x, int y, int w, int h,
                 const DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh, uint32_t dwValue);
void NullLogText(int nKind, const char* lpszFunc, const DDSURFACEDATA* lpDst, int x, int y, int w, int h,
                 uint32_t dwValue, const std::string& strText);
