// Surface records in containers and the system table loader, the same on
// every back end: they only create and release records through it.
#include <cstring>
#include <iterator>

#include "foundation/bitmap_file.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "media/draw_base.h"

namespace {

// Out-of-range indexes are clamped: with three elements, -2 gives the first, 1 the second, and 3
// or 9 give end(). That result suits insert but must never reach erase.
template <class Container>
typename Container::iterator IteratorAt(Container& c, int nIndex) {
  if (nIndex < 0) return c.begin();
  if (nIndex >= static_cast<int>(c.size())) return c.end();
  auto it = c.begin();
  std::advance(it, nIndex);
  return it;
}

}  // namespace

// Zero and positive codes other than 4, 8 and 9 count as success.
bool DDCheckSurfaceResult(int nCode) {
  switch (nCode) {
    case 4: WriteLog("CREATESURFACE_ERR"); return false;
    case 8: WriteLog("LOADIMAGE_ERR"); return false;
    case 9: WriteLog("SETCOLORKEY_ERR"); return false;
    default: break;
  }
  // A negative code is a texture that could not be created: never a loaded surface.
  if (nCode < 0) {
    // The cast prints an HRESULT in its usual form: -2147467259 appears as 80004005.
    WriteLogF("CREATETEXTURE_ERR %x", static_cast<unsigned>(nCode));
    return false;
  }
  return true;
}

// Each entry of lpRows indexes both lpSurfaces and g_lpSurfaceInfo, so the two must be laid out
// alike. The first required row that fails ends the load; rows loaded before it stay loaded.
bool LoadSystemBitmaps(DDSURFACEDATA* lpSurfaces, const int* lpRows, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    const int k = lpRows[i];
    // A bad row number is skipped and doesn't make the load fail.
    if (k < 0 || k >= g_nSurfaceCount || !g_lpSurfaceInfo) continue;
    DDSURFACEDATA* lpSD = &lpSurfaces[k];
    const DDSURFACEINFO& e = g_lpSurfaceInfo[k];
    DDReleaseSurface(lpSD);
    // "E" marks a blank surface: its size comes from the table and no file is read.
    if (strcmp(e.szFileName, "E") == 0) {
      if (!DDCreateSurface(lpSD, e.nWidth, e.nHeight, e.bColorKey, e.bSystemMemory, e.nMemoryType, e.bAlias, 0) &&
          !e.bOptional) {
        OutOfMemory();
        return false;
      }
      continue;
    }
    const int code = DDCreateSurfaceFromFile(lpSD, e.szFileName, e.bColorKey, g_nBpp, e.bSystemMemory,
                                             e.nMemoryType, e.bAlias, e.bPalIndex, e.nMirrorWidth,
                                             e.nMirrorHeight, 0);
    if (DDCheckSurfaceResult(code)) continue;
    // An optional picture may be absent, but one that is there and damaged,
    // or of a kind no loader reads, is told.
    const char* text = BitmapFailureText(e.szFileName, e.bOptional ? nullptr : "%s の読み込みに失敗！");
    // Even after a box is shown, an optional row lets the loop go on.
    if (text) ErrorBoxF(text, e.szFileName);
    if (!e.bOptional) return false;
  }
  return true;
}

// On failure the new record and its info both stay in the lists, so positions still match.
bool DDAddSurfaceToList(cSurfaceList& records, cSurfaceInfoList& infos, int nWidth, int nHeight, int bColorKey,
                        int bSystemMemory, int nMemoryType, int bAlias) {
  records.push_back(DDSURFACEDATA{});
  infos.push_back(BlankSurfaceInfo(bColorKey, bSystemMemory, nMemoryType, bAlias));
  return DDCreateSurface(&records.back(), nWidth, nHeight, bColorKey, bSystemMemory, nMemoryType, bAlias, 0);
}

// Using one index for both lists keeps each record beside its info: inserting at 1 moves the old 1
// to 2 in both.
bool DDInsertSurface(cSurfaceList& records, cSurfaceInfoList& infos, int nIndex, int nWidth, int nHeight,
                     int bColorKey, int bSystemMemory, int nMemoryType, int bAlias) {
  auto it = records.insert(IteratorAt(records, nIndex), DDSURFACEDATA{});
  infos.insert(IteratorAt(infos, nIndex), BlankSurfaceInfo(bColorKey, bSystemMemory, nMemoryType, bAlias));
  return DDCreateSurface(&*it, nWidth, nHeight, bColorKey, bSystemMemory, nMemoryType, bAlias, 0);
}

// The record is found by address, not by content. A pointer that is not in the list is left
// unreleased and gives 0.
int DDRemoveSurface(cSurfaceList& records, cSurfaceInfoList& infos, DDSURFACEDATA* lpSD) {
  int index = 0;
  for (auto it = records.begin(); it != records.end(); ++it, ++index) {
    if (&*it != lpSD) continue;
    // Release must come before erase: the record has no destructor, so erasing alone would lose
    // its surfaces, and lpSD dangles afterwards.
    DDReleaseSurface(lpSD);
    records.erase(it);
    // The info list may be shorter, and erasing end() is undefined.
    if (index < static_cast<int>(infos.size())) infos.erase(IteratorAt(infos, index));
    return 1;
  }
  return 0;
}

// The records stay in the container; only what they hold is released.
void DDReleaseSurfaceVector(cSurfaceVector& records) {
  for (DDSURFACEDATA& sd : records) DDReleaseSurface(&sd);
}

void DDReleaseSurfaceList(cSurfaceList& records) {
  for (DDSURFACEDATA& sd : records) DDReleaseSurface(&sd);
}

