// The parts of the fonts that only lay text out and draw through the DD
// functions: formatted text, text windows, symbol icons, the font sets and the
// digit caches. The same on every back end.
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "media/font_base.h"

cFont g_Fonts[kFontCount];
FONTINFO g_FontInfo[kFontCount];
DDSURFACEDATA g_DigitCache[kFontCount];

namespace {

// Formatted texts of DrawF and DrawInWindowF.
constexpr size_t kDrawFLimit = 256;
// Like the limit above, this includes the terminator: at most 511 bytes of text survive, and
// FormatCut may drop one more to keep a pair whole.
constexpr size_t kDrawInWindowFLimit = 512;

}  // namespace

void SetDefaultFontInfo(FONTINFO* lpInfos) {
  // Each table has three values, one per font; raising kFontCount without extending them would
  // give the added fonts a height and pitch of 0.
  const int height[kFontCount] = {9, 16, 30};
  const int pitch[kFontCount] = {10, 16, 32};
  const int cache[kFontCount] = {2, 2, 0};
  for (int i = 0; i < kFontCount; ++i) {
    FONTINFO& f = lpInfos[i];
    // Clearing first leaves fields not set below at 0, among them nWidth, which TakeInfo reads.
    memset(&f, 0, sizeof(f));
    strcpy(f.szName, "ＭＳ ゴシック");
    f.nHeight = height[i];
    f.nPitch = pitch[i];
    f.nLineHeight = pitch[i];
    f.nColor = 241;
    f.nWindowPic = 45;
    f.nFrameWidth = 1;
    f.nFrameColor = 240;
    f.nSymbolPic = 50;
    f.nCache = cache[i];
  }
}

void cFont::TakeInfo(const FONTINFO* lpInfo, DDSURFACEDATA* lpWindowSD, DDSURFACEDATA* lpSymbolSD) {
  m_lpszName = lpInfo->szName;
  m_nWidth = lpInfo->nWidth;
  m_nHeight = lpInfo->nHeight;
  m_nPitch = lpInfo->nPitch;
  m_nLineHeight = lpInfo->nLineHeight;
  m_nColorIndex = lpInfo->nColor;
  // The surface records are kept by pointer, so they must outlive the font's use of them.
  m_lpWindowSD = lpWindowSD;
  m_nFrameWidth = lpInfo->nFrameWidth;
  m_nFrameColor = lpInfo->nFrameColor;
  m_lpSymbolSD = lpSymbolSD;
  // This only says that a record was given; whether it holds a surface yet is tested in DrawIcons
  // at draw time.
  m_bSymbol = lpSymbolSD ? 1 : 0;
  m_nCache = lpInfo->nCache;
}

void cFont::MeasureFixed(const char* lpszText, int* lpWidth, int* lpHeight) {
  MeasureFixedText(lpszText, m_nPitch, m_nLineHeight, lpWidth, lpHeight);
}

void cFont::DrawF(DDSURFACEDATA* lpSD, int x, int y, const char* lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  // The formatted copy lives until the function returns, so its c_str() stays valid throughout the
  // Draw call.
  std::string text = FormatCut(kDrawFLimit, lpszFormat, args);
  va_end(args);
  Draw(lpSD, x, y, text.c_str(), 0);
}

void cFont::DrawWindow(DDSURFACEDATA* lpSD, int x, int y, int w, int h) {
  if (!m_lpWindowSD) return;
  CentreWindow(&x, &y, w, h, m_lpWindowSD->nWidth, m_lpWindowSD->nHeight);
  // Without a loaded picture only the background is left out; the frame below is still drawn.
  if (DDHasSurface(m_lpWindowSD)) DDBlt(lpSD, x, y, w, h, m_lpWindowSD, 0, 0, 0);
  int t = m_nFrameWidth;
  if (t <= 0) return;
  uint32_t c = static_cast<uint32_t>(m_nFrameColor);
  // The frame lies outside the w x h area.
  DDFillRect(lpSD, x - t, y - t, w + 2 * t, t, c);
  DDFillRect(lpSD, x - t, y + h, w + 2 * t, t, c);
  // The side bars are just h high because the top and bottom bars, 2 * t wider than the window,
  // already cover the corners. For w = 100 and t = 1 those bars are 102 wide.
  DDFillRect(lpSD, x - t, y, t, h, c);
  DDFillRect(lpSD, x + w, y, t, h, c);
}

void cFont::DrawInWindow(DDSURFACEDATA* lpSD, int x, int y, int w, int h, const char* lpszText, int nMargin) {
  int tw = 0, th = 0;
  // The size is needed first: it replaces a w or h of 0, and centring in turn needs the final w
  // and h.
  Measure(lpszText, &tw, &th);
  // The margin is added once, on the left, where the text is moved by the same amount.
  if (w == 0) w = nMargin + tw;
  if (h == 0) h = th;
  // DrawWindow resolves the centre marker only in its own copies of x and y, so it is resolved
  // here too; otherwise the text would be drawn at the marker value instead of in the window.
  if (m_lpWindowSD) CentreWindow(&x, &y, w, h, m_lpWindowSD->nWidth, m_lpWindowSD->nHeight);
  DrawWindow(lpSD, x, y, w, h);
  Draw(lpSD, x + nMargin, y, lpszText, 0);
}

void cFont::DrawInWindowF(DDSURFACEDATA* lpSD, int x, int y, int w, int h, const char* lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  std::string text = FormatCut(kDrawInWindowFLimit, lpszFormat, args);
  va_end(args);
  int tw = 0, th = 0;
  Measure(text.c_str(), &tw, &th);
  // There is no margin in this variant, so an automatic width is exactly the text width.
  if (w == 0) w = tw;
  if (h == 0) h = th;
  if (m_lpWindowSD) CentreWindow(&x, &y, w, h, m_lpWindowSD->nWidth, m_lpWindowSD->nHeight);
  DrawWindow(lpSD, x, y, w, h);
  Draw(lpSD, x, y, text.c_str(), 0);
}

void cFont::DrawIcons(DDSURFACEDATA* lpSD, int x, int y, const char* lpszText) {
  // m_bSymbol is tested first, so a font without a symbol record never passes a null pointer on.
  if (!m_bSymbol || !DDHasSurface(m_lpSymbolSD) || !m_nPitch) return;
  std::vector<FONTGLYPH> glyphs;
  // The whole text is laid out, not just the letters, so the icons land in the cells that
  // LayoutFixed gives them among the other characters.
  LayoutFixed(lpszText, m_nPitch, m_nLineHeight, 1, glyphs);
  DDBeginBatch(0);
  for (const FONTGLYPH& g : glyphs) {
    if (g.nKind != GLYPH_SYMBOL) continue;
    // The symbol picture is a row of cells one pitch wide, starting with 'a': for 'c' and a pitch
    // of 16 the source starts at x = 32.
    DDBlt(lpSD, x + g.nX, y + g.nY, m_nPitch, m_nLineHeight, m_lpSymbolSD, m_nPitch * (g.c0 - 'a'), 0, 1);
  }
  DDEndBatch();
}

// ---- Font sets ----

int CreateFonts(cFont* lpFonts, FONTINFO* lpInfos, int nCount) {
  // The rows of the window and symbol pictures may be loaded after the fonts
  // are made (the start-up loads its system bitmaps later): the fonts keep the
  // records and test them when they draw.
  auto record = [](int index) -> DDSURFACEDATA* {
    // An index outside the table, or no table at all, gives a font without that picture instead of
    // a bad pointer.
    if (!g_lpSurfaceTable || index < 0 || index >= g_nSurfaceCount) return nullptr;
    return &g_lpSurfaceTable[index];
  };
  for (int i = 0; i < nCount; ++i)
    lpFonts[i].Create(&lpInfos[i], record(lpInfos[i].nWindowPic), record(lpInfos[i].nSymbolPic));
  return 1;
}

void DrawDigitCache(DDSURFACEDATA* lpSD, cFont* lpFont) {
  // The whole surface is filled before drawing, so repeating the call leaves no old digits behind.
  DDFillRect(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, 0);
  lpFont->Draw(lpSD, 0, 0, "0123456789", 1);
}

int CreateDigitCaches(DDSURFACEDATA* lpSurfaces, DDSURFACEINFO* lpInfos, int nCount, cFont* lpFonts,
                      FONTINFO* lpFontInfos) {
  for (int i = 0; i < nCount; ++i) {
    DDSURFACEINFO& info = lpInfos[i];
    // The size is written back into the caller's record: ten cells of one pitch, so a pitch of 16
    // makes a strip 160 wide.
    info.nWidth = 10 * lpFontInfos[i].nPitch;
    info.nHeight = lpFontInfos[i].nLineHeight;
    DDCreateSurface(&lpSurfaces[i], info.nWidth, info.nHeight, info.bColorKey, info.bSystemMemory, info.nMemoryType,
                    info.bAlias, 0);
    // Font i draws into surface i, so the fonts must be ready and all four arrays need nCount
    // entries.
    DrawDigitCache(&lpSurfaces[i], &lpFonts[i]);
  }
  return 1;
}
