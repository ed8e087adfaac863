// The drawing layer on both back ends, windowed, under a real display:
// bitmaps written here are loaded, drawn, and the pixels read back.
#include <gtest/gtest.h>
#include <d3dx9.h>
#include <psapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/sysinfo.h"
#include "media/dd_internal.h"
#include "media/draw.h"
#include "media/tests/test_bitmaps.h"
#include "tools/testing/bit_field_bitmaps.h"
#include "tools/testing/bitmap_variants.h"
#include "tools/testing/damaged_bitmaps.h"
#include "tools/testing/run_length_bitmaps.h"

namespace {

// ---- Test bitmaps -------------------------------------------------------------

using test_bitmaps::Rgb;

const Rgb kKey = {255, 0, 255};

Rgb PalColor(int i) {
  if (i == 0) return kKey;
  return {BYTE(i), BYTE((i * 3) & 255), BYTE(255 - i)};
}

// A 24-bit sprite: a column and row gradient with key pixels on a diagonal pattern.
Rgb SpriteColor(int x, int y) {
  if ((x + y) % 7 == 0) return kKey;
  return {BYTE(x * 3 + 1), BYTE(y * 7 + 1), 128};
}

void WriteBitmap(const std::string& path, int w, int h, int bits, const std::vector<BYTE>& rowsTopDown,
              const std::vector<Rgb>& table) {
  ASSERT_TRUE(test_bitmaps::WriteBmp(path, w, h, bits, rowsTopDown, table)) << path;
}

void Write24(const std::string& path, int w, int h, Rgb (*color)(int, int)) {
  std::vector<BYTE> rows;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb c = color(x, y);
      rows.push_back(c.b);
      rows.push_back(c.g);
      rows.push_back(c.r);
    }
  WriteBitmap(path, w, h, 24, rows, {});
}

std::vector<Rgb> TestPalette() {
  std::vector<Rgb> table;
  for (int i = 0; i < 256; ++i) table.push_back(PalColor(i));
  return table;
}

// The palette bitmap: 16 x 24, top-left pixel index 0, the 16 x 16 square at rows 8-23.
void WritePaletteBmp(const std::string& path) {
  std::vector<BYTE> rows(16 * 24, 0);
  for (int n = 0; n < 256; ++n) rows[(8 + n / 16) * 16 + n % 16] = BYTE(n);
  WriteBitmap(path, 16, 24, 8, rows, TestPalette());
}

// An 8-bit picture whose pixel (x, y) is palette index 1 + (x + 2y) % 200.
int IndexAt(int x, int y) { return 1 + (x + 2 * y) % 200; }
void WriteIndexedBmp(const std::string& path, int w, int h) {
  std::vector<BYTE> rows;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rows.push_back(BYTE(IndexAt(x, y)));
  WriteBitmap(path, w, h, 8, rows, TestPalette());
}

// Run-length files (8 and 4 bits) of a 40 x 20 picture in runs of four,
// with key pixels (entry 0), coded as an image program codes them.
int RunIndexAt(int x, int y) { return (x / 4 + y) % 7; }
void WriteRunLengthBmp(const std::string& path, int bits) {
  const auto colour = [](int i) {
    const Rgb c = PalColor(i);
    return uint32_t(c.b) | uint32_t(c.g) << 8 | uint32_t(c.r) << 16;
  };
  const std::vector<uint8_t> runs = run_length::ImageProgramRuns(bits, 40, 20, RunIndexAt, 20, true);
  ASSERT_TRUE(WriteBytesTo(path, run_length::File(bits, 40, runs, 40, 20, colour))) << path;
}

// Debug sheet: cell (col, row) of 8 x 16 in one colour.
Rgb CellColor(int x, int y) { return {BYTE((x / 8) * 16 + 1), BYTE((y / 16) * 20 + 1), 90}; }

// ---- Window and layer -----------------------------------------------------------

HWND CreateTestWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TessalyDrawTest";
    RegisterClassA(&wc);
    registered = true;
  }
  RECT rc = {0, 0, 640, 480};
  AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hWnd = CreateWindowA("TessalyDrawTest", "draw", WS_OVERLAPPEDWINDOW, 0, 0, rc.right - rc.left,
                            rc.bottom - rc.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);
  return hWnd;
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

std::vector<std::string> g_Boxes;
int RecordBox(const char* text, const char*, unsigned int) {
  g_Boxes.push_back(text);
  return IDOK;
}

Rgb ReadPixel(DDSURFACEDATA* lpSD, int x, int y) {
  cSurfaceLock lock;
  if (!lock.Lock(lpSD, g_nBpp)) return {1, 2, 3};
  const DWORD p = reinterpret_cast<const DWORD*>(lock.Row(y))[x];
  const PIXELCHANNELS& f = g_PixelFormat;
  return {BYTE(ChannelTo255(p, f.nShiftR, f.nMaxR)), BYTE(ChannelTo255(p, f.nShiftG, f.nMaxG)),
          BYTE(ChannelTo255(p, f.nShiftB, f.nMaxB))};
}

// A rectangle of a record as red << 16 | green << 8 | blue, top row first, under one lock.
std::vector<uint32_t> ReadColours(DDSURFACEDATA* lpSD, int x0, int y0, int w, int h) {
  std::vector<uint32_t> out;
  cSurfaceLock lock;
  if (!lock.Lock(lpSD, g_nBpp)) return out;
  const PIXELCHANNELS& f = g_PixelFormat;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const DWORD p = reinterpret_cast<const DWORD*>(lock.Row(y))[x];
      out.push_back(DWORD(ChannelTo255(p, f.nShiftR, f.nMaxR)) << 16 | DWORD(ChannelTo255(p, f.nShiftG, f.nMaxG)) << 8 |
                    ChannelTo255(p, f.nShiftB, f.nMaxB));
    }
  return out;
}

size_t PeakWorkingSet() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  return K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)) ? counters.PeakWorkingSetSize : 0;
}

Rgb PalRGB(int n) {
  const DDPALENTRY& e = g_LoadedPalette[n];
  return {e.peRed, e.peGreen, e.peBlue};
}

::testing::AssertionResult SameColor(const Rgb& want, const Rgb& got) {
  if (want == got) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "want (" << int(want.r) << "," << int(want.g) << "," << int(want.b)
                                       << ") got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ")";
}

void Present() {
  if (DDIsDirect3D()) {
    DDFlip(0, 0, nullptr);
    return;
  }
  if (PrimarySD.lpDD && BackBuffer.lpDD)
    PrimarySD.lpDD->lpDDSurface->Blt(&g_rcClient, BackBuffer.lpDD->lpDDSurface, nullptr, DDBLT_WAIT, nullptr);
}

class DrawTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    char dir[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, dir);
    s_Started = dir;
    s_Dir = s_Started + "\\draw_test_files";
    CreateDirectoryA(s_Dir.c_str(), nullptr);
    CreateDirectoryA((s_Dir + "\\bmp").c_str(), nullptr);
    // What a test writes over a system bitmap stays when a run is cut off:
    // the next run starts without it.
    DeleteFileA((s_Dir + "\\bmp\\Window.bmp").c_str());
    CreateDirectoryA((s_Dir + "\\bmp\\plt").c_str(), nullptr);
    WritePaletteBmp(s_Dir + "\\bmp\\plt\\Palette.bmp");
    Write24(s_Dir + "\\sprite.bmp", 64, 32, SpriteColor);
    WriteIndexedBmp(s_Dir + "\\indexed.bmp", 40, 20);
    WriteRunLengthBmp(s_Dir + "\\runs8.bmp", 8);
    WriteRunLengthBmp(s_Dir + "\\runs4.bmp", 4);
    Write24(s_Dir + "\\bmp\\Debug.bmp", 128, 160, CellColor);
    SetCurrentDirectoryA(s_Dir.c_str());
    s_hWnd = CreateTestWindow();
  }
  static void TearDownTestSuite() {
    EndLayer();
    DestroyWindow(s_hWnd);
    s_hWnd = nullptr;
    // Each back end's suite starts where the first did, not in its folder.
    SetCurrentDirectoryA(s_Started.c_str());
  }

  // The layer stays up between the tests of one back end (its start is the
  // slow part); every test gets fresh records, palette and transparent colour.
  void SetUp() override {
    g_Boxes.clear();
    SetMessageBoxHandler(RecordBox);
    PumpMessages();
    if (g_bDDInit && (DDIsDirect3D() ? 1 : 0) != GetParam()) EndLayer();
    if (!g_bDDInit) {
      InitSurfaceTable();
      LinkSurfaceAliases();
      ASSERT_TRUE(DDInit(GetParam(), s_hWnd, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
    }
    ASSERT_TRUE(DDLoadPaletteFromFile(g_LoadedPalette, "bmp\\plt\\Palette.bmp", 1));
    memcpy(g_ScreenPalette, g_LoadedPalette, sizeof(g_ScreenPalette));
    ASSERT_EQ(1, DDSetTransmit("bmp\\plt\\Palette.bmp"));
    ASSERT_EQ(32, g_nBpp);
  }

  void TearDown() override {
    for (DDSURFACEDATA& sd : m_Records) DDReleaseSurface(&sd);
    for (DDSURFACEDATA& sd : g_SysSD) DDReleaseSurface(&sd);
    LinkSurfaceAliases();
    for (const std::string& box : g_Boxes) ADD_FAILURE() << "message box: " << box;
    SetMessageBoxHandler(nullptr);
  }

  static void EndLayer() {
    g_Boxes.clear();
    SetMessageBoxHandler(RecordBox);
    DDEnd();
    EXPECT_EQ(0, g_bDDInit);
    EXPECT_TRUE(g_TextureList.empty());
    for (const std::string& box : g_Boxes) ADD_FAILURE() << "message box: " << box;  // e.g. a reference leak
    SetMessageBoxHandler(nullptr);
  }

  // Records released by TearDown, before the layer ends.
  DDSURFACEDATA& New() {
    m_Records.emplace_back();
    return m_Records.back();
  }

  DDSURFACEDATA& LoadSprite(int nMirror = 0) {
    DDSURFACEDATA& sd = New();
    EXPECT_EQ(0, DDCreateSurfaceFromFile(&sd, "sprite.bmp", 1, g_nBpp, 0, 0, 0, 0, nMirror, 0, 0));
    return sd;
  }

  static std::string s_Dir, s_Started;
  static HWND s_hWnd;
  std::list<DDSURFACEDATA> m_Records;
};
std::string DrawTest::s_Dir, DrawTest::s_Started;
HWND DrawTest::s_hWnd = nullptr;

TEST_P(DrawTest, PaletteFromBitmapGivesPalNumColours) {
  for (int n = 1; n < 256; n += 17) EXPECT_TRUE(SameColor(PalColor(n), PalRGB(n))) << n;
  const Rgb c = PalColor(77);
  if (DDIsDirect3D()) {
    // Palette number 0 is transparent on Direct3D; the range is checked.
    EXPECT_EQ(0u, PalNumToRGB(0));
    EXPECT_EQ(OpaqueArgb(c.r, c.g, c.b), PalNumToRGB(77));
    EXPECT_EQ(0u, PalNumToRGB(300));
    EXPECT_EQ(OpaqueArgb(255, 0, 255), g_lpDTCon->dwKeyColor);
  } else {
    EXPECT_EQ(DWORD(c.r) << 16 | DWORD(c.g) << 8 | c.b, PalNumToRGB(77));
    EXPECT_EQ(0xFF00FFu, PalNumToRGB(0));
    EXPECT_EQ(0xFF00FFu, g_dwTransPixel & 0xFFFFFF);
    // 32 bits: every entry takes its flags from byte 3 of its pixel.
    DDSURFACEDATA& square = New();
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&square, "bmp\\plt\\Palette.bmp", 0, 32, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0,
                                         0, 0));
    BYTE byte3 = 0;
    {
      cSurfaceLock lock;
      ASSERT_TRUE(lock.Lock(&square, 32));
      byte3 = lock.Row(8 + 77 / 16)[(77 % 16) * 4 + 3];
    }
    for (DDPALENTRY& e : g_LoadedPalette) e.peFlags = BYTE(~byte3);
    ASSERT_TRUE(DDLoadPaletteFromFile(g_LoadedPalette, "bmp\\plt\\Palette.bmp", 1));
    EXPECT_EQ(byte3, g_LoadedPalette[77].peFlags);
  }
  // A missing palette file fails and leaves the palette alone.
  DDPALENTRY before[256];
  memcpy(before, g_LoadedPalette, sizeof(before));
  EXPECT_FALSE(DDLoadPaletteFromFile(g_LoadedPalette, "bmp\\plt\\Missing.bmp", 1));
  EXPECT_EQ(0, memcmp(before, g_LoadedPalette, sizeof(before)));
}

TEST_P(DrawTest, BlitWithAndWithoutTransparentColour) {
  DDSURFACEDATA& sprite = LoadSprite();
  EXPECT_EQ(64, sprite.nWidth);
  EXPECT_EQ(32, sprite.nHeight);
  DDFillSurface(&BackBuffer, 5);
  DDBlt(&BackBuffer, 100, 100, 64, 32, &sprite, 0, 0, 1);
  DDBlt(&BackBuffer, 200, 100, 64, 32, &sprite, 0, 0, 0);
  for (int y = 0; y < 32; y += 5) {
    for (int x = 0; x < 64; x += 3) {
      const Rgb src = SpriteColor(x, y);
      const bool key = src == kKey;
      EXPECT_TRUE(SameColor(key ? PalColor(5) : src, ReadPixel(&BackBuffer, 100 + x, 100 + y))) << x << "," << y;
      // An opaque copy shows the key colour where the source is transparent.
      EXPECT_TRUE(SameColor(src, ReadPixel(&BackBuffer, 200 + x, 100 + y))) << x << "," << y;
    }
  }
  // Untouched around the sprite.
  EXPECT_TRUE(SameColor(PalColor(5), ReadPixel(&BackBuffer, 99, 100)));
  EXPECT_TRUE(SameColor(PalColor(5), ReadPixel(&BackBuffer, 164, 100)));
}

TEST_P(DrawTest, IndexedBitmapTakesPaletteColours) {
  DDSURFACEDATA& pic = New();
  ASSERT_EQ(0, DDCreateSurfaceFromFile(&pic, "indexed.bmp", 0, g_nBpp, 0, 0, 0, 0, 0, 0, 0));
  DDBlt(&BackBuffer, 0, 0, 40, 20, &pic, 0, 0, 0);
  for (int y = 0; y < 20; y += 3)
    for (int x = 0; x < 40; x += 7) EXPECT_TRUE(SameColor(PalColor(IndexAt(x, y)), ReadPixel(&BackBuffer, x, y)));
}

// Plain bitmaps are turned into texels by the layer itself: every texel the
// device can show is the one the system's loader gives, in both layouts, keyed
// or not; a keyed texel is transparent in both.
TEST_P(DrawTest, BitmapTexturesMatchTheSystemLoader) {
  if (!DDIsDirect3D()) GTEST_SKIP() << "textures are Direct3D's";
  const D3DFORMAT layouts[] = {D3DFMT_A8R8G8B8, D3DFMT_A1R5G5B5};
  const D3DFORMAT kept = g_lpDTCon->fmtTexture;
  for (const char* file : {"indexed.bmp", "sprite.bmp", "bmp\\plt\\Palette.bmp", "runs8.bmp", "runs4.bmp"}) {
    for (D3DFORMAT fmt : layouts) {
      for (int key : {0, 1}) {
        SCOPED_TRACE(std::string(file) + (fmt == D3DFMT_A8R8G8B8 ? " A8R8G8B8" : " A1R5G5B5") + (key ? " keyed" : ""));
        g_lpDTCon->fmtTexture = fmt;
        DDSURFACEDATA& ours = New();
        const int code = DDCreateSurfaceFromFile(&ours, file, key, g_nBpp, 0, 0, 0, 0, 0, 0, 0);
        g_lpDTCon->fmtTexture = kept;
        ASSERT_EQ(0, code);
        IDirect3DTexture9* theirs = nullptr;
        const D3DCOLOR colorKey = key ? OpaqueArgb(kKey.r, kKey.g, kKey.b) : 0;
        ASSERT_EQ(D3D_OK, D3DXCreateTextureFromFileExA(g_lpDevice, file, ours.nTexWidth, ours.nTexHeight, 1, 0, fmt,
                                                       D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, colorKey,
                                                       nullptr, nullptr, &theirs));
        D3DLOCKED_RECT a = {}, b = {};
        IDirect3DTexture9* mine = ours.lpDT->lpTexture;
        ASSERT_EQ(D3D_OK, mine->LockRect(0, &a, nullptr, D3DLOCK_READONLY));
        ASSERT_EQ(D3D_OK, theirs->LockRect(0, &b, nullptr, D3DLOCK_READONLY));
        int differ = 0;
        for (int y = 0; y < ours.nTexHeight; ++y) {
          for (int x = 0; x < ours.nTexWidth; ++x) {
            DWORD p, q;
            if (fmt == D3DFMT_A8R8G8B8) {
              p = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(a.pBits) + y * a.Pitch)[x];
              q = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(b.pBits) + y * b.Pitch)[x];
              if ((p >> 24) == 0 && (q >> 24) == 0) continue;  // transparent: its colour never shows
            } else {
              p = reinterpret_cast<const WORD*>(static_cast<const BYTE*>(a.pBits) + y * a.Pitch)[x];
              q = reinterpret_cast<const WORD*>(static_cast<const BYTE*>(b.pBits) + y * b.Pitch)[x];
              if (!(p & 0x8000) && !(q & 0x8000)) continue;
            }
            if (p != q && differ++ < 5) ADD_FAILURE() << "texel (" << x << "," << y << ") " << std::hex << p << " != " << q;
          }
        }
        mine->UnlockRect(0);
        theirs->UnlockRect(0);
        theirs->Release();
        EXPECT_EQ(0, differ);
      }
    }
  }
}

TEST_P(DrawTest, FillsClipAndSetPixels) {
  DDFillSurface(&BackBuffer, 3);
  DDFillRect(&BackBuffer, 10, 10, 20, 20, 7);
  EXPECT_TRUE(SameColor(PalColor(7), ReadPixel(&BackBuffer, 10, 10)));
  EXPECT_TRUE(SameColor(PalColor(7), ReadPixel(&BackBuffer, 29, 29)));
  EXPECT_TRUE(SameColor(PalColor(3), ReadPixel(&BackBuffer, 30, 29)));
  EXPECT_TRUE(SameColor(PalColor(3), ReadPixel(&BackBuffer, 9, 10)));
  // A rectangle starting left of the surface keeps its right edge.
  DDFillRect(&BackBuffer, -10, 50, 20, 5, 9);
  EXPECT_TRUE(SameColor(PalColor(9), ReadPixel(&BackBuffer, 0, 50)));
  EXPECT_TRUE(SameColor(PalColor(9), ReadPixel(&BackBuffer, 9, 54)));
  EXPECT_TRUE(SameColor(PalColor(3), ReadPixel(&BackBuffer, 10, 50)));
  // From -10 to 700 on a 640-wide surface: 0-639.
  DDFillRect(&BackBuffer, -10, 60, 710, 2, 11);
  EXPECT_TRUE(SameColor(PalColor(11), ReadPixel(&BackBuffer, 0, 60)));
  EXPECT_TRUE(SameColor(PalColor(11), ReadPixel(&BackBuffer, 639, 61)));
  DDSetPixel(&BackBuffer, 300, 300, 13);
  DDSetPixel(&BackBuffer, 640, 0, 13);  // outside: nothing
  EXPECT_TRUE(SameColor(PalColor(13), ReadPixel(&BackBuffer, 300, 300)));
  EXPECT_TRUE(SameColor(PalColor(3), ReadPixel(&BackBuffer, 301, 300)));
  DDDrawCircle(&BackBuffer, 400, 300, 10, 15);
  EXPECT_TRUE(SameColor(PalColor(15), ReadPixel(&BackBuffer, 410, 300)));
  EXPECT_TRUE(SameColor(PalColor(15), ReadPixel(&BackBuffer, 400, 290)));
  EXPECT_TRUE(SameColor(PalColor(3), ReadPixel(&BackBuffer, 400, 300)));
  // A fill batch draws the same as single fills.
  DDBeginFillBatch();
  DDFillRect(&BackBuffer, 500, 10, 4, 4, 21);
  DDFillRect(&BackBuffer, 510, 10, 4, 4, 22);
  DDEndFillBatch();
  EXPECT_TRUE(SameColor(PalColor(21), ReadPixel(&BackBuffer, 503, 13)));
  EXPECT_TRUE(SameColor(PalColor(22), ReadPixel(&BackBuffer, 510, 10)));
  EXPECT_TRUE(SameColor(PalColor(3), ReadPixel(&BackBuffer, 505, 10)));
}

TEST_P(DrawTest, ScaledAndClippedBlits) {
  DDSURFACEDATA& sprite = LoadSprite();
  DDFillSurface(&BackBuffer, 4);
  // Wine's DirectDraw filters stretched blits linearly (Windows does not), so
  // there only where the scaled picture lands is checked, not its texels.
  const bool exact = DDIsDirect3D();
  auto scaledPixel = [&](Rgb want, int x, int y) {
    const Rgb got = ReadPixel(&BackBuffer, x, y);
    if (exact) return SameColor(want, got);
    return got == PalColor(4) ? ::testing::AssertionFailure() << "background at " << x << "," << y
                              : ::testing::AssertionSuccess();
  };
  DDBltEx(&BackBuffer, 100, 200, 64, 64, &sprite, 0, 0, 32, 32, 0);
  for (int y = 0; y < 32; y += 5)
    for (int x = 0; x < 32; x += 3) {
      EXPECT_TRUE(scaledPixel(SpriteColor(x, y), 100 + 2 * x, 200 + 2 * y)) << x << "," << y;
      EXPECT_TRUE(scaledPixel(SpriteColor(x, y), 101 + 2 * x, 201 + 2 * y)) << x << "," << y;
    }
  EXPECT_TRUE(SameColor(PalColor(4), ReadPixel(&BackBuffer, 164, 200)));
  EXPECT_TRUE(SameColor(PalColor(4), ReadPixel(&BackBuffer, 100, 264)));
  // Partly outside at the top left and the bottom right.
  DDBlt(&BackBuffer, -10, -5, 64, 32, &sprite, 0, 0, 0);
  EXPECT_TRUE(SameColor(SpriteColor(10, 5), ReadPixel(&BackBuffer, 0, 0)));
  EXPECT_TRUE(SameColor(SpriteColor(53, 26), ReadPixel(&BackBuffer, 43, 21)));
  DDBlt(&BackBuffer, 630, 470, 64, 32, &sprite, 0, 0, 0);
  EXPECT_TRUE(SameColor(SpriteColor(9, 9), ReadPixel(&BackBuffer, 639, 479)));
  // Scaled 32 -> 64 past the right edge.
  DDBltEx(&BackBuffer, 600, 300, 64, 64, &sprite, 0, 0, 32, 32, 0);
  EXPECT_TRUE(scaledPixel(SpriteColor(19, 1), 639, 302));
  EXPECT_TRUE(scaledPixel(SpriteColor(1, 1), 602, 302));
}

TEST_P(DrawTest, MirroredRecords) {
  // A record loaded with mirror cells of 32, and an alias of a plain record
  // with mirror cells (Direct3D draws its source mirrored; DirectDraw loads
  // its own mirrored copy): both show each cell reversed.
  DDSURFACEDATA& mirrored = LoadSprite(32);
  DDSURFACEDATA& plain = LoadSprite();
  DDSURFACEDATA& alias = New();
  ASSERT_EQ(0, DDCreateSurfaceFromFile(&alias, "sprite.bmp", 1, g_nBpp, 0, 0, 1, 0, 32, 0, 0));
  alias.lpSrcSD = &plain;
  DDFillSurface(&BackBuffer, 6);
  DDBlt(&BackBuffer, 0, 0, 64, 32, &mirrored, 0, 0, 0);
  DDBlt(&BackBuffer, 100, 0, 32, 32, &alias, 32, 0, 0);  // the second cell
  for (int y = 0; y < 32; y += 4)
    for (int x = 0; x < 32; x += 3) {
      EXPECT_TRUE(SameColor(SpriteColor(31 - x, y), ReadPixel(&BackBuffer, x, y))) << x << "," << y;
      EXPECT_TRUE(SameColor(SpriteColor(63 - x, y), ReadPixel(&BackBuffer, 32 + x, y))) << x << "," << y;
      EXPECT_TRUE(SameColor(SpriteColor(63 - x, y), ReadPixel(&BackBuffer, 100 + x, y))) << x << "," << y;
    }
  // Releasing the alias leaves the source's texture alone.
  DDReleaseSurface(&alias);
  DDBlt(&BackBuffer, 200, 0, 64, 32, &plain, 0, 0, 0);
  EXPECT_TRUE(SameColor(SpriteColor(1, 1), ReadPixel(&BackBuffer, 201, 1)));
}

TEST_P(DrawTest, DebugTextUsesSheetCells) {
  int rows[] = {SYSSD_DEBUG};
  ASSERT_TRUE(LoadSystemBitmaps(g_SysSD, rows, 1));
  DDFillSurface(&BackBuffer, 2);
  DDDrawDebugText(&BackBuffer, 8, 16, 8, 16, &g_SysSD[SYSSD_DEBUG], "A\nB");
  EXPECT_TRUE(SameColor(CellColor(('A' & 15) * 8, 4 * 16), ReadPixel(&BackBuffer, 10, 20)));
  EXPECT_TRUE(SameColor(CellColor(('B' & 15) * 8, 4 * 16), ReadPixel(&BackBuffer, 10, 36)));
  EXPECT_TRUE(SameColor(PalColor(2), ReadPixel(&BackBuffer, 18, 20)));
  DDDrawDebugTextF(&BackBuffer, 0, 100, 8, 16, &g_SysSD[SYSSD_DEBUG], "%d", 7);
  EXPECT_TRUE(SameColor(CellColor(('7' & 15) * 8, 3 * 16), ReadPixel(&BackBuffer, 4, 108)));
}

TEST_P(DrawTest, SystemBitmapsAndMissingRows) {
  // A missing optional row is no error; a missing required row is.
  int optional[] = {12};  // bmp\Character5.bmp
  EXPECT_TRUE(LoadSystemBitmaps(g_SysSD, optional, 1));
  EXPECT_TRUE(g_Boxes.empty());
  int required[] = {45};  // bmp\Window.bmp
  EXPECT_FALSE(LoadSystemBitmaps(g_SysSD, required, 1));
  ASSERT_EQ(1u, g_Boxes.size());
  EXPECT_NE(std::string::npos, g_Boxes[0].find("bmp\\Window.bmp"));
  g_Boxes.clear();
  int blank[] = {65, 0};
  EXPECT_TRUE(LoadSystemBitmaps(g_SysSD, blank, 2));
  EXPECT_EQ(640, g_SysSD[65].nWidth);
  EXPECT_EQ(16, g_SysSD[0].nWidth);
  // Negative texture results are failures.
  EXPECT_FALSE(DDCheckSurfaceResult(static_cast<int>(0x8876086C)));
  EXPECT_FALSE(DDCheckSurfaceResult(8));
  EXPECT_TRUE(DDCheckSurfaceResult(0));
}

// A picture cut short, or whose header promises more than the file holds,
// never reaches the system's loaders (which read the rows past the file's
// end): each loader refuses it, and the system table names it as damaged.
TEST_P(DrawTest, DamagedPicturesAreRefusedByName) {
  // Among them files of a kilobyte claiming sides that unpack to gigabytes:
  // refused before anything is unpacked.
  const size_t peak = PeakWorkingSet();
  for (const DAMAGEDBITMAP& d : DamagedTestBitmaps()) {
    SCOPED_TRACE(d.strName);
    ASSERT_TRUE(WriteBytesTo("bmp\\Window.bmp", d.Bytes));
    DDSURFACEDATA& sd = New();
    EXPECT_EQ(8, DDCreateSurfaceFromFile(&sd, "bmp\\Window.bmp", 1, g_nBpp, 0, 0, 0, 0, 0, 0, 0));
    DDSURFACEDATA& mirrored = New();
    EXPECT_EQ(8, DDCreateSurfaceFromFile(&mirrored, "bmp\\Window.bmp", 1, g_nBpp, 1, 1, 0, 1, 8, 0, 0));
    DDPALENTRY palette[256];
    EXPECT_FALSE(DDLoadPaletteFromFile(palette, "bmp\\Window.bmp", 1));
    EXPECT_EQ(0, DDSetTransmit("bmp\\Window.bmp"));
    int exceeds = -1;
    if (DDIsDirectDraw()) {
      EXPECT_EQ(0, DDBitmapExceeds(&exceeds, "bmp\\Window.bmp", 8, 8));
    }
    g_Boxes.clear();
    int required[] = {45};  // bmp\Window.bmp
    EXPECT_FALSE(LoadSystemBitmaps(g_SysSD, required, 1));
    EXPECT_EQ(std::vector<std::string>{"bmp\\Window.bmp が破損しています！"}, g_Boxes);
    g_Boxes.clear();
  }
  DeleteFileA("bmp\\Window.bmp");
  EXPECT_LT(PeakWorkingSet(), peak + (64u << 20));
  // The palette and transparent colour of the fixture stay those of its own file.
  EXPECT_EQ(1, DDSetTransmit("bmp\\plt\\Palette.bmp"));
}

// Pictures of every kind the check takes draw exactly as their plain 24-bit
// twins: run-length rows as wide as the screen in the longest codes (moves,
// stored runs of odd lengths and their pad bytes, early ends, the last run
// of a row over its pad, zeros after the stream), bit fields in every place
// and order of their masks, either way up, with channels of one bit or none,
// and the other depths; as a record in video memory and as one in system
// memory.
TEST_P(DrawTest, PicturesDrawAsTheirPlainTwins) {
  std::vector<TWINNEDBITMAP> pictures = WideRunLengthBitmaps();
  for (const TWINNEDBITMAP& t : LayoutTestBitmaps()) pictures.push_back(t);
  for (const TWINNEDBITMAP& t : SparseRunLengthBitmaps())
    if (t.nWidth <= 640 && 3 * t.nHeight + 2 <= 480) pictures.push_back(t);
  for (const TWINNEDBITMAP& t : pictures) {
    SCOPED_TRACE(t.strName);
    ASSERT_TRUE(WriteBytesTo("bmp\\Window.bmp", t.Bytes));
    ASSERT_TRUE(WriteBytesTo("twin.bmp", t.Twin()));
    DDSURFACEDATA& twin = New();
    DDSURFACEDATA& video = New();
    DDSURFACEDATA& system = New();
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&twin, "twin.bmp", 0, g_nBpp, 0, 0, 0, 0, 0, 0, 0));
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&video, "bmp\\Window.bmp", 0, g_nBpp, 0, 0, 0, 0, 0, 0, 0));
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&system, "bmp\\Window.bmp", 0, g_nBpp, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0));
    EXPECT_EQ(t.nWidth, video.nWidth);
    EXPECT_EQ(t.nHeight, video.nHeight);
    const int w = t.nWidth, h = t.nHeight;
    DDFillSurface(&BackBuffer, 3);
    DDBlt(&BackBuffer, 0, 0, w, h, &twin, 0, 0, 0);
    DDBlt(&BackBuffer, 0, h + 1, w, h, &video, 0, 0, 0);
    DDBlt(&BackBuffer, 0, 2 * h + 2, w, h, &system, 0, 0, 0);
    const std::vector<uint32_t> drawn = ReadColours(&BackBuffer, 0, 0, w, 3 * h + 2);
    ASSERT_EQ(drawn.size(), size_t(w) * (3 * h + 2));
    int differ = 0;
    for (int k = 0; k < 3; ++k)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const uint32_t want = t.Colours[size_t(y) * w + x], got = drawn[size_t(k * (h + 1) + y) * w + x];
          if (got != want && differ++ < 5)
            ADD_FAILURE() << (k == 0 ? "twin" : k == 1 ? "video" : "system") << " (" << x << "," << y << ") "
                          << std::hex << got << " != " << want;
        }
    EXPECT_EQ(0, differ);
    for (DDSURFACEDATA* sd : {&twin, &video, &system}) DDReleaseSurface(sd);
    EXPECT_TRUE(g_Boxes.empty());
  }
  DeleteFileA("bmp\\Window.bmp");
  DeleteFileA("twin.bmp");
}

// Run-length sheets far larger than the screen, mostly skipped (ends of
// lines after the last sprite of a row, moves over the gaps, an early end;
// rows ended early), load and draw as their plain twins: the corner where
// their content lies and a window in their middle.
TEST_P(DrawTest, SparseRunLengthSheetsDrawAsTheirPlainTwins) {
  for (const TWINNEDBITMAP& t : SparseRunLengthBitmaps()) {
    if (t.nWidth <= 640 && 3 * t.nHeight + 2 <= 480) continue;
    SCOPED_TRACE(t.strName);
    ASSERT_TRUE(WriteBytesTo("bmp\\Window.bmp", t.Bytes));
    DDSURFACEDATA& video = New();
    DDSURFACEDATA& system = New();
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&video, "bmp\\Window.bmp", 0, g_nBpp, 0, 0, 0, 0, 0, 0, 0));
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&system, "bmp\\Window.bmp", 0, g_nBpp, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0));
    EXPECT_EQ(t.nWidth, video.nWidth);
    EXPECT_EQ(t.nHeight, video.nHeight);
    const int w = std::min(t.nWidth, 640), h = std::min(t.nHeight, 240);
    const int windows[][2] = {{0, t.nHeight - h}, {t.nWidth - w, (t.nHeight - h) / 2}};
    int differ = 0;
    for (const auto& at : windows) {
      DDFillSurface(&BackBuffer, 3);
      DDBlt(&BackBuffer, 0, 0, w, h, &video, at[0], at[1], 0);
      DDBlt(&BackBuffer, 0, 240, w, h, &system, at[0], at[1], 0);
      const std::vector<uint32_t> drawn = ReadColours(&BackBuffer, 0, 0, w, 480);
      ASSERT_EQ(drawn.size(), size_t(w) * 480);
      for (int k = 0; k < 2; ++k)
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const uint32_t want = t.Colours[size_t(at[1] + y) * t.nWidth + at[0] + x];
            const uint32_t got = drawn[size_t(k * 240 + y) * w + x];
            if (got != want && differ++ < 5)
              ADD_FAILURE() << (k ? "system" : "video") << " (" << at[0] + x << "," << at[1] + y << ") " << std::hex
                            << got << " != " << want;
          }
    }
    EXPECT_EQ(0, differ);
    for (DDSURFACEDATA* sd : {&video, &system}) DDReleaseSurface(sd);
  }
  DeleteFileA("bmp\\Window.bmp");
}

// A picture wider or higher than the back end shows (Direct3D: the device's
// largest texture; DirectDraw: kLargestDirectDrawSide) is refused by name,
// plain or run-length, before anything of it is unpacked: 20000 x 20000 of
// an end of bitmap and 3.2 MB of zeros too, within the memory of a start.
// One of the largest sides loads and draws.
TEST_P(DrawTest, PicturesLargerThanTheBackEndShowsAreRefusedByName) {
  int32_t largestW = 0, largestH = 0;
  GetLargestBitmapSides(&largestW, &largestH);
  if (DDIsDirect3D()) {
    int w = 0, h = 0;
    LargestPictureSides(g_lpDTCon->bPow2, g_lpDTCon->bSquareOnly, static_cast<int>(g_lpDTCon->Caps.MaxTextureWidth),
                        static_cast<int>(g_lpDTCon->Caps.MaxTextureHeight), w, h);
    EXPECT_EQ(w, largestW);
    EXPECT_EQ(h, largestH);
  } else {
    EXPECT_EQ(kLargestDirectDrawSide, largestW);
    EXPECT_EQ(kLargestDirectDrawSide, largestH);
  }
  using run_length::Codes;
  using run_length::File;
  const auto runs = [](int w) {
    std::vector<uint8_t> s;
    for (int x = 0; x < w; x += 200) s.insert(s.end(), {uint8_t(std::min(200, w - x)), uint8_t(1 + x / 200 % 50)});
    s.insert(s.end(), {0, 0, 0, 1});
    return s;
  };
  std::vector<uint8_t> padded = Codes({0, 1});
  padded.resize(3200000, 0);
  const struct {
    std::string name;
    std::vector<uint8_t> bytes;
  } refused[] = {
      {"stored, one wider", MakeBmpBytes(BmpSpec(largestW + 1, 1, 8))},
      {"stored, one higher", MakeBmpBytes(BmpSpec(1, largestH + 1, 8))},
      {"run-length, one wider", File(8, 40, runs(largestW + 1), largestW + 1, 1)},
      {"20000 x 20000 of an end of bitmap and 3.2 MB of zeros", File(8, 40, padded, 20000, 20000)},
      {"65536 x 65536 of an end of bitmap alone", File(4, 40, Codes({0, 1}), 65536, 65536)},
  };
  const size_t peak = PeakWorkingSet();
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(WriteBytesTo("bmp\\Window.bmp", r.bytes));
    DDSURFACEDATA& sd = New();
    EXPECT_EQ(8, DDCreateSurfaceFromFile(&sd, "bmp\\Window.bmp", 1, g_nBpp, 0, 0, 0, 0, 0, 0, 0));
    DDSURFACEDATA& mirrored = New();
    EXPECT_EQ(8, DDCreateSurfaceFromFile(&mirrored, "bmp\\Window.bmp", 1, g_nBpp, 1, 1, 0, 1, 8, 0, 0));
    g_Boxes.clear();
    int required[] = {45};  // bmp\Window.bmp
    EXPECT_FALSE(LoadSystemBitmaps(g_SysSD, required, 1));
    EXPECT_EQ(std::vector<std::string>{"bmp\\Window.bmp は大きすぎて表示できない画像です！"}, g_Boxes);
    g_Boxes.clear();
  }
  EXPECT_LT(PeakWorkingSet(), peak + (64u << 20));
  // The largest sides themselves, plain and run-length: loaded and drawn.
  const struct {
    std::string name;
    std::vector<uint8_t> bytes;
  } taken[] = {
      {"stored, as wide as shown", MakeBmpBytes(BmpSpec(largestW, 1, 8))},
      {"run-length, as wide as shown", File(8, 40, runs(largestW), largestW, 1)},
  };
  for (const auto& t : taken) {
    SCOPED_TRACE(t.name);
    ASSERT_TRUE(WriteBytesTo("bmp\\Window.bmp", t.bytes));
    DDSURFACEDATA& sd = New();
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&sd, "bmp\\Window.bmp", 0, g_nBpp, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(largestW, sd.nWidth);
    DDReleaseSurface(&sd);
  }
  DeleteFileA("bmp\\Window.bmp");
}

// Every valid form of a file loads as the plain file does and draws its own
// picture, the right way up: in a record, mirrored by cells, as the system
// table's row, as the source of the transparent colour (its top-left pixel)
// and of the palette. Run-length files too, with what their runs skip at
// entry 0.
TEST_P(DrawTest, ValidVariantsDrawTheirPicture) {
  using namespace bitmap_variants;
  struct Variant {
    std::string name;
    std::vector<uint8_t> bytes;
    int bits;
    std::vector<uint32_t> colours;  // red << 16 | green << 8 | blue, top row first
  };
  std::vector<Variant> variants;
  for (const BITMAPVARIANT& v : VariantTestBitmaps()) {
    std::vector<uint32_t> colours;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) colours.push_back(ColourAt(v.nBitCount, x, y));
    variants.push_back({v.strName, v.Bytes, v.nBitCount, colours});
  }
  for (const RUNLENGTHBITMAP& r : RunLengthTestBitmaps()) {
    std::vector<uint32_t> colours;
    for (uint8_t i : r.Picture) colours.push_back(TableColour(i));
    variants.push_back({r.strName, r.Bytes, r.nBitCount, colours});
  }
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    auto colour = [&](int x, int y) {
      const uint32_t c = v.colours[y * kWidth + x];
      return Rgb{BYTE(c >> 16), BYTE(c >> 8), BYTE(c)};
    };
    ASSERT_TRUE(WriteBytesTo("bmp\\Window.bmp", v.bytes));
    DDSURFACEDATA& sd = New();
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&sd, "bmp\\Window.bmp", 0, g_nBpp, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(kWidth, sd.nWidth);
    EXPECT_EQ(kHeight, sd.nHeight);
    DDSURFACEDATA& mirrored = New();
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&mirrored, "bmp\\Window.bmp", 0, g_nBpp, 1, DTMEMORYTYPE_SYSTEM, 0, 0,
                                         kWidth, 0, 0));
    int rows[] = {45};  // bmp\Window.bmp
    ASSERT_TRUE(LoadSystemBitmaps(g_SysSD, rows, 1));
    DDFillSurface(&BackBuffer, 3);
    DDBlt(&BackBuffer, 0, 0, kWidth, kHeight, &sd, 0, 0, 0);
    DDBlt(&BackBuffer, 20, 0, kWidth, kHeight, &mirrored, 0, 0, 0);
    DDBlt(&BackBuffer, 40, 0, kWidth, kHeight, &g_SysSD[45], 0, 0, 0);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgb want = colour(x, y);
        EXPECT_TRUE(SameColor(want, ReadPixel(&BackBuffer, x, y))) << x << "," << y;
        EXPECT_TRUE(SameColor(want, ReadPixel(&BackBuffer, 20 + kWidth - 1 - x, y))) << "mirrored " << x << "," << y;
        EXPECT_TRUE(SameColor(want, ReadPixel(&BackBuffer, 40 + x, y))) << "table row " << x << "," << y;
      }
    int exceeds = -1;
    if (DDIsDirectDraw()) {
      EXPECT_EQ(1, DDBitmapExceeds(&exceeds, "bmp\\Window.bmp", kWidth - 1, kHeight));
      EXPECT_EQ(1, exceeds);
    }
    ASSERT_EQ(1, DDSetTransmit("bmp\\Window.bmp"));
    const Rgb corner = colour(0, 0);
    if (DDIsDirect3D())
      EXPECT_EQ(OpaqueArgb(corner.r, corner.g, corner.b), g_lpDTCon->dwKeyColor);
    else
      EXPECT_EQ(DWORD(corner.r) << 16 | DWORD(corner.g) << 8 | corner.b, g_dwTransPixel & 0xFFFFFF);
    DDPALENTRY palette[256];
    EXPECT_TRUE(DDLoadPaletteFromFile(palette, "bmp\\Window.bmp", 1));
    if (DDIsDirect3D() && v.bits == 8)
      for (int i = 1; i < 16; ++i) {
        const uint32_t c = TableColour(i);
        EXPECT_TRUE(SameColor(Rgb{BYTE(c >> 16), BYTE(c >> 8), BYTE(c)}, {palette[i].peRed, palette[i].peGreen,
                                                                          palette[i].peBlue}))
            << "entry " << i;
      }
    EXPECT_TRUE(g_Boxes.empty());
    g_Boxes.clear();
  }
  DeleteFileA("bmp\\Window.bmp");
  EXPECT_EQ(1, DDSetTransmit("bmp\\plt\\Palette.bmp"));
}

TEST_P(DrawTest, SurfaceContainers) {
  cSurfaceVector vec;
  cSurfaceInfoVector vecInfo;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(DDAddSurface(vec, vecInfo, 16, 16, 1, 0, 0, 0));
  if (DDIsDirect3D()) {
    // The texture list follows records that moved when the vector grew.
    for (DDSURFACEDATA& sd : vec)
      EXPECT_NE(g_TextureList.end(), std::find(g_TextureList.begin(), g_TextureList.end(), &sd));
  }
  DDReleaseSurfaceVector(vec);
  cSurfaceList list;
  cSurfaceInfoList infos;
  ASSERT_TRUE(DDAddSurfaceToList(list, infos, 8, 8, 0, 0, 0, 0));
  ASSERT_TRUE(DDInsertSurface(list, infos, -3, 4, 4, 0, 0, 0, 0));
  ASSERT_TRUE(DDInsertSurface(list, infos, 99, 2, 2, 0, 0, 0, 0));
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ(4, list.front().nWidth);
  EXPECT_EQ(2, list.back().nWidth);
  DDSURFACEDATA stranger = {};
  EXPECT_EQ(0, DDRemoveSurface(list, infos, &stranger));
  EXPECT_EQ(1, DDRemoveSurface(list, infos, &list.front()));
  EXPECT_EQ(2u, infos.size());
  DDReleaseSurfaceList(list);
}

TEST_P(DrawTest, PresentsAFrame) {
  DDSURFACEDATA& sprite = LoadSprite();
  int rows[] = {SYSSD_DEBUG};
  ASSERT_TRUE(LoadSystemBitmaps(g_SysSD, rows, 1));
  DDFillSurface(&BackBuffer, 40);
  for (int i = 0; i < 8; ++i) DDBlt(&BackBuffer, 40 + i * 70, 120, 64, 32, &sprite, 0, 0, 1);
  DDBltEx(&BackBuffer, 40, 200, 128, 64, &sprite, 0, 0, 64, 32, 1);
  DDFillRect(&BackBuffer, 300, 200, 100, 60, 120);
  DDDrawCircle(&BackBuffer, 500, 300, 40, 200);
  DDDrawDebugText(&BackBuffer, 0, 16, 8, 16, &g_SysSD[SYSSD_DEBUG], DDIsDirect3D() ? "Direct3D" : "DirectDraw");
  EXPECT_TRUE(SameColor(PalColor(120), ReadPixel(&BackBuffer, 350, 230)));
  Present();
  PumpMessages();
  // Set to hold the frame for a screenshot of the display.
  if (const char* hold = getenv("TESSALY_DRAW_HOLD_MS")) Sleep(atoi(hold));
}

// A pixel of a render target of the device, read through a copy in memory.
Rgb ReadCopyPixel(IDirect3DSurface9* target, int x, int y) {
  D3DSURFACE_DESC desc = {};
  IDirect3DSurface9* memory = nullptr;
  if (!target || FAILED(target->GetDesc(&desc)) ||
      FAILED(g_lpDevice->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &memory,
                                                     nullptr)))
    return {1, 2, 3};
  Rgb c = {1, 2, 3};
  D3DLOCKED_RECT lock = {};
  if (SUCCEEDED(g_lpDevice->GetRenderTargetData(target, memory)) && SUCCEEDED(memory->LockRect(&lock, nullptr, 0))) {
    const DWORD p = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(lock.pBits) + y * lock.Pitch)[x];
    c = {BYTE(p >> 16), BYTE(p >> 8), BYTE(p)};
    memory->UnlockRect();
  }
  memory->Release();
  return c;
}

// A window uncovered while no frames run is shown the last frame again, from
// a copy: after a present the back buffer may hold anything. Never once
// anything has been drawn since.
TEST_P(DrawTest, PresentAgainOnlyWhatWasPresented) {
  if (!DDIsDirect3D()) {
    EXPECT_EQ(0, DDPresentAgain());
    return;
  }
  DDSURFACEDATA& sprite = LoadSprite();
  DDFillSurface(&BackBuffer, 40);
  EXPECT_EQ(0, DDPresentAgain()) << "a frame being drawn";
  ASSERT_EQ(1, DDFlip(0, 0, nullptr));
  // What a discarding swap may leave behind.
  ASSERT_TRUE(SUCCEEDED(g_lpDevice->ColorFill(BackBuffer.lpDT->lpSurface, nullptr, D3DCOLOR_XRGB(1, 2, 3))));
  EXPECT_EQ(1, DDPresentAgain());
  EXPECT_EQ(1, DDPresentAgain());
  EXPECT_TRUE(SameColor(PalColor(40), ReadCopyPixel(g_lpDTCon->lpPresented, 320, 240)));
  (void)ReadPixel(&BackBuffer, 0, 0);
  EXPECT_EQ(0, DDPresentAgain()) << "after a lock of the back buffer";
  ASSERT_EQ(1, DDFlip(0, 0, nullptr));
  DDBlt(&BackBuffer, 10, 10, 64, 32, &sprite, 0, 0, 1);
  EXPECT_EQ(0, DDPresentAgain()) << "after a draw";
  ASSERT_EQ(1, DDFlip(0, 0, nullptr));
  EXPECT_EQ(1, DDPresentAgain());
  // A device reset lets the copy go with the other objects of the device.
  g_pfnTestCooperativeLevel = []() -> HRESULT { return D3DERR_DEVICENOTRESET; };
  const int restored = DDRestoreSurface();
  g_pfnTestCooperativeLevel = []() -> HRESULT { return g_lpDevice->TestCooperativeLevel(); };
  ASSERT_EQ(1, restored);
  EXPECT_EQ(0, DDPresentAgain()) << "after a reset";
  ASSERT_EQ(1, DDFlip(0, 0, nullptr));
  EXPECT_EQ(1, DDPresentAgain());
}

TEST_P(DrawTest, RestoreReloadsFilesAndFlagsBlanks) {
  if (!DDIsDirect3D()) {
    EXPECT_TRUE(DDRestore());  // nothing lost
    EXPECT_EQ(1, DDRestoreSurface());
    return;
  }
  EXPECT_TRUE(DDRestore());  // not a Direct3D function: true
  DDSURFACEDATA& sprite = LoadSprite();
  DDSURFACEDATA& blank = New();
  ASSERT_TRUE(DDCreateSurface(&blank, 32, 32, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  DDFillSurface(&blank, 8);
  EXPECT_TRUE(SameColor(PalColor(8), ReadPixel(&blank, 5, 5)));
  // A device that is not lost keeps everything.
  EXPECT_EQ(0, DDRestoreSurface());
  EXPECT_NE(nullptr, sprite.lpDT->lpTexture);
  EXPECT_EQ(0, blank.bLost);
  // A device that can be reset: file textures come back, blank ones are flagged.
  g_pfnTestCooperativeLevel = []() -> HRESULT { return D3DERR_DEVICENOTRESET; };
  const int restored = DDRestoreSurface();
  g_pfnTestCooperativeLevel = []() -> HRESULT { return g_lpDevice->TestCooperativeLevel(); };
  ASSERT_EQ(1, restored);
  EXPECT_EQ(1, blank.bLost);
  EXPECT_EQ(0, sprite.bLost);
  DDFillSurface(&BackBuffer, 5);
  DDBlt(&BackBuffer, 10, 10, 64, 32, &sprite, 0, 0, 1);
  EXPECT_TRUE(SameColor(SpriteColor(3, 2), ReadPixel(&BackBuffer, 13, 12)));
  EXPECT_TRUE(SameColor(PalColor(5), ReadPixel(&BackBuffer, 10, 10)));  // key pixel at (0, 0)
  EXPECT_TRUE(SameColor(kKey, ReadPixel(&blank, 5, 5)));               // cleared, contents gone
  DDFillSurface(&blank, 9);
  EXPECT_TRUE(SameColor(PalColor(9), ReadPixel(&blank, 5, 5)));
}

TEST_P(DrawTest, BatchOrdersTexturesAndRuns) {
  if (!DDIsDirect3D()) return;  // batches exist on Direct3D only
  DDSURFACEDATA &a = New(), &b = New(), &c = New();
  ASSERT_TRUE(DDCreateSurface(&a, 8, 8, 0, 0, 0, 0, 0));
  ASSERT_TRUE(DDCreateSurface(&b, 8, 8, 0, 0, 0, 0, 0));
  ASSERT_TRUE(DDCreateSurface(&c, 8, 8, 0, 0, 0, 0, 0));
  DDFillSurface(&a, 31);
  DDFillSurface(&b, 32);
  DDFillSurface(&c, 33);
  DDBeginBatch(1);
  DDBatchTexture(&a);
  DDBatchTexture(&b);
  DDBlt(&BackBuffer, 0, 0, 8, 8, &b, 0, 0, 0);
  DDBlt(&BackBuffer, 0, 0, 8, 8, &a, 0, 0, 0);
  DDBlt(&BackBuffer, 0, 0, 8, 8, &c, 0, 0, 0);  // unregistered: drawn first
  DDEndBatch();
  EXPECT_EQ(3, g_nBatchRunCount);
  EXPECT_TRUE(SameColor(PalColor(32), ReadPixel(&BackBuffer, 4, 4)));
  // Unsorted, two requests differing only in vertex colour make two runs.
  DDBeginBatch(0);
  DDBlt(&BackBuffer, 20, 0, 8, 8, &a, 0, 0, 0);
  DDSetVertexColor(0xFF808080);
  DDBlt(&BackBuffer, 30, 0, 8, 8, &a, 0, 0, 0);
  DDResetVertexColor();
  DDBlt(&BackBuffer, 40, 0, 8, 8, &a, 0, 0, 0);
  DDEndBatch();
  EXPECT_EQ(3, g_nBatchRunCount);
  EXPECT_TRUE(SameColor(PalColor(31), ReadPixel(&BackBuffer, 44, 4)));
  const Rgb full = PalColor(31), tinted = ReadPixel(&BackBuffer, 34, 4);
  EXPECT_NEAR(full.r / 2, tinted.r, 2);
  // A long batch of one texture is cut into runs that 16-bit indices can address.
  DDBeginBatch(0);
  for (int i = 0; i < 20000; ++i) DDBlt(&BackBuffer, i % 600, 100, 8, 8, &b, 0, 0, 0);
  DDEndBatch();
  EXPECT_EQ(2, g_nBatchRunCount);
  EXPECT_TRUE(SameColor(PalColor(32), ReadPixel(&BackBuffer, 599, 104)));
}

TEST_P(DrawTest, VirtualBackBufferRedirectsAndCopiesOnce) {
  if (!DDIsDirect3D()) {
    DDSetVirtualBackBuffer(1);  // nothing on DirectDraw
    EXPECT_EQ(1, DDFlip(60, 0, nullptr));
    return;
  }
  DDFillSurface(&BackBuffer, 50);
  DDSetVirtualBackBuffer(1);
  // Draws aimed at the back buffer land in the virtual one, and that is the
  // target every draw returns to.
  EXPECT_EQ(&VirBackBuffer, g_lpDTCon->lpTargetSD);
  DDFillRect(&BackBuffer, 0, 0, 16, 16, 51);
  DDSetVirtualBackBuffer(0);
  EXPECT_EQ(&BackBuffer, g_lpDTCon->lpTargetSD);
  EXPECT_TRUE(SameColor(PalColor(51), ReadPixel(&BackBuffer, 3, 3)));
  EXPECT_TRUE(SameColor(PalColor(51), ReadPixel(&VirBackBuffer, 3, 3)));
  // Switching off again copies nothing.
  DDFillRect(&VirBackBuffer, 0, 0, 16, 16, 52);
  DDSetVirtualBackBuffer(0);
  EXPECT_TRUE(SameColor(PalColor(51), ReadPixel(&BackBuffer, 3, 3)));
}

TEST_P(DrawTest, ReloadOfALargerBitmapIsClipped) {
  Write24("reload.bmp", 64, 32, SpriteColor);
  DDSURFACEDATA& sd = New();
  ASSERT_EQ(0, DDCreateSurfaceFromFile(&sd, "reload.bmp", 0, g_nBpp, 0, 0, 0, 0, 0, 0, 0));
  Write24("reload.bmp", 100, 50, CellColor);
  EXPECT_TRUE(DDReloadSurface(&sd, g_nBpp));
  EXPECT_EQ(64, sd.nWidth);
  EXPECT_EQ(32, sd.nHeight);
  if (DDIsDirect3D()) return;  // Direct3D reloads through the device reset instead
  DDBlt(&BackBuffer, 0, 0, 64, 32, &sd, 0, 0, 0);
  EXPECT_TRUE(SameColor(CellColor(63, 31), ReadPixel(&BackBuffer, 63, 31)));
  EXPECT_TRUE(SameColor(CellColor(0, 0), ReadPixel(&BackBuffer, 0, 0)));
}

TEST_P(DrawTest, PaletteIndexMapAndBitmapSize) {
  DDSURFACEDATA& pic = New();
  ASSERT_EQ(0, DDCreateSurfaceFromFile(&pic, "indexed.bmp", 0, g_nBpp, 0, 0, 0, 1, 0, 0, 0));
  const BYTE* map = pic.lpDT ? pic.lpDT->lpPalIndex : pic.lpDD->lpPalIndex;
  ASSERT_NE(nullptr, map);
  int pitch = 0;
  {
    cSurfaceLock lock;
    ASSERT_TRUE(lock.Lock(&pic, g_nBpp));
    pitch = lock.GetPitch();
  }
  for (int y = 0; y < 20; y += 3)
    for (int x = 0; x < 40; x += 7) EXPECT_EQ(IndexAt(x, y), map[x + y * pitch]) << x << "," << y;
  int exceeds = 7;
  if (DDIsDirect3D()) {
    EXPECT_EQ(1, DDBitmapExceeds(&exceeds, "sprite.bmp", 32, 32));
    EXPECT_EQ(7, exceeds);  // untouched
    return;
  }
  EXPECT_EQ(1, DDBitmapExceeds(&exceeds, "sprite.bmp", 32, 32));
  EXPECT_EQ(1, exceeds);
  EXPECT_EQ(1, DDBitmapExceeds(&exceeds, "sprite.bmp", 64, 32));
  EXPECT_EQ(0, exceeds);
  exceeds = 7;
  EXPECT_EQ(0, DDBitmapExceeds(&exceeds, "missing.bmp", 64, 32));
  EXPECT_EQ(0, exceeds);
}

TEST_P(DrawTest, DialogModeInAWindowDoesNothing) {
  EXPECT_EQ(1, DDDialogMode(1));
  EXPECT_EQ(1, DDDialogMode(0));
  EXPECT_EQ(1, DDIsDirect3D() ? DDRestore() : DDRestoreSurface());  // the other back end's function
  // In a window the layer's box is not used: the program's own handler shows it.
  DDInstallMessageBoxHandler();
  MessageBoxSafe("plain", "caption", 0);
  SetFullScreenMessageBox(nullptr, nullptr);
  ASSERT_EQ(1u, g_Boxes.size());
  EXPECT_EQ("plain", g_Boxes[0]);
  g_Boxes.clear();
}

TEST_P(DrawTest, SystemReport) {
  const std::string path = s_Dir + "\\Report_Game.txt";
  ASSERT_EQ(1, InitReport(path.c_str()));
  ASSERT_EQ(1, ReportSystemInfo());
  ASSERT_EQ(1, ReportDisplayInfo(1));
  WaitForReportPlace();
  FILE* fp = fopen(path.c_str(), "rb");
  ASSERT_NE(nullptr, fp);
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), fp)) > 0) text.append(buf, n);
  fclose(fp);
  for (const char* line : {"OS : ", "CPU : ", "Mem Total : ", "Vir Free : ", "HD Free : ", "Mode : Window", "Bpp : 32"})
    EXPECT_NE(std::string::npos, text.find(line)) << line;
  if (DDIsDirect3D()) {
    EXPECT_NE(std::string::npos, text.find("---デバイス0"));
    EXPECT_NE(std::string::npos, text.find("TextureMaxSize : ("));
    EXPECT_NE(std::string::npos, text.find("Driver : "));
    EXPECT_NE(std::string::npos, text.find("RT-SU"));
  } else {
    EXPECT_NE(std::string::npos, text.find("VRAM Total : "));
  }
  MEMORYSTATUS mem;
  memset(&mem, 0xFF, sizeof(mem));
  GetMemoryStatus(&mem);
  EXPECT_EQ(sizeof(mem), mem.dwLength);
  EXPECT_GT(mem.dwTotalPhys, 0u);
  EXPECT_GE(GetDDIVersion(), 9);
  EXPECT_EQ(1, IsWindowsVersionOrLater(5, 0));
  EXPECT_EQ(0, IsWindowsVersionOrLater(99, 0));
}

// 16-bit Direct3D in a window: A1R5G5B5 back buffer and textures.
TEST(Direct3D16, KeyedBlitsOnTheDeviceAndThePixelPath) {
  char dir[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, dir);
  const std::string base = std::string(dir) + "\\draw16_files";
  CreateDirectoryA(base.c_str(), nullptr);
  SetCurrentDirectoryA(base.c_str());
  WritePaletteBmp("palette.bmp");
  Write24("sprite.bmp", 64, 32, SpriteColor);
  HWND hWnd = CreateTestWindow();
  g_Boxes.clear();
  SetMessageBoxHandler(RecordBox);
  InitSurfaceTable();
  LinkSurfaceAliases();
  if (!DDInit(1, hWnd, 640, 480, 16, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount)) {
    DDEnd();
    DestroyWindow(hWnd);
    SetCurrentDirectoryA(dir);
    GTEST_SKIP() << "this display runs no 16-bit Direct3D window";
  }
  EXPECT_EQ(D3DFMT_A1R5G5B5, g_lpDTCon->fmtTexture);
  EXPECT_EQ(D3DFMT_A1R5G5B5, g_lpDTCon->fmtBack);
  ASSERT_TRUE(DDLoadPaletteFromFile(g_LoadedPalette, "palette.bmp", 1));
  ASSERT_EQ(1, DDSetTransmit("palette.bmp"));
  EXPECT_EQ(0xFC1Fu, g_dwTransPixel);  // magenta with the alpha bit, as the file gives it
  EXPECT_EQ(255, g_lpDTCon->rgbTransmit16.rgbtRed);
  EXPECT_EQ(0xFC1F, g_lpDTCon->wKeyPixel_16);
  DDSURFACEDATA sprite = {}, target = {};
  ASSERT_EQ(0, DDCreateSurfaceFromFile(&sprite, "sprite.bmp", 1, 16, 0, 0, 0, 0, 0, 0, 0));
  ASSERT_EQ(0, DDCreateSurfaceFromFile(&target, "palette.bmp", 0, 16, 0, 0, 0, 0, 0, 0, 0));
  auto read16 = [](DDSURFACEDATA* sd, int x, int y) -> WORD {
    cSurfaceLock lock;
    if (!lock.Lock(sd, 16)) return 0xDEAD;
    return reinterpret_cast<const WORD*>(lock.Row(y))[x];
  };
  auto near16 = [](Rgb want, WORD got) {
    const int r = (got >> 10) & 31, g = (got >> 5) & 31, b = got & 31;
    return abs(r - want.r * 31 / 255) <= 1 && abs(g - want.g * 31 / 255) <= 1 && abs(b - want.b * 31 / 255) <= 1;
  };
  DDFillSurface(&BackBuffer, 5);
  DDBlt(&BackBuffer, 0, 0, 64, 32, &sprite, 0, 0, 1);
  EXPECT_TRUE(near16(PalColor(5), read16(&BackBuffer, 0, 0)));  // key pixel
  EXPECT_TRUE(near16(SpriteColor(3, 1), read16(&BackBuffer, 3, 1)));
  // A file record is no render target: the pixel path copies texels whose alpha bit is set.
  const WORD before = read16(&target, 0, 9);
  DDBlt(&target, 0, 8, 16, 16, &sprite, 0, 0, 1);
  EXPECT_EQ(before, read16(&target, 0, 8));  // key texel skipped
  EXPECT_TRUE(near16(SpriteColor(1, 0), read16(&target, 1, 8)));
  DDReleaseSurface(&sprite);
  DDReleaseSurface(&target);
  DDEnd();
  for (const std::string& box : g_Boxes) ADD_FAILURE() << "message box: " << box;
  SetMessageBoxHandler(nullptr);
  DestroyWindow(hWnd);
  SetCurrentDirectoryA(dir);
}

// The diagnostic provider is asked once per driver and what it said is kept
// for the next starts; a kept DDI version below 9 refuses Direct3D with the
// version in the report, leaving no Direct3D object.
TEST(DDIVersion, KeptPerDriverAndRefusedBelowNine) {
  char dir[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, dir);
  const std::string kept = std::string(dir) + "\\kept_display.dat";
  DeleteFileA(kept.c_str());
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(nullptr, d3d);
  // Without a file nothing is kept.
  EXPECT_EQ(GetDDIVersion(), DriverDDIVersion(d3d));
  EXPECT_EQ(0, HasKeptDisplay());

  SetKeptDisplayFile(kept.c_str());
  EXPECT_EQ(0, HasKeptDisplay());
  const int ddi = DriverDDIVersion(d3d);
  EXPECT_EQ(GetDDIVersion(), ddi);
  EXPECT_GE(ddi, 9);
  EXPECT_EQ(1, HasKeptDisplay());
  std::string bytes;
  {
    FILE* fp = fopen(kept.c_str(), "rb");
    ASSERT_NE(nullptr, fp);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), fp)) > 0) bytes.append(buf, n);
    fclose(fp);
  }
  ASSERT_GT(bytes.size(), 4u);
  const std::string name = bytes.substr(4, static_cast<size_t>(static_cast<unsigned char>(bytes[0])) |
                                               static_cast<size_t>(static_cast<unsigned char>(bytes[1])) << 8);
  EXPECT_NE(std::string::npos, name.find('|')) << name;
  DxDiagSnapshot snap;
  ASSERT_TRUE(UnpackKeptDisplay(bytes.data(), bytes.size(), name, &snap));
  EXPECT_EQ(ddi, SnapshotDDIVersion(snap));
  EXPECT_EQ(GetFileAttributesA((kept + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES);

  // What is kept is what counts: the provider is not asked again.
  for (DxDiagDevice& d : snap.Devices)
    if (d.strName == "0") d.strDDIVersion = "8";
  {
    FILE* fp = fopen(kept.c_str(), "wb");
    ASSERT_NE(nullptr, fp);
    const std::string packed = PackKeptDisplay(name, snap);
    fwrite(packed.data(), 1, packed.size(), fp);
    fclose(fp);
  }
  EXPECT_EQ(8, DriverDDIVersion(d3d));
  d3d->Release();

  const std::string report = std::string(dir) + "\\ddi_report.txt";
  ASSERT_EQ(1, InitReport(report.c_str()));
  HWND hWnd = CreateTestWindow();
  g_Boxes.clear();
  SetMessageBoxHandler(RecordBox);
  EXPECT_FALSE(DDInit(1, hWnd, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
  EXPECT_EQ(nullptr, g_lpD3D);
  DDEnd();
  SetMessageBoxHandler(nullptr);
  DestroyWindow(hWnd);
  FILE* fp = fopen(report.c_str(), "rb");
  ASSERT_NE(nullptr, fp);
  char text[4096] = {};
  fread(text, 1, sizeof(text) - 1, fp);
  fclose(fp);
  EXPECT_NE(nullptr, strstr(text, "ビデオカードのドライバがDirectX9をサポートしていません！ 8")) << text;

  SetKeptDisplayFile(nullptr);
  DeleteFileA(kept.c_str());
}

INSTANTIATE_TEST_SUITE_P(Direct3D, DrawTest, ::testing::Values(1));
INSTANTIATE_TEST_SUITE_P(DirectDraw, DrawTest, ::testing::Values(0));

}  // namespace
