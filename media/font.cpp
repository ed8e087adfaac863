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
// Sprite flags while text is laid out: alpha blending, sorted by texture.
constexpr DWORD kSpriteFlags = 0x30;

void CloseMain() {
  if (g_hDDWnd) PostMessageA(g_hDDWnd, WM_CLOSE, 0, 0);
}

void OnLostDeviceAll() {
  for (cFont* f : g_FontList) f->OnLostDevice();
}
void RestoreAll() {
  for (cFont* f : g_FontList) f->Restore();
}

bool IsD3DTarget(const DDSURFACEDATA* lpSD) {
  return lpSD && lpSD->lpDT && lpSD->lpDT->lpSurface && lpSD->lpDT->nMemoryType == DTMEMORYTYPE_VIDEO_RT;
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
  // A font created again gives up its old back-end objects first.
  if (m_lpDTFont) m_lpDTFont->Release();
  if (m_lpDTSprite) m_lpDTSprite->Release();
  if (m_hFont) DeleteObject(m_hFont);
  m_lpDTFont = nullptr;
  m_lpDTSprite = nullptr;
  m_hFont = nullptr;
  if (g_lpDTCon) m_nId = g_lpDTCon->nFontCount++;
  else if (g_lpDDCon) m_nId = g_lpDDCon->nFontCount++;
  TakeInfo(lpInfo, lpWindowSD, lpSymbolSD);
  m_dwColor = ColorOf(m_nColorIndex);

  if (DDIsDirect3D() && g_lpDevice) {
    char face[32];
    memset(face, 0, sizeof(face));
    memcpy(face, lpInfo->szName, std::min(strlen(lpInfo->szName), sizeof(face) - 1));
    if (FAILED(D3DXCreateFontA(g_lpDevice, m_nHeight, 0, 400, 0, FALSE, SHIFTJIS_CHARSET, 0, 0, 0, face,
                               &m_lpDTFont)))
      m_lpDTFont = nullptr;
    if (FAILED(D3DXCreateSprite(g_lpDevice, &m_lpDTSprite))) m_lpDTSprite = nullptr;
  } else {
    m_hFont = CreateFontA(m_nHeight, m_nWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, lpInfo->szName);
  }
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
  if (m_lpDTFont) m_lpDTFont->Release();
  m_lpDTFont = nullptr;
  if (m_lpDTSprite) m_lpDTSprite->Release();
  m_lpDTSprite = nullptr;
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = nullptr;
  DeleteSheets();
  DDReleaseSurface(&m_WorkSD);
  memset(&m_WorkSD, 0, sizeof(m_WorkSD));
}

void cFont::OnLostDevice() {
  for (HRESULT hr : {m_lpDTFont ? m_lpDTFont->OnLostDevice() : S_OK, m_lpDTSprite ? m_lpDTSprite->OnLostDevice() : S_OK})
    if (FAILED(hr)) WriteLogF("lpFont->OnLostDevice hr = %d", static_cast<int>(hr));
}

void cFont::Restore() {
  if (DDIsDirect3D()) {
    // The reset invalidated the D3DX objects' own resources: re-arm them, or
    // no text would be drawn after the device comes back.
    if (m_lpDTFont) m_lpDTFont->OnResetDevice();
    if (m_lpDTSprite) m_lpDTSprite->OnResetDevice();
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

HDC cFont::GetSurfaceDC(DDSURFACEDATA* lpSD) {
  if (!lpSD->lpDD || !lpSD->lpDD->lpDDSurface) return nullptr;
  HDC hDC = nullptr;
  if (FAILED(lpSD->lpDD->lpDDSurface->GetDC(&hDC))) return nullptr;
  SelectObject(hDC, m_hFont);
  SetBkMode(hDC, TRANSPARENT);
  SetTextColor(hDC, m_dwColor);
  return hDC;
}

void cFont::ReleaseSurfaceDC(DDSURFACEDATA* lpSD, HDC hDC) {
  if (hDC) lpSD->lpDD->lpDDSurface->ReleaseDC(hDC);
}

bool cFont::BeginText(DDSURFACEDATA* lpTarget) {
  if (!m_lpDTFont || !m_lpDTSprite) return false;
  DDBeginScene();
  if (!DDSetRenderTarget(0, lpTarget)) return false;
  if (FAILED(m_lpDTSprite->Begin(kSpriteFlags))) return false;
  m_bInSprite = 1;
  return true;
}

void cFont::EndText() {
  if (m_bInSprite) m_lpDTSprite->End();
  m_bInSprite = 0;
  DDSetRenderTarget(0, &BackBuffer);
}

// ---- Glyphs and sheets ----

void cFont::DrawGlyph(HDC hDC, int x, int y, const char* lpChar, int nBytes) {
  int gx = x, gy = y;
  if (m_bCenter) {
    int w = 0, h = 0;
    if (hDC) {
      SIZE sz{};
      GetTextExtentPoint32A(hDC, lpChar, nBytes, &sz);
      w = sz.cx;
      h = sz.cy;
    } else if (m_lpDTFont) {
      RECT rc{0, 0, 0, 0};
      m_lpDTFont->DrawTextA(m_lpDTSprite, lpChar, nBytes, &rc, DT_CALCRECT | DT_NOCLIP, m_dwColor);
      w = rc.right - rc.left;
      h = rc.bottom - rc.top;
    }
    gx = x + m_nPitch / 2 - w / 2;
    gy = y + m_nLineHeight / 2 - h / 2;
  } else if (nBytes == 1) {
    gx = x + m_nPitch / 8;
    gy = y + m_nLineHeight / 16 - 1;
  }
  if (hDC) {
    TextOutA(hDC, gx, gy, lpChar, nBytes);
  } else if (m_lpDTFont) {
    RECT rc{gx, gy, gx + m_nPitch * 2, gy + m_nLineHeight * 2};
    m_lpDTFont->DrawTextA(m_lpDTSprite, lpChar, nBytes, &rc, DT_NOCLIP, m_dwColor);
  }
}

// Every cell drawn where the lookup expects it: byte c at (c mod 16, c div 16);
// the row of control codes stays empty.
void cFont::RenderHalfSheet() {
  cFastFont* f = m_lpFastFont_Half;
  if (!f) return;
  DDSURFACEDATA* sd = &f->m_SheetSD;
  DDFillRect(sd, 0, 0, f->m_nCols * f->m_nCellW, f->m_nRows * f->m_nCellH, 0);
  cTextEntryScope entry(m_nColorIndex);
  HDC hDC = nullptr;
  if (DDIsDirect3D()) {
    if (!BeginText(sd)) return;
  } else if (!(hDC = GetSurfaceDC(sd))) {
    return;
  }
  for (int c = 16; c < 256; ++c) {
    if (c == '\n') continue;
    char ch = static_cast<char>(c);
    DrawGlyph(hDC, HalfCellCol(c) * f->m_nCellW, HalfCellRow(c) * f->m_nCellH, &ch, 1);
  }
  if (hDC) ReleaseSurfaceDC(sd, hDC);
  else EndText();
}

void cFont::RenderFullSheet(int nFrom) {
  cFastFont* f = m_lpFastFont_FullAdd;
  if (!f) return;
  DDSURFACEDATA* sd = &f->m_SheetSD;
  if (nFrom == 0) DDFillRect(sd, 0, 0, f->m_nCols * f->m_nCellW, f->m_nRows * f->m_nCellH, 0);
  cTextEntryScope entry(m_nColorIndex);
  HDC hDC = nullptr;
  if (DDIsDirect3D()) {
    if (!BeginText(sd)) return;
  } else if (!(hDC = GetSurfaceDC(sd))) {
    return;
  }
  for (size_t i = nFrom; i < f->m_Glyphs.m_Glyphs.size(); ++i) {
    const cGlyphTable::ENTRY& e = f->m_Glyphs.m_Glyphs[i];
    char ch[2] = {static_cast<char>(e.c0), static_cast<char>(e.c1)};
    DrawGlyph(hDC, e.nCellX, e.nCellY, ch, 2);
  }
  if (hDC) ReleaseSurfaceDC(sd, hDC);
  else EndText();
}

// ---- Drawing ----

void cFont::MeasureText(HDC hDC, const char* lpszText, int* lpWidth, int* lpHeight) {
  int widest = 0;
  const char* p = lpszText;
  for (;;) {
    int len = LineLength(p);
    int n = static_cast<int>(CutToCharBoundary(p, len, kMeasureLineLimit));
    int w = 0;
    if (n > 0 && hDC) {
      SIZE sz{};
      GetTextExtentPoint32A(hDC, p, n, &sz);
      w = sz.cx;
    } else if (n > 0 && m_lpDTFont) {
      RECT rc{0, 0, 0, 0};
      m_lpDTFont->DrawTextA(nullptr, p, n, &rc, DT_CALCRECT | DT_NOCLIP, m_dwColor);
      w = rc.right - rc.left;
    }
    widest = std::max(widest, w);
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
  HDC hDC = DDIsDirect3D() ? nullptr : GetSurfaceDC(&m_WorkSD);
  MeasureText(hDC, lpszText, lpWidth, lpHeight);
  if (hDC) ReleaseSurfaceDC(&m_WorkSD, hDC);
}

void cFont::DrawLines(HDC hDC, int ox, int oy, const char* lpszText) {
  const char* p = lpszText;
  for (int line = 0;; ++line) {
    int len = LineLength(p);
    int y = oy + line * m_nLineHeight;
    if (len > 0) {
      if (hDC) {
        TextOutA(hDC, ox, y, p, len);
      } else if (m_lpDTFont) {
        RECT rc{ox, y, ox + 1, y + 1};
        m_lpDTFont->DrawTextA(m_lpDTSprite, p, len, &rc, DT_NOCLIP, m_dwColor);
      }
    }
    if (!p[len]) break;
    p += len + 1;
  }
}

// Lays a fixed-pitch text out: glyphs the sheets hold are blitted to the
// destination at x, y; the others are drawn on the text target (hDC, or the
// D3DX sprite on the current render target) at ox, oy.
void cFont::LayoutText(DDSURFACEDATA* lpDst, int x, int y, DDSURFACEDATA* lpTextSD, HDC hDC, int ox, int oy,
                       const char* lpszText, int bSymbols) {
  std::vector<FONTGLYPH> glyphs;
  LayoutFixed(lpszText, m_nPitch, m_nLineHeight, bSymbols, glyphs);
  const bool cache = m_nCache && m_lpFastFont_Half && m_lpFastFont_FullAdd;
  // New full-width glyphs go into the sheet first, all in one pass.
  if (cache) {
    cFastFont* full = m_lpFastFont_FullAdd;
    int from = full->m_Glyphs.m_nCount;
    for (const FONTGLYPH& g : glyphs) {
      if (g.nKind == GLYPH_FULL && full->m_Glyphs.Find(g.c0, g.c1) < 0) full->m_Glyphs.Add(g.c0, g.c1);
    }
    if (full->m_Glyphs.m_nCount > from) {
      if (DDIsDirect3D() && m_bInSprite) EndText();
      RenderFullSheet(from);
    }
  }
  // Uncached glyphs onto the text target.
  bool d3dText = DDIsDirect3D() && !hDC;
  bool begun = false;
  for (const FONTGLYPH& g : glyphs) {
    if (g.nKind == GLYPH_SPACE || g.nKind == GLYPH_SYMBOL) continue;
    if (cache) {
      if (g.nKind == GLYPH_HALF) continue;
      if (m_lpFastFont_FullAdd->m_Glyphs.Find(g.c0, g.c1) >= 0) continue;
    }
    if (d3dText && !begun) {
      if (!BeginText(lpTextSD)) break;
      begun = true;
    }
    char ch[2] = {static_cast<char>(g.c0), static_cast<char>(g.c1)};
    DrawGlyph(hDC, ox + g.nX, oy + g.nY, ch, g.nKind == GLYPH_FULL ? 2 : 1);
  }
  if (begun) EndText();
  if (!cache) return;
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
}

void cFont::Draw(DDSURFACEDATA* lpSD, int x, int y, const char* lpszText, int bNoSymbols) {
  if (!lpSD || !lpszText || !*lpszText) return;
  const int bSymbols = (m_bSymbol && DDHasSurface(m_lpSymbolSD) && !bNoSymbols && m_nPitch) ? 1 : 0;
  if (DDIsDirect3D()) {
    DDResolveAlias(&lpSD);
    DDRedirectTarget(&lpSD);
    if (IsD3DTarget(lpSD)) {
      // Straight onto the render target.
      if (m_nPitch) {
        LayoutText(lpSD, x, y, lpSD, nullptr, x, y, lpszText, bSymbols);
      } else if (BeginText(lpSD)) {
        DrawLines(nullptr, x, y, lpszText);
        EndText();
      }
      if (bSymbols) DrawIcons(lpSD, x, y, lpszText);
      return;
    }
  }
  int w = 0, h = 0;
  Measure(lpszText, &w, &h);
  if (w <= 0 || h <= 0) return;
  w = std::min(w, m_WorkSD.nWidth);
  h = std::min(h, m_WorkSD.nHeight);
  DDFillRect(&m_WorkSD, 0, 0, w, h, 0);
  if (DDIsDirect3D()) {
    if (m_nPitch) {
      LayoutText(lpSD, x, y, &m_WorkSD, nullptr, 0, 0, lpszText, bSymbols);
    } else if (BeginText(&m_WorkSD)) {
      DrawLines(nullptr, 0, 0, lpszText);
      EndText();
    }
    if (bSymbols) DrawIcons(&m_WorkSD, 0, 0, lpszText);
    DDBlt(lpSD, x, y, w, h, &m_WorkSD, 0, 0, 1);
    return;
  }
  if (m_nPitch) {
    // Sheet glyphs may be added (and rendered through the sheet's own device
    // context) before the work surface's context is taken.
    HDC hDC = GetSurfaceDC(&m_WorkSD);
    if (!hDC) return;
    LayoutText(lpSD, x, y, &m_WorkSD, hDC, 0, 0, lpszText, bSymbols);
    ReleaseSurfaceDC(&m_WorkSD, hDC);
  } else {
    HDC hDC = GetSurfaceDC(&m_WorkSD);
    if (!hDC) return;
    DrawLines(hDC, 0, 0, lpszText);
    ReleaseSurfaceDC(&m_WorkSD, hDC);
  }
  DDBlt(lpSD, x, y, w, h, &m_WorkSD, 0, 0, 1);
  if (bSymbols) DrawIcons(lpSD, x, y, lpszText);
}

