// GDI text extents of message-window texts.
#include <windows.h>

#include <algorithm>

#include "game/stage/msg_measure.h"
#include "media/font_base.h"
#include "media/font_layout.h"

namespace {
// GetTextExtentPoint32 takes an int count; a line is cut on a character
// boundary long before that matters.
constexpr size_t kLineLimit = 4096;
}  // namespace

void MeasureMsgText(cFont& font, const char* text, int* w, int* h) {
  if (font.m_nPitch || !font.m_hFont) {
    font.Measure(text, w, h);
    return;
  }
  // The screen's device context measures as the main window's does: both are
  // display contexts of the same device.
  HDC dc = GetDC(nullptr);
  if (!dc) {
    font.Measure(text, w, h);
    return;
  }
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(font.m_hFont));
  int widest = 0;
  for (const char* p = text;;) {
    const int len = LineLength(p);
    const int n = static_cast<int>(CutToCharBoundary(p, static_cast<size_t>(len), kLineLimit));
    if (n > 0) {
      SIZE sz{};
      if (GetTextExtentPoint32A(dc, p, n, &sz)) widest = std::max(widest, static_cast<int>(sz.cx));
    }
    if (!p[len]) break;
    p += len + 1;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  *w = widest;
  *h = CountLines(text) * font.m_nLineHeight;
}
