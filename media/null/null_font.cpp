// Fonts of the null layer: they measure as the real fonts lay text out and
// record what they would draw.
#include <algorithm>

#include "foundation/text.h"
#include "media/font_base.h"
#include "media/null/null_internal.h"

int g_nNullFontCount = 0;

cFont::~cFont() { Release(); }

int cFont::Create(const FONTINFO* lpInfo, DDSURFACEDATA* lpWindowSD, DDSURFACEDATA* lpSymbolSD) {
  if (g_nNullBackEnd != NULLBACK_NONE) m_nId = g_nNullFontCount++;
  TakeInfo(lpInfo, lpWindowSD, lpSymbolSD);
  return 1;
}

void cFont::Release() {}
void cFont::Restore() {}
void cFont::OnLostDevice() {}
int cFont::CachedFullCount() const { return 0; }

// A proportional font is measured as the game's Gothic faces are: a half-width
// character as wide as the font's width setting (half its height when 0), a
// double-byte character twice that.
void cFont::Measure(const char* lpszText, int* lpWidth, int* lpHeight) {
  if (m_nPitch) {
    MeasureFixed(lpszText, lpWidth, lpHeight);
    return;
  }
  const int half = m_nWidth ? m_nWidth : m_nHeight / 2;
  int widest = 0, w = 0;
  for (const char* p = lpszText; *p;) {
    if (*p == '\n') {
      w = 0;
      ++p;
      continue;
    }
    const bool full = IsDoubleByteAt(p);
    w += full ? 2 * half : half;
    widest = std::max(widest, w);
    p += full ? 2 : 1;
  }
  *lpWidth = widest;
  *lpHeight = CountLines(lpszText) * m_nLineHeight;
}

void cFont::Draw(DDSURFACEDATA* lpSD, int x, int y, const char* lpszText, int bNoSymbols) {
  if (!lpSD || !lpszText || !*lpszText) return;
  int w = 0, h = 0;
  Measure(lpszText, &w, &h);
  NullLogText(NULLCALL_TEXT, "cFont::Draw", lpSD, x, y, w, h, static_cast<uint32_t>(m_nId), lpszText);
  if (m_bSymbol && m_lpSymbolSD && !bNoSymbols && m_nPitch) DrawIcons(lpSD, x, y, lpszText);
}
