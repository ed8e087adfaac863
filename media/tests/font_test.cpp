// Fonts under Wine with a real display, on both back ends (1 = Direct3D 9,
// 0 = DirectDraw 7): text is drawn into surfaces and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <string>
#include <vector>

#include "foundation/msgbox.h"
#include "media/dd_internal.h"
#include "media/draw.h"
#include "media/font.h"

namespace {

// Colours are compared as 0 to 255 per channel, after conversion from the surface's own format, so
// one expected value serves both back ends.
struct Rgb {
  BYTE r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Palette: 0 the transparent magenta, 5 a symbol colour, 7 the window colour,
// 240 the frame colour, 241 white text; the others grey.
Rgb PalColor(int i) {
  // Colours that a test looks for by name stand apart from the greys. A grey is half its index:
  // 100 gives 50, 50, 50.
  switch (i) {
    case 0: return {255, 0, 255};
    case 5: return {0, 0, 200};
    case 7: return {0, 90, 0};
    case 240: return {200, 200, 0};
    case 241: return {255, 255, 255};
    default: return {BYTE(i / 2), BYTE(i / 2), BYTE(i / 2)};
  }
}

// Appends the low byte first, as the bitmap format wants: 1078 in four bytes becomes 36 04 00 00.
void PutLE(std::vector<BYTE>& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(BYTE(v >> (8 * i)));
}

// An 8-bit bitmap of 16 x 24 whose rows 8-23 hold the 256 palette indices.
void WritePaletteBmp(const char* path) {
  const int w = 16, h = 24;
  std::vector<BYTE> b = {'B', 'M'};
  // File size: 54 header bytes, 256 palette entries of 4 bytes and 16 x 24 pixels make 1462. The
  // pixels start at 54 + 1024 = 1078.
  PutLE(b, 54 + 1024 + w * h, 4);
  PutLE(b, 0, 4);
  PutLE(b, 54 + 1024, 4);
  PutLE(b, 40, 4);
  PutLE(b, w, 4);
  PutLE(b, h, 4);
  PutLE(b, 1, 2);
  PutLE(b, 8, 2);
  PutLE(b, 0, 4);
  PutLE(b, w * h, 4);
  PutLE(b, 2835, 4);
  PutLE(b, 2835, 4);
  PutLE(b, 256, 4);
  PutLE(b, 0, 4);
  for (int i = 0; i < 256; ++i) {
    Rgb c = PalColor(i);
    // Palette entries of a bitmap are stored blue, green, red and an unused byte.
    b.insert(b.end(), {c.b, c.g, c.r, 0});
  }
  // Rows go bottom first, as a positive height means. A width of 16 is a multiple of four, so rows
  // need no padding. The first row written ends with (23 - 8) * 16 + 15 = 255.
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) b.push_back(y < 8 ? 0 : BYTE((y - 8) * 16 + x));
  FILE* fp = fopen(path, "wb");
  fwrite(b.data(), 1, b.size(), fp);
  fclose(fp);
}

HWND CreateTestWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TessalyFontTest";
  // Fails when a later call registers the same class again. The result is ignored because the
  // class from the first call still serves.
  RegisterClassA(&wc);
  RECT rc = {0, 0, 640, 480};
  // Grows the rectangle by the borders and the caption, so that the client area itself is 640 x
  // 480.
  AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hWnd = CreateWindowA("TessalyFontTest", "font", WS_OVERLAPPEDWINDOW, 0, 0, rc.right - rc.left,
                            rc.bottom - rc.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ShowWindow(hWnd, SW_SHOW);
  return hWnd;
}

// Answers a message at once, so that a failing start cannot hold up the run waiting for a click.
int QuietBox(const char*, const char*, unsigned) { return IDOK; }

template <class T>
class FontTest : public ::testing::Test {
 protected:
  // One start of the back end for all tests of a suite: a Direct3D start
  // under Wine takes seconds.
  static void SetUpTestSuite() {
    CreateDirectoryA("font_test_files", nullptr);
    WritePaletteBmp("font_test_files\\Palette.bmp");
    s_hWnd = CreateTestWindow();
    SetMessageBoxHandler(QuietBox);
    // Handles the messages that showing the window has queued before the back end starts on it.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    // The result is only kept here. SetUp asserts it, so each test of a back end that did not
    // start fails with that back end's name.
    s_bStarted = DDInit(T::value, s_hWnd, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0);
  }
  static void TearDownTestSuite() {
    if (s_bStarted) DDEnd();
    DestroyWindow(s_hWnd);
  }

  // The palette and the transparent colour come first, since the surfaces below are filled by
  // palette index.
  void SetUp() override {
    ASSERT_TRUE(s_bStarted) << (T::value ? "Direct3D 9" : "DirectDraw 7") << " did not start";
    ASSERT_TRUE(DDLoadPaletteFromFile(g_LoadedPalette, "font_test_files\\Palette.bmp", 1));
    memcpy(g_ScreenPalette, g_LoadedPalette, sizeof(g_ScreenPalette));
    ASSERT_EQ(1, DDSetTransmit("font_test_files\\Palette.bmp"));
    m_Dst = NewSurface(640, 480, 0);
    m_Window = NewSurface(640, 480, 7);
    m_Symbols = NewSurface(26 * 16, 16, 5);
    // Has to follow the fill of m_Dst with colour 0. The corner is read back because the
    // transparent colour need not come back as magenta.
    m_Clear = At(639, 479);  // palette colour 0 as read back (transparent on Direct3D)
  }
  // The surfaces live for one test, while the back end stays up. Many tests have released the font
  // already, so Release must accept a second call.
  void TearDown() override {
    for (DDSURFACEDATA* sd : m_Owned) {
      DDReleaseSurface(sd);
      delete sd;
    }
    m_Owned.clear();
    m_Font.Release();
  }
  // The fixture owns the surface from before its creation, so it is freed even when creation
  // fails. Callers must not delete it.
  DDSURFACEDATA* NewSurface(int w, int h, int colour) {
    DDSURFACEDATA* sd = new DDSURFACEDATA{};
    m_Owned.push_back(sd);
    EXPECT_TRUE(DDCreateSurface(sd, w, h, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    DDFillRect(sd, 0, 0, w, h, colour);
    return sd;
  }
  // Gives the settings of font 1, whose cells are 16 x 16 as the tests below count them, with its
  // glyph cache switched on or off.
  FONTINFO Info(int cache) {
    FONTINFO info[kFontCount];
    SetDefaultFontInfo(info);
    info[1].nCache = cache;
    return info[1];
  }
  // Pixels in the cell that are neither the background nor the transparent key.
  int InkIn(int x0, int y0, int w, int h, Rgb background) {
    // A failed lock gives -1, which fails both kinds of check made on the result, "more than n"
    // and "exactly 0".
    cSurfaceLock lock;
    if (!lock.Lock(m_Dst, g_nBpp)) return -1;
    const PIXELCHANNELS& f = g_PixelFormat;
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        // Reads four bytes a pixel, which holds because the suite starts the back end at 32 bits.
        DWORD p = reinterpret_cast<const DWORD*>(lock.Row(y))[x];
        Rgb c = {BYTE(ChannelTo255(p, f.nShiftR, f.nMaxR)), BYTE(ChannelTo255(p, f.nShiftG, f.nMaxG)),
                 BYTE(ChannelTo255(p, f.nShiftB, f.nMaxB))};
        if (!(c == background) && !(c == PalColor(0)) && !(c == m_Clear)) ++n;
      }
    return n;
  }
  Rgb At(int x, int y) {
    cSurfaceLock lock;
    // Equals no colour of the test palette, so a failed lock cannot pass for an expected one.
    if (!lock.Lock(m_Dst, g_nBpp)) return {1, 2, 3};
    const PIXELCHANNELS& f = g_PixelFormat;
    DWORD p = reinterpret_cast<const DWORD*>(lock.Row(y))[x];
    return {BYTE(ChannelTo255(p, f.nShiftR, f.nMaxR)), BYTE(ChannelTo255(p, f.nShiftG, f.nMaxG)),
            BYTE(ChannelTo255(p, f.nShiftB, f.nMaxB))};
  }
  // Static members of a template: each back end has its own window and its own start result.
  static inline HWND s_hWnd = nullptr;
  static inline bool s_bStarted = false;
  std::vector<DDSURFACEDATA*> m_Owned;
  DDSURFACEDATA* m_Dst = nullptr;
  DDSURFACEDATA* m_Window = nullptr;
  DDSURFACEDATA* m_Symbols = nullptr;
  cFont m_Font;
  Rgb m_Clear{};
};

// Direct3D 9 first, then DirectDraw 7.
struct Direct3D : std::integral_constant<int, 1> {};
// The two back ends need types of their own, as a typed suite is selected by type. The value is
// what DDInit receives.
struct DirectDraw : std::integral_constant<int, 0> {};
// Puts the back end's name in the test names in place of a bare number.
class BackEndName {
 public:
  template <class T>
  static std::string GetName(int) {
    return T::value ? "Direct3D" : "DirectDraw";
  }
};
using BackEnds = ::testing::Types<Direct3D, DirectDraw>;
TYPED_TEST_SUITE(FontTest, BackEnds, BackEndName);


}  // namespace

TYPED_TEST(FontTest, JapaneseAndAsciiGlyphsLandInTheirCells) {
  for (int cache : {0, 1}) {
    SCOPED_TRACE(cache ? "glyph cache on" : "glyph cache off");
    FONTINFO info = this->Info(cache);
    ASSERT_EQ(this->m_Font.Create(&info, this->m_Window, nullptr), 1);
    // The half-width sheet exists only with the cache on, which shows that the switch reached the
    // font.
    EXPECT_EQ(this->m_Font.m_lpFastFont_Half != nullptr, cache == 1);
    DDFillRect(this->m_Dst, 0, 0, 640, 480, 0);
    // "A", a kanji that is not preloaded, a full-width space, "あ" (preloaded).
    this->m_Font.Draw(this->m_Dst, 32, 48, "A漢　あ");
    Rgb key = PalColor(0);
    // Character n starts at 32 + 16n. The bounds are low because the exact pixels depend on the
    // installed font; an empty cell would still fail.
    EXPECT_GT(this->InkIn(32, 48, 16, 16, key), 5);
    EXPECT_GT(this->InkIn(48, 48, 16, 16, key), 10);
    EXPECT_EQ(this->InkIn(64, 48, 16, 16, key), 0);
    EXPECT_GT(this->InkIn(80, 48, 16, 16, key), 10);
    EXPECT_EQ(this->InkIn(0, 0, 32, 48, key), 0);  // nothing outside the text
    EXPECT_EQ(this->InkIn(96, 48, 64, 16, key), 0);
    if (cache) {
      EXPECT_EQ(this->m_Font.m_lpFastFont_FullAdd->m_nCols, TypeParam::value ? 32 : 32);
      EXPECT_EQ(this->m_Font.m_lpFastFont_FullAdd->m_nRows, TypeParam::value ? 32 : 30);
      // Preloaded glyphs fill the first places, so an index of 250 or more means the kanji was
      // added by the draw. A missing glyph would give a negative index.
      EXPECT_GE(this->m_Font.m_lpFastFont_FullAdd->m_Glyphs.Find(0x8A, 0xBF), 250);  // "漢" added on use
    }
    // The next round creates the same font object again, so this round's sheets are given back
    // first.
    this->m_Font.Release();
  }
}

TYPED_TEST(FontTest, SymbolLettersSpacesAndText) {
  FONTINFO info = this->Info(1);
  ASSERT_EQ(this->m_Font.Create(&info, this->m_Window, this->m_Symbols), 1);
  EXPECT_EQ(this->m_Font.m_bSymbol, 1);
  DDFillRect(this->m_Dst, 0, 0, 640, 480, 0);
  this->m_Font.Draw(this->m_Dst, 0, 0, "ab\n　X");
  // The symbol sheet is one flat colour, so any point of a cell shows whether a symbol was drawn:
  // x 3 lies in the first cell, x 19 in the second.
  EXPECT_TRUE(this->At(3, 3) == PalColor(5));
  EXPECT_TRUE(this->At(19, 12) == PalColor(5));
  Rgb key = PalColor(0);
  EXPECT_EQ(this->InkIn(0, 16, 16, 16, key), 0);
  EXPECT_GT(this->InkIn(16, 16, 16, 16, key), 5);
  // The switch of one call draws the letters as text.
  DDFillRect(this->m_Dst, 0, 0, 640, 480, 0);
  this->m_Font.Draw(this->m_Dst, 0, 0, "ab", 1);
  EXPECT_FALSE(this->At(3, 3) == PalColor(5));
  EXPECT_GT(this->InkIn(0, 0, 16, 16, key), 5);
}

TYPED_TEST(FontTest, TextWindowsSizeAndCentre) {
  FONTINFO info = this->Info(1);
  ASSERT_EQ(this->m_Font.Create(&info, this->m_Window, nullptr), 1);
  DDFillRect(this->m_Dst, 0, 0, 640, 480, 0);
  // Widest line 6 x 16 = 96 pixels, margin 8: a 104 x 32 window, centred on x.
  this->m_Font.DrawInWindow(this->m_Dst, kCentreWindow, 100, 0, 0, "abcdef\nx", 8);
  // Half of the 104 pixel width is 52, so the window covers x 268 to 371.
  const int x = 320 - 52;
  EXPECT_TRUE(this->At(x, 100 + 31) == PalColor(7));
  EXPECT_TRUE(this->At(x + 103, 100) == PalColor(7));
  // The frame is one pixel wide and lies around the window: column 104 has its colour, column 105
  // is background again.
  EXPECT_TRUE(this->At(x + 104, 100) == PalColor(240));  // the frame, outside
  EXPECT_TRUE(this->At(x - 1, 100 + 32) == PalColor(240));
  EXPECT_TRUE(this->At(x + 105, 100) == this->m_Clear);
  EXPECT_GT(this->InkIn(x + 8, 100, 16, 16, PalColor(7)), 5);  // text after the margin
  // The margin belongs to the window but holds no text, so only the window colour may appear in
  // it.
  EXPECT_EQ(this->InkIn(x, 100, 8, 32, PalColor(7)), 0);

  // A formatted text longer than its buffer is cut, not overrun.
  std::string longText(2000, 'W');
  DDFillRect(this->m_Dst, 0, 0, 640, 480, 0);
  // Both formatted calls get 2000 letters, more than they can hold. The check below then shows
  // that drawing still works.
  this->m_Font.DrawInWindowF(this->m_Dst, 0, 200, 0, 0, "%s", longText.c_str());
  this->m_Font.DrawF(this->m_Dst, 0, 300, "%s%d", longText.c_str(), 5);
  EXPECT_GT(this->InkIn(0, 300, 16, 16, PalColor(0)), 5);
}

TYPED_TEST(FontTest, PicturesLoadedAfterTheFontsAreUsedOnceLoaded) {
  // The start-up makes its fonts before it loads the rows of the window and
  // symbol pictures.
  std::vector<DDSURFACEDATA> table(kSysSurfaceCount);
  // The table is global and the back end serves further tests, so the old pointer and count are
  // put back before the local table goes.
  DDSURFACEDATA* const savedTable = g_lpSurfaceTable;
  const int savedCount = g_nSurfaceCount;
  g_lpSurfaceTable = table.data();
  g_nSurfaceCount = kSysSurfaceCount;
  FONTINFO infos[kFontCount];
  SetDefaultFontInfo(infos);
  // With the cache on, fonts prepare sheets when they are created, which must not fix the absence
  // of the pictures for good.
  for (FONTINFO& i : infos) i.nCache = 1;
  cFont fonts[kFontCount];
  ASSERT_EQ(CreateFonts(fonts, infos, kFontCount), 1);
  DDFillRect(this->m_Dst, 0, 0, 640, 480, 0);
  fonts[1].DrawWindow(this->m_Dst, 100, 100, 40, 20);  // nothing loaded yet: the frame alone
  EXPECT_TRUE(this->At(99, 100) == PalColor(240));
  EXPECT_TRUE(this->At(110, 110) == this->m_Clear);
  // Entry 45 is the window picture and entry 50 the symbol picture. Their flat colours, 7 and 5,
  // tell which one was drawn. The fonts are not created again, so they have to look at the table
  // when they draw.
  ASSERT_TRUE(DDCreateSurface(&table[45], 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  DDFillRect(&table[45], 0, 0, 640, 480, 7);
  ASSERT_TRUE(DDCreateSurface(&table[50], 26 * 16, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  DDFillRect(&table[50], 0, 0, 26 * 16, 16, 5);
  DDFillRect(this->m_Dst, 0, 0, 640, 480, 0);
  fonts[1].DrawWindow(this->m_Dst, 100, 100, 40, 20);
  fonts[1].Draw(this->m_Dst, 0, 200, "ab");
  EXPECT_TRUE(this->At(110, 110) == PalColor(7));
  EXPECT_TRUE(this->At(99, 100) == PalColor(240));
  EXPECT_TRUE(this->At(3, 203) == PalColor(5));  // a symbol, not the letter
  // The fonts go before the pictures they draw from.
  for (cFont& f : fonts) f.Release();
  DDReleaseSurface(&table[45]);
  DDReleaseSurface(&table[50]);
  g_lpSurfaceTable = savedTable;
  g_nSurfaceCount = savedCount;
}

TYPED_TEST(FontTest, DigitStripsAndProportionalText) {
  FONTINFO infos[kFontCount];
  SetDefaultFontInfo(infos);
  infos[2].nPitch = 0;  // proportional
  cFont fonts[kFontCount];
  ASSERT_EQ(CreateFonts(fonts, infos, kFontCount), 1);
  DDSURFACEDATA strips[kFontCount] = {};
  DDSURFACEINFO stripInfo[kFontCount] = {};
  for (auto& i : stripInfo) i.bColorKey = 1;
  // Changed only after the fonts are made: font 2 is created with pitch 0, while the digit strips
  // are laid out with a fixed 32.
  infos[2].nPitch = 32;
  ASSERT_EQ(CreateDigitCaches(strips, stripInfo, kFontCount, fonts, infos), 1);
  // Ten digits of 16 pixels each, in one row.
  EXPECT_EQ(stripInfo[1].nWidth, 160);
  EXPECT_EQ(stripInfo[1].nHeight, 16);
  DDFillRect(this->m_Dst, 0, 0, 640, 480, 0);
  DDBlt(this->m_Dst, 0, 0, 160, 16, &strips[1], 0, 0, 1);
  for (int d = 0; d < 10; ++d) EXPECT_GT(this->InkIn(d * 16, 0, 16, 16, PalColor(0)), 3) << d;
  DDFillRect(this->m_Dst, 0, 0, 640, 480, 0);
  fonts[2].Draw(this->m_Dst, 10, 100, "Hello\n世界");
  EXPECT_GT(this->InkIn(10, 100, 100, 32, PalColor(0)), 20);
  // The second line starts one 32 pixel line height below the first.
  EXPECT_GT(this->InkIn(10, 132, 100, 32, PalColor(0)), 20);
  for (auto& s : strips) DDReleaseSurface(&s);
}

TYPED_TEST(FontTest, TextKeepsDrawingAfterADeviceReset) {
  if (!TypeParam::value) GTEST_SKIP() << "a device reset is Direct3D's";
  for (int cache : {0, 1}) {
    SCOPED_TRACE(cache ? "glyph cache on" : "glyph cache off");
    FONTINFO info = this->Info(cache);
    ASSERT_EQ(this->m_Font.Create(&info, this->m_Window, nullptr), 1);
    // The hook makes DDRestoreSurface see a lost device that is ready for a reset. It is put back
    // before the assertion, which would otherwise leave it in place for later tests.
    DDCooperativeLevelFn saved = g_pfnTestCooperativeLevel;
    g_pfnTestCooperativeLevel = []() -> HRESULT { return D3DERR_DEVICENOTRESET; };
    int restored = DDRestoreSurface();
    g_pfnTestCooperativeLevel = saved;
    ASSERT_EQ(restored, 1);
    // A reset discards what render targets held, so the background is filled again. The font is
    // kept as it is: its textures have to survive or be rebuilt.
    DDFillRect(this->m_Dst, 0, 0, 640, 480, 0);
    this->m_Font.Draw(this->m_Dst, 0, 0, "A漢あ");
    EXPECT_GT(this->InkIn(0, 0, 16, 16, PalColor(0)), 5);
    EXPECT_GT(this->InkIn(16, 0, 16, 16, PalColor(0)), 10);
    EXPECT_GT(this->InkIn(32, 0, 16, 16, PalColor(0)), 10);
    this->m_Font.Release();
  }
}


namespace {

// "スペースキーで終了" and digits drawn on palette colour 100 at 32 bits, by
// one back end: on the back buffer with the glyph cache off and on, and into
// a colour-keyed render target blitted to the back buffer afterwards (as a
// message window is). Each picture is the text's 240 x 16 area.
std::vector<std::vector<uint32_t>> DrawKnownText(int bD3D) {
  // Filled in the order uncached, uncached through a texture, cached, cached through a texture.
  // The caller's names follow this order. It stays empty when the back end does not start.
  std::vector<std::vector<uint32_t>> pictures;
  HWND hWnd = CreateTestWindow();
  if (!DDInit(bD3D, hWnd, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0)) {
    DestroyWindow(hWnd);
    return pictures;
  }
  DDLoadPaletteFromFile(g_LoadedPalette, "font_test_files\\Palette.bmp", 1);
  memcpy(g_ScreenPalette, g_LoadedPalette, sizeof(g_ScreenPalette));
  DDSetTransmit("font_test_files\\Palette.bmp");
  const char* text = "スペースキーで終了 F3 123";
  for (int cache : {0, 1})
    for (int viaTexture : {0, 1}) {
      FONTINFO infos[kFontCount];
      SetDefaultFontInfo(infos);
      infos[1].nCache = cache;
      cFont font;
      font.Create(&infos[1], nullptr, nullptr);
      // The pictures share one back buffer, so each begins on a fresh background.
      DDFillRect(&BackBuffer, 0, 0, 640, 480, 100);
      if (viaTexture) {
        DDSURFACEDATA window{};
        DDCreateSurface(&window, 400, 32, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
        // Filled with the transparent colour, so that the keyed blit below lets the background
        // through between the letters.
        DDFillRect(&window, 0, 0, 400, 32, 0);
        font.Draw(&window, 0, 0, text);
        // Lands at 16, 16, where the other branch draws directly, so one read-back area serves
        // both.
        DDBlt(&BackBuffer, 16, 16, 400, 32, &window, 0, 0, 1);
        DDReleaseSurface(&window);
      } else {
        font.Draw(&BackBuffer, 16, 16, text);
      }
      // Stays empty when the lock fails, and the caller's count of text pixels then fails. The
      // mask drops the top byte, which holds no colour.
      std::vector<uint32_t> px;
      cSurfaceLock lock;
      if (lock.Lock(&BackBuffer, 32))
        for (int y = 16; y < 32; ++y)
          for (int x = 16; x < 256; ++x) px.push_back(reinterpret_cast<const DWORD*>(lock.Row(y))[x] & 0xFFFFFF);
      // The surface must be unlocked before the next round draws on it.
      lock.Unlock();
      pictures.push_back(px);
      font.Release();
    }
  // Ends this back end completely, as the caller starts the other one next in the same process.
  DDEnd();
  DestroyWindow(hWnd);
  return pictures;
}

// The largest difference of the three channels, so one channel that is off is not averaged away:
// white against 0x323232 gives 255 - 50 = 205.
int ChannelGap(uint32_t a, uint32_t b) {
  int gap = 0;
  for (int shift : {0, 8, 16}) gap = std::max(gap, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return gap;
}

}  // namespace

// Direct3D used to blend its smoothed glyphs into the colour-keyed textures
// and again when it blitted them: grey, half transparent text on 32 bits.
// Both back ends draw the same pixels now, in the font's own colour.
TEST(FontBackEnds, TextOnDirect3DMatchesDirectDraw) {
  CreateDirectoryA("font_test_files", nullptr);
  // Written here too, since this test can be run without the suite that also writes it.
  WritePaletteBmp("font_test_files\\Palette.bmp");
  const std::vector<std::vector<uint32_t>> d3d = DrawKnownText(1), dd = DrawKnownText(0);
  ASSERT_EQ(d3d.size(), 4u);
  ASSERT_EQ(dd.size(), 4u);
  const uint32_t white = 0xFFFFFF, back = 0x323232;  // palette colours 241 and 100
  const char* names[4] = {"uncached", "uncached into a texture", "cached", "cached into a texture"};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_EQ(d3d[i].size(), dd[i].size());
    int ink = 0, differ = 0, inkD3D = 0;
    for (size_t p = 0; p < dd[i].size(); ++p) {
      ink += dd[i][p] == white;
      inkD3D += d3d[i][p] == white;
      // A gap of up to 8 in a channel counts as equal. A picture has 240 x 16 = 3840 pixels, so
      // the 1% below allows 38 to differ.
      differ += ChannelGap(d3d[i][p], dd[i][p]) > 8;
      // DirectDraw is the reference and must be free of smoothing: each pixel is either text or
      // background.
      EXPECT_TRUE(dd[i][p] == white || dd[i][p] == back) << p;
    }
    // Keeps two empty pictures from passing as a match.
    EXPECT_GT(ink, 300) << "DirectDraw drew the text";
    EXPECT_LE(differ * 100, static_cast<int>(dd[i].size())) << "more than 1% of the pixels differ";
    // At least nine tenths of the reference count: for 400 white pixels under DirectDraw, 360
    // under Direct3D.
    EXPECT_GE(inkD3D * 10, ink * 9) << "Direct3D's glyph pixels are not in the text colour";
  }
}
