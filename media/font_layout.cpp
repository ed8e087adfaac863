/*
 * Splits Shift-JIS text into one-byte and two-byte characters and derives cell positions, text
 * sizes and cut points from them. Counting, placement and cutting share the width rule in
 * CharBytes, so they agree on where a pair begins. Separately, cGlyphTable hands out sheet cells
 * to byte pairs in order of arrival; Init has to set the geometry before Add can succeed.
 */
#include "media/font_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/text.h"

bool IsSjisTrail(uint8_t c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

namespace {
// Bytes of the character at text[i] (1 or 2) within `len` bytes.
int CharBytes(const uint8_t* t, size_t i, size_t len) {
  // A lead byte at the very end, or one without a valid trail byte, counts as a single byte, so a
  // walk never steps past `len`.
  return (IsLeadByte(t[i]) && i + 1 < len && IsSjisTrail(t[i + 1])) ? 2 : 1;
}
}  // namespace

int LineLength(const char* text) {
  const char* lf = strchr(text, '\n');
  return lf ? static_cast<int>(lf - text) : static_cast<int>(strlen(text));
}

int CountSjisChars(const char* text, int nBytes) {
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  int n = 0;
  for (size_t i = 0; i < static_cast<size_t>(nBytes); i += CharBytes(t, i, nBytes)) ++n;
  return n;
}

int CountLines(const char* text) {
  int n = 1;
  for (const char* p = text; *p; ++p) n += *p == '\n';
  return n;
}

void LayoutFixed(const char* text, int nPitch, int nLineHeight, int bSymbols, std::vector<FONTGLYPH>& out) {
  out.clear();
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  size_t len = strlen(text);
  int dx = 0, dy = 0;
  for (size_t i = 0; i < len;) {
    uint8_t c = t[i];
    if (c == '\n') {
      dx = 0;
      dy += nLineHeight;
      ++i;
      continue;
    }
    // c1 stays 0 unless a full pair is found below.
    FONTGLYPH g{dx, dy, GLYPH_HALF, c, 0};
    int n = CharBytes(t, i, len);
    if (n == 2) {
      g.nKind = GLYPH_FULL;
      g.c1 = t[i + 1];
      if (c == 0x81 && g.c1 == 0x40) g.nKind = GLYPH_SPACE;  // the full-width space
    } else if (c == ' ') {
      g.nKind = GLYPH_SPACE;
    } else if (bSymbols && c >= 'a' && c <= 'z') {
      g.nKind = GLYPH_SYMBOL;
    }
    out.push_back(g);
    // Spaces and symbols take a cell too, so the position of a character does not depend on its
    // kind.
    dx += nPitch;
    i += n;
  }
}

void MeasureFixedText(const char* text, int nPitch, int nLineHeight, int* lpWidth, int* lpHeight) {
  int widest = 0;
  const char* p = text;
  for (;;) {
    int len = LineLength(p);
    widest = std::max(widest, CountSjisChars(p, len));
    // p[len] is either the terminator or a line feed; a trailing line feed therefore leads to one
    // last empty line, which CountLines counts as well.
    if (!p[len]) break;
    p += len + 1;
  }
  *lpWidth = widest * nPitch;
  *lpHeight = CountLines(text) * nLineHeight;
}

void CentreWindow(int* x, int* y, int w, int h, int nPicWidth, int nPicHeight) {
  // Each axis is tested on its own: a 640 wide picture and w = 101 give 320 - 50 = 270.
  if (*x == kCentreWindow) *x = nPicWidth / 2 - w / 2;
  if (*y == kCentreWindow) *y = nPicHeight / 2 - h / 2;
}

size_t CutToCharBoundary(const char* text, size_t len, size_t limit) {
  if (len <= limit) return len;
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  size_t i = 0;
  while (i < len) {
    size_t n = CharBytes(t, i, len);
    // With two pairs and a limit of 3, the second pair would end at 4, so the result is 2.
    if (i + n > limit) break;
    i += n;
  }
  return i;
}

std::string FormatCut(size_t limit, const char* format, va_list args) {
  va_list copy;
  // The measuring pass uses up its argument list, so it runs on a copy and leaves `args` for the
  // second pass.
  va_copy(copy, args);
  int n = vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  std::string s(static_cast<size_t>(n) + 1, '\0');
  vsnprintf(&s[0], s.size(), format, args);
  // This drops the terminator byte as well; `limit` counts a terminator, so it must be at least 1.
  s.resize(CutToCharBoundary(s.data(), static_cast<size_t>(n), limit - 1));
  return s;
}

SHEETSIZE FullSheetSize(int bDirect3D, int nPitch, int nLineHeight, int nScreenWidth, int nScreenHeight) {
  if (nPitch <= 0 || nLineHeight <= 0) return {0, 0};
  // A pitch of 16 would give 64 columns and is capped at 32; a pitch of 40 gives 25.
  if (bDirect3D) return {std::min(1024 / nPitch, 32), std::min(1024 / nLineHeight, 32)};
  return {std::min(nScreenWidth / nPitch, 32), std::min(nScreenHeight / nLineHeight, 30)};
}

const char* const kFastFontPreload =
    "０１２３４５６７８９ー～、。．！？「」（）・…※→↑↓←＋－＝○●×ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺａｂｃｄｅｆ"
    "ｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろ"
    "わをんがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフ"
    "ヘホマミムメモヤユヨラリルレロワヲンガギグゲゴザジズゼゾダヂヅデトバビブベボヴパピプペポァィゥェォッャュョ□■☆★％＆＜＞：";

void cGlyphTable::Init(int nCellW, int nCellH, int nCols, int nRows) {
  m_nCellW = nCellW;
  m_nCellH = nCellH;
  m_nCols = nCols;
  m_nRows = nRows;
  m_nCapacity = std::max(0, nCols * nRows);
  Clear();
}

void cGlyphTable::Clear() {
  m_Glyphs.clear();
  m_nCount = 0;
  m_Index.assign(65536, 0);
}

int cGlyphTable::Find(uint8_t c0, uint8_t c1) const {
  if (m_Index.empty()) return -1;
  // An unused slot holds 0 and so comes out as -1.
  return m_Index[c0 << 8 | c1] - 1;
}

// Duplicates are not checked: adding a pair twice uses a second cell and points the index at it,
// so call Find first as Preload does.
int cGlyphTable::Add(uint8_t c0, uint8_t c1) {
  if (m_nCount >= m_nCapacity || m_nCols <= 0) return -1;
  if (m_Index.empty()) m_Index.assign(65536, 0);
  int n = m_nCount;
  // With 32 columns, glyph 35 lands in column 3 of row 1.
  ENTRY e{c0, c1, n, (n % m_nCols) * m_nCellW, (n / m_nCols) * m_nCellH};
  m_Glyphs.push_back(e);
  m_Index[c0 << 8 | c1] = static_cast<int16_t>(n + 1);
  ++m_nCount;
  return n;
}

void cGlyphTable::Preload(const char* text) {
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  size_t len = strlen(text);
  // The walk takes two bytes at a time without testing them, so a one-byte character would
  // misalign all pairs after it.
  for (size_t i = 0; i + 1 < len && m_nCount < m_nCapacity; i += 2) {
    if (Find(t[i], t[i + 1]) < 0) Add(t[i], t[i + 1]);
  }
}
