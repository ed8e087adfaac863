// Screen effects on both back ends, windowed at 32 bits under a real display:
// each family draws on real surfaces and the pixels are read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "foundation/msgbox.h"
#include "media/dd_fx.h"

namespace {

// Channels are ints, not bytes, so that Near can subtract them and the blend sums cannot wrap.
struct RGB {
  int r, g, b;
};

// Palette colour i, chosen so that neighbouring entries differ: 200 gives (200, 88, 55), as 600 &
// 255 is 88. Entry 0 breaks the rule and is magenta.
RGB PalColor(int i) {
  if (i == 0) return {255, 0, 255};
  return {i, (i * 3) & 255, 255 - i};
}

// Appends the low n bytes of v, lowest first, as BMP headers store numbers: 1462 in 4 bytes
// becomes B6 05 00 00.
void PutLE(std::vector<BYTE>& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(BYTE(v >> (8 * i)));
}

// 8-bit palette bitmap of 16 x 24 with the colour square at rows 8-23.
void WritePaletteBmp(const std::string& path) {
  const int w = 16, h = 24;
  std::vector<BYTE> b = {'B', 'M'};
  // Headers of 54 bytes, 256 table entries of 4 and 384 pixels make 1462. A width of 16 is already
  // a multiple of 4, so the rows need no padding.
  PutLE(b, 54 + 1024 + w * h, 4);
  PutLE(b, 0, 4);
  PutLE(b, 54 + 1024, 4);
  for (uint32_t v : {40u, uint32_t(w), uint32_t(h)}) PutLE(b, v, 4);
  PutLE(b, 1, 2);
  PutLE(b, 8, 2);
  for (uint32_t v : {0u, uint32_t(w * h), 2835u, 2835u, 256u, 0u}) PutLE(b, v, 4);
  for (int i = 0; i < 256; ++i) {
    const RGB c = PalColor(i);
    b.push_back(BYTE(c.b));
    b.push_back(BYTE(c.g));
    b.push_back(BYTE(c.r));
    b.push_back(0);
  }
  // A positive height means bottom-up storage, so row 23 goes first. Index n sits at column n % 16
  // of row 8 + n / 16; the eight rows above the square hold index 0.
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) b.push_back(y >= 8 ? BYTE((y - 8) * 16 + x) : 0);
  FILE* fp = fopen(path.c_str(), "wb");
  // ASSERT macros return from the function they stand in, which must therefore be void.
  ASSERT_NE(nullptr, fp);
  fwrite(b.data(), 1, b.size(), fp);
  fclose(fp);
}

HWND CreateTestWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TessalyFxTest";
  RegisterClassA(&wc);
  RECT rc = {0, 0, 640, 480};
  // Grows the rectangle by border and caption so that the client area is the 640 x 480 passed to
  // DDInit. Left and top turn negative, hence the subtractions below.
  AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hWnd = CreateWindowA("TessalyFxTest", "fx", WS_OVERLAPPEDWINDOW, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);
  return hWnd;
}

// Texts of the message boxes raised during one test: SetUp empties the list and TearDown turns
// each entry into a failure.
std::vector<std::string> g_Boxes;
// Answers OK at once, so an unattended run does not wait for a click.
int RecordBox(const char* text, const char*, unsigned int) {
  g_Boxes.push_back(text);
  return IDOK;
}

// The whole 32-bit pixel, alpha included. A failed lock gives a marker instead, which ReadRGB
// would show as (173, 190, 239).
DWORD ReadRaw(DDSURFACEDATA* lpSD, int x, int y) {
  cSurfaceLock lock;
  if (!lock.Lock(lpSD, 32)) return 0xDEADBEEF;
  return reinterpret_cast<const DWORD*>(lock.Row(y))[x];
}
// Drops the top byte, so comparisons made through Near ignore alpha.
RGB ReadRGB(DDSURFACEDATA* lpSD, int x, int y) {
  const DWORD p = ReadRaw(lpSD, x, y);
  return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}

// The device may round blends by one step.
::testing::AssertionResult Near(const RGB& want, const RGB& got, int tol = 2) {
  // The tolerance holds for each channel separately. Callers pass 0 where pixels must be copied
  // unchanged and more where rounding differs between the back ends.
  if (std::abs(want.r - got.r) <= tol && std::abs(want.g - got.g) <= tol && std::abs(want.b - got.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "want (" << want.r << "," << want.g << "," << want.b << ") got (" << got.r
                                       << "," << got.g << "," << got.b << ")";
}

// The parameter is the first argument of DDInit: 1 runs a test on Direct3D, 0 on DirectDraw. Each
// test starts and ends the back end itself, while the window and the files on disk serve the whole
// suite.
class FxDrawTest : public ::testing::TestWithParam<int> {
 protected:
  // The folders must exist before the palette is written, since fopen creates none. The current
  // directory changes last, and from then on the tests' relative "bmp\\" paths resolve inside
  // s_Dir. Folders left by an earlier run do no harm, as the results of CreateDirectoryA are not
  // checked.
  static void SetUpTestSuite() {
    char dir[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, dir);
    s_Dir = std::string(dir) + "\\fx_test_files";
    CreateDirectoryA(s_Dir.c_str(), nullptr);
    CreateDirectoryA((s_Dir + "\\bmp").c_str(), nullptr);
    CreateDirectoryA((s_Dir + "\\bmp\\hbt").c_str(), nullptr);
    WritePaletteBmp(s_Dir + "\\bmp\\Palette.bmp");
    SetCurrentDirectoryA(s_Dir.c_str());
    s_hWnd = CreateTestWindow();
  }
  static void TearDownTestSuite() { DestroyWindow(s_hWnd); }

  // The surface table is prepared before DDInit receives it, and the palette and transparent
  // colour are loaded once the back end runs. If an ASSERT fails here, the test body is skipped
  // but TearDown still runs.
  void SetUp() override {
    g_Boxes.clear();
    SetMessageBoxHandler(RecordBox);
    InitSurfaceTable();
    LinkSurfaceAliases();
    ASSERT_TRUE(DDInit(GetParam(), s_hWnd, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
    ASSERT_TRUE(DDLoadPaletteFromFile(g_LoadedPalette, "bmp\\Palette.bmp", 1));
    memcpy(g_ScreenPalette, g_LoadedPalette, sizeof(g_ScreenPalette));
    ASSERT_EQ(1, DDSetTransmit("bmp\\Palette.bmp"));
  }
  // Surfaces are released while the back end still exists, then DDEnd closes it. The boxes are
  // reported after that, so one raised during shutdown fails the test too.
  void TearDown() override {
    for (DDSURFACEDATA& sd : m_Records) DDReleaseSurface(&sd);
    m_Records.clear();
    DDEnd();
    for (const std::string& box : g_Boxes) ADD_FAILURE() << "message box: " << box;
    SetMessageBoxHandler(nullptr);
  }

  // A blank record filled with the pattern: (x, y) -> red 4x+1, green 4y+1, blue 100; opaque.
  DDSURFACEDATA* NewRecord() { return &m_Records.emplace_back(DDSURFACEDATA{}); }
  // Sides may be at most 64: 4 * 63 + 1 is 253, while a larger coordinate would overflow its
  // channel into the next one.
  DDSURFACEDATA* Pattern(int w, int h, int bSystemMemory = 0) {
    DDSURFACEDATA* lpSD = NewRecord();
    const int type = bSystemMemory ? DTMEMORYTYPE_SYSTEM : DTMEMORYTYPE_VIDEO_RT;
    EXPECT_TRUE(DDCreateSurface(lpSD, w, h, 1, bSystemMemory, type, 0, 0));
    cSurfaceLock lock;
    EXPECT_TRUE(lock.Lock(lpSD, 32));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        reinterpret_cast<DWORD*>(lock.Row(y))[x] = 0xFF000000u | DWORD(4 * x + 1) << 16 | DWORD(4 * y + 1) << 8 | 100;
    return lpSD;
  }
  // The colour Pattern wrote at (x, y), used to tell which source pixel arrived at a place.
  static RGB PatternAt(int x, int y) { return {4 * x + 1, 4 * y + 1, 100}; }

  static std::string s_Dir;
  static HWND s_hWnd;
  // A list, because tests keep references to several records and adding to a list does not move
  // the earlier ones.
  std::list<DDSURFACEDATA> m_Records;  // live until TearDown releases them
};
std::string FxDrawTest::s_Dir;
HWND FxDrawTest::s_hWnd = nullptr;

// The fade keeps its progress between calls and starts afresh after the one that returns true. It
// draws into the back buffer, so the picture is filled in again before a step whose pixels are
// checked.
TEST_P(FxDrawTest, FadesToBlackAndBack) {
  DDFillSurface(&BackBuffer, 200);
  const RGB c = PalColor(200);
  // Speed 90: the first step shows the picture, the second completes in black.
  EXPECT_FALSE(DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 90.0, g_LoadedPalette, false));
  EXPECT_TRUE(Near(c, ReadRGB(&BackBuffer, 10, 10)));
  DDFillSurface(&BackBuffer, 200);
  EXPECT_TRUE(DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 90.0, g_LoadedPalette, false));
  EXPECT_TRUE(Near({0, 0, 0}, ReadRGB(&BackBuffer, 10, 10)));
  // Halfway (45 degrees) the picture is at 181/256 (DirectDraw) or under a 75-alpha black quad.
  DDFillSurface(&BackBuffer, 200);
  EXPECT_FALSE(DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 45.0, g_LoadedPalette, false));
  DDFillSurface(&BackBuffer, 200);
  EXPECT_FALSE(DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 45.0, g_LoadedPalette, false));
  const RGB half = ReadRGB(&BackBuffer, 10, 10);
  // cos 45° * 256 is 181, which takes (200, 88, 55) to (141, 62, 38). The wider tolerance lets the
  // black quad of the other back end pass as well.
  EXPECT_TRUE(Near({c.r * 181 / 256, c.g * 181 / 256, c.b * 181 / 256}, half, 3));
  EXPECT_TRUE(DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, 45.0, g_LoadedPalette, false));
  // A fade-in with the immediate flag shows the plain picture at once.
  DDFillSurface(&BackBuffer, 200);
  EXPECT_TRUE(DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, 5.0, g_LoadedPalette, true));
  EXPECT_TRUE(Near(c, ReadRGB(&BackBuffer, 10, 10)));
}

TEST_P(FxDrawTest, PaletteHelpersAndScreenColour) {
  DDPALENTRY pal[256];
  DDRotatePalette(pal, 208, 211, 1, 1, g_LoadedPalette);
  // The range moves down by one entry and wraps: 208 takes the colour of 209, and 211 that of 208.
  EXPECT_EQ(pal[208].peRed, g_LoadedPalette[209].peRed);
  EXPECT_EQ(pal[211].peRed, g_LoadedPalette[208].peRed);
  // The blend table: a whole file is read (on Direct3D there is none to read).
  std::vector<BYTE> table(65536);
  for (int i = 0; i < 65536; ++i) table[i] = BYTE(i / 7);
  FILE* fp = fopen("bmp\\hbt\\hbt0.dat", "wb");
  ASSERT_NE(nullptr, fp);
  fwrite(table.data(), 1, table.size(), fp);
  fclose(fp);
  // Cleared first, so the value checked below must come from the file.
  memset(g_BlendTable, 0, sizeof(g_BlendTable));
  EXPECT_TRUE(DDLoadRawFile(g_BlendTable, "bmp\\hbt\\hbt0.dat"));
  if (DDIsDirectDraw()) {
    // 7000 / 7 is 1000, which is 232 as a byte.
    EXPECT_EQ(g_BlendTable[7000], BYTE(1000));
    EXPECT_FALSE(DDLoadRawFile(g_BlendTable, "bmp\\hbt\\hbt9.dat"));
    PIXELCHANNELS f = {};
    DDGetPixelFormat(&f);
    EXPECT_EQ(f.nShiftR, 16);
    EXPECT_EQ(f.nMaxG, 255);
    // The palette square of a surface at the screen depth.
    DDSURFACEDATA& square = *NewRecord();
    ASSERT_EQ(0, DDCreateSurfaceFromFile(&square, "bmp\\Palette.bmp", 0, g_nBpp, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0));
    DDPALENTRY read[256] = {};
    EXPECT_EQ(1, DDSetPalette_UnPal(read, &square));
    // Entry 77 is at column 13, row 12 of the picture, and its green is 77 * 3 = 231.
    EXPECT_EQ(read[77].peRed, 77);
    EXPECT_EQ(read[77].peGreen, 231);
  } else {
    EXPECT_EQ(0, DDPalToRGB16(&pal[0]));
    // The screen colour: a uniform colour of alpha 255 - nAlpha over the screen.
    DDFillSurface(&BackBuffer, 200);
    // An nAlpha of 0 gives the quad alpha 255, so the colour replaces the screen entirely.
    DDChangeColor(&BackBuffer, 0, 0, 640, 480, 0, 10, 220, 30);
    EXPECT_TRUE(Near({10, 220, 30}, ReadRGB(&BackBuffer, 320, 240)));
  }
}

TEST_P(FxDrawTest, EffectBlitsPlacePieces) {
  DDSURFACEDATA& pic = *Pattern(32, 32);
  DDFillSurface(&BackBuffer, 16);
  // The four 16 x 16 quarters each move 5 pixels outwards: the first starts at 95, the last at 100
  // + 16 + 5 = 121, and columns 111 to 120 stay background.
  DDBltBurst(&BackBuffer, 100, 100, 32, 32, &pic, 0, 0, 5, 0);
  EXPECT_TRUE(Near(PatternAt(0, 0), ReadRGB(&BackBuffer, 95, 95)));
  EXPECT_TRUE(Near(PatternAt(16, 16), ReadRGB(&BackBuffer, 121, 121)));
  EXPECT_TRUE(Near(PalColor(16), ReadRGB(&BackBuffer, 116, 100)));  // the gap between quarters
  DDDrawFrame(&BackBuffer, 300, 300, 20, 10, 2, 50);
  EXPECT_TRUE(Near(PalColor(50), ReadRGB(&BackBuffer, 301, 309)));
  // (302, 302) is the first pixel inside a border 2 thick, so it shows that the frame is not
  // filled.
  EXPECT_TRUE(Near(PalColor(16), ReadRGB(&BackBuffer, 302, 302)));
  // Digit d of a strip of 4-pixel digits is at x = 4d.
  DDDrawNumber(&BackBuffer, 400, 50, 4, 8, &pic, 0, 0, 0, 52, 3, 0);
  // 52 in three places puts the 5 in the second cell, x = 404, from strip column 20, and the 2 in
  // the third, x = 408, from column 8.
  EXPECT_TRUE(Near(PatternAt(20, 0), ReadRGB(&BackBuffer, 404, 50)));
  EXPECT_TRUE(Near(PatternAt(8, 0), ReadRGB(&BackBuffer, 408, 50)));
  DDBltTurn(&BackBuffer, 200, 200, 32, 32, &pic, 0, 0, &pic, 0, 0, 32, 32, 0, 15, 0);
  EXPECT_TRUE(Near(PalColor(16), ReadRGB(&BackBuffer, 214, 210)));
  DDBltCircle(&BackBuffer, 500, 300, 16, 16, 10, 1, &pic, 16, 16, 0);
  EXPECT_TRUE(Near(PatternAt(16, 16), ReadRGB(&BackBuffer, 500, 300)));
  // Nine pixels off on both axes is about 12.7 from the centre, beyond the circle of 10.
  EXPECT_TRUE(Near(PalColor(16), ReadRGB(&BackBuffer, 491, 291)));
}

TEST_P(FxDrawTest, ColourChangeAndHalfAlpha) {
  DDSURFACEDATA& pic = *Pattern(16, 16);
  DDSURFACEDATA& sys = *Pattern(16, 16, 1);
  // Quad shortcut on Direct3D (BackBuffer is a render target), pixels on DirectDraw.
  DDFillSurface(&BackBuffer, 16);
  const RGB p = PalColor(200), s = PatternAt(3, 4), bg = PalColor(16);
  DDBltColorChange(&BackBuffer, 10, 10, 16, 16, &pic, 0, 0, 1, g_ScreenPalette, g_BlendTable, 200, 1);
  // The mean of pattern (13, 17, 100) and colour (200, 88, 55), which is (106, 52, 77).
  EXPECT_TRUE(Near({(s.r + p.r) / 2, (s.g + p.g) / 2, (s.b + p.b) / 2}, ReadRGB(&BackBuffer, 13, 14)));
  DDBltHalfAlpha(&BackBuffer, 100, 10, 16, 16, &pic, 0, 0, 1, g_BlendTable);
  EXPECT_TRUE(Near({(s.r + bg.r) / 2, (s.g + bg.g) / 2, (s.b + bg.b) / 2}, ReadRGB(&BackBuffer, 103, 14)));
  EXPECT_TRUE(Near(bg, ReadRGB(&BackBuffer, 116, 10)));
  // Per pixel into a system-memory record on both back ends: level 5 is the pure colour.
  DDSURFACEDATA& target = *Pattern(16, 16, 1);
  DDBltColorChange(&target, 0, 0, 8, 8, &sys, 0, 0, 1, g_ScreenPalette, g_BlendTable, 200, 1);
  EXPECT_TRUE(Near({(s.r + p.r) / 2, (s.g + p.g) / 2, (s.b + p.b) / 2}, ReadRGB(&target, 3, 4), 1));
  // The blit covers 8 x 8 pixels, so (9, 9) must still hold the target's own pattern.
  EXPECT_TRUE(Near(PatternAt(9, 9), ReadRGB(&target, 9, 9), 0));
}

TEST_P(FxDrawTest, BlurAndMosaic) {
  DDSURFACEDATA& pic = *Pattern(32, 32);
  DDSURFACEDATA& target = *Pattern(32, 32, 1);
  DDBltBlur(&target, 0, 0, 32, 32, 1, 1, &pic, 0, 0, 1);
  // Radius 1: the 2 x 2 block ending at the pixel.
  EXPECT_TRUE(Near(PatternAt(0, 0), ReadRGB(&target, 0, 0), 0));
  // Columns 4 and 5 average to red 19, rows 6 and 7 to green 27. At (0, 0) the block has no
  // neighbours inside the picture, so the pixel stays as it is.
  EXPECT_TRUE(Near({(4 * 4 + 4 * 5 + 2) / 2, (4 * 6 + 4 * 7 + 2) / 2, 100}, ReadRGB(&target, 5, 7), 0));
  // 32 is six blocks of 5 and a rest of 2, so the corner block is 2 x 2 and starts at (30, 30).
  // The back ends colour a block differently, hence the two expectations.
  DDBltMosaic(&target, 0, 0, 32, 32, 5, &pic, 0, 0, 1);
  const RGB corner = ReadRGB(&target, 31, 31);
  if (DDIsDirect3D()) {
    EXPECT_TRUE(Near(PatternAt(30, 30), corner, 0));  // top-left of the 2 x 2 block
  } else {
    EXPECT_TRUE(Near({(4 * 30 + 1 + 4 * 31 + 1) / 2, (4 * 30 + 1 + 4 * 31 + 1) / 2, 100}, corner, 0));  // average
  }
  // Both pixels lie in the block from 5 to 9.
  EXPECT_EQ(ReadRaw(&target, 6, 6), ReadRaw(&target, 9, 9));
}

TEST_P(FxDrawTest, LensAndRotation) {
  DDSURFACEDATA& pic = *Pattern(48, 48);
  DDSURFACEDATA& target = *Pattern(64, 64, 1);
  DDBltLens(&target, 24, 24, 16, 5, &pic, 24, 24, 0, 0);
  EXPECT_TRUE(Near(PatternAt(24, 24), ReadRGB(&target, 24, 24), 0));
  // Near the rim the lens shifts the picture: 15 pixels from the centre it shows the source pixel
  // at 13.
  EXPECT_TRUE(Near(PatternAt(24 + 13, 24), ReadRGB(&target, 24 + 15, 24), 0));
  // 0 degrees copies the rectangle to (x - pivot); both paths.
  DDBltRotate(&target, 40, 40, 16, 16, 8, 8, 0, &pic, 4, 4, 0);
  // The pivot (8, 8) lands on (40, 40), so the piece covers 32 to 47 and its last pixel comes from
  // source 4 + 15 = 19.
  EXPECT_TRUE(Near(PatternAt(4, 4), ReadRGB(&target, 32, 32), 0));
  EXPECT_TRUE(Near(PatternAt(19, 19), ReadRGB(&target, 47, 47), 0));
  DDFillSurface(&BackBuffer, 16);
  // 1440 degrees is four full turns, so the result must equal an unrotated copy, ending before x =
  // 208.
  DDBltRotate(&BackBuffer, 200, 200, 16, 16, 8, 8, 1440, &pic, 4, 4, 0);
  EXPECT_TRUE(Near(PatternAt(4, 4), ReadRGB(&BackBuffer, 192, 192), 0));
  EXPECT_TRUE(Near(PatternAt(19, 19), ReadRGB(&BackBuffer, 207, 207), 0));
  EXPECT_TRUE(Near(PalColor(16), ReadRGB(&BackBuffer, 208, 200), 0));
  // 90 degrees: source (dx, dy) from the pivot lands at (-dy, dx).
  DDBltRotate(&BackBuffer, 400, 200, 16, 16, 8, 8, 90, &pic, 4, 4, 0);
  // Here dx is 3 and dy is -5, so source (15, 7) lands 5 right of and 3 below the pivot.
  EXPECT_TRUE(Near(PatternAt(4 + 8 + 3, 4 + 8 - 5), ReadRGB(&BackBuffer, 400 + 5, 200 + 3), 4));
}

INSTANTIATE_TEST_SUITE_P(BackEnds, FxDrawTest, ::testing::Values(1, 0), [](const ::testing::TestParamInfo<int>& info) {
  return std::string(info.param ? "Direct3D" : "DirectDraw");
});

}  // namespace
