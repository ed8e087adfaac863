/*
 * Turns UTF-8 text into one-bit masks with FreeType and paints those masks into palette pictures.
 * OpenFont has to succeed first, because the glyph loader reads the face it leaves in a shared
 * global; with no face open, text comes out blank but still takes up width. Text is decoded to
 * code points, loaded as hard-edged glyphs and set on a common base line in a mask. Painting lays
 * shadow, outline and ink over one another in that order, so later layers hide earlier ones.
 */
#include "text_render.h"

#include "palette.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

namespace assets {
namespace {
FT_Library g_Library = nullptr;
FT_Face g_Face = nullptr;

struct Glyph {
  int left, top, w, h, advance;
  std::vector<uint8_t> bits;
};

Glyph LoadGlyph(char32_t ch, int px) {
  Glyph g{0, 0, 0, 0, px / 2, {}};
  if (!g_Face) return g;
  FT_Set_Pixel_Sizes(g_Face, 0, FT_UInt(px));
  if (FT_Load_Char(g_Face, FT_ULong(ch), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) return g;
  const FT_GlyphSlot s = g_Face->glyph;
  g.left = s->bitmap_left;
  g.top = s->bitmap_top;
  g.w = int(s->bitmap.width);
  g.h = int(s->bitmap.rows);
  // FreeType gives the advance in 1/64 pixel, so 832 becomes 13.
  g.advance = int(s->advance.x >> 6);
  g.bits.resize(size_t(g.w) * g.h);
  // The slot is reused by the next load, so the pixels are copied out here. Rows are stepped by
  // pitch, which may be larger than the width.
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) g.bits[size_t(y) * g.w + x] = s->bitmap.buffer[y * s->bitmap.pitch + x] >= 128;
  return g;
}
}  // namespace

bool OpenFont(const std::string& path) {
  if (!g_Library && FT_Init_FreeType(&g_Library)) return false;
  if (FT_New_Face(g_Library, path.c_str(), 0, &g_Face)) {
    fprintf(stderr, "assets: cannot open the font %s\n", path.c_str());
    g_Face = nullptr;
    return false;
  }
  return true;
}

// The face goes before the library, since FT_Done_FreeType also destroys the faces it still owns.
// The nulls let OpenFont start afresh.
void CloseFont() {
  if (g_Face) FT_Done_Face(g_Face);
  if (g_Library) FT_Done_FreeType(g_Library);
  g_Face = nullptr;
  g_Library = nullptr;
}

// The lead byte gives the length and the first bits, and each later byte adds six: E2 97 8B yields
// 2, 0x97, then 0x25CB. Input is taken as well formed; a sequence cut off at the end yields the
// bits read so far.
std::u32string Utf8(std::u8string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const uint8_t c = uint8_t(s[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t v = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k) v = (v << 6) | (uint8_t(s[i + k]) & 0x3F);
    out.push_back(v);
    i += n;
  }
  return out;
}

cMask RenderText(std::u8string_view text, int px, int spacing) {
  const std::u32string cps = Utf8(text);
  std::vector<Glyph> glyphs;
  int width = 0, ascent = px * 7 / 8, descent = px / 8 + 1;
  for (char32_t ch : cps) {
    glyphs.push_back(LoadGlyph(ch, px));
    width += glyphs.back().advance + spacing;
    ascent = std::max(ascent, glyphs.back().top);
    descent = std::max(descent, glyphs.back().h - glyphs.back().top);
  }
  cMask m;
  // Spacing was added after the last glyph too, so it comes off; empty text still gets a mask one
  // pixel wide.
  m.w = std::max(1, width - spacing);
  m.h = ascent + descent;
  m.baseline = ascent;
  m.bits.assign(size_t(m.w) * m.h, 0);
  int pen = 0;
  for (const Glyph& g : glyphs) {
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x) {
        const int mx = pen + g.left + x, my = ascent - g.top + y;
        if (g.bits[size_t(y) * g.w + x] && mx >= 0 && mx < m.w && my >= 0 && my < m.h) m.bits[size_t(my) * m.w + mx] = 1;
      }
    pen += g.advance + spacing;
  }
  return m;
}

cMask RenderGlyphCell(char32_t ch, int cellW, int cellH, int px, int baseline) {
  const Glyph g = LoadGlyph(ch, px);
  cMask m;
  m.w = cellW;
  m.h = cellH;
  m.baseline = baseline;
  m.bits.assign(size_t(cellW) * cellH, 0);
  const int ox = (cellW - g.advance) / 2;
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      const int mx = ox + g.left + x, my = baseline - g.top + y;
      if (g.bits[size_t(y) * g.w + x] && mx >= 0 && mx < cellW && my >= 0 && my < cellH) m.bits[size_t(my) * cellW + mx] = 1;
    }
  return m;
}

// The disc test rounds the corners: with r = 2 the limit is 5, so offset (2, 1) counts and (2, 2)
// does not.
cMask Dilate(const cMask& m, int r) {
  cMask o;
  o.w = m.w + 2 * r;
  o.h = m.h + 2 * r;
  o.baseline = m.baseline + r;
  o.bits.assign(size_t(o.w) * o.h, 0);
  for (int y = 0; y < o.h; ++y)
    for (int x = 0; x < o.w; ++x) {
      bool on = false;
      for (int dy = -r; dy <= r && !on; ++dy)
        for (int dx = -r; dx <= r && !on; ++dx)
          if (dx * dx + dy * dy <= r * r + r / 2) on = m.At(x - r + dx, y - r + dy);
      o.bits[size_t(y) * o.w + x] = on;
    }
  return o;
}

void PaintMask(cImage& img, const cMask& m, int x, int y, const TextStyle& st) {
  const int r = st.outlineWidth;
  if (st.shadow > 0) {
    const cMask d = r > 0 ? Dilate(m, r) : m;
    for (int j = 0; j < d.h; ++j)
      for (int i = 0; i < d.w; ++i)
        if (d.At(i, j)) img.Set(x + i - r + st.shadow, y + j - r + st.shadow, st.shadowColor);
  }
  if (r > 0) {
    const cMask d = Dilate(m, r);
    for (int j = 0; j < d.h; ++j)
      for (int i = 0; i < d.w; ++i)
        if (d.At(i, j)) img.Set(x + i - r, y + j - r, st.outline);
  }
  // The gradient runs over the rows that hold ink, so short words get it all.
  int top = m.h, bottom = -1;
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i)
      if (m.At(i, j)) {
        top = std::min(top, j);
        bottom = std::max(bottom, j);
      }
  const int n = int(st.ramp.size());
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i)
      if (m.At(i, j)) {
        // With ink in rows 4 to 23 and 8 colours, row 4 gets colour 0 and row 23 gets 19 * 8 / 20
        // = 7.
        const int k = bottom > top ? (j - top) * n / (bottom - top + 1) : 0;
        img.Set(x + i, y + j, n ? st.ramp[std::min(k, n - 1)] : kWhite);
      }
}

int PaintedWidth(const cMask& m, const TextStyle& st) { return m.w + 2 * st.outlineWidth + std::max(0, st.shadow); }

}  // namespace assets
