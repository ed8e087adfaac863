// Surface records: creation blank or from a bitmap, texture sizes, aliases and
// mirrors, release, the record containers, the system table loader and locks.
#include <d3dx9.h>

#include <algorithm>
#include <cstring>

#include "foundation/log.h"
#include "media/bitmap_header.h"
#include "media/bitmap_pixels.h"
#include "media/dd_internal.h"

namespace {

// Creates, fills, locks and frees surface records, through Direct3D when its context and device
// exist and otherwise through DirectDraw. The public creation calls choose the back end and pass
// the work to one helper for each; a picture is read into memory first, then written to a texture
// or copied to a surface. Direct3D records with a texture of their own enter g_TextureList, which
// the device reset walks, so moving or releasing a record must keep that list in step. Pixels are
// reached through cSurfaceLock, which handles a render target through a system-memory copy and
// writes it back on unlock.
void SetText(char* dst, const char* src) { snprintf(dst, 260, "%s", src ? src : ""); }

// The creation number and own vertex buffer of a new Direct3D record.
bool AssignIndexAndBuffer(DDSURFACEDATA* lpSD, const char* lpszErrFormat) {
  // The number is used up even if the buffer then fails. DDReleaseSurface later finds list entries
  // by it.
  lpSD->lpDT->nIndex = g_lpDTCon->nNextIndex++;
  const HRESULT hr = DDCreateQuadBuffer(&lpSD->lpDT->lpVB);
  if (FAILED(hr)) {
    lpSD->lpDT->lpVB = nullptr;
    WriteReportAndLog(lpszErrFormat, hr);
    return false;
  }
  return true;
}

// The handles are forgotten, not released, so whatever the record owned must be released before it
// is created anew. The vertex buffer and the palette-index map are left alone.
void ResetHandles(DTDATA* lpDT) {
  lpDT->lpSurface = nullptr;
  lpDT->lpSystemSurface = nullptr;
  lpDT->lpTexture = nullptr;
  lpDT->lpReserved = nullptr;
}

// A system-memory texture or system copy that cannot be made ends the game.
void FatalTextureError() {
  // The message appears only if a text was set. Control then returns here, so callers still have
  // to report their own failure.
  if (g_lpDTCon && !g_lpDTCon->strTextureErr.empty()) ErrorBoxF("%s", g_lpDTCon->strTextureErr.c_str());
  DDCloseMainWindow();
}

void AddToTextureList(DDSURFACEDATA* lpSD) {
  // A record listed twice would be re-created twice after a device reset.
  if (std::find(g_TextureList.begin(), g_TextureList.end(), lpSD) == g_TextureList.end())
    g_TextureList.push_back(lpSD);
}

bool TakeLevelSurface(DDSURFACEDATA* lpSD) {
  DTDATA* dt = lpSD->lpDT;
  // The level surface holds its own reference and must be released apart from the texture. The
  // description read from it gives the size really made, which may differ from the size asked for.
  const HRESULT hr = dt->lpTexture->GetSurfaceLevel(0, &dt->lpSurface);
  if (FAILED(hr)) {
    dt->lpSurface = nullptr;
    WriteReportAndLog("GetSurfaceLevel Err hr = %lx", hr);
    return false;
  }
  dt->lpSurface->GetDesc(&dt->Desc);
  return true;
}

bool CreateSurfaceDD(DDSURFACEDATA* lpSD, int w, int h, int bColorKey, int bSystemMemory) {
  if (!lpSD->lpDD) lpSD->lpDD = new DDRAWDATA{};
  // A record may be created again over an old surface, which is released first.
  if (lpSD->lpDD->lpDDSurface) {
    lpSD->lpDD->lpDDSurface->Release();
    lpSD->lpDD->lpDDSurface = nullptr;
  }
  DDSURFACEDESC2 sd = {};
  sd.dwSize = sizeof(sd);
  sd.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  sd.dwWidth = w;
  sd.dwHeight = h;
  sd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (bSystemMemory ? DDSCAPS_SYSTEMMEMORY : 0);
  if (FAILED(g_lpDD->CreateSurface(&sd, &lpSD->lpDD->lpDDSurface, nullptr))) {
    lpSD->lpDD->lpDDSurface = nullptr;
    // A request for system memory has no fallback. One for video memory is tried again in system
    // memory, and bSystemMemory then becomes 1 to tell where the surface ended up.
    if (bSystemMemory) {
      WriteReportAndLog("CreateSurface System Err");
      return false;
    }
    sd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    if (FAILED(g_lpDD->CreateSurface(&sd, &lpSD->lpDD->lpDDSurface, nullptr))) {
      lpSD->lpDD->lpDDSurface = nullptr;
      WriteReportAndLog("CreateSurface Video -> System Err");
      return false;
    }
    bSystemMemory = 1;
  }
  if (bColorKey == 1) {
    // The low and high ends of the key are equal, so exactly one pixel value is transparent. A
    // failure here is only logged and the surface stays usable without a key.
    DDCOLORKEY key = {g_dwTransPixel, g_dwTransPixel};
    if (FAILED(lpSD->lpDD->lpDDSurface->SetColorKey(DDCKEY_SRCBLT, &key))) WriteReportAndLog("SetColorKey Err");
  }
  lpSD->nWidth = lpSD->nTexWidth = w;
  lpSD->nHeight = lpSD->nTexHeight = h;
  lpSD->bSystemMemory = bSystemMemory;
  // A new surface starts with undefined contents, so it is filled with 0.
  DDFillRect(lpSD, 0, 0, w, h, 0);
  return true;
}

bool CreateSurfaceD3D(DDSURFACEDATA* lpSD, int w, int h, int bColorKey, int bSystemMemory, int nMemoryType,
                      int bAlias, int bRecreate) {
  DTCON& con = *g_lpDTCon;
  DTDATA* dt = lpSD->lpDT;
  // A re-creation skips this block: name, memory type, key flag, number, vertex buffer and
  // surviving handles stay, and the null tests further down depend on those handles.
  if (!bRecreate) {
    SetText(lpSD->szName, "OffScreen");
    // This name marks a record without a file; after a reset it is made blank again instead of
    // being loaded.
    SetText(lpSD->szFileName, "E");
    dt->nMemoryType = nMemoryType;
    ResetHandles(dt);
    dt->bColorKey = bColorKey == 1;
    if (!bAlias && !AssignIndexAndBuffer(lpSD, "CreateVertexBuffer Err %lx")) return false;
  }
  // An alias gets sizes only, with no texture, number or vertex buffer of its own, and does not
  // enter the texture list.
  if (bAlias) {
    lpSD->nWidth = lpSD->nTexWidth = w;
    lpSD->nHeight = lpSD->nTexHeight = h;
    lpSD->bSystemMemory = bSystemMemory;
    return true;
  }
  // The asked size stays in w and h and ends up in nWidth and nHeight; the adjusted size goes to
  // the texture and ends up in nTexWidth and nTexHeight.
  int tw = w, th = h;
  DDAdjustTextureSize(&tw, &th);
  // This only warns; creation is still tried.
  if (!DDCheckTextureSize(tw, th))
    WriteReportAndLog("上記の理由でテクスチャの描画が失敗する可能性があります。(空)");
  if (dt->nMemoryType == DTMEMORYTYPE_VIDEO_NORT) dt->nMemoryType = DTMEMORYTYPE_VIDEO_RT;
  if (dt->nMemoryType == DTMEMORYTYPE_VIDEO_RT) {
    dt->bRenderTarget = 1;
    const HRESULT hr = D3DXCreateTexture(g_lpDevice, tw, th, 1, D3DUSAGE_RENDERTARGET, con.fmtTexture,
                                         D3DPOOL_DEFAULT, &dt->lpTexture);
    // Running out of video memory is not final: the changed type leads into the system-memory
    // branch below and stays in the record, so a later reset treats it as a system-memory record.
    // Other errors end the call.
    if (hr == D3DERR_OUTOFVIDEOMEMORY) {
      dt->lpTexture = nullptr;
      WriteReportAndLog("VRAM不足のためシステムメモリにテクスチャを作成します。(空)");
      dt->nMemoryType = DTMEMORYTYPE_SYSTEM;
    } else if (FAILED(hr)) {
      dt->lpTexture = nullptr;
      return false;
    }
  }
  // During a re-creation a system-memory texture is still there, and the null test keeps it and
  // its pixels.
  if (dt->nMemoryType == DTMEMORYTYPE_SYSTEM && !dt->lpTexture) {
    dt->bRenderTarget = 0;
    const HRESULT hr = D3DXCreateTexture(g_lpDevice, tw, th, 1, D3DUSAGE_DYNAMIC, con.fmtTexture,
                                         D3DPOOL_SYSTEMMEM, &dt->lpTexture);
    if (FAILED(hr)) {
      dt->lpTexture = nullptr;
      WriteReportAndLog("D3DXCreateTexture Err hr = %lx", hr);
      FatalTextureError();
      return false;
    }
  }
  // After a reset a kept texture still has its old level surface, which is released before it is
  // taken again.
  if (dt->lpSurface) {
    dt->lpSurface->Release();
    dt->lpSurface = nullptr;
  }
  if (!TakeLevelSurface(lpSD)) return false;
  // A render target texture cannot be locked directly, so cSurfaceLock works on this copy. It
  // takes size and format from the texture because GetRenderTargetData needs them to match. It
  // survives a reset and is then reused.
  if (dt->nMemoryType == DTMEMORYTYPE_VIDEO_RT && !dt->lpSystemSurface) {
    const HRESULT hr = g_lpDevice->CreateOffscreenPlainSurface(dt->Desc.Width, dt->Desc.Height, dt->Desc.Format,
                                                               D3DPOOL_SYSTEMMEM, &dt->lpSystemSurface, nullptr);
    if (FAILED(hr)) {
      dt->lpSystemSurface = nullptr;
      WriteReportAndLog("CreateOffscreenPlainSurface Err hr = %lx", hr);
      FatalTextureError();
      return false;
    }
  }
  lpSD->nWidth = w;
  lpSD->nHeight = h;
  lpSD->nTexWidth = static_cast<int>(dt->Desc.Width);
  lpSD->nTexHeight = static_cast<int>(dt->Desc.Height);
  lpSD->bSystemMemory = bSystemMemory;
  if (dt->bRenderTarget) {
    // Clear acts on the bound target, so the new texture is bound for the moment, filled with the
    // key colour, and the former target is bound again.
    if (DDSetRenderTarget(0, lpSD)) g_lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, con.dwKeyColor, 1.0f, 0);
    DDSetRenderTarget(0, con.lpTargetSD);
  }
  if (!bRecreate) AddToTextureList(lpSD);
  return true;
}

// A picture refused for its sides: the report tells the largest this display shows.
void ReportRefusedPicture(const char* lpszFile, int nCheck) {
  // Other reasons for refusal get no report here.
  if (nCheck != BITMAPFILE_TOO_LARGE) return;
  int32_t w = 0, h = 0;
  GetLargestBitmapSides(&w, &h);
  WriteReportAndLog("%s は表示できる画像の大きさ（横幅%d・縦幅%dまで）を超えています！", lpszFile, w, h);
}

// Returns 0 on success, 4 if the surface cannot be made and 8 if the picture cannot be read or
// copied. The picture is read before the surface is made, because its size sets the surface's.
int CreateFromFileDD(DDSURFACEDATA* lpSD, const char* lpszFile, int bColorKey, int nBpp, int bSystemMemory,
                     int bPalIndex, int nMirrorWidth, int nMirrorHeight) {
  cDibFile dib(lpszFile);
  if (!dib.IsLoaded()) {
    WriteLog(lpszFile ? lpszFile : "");
    ReportRefusedPicture(lpszFile, dib.Check());
    return 8;
  }
  const int w = dib.Width(), h = dib.Height();
  if (!DDCreateSurface(lpSD, w, h, bColorKey, bSystemMemory, 0, 0, 0)) return 4;
  if (!DDCopyDib(lpSD, dib, lpszFile, nBpp, bPalIndex, nMirrorWidth, nMirrorHeight)) return 8;
  lpSD->nMirrorWidth = nMirrorWidth;
  lpSD->nMirrorHeight = nMirrorHeight;
  lpSD->nWidth = lpSD->nTexWidth = w;
  lpSD->nHeight = lpSD->nTexHeight = h;
  SetText(lpSD->szFileName, lpszFile);
  lpSD->bSystemMemory = bSystemMemory;
  return 0;
}

// The texture of a picture from the pixels the program's own reader made,
// with the texels the system's loader would give (the picture at the top
// left, the rest of the texture transparent black, key colours
// transparent): a texture larger than the device takes is made at its
// largest, the picture cut to it. With cells of nMirrorWidth, each whole
// cell is mirrored in place, the columns after the last one left as they
// are: what a copy of each cell drawn right to left (DDBuildMirror) from a
// second texture of the picture gives, without the second texture.
HRESULT LoadBitmapTexture(const BITMAPPIXELS& pic, int tw, int th, DWORD usage, D3DPOOL pool, D3DCOLOR key,
                          int nMirrorWidth, IDirect3DTexture9** lplpTex) {
  const D3DFORMAT fmt = g_lpDTCon->fmtTexture;
  // Any format other than A8R8G8B8 is written as A1R5G5B5, two bytes to a texel.
  const int layout = fmt == D3DFMT_A8R8G8B8 ? TEXEL_A8R8G8B8 : TEXEL_A1R5G5B5;
  const int texel = layout == TEXEL_A8R8G8B8 ? 4 : 2;
  IDirect3DTexture9* tex = nullptr;
  HRESULT hr = D3DXCreateTexture(g_lpDevice, tw, th, 1, usage, fmt, pool, &tex);
  if (FAILED(hr)) return hr;
  D3DSURFACE_DESC desc = {};
  D3DLOCKED_RECT rect = {};
  hr = tex->GetLevelDesc(0, &desc);
  if (SUCCEEDED(hr)) hr = tex->LockRect(0, &rect, nullptr, 0);
  // On failure the new texture is released and the caller's pointer is left untouched.
  if (FAILED(hr)) {
    tex->Release();
    return hr;
  }
  // The limits come from the texture really made: a picture 300 wide in a texture 256 wide gives
  // 256 columns.
  const int w = std::min<int>(pic.nWidth, static_cast<int>(desc.Width));
  const int h = std::min<int>(pic.nHeight, static_cast<int>(desc.Height));
  // The buffer spans the full picture width even when the texture is narrower, since whole rows
  // are decoded and mirrored before the cut.
  std::vector<uint32_t> argb(static_cast<size_t>(pic.nWidth));
  // The division drops a partial cell: a width of 100 with cells of 32 gives 3 cells, and columns
  // 96 to 99 keep their order.
  const int cells = nMirrorWidth > 0 ? pic.nWidth / nMirrorWidth : 0;
  for (int y = 0; y < static_cast<int>(desc.Height); ++y) {
    BYTE* row = static_cast<BYTE*>(rect.pBits) + static_cast<ptrdiff_t>(y) * rect.Pitch;
    int done = 0;
    if (y < h) {
      PictureRowArgb(pic, y, argb.data());
      for (int k = 0; k < cells; ++k)
        std::reverse(argb.begin() + k * nMirrorWidth, argb.begin() + (k + 1) * nMirrorWidth);
      ArgbRowToTexels(argb.data(), w, key, layout, pic.bIndexed, row);
      done = w;
    }
    // Clears the columns right of the picture; below the picture done is 0 and the whole row is
    // cleared. Only the row's texels are touched, not the padding up to the pitch.
    memset(row + done * texel, 0, static_cast<size_t>(desc.Width - done) * texel);
  }
  tex->UnlockRect(0);
  *lplpTex = tex;
  return S_OK;
}

// Returns 0 on success, 4 if the vertex buffer or level surface fails, 8 if the picture cannot be
// read, or the HRESULT of a failed texture. Callers should therefore test against 0 and not for
// particular codes alone.
int CreateFromFileD3D(DDSURFACEDATA* lpSD, const char* lpszFile, int bColorKey, int bSystemMemory, int nMemoryType,
                      int bAlias, int bPalIndex, int nMirrorWidth, int nMirrorHeight, int bRecreate) {
  DTCON& con = *g_lpDTCon;
  DTDATA* dt = lpSD->lpDT;
  if (!bRecreate) {
    SetText(lpSD->szName, "OffScreenFromFile");
    SetText(lpSD->szFileName, lpszFile);
    dt->nMemoryType = nMemoryType;
    ResetHandles(dt);
    dt->bColorKey = bColorKey == 1;
    if (!bAlias && !AssignIndexAndBuffer(lpSD, "CreateVertexBuffer Err %lx")) return 4;
  }
  int w = 0, h = 0;
  // An alias needs the size alone.
  BITMAPPIXELS pic;
  BMPHEADER header;
  int check = BITMAPFILE_MISSING;
  if (bAlias ? ReadBitmapHeader(lpszFile, &header, &check) : ReadBitmapPixels(lpszFile, &pic, &check)) {
    w = bAlias ? header.nWidth : pic.nWidth;
    h = bAlias ? header.nHeight : pic.nHeight;
  } else {
    // An empty or null name fails without this report, but still returns 8.
    if (lpszFile && lpszFile[0]) WriteReportAndLog("LoadImage Err %s", lpszFile);
    ReportRefusedPicture(lpszFile, check);
    return 8;
  }
  if (!bAlias) {
    int tw = w, th = h;
    DDAdjustTextureSize(&tw, &th);
    if (!DDCheckTextureSize(tw, th))
      WriteReportAndLog("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)", lpszFile);
    // A 16-bit screen has its own key colour, which DDSetTransmit takes from entry 0 of a
    // picture's colour table. Without bColorKey 1 the key passed on is 0.
    const RGBTRIPLE& key = g_nBpp == 16 ? con.rgbTransmit16 : con.rgbTransmit;
    const D3DCOLOR colorKey = bColorKey == 1 ? OpaqueArgb(key.rgbtRed, key.rgbtGreen, key.rgbtBlue) : 0;
    if (dt->nMemoryType == DTMEMORYTYPE_VIDEO_NORT) {
      WriteLog(
          "DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。DTMEMORYTYPE_VIDEO_RTでテクスチャを作成"
          "します。");
      dt->nMemoryType = DTMEMORYTYPE_VIDEO_RT;
    }
    // Mirrored cells are made as the texels are written (DDBuildMirror's rule: width cells alone).
    const int mirror = nMirrorHeight == 0 ? nMirrorWidth : 0;
    if (dt->nMemoryType == DTMEMORYTYPE_VIDEO_RT) {
      // Despite its memory type a picture texture is not a render target: it is made with usage 0
      // in the managed pool, and bRenderTarget is set to 0 below, so cSurfaceLock locks it
      // directly.
      const HRESULT hr = LoadBitmapTexture(pic, tw, th, 0, D3DPOOL_MANAGED, colorKey, mirror, &dt->lpTexture);
      if (hr == D3DERR_OUTOFVIDEOMEMORY) {
        dt->lpTexture = nullptr;
        WriteReportAndLog("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)", lpszFile);
        dt->nMemoryType = DTMEMORYTYPE_SYSTEM;
      } else if (FAILED(hr)) {
        dt->lpTexture = nullptr;
        WriteReportAndLog("テクスチャの作成に失敗。(%s)", lpszFile);
        return hr;
      }
    }
    // Reached for a system-memory request or after the video attempt ran out of memory. A texture
    // that survived a reset is kept and the picture is not written again.
    if (dt->nMemoryType == DTMEMORYTYPE_SYSTEM && !dt->lpTexture) {
      const HRESULT hr =
          LoadBitmapTexture(pic, tw, th, D3DUSAGE_DYNAMIC, D3DPOOL_SYSTEMMEM, colorKey, mirror, &dt->lpTexture);
      if (FAILED(hr)) {
        dt->lpTexture = nullptr;
        WriteReportAndLog("D3DXCreateTextureFromFileEx Err %lx %s", hr, lpszFile);
        FatalTextureError();
        return hr;
      }
    }
    dt->bRenderTarget = 0;
    pic = BITMAPPIXELS{};  // in the texture now
    if (dt->lpSurface) {
      dt->lpSurface->Release();
      dt->lpSurface = nullptr;
    }
    if (!TakeLevelSurface(lpSD)) return 4;
    lpSD->nTexWidth = static_cast<int>(dt->Desc.Width);
    lpSD->nTexHeight = static_cast<int>(dt->Desc.Height);
    lpSD->nWidth = w;
    lpSD->nHeight = h;
    if (!bRecreate) AddToTextureList(lpSD);
  } else {
    lpSD->nWidth = lpSD->nTexWidth = w;
    lpSD->nHeight = lpSD->nTexHeight = h;
  }
  lpSD->nMirrorWidth = nMirrorWidth;
  lpSD->nMirrorHeight = nMirrorHeight;
  lpSD->bSystemMemory = bSystemMemory;
  BYTE*& map = dt->lpPalIndex;
  // An 8-bit pixel already is a palette index, so no map is kept there. The map is built last
  // because it locks the record and walks its sizes, which must be set by then.
  if (bPalIndex && g_nBpp != 8) {
    DDBuildPalIndexMap(&map, lpSD);
  } else {
    delete[] map;
    map = nullptr;
  }
  return 0;
}

// A vector that grew moved its records: the texture list and the draw state
// must follow them, or a device reset would write to freed memory.
void FollowMovedRecords(const DDSURFACEDATA* lpOldBegin, size_t nOldCount, DDSURFACEDATA* lpNewBegin) {
  if (lpOldBegin == lpNewBegin || nOldCount == 0) return;
  // The old memory may be freed by now, so the addresses are compared as plain numbers and never
  // read through.
  const uintptr_t lo = reinterpret_cast<uintptr_t>(lpOldBegin);
  const uintptr_t hi = lo + nOldCount * sizeof(DDSURFACEDATA);
  for (DDSURFACEDATA*& lpSD : g_TextureList) {
    const uintptr_t p = reinterpret_cast<uintptr_t>(lpSD);
    // The byte offset divided by the record size gives the index: an entry two records past the
    // old start becomes element 2 of the new storage. Entries outside the old range belong
    // elsewhere and stay.
    if (p >= lo && p < hi) lpSD = lpNewBegin + (p - lo) / sizeof(DDSURFACEDATA);
  }
}

}  // namespace

// Returns false for a null record or when no back end is ready. The Direct3D part of a record is
// allocated on first use and freed by DDReleaseSurface.
bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int bSystemMemory,
                     int nMemoryType, int bAlias, int bRecreate) {
  if (!lpSD) return false;
  if (g_lpDTCon && g_lpDevice) {
    if (!lpSD->lpDT) lpSD->lpDT = new DTDATA{};
    return CreateSurfaceD3D(lpSD, nWidth, nHeight, bColorKey, bSystemMemory, nMemoryType, bAlias, bRecreate);
  }
  if (g_lpDD) return CreateSurfaceDD(lpSD, nWidth, nHeight, bColorKey, bSystemMemory);
  return false;
}

int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* lpszFile, int bColorKey, int nBpp,
                            int bSystemMemory, int nMemoryType, int bAlias, int bPalIndex, int nMirrorWidth,
                            int nMirrorHeight, int bRecreate) {
  // A null record gives 4, the same code as when no back end is ready.
  if (!lpSD) return 4;
  if (g_lpDTCon && g_lpDevice) {
    if (!lpSD->lpDT) lpSD->lpDT = new DTDATA{};
    return CreateFromFileD3D(lpSD, lpszFile, bColorKey, bSystemMemory, nMemoryType, bAlias, bPalIndex, nMirrorWidth,
                             nMirrorHeight, bRecreate);
  }
  if (g_lpDD)
    return CreateFromFileDD(lpSD, lpszFile, bColorKey, nBpp, bSystemMemory, bPalIndex, nMirrorWidth,
                            nMirrorHeight);
  return 4;
}

bool DDAddSurface(cSurfaceVector& records, cSurfaceInfoVector& infos, int nWidth, int nHeight, int bColorKey,
                  int bSystemMemory, int nMemoryType, int bAlias) {
  // Start and count must be taken before push_back, which may move the storage. Pointers a caller
  // holds into the vector can become invalid too.
  const DDSURFACEDATA* lpOld = records.empty() ? nullptr : records.data();
  const size_t nOld = records.size();
  records.push_back(DDSURFACEDATA{});
  FollowMovedRecords(lpOld, nOld, records.data());
  // Both vectors grow together, so one index serves both; if creation then fails, both new
  // elements stay.
  infos.push_back(BlankSurfaceInfo(bColorKey, bSystemMemory, nMemoryType, bAlias));
  return DDCreateSurface(&records.back(), nWidth, nHeight, bColorKey, bSystemMemory, nMemoryType, bAlias, 0);
}

// Each pointer is cleared after its release, so a second call does nothing. With bKeepVB the
// vertex buffer stays for the record's next texture.
void DDReleaseDeviceObjects(DTDATA* dt, bool bKeepVB) {
  auto release = [](auto*& p) {
    if (p) p->Release();
    p = nullptr;
  };
  release(dt->lpTexture);
  release(dt->lpReserved);
  if (!bKeepVB) release(dt->lpVB);
  release(dt->lpSystemSurface);
  release(dt->lpSurface);
}

bool DDHasSurface(const DDSURFACEDATA* lpSD) {
  if (!lpSD) return false;
  // Once a record has a Direct3D part, its DirectDraw part is not asked. An alias without a
  // texture of its own gives false.
  if (lpSD->lpDT) return lpSD->lpDT->lpTexture || lpSD->lpDT->lpSurface;
  return lpSD->lpDD && lpSD->lpDD->lpDDSurface;
}

void DDReleaseSurface(DDSURFACEDATA* lpSD) {
  if (!lpSD) return;
  if (lpSD->lpDT) {
    // A record with lpSrcSD set borrows its source's device objects, so they are neither released
    // nor taken off the list here. Its own palette-index map and data block are freed either way.
    if (!lpSD->lpSrcSD) {
      DDReleaseDeviceObjects(lpSD->lpDT, false);
      const int index = lpSD->lpDT->nIndex;
      // Entries go by address or by equal creation number. Number 0 is left out, because it would
      // match every record that never got one.
      g_TextureList.remove_if(
          [&](DDSURFACEDATA* p) { return p == lpSD || (index != 0 && p->lpDT && p->lpDT->nIndex == index); });
    }
    delete[] lpSD->lpDT->lpPalIndex;
    delete lpSD->lpDT;
    lpSD->lpDT = nullptr;
  }
  if (lpSD->lpDD) {
    if (lpSD->lpDD->lpDDSurface) lpSD->lpDD->lpDDSurface->Release();
    delete[] lpSD->lpDD->lpPalIndex;
    delete lpSD->lpDD;
    lpSD->lpDD = nullptr;
  }
}

void DDResolveAlias(DDSURFACEDATA** lplpSD) {
  // Follows one link only, so a source that is itself an alias is not resolved further.
  if (g_lpDTCon && lplpSD && *lplpSD && (*lplpSD)->lpSrcSD) *lplpSD = (*lplpSD)->lpSrcSD;
}

bool DDBuildMirror(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, int nMirrorWidth, int nMirrorHeight) {
  // Having nothing to mirror counts as success. Cells with a mirror height are not handled here.
  if (!g_lpDTCon || nMirrorWidth <= 0 || nMirrorHeight != 0 || !lpDst || !lpSrc) return true;
  // The copies below cover whole cells only, so a render target is first filled with the
  // transparent texel.
  if (DDIsRenderTarget(lpDst)) DDFillRectD3D(lpDst, 0, 0, lpDst->nWidth, lpDst->nHeight, g_lpDTCon->dwTransTexel);
  const int cells = lpSrc->nWidth / nMirrorWidth;
  for (int k = 0; k < cells; ++k) {
    // A negative source width reads right to left: with cells of 32, cell 1 fills columns 32 to 63
    // from a source start of 64 and a width of -32.
    DDBltEx(lpDst, k * nMirrorWidth, 0, nMirrorWidth, lpSrc->nHeight, lpSrc, k * nMirrorWidth + nMirrorWidth, 0,
            -nMirrorWidth, lpSrc->nHeight, 0);
  }
  return true;
}

void DDAdjustTextureSize(int* lpWidth, int* lpHeight) {
  // DirectDraw surfaces keep the exact size asked for.
  if (!g_lpDTCon) return;
  AdjustTextureSize(g_lpDTCon->bPow2, g_lpDTCon->bSquareOnly, *lpWidth, *lpHeight);
}

bool DDCheckTextureSize(int nWidth, int nHeight) {
  if (!g_lpDTCon) return true;
  bool ok = true;
  const D3DCAPS9& caps = g_lpDTCon->Caps;
  // A limit of 0 counts as no limit. Both sides are tested before returning, so a picture too
  // large both ways gets both reports.
  if (caps.MaxTextureWidth && static_cast<DWORD>(nWidth) > caps.MaxTextureWidth) {
    WriteReportAndLog("このビデオカードでは横幅%luを超える画像はサポートされていません！", caps.MaxTextureWidth);
    ok = false;
  }
  if (caps.MaxTextureHeight && static_cast<DWORD>(nHeight) > caps.MaxTextureHeight) {
    WriteReportAndLog("このビデオカードでは縦幅%luを超える画像はサポートされていません！", caps.MaxTextureHeight);
    ok = false;
  }
  return ok;
}

// For DirectDraw only. After a true result the surface stays locked, and the caller must unlock
// it.
bool DDLock(DDSURFACEDATA* lpSD, DDSURFACEDESC2* lpDesc, void** lplpBits, int nBpp) {
  if (g_lpDTCon) {
    WriteLog("D3DではDDLockは未対応");
    return false;
  }
  if (!lpSD || !lpSD->lpDD || !lpSD->lpDD->lpDDSurface) return false;
  memset(lpDesc, 0, sizeof(*lpDesc));
  // DirectDraw rejects a description whose dwSize is not set.
  lpDesc->dwSize = sizeof(*lpDesc);
  if (FAILED(lpSD->lpDD->lpDDSurface->Lock(nullptr, lpDesc, DDLOCK_WAIT, nullptr))) return false;
  if (nBpp == 8 || nBpp == 16 || nBpp == 24 || nBpp == 32) *lplpBits = lpDesc->lpSurface;
  return true;
}

bool cSurfaceLock::Lock(DDSURFACEDATA* lpSD, int nBpp) {
  // One object holds one lock at a time. The record is stored only on success, so Unlock after a
  // failed Lock does nothing.
  Unlock();
  if (!lpSD) return false;
  m_nBpp = nBpp;
  m_nBytePerPixel = nBpp / 8;
  // Depths below 8 bits give 0 bytes and are refused before the pitch is divided by that number.
  if (m_nBytePerPixel <= 0) return false;
  if (g_lpDTCon) {
    // The record is replaced by the one that really holds the pixels, and that one is stored, so
    // Unlock reaches the same surface.
    DDResolveAlias(&lpSD);
    DDRedirectTarget(&lpSD);
    DTDATA* dt = lpSD->lpDT;
    if (!dt || !dt->lpSurface) return false;
    D3DLOCKED_RECT lock = {};
    if (dt->bRenderTarget && lpSD != &BackBuffer) {
      DDEndScene();
      if (!dt->lpSystemSurface) return false;
      // The current pixels are copied into the system surface first, so a caller that changes only
      // some of them keeps the rest. A failed copy is logged and the lock goes on.
      if (FAILED(g_lpDevice->GetRenderTargetData(dt->lpSurface, dt->lpSystemSurface)))
        WriteLog("FAILED( lpDevice->GetRenderTargetData(lpSD->lpDT->lpSurface,lpSD->lpDT->lpSystemSurface) )");
      if (FAILED(dt->lpSystemSurface->LockRect(&lock, nullptr, 0))) {
        WriteLog("FAILED( lpSD->lpDT->lpSystemSurface->LockRect(&lock, NULL, 0) )");
        return false;
      }
    } else {
      if (lpSD == &BackBuffer) {
        DDEndScene();
        g_lpDTCon->bBackPresented = 0;
      }
      if (FAILED(dt->lpSurface->LockRect(&lock, nullptr, 0))) {
        DebugErrorBoxF("FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )");
        return false;
      }
    }
    m_lpSD = lpSD;
    m_lpBits = static_cast<BYTE*>(lock.pBits);
    // The pitch is kept in pixels, not bytes: 1024 bytes a row at 16 bits gives 512. Callers that
    // step by bytes must multiply it again.
    m_nPitch = lock.Pitch / m_nBytePerPixel;
    return true;
  }
  DDSURFACEDESC2 desc;
  void* bits = nullptr;
  if (!DDLock(lpSD, &desc, &bits, nBpp) || !bits) return false;
  m_lpSD = lpSD;
  m_lpBits = static_cast<BYTE*>(bits);
  m_nPitch = static_cast<int>(desc.lPitch) / m_nBytePerPixel;
  return true;
}

void cSurfaceLock::Unlock() {
  if (!m_lpSD) return;
  DDSURFACEDATA* lpSD = m_lpSD;
  // The members are cleared before the surface is unlocked, so a repeated call returns at once
  // whatever happens below.
  m_lpSD = nullptr;
  m_lpBits = nullptr;
  if (lpSD->lpDT && g_lpDTCon) {
    DTDATA* dt = lpSD->lpDT;
    // The back buffer is tested before bRenderTarget, in step with Lock, which locks it directly
    // and not through a system copy.
    if (lpSD == &BackBuffer) {
      if (FAILED(dt->lpSurface->UnlockRect())) WriteLog("Back :: D3D_OK != m_lpSD->lpDT->lpSurface->UnlockRect();");
    } else if (dt->bRenderTarget) {
      if (FAILED(dt->lpSystemSurface->UnlockRect())) {
        WriteLog("D3D_OK != m_lpSD->lpDT->lpSystemSurface->UnlockRect();");
        // A copy that is still locked cannot be uploaded, so the write-back is skipped.
        return;
      }
      // The whole copy goes back to the render target, even if the caller only read from it.
      if (FAILED(g_lpDevice->UpdateSurface(dt->lpSystemSurface, nullptr, dt->lpSurface, nullptr)))
        DebugErrorBoxF(
            "FAILED( lpDevice->UpdateSurface(m_lpSD->lpDT->lpSystemSurface, NULL, m_lpSD->lpDT->lpSurface, NULL)");
    } else if (FAILED(dt->lpSurface->UnlockRect())) {
      WriteLog("D3D_OK != m_lpSD->lpDT->lpSurface->UnlockRect();");
    }
    return;
  }
  if (lpSD->lpDD && lpSD->lpDD->lpDDSurface) lpSD->lpDD->lpDDSurface->Unlock(nullptr);
}
