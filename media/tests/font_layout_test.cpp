/*
 * Checks the arithmetic of text layout without a window or a drawing back end: placing characters
 * in cells, measuring text, centring windows, sizing glyph sheets and cutting formatted text. Each
 * test calls the functions directly and compares exact numbers, sharing no state with the others.
 * Byte values such as 0x82 0xA0 for "あ" are compared, so the literals must be compiled as
 * Shift-JIS.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "media/font_layout.h"

namespace {
// Wraps the arguments for FormatCut. The limit counts the terminating zero: 256 leaves 255 bytes
// of text.
std::string Cut(size_t limit, const char* format, ...) {
  va_list a;
  va_start(a, format);
  std::string s = FormatCut(limit, format, a);
  va_end(a);
  return s;
}
}  // namespace

TEST(FontLayoutTest, SymbolsSpacesAndFullWidthCells) {
  std::vector<FONTGLYPH> g;
  // The newline yields no glyph, so five characters give four. The 1 turns small letters into
  // symbols.
  LayoutFixed("ab\n　X", 16, 16, 1, g);
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[0].nKind, GLYPH_SYMBOL);
  EXPECT_EQ(g[0].nX, 0);
  EXPECT_EQ(g[1].nKind, GLYPH_SYMBOL);
  EXPECT_EQ(g[1].nX, 16);
  EXPECT_EQ(g[2].nKind, GLYPH_SPACE);  // nothing drawn at 0, 16
  EXPECT_EQ(g[2].nY, 16);
  EXPECT_EQ(g[3].nKind, GLYPH_HALF);
  EXPECT_EQ(g[3].c0, 'X');
  EXPECT_EQ(g[3].nX, 16);
  EXPECT_EQ(g[3].nY, 16);

  // Each character takes one cell of 10 pixels, full-width or not, so the fourth starts at 30.
  LayoutFixed("aあ \x81", 10, 12, 0, g);  // a lone lead byte at the end is half-width
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[0].nKind, GLYPH_HALF);
  EXPECT_EQ(g[1].nKind, GLYPH_FULL);
  EXPECT_EQ(g[1].c0, 0x82);
  EXPECT_EQ(g[1].c1, 0xA0);
  EXPECT_EQ(g[2].nKind, GLYPH_SPACE);
  EXPECT_EQ(g[3].nKind, GLYPH_HALF);
  EXPECT_EQ(g[3].nX, 30);
}

TEST(FontLayoutTest, MeasuresAndLines) {
  int w = 0, h = 0;
  // The last newline opens a third line: 3 x 16 = 48.
  MeasureFixedText("ab\nあいう\n", 16, 16, &w, &h);
  EXPECT_EQ(w, 48);
  EXPECT_EQ(h, 48);
  EXPECT_EQ(LineLength("あい\nx"), 4);
  EXPECT_EQ(LineLength("abc"), 3);
  // Four bytes, three characters: 0xB1 stands alone.
  EXPECT_EQ(CountSjisChars("aあ\xB1", 4), 3);
}

TEST(FontLayoutTest, WindowCentringAndTheHalfSheetCell) {
  int x = kCentreWindow, y = 40;
  CentreWindow(&x, &y, 200, 100, 640, 480);
  EXPECT_EQ(x, 220);
  EXPECT_EQ(y, 40);
  x = 5;
  y = kCentreWindow;
  CentreWindow(&x, &y, 200, 101, 640, 480);
  EXPECT_EQ(x, 5);
  // Half of each size is taken first: 240 - 50 = 190.
  EXPECT_EQ(y, 190);
  EXPECT_EQ(HalfCellCol(0xB1), 1);
  EXPECT_EQ(HalfCellRow(0xB1), 11);
}

TEST(FontLayoutTest, SheetSizesAndAFullGlyphList) {
  SHEETSIZE d3d = FullSheetSize(1, 10, 10, 640, 480);
  EXPECT_EQ(d3d.nCols, 32);
  EXPECT_EQ(d3d.nRows, 32);
  SHEETSIZE dd = FullSheetSize(0, 16, 16, 640, 480);
  EXPECT_EQ(dd.nCols, 32);
  // The screen height limits DirectDraw's rows: 480 / 16 = 30.
  EXPECT_EQ(dd.nRows, 30);
  SHEETSIZE big = FullSheetSize(1, 32, 32, 640, 480);
  EXPECT_EQ(big.nCols, 32);
  EXPECT_EQ(big.nRows, 32);

  cGlyphTable t;
  t.Init(10, 10, d3d.nCols, d3d.nRows);
  t.Preload(kFastFontPreload);
  EXPECT_GE(t.m_nCount, 250);
  EXPECT_EQ(t.Find(0x82, 0x4F), 0);  // "０" first
  EXPECT_EQ(t.Find(0x82, 0x60), 34);  // "Ａ"
  int n = t.m_nCount;
  // Pairs already preloaded are skipped, so each Add must return the next index.
  for (int c0 = 0x88; n < 1024; ++c0)
    for (int c1 = 0x40; c1 <= 0xFC && n < 1024; ++c1)
      if (c1 != 0x7F && t.Find(c0, c1) < 0) {
        EXPECT_EQ(t.Add(c0, c1), n);
        ++n;
      }
  EXPECT_EQ(t.Add(0xE0, 0x40), -1);  // full: drawn uncached
  EXPECT_EQ(t.m_nCount, 1024);
  EXPECT_EQ(static_cast<int>(t.m_Glyphs.size()), 1024);
  const auto& last = t.m_Glyphs.back();
  // Index 1023 is column 31, row 31: 31 x 10 = 310.
  EXPECT_EQ(last.nCellX, 310);
  EXPECT_EQ(last.nCellY, 310);
}

TEST(FontLayoutTest, FormattedTextsAreCutOnCharacterBoundaries) {
  std::string longText(600, 'x');
  EXPECT_EQ(Cut(256, "%s", longText.c_str()).size(), 255u);
  EXPECT_EQ(Cut(512, "%s!", longText.c_str()).size(), 511u);
  std::string kana;
  for (int i = 0; i < 200; ++i) kana += "あ";
  std::string cut = Cut(256, "a%s", kana.c_str());
  EXPECT_EQ(cut.size(), 255u);  // "a" + 127 pairs
  cut = Cut(256, "%s", kana.c_str());
  EXPECT_EQ(cut.size(), 254u);  // never half a pair
  EXPECT_EQ(Cut(256, "%d-%s", 7, "ok"), "7-ok");
}
