#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editor/toolkit/bmp_image.h"
#include "editor/toolkit/gdi_palette.h"
#include "foundation/bitmap_file.h"
#include "foundation/msgbox.h"
#include "tools/testing/bit_field_bitmaps.h"
#include "tools/testing/bitmap_variants.h"
#include "tools/testing/bmp_bytes.h"
#include "tools/testing/damaged_bitmaps.h"
#include "tools/testing/run_length_bitmaps.h"

namespace {

// The file's result through the layer's reader, and its picture top-down,
// rows stride bytes apart.
int ReadImageFile(const std::vector<uint8_t>& file, BOTTOMUPDIB* dib) {
  EXPECT_TRUE(WriteBytesTo("bmp_image_test.bmp", file));
  const int result = ReadBmpImage("bmp_image_test.bmp", dib);
  remove("bmp_image_test.bmp");
  return result;
}
std::vector<uint8_t> Decode(const std::vector<uint8_t>& file, BOTTOMUPDIB* dib, size_t* stride) {
  EXPECT_EQ(ReadImageFile(file, dib), BMP_OK);
  *stride = BmpRowBytes(dib->nWidth, dib->nBitCount);
  std::vector<uint8_t> image(*stride * dib->nHeight, 0xCD);
  CopyBmpRows(*dib, image.data(), *stride);
  return image;
}

// red << 16 | green << 8 | blue of each pixel, top row first: an 8-bit
// picture's through the colour table the reader kept.
std::vector<uint32_t> ColoursOf(const std::vector<uint8_t>& file) {
  BOTTOMUPDIB dib;
  size_t stride = 0;
  const std::vector<uint8_t> image = Decode(file, &dib, &stride);
  std::vector<uint32_t> colours;
  const int bpp = dib.nBitCount / 8;
  for (int y = 0; y < dib.nHeight; ++y)
    for (int x = 0; x < dib.nWidth; ++x) {
      const uint8_t* p = &image[y * stride + x * bpp];
      if (bpp == 1) p = &dib.Info[40 + 4 * size_t(*p)];
      colours.push_back(p[0] | p[1] << 8 | p[2] << 16);
    }
  return colours;
}

int BitCountOf(const std::vector<uint8_t>& file) { return file[14] == 12 ? file[24] : file[28]; }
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
  // Run-length rows of the variants' picture, and the same stream where no
  // loader takes it: rows from the top, no compressed size, other depths.
  const auto runs8 = run_length::File(8, 40, run_length::ImageProgramStream(8));
  const auto runs4 = run_length::File(4, 40, run_length::ImageProgramStream(4));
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
      {"32-bit fields in other places", withField(bitFields, 54, 0x7C00u, 4), BMP_OK},
      {"8-bit run-length", runs8, BMP_OK},
      {"core header", bit_fields::AsCoreHeader(plain8, 8), BMP_OK},
      {"16-bit", MakeBmpBytes(BmpSpec(4, 2, 16)), BMP_UNSUPPORTED},
      {"4-bit", MakeBmpBytes(BmpSpec(4, 2, 4)), BMP_UNSUPPORTED},
      {"1-bit", MakeBmpBytes(BmpSpec(4, 2, 1)), BMP_UNSUPPORTED},
      {"64-bit", withField(plain8, 28, 64, 2), BMP_UNSUPPORTED},
      {"4-bit core header", bit_fields::AsCoreHeader(MakeBmpBytes(BmpSpec(4, 2, 4)), 4), BMP_UNSUPPORTED},
      {"4-bit run-length", runs4, BMP_UNSUPPORTED},
      {"4-bit run-length from the top", withField(runs4, 22, uint32_t(-bitmap_variants::kHeight), 4), BMP_UNSUPPORTED},
      {"8-bit run-length from the top", withField(runs8, 22, uint32_t(-bitmap_variants::kHeight), 4), BMP_COMPRESSED},
      {"8-bit run-length without its size", withField(runs8, 34, 0, 4), BMP_COMPRESSED},
      {"run-length flag over stored rows, no size", withField(plain8, 30, 1, 4), BMP_COMPRESSED},
      {"24-bit run-length", withField(runs8, 28, 24, 2), BMP_COMPRESSED},
      {"8-bit bit fields", withField(plain8, 30, 3, 4), BMP_COMPRESSED},
      {"24-bit JPEG", withField(MakeBmpBytes(BmpSpec(4, 2, 24)), 30, 4, 4), BMP_COMPRESSED},
      {"32-bit fields not runs of bits", withField(bitFields, 54, 0x00FF00FFu, 4), BMP_COMPRESSED},
      {"wider than the layer's bitmaps", MakeBmpBytes(BmpSpec(kMaxBmpSide + 1, 1, 8)), BMP_TOO_LARGE},
      {"signature", withField(plain8, 0, 'X', 1), BMP_UNREADABLE},
      {"info header of 20 bytes", withField(plain8, 14, 20, 4), BMP_UNREADABLE},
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
    BOTTOMUPDIB dib;
    EXPECT_EQ(ReadImageFile(c.bytes, &dib), c.result) << c.name;
    EXPECT_EQ(dib.Rows.empty(), c.result != BMP_OK) << c.name;
    // The start alone, as the box's text is chosen, sorts the file as the
    // whole does.
    ASSERT_TRUE(WriteBytesTo("bmp_image_head.bmp", c.bytes));
    const char* want = c.result == BMP_OK            ? "otherwise"
                       : c.result == BMP_UNSUPPORTED ? kForeignBitmapText
                                                     : BmpResultText(c.result, "otherwise");
    EXPECT_STREQ(BmpFailureText("bmp_image_head.bmp", "otherwise"), want) << c.name;
  }
  remove("bmp_image_head.bmp");
  BOTTOMUPDIB dib;
  EXPECT_EQ(ReadBmpImage("no_such_picture.bmp", &dib), BMP_MISSING);
  ASSERT_EQ(ReadImageFile(plain8, &dib), BMP_OK);
  EXPECT_EQ(dib.nWidth, 3);
  EXPECT_EQ(dib.nHeight, 2);
  EXPECT_EQ(dib.nBitCount, 8);
  EXPECT_EQ(dib.nColourCount, 256);
  EXPECT_EQ(dib.Rows.size(), 8u);
}

// What the layer's boxes say of each result; a quiet load's caller names
// a picture of another depth by its kind.
TEST(BmpImageTest, ResultTexts) {
  EXPECT_STREQ(BmpResultText(BMP_UNSUPPORTED, "missing"),
               "%s の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。");
  EXPECT_STREQ(BmpResultText(BMP_COMPRESSED, "missing"),
               "%s の読み込みに失敗しました！\nこの圧縮形式には対応していません。\n圧縮しないビットマップで保存し直して下さい。");
  EXPECT_STREQ(BmpResultText(BMP_DAMAGED, "missing"), "%s が破損しています！");
  EXPECT_STREQ(BmpResultText(BMP_UNREADABLE, "missing"), "%s は読み込めない形式の画像です！");
  EXPECT_STREQ(BmpResultText(BMP_MISSING, "missing"), "missing");
  std::vector<uint8_t> topDownRuns = run_length::File(8, 40, run_length::ImageProgramStream(8));
  PutLe(topDownRuns, 22, uint32_t(-bitmap_variants::kHeight), 4);
  const struct {
    const char* file;
    std::vector<uint8_t> bytes;
    const char* text;
  } cases[] = {
      {"failure_runs.bmp", run_length::File(8, 40, run_length::ImageProgramStream(8)), "otherwise"},
      {"failure_top_down_runs.bmp", topDownRuns, kBmpCompressionText},
      {"failure_four.bmp", MakeBmpBytes(BmpSpec(4, 4, 4)), kForeignBitmapText},
      {"failure_short.bmp", {'B', 'M', 0, 0}, kDamagedFileGameText},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteBytesTo(c.file, c.bytes));
    EXPECT_STREQ(BmpFailureText(c.file, "otherwise"), c.text) << c.file;
    remove(c.file);
  }
  EXPECT_STREQ(BmpFailureText("failure_missing.bmp", "otherwise"), "otherwise");
}

// A picture wider or higher than the editor shows is refused by name from
// its header, before any of it is read or unpacked: a few bytes of runs
// claiming 40000 x 40000 would otherwise take 1.6 GB. The editor shows what
// the game shows, no more: sides of 16384, which the game's DirectDraw
// surfaces take and no Direct3D device it meets falls short of.
TEST(BmpImageTest, APictureLargerThanTheEditorShowsIsRefusedFromItsHeader) {
  UseEditorBitmapSides();
  using run_length::Codes;
  using run_length::File;
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    int result;
  } cases[] = {
      {"16384 x 1 run-length", File(8, 40, Codes({255, 4, 0, 1}), 16384, 1), BMP_OK},
      {"1 x 16384 run-length", File(8, 40, Codes({1, 4, 0, 1}), 1, 16384), BMP_OK},
      {"16385 x 1 run-length", File(8, 40, Codes({255, 4, 0, 1}), 16385, 1), BMP_TOO_LARGE},
      {"1 x 16385 run-length", File(8, 40, Codes({1, 4, 0, 1}), 1, 16385), BMP_TOO_LARGE},
      {"16385 x 1 stored", MakeBmpBytes(BmpSpec(16385, 1, 24)), BMP_TOO_LARGE},
      {"40000 x 40000 run-length", File(8, 40, Codes({0, 1}), 40000, 40000), BMP_TOO_LARGE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteBytesTo("vast_runs.bmp", c.bytes));
    BOTTOMUPDIB dib;
    EXPECT_EQ(ReadBmpImage("vast_runs.bmp", &dib), c.result);
    EXPECT_EQ(dib.Rows.empty(), c.result != BMP_OK);
    EXPECT_STREQ(BmpFailureText("vast_runs.bmp", "otherwise"), c.result == BMP_OK ? "otherwise" : kTooLargeBitmapText);
  }
  remove("vast_runs.bmp");
  EXPECT_STREQ(BmpResultText(BMP_TOO_LARGE, "missing"), "%s は大きすぎて表示できない画像です！");
  SetLargestBitmapSides(0, 0);
}

// Every picture the game draws at a depth the layer shows comes out as the
// game draws it: run-length 8-bit rows (what they skip at index 0), 32-bit
// fields in any place, rows either way up, the old core header.
TEST(BmpImageTest, ThePicturesTheGameDrawsAtTheLayersDepths) {
  for (const RUNLENGTHBITMAP& r : RunLengthTestBitmaps()) {
    if (r.nBitCount != 8) continue;
    SCOPED_TRACE(r.strName);
    std::vector<uint32_t> want;
    for (uint8_t i : r.Picture) want.push_back(bitmap_variants::TableColour(i));
    EXPECT_EQ(ColoursOf(r.Bytes), want);
  }
  std::vector<TWINNEDBITMAP> twinned = WideRunLengthBitmaps();
  for (const TWINNEDBITMAP& t : LayoutTestBitmaps()) twinned.push_back(t);
  for (const TWINNEDBITMAP& t : twinned) {
    SCOPED_TRACE(t.strName);
    const int bits = BitCountOf(t.Bytes);
    if (bits != 8 && bits != 24 && bits != 32) {
      BOTTOMUPDIB dib;
      EXPECT_EQ(ReadImageFile(t.Bytes, &dib), BMP_UNSUPPORTED);
      continue;
    }
    EXPECT_EQ(ColoursOf(t.Bytes), t.Colours);
  }
}

TEST(BmpImageTest, CutAndLyingFilesAreDamaged) {
  for (const DAMAGEDBITMAP& d : DamagedTestBitmaps()) {
    BOTTOMUPDIB dib;
    EXPECT_EQ(ReadImageFile(d.Bytes, &dib), BMP_DAMAGED) << d.strName;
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
    BOTTOMUPDIB dib;
    size_t stride = 0;
    const std::vector<uint8_t> image = Decode(v.Bytes, &dib, &stride);
    ASSERT_EQ(dib.nWidth, kWidth);
    ASSERT_EQ(dib.nHeight, kHeight);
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

// A palette file says what is wrong with it: missing, damaged, no bitmap the
// game reads, or neither a table of 8 bits nor the palette square.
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
      {"24 bits, smaller than the square", MakeBmpBytes(BmpSpec(16, 23, 24)), kPaletteSquareMissing},
      {"4 bits, narrower than the square", MakeBmpBytes(BmpSpec(15, 24, 4)), kPaletteSquareMissing},
      {"no bitmap", {'G', 'I', 'F', '8', '9', 'a'}, BITMAPFILE_FOREIGN},
      {"cut", std::vector<uint8_t>(plain.begin(), plain.begin() + 100), BITMAPFILE_DAMAGED},
  };
  uint8_t table[256][4];
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteBytesTo("foreign_palette.bmp", c.bytes));
    int check = -1;
    memset(table, 0xEE, sizeof(table));
    EXPECT_EQ(ReadBmpPalette(table, "foreign_palette.bmp", &check), 0) << c.name;
    EXPECT_EQ(check, c.check) << c.name;
    EXPECT_EQ(table[9][1], 0xEE) << c.name << ": the palette stays as it was";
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
      BOTTOMUPDIB dib;
      size_t stride = 0;
      auto image = Decode(MakeBmpBytes(s), &dib, &stride);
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

// An 8-bit palette picture gives its colour table, whatever its header and
// rows; a table of fewer colours leaves the entries it lacks black.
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
    ASSERT_TRUE(WriteBytesTo("colour_table.bmp", bytes));
    ASSERT_EQ(ReadBmpPalette(table, "colour_table.bmp"), 1);
    EXPECT_EQ(table[77][2], 77);
    EXPECT_EQ(table[77][0], 0x80);
    PutLe(bytes, 46, 10, 4);
    ASSERT_TRUE(WriteBytesTo("colour_table.bmp", bytes));
    ASSERT_EQ(ReadBmpPalette(table, "colour_table.bmp"), 1);
    EXPECT_EQ(table[9][2], 9);
    EXPECT_EQ(table[10][2], 0);
    EXPECT_EQ(table[10][0], 0);
  }
  remove("colour_table.bmp");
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

// A palette picture of any depth gives the palette the game takes from it:
// an 8-bit one its colour table; one of fewer or more bits, which has no
// table of 256 colours, the colours of its palette square (entry n at column
// n % 16 of row 8 + n / 16), as the game reads the palette on every screen
// of more colours. Never the black of entries a 4-bit table lacks. The
// transparent colour is the top-left pixel's either way.
TEST(GdiPaletteTest, APalettePictureOfAnyDepthGivesTheGamesPalette) {
  // Entry n of the square shows a colour of its own where the depth allows.
  const auto squareIndex = [](int x, int y) { return y < 8 || x >= 16 || y >= 24 ? 0 : (y - 8) * 16 + x; };
  const auto rgb24 = [](int n) { return n == 0 ? 0xFF00FFu : uint32_t(n) << 16 | uint32_t(255 - n) << 8 | uint32_t(n / 2); };
  const auto table16 = [](int i) { return i == 0 ? 0xFF00FFu : uint32_t(i * 16) << 16 | uint32_t(0x80 + i) << 8 | 0x40u; };
  struct Case {
    const char* name;
    BmpBytesSpec spec;
    std::function<uint32_t(int n)> entry;  // red << 16 | green << 8 | blue
  };
  std::vector<Case> cases;
  {
    BmpBytesSpec s = BmpSpec(16, 24, 8);
    s.Colour = [&](int i) { return rgb24((i * 7) % 256); };
    s.Pixel = [](int, int) { return 3; };  // the square is not read
    cases.push_back({"8 bits: the colour table", s, [&](int n) { return rgb24((n * 7) % 256); }});
  }
  {
    BmpBytesSpec s = BmpSpec(16, 24, 4);
    s.Colour = table16;
    s.Pixel = [&](int x, int y) { return static_cast<uint32_t>(squareIndex(x, y) % 16); };
    cases.push_back({"4 bits: the square", s, [&](int n) { return table16(n % 16); }});
  }
  {
    BmpBytesSpec s = BmpSpec(20, 30, 24);
    s.Pixel = [&](int x, int y) { return rgb24(squareIndex(x, y)); };
    cases.push_back({"24 bits, larger than the square", s, rgb24});
  }
  {
    BmpBytesSpec s = BmpSpec(16, 24, 16);
    // 5 bits a channel: red n / 8, green 31 - n / 8, blue n % 32.
    s.Pixel = [&](int x, int y) {
      const uint32_t n = static_cast<uint32_t>(squareIndex(x, y));
      return (n / 8) << 10 | (31 - n / 8) << 5 | n % 32;
    };
    cases.push_back({"16 bits: the square, channels widened", s, [](int n) {
                       const auto widen = [](uint32_t v) { return v << 3 | v >> 2; };
                       return widen(uint32_t(n) / 8) << 16 | widen(31 - uint32_t(n) / 8) << 8 | widen(uint32_t(n) % 32);
                     }});
  }
  {
    BmpBytesSpec s = BmpSpec(16, 24, 1);
    s.Colour = [](int i) { return i ? 0xFFFFFFu : 0xFF00FFu; };
    s.Pixel = [&](int x, int y) { return static_cast<uint32_t>(squareIndex(x, y) % 2); };
    cases.push_back({"1 bit: the square", s, [](int n) { return n % 2 ? 0xFFFFFFu : 0xFF00FFu; }});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteBytesTo("depth_palette.bmp", MakeBmpBytes(c.spec)));
    uint8_t table[256][4];
    memset(table, 0xEE, sizeof(table));
    int check = -1;
    uint32_t corner = 0xDEAD;
    ASSERT_EQ(ReadBmpPalette(table, "depth_palette.bmp", &check, &corner), 1);
    EXPECT_EQ(check, BITMAPFILE_OK);
    int wrong = 0;
    for (int n = 0; n < 256; ++n) {
      const uint32_t got = uint32_t(table[n][2]) << 16 | uint32_t(table[n][1]) << 8 | table[n][0];
      if (got != c.entry(n) && ++wrong <= 3) ADD_FAILURE() << "entry " << n << ": " << std::hex << got;
    }
    EXPECT_EQ(wrong, 0);
    // Bytes blue, green, red of the top-left pixel: index 3 of the 8-bit
    // picture, the colour of entry 0 in the others.
    const uint8_t* top = table[c.spec.nBitCount == 8 ? 3 : 0];
    EXPECT_EQ(corner, uint32_t(top[0] | top[1] << 8 | top[2] << 16));
  }
  remove("depth_palette.bmp");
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
