#include "media/font.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/checked.h"
#include "foundation/log.h"
#include "media/dd_internal.h"

std::list<cFont*> g_FontList;

namespace {

// One measured line.
constexpr size_t kMeasureLineLimit = 511;

void CloseMain() {
  if (g_hDDWnd) PostMessageA(g_hDDWnd, WM_CLOSE, 0, 0);
}

void OnLostDeviceAll() {
  for (cFont* f : g_FontList) f->OnLostDevice();
}
void RestoreAll() {
  for (cFont* f : g_FontList) f->Restore();
}

// Direct3D rasterises its text as DirectDraw does, with the font's GDI face,
// into this memory bitmap, and writes the glyphs into the target texture as
// opaque texels of the text colour. The utility library's smoothed glyphs
// carried their coverage as alpha: blended into the colour-keyed textures
// (glyph sheets, work surface, message windows) it landed in their colour and,
// squared, in their alpha, and the blit of those textures blended it once
// more, so text came out grey and half transparent on 32-bit surfaces (16-bit
// ones keep one bit of alpha and looked crisp).
class cTextCanvas {
 public:
  ~cTextCanvas() { Free(); }
  // A device context on a cleared w x h bitmap with the font selected; null
  // when the bitmap cannot be made.
  HDC Begin(HFONT hFont, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    if ((w > m_nWidth || h > m_nHeight) && !Grow(std::max(w, m_nWidth), std::max(h, m_nHeight))) return nullptr;
    for (int y = 0; y < h; ++y) memset(Row(y), 0, static_cast<size_t>(w) * 4);
    SelectObject(m_hDC, hFont);
    SetBkMode(m_hDC, TRANSPARENT);
    SetTextColor(m_hDC, RGB(255, 255, 255));
    return m_hDC;
  }
  // A glyph pixel: GDI drew white on black (green decides for a smoothed or
  // ClearType pixel).
  bool Ink(int x, int y) const { return ((Row(y)[x] >> 8) & 0xFF) >= 0x80; }

 private:
  uint32_t* Row(int y) const { return m_lpBits + static_cast<size_t>(y) * static_cast<size_t>(m_nWidth); }
  bool Grow(int w, int h) {
    Free();
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_hDC = CreateCompatibleDC(nullptr);
    m_hBitmap = m_hDC ? CreateDIBSection(m_hDC, &bi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (!m_hBitmap || !bits) {
      Free();
      return false;
    }
    m_hOld = SelectObject(m_hDC, m_hBitmap);
    m_lpBits = static_cast<uint32_t*>(bits);
    m_nWidth = w;
    m_nHeight = h;
    return true;
  }
  void Free() {
    if (m_hDC && m_hOld) SelectObject(m_hDC, m_hOld);
    if (m_hBitmap) DeleteObject(m_hBitmap);
    if (m_hDC) DeleteDC(m_hDC);
    m_hDC = nullptr;
    m_hBitmap = nullptr;
    m_hOld = nullptr;
    m_lpBits = nullptr;
    m_nWidth = m_nHeight = 0;
  }
  HDC m_hDC = nullptr;
  HBITMAP m_hBitmap = nullptr;
  HGDIOBJ m_hOld = nullptr;
  uint32_t* m_lpBits = nullptr;
  int m_nWidth = 0, m_nHeight = 0;
};
// Text is drawn on one thread at a time (the game thread, or a job while it
// waits), so all fonts share one canvas.
cTextCanvas s_Canvas;

// The canvas's w x h area at x, y written into the same area of a Direct3D
// record: glyph pixels as the opaque colour argb, the others transparent, or
// left as the record holds them when bKeep is set (the record's system-memory
// copy must then hold its texels: the glyph sheets, which only this code
// writes).
void WriteCanvas(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t argb, int bKeep) {
  DTDATA* dt = lpSD->lpDT;
  if (!dt || !ClipFillRect(lpSD->nWidth, lpSD->nHeight, x, y, w, h)) return;
  IDirect3DSurface9* copy = dt->bRenderTarget ? dt->lpSystemSurface : dt->lpSurface;
  if (!copy) return;
  RECT rc = {x, y, x + w, y + h};
  D3DLOCKED_RECT lock = {};
  if (FAILED(copy->LockRect(&lock, &rc, 0))) {
    WriteLog("cFont : LockRect Err");
    return;
  }
  const uint32_t clear = g_lpDTCon->dwTransTexel;
  for (int j = 0; j < h; ++j) {
    BYTE* row = static_cast<BYTE*>(lock.pBits) + static_cast<ptrdiff_t>(j) * lock.Pitch;
    for (int i = 0; i < w; ++i) {
      const bool ink = s_Canvas.Ink(x + i, y + j);
      if (!ink && bKeep) continue;
      const uint32_t texel = ink ? argb : clear;
      if (g_nBpp == 16) reinterpret_cast<WORD*>(row)[i] = static_cast<WORD>(ArgbTo16(texel, g_PixelFormat));
      else reinterpret_cast<DWORD*>(row)[i] = texel;
    }
  }
  copy->UnlockRect();
  if (!dt->bRenderTarget) return;
  const POINT at = {x, y};
  if (FAILED(g_lpDevice->UpdateSurface(copy, &rc, dt->lpSurface, &at))) WriteLog("cFont : UpdateSurface Err");
}

// On an 8-bit DirectDraw screen GDI maps the text colour to the nearest entry
// of the screen palette: while glyphs are rendered into a sheet, the text's
// entry holds its loaded colour, so that a glyph cached during a fade carries
// that entry and fades with the screen later.
class cTextEntryScope {
 public:
  explicit cTextEntryScope(int nIndex) : m_nIndex(nIndex & 255) {
    m_bActive = !DDIsDirect3D() && g_nBpp == 8 && g_lpDDPalette;
    if (m_bActive) g_lpDDPalette->SetEntries(0, static_cast<DWORD>(m_nIndex), 1, WinPalette(&g_LoadedPalette[m_nIndex]));
  }
  ~cTextEntryScope() {
    if (m_bActive) g_lpDDPalette->SetEntries(0, static_cast<DWORD>(m_nIndex), 1, WinPalette(&g_ScreenPalette[m_nIndex]));
  }
  cTextEntryScope(const cTextEntryScope&) = delete;
  cTextEntryScope& operator=(const cTextEntryScope&) = delete;

 private:
  int m_nIndex;
  bool m_bActive;
};

bool SurfaceLost(DDSURFACEDATA* lpSD) {
  return lpSD->lpDD && lpSD->lpDD->lpDDSurface && lpSD->lpDD->lpDDSurface->IsLost() == DDERR_SURFACELOST;
}

}  // namespace

cFont::~cFont() {
  Release();
  g_FontList.remove(this);
}

uint32_t cFont::ColorOf(int nIndex) const {
  const DDPALENTRY& e = g_LoadedPalette[nIndex & 255];
  if (DDIsDirect3D()) return D3DCOLOR_ARGB(255, e.peRed, e.peGreen, e.peBlue);
  if (g_nBpp == 16) {
    // A 16-bit DirectDraw palette holds the screen format's channel values.
    const PIXELCHANNELS& f = g_PixelFormat;
    auto ch = [](int v, int max) { return max ? std::min(v * 255 / max, 255) : v; };
    return RGB(ch(e.peRed, f.nMaxR), ch(e.peGreen, f.nMaxG), ch(e.peBlue, f.nMaxB));
  }
  return RGB(e.peRed, e.peGreen, e.peBlue);
}

int cFont::Create(const FONTINFO* lpInfo, DDSURFACEDATA* lpWindowSD, DDSURFACEDATA* lpSymbolSD) {
  // A font created again gives up its old GDI font first.
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = nullptr;
  if (g_lpDTCon) m_nId = g_lpDTCon->nFontCount++;
  else if (g_lpDDCon) m_nId = g_lpDDCon->nFontCount++;
  TakeInfo(lpInfo, lpWindowSD, lpSymbolSD);
  m_dwColor = ColorOf(m_nColorIndex);
  // Both back ends draw with the same GDI font, so that a text looks the same
  // on either.
  m_hFont = CreateFontA(m_nHeight, m_nWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, lpInfo->szName);
  if (!m_WorkSD.lpDT && !m_WorkSD.lpDD) {
    if (!DDCreateSurface(&m_WorkSD, g_nScreenWidth ? g_nScreenWidth : 640, g_nScreenHeight ? g_nScreenHeight : 480,
                         1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0)) {
      WriteLog("DDCreateSurface Font::Work");
      CloseMain();
    }
  }
  if (std::find(g_FontList.begin(), g_FontList.end(), this) == g_FontList.end()) g_FontList.push_back(this);
  DDSetFontDeviceHooks(OnLostDeviceAll, RestoreAll);
  CreateCache();
  return 1;
}

void cFont::DeleteSheets() {
  for (cFastFont** pp : {&m_lpFastFont_Half, &m_lpFastFont_FullAdd}) {
    if (!*pp) continue;
    DDReleaseSurface(&(*pp)->m_SheetSD);
    delete *pp;
    *pp = nullptr;
  }
}

cFastFont* cFont::CreateSheet(int nKind, int nCols, int nRows) {
  cFastFont* f = new cFastFont();
  f->m_nKind = nKind;
  f->m_nCellW = m_nPitch;
  f->m_nCellH = m_nLineHeight;
  f->m_nCols = nCols;
  f->m_nRows = nRows;
  f->m_nCapacity = nCols * nRows;
  f->m_Glyphs.Init(m_nPitch, m_nLineHeight, nCols, nRows);
  if (!DDCreateSurface(&f->m_SheetSD, nCols * m_nPitch, nRows * m_nLineHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0)) {
    DDReleaseSurface(&f->m_SheetSD);
    delete f;
    return nullptr;
  }
  return f;
}

void cFont::CreateCache() {
  DeleteSheets();
  if (m_nCache == 0) return;
  if (!m_nPitch || !m_nLineHeight) {
    WriteLog("※フォントクラスで文字間が未設定！");
    return;
  }
  m_lpFastFont_Half = CreateSheet(0, kHalfSheetCols, kHalfSheetCols);
  if (!m_lpFastFont_Half) {
    WriteLog("m_lpFastFont_Half Err");
    CloseMain();
    return;
  }
  SHEETSIZE full = FullSheetSize(DDIsDirect3D(), m_nPitch, m_nLineHeight, g_nScreenWidth ? g_nScreenWidth : 640,
                                 g_nScreenHeight ? g_nScreenHeight : 480);
  m_lpFastFont_FullAdd = CreateSheet(1, full.nCols, full.nRows);
  if (!m_lpFastFont_FullAdd) {
    WriteLog("m_lpFastFont_FullAdd Err");
    CloseMain();
    return;
  }
  RenderHalfSheet();
  m_lpFastFont_FullAdd->m_Glyphs.Preload(kFastFontPreload);
  RenderFullSheet(0);
}

void cFont::Release() {
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = nullptr;
  DeleteSheets();
  DDReleaseSurface(&m_WorkSD);
  memset(&m_WorkSD, 0, sizeof(m_WorkSD));
}

// A font holds nothing of the device but its glyph sheets, which the surface
// restore recreates (flagged lost) for Restore to draw again.
void cFont::OnLostDevice() {}

void cFont::Restore() {
  if (DDIsDirect3D()) {
    if (m_lpFastFont_Half && m_lpFastFont_Half->m_SheetSD.bLost) {
      RenderHalfSheet();
      m_lpFastFont_Half->m_SheetSD.bLost = 0;
    }
    if (m_lpFastFont_FullAdd && m_lpFastFont_FullAdd->m_SheetSD.bLost) {
      RenderFullSheet(0);
      m_lpFastFont_FullAdd->m_SheetSD.bLost = 0;
    }
    return;
  }
  if (SurfaceLost(&m_WorkSD)) m_WorkSD.lpDD->lpDDSurface->Restore();
  for (cFastFont* f : {m_lpFastFont_Half, m_lpFastFont_FullAdd}) {
    if (!f) continue;
    if (SurfaceLost(&f->m_SheetSD)) f->m_SheetSD.lpDD->lpDDSurface->Restore();
    if (f == m_lpFastFont_Half) RenderHalfSheet();
    else RenderFullSheet(0);
  }
}

int cFont::CachedFullCount() const { return m_lpFastFont_FullAdd ? m_lpFastFont_FullAdd->m_Glyphs.m_nCount : 0; }

// ---- Text targets ----

HDC cFont::BeginTextDC(DDSURFACEDATA* lpSD, int w, int h) {
  if (DDIsDirect3D()) return lpSD->lpDT ? s_Canvas.Begin(m_hFont, w, h) : nullptr;
  if (!lpSD->lpDD || !lpSD->lpDD->lpDDSurface) return nullptr;
  HDC hDC = nullptr;
  if (FAILED(lpSD->lpDD->lpDDSurface->GetDC(&hDC))) return nullptr;
  SelectObject(hDC, m_hFont);
  SetBkMode(hDC, TRANSPARENT);
  SetTextColor(hDC, m_dwColor);
  return hDC;
}

void cFont::EndTextDC(DDSURFACEDATA* lpSD, HDC hDC, int x, int y, int w, int h, int bKeep) {
  if (!hDC) return;
  if (!DDIsDirect3D()) lpSD->lpDD->lpDDSurface->ReleaseDC(hDC);
  else if (w > 0 && h > 0) WriteCanvas(lpSD, x, y, w, h, m_dwColor, bKeep);
}

// ---- Glyphs and sheets ----

void cFont::DrawGlyph(HDC hDC, int x, int y, const char* lpChar, int nBytes) {
  int gx = x, gy = y;
  if (m_bCenter) {
    SIZE sz{};
    GetTextExtentPoint32A(hDC, lpChar, nBytes, &sz);
    gx = x + m_nPitch / 2 - sz.cx / 2;
    gy = y + m_nLineHeight / 2 - sz.cy / 2;
  } else if (nBytes == 1) {
    gx = x + m_nPitch / 8;
    gy = y + m_nLineHeight / 16 - 1;
  }
  TextOutA(hDC, gx, gy, lpChar, nBytes);
}

// Every cell drawn where the lookup expects it: byte c at (c mod 16, c div 16);
// the row of control codes stays empty.
void cFont::RenderHalfSheet() {
  cFastFont* f = m_lpFastFont_Half;
  if (!f) return;
  DDSURFACEDATA* sd = &f->m_SheetSD;
  const int w = f->m_nCols * f->m_nCellW, h = f->m_nRows * f->m_nCellH;
  DDFillRect(sd, 0, 0, w, h, 0);
  cTextEntryScope entry(m_nColorIndex);
  HDC hDC = BeginTextDC(sd, w, h);
  if (!hDC) return;
  for (int c = 16; c < 256; ++c) {
    if (c == '\n') continue;
    char ch = static_cast<char>(c);
    DrawGlyph(hDC, HalfCellCol(c) * f->m_nCellW, HalfCellRow(c) * f->m_nCellH, &ch, 1);
  }
  EndTextDC(sd, hDC, 0, 0, w, h, 0);
}

void cFont::RenderFullSheet(int nFrom) {
  cFastFont* f = m_lpFastFont_FullAdd;
  if (!f) return;
  DDSURFACEDATA* sd = &f->m_SheetSD;
  const int w = f->m_nCols * f->m_nCellW, h = f->m_nRows * f->m_nCellH;
  if (nFrom == 0) DDFillRect(sd, 0, 0, w, h, 0);
  const std::vector<cGlyphTable::ENTRY>& glyphs = f->m_Glyphs.m_Glyphs;
  if (static_cast<size_t>(nFrom) >= glyphs.size() && nFrom > 0) return;
  cTextEntryScope entry(m_nColorIndex);
  HDC hDC = BeginTextDC(sd, w, h);
  if (!hDC) return;
  // New glyphs fill the cells after the old ones: only their rows change.
  int top = 0, bottom = h;
  for (size_t i = nFrom; i < glyphs.size(); ++i) {
    const cGlyphTable::ENTRY& e = glyphs[i];
    if (i == static_cast<size_t>(nFrom)) top = e.nCellY;
    bottom = e.nCellY + f->m_nCellH;
    char ch[2] = {static_cast<char>(e.c0), static_cast<char>(e.c1)};
    DrawGlyph(hDC, e.nCellX, e.nCellY, ch, 2);
  }
  if (nFrom == 0) top = 0, bottom = h;
  EndTextDC(sd, hDC, 0, top, w, std::min(bottom, h) - top, nFrom > 0);
}

// ---- Drawing ----

void cFont::MeasureText(HDC hDC, const char* lpszText, int* lpWidth, int* lpHeight) {
  int widest = 0;
  const char* p = lpszText;
  for (;;) {
    int len = LineLength(p);
    int n = static_cast<int>(CutToCharBoundary(p, len, kMeasureLineLimit));
    if (n > 0 && hDC) {
      SIZE sz{};
      GetTextExtentPoint32A(hDC, p, n, &sz);
      widest = std::max(widest, static_cast<int>(sz.cx));
    }
    if (!p[len]) break;
    p += len + 1;
  }
  *lpWidth = widest;
  *lpHeight = CountLines(lpszText) * m_nLineHeight;
}

void cFont::Measure(const char* lpszText, int* lpWidth, int* lpHeight) {
  if (m_nPitch) {
    MeasureFixed(lpszText, lpWidth, lpHeight);
    return;
  }
  HDC hDC = BeginTextDC(&m_WorkSD, 1, 1);
  MeasureText(hDC, lpszText, lpWidth, lpHeight);
  // Nothing was drawn: Direct3D has nothing to write back.
  if (hDC && !DDIsDirect3D()) EndTextDC(&m_WorkSD, hDC, 0, 0, 0, 0, 1);
}

int cFont::DrawLines(HDC hDC, int ox, int oy, const char* lpszText) {
  int drawn = 0;
  const char* p = lpszText;
  for (int line = 0;; ++line) {
    int len = LineLength(p);
    if (len > 0) {
      TextOutA(hDC, ox, oy + line * m_nLineHeight, p, len);
      drawn = 1;
    }
    if (!p[len]) break;
    p += len + 1;
  }
  return drawn;
}

void cFont::CacheNewGlyphs(const std::vector<FONTGLYPH>& glyphs) {
  cFastFont* full = m_lpFastFont_FullAdd;
  const int from = full->m_Glyphs.m_nCount;
  for (const FONTGLYPH& g : glyphs)
    if (g.nKind == GLYPH_FULL && full->m_Glyphs.Find(g.c0, g.c1) < 0) full->m_Glyphs.Add(g.c0, g.c1);
  if (full->m_Glyphs.m_nCount > from) RenderFullSheet(from);
}

// Lays a fixed-pitch text out: glyphs the sheets hold are blitted to the
// destination at x, y; the others are drawn on the text's device context at
// ox, oy. Answers whether anything was drawn there.
int cFont::LayoutText(DDSURFACEDATA* lpDst, int x, int y, HDC hDC, int ox, int oy,
                      const std::vector<FONTGLYPH>& glyphs) {
  const bool cache = m_nCache && m_lpFastFont_Half && m_lpFastFont_FullAdd;
  int drawn = 0;
  for (const FONTGLYPH& g : glyphs) {
    if (g.nKind == GLYPH_SPACE || g.nKind == GLYPH_SYMBOL) continue;
    if (cache) {
      if (g.nKind == GLYPH_HALF) continue;
      if (m_lpFastFont_FullAdd->m_Glyphs.Find(g.c0, g.c1) >= 0) continue;
    }
    char ch[2] = {static_cast<char>(g.c0), static_cast<char>(g.c1)};
    DrawGlyph(hDC, ox + g.nX, oy + g.nY, ch, g.nKind == GLYPH_FULL ? 2 : 1);
    drawn = 1;
  }
  if (!cache) return drawn;
  // Cached glyphs: one blit each, in one batch.
  DDBeginBatch(0);
  for (const FONTGLYPH& g : glyphs) {
    if (g.nKind == GLYPH_HALF) {
      DDBlt(lpDst, x + g.nX, y + g.nY, m_nPitch, m_nLineHeight, &m_lpFastFont_Half->m_SheetSD,
            HalfCellCol(g.c0) * m_nPitch, HalfCellRow(g.c0) * m_nLineHeight, 1);
    } else if (g.nKind == GLYPH_FULL) {
      int n = m_lpFastFont_FullAdd->m_Glyphs.Find(g.c0, g.c1);
      if (n < 0) continue;
      const cGlyphTable::ENTRY& e = m_lpFastFont_FullAdd->m_Glyphs.m_Glyphs[n];
      DDBlt(lpDst, x + g.nX, y + g.nY, m_nPitch, m_nLineHeight, &m_lpFastFont_FullAdd->m_SheetSD, e.nCellX,
            e.nCellY, 1);
    }
  }
  DDEndBatch();
  return drawn;
}

// Both back ends: glyphs from the sheets straight to the destination, the
// others drawn on the work surface and blitted with the colour key.
void cFont::Draw(DDSURFACEDATA* lpSD, int x, int y, const char* lpszText, int bNoSymbols) {
  if (!lpSD || !lpszText || !*lpszText) return;
  const int bSymbols = (m_bSymbol && DDHasSurface(m_lpSymbolSD) && !bNoSymbols && m_nPitch) ? 1 : 0;
  if (DDIsDirect3D()) {
    DDResolveAlias(&lpSD);
    DDRedirectTarget(&lpSD);
  }
  int w = 0, h = 0;
  Measure(lpszText, &w, &h);
  if (w <= 0 || h <= 0) return;
  w = std::min(w, m_WorkSD.nWidth);
  h = std::min(h, m_WorkSD.nHeight);
  std::vector<FONTGLYPH> glyphs;
  if (m_nPitch) {
    LayoutFixed(lpszText, m_nPitch, m_nLineHeight, bSymbols, glyphs);
    // New full-width glyphs go into the sheet first, all in one pass, before
    // the work surface's device context is taken.
    if (m_nCache && m_lpFastFont_Half && m_lpFastFont_FullAdd) CacheNewGlyphs(glyphs);
  }
  // Direct3D writes every texel of the area from the canvas.
  if (!DDIsDirect3D()) DDFillRect(&m_WorkSD, 0, 0, w, h, 0);
  HDC hDC = BeginTextDC(&m_WorkSD, w, h);
  if (!hDC) return;
  const int drawn = m_nPitch ? LayoutText(lpSD, x, y, hDC, 0, 0, glyphs) : DrawLines(hDC, 0, 0, lpszText);
  // When the sheets gave every glyph, Direct3D has nothing to write back.
  EndTextDC(&m_WorkSD, hDC, 0, 0, drawn ? w : 0, h, 0);
  if (drawn) DDBlt(lpSD, x, y, w, h, &m_WorkSD, 0, 0, 1);
  if (bSymbols) DrawIcons(lpSD, x, y, lpszText);
}
