#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/toolkit/bmp_image.h"
#include "editor/toolkit/gdi_palette.h"
#include "foundation/bitmap_file.h"
#include "tools/testing/bit_field_bitmaps.h"
#include "tools/testing/bitmap_variants.h"
#include "tools/testing/bmp_bytes.h"
#include "tools/testing/damaged_bitmaps.h"
#include "tools/testing/run_length_bitmaps.h"

namespace {

// A top-down image of the decoded file, rows stride bytes apart.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& file, BMPHEADER* h, size_t* stride) {
  EXPECT_EQ(ParseBmpHeader(file.data(), file.size(), h), BMP_OK);
  *stride = BmpRowBytes(h->nWidth, h->nBitCount);
  std::vector<uint8_t> image(*stride * h->nHeight, 0xCD);
  CopyBmpRows(*h, file.data(), image.data(), *stride);
  return image;
}
}  // namespace

TEST(BmpImageTest, HeaderChecks) {
  auto withField = [](std::vector<uint8_t> b, size_t at, uint32_t v, int bytes) {
    PutLe(b, at, v, bytes);
    return b;
  };
  const auto plain8 = MakeBmpBytes(BmpSpec(3, 2, 8));
  BmpBytesSpec fields = BmpSpec(2, 2, 32);
  fields.nCompression = 3;
  fields.nInfoSize = 52;  // the three fields inside the header
  auto bitFields = MakeBmpBytes(fields);
  PutLe(bitFields, 54, 0x00FF0000u, 4);
  PutLe(bitFields, 58, 0x0000FF00u, 4);
  PutLe(bitFields, 62, 0x000000FFu, 4);
  BmpBytesSpec v5 = BmpSpec(2, 2, 24);
  v5.nInfoSize = 124;
  struct {
    const char* name;
    std::vector<uint8_t> bytes;
    int result;
  } cases[] = {
      {"8-bit", plain8, BMP_OK},
      {"24-bit", MakeBmpBytes(BmpSpec(5, 3, 24)), BMP_OK},
      {"32-bit", MakeBmpBytes(BmpSpec(2, 2, 32)), BMP_OK},
      {"V5 header", MakeBmpBytes(v5), BMP_OK},
      {"32-bit fields in the usual places", bitFields, BMP_OK},
      {"other fields", withField(bitFields, 54, 0x7C00u, 4), BMP_UNSUPPORTED},
      {"16-bit", MakeBmpBytes(BmpSpec(4, 2, 16)), BMP_UNSUPPORTED},
      {"4-bit", MakeBmpBytes(BmpSpec(4, 2, 4)), BMP_UNSUPPORTED},
      {"run-length", withField(plain8, 30, 1, 4), BMP_UNSUPPORTED},
      {"core header", withField(plain8, 14, 12, 4), BMP_UNSUPPORTED},
      {"signature", withField(plain8, 0, 'X', 1), BMP_UNREADABLE},
      {"truncated rows", std::vector<uint8_t>(plain8.begin(), plain8.end() - 1), BMP_DAMAGED},
      {"truncated header", std::vector<uint8_t>(plain8.begin(), plain8.begin() + 30), BMP_DAMAGED},
      {"no width", withField(plain8, 18, 0, 4), BMP_UNREADABLE},
      {"negative width", withField(plain8, 18, 0xFFFFFFFFu, 4), BMP_UNREADABLE},
      {"no height", withField(plain8, 22, 0, 4), BMP_UNREADABLE},
      {"absurd width", withField(plain8, 18, 100000, 4), BMP_DAMAGED},
      {"lowest height", withField(plain8, 22, 0x80000000u, 4), BMP_DAMAGED},
      {"pixels inside the header", withField(plain8, 10, 20, 4), BMP_DAMAGED},
      {"pixels past the end", withField(plain8, 10, 0xFFFFFFF0u, 4), BMP_DAMAGED},
      {"empty", {}, BMP_DAMAGED},
  };
  for (auto& c : cases) {
    BMPHEADER h;
    EXPECT_EQ(ParseBmpHeader(c.bytes.data(), c.bytes.size(), &h), c.result) << c.name;
  }
  BMPHEADER h;
  ASSERT_EQ(ParseBmpHeader(plain8.data(), plain8.size(), &h), BMP_OK);
  EXPECT_EQ(h.nWidth, 3);
  EXPECT_EQ(h.nHeight, 2);
  EXPECT_EQ(h.nRowBytes, 4u);
  EXPECT_EQ(h.nColourCount, 256u);
  EXPECT_EQ(h.nPixelOffset, 14u + 40 + 1024);
  EXPECT_EQ(h.bTopDown, 0);
}

TEST(BmpImageTest, CutAndLyingFilesAreDamaged) {
  for (const DAMAGEDBITMAP& d : DamagedTestBitmaps()) {
    BMPHEADER h;
    EXPECT_EQ(ParseBmpHeader(d.Bytes.data(), d.Bytes.size(), &h), BMP_DAMAGED) << d.strName;
    ASSERT_TRUE(WriteBytesTo("damaged_palette.bmp", d.Bytes));
    uint8_t table[256][4];
    int check = 0;
    EXPECT_EQ(ReadBmpPalette(table, "damaged_palette.bmp", &check), 0) << d.strName;
    EXPECT_EQ(check, BITMAPFILE_DAMAGED) << d.strName;
  }
  remove("damaged_palette.bmp");
}

// Every valid form of a file gives the same picture and colour table.
TEST(BmpImageTest, ValidVariantsGiveThePicture) {
  using namespace bitmap_variants;
  for (const BITMAPVARIANT& v : VariantTestBitmaps()) {
    SCOPED_TRACE(v.strName);
    BMPHEADER h;
    size_t stride = 0;
    const std::vector<uint8_t> image = Decode(v.Bytes, &h, &stride);
    ASSERT_EQ(h.nWidth, kWidth);
    ASSERT_EQ(h.nHeight, kHeight);
    const int bpp = v.nBitCount / 8;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint8_t* p = &image[y * stride + x * bpp];
        const uint32_t got = bpp == 1 ? p[0] : uint32_t(p[0] | p[1] << 8 | p[2] << 16);
        EXPECT_EQ(got, bpp == 1 ? uint32_t(IndexAt(x, y)) : ColourAt(24, x, y)) << x << "," << y;
      }
    if (v.nBitCount != 8) continue;
    ASSERT_TRUE(WriteBytesTo("variant_palette.bmp", v.Bytes));
    uint8_t table[256][4];
    int check = -1;
    ASSERT_EQ(ReadBmpPalette(table, "variant_palette.bmp", &check), 1);
    EXPECT_EQ(check, BITMAPFILE_OK);
    for (int i = 0; i < 256; ++i)
      EXPECT_EQ(uint32_t(table[i][0] | table[i][1] << 8 | table[i][2] << 16), TableColour(i)) << i;
  }
  remove("variant_palette.bmp");
}

// A palette file says what is wrong with it: missing, damaged, or there but
// no bitmap with a colour table.
TEST(GdiPaletteTest, APaletteFileThatCannotBeTakenSaysWhy) {
  const std::vector<uint8_t> plain = MakeBmpBytes(BmpSpec(4, 4, 8));
  std::vector<uint8_t> deep = plain;
  PutLe(deep, 28, 64, 2);
  struct {
    const char* name;
    std::vector<uint8_t> bytes;
    int check;
  } cases[] = {
      {"64 bits", deep, BITMAPFILE_FOREIGN},
      {"24 bits: no table", MakeBmpBytes(BmpSpec(4, 4, 24)), BITMAPFILE_FOREIGN},
      {"no bitmap", {'G', 'I', 'F', '8', '9', 'a'}, BITMAPFILE_FOREIGN},
      {"cut", std::vector<uint8_t>(plain.begin(), plain.begin() + 100), BITMAPFILE_DAMAGED},
  };
  uint8_t table[256][4];
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteBytesTo("foreign_palette.bmp", c.bytes));
    int check = -1;
    EXPECT_EQ(ReadBmpPalette(table, "foreign_palette.bmp", &check), 0) << c.name;
    EXPECT_EQ(check, c.check) << c.name;
  }
  remove("foreign_palette.bmp");
  int check = -1;
  EXPECT_EQ(ReadBmpPalette(table, "no_such_palette.bmp", &check), 0);
  EXPECT_EQ(check, BITMAPFILE_MISSING);
}

TEST(BmpImageTest, RowsArePaddedAndEitherWayUp) {
  for (int topDown = 0; topDown <= 1; ++topDown) {
    for (int bits : {8, 24, 32}) {
      SCOPED_TRACE(std::to_string(bits) + (topDown ? " top-down" : " bottom-up"));
      BmpBytesSpec s = BmpSpec(5, 3, bits);
      s.bTopDown = topDown;
      s.Pixel = [](int x, int y) { return static_cast<uint32_t>(0x10 * y + x + 1) * 0x01010101u; };
      BMPHEADER h;
      size_t stride = 0;
      auto image = Decode(MakeBmpBytes(s), &h, &stride);
      EXPECT_EQ(h.bTopDown, topDown);
      int bpp = bits / 8;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(image[y * stride + x * bpp], 0x10 * y + x + 1) << x << "," << y;
    }
  }
}

TEST(BmpImageTest, MirroredCells) {
  // A 100-pixel strip with 32-pixel cells: three cells turn, the last 4 pixels stay.
  const int w = 100, h = 2;
  std::vector<uint8_t> strip(w * h);
  for (int i = 0; i < w * h; ++i) strip[i] = static_cast<uint8_t>(i % w);
  MirrorBmpCells(strip.data(), w, w, h, 1, 32, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < 96; ++x) EXPECT_EQ(strip[y * w + x], (x / 32) * 32 + 31 - x % 32) << x;
    for (int x = 96; x < 100; ++x) EXPECT_EQ(strip[y * w + x], x);
  }
  // Both sizes: each whole cell turns by half a turn; 3-byte pixels move whole.
  const int cw = 3, ch = 3, W = 7, H = 3;
  std::vector<uint8_t> rgb(W * H * 3);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      for (int k = 0; k < 3; ++k) rgb[(y * W + x) * 3 + k] = static_cast<uint8_t>(y * 16 + x + k * 100);
  auto turned = rgb;
  MirrorBmpCells(turned.data(), W * 3, W, H, 3, cw, ch);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      int sx = x < 6 ? (x / cw) * cw + cw - 1 - x % cw : x;
      int sy = x < 6 ? ch - 1 - y : y;
      for (int k = 0; k < 3; ++k) EXPECT_EQ(turned[(y * W + x) * 3 + k], rgb[(sy * W + sx) * 3 + k]) << x << "," << y;
    }
  // The height only: row strips turn upside down, the rest stays.
  std::vector<uint8_t> rows = {1, 2, 3, 4, 5};
  MirrorBmpCells(rows.data(), 1, 1, 5, 1, 0, 2);
  EXPECT_EQ(rows, (std::vector<uint8_t>{2, 1, 4, 3, 5}));
  MirrorBmpCells(rows.data(), 1, 1, 5, 1, 0, 0);
  EXPECT_EQ(rows, (std::vector<uint8_t>{2, 1, 4, 3, 5}));
}

TEST(BmpImageTest, MasksAndTheTransparentColour) {
  const uint8_t image8[] = {0, 5, 255, 0};
  uint8_t mask8[4];
  MakeBmpMask8(image8, mask8, 4, 4, 1, 0, 9);
  EXPECT_EQ(std::vector<uint8_t>(mask8, mask8 + 4), (std::vector<uint8_t>{255, 9, 9, 255}));
  // Bytes 0, 1, 2 of the colour are red, green, blue; pixels store blue first.
  const uint32_t green177 = 0u | 177u << 8 | 0u << 16;
  const uint32_t red = 255u;
  uint8_t pixels[] = {0, 177, 0, 7, /**/ 0, 0, 255, 8, /**/ 255, 0, 0, 9};
  uint8_t mask[12];
  MakeBmpMaskRgb(pixels, mask, 12, 3, 1, 4, green177);
  EXPECT_EQ(std::vector<uint8_t>(mask, mask + 12), (std::vector<uint8_t>{255, 255, 255, 7, 0, 0, 0, 8, 0, 0, 0, 9}));
  EXPECT_EQ(IsBmpTransparent(pixels + 4, red), 1);
  EXPECT_EQ(IsBmpTransparent(pixels + 8, red), 0);
  BlackenBmpTransparent(pixels, 12, 3, 1, 4, red);
  EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 12), (std::vector<uint8_t>{0, 177, 0, 7, 0, 0, 0, 8, 255, 0, 0, 9}));
  uint8_t rgb24[] = {0, 177, 0, 1, 2, 3};
  BlackenBmpTransparent(rgb24, 6, 2, 1, 3, green177);
  EXPECT_EQ(std::vector<uint8_t>(rgb24, rgb24 + 6), (std::vector<uint8_t>{0, 0, 0, 1, 2, 3}));
}

TEST(BmpImageTest, ColourTables) {
  uint8_t table[256][4];
  BmpBytesSpec s = BmpSpec(2, 2, 8);
  s.Colour = [](int i) { return static_cast<uint32_t>(i) << 16 | 0x80; };
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } files[] = {
      {"40-byte header", MakeBmpBytes(s)},
      {"124-byte header, run-length rows",
       run_length::File(8, 124, run_length::Codes({2, 9, 0, 0, 2, 9, 0, 1}), 2, 2, s.Colour)},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    std::vector<uint8_t> bytes = f.bytes;
    memset(table, 0xEE, sizeof(table));
    ASSERT_EQ(ReadBmpColourTable(bytes.data(), bytes.size(), int64_t(bytes.size()), table), BITMAPFILE_OK);
    EXPECT_EQ(table[77][2], 77);
    EXPECT_EQ(table[77][0], 0x80);
    // A table of fewer colours: the entries it lacks are black.
    PutLe(bytes, 46, 10, 4);
    ASSERT_EQ(ReadBmpColourTable(bytes.data(), bytes.size(), int64_t(bytes.size()), table), BITMAPFILE_OK);
    EXPECT_EQ(table[9][2], 9);
    EXPECT_EQ(table[10][2], 0);
    EXPECT_EQ(table[10][0], 0);
  }
  auto rgb = MakeBmpBytes(BmpSpec(2, 2, 24));
  EXPECT_EQ(ReadBmpColourTable(rgb.data(), rgb.size(), int64_t(rgb.size()), table), BITMAPFILE_FOREIGN);
  EXPECT_EQ(ReadBmpColourTable(rgb.data(), 20, 20, table), BITMAPFILE_DAMAGED);
}

TEST(BmpImageTest, TheNearestColourIsTheLeastSquaredDistance) {
  uint8_t palette[256][4] = {};
  for (auto& e : palette) memset(e, 200, 4);
  const uint8_t a[4] = {10, 10, 10, 0}, b[4] = {0, 0, 22, 0};
  memcpy(palette[3], a, 4);
  memcpy(palette[4], b, 4);
  memcpy(palette[9], a, 4);
  // From (0, 0, 0): a is 300 away, b 484; by the sum of the differences (30, 22) b would win.
  const uint8_t black[3] = {0, 0, 0};
  EXPECT_EQ(NearestColourIndex(palette, black, 0, 255, -1), 3) << "the lowest of equal entries";
  EXPECT_EQ(NearestColourIndex(palette, black, 0, 255, 3), 9) << "the skipped entry is never chosen";
  EXPECT_EQ(NearestColourIndex(palette, black, 5, 255, -1), 9) << "only from the first entry on";
  const uint8_t near_b[3] = {0, 0, 20};
  EXPECT_EQ(NearestColourIndex(palette, near_b, 0, 255, -1), 4);
  const uint8_t exact[3] = {200, 200, 200};
  EXPECT_EQ(NearestColourIndex(palette, exact, 0, 255, -1), 0);
  EXPECT_EQ(NearestColourIndex(palette, exact, 0, 8, 0), 1);
}

// A 24-bit sheet loaded as 8 bits: each colour its nearest entry, the
// transparent colour the transparent index, which nothing else may take.
TEST(BmpImageTest, ReducedToAColourTable) {
  uint8_t table[256][4] = {};
  for (int i = 0; i < 256; ++i) {
    const uint8_t grey[4] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
    memcpy(table[i], grey, 4);
  }
  const uint32_t magenta = 255u | 0u << 8 | 255u << 16;  // red, green, blue in bytes 0, 1, 2
  // Rows of 3 pixels, 24 bits (blue, green, red), 12 bytes apart.
  const uint8_t image[2][12] = {{255, 0, 255, 90, 90, 90, 0, 0, 0, 0xAA, 0xAA, 0xAA},
                                {7, 7, 7, 255, 0, 255, 200, 210, 190, 0xAA, 0xAA, 0xAA}};
  uint8_t out[2][4];
  memset(out, 0xEE, sizeof(out));
  ReduceBmpToTable(image[0], 12, 3, 2, 3, table, magenta, 7, out[0], 4);
  EXPECT_EQ(std::vector<uint8_t>(out[0], out[0] + 4), (std::vector<uint8_t>{7, 90, 0, 0xEE}));
  // Grey 7 is opaque: the entry beside the transparent one.
  EXPECT_EQ(std::vector<uint8_t>(out[1], out[1] + 4), (std::vector<uint8_t>{6, 7, 200, 0xEE}));
}

// A palette picture under the old core header, which the game reads too:
// its table in entries of three bytes.
TEST(GdiPaletteTest, APalettePictureUnderTheCoreHeader) {
  BmpBytesSpec s = BmpSpec(16, 24, 8);
  s.Colour = [](int i) { return bitmap_variants::TableColour(i) | 0xEE000000u; };
  ASSERT_TRUE(WriteBytesTo("core_palette.bmp", bit_fields::AsCoreHeader(MakeBmpBytes(s), 8)));
  uint8_t table[256][4];
  memset(table, 0xEE, sizeof(table));
  int check = -1;
  EXPECT_EQ(ReadBmpPalette(table, "core_palette.bmp", &check), 1);
  EXPECT_EQ(check, BITMAPFILE_OK);
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(uint32_t(table[i][0] | table[i][1] << 8 | table[i][2] << 16 | table[i][3] << 24),
              bitmap_variants::TableColour(i))
        << i;
  remove("core_palette.bmp");
}

TEST(GdiPaletteTest, PaletteFileAndTransparentIndexes) {
  BmpBytesSpec s = BmpSpec(4, 4, 8);
  s.Colour = [](int i) { return i == 0 ? 0x00FF00FFu : i == 15 ? 0u : static_cast<uint32_t>(i * 0x010203); };
  ASSERT_TRUE(WriteBytesTo("gdi_palette_test.bmp", MakeBmpBytes(s)));
  ASSERT_EQ(LoadGdiPalette("gdi_palette_test.bmp"), 1);
  EXPECT_EQ(g_GdiPalette[0][0], 0xFF);
  EXPECT_EQ(g_GdiPalette[0][1], 0x00);
  EXPECT_EQ(g_GdiPalette[0][2], 0xFF);
  EXPECT_EQ(LoadGdiPalette("no_such_palette.bmp"), 0);
  EXPECT_EQ(g_GdiPalette[0][0], 0xFF);
  g_GdiTransIndex = 7;
  uint32_t magenta = 0x00FF00FF;
  SetGdiTransColor(&magenta);
  EXPECT_EQ(g_GdiTransColor, magenta);
  EXPECT_EQ(g_GdiTransIndex, 0);
  uint32_t none = 0x00123456;
  SetGdiTransColor(&none);
  EXPECT_EQ(g_GdiTransIndex, 0);  // no entry of that colour: the index stays
  const uint8_t black[3] = {0, 0, 0};
  SetGdiMaskIndex(black);
  EXPECT_EQ(g_GdiMaskIndex, 15);
  const uint32_t colour24 = 0x0000B100;
  SetGdiTransColor24(&colour24);
  EXPECT_EQ(g_GdiTransColor24, colour24);
  remove("gdi_palette_test.bmp");
}
