#pragma once
// Text for pictures (title, menu strips, banners, the debug font), rendered
// from the IPA Gothic font of the machine through FreeType. Glyphs are cut at
// half coverage into hard pixels, which keeps the result the same on every run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"

namespace assets {

// A one-bit mask of rendered text; `baseline` is the row of the base line.
struct cMask {
  int w = 0, h = 0, baseline = 0;
  std::vector<uint8_t> bits;
  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && bits[size_t(y) * w + x]; }
};

// Opens the font once per run; a missing font is fatal for the generator.
bool OpenFont(const std::string& path);
void CloseFont();

std::u32string Utf8(std::u8string_view s);
// One line of text at `pixelSize`; `spacing` extra pixels between glyphs.
cMask RenderText(std::u8string_view text, int pixelSize, int spacing = 0);
// One glyph fitted into a cell: horizontally centred, on a base line at
// `baseline`, the font sized so that it fits `cellH`.
cMask RenderGlyphCell(char32_t ch, int cellW, int cellH, int pixelSize, int baseline);
// Grows the mask by `r` pixels in every direction (for outlines).
cMask Dilate(const cMask& m, int r);

// Paints a mask: rows of the mask from top to bottom take the colours of
// `ramp` (a vertical gradient), an outline of `outlineWidth` pixels in
// `outline` (none when outlineWidth is 0), and a drop shadow offset by
// (shadow, shadow) in `shadowColor` when shadow > 0.
struct TextStyle {
  std::vector<uint8_t> ramp;
  uint8_t outline = 0;
  int outlineWidth = 0;
  uint8_t shadowColor = 0;
  int shadow = 0;
};
void PaintMask(cImage& img, const cMask& m, int x, int y, const TextStyle& st);
// Width of the painted text with its outline and shadow.
int PaintedWidth(const cMask& m, const TextStyle& st);

}  // namespace assets
