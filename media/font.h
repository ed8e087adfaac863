#pragma once
// The game's fonts on both drawing back ends: Direct3D 9 through a D3DX font
// and sprite, DirectDraw 7 through a GDI font on the device context of a work
// surface. Fixed-pitch fonts can cache glyphs in two sheets so that drawing a
// glyph again is one blit.
#include <windows.h>
#include <d3dx9core.h>

#include <cstdint>
#include <list>

#include "media/draw.h"
#include "media/font_layout.h"

struct FONTINFO {
  char szName[256];
  int32_t nWidth;       // GDI character width, 0 = the face's default
  int32_t nHeight;      // pixels
  int32_t nPitch;       // fixed pitch; 0 = proportional
  int32_t nLineHeight;  // line advance
  int32_t nColor;       // palette index
  int32_t nWindowPic;   // surface-table index of the window picture
  int32_t nFrameWidth;
  int32_t nFrameColor;  // palette index
  int32_t nSymbolPic;   // surface-table index of the symbol picture
  int32_t nCache;       // 0 off; 2 = the System.ini setting of the back end
};
static_assert(sizeof(FONTINFO) == 296, "FONTINFO layout");

constexpr int kFontCount = 3;

// One glyph sheet (half-width: the 16 x 16 code grid; full-width: the glyph list).
class cFastFont {
 public:
  int m_nKind = 0;  // 0 half-width, 1 full-width
  int m_nCellW = 0, m_nCellH = 0, m_nCols = 0, m_nRows = 0, m_nCapacity = 0;
  DDSURFACEDATA m_SheetSD{};
  cGlyphTable m_Glyphs;
};

class cFont {
 public:
  int m_nId = 0;
  HFONT m_hFont = nullptr;
  ID3DXFont* m_lpDTFont = nullptr;
  ID3DXSprite* m_lpDTSprite = nullptr;
  const char* m_lpszName = "";
  int m_nWidth = 0, m_nHeight = 0;
  int m_nPitch = 0, m_nLineHeight = 0, m_nColorIndex = 0;
  DWORD m_dwColor = 0;
  int m_bCenter = 0;
  DDSURFACEDATA m_WorkSD{};
  DDSURFACEDATA* m_lpWindowSD = nullptr;
  int m_nFrameWidth = 0, m_nFrameColor = 0;
  DDSURFACEDATA* m_lpSymbolSD = nullptr;
  int m_bSymbol = 0;
  int m_nCache = 0;
  cFastFont* m_lpFastFont_Half = nullptr;
  cFastFont* m_lpFastFont_FullAdd = nullptr;

  cFont() = default;
  ~cFont();
  cFont(const cFont&) = delete;
  cFont& operator=(const cFont&) = delete;

  // The window and symbol pictures are surface records (null: none).
  int Create(const FONTINFO* lpInfo, DDSURFACEDATA* lpWindowSD, DDSURFACEDATA* lpSymbolSD);
  void Release();
  void Restore();
  void OnLostDevice();

  void Draw(DDSURFACEDATA* lpSD, int x, int y, const char* lpszText, int bNoSymbols = 0);
  void DrawF(DDSURFACEDATA* lpSD, int x, int y, const char* lpszFormat, ...)
#ifdef __GNUC__
      __attribute__((format(printf, 5, 6)))
#endif
      ;
  void DrawWindow(DDSURFACEDATA* lpSD, int x, int y, int w, int h);
  void DrawInWindow(DDSURFACEDATA* lpSD, int x, int y, int w, int h, const char* lpszText, int nMargin);
  void DrawInWindowF(DDSURFACEDATA* lpSD, int x, int y, int w, int h, const char* lpszFormat, ...)
#ifdef __GNUC__
      __attribute__((format(printf, 7, 8)))
#endif
      ;
  void MeasureText(HDC hDC, const char* lpszText, int* lpWidth, int* lpHeight);
  void MeasureFixed(const char* lpszText, int* lpWidth, int* lpHeight);
  // Measures as Draw does (fixed pitch or the font's own extents).
  void Measure(const char* lpszText, int* lpWidth, int* lpHeight);
  void DrawGlyph(HDC hDC, int x, int y, const char* lpChar, int nBytes);
  void DrawIcons(DDSURFACEDATA* lpSD, int x, int y, const char* lpszText);
  // Full-width glyphs added after the preload (the shutdown trace line).
  int CachedFullCount() const;

 private:
  void CreateCache();
  void DeleteSheets();
  cFastFont* CreateSheet(int nKind, int nCols, int nRows);
  void RenderHalfSheet();
  void RenderFullSheet(int nFrom);
  void LayoutText(DDSURFACEDATA* lpDst, int x, int y, DDSURFACEDATA* lpTextSD, HDC hDC, int ox, int oy,
                  const char* lpszText, int bSymbols);
  void DrawLines(HDC hDC, int ox, int oy, const char* lpszText);
  bool BeginText(DDSURFACEDATA* lpTarget);
  void EndText();
  HDC GetSurfaceDC(DDSURFACEDATA* lpSD);
  void ReleaseSurfaceDC(DDSURFACEDATA* lpSD, HDC hDC);
  DWORD ColorOf(int nIndex) const;
  int m_bInSprite = 0;
};

extern cFont g_Fonts[kFontCount];
extern FONTINFO g_FontInfo[kFontCount];
extern DDSURFACEDATA g_DigitCache[kFontCount];
extern std::list<cFont*> g_FontList;

// Default definitions of the three fonts (face names replaced at start-up).
void SetDefaultFontInfo(FONTINFO* lpInfos);
int CreateFonts(cFont* lpFonts, FONTINFO* lpInfos, int nCount);
int CreateDigitCaches(DDSURFACEDATA* lpSurfaces, DDSURFACEINFO* lpInfos, int nCount, cFont* lpFonts,
                      FONTINFO* lpFontInfos);
void DrawDigitCache(DDSURFACEDATA* lpSD, cFont* lpFont);
