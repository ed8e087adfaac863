#include "editor/main/tool_bitmaps_win.h"

#include <algorithm>
#include <cstring>

#include "datamodel/globals.h"
#include "datamodel/system_data.h"
#include "editor/toolkit/bmp_image.h"
#include "foundation/bitmap_file.h"
#include "foundation/file_io.h"
#include "foundation/msgbox.h"

cGdiBitmap g_ToolBitmaps[kToolBitmapCount];
std::vector<cGdiBitmap> g_CharaExcBitmaps;
uint8_t g_GdiPalette2[256][4];

namespace {
constexpr char kPaletteFile[] = "bmp\\plt\\Palette.bmp";
constexpr char kPalette2File[] = "bmp\\plt\\Palette2.bmp";

// Missing, damaged, or there but of a kind that holds no palette: each is told as it is.
int PaletteFailure(const char* name, int check) {
  ErrorBoxF(PaletteCheckText(check, "パレットの生成に失敗！\n%s が見つかりません！"), name);
  return 0;
}

size_t Stride(const cGdiBitmap& b) { return BmpRowBytes(b.m_nWidth, b.m_nDepth); }

// A rectangle of one bitmap into another. 8-bit images keep their indexes
// (GDI would match colours, and the palette holds black more than once);
// other depths go through GDI.
void CopyPixels(cGdiBitmap& dst, int dx, int dy, int w, int h, const cGdiBitmap& src, int sx, int sy) {
  if (dx < 0 || dy < 0 || sx < 0 || sy < 0) return;
  w = std::min({w, dst.m_nWidth - dx, src.m_nWidth - sx});
  h = std::min({h, dst.m_nHeight - dy, src.m_nHeight - sy});
  if (w <= 0 || h <= 0) return;
  if (dst.m_nDepth != 8 || src.m_nDepth != 8 || !dst.m_lpPixels || !src.m_lpPixels) {
    dst.Blt(dx, dy, w, h, src, sx, sy, 1);
    return;
  }
  GdiFlush();
  auto* to = static_cast<uint8_t*>(dst.m_lpPixels);
  const auto* from = static_cast<const uint8_t*>(src.m_lpPixels);
  for (int y = 0; y < h; ++y)
    memcpy(to + size_t(dy + y) * Stride(dst) + size_t(dx), from + size_t(sy + y) * Stride(src) + size_t(sx),
           size_t(w));
}

void ClearImage(cGdiBitmap& b) {
  GdiFlush();
  if (b.m_lpPixels) memset(b.m_lpPixels, 0, Stride(b) * size_t(b.m_nHeight));
}

// The mask of a composed image follows its pixels.
void RebuildMask(cGdiBitmap& b) {
  if (!b.m_lpPixels || !b.m_lpMaskPixels || b.m_nDepth != 8) return;
  GdiFlush();
  MakeBmpMask8(static_cast<const uint8_t*>(b.m_lpPixels), static_cast<uint8_t*>(b.m_lpMaskPixels), Stride(b),
               b.m_nWidth, b.m_nHeight, g_GdiTransIndex, g_GdiMaskIndex);
}

// 1 when the entry is loaded or may stay without its file.
int LoadEntry(int i) {
  const TOOLBITMAPINFO& e = g_ToolBitmapTable[i];
  cGdiBitmap& b = g_ToolBitmaps[i];
  b.Release();
  if (IsOptionalToolBitmap(i) && (!e.szFileName[0] || !FileExists(e.szFileName))) return 1;
  BMPLOADDATA request;
  snprintf(request.szFileName, sizeof(request.szFileName), "%s", e.szFileName);
  request.nDepth = e.nDepth;
  request.bMask = e.bMask;
  request.nCellWidth = e.nMirrorWidth;
  request.nCellHeight = e.nMirrorHeight;
  request.nWidth = e.nWorkWidth;
  request.nHeight = e.nWorkHeight;
  if (b.LoadFromFile(request)) return 1;
  return IsOptionalToolBitmap(i);
}
}  // namespace

int LoadGdiPalettes() {
  int check = BITMAPFILE_MISSING;
  // The transparent colour is the palette picture's top-left pixel.
  uint32_t trans = 0x00FF00FF;
  if (!LoadGdiPalette(kPaletteFile, &check, &trans)) return PaletteFailure(kPaletteFile, check);
  SetGdiTransColor(&trans);
  const uint8_t black[3] = {0, 0, 0};
  SetGdiMaskIndex(black);
  if (!ReadBmpPalette(g_GdiPalette2, kPalette2File, &check)) return PaletteFailure(kPalette2File, check);
  const uint32_t trans24 = uint32_t(g_SystemData.m_TransR) | uint32_t(g_SystemData.m_TransG) << 8 |
                           uint32_t(g_SystemData.m_TransB) << 16;
  SetGdiTransColor24(&trans24);
  return 1;
}

int LoadToolBitmap(int index) { return index >= 0 && index < kToolBitmapCount ? LoadEntry(index) : 0; }

void ComposePaletteImages() {
  cGdiBitmap* t = g_ToolBitmaps;
  for (int i = TOOLBMP_PALETTE_BLOCK; i <= TOOLBMP_PALETTE_MARK; ++i) ClearImage(t[i]);
  CopyPixels(t[TOOLBMP_PALETTE_BLOCK], 0, 0, 256, 480, t[TOOLBMP_BLOCK], 0, 0);
  for (int k = 0; k < 8; ++k) {
    CopyPixels(t[TOOLBMP_PALETTE_CHARA], 32 * k, 0, 32, 480, t[TOOLBMP_CHARA + 2 * k], 0, 0);
    CopyPixels(t[TOOLBMP_PALETTE_ITEM], 32 * k, 0, 32, 480, t[TOOLBMP_ITEM], 64 * k, 0);
  }
  for (int j = 0; j < 4; ++j)
    for (int c = 0; c < 30; ++c) {
      int x = 0, y = 0;
      ShotPaletteCell(j, c, &x, &y);
      CopyPixels(t[TOOLBMP_PALETTE_SHOT], x, y, 16, 16, t[TOOLBMP_SHOT], 32 * j, 16 * c);
    }
  CopyPixels(t[TOOLBMP_PALETTE_MARK], 0, 0, 256, 480, t[TOOLBMP_MARK], 0, 0);
  for (int i = TOOLBMP_PALETTE_BLOCK; i <= TOOLBMP_PALETTE_MARK; ++i) RebuildMask(t[i]);
}

int LoadToolBitmaps() {
  ResetToolBitmapTable();
  NameVariableToolBitmaps(Stage, WorldMap);
  for (int i = 0; i < kToolBitmapCount; ++i) {
    const TOOLBITMAPINFO& e = g_ToolBitmapTable[i];
    if (MirrorsEntryBefore(i) && g_ToolBitmaps[i].CopyMirrored(g_ToolBitmaps[i - 1], e.nMirrorWidth, e.nMirrorHeight))
      continue;
    if (!LoadEntry(i)) return 0;
  }
  ComposePaletteImages();
  return 1;
}

namespace {
// A special character bitmap: 8 bits with a mask, mirrored in strips of
// mirrorWidth (0: not mirrored).
int LoadQuietly(cGdiBitmap& b, const char* file, int mirrorWidth) {
  BMPLOADDATA request;
  snprintf(request.szFileName, sizeof(request.szFileName), "%s", file);
  request.nDepth = 8;
  request.bMask = 1;
  request.nCellWidth = mirrorWidth;
  request.bQuiet = 1;
  return b.LoadFromFile(request);
}
}  // namespace

int LoadCharaExcBitmaps(std::vector<cGdiBitmap>& bitmaps, const cCheckedVector<cDbBmpCharaExc>& table) {
  for (cGdiBitmap& b : bitmaps) b.Release();
  bitmaps.clear();
  bitmaps.resize(table.size() * 2);
  for (size_t i = 1; i < table.size(); ++i) {
    const cDbBmpCharaExc& r = table[i];
    if (r.m_File.empty()) continue;
    // Missing, damaged or of an unknown kind: the database names the file.
    // The mirrored copy comes from the decoded file, not a second read.
    const int mirror = CharaExcMirrorWidth(r);
    if (!LoadQuietly(bitmaps[2 * i], r.m_File.c_str(), 0) ||
        (!bitmaps[2 * i + 1].CopyMirrored(bitmaps[2 * i], mirror, 0) &&
         !LoadQuietly(bitmaps[2 * i + 1], r.m_File.c_str(), mirror))) {
      ErrorBoxF(BmpFailureText(r.m_File.c_str(), "%s の読み込みに失敗！"), r.m_File.c_str());
      return 0;
    }
  }
  return 1;
}
