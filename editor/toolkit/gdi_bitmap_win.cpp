/*
 * Makes the editor's bitmaps, fills them from files or from each other, and draws on them. Create
 * builds a memory DC with a pixel section selected into it for the image, and a second pair for
 * the mask when one is asked for. Loading and mirrored copying call it first and then write rows
 * straight through the pixel pointers it set, while the drawing methods go through the image's DC.
 * The palette globals are read when a bitmap is made or loaded, so they have to be set before.
 */
#include "editor/toolkit/gdi_bitmap.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "editor/toolkit/bmp_image.h"
#include "foundation/msgbox.h"

namespace {
// BITMAPINFO declares room for one colour only; this holds the 256 of an 8-bit section right
// behind the header, so a pointer to it can be cast.
struct DIBINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[256];
};

// Line pitch of PutText, in pixels.
constexpr int kTextLinePitch = 20;

// The colours (blue, green, red, reserved) of every 8-bit bitmap the layer
// makes: the palette, with black and white at the ends, which masks draw with.
void ShownColours(uint8_t (*table)[4]) {
  memcpy(table, g_GdiPalette, 256 * 4);
  table[0][0] = table[0][1] = table[0][2] = 0;
  table[255][0] = table[255][1] = table[255][2] = 255;
}

void FillColourTable(DIBINFO& info) {
  uint8_t table[256][4];
  ShownColours(table);
  for (int i = 0; i < 256; ++i) {
    RGBQUAD& q = info.bmiColors[i];
    q.rgbBlue = table[i][0];
    q.rgbGreen = table[i][1];
    q.rgbRed = table[i][2];
    q.rgbReserved = table[i][3];
  }
}

// The editor's table of tool bitmaps names its composed images "E".
int IsBlankBitmapName(const char* name) { return !name[0] || strcmp(name, "E") == 0 ? 1 : 0; }

constexpr char kCannotReadText[] = "%s が読み込めません！";

// Returns 0 so that a failing load can show the box and return in one expression.
int CannotRead(const char* name) {
  ErrorBoxF(kCannotReadText, name);
  return 0;
}
}  // namespace

// The former image is given up before the new one is made, so a failure does not bring it back.
// The size and depth members are set only once every surface stands.
int cGdiBitmap::Create(int width, int height, int depth, int mask) {
  DeletePen();
  Release();
  DIBINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(depth);
  info.bmiHeader.biCompression = BI_RGB;
  if (depth == 8) {
    info.bmiHeader.biClrUsed = 256;
    FillColourTable(info);
  }
  // The mask is made from the same header and colour table as the image, so its rows have the same
  // stride and one offset serves both.
  for (int i = 0; i < (mask ? 2 : 1); ++i) {
    void* bits = nullptr;
    HBITMAP bitmap =
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = bitmap ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc) {
      // This bitmap is not in m_Surface yet, so it is deleted here; Release then takes care of the
      // image surface when it was the mask that failed.
      if (bitmap) DeleteObject(bitmap);
      Release();
      return 0;
    }
    Surface& s = m_Surface[i];
    s.hDC = dc;
    s.hBitmap = bitmap;
    // The DC's first bitmap is kept because a bitmap has to be selected out of its DC before it
    // can be deleted.
    s.hOldBitmap = SelectObject(dc, bitmap);
    s.bReady = 1;
    (i == 0 ? m_lpPixels : m_lpMaskPixels) = bits;
  }
  // Only the image is whitened; a mask is left for the load to write.
  BitBlt(m_Surface[0].hDC, 0, 0, width, height, nullptr, 0, 0, WHITENESS);
  m_nWidth = width;
  m_nHeight = height;
  m_nDepth = depth;
  GetObjectA(m_Surface[0].hBitmap, sizeof(m_BitmapInfo), &m_BitmapInfo);
  return 1;
}

// The request's width and height stay 0, so a blank bitmap of a given size has to come through
// LoadFromFile.
int cGdiBitmap::Load(const char* fileName, int depth, int mask, int cellWidth, int cellHeight) {
  BMPLOADDATA request;
  if (fileName) snprintf(request.szFileName, sizeof(request.szFileName), "%s", fileName);
  request.nDepth = depth;
  request.bMask = mask;
  request.nCellWidth = cellWidth;
  request.nCellHeight = cellHeight;
  return LoadFromFile(request);
}

// For a file only a depth of 8 changes anything: a 24-bit file asked for at 8 is reduced, an 8-bit
// file asked for at 24 stays at 8. The steps run in a fixed order: mirror, reduce, mask, blacken.
int cGdiBitmap::LoadFromFile(const BMPLOADDATA& r) {
  const char* name = r.szFileName;
  auto cannotRead = [&] { return r.bQuiet ? 0 : CannotRead(name); };
  if (IsBlankBitmapName(name)) return Create(r.nWidth, r.nHeight, r.nDepth, r.bMask) ? 1 : cannotRead();
  BOTTOMUPDIB dib;
  const int read = ReadBmpImage(name, &dib);
  if (read != BMP_OK) {
    if (!r.bQuiet) ErrorBoxF(BmpResultText(read, kCannotReadText), name);
    return 0;
  }
  const int width = dib.nWidth, height = dib.nHeight;
  const int reduce = r.nDepth == 8 && dib.nBitCount != 8;
  const int depth = reduce ? 8 : dib.nBitCount;
  if (!Create(width, height, depth, r.bMask)) return depth == 8 ? cannotRead() : 0;
  // GDI may still hold Create's white fill in its batch; carried out later, it would wipe the rows
  // written below.
  GdiFlush();
  const int bpp = dib.nBitCount / 8;
  const size_t stride = BmpRowBytes(width, dib.nBitCount);
  // A file of more colours is read and mirrored apart, then reduced.
  std::vector<uint8_t> rows(reduce ? stride * static_cast<size_t>(height) : 0);
  uint8_t* image = reduce ? rows.data() : static_cast<uint8_t*>(m_lpPixels);
  CopyBmpRows(dib, image, stride);
  dib = BOTTOMUPDIB{};
  MirrorBmpCells(image, stride, width, height, bpp, r.nCellWidth, r.nCellHeight);
  if (reduce) {
    // The indices must be chosen from the same table that Create gave the section, black and white
    // ends included, or they would show other colours.
    uint8_t table[256][4];
    ShownColours(table);
    ReduceBmpToTable(image, stride, width, height, bpp, table, g_GdiTransColor24, g_GdiTransIndex,
                     static_cast<uint8_t*>(m_lpPixels), BmpRowBytes(width, 8));
  }
  uint8_t* shown = static_cast<uint8_t*>(m_lpPixels);
  const size_t shownStride = BmpRowBytes(width, depth);
  const int shownBpp = depth / 8;
  uint8_t* mask = static_cast<uint8_t*>(m_lpMaskPixels);
  if (mask) {
    if (shownBpp == 1)
      MakeBmpMask8(shown, mask, shownStride, width, height, g_GdiTransIndex, g_GdiMaskIndex);
    else
      MakeBmpMaskRgb(shown, mask, shownStride, width, height, shownBpp, g_GdiTransColor24);
  }
  // Comes after the mask, which is found by the transparent colour still in the image. Black lets
  // the OR of a masked blit leave the destination alone.
  if (shownBpp > 1) BlackenBmpTransparent(shown, shownStride, width, height, shownBpp, g_GdiTransColor24);
  return 1;
}

// The source must be another bitmap, since Create drops this one's pixels before the copy. Indices
// of an 8-bit source are copied as they are, but the colour table comes from the palette of now.
int cGdiBitmap::CopyMirrored(const cGdiBitmap& src, int cellWidth, int cellHeight) {
  if (&src == this || !src.m_lpPixels || src.m_nWidth <= 0 || src.m_nHeight <= 0) return 0;
  const int masked = src.m_lpMaskPixels ? 1 : 0;
  if (!Create(src.m_nWidth, src.m_nHeight, src.m_nDepth, masked)) return 0;
  // Covers the white fill above as well as drawing still pending on the source.
  GdiFlush();
  // Every step of a load after the mirroring (reduction, mask, blackening)
  // goes pixel by pixel, so mirroring the loaded image and its mask gives
  // what the mirrored load gives.
  const size_t stride = BmpRowBytes(m_nWidth, m_nDepth);
  const size_t bytes = stride * static_cast<size_t>(m_nHeight);
  const int bpp = m_nDepth / 8;
  memcpy(m_lpPixels, src.m_lpPixels, bytes);
  MirrorBmpCells(static_cast<uint8_t*>(m_lpPixels), stride, m_nWidth, m_nHeight, bpp, cellWidth, cellHeight);
  if (masked) {
    memcpy(m_lpMaskPixels, src.m_lpMaskPixels, bytes);
    MirrorBmpCells(static_cast<uint8_t*>(m_lpMaskPixels), stride, m_nWidth, m_nHeight, bpp, cellWidth, cellHeight);
  }
  return 1;
}

// Uses the mask of the source; the destination's own mask is not updated by what is drawn on it.
int cGdiBitmap::Blt(int x, int y, int width, int height, const cGdiBitmap& src, int srcX, int srcY, int maskOff) {
  HDC dst = m_Surface[0].hDC;
  HDC image = src.m_Surface[0].hDC;
  if (!dst || !image) return 0;
  HDC mask = src.m_Surface[1].hDC;
  if (mask && !maskOff) {
    // The AND has to come first. Per channel, a mask of 255 over an image of 0 gives (d AND 255)
    // OR 0 = d, and a mask of 0 over p gives 0 OR p = p; the other way round the AND would clear p
    // again.
    BitBlt(dst, x, y, width, height, mask, srcX, srcY, SRCAND);
    return BitBlt(dst, x, y, width, height, image, srcX, srcY, SRCPAINT);
  }
  return BitBlt(dst, x, y, width, height, image, srcX, srcY, SRCCOPY);
}

// Both passes take the same rectangles, so mask and image stay aligned. The leading :: reaches
// GDI's function, which this method's name hides.
int cGdiBitmap::StretchBlt(int x, int y, int width, int height, const cGdiBitmap& src, int srcX, int srcY,
                           int srcWidth, int srcHeight, int maskOff) {
  HDC dst = m_Surface[0].hDC;
  HDC image = src.m_Surface[0].hDC;
  if (!dst || !image) return 0;
  HDC mask = src.m_Surface[1].hDC;
  if (mask && !maskOff) {
    ::StretchBlt(dst, x, y, width, height, mask, srcX, srcY, srcWidth, srcHeight, SRCAND);
    return ::StretchBlt(dst, x, y, width, height, image, srcX, srcY, srcWidth, srcHeight, SRCPAINT);
  }
  return ::StretchBlt(dst, x, y, width, height, image, srcX, srcY, srcWidth, srcHeight, SRCCOPY);
}

void cGdiBitmap::Fill(COLORREF colour) {
  if (!m_Surface[0].hDC || !SetPen(PS_SOLID, 1, colour)) return;
  // LineTo leaves out its end point, so ending at m_nWidth paints columns 0 to m_nWidth - 1. The
  // pen stays selected afterwards.
  for (int y = 0; y < m_nHeight; ++y) Line(0, y, m_nWidth, y);
}

void cGdiBitmap::Fill(const BYTE* bgr) {
  if (bgr) Fill(RGB(bgr[2], bgr[1], bgr[0]));
}

// The new pen serves every later line until it is replaced or deleted; DrawGrid and Fill replace
// it too.
int cGdiBitmap::SetPen(int style, int width, COLORREF colour) {
  DeletePen();
  HPEN pen = CreatePen(style, width, colour);
  if (!pen) return 0;
  m_hPen = pen;
  m_hOldPen = m_Surface[0].hDC ? SelectObject(m_Surface[0].hDC, pen) : nullptr;
  // Keeps the gaps between the dots from being painted in the background colour.
  if (style == PS_DOT && m_Surface[0].hDC) SetBkMode(m_Surface[0].hDC, TRANSPARENT);
  return 1;
}

int cGdiBitmap::Line(int x1, int y1, int x2, int y2) {
  HDC dc = m_Surface[0].hDC;
  if (!dc) return 0;
  MoveToEx(dc, x1, y1, nullptr);
  return LineTo(dc, x2, y2);
}

// Drawn with the current pen. The far edges lie on x + width and y + height, so a width of 16 at x
// = 0 touches columns 0 to 16, 17 in all.
void cGdiBitmap::FrameRect(int x, int y, int width, int height) {
  HDC dc = m_Surface[0].hDC;
  if (!dc) return;
  MoveToEx(dc, x, y, nullptr);
  LineTo(dc, x + width, y);
  LineTo(dc, x + width, y + height);
  LineTo(dc, x, y + height);
  LineTo(dc, x, y);
}

void cGdiBitmap::DrawGrid(int x, int y, int width, int height, int cellWidth, int cellHeight, COLORREF colour) {
  if (cellWidth == 0 || cellHeight == 0 || !SetPen(PS_SOLID, 1, colour)) return;
  // With a width of 64 and cells of 16 the lines fall at 0, 16, 32, 48 and 64; the last is one
  // past the area, whose own last column is 63.
  for (int i = 0; i <= width / cellWidth; ++i) Line(x + i * cellWidth, y, x + i * cellWidth, y + height);
  // The last column and row of the area are drawn as well.
  Line(x + width - 1, y, x + width - 1, y + height);
  for (int j = 0; j <= height / cellHeight; ++j) Line(x, y + j * cellHeight, x + width, y + j * cellHeight);
  Line(x, y + height - 1, x + width, y + height - 1);
  DeletePen();
}

void cGdiBitmap::MakeFont(const char* face, int charWidth, int charHeight) {
  // A font made again replaces the old one instead of leaking it.
  DeleteFont();
  // A positive height is matched to the character cell, a negative one would be matched to the
  // characters without their internal leading.
  m_hFont = CreateFontA(charHeight, charWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, face);
}

void cGdiBitmap::PutText(int x, int y, const char* text, COLORREF colour, int bkMode) {
  HDC dc = m_Surface[0].hDC;
  if (!dc || !text) return;
  SetTextColor(dc, colour);
  SetBkMode(dc, bkMode);
  HGDIOBJ oldFont = m_hFont ? SelectObject(dc, m_hFont) : nullptr;
  for (const char* line = text;; y += kTextLinePitch) {
    // A byte search is enough for Shift-JIS, whose second bytes start at 0x40 and so are never a
    // newline. An empty row still moves y down by the pitch.
    const char* end = strchr(line, '\n');
    int length = end ? static_cast<int>(end - line) : static_cast<int>(strlen(line));
    TextOutA(dc, x, y, line, length);
    if (!end) break;
    line = end + 1;
  }
  if (oldFont) SelectObject(dc, oldFont);
}

void StringPrintfAt(cGdiBitmap* bitmap, int x, int y, const char* format, ...) {
  if (!bitmap || !format) return;
  char text[256];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  bitmap->PutText(x, y, text, RGB(255, 255, 255), TRANSPARENT);
}
