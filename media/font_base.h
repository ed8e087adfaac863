#pragma once
// The game's fonts as their callers see them: font definitions, cFont with its
// text and text-window drawing and measuring, the font sets and the digit
// caches. Portable declarations: the Windows back end (media/font.h: a GDI font
// on both drawing back ends) and the null back end implement them. The
// back-end objects a font holds are only pointers here.
#include <cstdint>

#include "media/draw_base.h"
#include "media/font_layout.h"

#include <vector>

struct HFONT__;
struct HDC__;
class cFastFont;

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

class cFont {
 public:
  int m_nId = 0;
  HFONT__* m_hFont = nullptr;
  const char* m_lpszName = "";
  int m_nWidth = 0, m_nHeight = 0;
  int m_nPitch = 0, m_nLineHeight = 0, m_nColorIndex = 0;
  uint32_t m_dwColor = 0;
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
  void MeasureFixed(const char* lpszText, int* lpWidth, int* lpHeight);
  // Measures as Draw does (fixed pitch or the font's own extents).
  void Measure(const char* lpszText, int* lpWidth, int* lpHeight);
  void DrawIcons(DDSURFACEDATA* lpSD, int x, int y, const char* lpszText);
  // Full-width glyphs added after the preload (the shutdown trace line).
  int CachedFullCount() const;

 private:
  // The definition's sizes, colours and pictures (both back ends' Create).
  void TakeInfo(const FONTINFO* lpInfo, DDSURFACEDATA* lpWindowSD, DDSURFACEDATA* lpSymbolSD);
  // The back end's own (the Windows fonts).
  void MeasureText(HDC__* hDC, const char* lpszText, int* lpWidth, int* lpHeight);
  void DrawGlyph(HDC__* hDC, int x, int y, const char* lpChar, int nBytes);
  void CreateCache();
  void DeleteSheets();
  cFastFont* CreateSheet(int nKind, int nCols, int nRows);
  void RenderHalfSheet();
  void RenderFullSheet(int nFrom);
  void CacheNewGlyphs(const std::vector<FONTGLYPH>& glyphs);
  int LayoutText(DDSURFACEDATA* lpDst, int x, int y, HDC__* hDC, int ox, int oy, const std::vector<FONTGLYPH>& glyphs);
  int DrawLines(HDC__* hDC, int ox, int oy, const char* lpszText);
  // A device context with the font selected for drawing on the w x h corner of
  // a record: DirectDraw the surface's own; Direct3D a memory bitmap whose
  // x, y, w, h area EndTextDC writes into the record (bKeep: leaving the
  // texels where nothing was drawn).
  HDC__* BeginTextDC(DDSURFACEDATA* lpSD, int w, int h);
  void EndTextDC(DDSURFACEDATA* lpSD, HDC__* hDC, int x, int y, int w, int h, int bKeep);
  uint32_t ColorOf(int nIndex) const;
};

extern cFont g_Fonts[kFontCount];
extern FONTINFO g_FontInfo[kFontCount];
extern DDSURFACEDATA g_DigitCache[kFontCount];

// Default definitions of the three fonts (face names replaced at start-up).
void SetDefaultFontInfo(FONTINFO* lpInfos);
int CreateFonts(cFont* lpFonts, FONTINFO* lpInfos, int nCount);
int CreateDigitCaches(DDSURFACEDATA* lpSurfaces, DDSURFACEINFO* lpInfos, int nCount, cFont* lpFonts,
                      FONTINFO* lpFontInfos);
void DrawDigitCache(DDSURFACEDATA* lpSD, cFont* lpFont);
