// DirectDraw on 16-bit and 8-bit screens under Wine: a window on a 16-bit
// desktop (ctest runs this program on an Xvfb of depth 16) and the full-screen
// display modes that Wine emulates inside its virtual desktop. Pictures
// written here are loaded and drawn, and the pixels read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/msgbox.h"
#include "media/dd_filedlg.h"
#include "media/dd_internal.h"
#include "media/draw.h"
#include "media/font.h"
#include "media/tests/test_bitmaps.h"

namespace {

using test_bitmaps::Rgb;

// Palette: 0 the transparent magenta, 241 white text; the others dark colours,
// none of them near white.
Rgb PalColor(int i) {
  if (i == 0) return {255, 0, 255};
  if (i == 241) return {255, 255, 255};
  return {BYTE(i / 2), BYTE(i / 4), BYTE(128 - i / 2)};
}

// The palette bitmap: 16 x 24, top-left pixel index 0, the 16 x 16 square at rows 8-23.
void WritePaletteBmp(const char* path) {
  std::vector<Rgb> table;
  for (int i = 0; i < 256; ++i) table.push_back(PalColor(i));
  std::vector<BYTE> rows(16 * 24, 0);
  for (int n = 0; n < 256; ++n) rows[(8 + n / 16) * 16 + n % 16] = BYTE(n);
  ASSERT_TRUE(test_bitmaps::WriteBmp(path, 16, 24, 8, rows, table));
}

void WriteIndexedBmp(const char* path, int w, int h, BYTE index) {
  std::vector<Rgb> table;
  for (int i = 0; i < 256; ++i) table.push_back(PalColor(i));
  ASSERT_TRUE(test_bitmaps::WriteBmp(path, w, h, 8, std::vector<BYTE>(w * h, index), table));
}

void Write24(const char* path, const std::vector<Rgb>& pixels) {
  std::vector<BYTE> row;
  for (const Rgb& c : pixels) row.insert(row.end(), {c.b, c.g, c.r});
  ASSERT_TRUE(test_bitmaps::WriteBmp(path, static_cast<int>(pixels.size()), 1, 24, row, {}));
}

HWND CreateTestWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TessalyModesTest";
  RegisterClassA(&wc);
  HWND hWnd = CreateWindowA("TessalyModesTest", "modes", WS_OVERLAPPEDWINDOW, 0, 0, 660, 520, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  ShowWindow(hWnd, SW_SHOW);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  return hWnd;
}

int DesktopDepth() {
  HDC dc = GetDC(nullptr);
  const int bits = GetDeviceCaps(dc, BITSPIXEL);
  ReleaseDC(nullptr, dc);
  return bits;
}

DWORD PixelAt(DDSURFACEDATA* lpSD, int x, int y) {
  cSurfaceLock lock;
  if (!lock.Lock(lpSD, g_nBpp)) return 0xDEADBEEF;
  if (g_nBpp == 8) return lock.Row(y)[x];
  return reinterpret_cast<const WORD*>(lock.Row(y))[x];
}

// Pixels of a rectangle holding the value.
int CountPixels(DDSURFACEDATA* lpSD, int x0, int y0, int w, int h, DWORD value) {
  cSurfaceLock lock;
  if (!lock.Lock(lpSD, g_nBpp)) return -1;
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const DWORD p = g_nBpp == 8 ? lock.Row(y)[x] : reinterpret_cast<const WORD*>(lock.Row(y))[x];
      n += p == value;
    }
  return n;
}

PALETTEENTRY ScreenEntry(int n) {
  PALETTEENTRY e = {};
  if (g_lpDDPalette) g_lpDDPalette->GetEntries(0, static_cast<DWORD>(n), 1, &e);
  return e;
}

int QuietBox(const char*, const char*, unsigned) { return IDOK; }

class ModesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CreateDirectoryA("modes_test_files", nullptr);
    SetCurrentDirectoryA("modes_test_files");
    WritePaletteBmp("Palette.bmp");
    s_hWnd = CreateTestWindow();
  }
  static void TearDownTestSuite() {
    DestroyWindow(s_hWnd);
    SetCurrentDirectoryA("..");
  }
  void SetUp() override { SetMessageBoxHandler(QuietBox); }
  void TearDown() override {
    m_Font.Release();
    for (DDSURFACEDATA& sd : m_Records) DDReleaseSurface(&sd);
    m_Records.clear();
    if (g_bDDInit) DDEnd();
    SetMessageBoxHandler(nullptr);
  }

  // Starts DirectDraw; false (the test then skips) when the display offers
  // no such mode.
  bool Start(int bpp, int window) {
    InitSurfaceTable();
    LinkSurfaceAliases();
    if (!DDInit(0, s_hWnd, 640, 480, bpp, 0, window, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount)) return false;
    EXPECT_TRUE(DDLoadPaletteFromFile(g_LoadedPalette, "Palette.bmp", window));
    memcpy(g_ScreenPalette, g_LoadedPalette, sizeof(g_ScreenPalette));
    EXPECT_EQ(1, DDSetTransmit("Palette.bmp"));
    return true;
  }

  DDSURFACEDATA& New(int w, int h, int colour) {
    m_Records.emplace_back();
    DDSURFACEDATA& sd = m_Records.back();
    EXPECT_TRUE(DDCreateSurface(&sd, w, h, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
    DDFillRect(&sd, 0, 0, w, h, static_cast<DWORD>(colour));
    return sd;
  }

  // Font 1 of the defaults (16 pixels, white text of entry 241).
  void MakeFont(int cache) {
    FONTINFO infos[kFontCount];
    SetDefaultFontInfo(infos);
    infos[1].nCache = cache;
    ASSERT_EQ(1, m_Font.Create(&infos[1], nullptr, nullptr));
  }

  static inline HWND s_hWnd = nullptr;
  std::vector<DDSURFACEDATA> m_Records = std::vector<DDSURFACEDATA>();
  cFont m_Font;
};

TEST_F(ModesTest, SixteenBitWindowHoldsChannelValuesAndDrawsWhiteText) {
  if (DesktopDepth() != 16) GTEST_SKIP() << "the desktop has " << DesktopDepth() << " bits, not 16";
  m_Records.reserve(4);
  ASSERT_TRUE(Start(16, 1));
  ASSERT_EQ(16, g_nBpp);
  ASSERT_EQ(31, g_PixelFormat.nMaxR);
  ASSERT_EQ(63, g_PixelFormat.nMaxG);
  // The palette holds the screen format's channel values; the key is its pixel.
  EXPECT_EQ(31, g_LoadedPalette[241].peRed);
  EXPECT_EQ(63, g_LoadedPalette[241].peGreen);
  EXPECT_EQ(0u, PalNumToRGB(0) ^ g_dwTransPixel);
  EXPECT_EQ(0xF81Fu, g_dwTransPixel);
  // Entry 241's channel values make white text, not (24, 60, 24).
  MakeFont(0);
  EXPECT_EQ(RGB(255, 255, 255), m_Font.m_dwColor);
  DDSURFACEDATA& dst = New(64, 32, 0);
  m_Font.Draw(&dst, 0, 0, "A");
  EXPECT_GT(CountPixels(&dst, 0, 0, 16, 16, 0xFFFF), 5);
  // A 24-bit picture: the key colour becomes the transparent pixel, a colour
  // that converts to it moves one off (blue is full: one down).
  g_lpDDCon->rgbTransmit16 = {255, 0, 255};
  Write24("pixels.bmp", {{255, 0, 255}, {255, 3, 255}, {8, 16, 32}});
  DDSURFACEDATA& pic = New(3, 1, 0);
  DDReleaseSurface(&pic);
  ASSERT_EQ(0, DDCreateSurfaceFromFile(&pic, "pixels.bmp", 1, 16, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0));
  EXPECT_EQ(0xF81Fu, PixelAt(&pic, 0, 0));
  EXPECT_EQ(0xF81Eu, PixelAt(&pic, 1, 0));
  EXPECT_EQ(DWORD(0 << 11 | 3 << 5 | 3), PixelAt(&pic, 2, 0));  // 8 * 31 / 255, 16 * 63 / 255, 32 * 31 / 255
  // In a window the file dialogs keep their own form.
  EXPECT_EQ(0, DDFileDialogHooks().UseClassicDialog());
}

class FullScreenTest : public ModesTest, public ::testing::WithParamInterface<int> {};

TEST_P(FullScreenTest, PaletteTransparencyTextAndFileDialogs) {
  const int bpp = GetParam();
  if (!Start(bpp, 0)) GTEST_SKIP() << "this display offers no full-screen " << bpp << "-bit mode";
  m_Records.reserve(8);
  ASSERT_EQ(bpp, g_nBpp);
  const FileDialogHooks hooks = DDFileDialogHooks();
  EXPECT_EQ(1, hooks.UseClassicDialog());  // Wine reports Windows 6.0 or later
  if (bpp == 16) {
    EXPECT_EQ(31, g_LoadedPalette[241].peBlue);
    MakeFont(1);
    EXPECT_EQ(RGB(255, 255, 255), m_Font.m_dwColor);
    hooks.BeforeDialog();
    hooks.AfterDialog();
    return;
  }
  // 8 bits: the palette object holds the file's colours with their flags,
  // and the transparent value is the index of the top-left pixel.
  EXPECT_EQ(PC_EXPLICIT, g_LoadedPalette[5].peFlags);
  EXPECT_EQ(PC_RESERVED, g_LoadedPalette[100].peFlags);
  EXPECT_EQ(255, ScreenEntry(241).peGreen);
  EXPECT_EQ(0u, g_dwTransPixel);

  // A palette picture of more colours has no table: its palette square
  // gives the colours here too, as on the screens of more colours.
  {
    std::vector<BYTE> rows(16 * 24 * 3, 0);
    for (int n = 0; n < 256; ++n) {
      const Rgb c = PalColor(255 - n);
      BYTE* p = &rows[((8 + n / 16) * 16 + n % 16) * 3];
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
    }
    ASSERT_TRUE(test_bitmaps::WriteBmp("Palette24.bmp", 16, 24, 24, rows, {}));
    DDPALENTRY square[256] = {};
    ASSERT_TRUE(DDLoadPaletteFromFile(square, "Palette24.bmp", 0));
    for (int n : {0, 14, 100, 241, 255}) {
      SCOPED_TRACE(n);
      EXPECT_EQ(PalColor(255 - n).r, square[n].peRed);
      EXPECT_EQ(PalColor(255 - n).g, square[n].peGreen);
      EXPECT_EQ(PalColor(255 - n).b, square[n].peBlue);
      EXPECT_EQ(PalColor(255 - n).g, ScreenEntry(n).peGreen);
    }
    EXPECT_EQ(PC_EXPLICIT, square[5].peFlags);
    EXPECT_EQ(PC_RESERVED, square[100].peFlags);
    ASSERT_TRUE(DDLoadPaletteFromFile(g_LoadedPalette, "Palette.bmp", 0));
  }

  // Entry 0 is black while a file dialog is open, then the screen's again.
  hooks.BeforeDialog();
  EXPECT_EQ(0, ScreenEntry(0).peRed);
  hooks.AfterDialog();
  EXPECT_EQ(255, ScreenEntry(0).peRed);

  // A picture of another size or depth is not copied, and the record keeps
  // its size; one that fits is.
  DDSURFACEDATA& sd = New(10, 10, 5);
  WriteIndexedBmp("wide.bmp", 12, 10, 9);
  Write24("deep.bmp", std::vector<Rgb>(10, Rgb{1, 2, 3}));
  WriteIndexedBmp("fit.bmp", 10, 10, 9);
  EXPECT_FALSE(CopyBitmap(&sd, "wide.bmp", 8, 0, 0, 0));
  EXPECT_EQ(10, sd.nWidth);
  EXPECT_EQ(5u, PixelAt(&sd, 9, 9));
  EXPECT_FALSE(CopyBitmap(&sd, "deep.bmp", 8, 0, 0, 0));
  EXPECT_EQ(5u, PixelAt(&sd, 0, 0));
  EXPECT_TRUE(CopyBitmap(&sd, "fit.bmp", 8, 0, 0, 0));
  EXPECT_EQ(9u, PixelAt(&sd, 9, 9));

  // A glyph cached while the screen fades is rendered in the text's own
  // entry, which fades with the screen afterwards.
  MakeFont(1);
  g_ScreenPalette[241] = {0, 0, 0, g_ScreenPalette[241].peFlags};
  g_lpDDPalette->SetEntries(0, 241, 1, WinPalette(&g_ScreenPalette[241]));
  DDSURFACEDATA& dst = New(64, 32, 0);
  m_Font.Draw(&dst, 0, 0, "漢");
  cFastFont* sheet = m_Font.m_lpFastFont_FullAdd;
  ASSERT_NE(nullptr, sheet);
  const int n = sheet->m_Glyphs.Find(0x8A, 0xBF);
  ASSERT_GE(n, 0);
  const cGlyphTable::ENTRY& e = sheet->m_Glyphs.m_Glyphs[static_cast<size_t>(n)];
  EXPECT_GT(CountPixels(&sheet->m_SheetSD, e.nCellX, e.nCellY, 16, 16, 241), 10);
  EXPECT_EQ(0, ScreenEntry(241).peGreen);  // the fade's colour again
  EXPECT_GT(CountPixels(&dst, 0, 0, 16, 16, 241), 10);
}

INSTANTIATE_TEST_SUITE_P(Depths, FullScreenTest, ::testing::Values(8, 16),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "Bit"; });

}  // namespace
