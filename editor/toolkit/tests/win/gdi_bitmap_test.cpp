// The editor's drawing layer on real DIB sections: files written by the test,
// pixels read back through the bitmaps' own pixel pointers.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/toolkit/bmp_image.h"
#include "editor/toolkit/gdi_bitmap.h"
#include "tools/testing/bit_field_bitmaps.h"
#include "tools/testing/bitmap_variants.h"
#include "tools/testing/bmp_bytes.h"
#include "tools/testing/damaged_bitmaps.h"
#include "tools/testing/run_length_bitmaps.h"
#include "foundation/tests/win/window_fixture.h"

namespace {
// Blue, green, red of a pixel of a 24- or 32-bit bitmap, or the index of an
// 8-bit one.
const uint8_t* Px(const cGdiBitmap& b, int x, int y, int mask = 0) {
  GdiFlush();
  const uint8_t* base = static_cast<const uint8_t*>(mask ? b.m_lpMaskPixels : b.m_lpPixels);
  return base + y * BmpRowBytes(b.m_nWidth, b.m_nDepth) + x * (b.m_nDepth / 8);
}
uint32_t Bgr(const cGdiBitmap& b, int x, int y, int mask = 0) {
  const uint8_t* p = Px(b, x, y, mask);
  return p[0] | p[1] << 8 | p[2] << 16;
}
uint32_t PaletteBgr(int i) { return g_GdiPalette[i][0] | g_GdiPalette[i][1] << 8 | g_GdiPalette[i][2] << 16; }

class GdiBitmapTest : public cWindowTest {
 protected:
  void SetUp() override {
    cWindowTest::SetUp();
    for (int i = 0; i < 256; ++i) {
      g_GdiPalette[i][0] = static_cast<uint8_t>(i);
      g_GdiPalette[i][1] = static_cast<uint8_t>(255 - i);
      g_GdiPalette[i][2] = static_cast<uint8_t>(i * 7);
      g_GdiPalette[i][3] = 0;
    }
    const uint8_t magenta[4] = {255, 0, 255, 0}, black[4] = {0, 0, 0, 0};
    memcpy(g_GdiPalette[0], magenta, 4);
    memcpy(g_GdiPalette[15], black, 4);
    uint32_t trans = 0x00FF00FF;
    SetGdiTransColor(&trans);
    SetGdiMaskIndex(black);
  }
  std::string Write(const char* name, const BmpBytesSpec& spec) {
    EXPECT_TRUE(WriteBytesTo(name, MakeBmpBytes(spec)));
    m_Files.push_back(name);
    return name;
  }
  void TearDown() override {
    for (const std::string& f : m_Files) remove(f.c_str());
    cWindowTest::TearDown();
  }
  std::vector<std::string> m_Files;
};

}  // namespace

TEST_F(GdiBitmapTest, EightBitFilesShowTheProjectPaletteAndMask) {
  BmpBytesSpec s = BmpSpec(5, 3, 8);
  s.Colour = [](int) { return 0x808080u; };  // the file's own table is ignored
  s.Pixel = [](int x, int y) { return x == 4 && y == 2 ? 255u : static_cast<uint32_t>(x + y * 5); };
  cGdiBitmap b;
  ASSERT_EQ(b.Load(Write("eight.bmp", s).c_str(), 0, 1, 0, 0), 1);
  EXPECT_EQ(b.m_nWidth, 5);
  EXPECT_EQ(b.m_BitmapInfo.bmBitsPixel, 8);
  RGBQUAD table[256];
  ASSERT_EQ(GetDIBColorTable(b.GetDC(), 0, 256, table), 256u);
  EXPECT_EQ(table[5].rgbBlue, 5);
  EXPECT_EQ(table[5].rgbGreen, 250);
  EXPECT_EQ(table[5].rgbRed, 35);
  EXPECT_EQ(table[0].rgbBlue | table[0].rgbGreen | table[0].rgbRed, 0);  // black, though entry 0 is magenta
  EXPECT_EQ(table[255].rgbBlue & table[255].rgbGreen & table[255].rgbRed, 255);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(*Px(b, x, y), x == 4 && y == 2 ? 255 : x + y * 5) << x << "," << y;
  EXPECT_EQ(*Px(b, 0, 0, 1), 255);  // transparent
  EXPECT_EQ(*Px(b, 1, 0, 1), 15);
  EXPECT_EQ(*Px(b, 4, 2, 1), 15);
  // Drawn through the mask, index 0 lets the background through.
  cGdiBitmap canvas;
  ASSERT_EQ(canvas.Create(8, 8, 32, 0), 1);
  canvas.Fill(RGB(30, 20, 10));
  canvas.Blt(1, 1, 5, 3, b, 0, 0, 0);
  EXPECT_EQ(Bgr(canvas, 1, 1), 0x1E140Au);
  EXPECT_EQ(Bgr(canvas, 2, 1), PaletteBgr(1));
  EXPECT_EQ(Bgr(canvas, 5, 3), 0xFFFFFFu);
  canvas.Blt(1, 1, 5, 3, b, 0, 0, 1);
  EXPECT_EQ(Bgr(canvas, 1, 1), 0u);  // without the mask: black
}

TEST_F(GdiBitmapTest, TransparentColourOfDeepImages) {
  // Pixels as stored: blue | green << 8 | red << 16.
  BmpBytesSpec s = BmpSpec(3, 1, 24);
  s.Pixel = [](int x, int) { return x == 0 ? 0x00B100u : x == 1 ? 0xFF0000u : 0x0000FFu; };
  const std::string file = Write("deep.bmp", s);
  const uint32_t green177 = 0u | 177u << 8;  // bytes red, green, blue
  SetGdiTransColor24(&green177);
  cGdiBitmap b;
  ASSERT_EQ(b.Load(file.c_str(), 0, 1, 0, 0), 1);
  EXPECT_EQ(Bgr(b, 0, 0), 0u);
  EXPECT_EQ(Bgr(b, 0, 0, 1), 0xFFFFFFu);
  EXPECT_EQ(Bgr(b, 1, 0), 0xFF0000u);
  EXPECT_EQ(Bgr(b, 1, 0, 1), 0u);
  const uint32_t red = 255u;
  SetGdiTransColor24(&red);
  cGdiBitmap r;
  ASSERT_EQ(r.Load(file.c_str(), 0, 0, 0, 0), 1);
  EXPECT_EQ(Bgr(r, 1, 0), 0u);         // the red pixel matches
  EXPECT_EQ(Bgr(r, 2, 0), 0x0000FFu);  // the blue one does not
  // 32 bits: the fourth byte stays, in the image and in the mask.
  BmpBytesSpec s32 = BmpSpec(2, 1, 32);
  s32.Pixel = [](int x, int) { return x == 0 ? 0x7FFF0000u : 0x7F123456u; };
  cGdiBitmap q;
  ASSERT_EQ(q.Load(Write("deep32.bmp", s32).c_str(), 0, 1, 0, 0), 1);
  EXPECT_EQ(Bgr(q, 0, 0), 0u);
  EXPECT_EQ(Px(q, 0, 0)[3], 0x7F);
  EXPECT_EQ(Px(q, 0, 0, 1)[3], 0x7F);
  EXPECT_EQ(Bgr(q, 1, 0), 0x123456u);
}

// Asked for 8 bits, a deeper file comes as colour numbers of the palette:
// the transparent colour as the transparent index, the rest their nearest
// opaque entries, mirrored as asked.
TEST_F(GdiBitmapTest, DeepFilesAskedForEightBitsTakeThePalette) {
  const uint32_t green177 = 0u | 177u << 8;  // bytes red, green, blue
  SetGdiTransColor24(&green177);
  // Pixels as stored: blue | green << 8 | red << 16; entry i of the test's
  // palette is blue i, green 255 - i, red 7i.
  auto entry = [](int i) { return static_cast<uint32_t>(i | (255 - i) << 8 | ((i * 7) & 0xFF) << 16); };
  BmpBytesSpec s = BmpSpec(3, 1, 24);
  s.Pixel = [&](int x, int) { return x == 0 ? 0x00B100u : x == 1 ? entry(20) : entry(30) + 1; };
  const std::string file = Write("deep8.bmp", s);
  BMPLOADDATA r;
  strcpy(r.szFileName, file.c_str());
  r.nDepth = 8;
  r.bMask = 1;
  cGdiBitmap b;
  ASSERT_EQ(b.LoadFromFile(r), 1);
  EXPECT_EQ(b.m_nDepth, 8);
  EXPECT_EQ(b.m_BitmapInfo.bmBitsPixel, 8);
  EXPECT_EQ(*Px(b, 0, 0), 0);
  EXPECT_EQ(*Px(b, 1, 0), 20);
  EXPECT_EQ(*Px(b, 2, 0), 30);
  EXPECT_EQ(*Px(b, 0, 0, 1), 255) << "transparent in the mask";
  EXPECT_EQ(*Px(b, 1, 0, 1), 15);
  // Mirrored in strips of 3: the row turns round.
  r.nCellWidth = 3;
  cGdiBitmap m;
  ASSERT_EQ(m.LoadFromFile(r), 1);
  EXPECT_EQ(*Px(m, 0, 0), 30);
  EXPECT_EQ(*Px(m, 2, 0), 0);
  // Depth 0 keeps the file's.
  r.nDepth = 0;
  cGdiBitmap kept;
  ASSERT_EQ(kept.LoadFromFile(r), 1);
  EXPECT_EQ(kept.m_nDepth, 24);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(GdiBitmapTest, FilesOfOtherKindsAreRefused) {
  const std::string unsupported = "の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。";
  auto truncated = MakeBmpBytes(BmpSpec(4, 4, 8));
  truncated.resize(truncated.size() - 3);
  ASSERT_TRUE(WriteBytesTo("short.bmp", truncated));
  m_Files.push_back("short.bmp");
  ASSERT_TRUE(WriteBytesTo("picture.bmp", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}));
  m_Files.push_back("picture.bmp");
  auto deep = MakeBmpBytes(BmpSpec(4, 4, 8));
  PutLe(deep, 28, 64, 2);
  ASSERT_TRUE(WriteBytesTo("deep.bmp", deep));
  m_Files.push_back("deep.bmp");
  // Run-length rows of 4 bits are a depth the layer does not show; those of
  // 8 bits from the top are a compression no loader reads.
  ASSERT_TRUE(WriteBytesTo("four_runs.bmp", run_length::File(4, 40, run_length::ImageProgramStream(4))));
  m_Files.push_back("four_runs.bmp");
  std::vector<uint8_t> topDownRuns = run_length::File(8, 40, run_length::ImageProgramStream(8));
  PutLe(topDownRuns, 22, uint32_t(-bitmap_variants::kHeight), 4);
  ASSERT_TRUE(WriteBytesTo("top_down_runs.bmp", topDownRuns));
  m_Files.push_back("top_down_runs.bmp");
  ASSERT_TRUE(WriteBytesTo("four_core.bmp", bit_fields::AsCoreHeader(MakeBmpBytes(BmpSpec(4, 2, 4)), 4)));
  m_Files.push_back("four_core.bmp");
  struct {
    std::string file;
    std::string box;
  } cases[] = {
      {Write("sixteen.bmp", BmpSpec(4, 2, 16)), "sixteen.bmp " + unsupported},
      {Write("four.bmp", BmpSpec(4, 2, 4)), "four.bmp " + unsupported},
      {"deep.bmp", "deep.bmp " + unsupported},
      {"four_runs.bmp", "four_runs.bmp " + unsupported},
      {"four_core.bmp", "four_core.bmp " + unsupported},
      {"top_down_runs.bmp",
       "top_down_runs.bmp の読み込みに失敗しました！\nこの圧縮形式には対応していません。\n"
       "圧縮しないビットマップで保存し直して下さい。"},
      {"short.bmp", "short.bmp が破損しています！"},
      {"picture.bmp", "picture.bmp は読み込めない形式の画像です！"},
      {"missing.bmp", "missing.bmp が読み込めません！"},
  };
  for (auto& c : cases) {
    Boxes().clear();
    cGdiBitmap b;
    EXPECT_EQ(b.Load(c.file.c_str(), 0, 1, 0, 0), 0) << c.file;
    EXPECT_EQ(b.GetDC(), nullptr);
    ASSERT_EQ(Boxes().size(), 1u) << c.file;
    EXPECT_EQ(Boxes()[0], c.box);
    // A quiet load leaves the telling to its caller.
    Boxes().clear();
    BMPLOADDATA quiet;
    strcpy(quiet.szFileName, c.file.c_str());
    quiet.bQuiet = 1;
    EXPECT_EQ(b.LoadFromFile(quiet), 0) << c.file;
    EXPECT_TRUE(Boxes().empty()) << c.file;
  }
  // What a caller of a quiet load tells.
  EXPECT_STREQ(BmpFailureText("short.bmp", "other"), "%s が破損しています！");
  EXPECT_STREQ(BmpFailureText("picture.bmp", "other"), "%s は読み込めない形式の画像です！");
  EXPECT_STREQ(BmpFailureText("four.bmp", "other"), "%s は読み込めない形式の画像です！");
  EXPECT_STREQ(BmpFailureText("missing.bmp", "other"), "other");
  for (const DAMAGEDBITMAP& d : DamagedTestBitmaps()) {
    ASSERT_TRUE(WriteBytesTo("damaged.bmp", d.Bytes));
    Boxes().clear();
    cGdiBitmap b;
    EXPECT_EQ(b.Load("damaged.bmp", 8, 1, 8, 0), 0) << d.strName;
    EXPECT_EQ(Boxes(), std::vector<std::string>{"damaged.bmp が破損しています！"}) << d.strName;
  }
  m_Files.push_back("damaged.bmp");
  // An empty name, and the name "E" of the editor's composed images, make a
  // blank bitmap of the request's size, depth and mask.
  Boxes().clear();
  for (const char* name : {"", "E"}) {
    SCOPED_TRACE(name);
    BMPLOADDATA blank;
    strcpy(blank.szFileName, name);
    blank.nDepth = 8;
    blank.bMask = 1;
    blank.nWidth = 256;
    blank.nHeight = 480;
    cGdiBitmap b;
    ASSERT_EQ(b.LoadFromFile(blank), 1);
    EXPECT_EQ(b.m_nWidth, 256);
    EXPECT_EQ(b.m_nHeight, 480);
    EXPECT_EQ(b.m_BitmapInfo.bmBitsPixel, 8);
    EXPECT_NE(b.m_lpMaskPixels, nullptr);
    EXPECT_EQ(*Px(b, 255, 479), 255);  // white
  }
  EXPECT_TRUE(Boxes().empty());
}

// Every valid form of a file the editor reads gives its picture: 8-bit
// files their indexes, 24-bit ones their colours.
TEST_F(GdiBitmapTest, ValidVariantsGiveThePicture) {
  using namespace bitmap_variants;
  m_Files.push_back("variant.bmp");
  for (const BITMAPVARIANT& v : VariantTestBitmaps()) {
    ASSERT_TRUE(WriteBytesTo("variant.bmp", v.Bytes));
    Boxes().clear();
    cGdiBitmap b;
    ASSERT_EQ(b.Load("variant.bmp", 0, 0, 0, 0), 1) << v.strName;
    EXPECT_TRUE(Boxes().empty()) << v.strName;
    ASSERT_EQ(b.m_nWidth, kWidth) << v.strName;
    ASSERT_EQ(b.m_nHeight, kHeight) << v.strName;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (v.nBitCount == 8)
          EXPECT_EQ(*Px(b, x, y), IndexAt(x, y)) << v.strName << " " << x << "," << y;
        else
          EXPECT_EQ(Bgr(b, x, y), ColourAt(24, x, y)) << v.strName << " " << x << "," << y;
      }
  }
}

// The pictures the game draws at the depths the layer shows come as the game
// draws them: run-length 8-bit rows, 32-bit fields in any place, rows either
// way up, the old core header; 8-bit ones their indexes, over the project
// palette as every 8-bit picture.
TEST_F(GdiBitmapTest, ThePicturesTheGameDrawsShowAsItDrawsThem) {
  const uint32_t unused = 1u | 2u << 8 | 3u << 16;  // a transparent colour no picture holds
  SetGdiTransColor24(&unused);
  std::vector<TWINNEDBITMAP> pictures = WideRunLengthBitmaps();
  for (const TWINNEDBITMAP& t : LayoutTestBitmaps()) pictures.push_back(t);
  for (const RUNLENGTHBITMAP& r : RunLengthTestBitmaps()) {
    TWINNEDBITMAP t;
    t.strName = r.strName;
    t.Bytes = r.Bytes;
    t.nWidth = bitmap_variants::kWidth;
    t.nHeight = bitmap_variants::kHeight;
    for (uint8_t i : r.Picture) t.Colours.push_back(bitmap_variants::TableColour(i));
    pictures.push_back(t);
  }
  m_Files.push_back("game_picture.bmp");
  for (const TWINNEDBITMAP& t : pictures) {
    const int bits = t.Bytes[14] == 12 ? t.Bytes[24] : t.Bytes[28];
    if (bits != 8 && bits != 24 && bits != 32) continue;
    SCOPED_TRACE(t.strName);
    ASSERT_TRUE(WriteBytesTo("game_picture.bmp", t.Bytes));
    Boxes().clear();
    cGdiBitmap b;
    ASSERT_EQ(b.Load("game_picture.bmp", 0, 0, 0, 0), 1);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(b.m_nWidth, t.nWidth);
    ASSERT_EQ(b.m_nHeight, t.nHeight);
    ASSERT_EQ(b.m_nDepth, bits);
    uint8_t table[256][4] = {};
    if (bits == 8) {
      ASSERT_EQ(ReadBmpPalette(table, "game_picture.bmp"), 1);
    }
    int wrong = 0;
    for (int y = 0; y < t.nHeight; ++y)
      for (int x = 0; x < t.nWidth; ++x) {
        const uint8_t* entry = bits == 8 ? table[*Px(b, x, y)] : Px(b, x, y);
        wrong += uint32_t(entry[0] | entry[1] << 8 | entry[2] << 16) != t.Colours[size_t(y) * t.nWidth + x];
      }
    EXPECT_EQ(wrong, 0);
  }
  // Masked and mirrored, a run-length sheet loads byte for byte as its plain twin.
  ASSERT_TRUE(WriteBytesTo("plain_twin.bmp", bitmap_variants::Make(8, 0, 40)));
  m_Files.push_back("plain_twin.bmp");
  ASSERT_TRUE(WriteBytesTo("game_picture.bmp", run_length::File(8, 40, run_length::ImageProgramStream(8))));
  const struct {
    int depth, cellWidth, cellHeight;
  } loads[] = {{0, 2, 0}, {8, 0, 2}, {0, 5, 3}};
  for (const auto& l : loads) {
    cGdiBitmap a, b;
    ASSERT_EQ(a.Load("plain_twin.bmp", l.depth, 1, l.cellWidth, l.cellHeight), 1);
    ASSERT_EQ(b.Load("game_picture.bmp", l.depth, 1, l.cellWidth, l.cellHeight), 1);
    ASSERT_EQ(b.m_nDepth, a.m_nDepth);
    ASSERT_EQ(b.m_nWidth, a.m_nWidth);
    ASSERT_EQ(b.m_nHeight, a.m_nHeight);
    const size_t bytes = BmpRowBytes(a.m_nWidth, a.m_nDepth) * size_t(a.m_nHeight);
    GdiFlush();
    EXPECT_EQ(memcmp(a.m_lpPixels, b.m_lpPixels, bytes), 0) << l.cellWidth << "x" << l.cellHeight;
    EXPECT_EQ(memcmp(a.m_lpMaskPixels, b.m_lpMaskPixels, bytes), 0) << l.cellWidth << "x" << l.cellHeight;
  }
}

TEST_F(GdiBitmapTest, MirroredCellsAndPaddedRows) {
  BmpBytesSpec s = BmpSpec(100, 2, 8);
  s.Pixel = [](int x, int) { return static_cast<uint32_t>(x); };
  cGdiBitmap b;
  ASSERT_EQ(b.Load(Write("strip.bmp", s).c_str(), 0, 0, 32, 0), 1);
  EXPECT_EQ(*Px(b, 0, 1), 31);
  EXPECT_EQ(*Px(b, 31, 1), 0);
  EXPECT_EQ(*Px(b, 64, 0), 95);
  EXPECT_EQ(*Px(b, 96, 0), 96);
  EXPECT_EQ(*Px(b, 99, 0), 99);
}

// A mirrored copy of a loaded bitmap is, byte for byte in image and mask, what
// loading the file mirrored gives: 8 bits, deep files kept or reduced, cells
// by width and by height, a last cell that is not whole.
TEST_F(GdiBitmapTest, AMirroredCopyIsTheMirroredLoad) {
  const uint32_t green177 = 0u | 177u << 8;  // bytes red, green, blue
  SetGdiTransColor24(&green177);
  BmpBytesSpec eight = BmpSpec(70, 5, 8);
  eight.Pixel = [](int x, int y) { return static_cast<uint32_t>((x * 3 + y) % 7 == 0 ? 0 : x + y); };
  BmpBytesSpec deep = BmpSpec(9, 4, 24);
  deep.Pixel = [](int x, int y) { return (x + y) % 3 == 0 ? 0x00B100u : static_cast<uint32_t>(x * 0x10203 + y); };
  BmpBytesSpec deep32 = BmpSpec(6, 4, 32);
  deep32.Pixel = [](int x, int y) { return x == y ? 0x7F00B100u : static_cast<uint32_t>(0x11000000 + x * 0x30201 + y); };
  const std::string f8 = Write("mirror8.bmp", eight), f24 = Write("mirror24.bmp", deep),
                    f32 = Write("mirror32.bmp", deep32);
  struct {
    std::string file;
    int depth, mask, cellWidth, cellHeight;
  } cases[] = {
      {f8, 0, 1, 32, 0}, {f8, 8, 0, 16, 0}, {f8, 0, 1, 0, 2},  {f24, 0, 1, 2, 0},
      {f24, 8, 1, 4, 0}, {f24, 0, 0, 3, 3}, {f32, 0, 1, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + " depth " + std::to_string(c.depth) + " cells " + std::to_string(c.cellWidth) + "x" +
                 std::to_string(c.cellHeight) + " mask " + std::to_string(c.mask));
    cGdiBitmap plain, loaded, copied;
    ASSERT_EQ(plain.Load(c.file.c_str(), c.depth, c.mask, 0, 0), 1);
    ASSERT_EQ(loaded.Load(c.file.c_str(), c.depth, c.mask, c.cellWidth, c.cellHeight), 1);
    ASSERT_EQ(copied.CopyMirrored(plain, c.cellWidth, c.cellHeight), 1);
    ASSERT_EQ(copied.m_nWidth, loaded.m_nWidth);
    ASSERT_EQ(copied.m_nHeight, loaded.m_nHeight);
    ASSERT_EQ(copied.m_nDepth, loaded.m_nDepth);
    EXPECT_EQ(copied.m_BitmapInfo.bmBitsPixel, loaded.m_BitmapInfo.bmBitsPixel);
    ASSERT_EQ(copied.m_lpMaskPixels != nullptr, loaded.m_lpMaskPixels != nullptr);
    const size_t bytes = BmpRowBytes(loaded.m_nWidth, loaded.m_nDepth) * static_cast<size_t>(loaded.m_nHeight);
    GdiFlush();
    EXPECT_EQ(memcmp(copied.m_lpPixels, loaded.m_lpPixels, bytes), 0);
    if (loaded.m_lpMaskPixels) {
      EXPECT_EQ(memcmp(copied.m_lpMaskPixels, loaded.m_lpMaskPixels, bytes), 0);
    }
    // Mirroring did change something, so the comparison says something.
    EXPECT_NE(memcmp(plain.m_lpPixels, loaded.m_lpPixels, bytes), 0);
    if (c.depth == 8 || c.file == f8) {
      RGBQUAD a[256] = {}, b[256] = {};
      EXPECT_EQ(GetDIBColorTable(copied.GetDC(), 0, 256, a), 256u);
      EXPECT_EQ(GetDIBColorTable(loaded.GetDC(), 0, 256, b), 256u);
      EXPECT_EQ(memcmp(a, b, sizeof(a)), 0);
    }
  }
  // Nothing to copy from: nothing made.
  cGdiBitmap empty, target;
  EXPECT_EQ(target.CopyMirrored(empty, 32, 0), 0);
  EXPECT_EQ(target.GetDC(), nullptr);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(GdiBitmapTest, GridLinesFramesAndFills) {
  cGdiBitmap c;
  ASSERT_EQ(c.Create(80, 80, 32, 0), 1);
  EXPECT_EQ(Bgr(c, 40, 40), 0xFFFFFFu);  // made white
  c.DrawGrid(0, 0, 64, 64, 32, 32, RGB(0, 0, 0));
  EXPECT_EQ(c.m_hPen, nullptr);
  std::vector<int> columns, rows;
  for (int i = 0; i < 80; ++i) {
    if (Bgr(c, i, 10) == 0) columns.push_back(i);
    if (Bgr(c, 10, i) == 0) rows.push_back(i);
  }
  EXPECT_EQ(columns, (std::vector<int>{0, 32, 63, 64}));
  EXPECT_EQ(rows, (std::vector<int>{0, 32, 63, 64}));
  const BYTE bgr[3] = {1, 2, 3};
  c.Fill(bgr);
  EXPECT_EQ(Bgr(c, 79, 79), 0x030201u);
  ASSERT_EQ(c.SetPen(PS_SOLID, 1, RGB(255, 0, 0)), 1);
  c.FrameRect(10, 10, 20, 10);
  EXPECT_EQ(Bgr(c, 10, 10), 0xFF0000u);
  EXPECT_EQ(Bgr(c, 30, 20), 0xFF0000u);
  EXPECT_EQ(Bgr(c, 20, 20), 0xFF0000u);
  EXPECT_EQ(Bgr(c, 20, 15), 0x030201u);
  EXPECT_EQ(c.DeletePen(), 1);
  EXPECT_EQ(c.DeletePen(), 0);
  // A stretched copy: two source pixels become two by two each.
  BmpBytesSpec s = BmpSpec(2, 1, 8);
  s.Pixel = [](int x, int) { return static_cast<uint32_t>(x + 1); };
  cGdiBitmap src;
  ASSERT_EQ(src.Load(Write("pair.bmp", s).c_str(), 0, 0, 0, 0), 1);
  c.StretchBlt(0, 0, 4, 2, src, 0, 0, 2, 1, 0);
  EXPECT_EQ(Bgr(c, 1, 1), PaletteBgr(1));
  EXPECT_EQ(Bgr(c, 2, 0), PaletteBgr(2));
  EXPECT_EQ(Bgr(c, 4, 0), 0x030201u);
}

TEST_F(GdiBitmapTest, TextLinesAndFonts) {
  cGdiBitmap c;
  ASSERT_EQ(c.Create(60, 70, 32, 0), 1);
  c.MakeFont("MS Gothic", 0, 12);
  HFONT first = c.m_hFont;
  ASSERT_NE(first, nullptr);
  c.MakeFont("MS Gothic", 0, 14);
  EXPECT_EQ(GetObjectType(first), 0u);  // the old font went
  c.PutText(5, 5, "a\na", RGB(0, 0, 0), TRANSPARENT);
  auto firstInk = [&](int from, int to) {
    for (int y = from; y < to; ++y)
      for (int x = 0; x < 40; ++x)
        if (Bgr(c, x, y) != 0xFFFFFFu) return y;
    return -1;
  };
  int a1 = firstInk(0, 25), a2 = firstInk(25, 70);
  ASSERT_GE(a1, 5);
  EXPECT_EQ(a2 - a1, 20);
  c.Fill(RGB(0, 0, 0));
  StringPrintfAt(&c, 2, 2, "%d%s", 7, std::string(400, 'x').c_str());
  int white = 0;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) white += Bgr(c, x, y) == 0xFFFFFFu;
  EXPECT_GT(white, 5);
}
