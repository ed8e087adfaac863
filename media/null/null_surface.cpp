// Surface records of the null drawing layer: created blank or sized from
// their bitmap file, released, and listed for device loss.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/log.h"
#include "media/bitmap_header.h"
#include "media/null/null_internal.h"

namespace {

// Raw pointers, not owned: a listed record must stay at its address until DDReleaseSurface takes
// it out or NullFollowMoved rewrites the entry.
std::vector<DDSURFACEDATA*> s_Records;
int s_nNextIndex = 1;  // Direct3D creation numbers; BackBuffer has 0

// The fixed 260 means dst must be a whole 260-byte name field; longer text is cut to 259 bytes and
// a null source becomes an empty string.
void SetText(char* dst, const char* src) { snprintf(dst, 260, "%s", src ? src : ""); }

// The texture size is set equal to the picture size, with no rounding up.
void SetSize(DDSURFACEDATA* lpSD, int w, int h, int bSystemMemory) {
  lpSD->nWidth = lpSD->nTexWidth = w;
  lpSD->nHeight = lpSD->nTexHeight = h;
  lpSD->bSystemMemory = bSystemMemory;
}

}  // namespace

// Recreating a surface registers the same address again, so duplicates are dropped here to keep
// one entry per record.
void NullRegister(DDSURFACEDATA* lpSD) {
  if (std::find(s_Records.begin(), s_Records.end(), lpSD) == s_Records.end()) s_Records.push_back(lpSD);
}

void NullUnregister(const DDSURFACEDATA* lpSD) {
  s_Records.erase(std::remove(s_Records.begin(), s_Records.end(), lpSD), s_Records.end());
}

// Rewrites the listed addresses after an array of records has been reallocated. Each entry inside
// the old block keeps its index: one that lay 2 * sizeof(DDSURFACEDATA) bytes past lpOldBegin
// becomes lpNewBegin + 2. Entries outside the block belong to other containers and are left alone.
void NullFollowMoved(const DDSURFACEDATA* lpOldBegin, size_t nOldCount, DDSURFACEDATA* lpNewBegin) {
  if (lpOldBegin == lpNewBegin || nOldCount == 0) return;
  for (DDSURFACEDATA*& sd : s_Records) {
    // Compared as integers: the old block is gone, only its range is known.
    const uintptr_t p = reinterpret_cast<uintptr_t>(sd), lo = reinterpret_cast<uintptr_t>(lpOldBegin);
    if (p >= lo && p < lo + nOldCount * sizeof(DDSURFACEDATA))
      sd = lpNewBegin + (p - lo) / sizeof(DDSURFACEDATA);
  }
}

const std::vector<DDSURFACEDATA*>& NullRecords() { return s_Records; }

// On Direct3D, bRecreate keeps the record's name, memory type and creation number and only renews
// size and state. On DirectDraw the colour key, memory type, alias and recreate arguments have no
// effect.
bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int bSystemMemory,
                     int nMemoryType, int bAlias, int bRecreate) {
  if (!lpSD) return false;
  if (DDIsDirect3D()) {
    if (!lpSD->lpDT) lpSD->lpDT = new DTDATA{};
    DTDATA* dt = lpSD->lpDT;
    if (!bRecreate) {
      SetText(lpSD->szName, "OffScreen");
      SetText(lpSD->szFileName, "E");
      dt->nMemoryType = nMemoryType;
      dt->bColorKey = bColorKey == 1;
      if (!bAlias) dt->nIndex = s_nNextIndex++;
    }
    SetSize(lpSD, nWidth, nHeight, bSystemMemory);
    dt->bLoaded = 1;
    // An alias gets neither a creation number nor a place in the list, so whatever walks
    // NullRecords() does not meet it.
    if (bAlias) return true;
    if (dt->nMemoryType == DTMEMORYTYPE_VIDEO_NORT) dt->nMemoryType = DTMEMORYTYPE_VIDEO_RT;
    dt->bRenderTarget = dt->nMemoryType == DTMEMORYTYPE_VIDEO_RT;
    NullRegister(lpSD);
    return true;
  }
  if (!DDIsDirectDraw()) return false;
  if (!lpSD->lpDD) lpSD->lpDD = new DDRAWDATA{};
  lpSD->lpDD->bLost = 0;
  SetSize(lpSD, nWidth, nHeight, bSystemMemory);
  NullRegister(lpSD);
  return true;
}

// Returns 0 on success, 4 when there is no record or no usable back end, and 8 when the bitmap
// header cannot be read. After an 8 on Direct3D the record still owns its DTDATA, so the caller
// has to release it even though the load failed.
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* lpszFile, int bColorKey, int, int bSystemMemory,
                            int nMemoryType, int bAlias, int, int nMirrorWidth, int nMirrorHeight, int bRecreate) {
  if (!lpSD) return 4;
  BMPHEADER bmp;
  if (DDIsDirect3D()) {
    if (!lpSD->lpDT) lpSD->lpDT = new DTDATA{};
    DTDATA* dt = lpSD->lpDT;
    if (!bRecreate) {
      SetText(lpSD->szName, "OffScreenFromFile");
      SetText(lpSD->szFileName, lpszFile);
      dt->nMemoryType = nMemoryType;
      dt->bColorKey = bColorKey == 1;
      if (!bAlias) dt->nIndex = s_nNextIndex++;
    }
    // Cleared before the read so that a failed reload leaves DDHasSurface answering false, even if
    // the record held a picture before.
    dt->bLoaded = 0;
    if (!ReadBitmapHeader(lpszFile, &bmp)) {
      if (lpszFile && lpszFile[0]) WriteReportAndLog("LoadImage Err %s", lpszFile);
      return 8;
    }
    dt->bLoaded = 1;
    if (!bAlias) {
      if (dt->nMemoryType == DTMEMORYTYPE_VIDEO_NORT) {
        WriteLog(
            "DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。DTMEMORYTYPE_VIDEO_RTでテクスチャを作成"
            "します。");
        dt->nMemoryType = DTMEMORYTYPE_VIDEO_RT;
      }
      dt->bRenderTarget = 0;
      NullRegister(lpSD);
    }
    SetSize(lpSD, bmp.nWidth, bmp.nHeight, bSystemMemory);
    lpSD->nMirrorWidth = nMirrorWidth;
    lpSD->nMirrorHeight = nMirrorHeight;
    return 0;
  }
  if (!DDIsDirectDraw()) return 4;
  if (!ReadBitmapHeader(lpszFile, &bmp)) {
    WriteLog(lpszFile ? lpszFile : "");
    return 8;
  }
  if (!DDCreateSurface(lpSD, bmp.nWidth, bmp.nHeight, bColorKey, bSystemMemory, 0, 0, 0)) return 4;
  lpSD->nMirrorWidth = nMirrorWidth;
  lpSD->nMirrorHeight = nMirrorHeight;
  SetText(lpSD->szFileName, lpszFile);
  return 0;
}

bool DDAddSurface(cSurfaceVector& records, cSurfaceInfoVector& infos, int nWidth, int nHeight, int bColorKey,
                  int bSystemMemory, int nMemoryType, int bAlias) {
  // Address and count are taken before push_back, which may reallocate and leave the listed
  // pointers aimed at the freed block.
  const DDSURFACEDATA* lpOld = records.empty() ? nullptr : records.data();
  const size_t nOld = records.size();
  records.push_back(DDSURFACEDATA{});
  NullFollowMoved(lpOld, nOld, records.data());
  infos.push_back(BlankSurfaceInfo(bColorKey, bSystemMemory, nMemoryType, bAlias));
  // If creation fails, the new record and its info both stay, so the two containers keep matching
  // indexes.
  return DDCreateSurface(&records.back(), nWidth, nHeight, bColorKey, bSystemMemory, nMemoryType, bAlias, 0);
}

// A Direct3D record can own a DTDATA without a picture, so bLoaded decides there; on DirectDraw
// the data block alone is enough.
bool DDHasSurface(const DDSURFACEDATA* lpSD) {
  if (!lpSD) return false;
  if (lpSD->lpDT) return lpSD->lpDT->bLoaded != 0;
  return lpSD->lpDD != nullptr;
}

// Both pointers are nulled after deletion, so releasing a record twice does nothing the second
// time. Width and height keep their old values.
void DDReleaseSurface(DDSURFACEDATA* lpSD) {
  if (!lpSD) return;
  NullUnregister(lpSD);
  delete lpSD->lpDT;
  lpSD->lpDT = nullptr;
  delete lpSD->lpDD;
  lpSD->lpDD = nullptr;
}

// On Direct3D the answer is 1 and *lpbExceeds is left untouched; only DirectDraw reads the file.
// One side over its limit is enough: 48x32 against 40x40 exceeds.
int DDBitmapExceeds(int* lpbExceeds, const char* lpszFile, int nMaxWidth, int nMaxHeight) {
  if (DDIsDirect3D()) return 1;
  BMPHEADER bmp;
  if (!ReadBitmapHeader(lpszFile, &bmp)) {
    *lpbExceeds = 0;
    return 0;
  }
  *lpbExceeds = bmp.nWidth > nMaxWidth || bmp.nHeight > nMaxHeight;
  return 1;
}
