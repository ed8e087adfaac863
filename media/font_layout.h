#pragma once
// Text layout of the fonts, without any drawing: Shift-JIS character walking,
// fixed-pitch cell placement, text-window sizes and centring, the glyph-sheet
// geometry and the glyph lists of the caches. Portable.
#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

bool IsSjisTrail(uint8_t c);

// Bytes before the first line feed or the end.
int LineLength(const char* text);
// Characters of a text (a lead byte with a valid trail byte counts once).
int CountSjisChars(const char* text, int nBytes);

enum eGlyphKind {
  GLYPH_HALF = 0,    // one byte, drawn
  GLYPH_FULL = 1,    // a Shift-JIS pair, drawn
  GLYPH_SPACE = 2,   // half-width or full-width space: only advances
  GLYPH_SYMBOL = 3,  // a-z with symbols on: advances, drawn later from the symbol picture
};

struct FONTGLYPH {
  int nX, nY;  // cell position relative to the text origin
  int nKind;
  uint8_t c0, c1;  // c1 only for full-width characters
};

// Cell placement of a text with a fixed pitch; every character advances one
// pitch, a line feed starts the next line.
void LayoutFixed(const char* text, int nPitch, int nLineHeight, int bSymbols, std::vector<FONTGLYPH>& out);
// Widest line in characters x pitch, lines x line height.
void MeasureFixedText(const char* text, int nPitch, int nLineHeight, int* lpWidth, int* lpHeight);
// Lines of a text (line feeds + 1).
int CountLines(const char* text);

// An x or y of 10000 centres a window on its picture (integer halves).
constexpr int kCentreWindow = 10000;
void CentreWindow(int* x, int* y, int w, int h, int nPicWidth, int nPicHeight);

// printf into at most `limit` - 1 bytes, never splitting a Shift-JIS pair.
std::string FormatCut(size_t limit, const char* format, va_list args);
// The longest head of `text` of at most `limit` bytes that ends on a character boundary.
size_t CutToCharBoundary(const char* text, size_t len, size_t limit);

// Glyph-sheet geometry.
struct SHEETSIZE {
  int nCols, nRows;
};
constexpr int kHalfSheetCols = 16;
SHEETSIZE FullSheetSize(int bDirect3D, int nPitch, int nLineHeight, int nScreenWidth, int nScreenHeight);
// Cell of half-width byte c in the half-width sheet: (c mod 16, c div 16).
inline int HalfCellCol(uint8_t c) { return c % 16; }
inline int HalfCellRow(uint8_t c) { return c / 16; }
// The 256 full-width characters cached when a font is created.
extern const char* const kFastFontPreload;

// The glyph list of a full-width sheet: glyph n lies in cell (n mod cols, n div cols).
class cGlyphTable {
 public:
  struct ENTRY {
    uint8_t c0, c1;
    int nCell, nCellX, nCellY;  // cell number and its pixel position
  };
  int m_nCellW = 0, m_nCellH = 0, m_nCols = 0, m_nRows = 0, m_nCapacity = 0;
  std::vector<ENTRY> m_Glyphs;
  int m_nCount = 0;

  void Init(int nCellW, int nCellH, int nCols, int nRows);
  void Clear();
  // Index of the glyph, -1 when it is not in the list.
  int Find(uint8_t c0, uint8_t c1) const;
  // Appends the glyph; -1 when the sheet is full.
  int Add(uint8_t c0, uint8_t c1);
  // Fills the list from a text of full-width characters until it is full.
  void Preload(const char* text);

 private:
  std::vector<int16_t> m_Index;  // by the two bytes: entry number + 1, 0 = none
};
