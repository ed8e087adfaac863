// Bitmap pixels into DirectDraw surfaces, the palette, the transparent colour
// and the palette-index map.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/log.h"
#include "media/dd_fx_internal.h"
#include "media/bitmap_header.h"
#include "media/dd_internal.h"
#include "media/fx_fade.h"

namespace {

// A 16-bit DirectDraw pixel of a palette entry (the entry holds channel values).
DWORD PalEntryTo16(const DDPALENTRY& e) { return PackRawChannels(e.peRed, e.peGreen, e.peBlue, g_PixelFormat); }

// Loads a file into a temporary system-memory record of the screen depth.
bool LoadTempRecord(DDSURFACEDATA* lpTemp, const char* lpszFile) {
  return DDCheckSurfaceResult(DDCreateSurfaceFromFile(lpTemp, lpszFile, 0, g_nBpp, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0));
}

// A picture onto a surface of 16, 24 or 32 bits, row by row from the
// colours Direct3D's textures are made of (PictureRowArgb), so that both back
// ends draw every picture alike: onto 16 bits a true-colour picture keyed and
// scaled (BitmapPixelTo16), any other by the highest bits of each channel,
// as the system's copy of a picture keeps them; exact onto 24 and 32 bits.
// Mirrored by whole cells: a cell cut by the picture's edge stays blank.
// Nothing but the surface is made: the system's copy would have held the
// picture converted to the surface's layout besides.
bool CopyPixels(DDSURFACEDATA* lpSD, const cDibFile& dib, int nBpp, int cw, int chh, int m, int n) {
  DDSURFACEDESC2 desc;
  void* pixels = nullptr;
  if (!DDLock(lpSD, &desc, &pixels, nBpp) || !pixels) return false;
  const int bw = dib.Width(), bh = dib.Height(), bytes = nBpp / 8;
  const bool keyed16 = nBpp == 16 && (dib.BitCount() == 24 || dib.BitCount() == 32);
  const RGBTRIPLE key = g_lpDDCon ? g_lpDDCon->rgbTransmit16 : RGBTRIPLE{};
  // The columns a row's pixels go to; -1: not drawn.
  std::vector<int> column(static_cast<size_t>(bw), -1);
  for (int x = 0; x < bw; ++x) {
    const int tx = MirrorPosition(x, m);
    if (tx >= bw) break;
    if (tx < cw) column[x] = tx;
  }
  std::vector<uint32_t> argb(static_cast<size_t>(bw));
  for (int y = 0; y < bh; ++y) {
    const int ty = MirrorPosition(y, n);
    if (ty >= bh) break;
    if (ty >= chh) continue;
    PictureRowArgb(dib.Pixels(), y, argb.data());
    BYTE* row = static_cast<BYTE*>(pixels) + static_cast<ptrdiff_t>(ty) * desc.lPitch;
    for (int x = 0; x < bw; ++x) {
      if (column[x] < 0) continue;
      const uint32_t c = argb[x];
      const uint32_t p = keyed16 ? BitmapPixelTo16((c >> 16) & 255, (c >> 8) & 255, c & 255, key.rgbtRed,
                                                   key.rgbtGreen, key.rgbtBlue, g_dwTransPixel, g_PixelFormat)
                                 : TruncatedPixel(c, g_PixelFormat);
      memcpy(row + static_cast<ptrdiff_t>(column[x]) * bytes, &p, static_cast<size_t>(bytes));
    }
  }
  lpSD->lpDD->lpDDSurface->Unlock(nullptr);
  return true;
}

}  // namespace

cDibFile::cDibFile(const char* lpszFile) { m_bLoaded = ReadBitmapPixels(lpszFile, &m_Pic, &m_nCheck) != 0; }

const BYTE* cDibFile::PictureRow(int y) const { return m_Pic.Dib.RowFromTop(y); }

bool cDibFile::ReadColorTable(RGBQUAD table[256]) const {
  const BOTTOMUPDIB& dib = m_Pic.Dib;
  if (!m_bLoaded || dib.nBitCount != 8 || dib.nColourCount <= 0) return false;
  memset(table, 0, sizeof(RGBQUAD) * 256);
  // The table ends the DIB's header, in entries of blue, green, red and 0.
  const size_t count = static_cast<size_t>(std::min(dib.nColourCount, 256));
  memcpy(table, dib.Info.data() + dib.Info.size() - 4 * count, 4 * count);
  return true;
}

bool CopyBitmap(DDSURFACEDATA* lpSD, const char* lpszFile, int nBpp, int bPalIndex, int nMirrorWidth,
                int nMirrorHeight) {
  if (g_lpDTCon || !lpszFile || !lpszFile[0]) return true;
  if (!lpSD || !lpSD->lpDD || !lpSD->lpDD->lpDDSurface) return false;
  cDibFile dib(lpszFile);
  return DDCopyDib(lpSD, dib, lpszFile, nBpp, bPalIndex, nMirrorWidth, nMirrorHeight);
}

bool DDCopyDib(DDSURFACEDATA* lpSD, const cDibFile& dib, const char* lpszFile, int nBpp, int bPalIndex,
               int nMirrorWidth, int nMirrorHeight) {
  if (!dib.IsLoaded() || !lpSD || !lpSD->lpDD || !lpSD->lpDD->lpDDSurface) return false;
  const int bw = dib.Width(), bh = dib.Height(), bits = dib.BitCount();
  // A bitmap larger than its surface (a file changed since) is clipped to it.
  const int cw = std::min(bw, lpSD->nTexWidth), chh = std::min(bh, lpSD->nTexHeight);
  if (nBpp == 8) {
    DDSURFACEDESC2 desc;
    void* pixels = nullptr;
    if (!DDLock(lpSD, &desc, &pixels, nBpp) || !pixels) return false;
    const bool sizeMatches = lpSD->nTexWidth == bw && lpSD->nTexHeight == bh && bits == 8;
    if (!sizeMatches) {
      WriteLogF("CopyBitmap Err %s Surface(%d,%d) Bmp(%d,%d)", lpszFile, lpSD->nTexWidth, lpSD->nTexHeight, bw, bh);
    } else {
      BYTE* dst = static_cast<BYTE*>(pixels);
      for (int y = 0; y < bh; ++y) {
        const int ty = MirrorPosition(y, nMirrorHeight);
        if (ty >= bh) break;
        const BYTE* src = dib.PictureRow(y);
        for (int x = 0; x < bw; ++x) {
          const int tx = MirrorPosition(x, nMirrorWidth);
          if (tx >= bw) break;
          dst[static_cast<ptrdiff_t>(ty) * desc.lPitch + tx] = src[x];
        }
      }
    }
    lpSD->lpDD->lpDDSurface->Unlock(nullptr);
    // Copying nothing is a failure, never a loaded surface.
    if (!sizeMatches) return false;
  } else if (!CopyPixels(lpSD, dib, nBpp, cw, chh, nMirrorWidth, nMirrorHeight)) {
    return false;
  }
  lpSD->nWidth = bw;
  lpSD->nHeight = bh;
  lpSD->nMirrorWidth = nMirrorWidth;
  lpSD->nMirrorHeight = nMirrorHeight;
  snprintf(lpSD->szFileName, sizeof(lpSD->szFileName), "%s", lpszFile);
  if (bPalIndex && nBpp != 8) return DDBuildPalIndexMap(&lpSD->lpDD->lpPalIndex, lpSD) != 0;
  delete[] lpSD->lpDD->lpPalIndex;
  lpSD->lpDD->lpPalIndex = nullptr;
  return true;
}

bool DDReloadSurface(DDSURFACEDATA* lpSD, int nBpp) {
  if (g_lpDTCon || !lpSD) return true;
  const int bPalIndex = lpSD->lpDD && lpSD->lpDD->lpPalIndex ? 1 : 0;
  const int w = lpSD->nTexWidth, h = lpSD->nTexHeight;
  std::string file = lpSD->szFileName;
  const bool ok = CopyBitmap(lpSD, file.c_str(), nBpp, bPalIndex, lpSD->nMirrorWidth, lpSD->nMirrorHeight);
  // The surface keeps its size: what was drawn from it keeps its bounds.
  lpSD->nWidth = std::min(lpSD->nWidth, w);
  lpSD->nHeight = std::min(lpSD->nHeight, h);
  return ok;
}

int DDBitmapExceeds(int* lpbExceeds, const char* lpszFile, int nMaxWidth, int nMaxHeight) {
  if (g_lpDTCon) return 1;
  // The header tells the size of every picture the reader takes.
  BMPHEADER header;
  if (!ReadBitmapHeader(lpszFile, &header)) {
    *lpbExceeds = 0;
    return 0;
  }
  *lpbExceeds = header.nWidth > nMaxWidth || header.nHeight > nMaxHeight;
  return 1;
}

int DDBuildPalIndexMap(BYTE** lplpMap, DDSURFACEDATA* lpSD) {
  cSurfaceLock lock;
  if (!lpSD || !lock.Lock(lpSD, g_nBpp)) {
    OutOfMemory();
    return 0;
  }
  const DDSURFACEDATA* sd = lock.GetSD();
  const int pitch = lock.GetPitch();
  delete[] *lplpMap;
  *lplpMap = new BYTE[static_cast<size_t>(pitch) * std::max(sd->nHeight, 0)]();
  BYTE* map = *lplpMap;
  const bool keyed = sd->lpDT && sd->lpDT->bColorKey;
  const PIXELCHANNELS& f = g_PixelFormat;
  for (int y = 0; y < sd->nHeight; ++y) {
    const BYTE* row = lock.Row(y);
    for (int x = 0; x < sd->nWidth; ++x) {
      int r = -1, g = -1, b = -1;
      DWORD raw16 = 0;
      bool ddraw16 = false;
      if (g_nBpp == 16) {
        const DWORD p = reinterpret_cast<const WORD*>(row)[x];
        if (g_lpDTCon) {
          if (keyed && p == 0) {
            map[x + y * pitch] = 0;
            continue;
          }
          r = ChannelTo255(p, f.nShiftR, f.nMaxR);
          g = ChannelTo255(p, f.nShiftG, f.nMaxG);
          b = ChannelTo255(p, f.nShiftB, f.nMaxB);
        } else {
          raw16 = p;
          ddraw16 = true;
        }
      } else {
        const BYTE* p = row + x * lock.GetBytePerPixel();
        r = p[2];
        g = p[1];
        b = p[0];
      }
      for (int n = 0; n < 256; ++n) {
        const DDPALENTRY& e = g_LoadedPalette[n];
        const bool equal = ddraw16 ? PalEntryTo16(e) == raw16 : (e.peRed == r && e.peGreen == g && e.peBlue == b);
        if (!equal) continue;
        map[x + y * pitch] = static_cast<BYTE>(n);
        break;
      }
    }
  }
  return 1;
}

bool DDLoadPaletteFromFile(DDPALENTRY* lpPalette, const char* lpszFile, int) {
  {
    cDibFile dib(lpszFile);
    if (!dib.IsLoaded()) return false;
    // Entries of blue, green, red and a reserved byte, as a colour table's.
    uint8_t colours[256][4];
    static_assert(sizeof(RGBQUAD) == sizeof(colours[0]), "colour table entries");
    bool read = dib.ReadColorTable(reinterpret_cast<RGBQUAD*>(colours));
    // A picture of more colours has no table: on a screen of 256 colours its
    // palette square gives them, as on every other screen and in the editor
    // (the palette stayed black).
    if (!read && g_nBpp == 8 && !g_lpDTCon) read = PaletteOfPicture(dib.Pixels(), colours, nullptr) == 1;
    if (read) {
      if (g_lpDTCon) {
        for (int i = 0; i < 256; ++i) lpPalette[i] = {colours[i][2], colours[i][1], colours[i][0], 0xFF};
      } else if (g_nBpp == 8) {
        for (int i = 0; i < 256; ++i) {
          const BYTE flags = (i < 10 || i >= 246) ? PC_EXPLICIT : PC_RESERVED;
          lpPalette[i] = {colours[i][2], colours[i][1], colours[i][0], flags};
        }
      }
    }
  }
  if (g_nBpp == 8) {
    if (g_lpDDPalette) g_lpDDPalette->SetEntries(0, 0, 256, WinPalette(lpPalette));
    return true;
  }
  DDSURFACEDATA temp = {};
  if (LoadTempRecord(&temp, lpszFile)) DDSetPalette_UnPal(lpPalette, &temp);
  DDReleaseSurface(&temp);
  return true;
}

FxChannels FxChannelsOf(const PIXELCHANNELS& f) {
  return FxChannels{f.nShiftR, f.nShiftG, f.nShiftB, f.nShiftA, f.nMaxR, f.nMaxG, f.nMaxB, f.nMaxA};
}

// The 16 x 16 square of a palette bitmap loaded at the screen depth; the one
// reader of it, for the palette loader above and the game alike.
int DDSetPalette_UnPal(DDPALENTRY* lpPalette, DDSURFACEDATA* lpSD) {
  if (!lpPalette) return 1;
  cSurfaceLock lock;
  if (!lock.Lock(lpSD, g_nBpp) || !lock.GetBits()) {
    if (g_lpDTCon) WriteLog("DDSetPalette_UnPal Lock Err");
    return 1;
  }
  FxPixelView v{lock.GetBits(), lock.GetPitch() * lock.GetBytePerPixel(), lock.GetSD()->nWidth,
                lock.GetSD()->nHeight, lock.GetBpp()};
  FxMode mode;
  mode.nBackEnd = g_lpDTCon ? kFxDirect3D : kFxDirectDraw;
  mode.Fmt = FxChannelsOf(g_PixelFormat);
  static_assert(sizeof(DDPALENTRY) == sizeof(FxPalEntry), "palette entry layout");
  FxPaletteFromSquare(reinterpret_cast<FxPalEntry*>(lpPalette), v, mode);
  return 1;
}

void DDSetTransmit(BYTE cbRed, BYTE cbGreen, BYTE cbBlue) {
  if (g_lpDTCon) {
    DTCON& con = *g_lpDTCon;
    con.rgbTransmit = {cbBlue, cbGreen, cbRed};
    WriteLogF(
        "SetTrans lpDTCon->rgbTransmit.rgbtRed = %d,lpDTCon->rgbTransmit.rgbtGreen = %d,lpDTCon->rgbTransmit.rgbtBlue "
        "= %d",
        cbRed, cbGreen, cbBlue);
    if (g_nBpp == 8) return;
    con.dwTransTexel = 0;
    con.dwKeyColor = OpaqueArgb(cbRed, cbGreen, cbBlue);
    if (g_nBpp == 32) {
      con.wTransmit_16 = 0;
      con.wKeyPixel_16 = 0;
      g_dwTransPixel = con.dwTransTexel;
    } else if (g_nBpp == 16) {
      con.wTransmit_16 = 0;
      const PIXELCHANNELS& f = g_PixelFormat;
      con.wKeyPixel_16 = static_cast<WORD>(PackRawChannels(cbRed, cbGreen, cbBlue, f) | (1u << f.nShiftA));
    }
    return;
  }
  if (!g_lpDD) return;
  if (g_nBpp == 32 || g_nBpp == 24) {
    const PIXELCHANNELS& f = g_PixelFormat;
    g_dwTransPixel = (DWORD(cbRed) << f.nShiftR) | (DWORD(cbGreen) << f.nShiftG) | (DWORD(cbBlue) << f.nShiftB);
    if (g_lpDDCon) g_lpDDCon->rgbTransmit = {cbBlue, cbGreen, cbRed};
  } else if (g_nBpp == 16) {
    const PIXELCHANNELS& f = g_PixelFormat;
    g_dwTransPixel = PackScaledChannels(cbRed, cbGreen, cbBlue, f);
    WriteLog("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！");
    DebugErrorBoxF("Tr %u RGB32(%d,%d,%d) -> RGB16(%d,%d,%d)", g_dwTransPixel, cbRed, cbGreen, cbBlue,
                     ChannelTo255(g_dwTransPixel, f.nShiftR, f.nMaxR), ChannelTo255(g_dwTransPixel, f.nShiftG, f.nMaxG),
                     ChannelTo255(g_dwTransPixel, f.nShiftB, f.nMaxB));
  }
}

int DDSetTransmit(const char* lpszFile) {
  DDSURFACEDATA temp = {};
  if (!LoadTempRecord(&temp, lpszFile)) {
    WriteLogF("%s 作成失敗！", lpszFile ? lpszFile : "");
    DDReleaseSurface(&temp);
    return 0;
  }
  int result = 1;
  {
    cSurfaceLock lock;
    if (!lock.Lock(&temp, g_nBpp)) {
      WriteLog("Lock 失敗！");
      DDReleaseSurface(&temp);
      return 0;
    }
    const BYTE* p = lock.Row(0);
    if (g_lpDTCon) {
      if (g_nBpp == 32) {
        DDSetTransmit(p[2], p[1], p[0]);
      } else if (g_nBpp == 16) {
        const DWORD pixel = *reinterpret_cast<const WORD*>(p);
        g_dwTransPixel = pixel;
        cDibFile dib(lpszFile);
        RGBQUAD table[256];
        if (!dib.IsLoaded()) {
          result = 0;
        } else if (dib.ReadColorTable(table)) {
          g_lpDTCon->rgbTransmit16 = {table[0].rgbBlue, table[0].rgbGreen, table[0].rgbRed};
        }
        if (result) {
          const PIXELCHANNELS& f = g_PixelFormat;
          DDSetTransmit(BYTE((pixel >> f.nShiftR) & DWORD(f.nMaxR)), BYTE((pixel >> f.nShiftG) & DWORD(f.nMaxG)),
                        BYTE((pixel >> f.nShiftB) & DWORD(f.nMaxB)));
          WriteLogF("SetTrans(filename) lpDTCon->wTransmit_16 = (%x)", g_lpDTCon->wTransmit_16);
        }
      }
    } else if (g_nBpp == 8) {
      g_dwTransPixel = p[0];
    } else if (g_nBpp == 16) {
      g_dwTransPixel = *reinterpret_cast<const WORD*>(p);
    } else {
      // A 24-bit pixel is three bytes: a fourth would be the next pixel's, or
      // lie past the end of a one-pixel picture.
      g_dwTransPixel = g_nBpp == 24 ? (DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16)
                                    : *reinterpret_cast<const DWORD*>(p);
      if (g_lpDDCon) g_lpDDCon->rgbTransmit = {p[0], p[1], p[2]};
    }
  }
  DDReleaseSurface(&temp);
  return result;
}

uint32_t PalNumToRGB(uint32_t dwPalNum) {
  if (g_lpDTCon) {
    if (dwPalNum > 255) {
      WriteLogF("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %u", dwPalNum);
      return 0;
    }
    if (g_nBpp == 8) return dwPalNum;
    if (g_nBpp != 16 && g_nBpp != 32) return 0;
    if (dwPalNum == 0) return g_lpDTCon->dwTransTexel;
    const DDPALENTRY& e = g_LoadedPalette[dwPalNum];
    return OpaqueArgb(e.peRed, e.peGreen, e.peBlue);
  }
  if (g_nBpp == 8) return dwPalNum;
  // DirectDraw does not check the range; keep the table read inside it.
  const DDPALENTRY& e = g_LoadedPalette[dwPalNum & 255];
  if (g_nBpp == 16) return PalEntryTo16(e);
  if (g_nBpp == 24 || g_nBpp == 32) return (DWORD(e.peRed) << 16) | (DWORD(e.peGreen) << 8) | e.peBlue;
  return 0;
}

int DDSetPaletteEntries(const DDPALENTRY* lpPalette, int nFirst, int nLast) {
  if (!g_lpDDPalette || !lpPalette) return 0;
  const int first = std::max(nFirst, 0), last = std::min(nLast, 255);
  if (first > last) return 0;
  PALETTEENTRY* entries = WinPalette(const_cast<DDPALENTRY*>(lpPalette));
  return SUCCEEDED(g_lpDDPalette->SetEntries(0, static_cast<DWORD>(first), static_cast<DWORD>(last - first + 1),
                                             entries + first))
             ? 1
             : 0;
}
