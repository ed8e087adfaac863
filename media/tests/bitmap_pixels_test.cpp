#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/bitmap_file.h"
#include "media/bitmap_header.h"
#include "media/bitmap_pixels.h"
#include "media/draw_math.h"
#include "tools/testing/bit_field_bitmaps.h"
#include "tools/testing/bitmap_variants.h"
#include "tools/testing/damaged_bitmaps.h"
#include "tools/testing/run_length_bitmaps.h"

namespace {

void Put(std::vector<uint8_t>& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A bitmap file of `bits` bits; rows given top-down, padded here; a negative
// height stores them top-down.
std::vector<uint8_t> Bmp(int w, int h, int bits, const std::vector<uint8_t>& rowsTopDown,
                         const std::vector<uint32_t>& table, uint32_t compression = 0) {
  const int rowBytes = w * bits / 8, stride = (rowBytes + 3) & ~3, rows = h < 0 ? -h : h;
  std::vector<uint8_t> b = {'B', 'M'};
  Put(b, 54 + 4 * table.size() + stride * rows, 4);
  Put(b, 0, 4);
  Put(b, 54 + 4 * table.size(), 4);
  Put(b, 40, 4);
  Put(b, w, 4);
  Put(b, static_cast<uint32_t>(h), 4);
  Put(b, 1, 2);
  Put(b, bits, 2);
  Put(b, compression, 4);
  Put(b, stride * rows, 4);
  Put(b, 0, 4);
  Put(b, 0, 4);
  Put(b, table.size(), 4);
  Put(b, 0, 4);
  for (uint32_t c : table) Put(b, c, 4);
  for (int k = 0; k < rows; ++k) {
    const int y = h < 0 ? k : rows - 1 - k;
    b.insert(b.end(), rowsTopDown.begin() + y * rowBytes, rowsTopDown.begin() + (y + 1) * rowBytes);
    b.resize(b.size() + stride - rowBytes, 0);
  }
  return b;
}

// Every row of the picture, top row first.
std::vector<uint32_t> Argb(const BITMAPPIXELS& pic) {
  std::vector<uint32_t> all(static_cast<size_t>(pic.nWidth) * pic.nHeight);
  for (int y = 0; y < pic.nHeight; ++y) PictureRowArgb(pic, y, all.data() + static_cast<size_t>(y) * pic.nWidth);
  return all;
}

TEST(BitmapPixels, ReadsIndexedAndTrueColourRowsInPictureOrder) {
  // 3 x 2, 8 bits, bottom-up with a table of three entries: index 3 is past it.
  const std::vector<uint8_t> indexed = Bmp(3, 2, 8, {0, 1, 2, 2, 1, 3}, {0x112233, 0xFF00FF, 0x00ABCD});
  BITMAPPIXELS pic;
  ASSERT_EQ(1, DecodeBitmapPixels(indexed.data(), indexed.size(), &pic));
  EXPECT_EQ(3, pic.nWidth);
  EXPECT_EQ(2, pic.nHeight);
  EXPECT_EQ((std::vector<uint32_t>{0xFF112233, 0xFFFF00FF, 0xFF00ABCD, 0xFF00ABCD, 0xFFFF00FF, 0xFF000000}), Argb(pic));

  // 2 x 2, 24 bits (blue, green, red), stored top-down.
  const std::vector<uint8_t> rgb = Bmp(2, -2, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {});
  ASSERT_EQ(1, DecodeBitmapPixels(rgb.data(), rgb.size(), &pic));
  EXPECT_EQ((std::vector<uint32_t>{0xFF030201, 0xFF060504, 0xFF090807, 0xFF0C0B0A}), Argb(pic));
}

// Whatever the check refuses gives no pixels; every depth it takes does
// (pictures of other depths and layouts: ValidLayoutsGiveTheirColours).
TEST(BitmapPixels, RefusesWhatTheCheckRefuses) {
  const std::vector<uint8_t> good = Bmp(4, 4, 8, std::vector<uint8_t>(16, 1), {0, 0xFFFFFF});
  std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  std::vector<uint8_t> rle = Bmp(4, 4, 8, std::vector<uint8_t>(16, 1), {0, 0xFFFFFF}, 1);
  std::vector<uint8_t> noMark = good;
  noMark[0] = 'X';
  const std::vector<uint8_t>* refused[] = {&cut, &rle, &noMark};
  BITMAPPIXELS pic;
  for (const std::vector<uint8_t>* file : refused) {
    EXPECT_EQ(0, DecodeBitmapPixels(file->data(), file->size(), &pic));
    EXPECT_TRUE(pic.Dib.Rows.empty());
    EXPECT_EQ(0, pic.nWidth);
  }
  EXPECT_EQ(1, DecodeBitmapPixels(good.data(), good.size(), &pic));
  EXPECT_EQ(1, pic.bIndexed);
  std::vector<uint8_t> sixteen = Bmp(2, 2, 16, std::vector<uint8_t>(8, 0xFF), {});
  ASSERT_EQ(1, DecodeBitmapPixels(sixteen.data(), sixteen.size(), &pic));
  EXPECT_EQ(0, pic.bIndexed);
  EXPECT_EQ(std::vector<uint32_t>(4, 0xFFFFFFFF), Argb(pic));
}

// Pictures of 1, 4 and 16 bits, 32 bits plain and in fields, the core
// header: each gives the colours its fields and table hold.
TEST(BitmapPixels, ValidLayoutsGiveTheirColours) {
  for (const TWINNEDBITMAP& t : LayoutTestBitmaps()) {
    SCOPED_TRACE(t.strName);
    BITMAPPIXELS pic;
    ASSERT_EQ(1, DecodeBitmapPixels(t.Bytes.data(), t.Bytes.size(), &pic));
    std::vector<uint32_t> want;
    for (uint32_t c : t.Colours) want.push_back(0xFF000000u | c);
    EXPECT_EQ(want, Argb(pic));
  }
}

TEST(BitmapPixels, TexelsNarrowEachChannelAndKeyToTransparentBlack) {
  const uint32_t row[] = {0xFFFF00FF, 0xFF000000, 0xFFFFFFFF, 0xFF070408, 0xFF7F8081};
  uint32_t argb[5];
  ArgbRowToTexels(row, 5, 0xFFFF00FF, TEXEL_A8R8G8B8, 1, argb);
  EXPECT_EQ(0u, argb[0]);
  EXPECT_EQ(0xFF000000u, argb[1]);
  EXPECT_EQ(0xFF7F8081u, argb[4]);
  uint16_t a1[5];
  ArgbRowToTexels(row, 5, 0xFFFF00FF, TEXEL_A1R5G5B5, 1, a1);
  EXPECT_EQ(0, a1[0]);
  EXPECT_EQ(0x8000, a1[1]);
  EXPECT_EQ(0xFFFF, a1[2]);
  // 7 * 31 / 255 = 0.85 rounds up, 4 -> 0.49 down, 8 -> 0.97 up; 127 -> 15.43, 128 -> 15.56, 129 -> 15.68.
  EXPECT_EQ(0x8000 | (1 << 10) | (0 << 5) | 1, a1[3]);
  EXPECT_EQ(0x8000 | (15 << 10) | (16 << 5) | 16, a1[4]);
  // Cut to the high bits instead.
  ArgbRowToTexels(row, 5, 0xFFFF00FF, TEXEL_A1R5G5B5, 0, a1);
  EXPECT_EQ(0, a1[0]);
  EXPECT_EQ(0x8000 | 1, a1[3]);
  EXPECT_EQ(0x8000 | (15 << 10) | (16 << 5) | 16, a1[4]);
  // Without a key, the key's colour is a colour like any other.
  ArgbRowToTexels(row, 1, 0, TEXEL_A1R5G5B5, 1, a1);
  EXPECT_EQ(0xFC1F, a1[0]);
}

}  // namespace

TEST(BitmapPixels, CutAndLyingFilesAreDamaged) {
  for (const DAMAGEDBITMAP& d : DamagedTestBitmaps()) {
    ASSERT_TRUE(WriteBytesTo("damaged_pixels.bmp", d.Bytes));
    BMPHEADER header;
    int check = -1;
    EXPECT_EQ(ReadBitmapHeader("damaged_pixels.bmp", &header, &check), 0) << d.strName;
    EXPECT_EQ(check, BITMAPFILE_DAMAGED) << d.strName;
    BITMAPPIXELS pixels;
    EXPECT_EQ(ReadBitmapPixels("damaged_pixels.bmp", &pixels), 0) << d.strName;
    EXPECT_EQ(DecodeBitmapPixels(d.Bytes.data(), d.Bytes.size(), &pixels), 0) << d.strName;
  }
  remove("damaged_pixels.bmp");
}

// Every form of a valid file gives the same picture, top row first, and the
// header reader the null back end sizes its records by gives its size.
TEST(BitmapPixels, ValidVariantsGiveThePicture) {
  using namespace bitmap_variants;
  for (const BITMAPVARIANT& v : VariantTestBitmaps()) {
    ASSERT_TRUE(WriteBytesTo("variant_pixels.bmp", v.Bytes));
    BMPHEADER header;
    ASSERT_EQ(ReadBitmapHeader("variant_pixels.bmp", &header), 1) << v.strName;
    EXPECT_EQ(header.nWidth, kWidth) << v.strName;
    EXPECT_EQ(header.nHeight, kHeight) << v.strName;
    BITMAPPIXELS pic;
    ASSERT_EQ(ReadBitmapPixels("variant_pixels.bmp", &pic), 1) << v.strName;
    const std::vector<uint32_t> argb = Argb(pic);
    ASSERT_EQ(argb.size(), size_t(kWidth * kHeight)) << v.strName;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        EXPECT_EQ(argb[y * kWidth + x], 0xFF000000u | ColourAt(v.nBitCount, x, y)) << v.strName << " " << x << "," << y;
  }
  remove("variant_pixels.bmp");
}

// Run-length files give their picture too, what the runs skip at entry 0,
// the wide ones with the longest codes as well; one whose few bytes claim
// sides larger than the drawing shows is refused from its header, nothing
// of it unpacked.
TEST(BitmapPixels, RunLengthFilesGiveThePicture) {
  using namespace bitmap_variants;
  for (const RUNLENGTHBITMAP& r : RunLengthTestBitmaps()) {
    SCOPED_TRACE(r.strName);
    ASSERT_TRUE(WriteBytesTo("runs_pixels.bmp", r.Bytes));
    BMPHEADER header;
    ASSERT_EQ(ReadBitmapHeader("runs_pixels.bmp", &header), 1);
    EXPECT_EQ(header.nWidth, kWidth);
    EXPECT_EQ(header.nHeight, kHeight);
    BITMAPPIXELS pic;
    ASSERT_EQ(ReadBitmapPixels("runs_pixels.bmp", &pic), 1);
    EXPECT_EQ(pic.bIndexed, 0) << "the system's loader narrows unpacked runs as true colour";
    const std::vector<uint32_t> argb = Argb(pic);
    ASSERT_EQ(argb.size(), size_t(kWidth * kHeight));
    for (size_t i = 0; i < argb.size(); ++i) EXPECT_EQ(argb[i], 0xFF000000u | TableColour(r.Picture[i])) << i;
  }
  for (const TWINNEDBITMAP& t : WideRunLengthBitmaps()) {
    SCOPED_TRACE(t.strName);
    BITMAPPIXELS pic;
    ASSERT_EQ(DecodeBitmapPixels(t.Bytes.data(), t.Bytes.size(), &pic), 1);
    const std::vector<uint32_t> argb = Argb(pic);
    ASSERT_EQ(argb.size(), t.Colours.size());
    int differ = 0;
    for (size_t i = 0; i < argb.size(); ++i)
      if (argb[i] != (0xFF000000u | t.Colours[i]) && differ++ < 5) ADD_FAILURE() << "pixel " << i;
  }
  std::vector<uint8_t> vast = run_length::File(8, 40, run_length::Codes({0, 1}), 20000, 20000);
  ASSERT_EQ(vast.size(), 1080u);
  ASSERT_TRUE(WriteBytesTo("runs_pixels.bmp", vast));
  SetLargestBitmapSides(kLargestDirectDrawSide, kLargestDirectDrawSide);
  BMPHEADER header;
  int check = -1;
  EXPECT_EQ(ReadBitmapHeader("runs_pixels.bmp", &header, &check), 0);
  EXPECT_EQ(check, BITMAPFILE_TOO_LARGE);
  BITMAPPIXELS pic;
  EXPECT_EQ(ReadBitmapPixels("runs_pixels.bmp", &pic, &check), 0);
  EXPECT_EQ(check, BITMAPFILE_TOO_LARGE);
  EXPECT_TRUE(pic.Dib.Rows.empty());
  SetLargestBitmapSides(0, 0);
  remove("runs_pixels.bmp");
}
