#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/bitmap_file.h"
#include "foundation/msgbox.h"
#include "tools/testing/bit_field_bitmaps.h"
#include "tools/testing/bitmap_variants.h"
#include "tools/testing/damaged_bitmaps.h"
#include "tools/testing/run_length_bitmaps.h"

namespace {

int CheckWritten(const std::vector<uint8_t>& bytes, BITMAPFILELAYOUT* layout) {
  const char* path = "bitmap_file_test.bmp";
  EXPECT_TRUE(WriteBytesTo(path, bytes));
  const int check = CheckBitmapFile(path, layout);
  remove(path);
  return check;
}

// The bytes in a buffer of their exact size: a read past the file's end is
// a read past the buffer.
std::unique_ptr<uint8_t[]> Exact(const std::vector<uint8_t>& bytes) {
  std::unique_ptr<uint8_t[]> b(new uint8_t[bytes.size() + !bytes.size()]);
  if (!bytes.empty()) memcpy(b.get(), bytes.data(), bytes.size());
  return b;
}

}  // namespace

TEST(BitmapFileTest, CutAndLyingFilesAreDamaged) {
  for (const DAMAGEDBITMAP& d : DamagedTestBitmaps()) {
    BITMAPFILELAYOUT layout;
    EXPECT_EQ(CheckBitmapBytes(d.Bytes.data(), d.Bytes.size(), static_cast<int64_t>(d.Bytes.size()), &layout),
              BITMAPFILE_DAMAGED)
        << d.strName;
    EXPECT_EQ(layout.nWidth, 0) << d.strName;
    EXPECT_EQ(CheckWritten(d.Bytes, nullptr), BITMAPFILE_DAMAGED) << d.strName;
  }
}

TEST(BitmapFileTest, SoundFilesGiveTheirLayout) {
  for (const DAMAGEDBITMAP& s : SoundTestBitmaps()) {
    BITMAPFILELAYOUT l;
    ASSERT_EQ(CheckWritten(s.Bytes, &l), BITMAPFILE_OK) << s.strName;
    const bool indexed = s.strName.rfind("8-bit", 0) == 0;
    EXPECT_EQ(l.nWidth, 5);
    EXPECT_EQ(l.nHeight, 3);
    EXPECT_EQ(l.bTopDown, s.strName.find("top-down") != std::string::npos ? 1 : 0) << s.strName;
    EXPECT_EQ(l.nColourOffset, 54);
    EXPECT_EQ(l.nColourCount, indexed ? 256 : 0);
    EXPECT_EQ(l.nRowBytes, indexed ? 8 : 16);
    EXPECT_EQ(l.nPixelOffset + l.nPixelBytes, static_cast<int64_t>(s.Bytes.size())) << s.strName;
    // Only the start of the file in hand: the rest is taken on the size.
    EXPECT_EQ(CheckBitmapBytes(s.Bytes.data(), l.nPixelOffset, l.nFileSize, nullptr), BITMAPFILE_OK) << s.strName;
    EXPECT_EQ(CheckBitmapBytes(s.Bytes.data(), l.nPixelOffset, l.nFileSize - 1, nullptr), BITMAPFILE_DAMAGED);
  }
}

// The rows decide whether a file holds its picture: the file size and the
// image size are hints that writers leave 0 or get wrong, and nothing reads
// by them.
TEST(BitmapFileTest, ValidVariantsHoldTheirRows) {
  for (const BITMAPVARIANT& v : VariantTestBitmaps()) {
    BITMAPFILELAYOUT l;
    ASSERT_EQ(CheckWritten(v.Bytes, &l), BITMAPFILE_OK) << v.strName;
    EXPECT_EQ(l.nWidth, bitmap_variants::kWidth) << v.strName;
    EXPECT_EQ(l.nHeight, bitmap_variants::kHeight) << v.strName;
    EXPECT_EQ(l.nBitCount, v.nBitCount) << v.strName;
    EXPECT_EQ(l.bTopDown, v.strName.find("top-down") != std::string::npos ? 1 : 0) << v.strName;
    EXPECT_EQ(l.nPixelBytes, l.nRowBytes * l.nHeight) << v.strName;
    EXPECT_LE(l.nPixelOffset + l.nPixelBytes, l.nFileSize) << v.strName;
    // One row short is still a cut file.
    EXPECT_EQ(CheckBitmapBytes(v.Bytes.data(), v.Bytes.size(), l.nPixelOffset + l.nPixelBytes - 1, nullptr),
              BITMAPFILE_DAMAGED)
        << v.strName;
  }
}

// Every valid form of a picture makes the same bottom-up DIB: a plain
// header, the table, the rows bottom row first. Damaged files make none.
TEST(BitmapFileTest, EveryFormMakesTheSameBottomUpDib) {
  BOTTOMUPDIB plain[2];
  for (const BITMAPVARIANT& v : VariantTestBitmaps()) {
    BOTTOMUPDIB dib;
    ASSERT_EQ(MakeBottomUpDib(v.Bytes.data(), v.Bytes.size(), &dib), 1) << v.strName;
    BOTTOMUPDIB& want = plain[v.nBitCount == 8 ? 0 : 1];
    if (want.Rows.empty()) want = dib;
    EXPECT_EQ(dib.Rows, want.Rows) << v.strName;
    EXPECT_EQ(dib.Info, want.Info) << v.strName;
    EXPECT_EQ(dib.nColourCount, v.nBitCount == 8 ? 256 : 0) << v.strName;
    ASSERT_EQ(dib.Info.size(), 40u + 4 * dib.nColourCount) << v.strName;
    EXPECT_EQ(dib.Info[0], 40) << v.strName;
    EXPECT_EQ(dib.Info[8] | dib.Info[9] << 8 | dib.Info[10] << 16 | dib.Info[11] << 24, bitmap_variants::kHeight);
  }
  // The bottom row first: its first pixel is the picture's (0, 2).
  EXPECT_EQ(plain[0].Rows[0], bitmap_variants::IndexAt(0, 2));
  EXPECT_EQ(plain[1].Rows[0] | plain[1].Rows[1] << 8 | plain[1].Rows[2] << 16, bitmap_variants::ColourAt(24, 0, 2));
  BOTTOMUPDIB dib;
  for (const DAMAGEDBITMAP& d : DamagedTestBitmaps())
    EXPECT_EQ(MakeBottomUpDib(d.Bytes.data(), d.Bytes.size(), &dib), 0) << d.strName;
  // 16-bit fields keep their masks after the header; 32-bit ones become
  // the plain layout of blue, green and red bytes.
  for (int bits : {16, 32}) {
    SCOPED_TRACE(bits);
    BmpBytesSpec fields = BmpSpec(2, 2, bits);
    fields.nCompression = 3;
    fields.bTopDown = 1;
    fields.Pixel = [](int x, int y) { return x ? 0x12345678u : (y ? 0x00C0FFEEu : 0xFF0000FFu); };
    std::vector<uint8_t> masked = MakeBmpBytes(fields);
    masked.insert(masked.begin() + 54, 12, 0);
    PutLe(masked, 54, bits == 16 ? 0xF800 : 0xFF, 4);
    PutLe(masked, 58, bits == 16 ? 0x07E0 : 0xFF00, 4);
    PutLe(masked, 62, bits == 16 ? 0x001F : 0xFF0000, 4);
    PutLe(masked, 10, 66, 4);
    ASSERT_EQ(MakeBottomUpDib(masked.data(), masked.size(), &dib), 1);
    if (bits == 16) {
      ASSERT_EQ(dib.Info.size(), 52u);
      EXPECT_EQ(dib.Info[16], 3);
      EXPECT_EQ(dib.Info[40 + 1], 0xF8);
      continue;
    }
    ASSERT_EQ(dib.Info.size(), 40u);
    EXPECT_EQ(dib.Info[16], 0);
    // Red in the low byte: (0, 0) of the picture, its top row, is now the second row.
    const uint8_t* topLeft = &dib.Rows[8];
    EXPECT_EQ(topLeft[0] | topLeft[1] << 8 | topLeft[2] << 16 | topLeft[3] << 24, 0x00FF0000);
    const uint8_t* bottomLeft = &dib.Rows[0];
    EXPECT_EQ(bottomLeft[0] | bottomLeft[1] << 8 | bottomLeft[2] << 16 | bottomLeft[3] << 24, 0x00EEFFC0);
  }
}

// A channel of any width reads as 0-255, its largest value as 255.
TEST(BitmapFileTest, BitFieldChannelsWidenByRepeatingTheirBits) {
  EXPECT_EQ(BitFieldChannel(0xF800, 0xF800), 255);
  EXPECT_EQ(BitFieldChannel(0x0800, 0xF800), 8);      // 00001 -> 00001000 | 00
  EXPECT_EQ(BitFieldChannel(0x7800, 0xF800), 123);    // 01111 -> 01111011
  EXPECT_EQ(BitFieldChannel(0x0020, 0x07E0), 4);      // 000001 -> 00000100
  EXPECT_EQ(BitFieldChannel(0x0100, 0x0F00), 17);
  EXPECT_EQ(BitFieldChannel(0x4, 0x4), 255);          // one bit
  EXPECT_EQ(BitFieldChannel(0x2, 0x6), 85);           // 01 -> 01010101
  EXPECT_EQ(BitFieldChannel(0x3, 0x7), 109);          // 011 -> 01101101
  EXPECT_EQ(BitFieldChannel(0x2AB00000, 0x3FF00000), 0xAA);  // 10 bits: the highest 8
  EXPECT_EQ(BitFieldChannel(0xFFFFFFFF, 0), 0);
  EXPECT_EQ(BitFieldChannel(0xFFFFFFFF, 0xFFFFFFFF), 255);
}

// Pictures of every other depth and layout make the DIB the drawing layers read.
TEST(BitmapFileTest, EveryLayoutMakesADib) {
  for (const TWINNEDBITMAP& t : LayoutTestBitmaps()) {
    SCOPED_TRACE(t.strName);
    BITMAPFILELAYOUT l;
    ASSERT_EQ(CheckWritten(t.Bytes, &l), BITMAPFILE_OK);
    EXPECT_EQ(l.nWidth, t.nWidth);
    EXPECT_EQ(l.nHeight, t.nHeight);
    BOTTOMUPDIB dib;
    ASSERT_EQ(MakeBottomUpDib(t.Bytes.data(), t.Bytes.size(), &dib), 1);
    EXPECT_EQ(dib.Info[0], 40);
    EXPECT_EQ(dib.nBitCount, l.nBitCount);
    EXPECT_EQ(dib.nColourCount, l.nBitCount <= 8 ? 1 << l.nBitCount : 0);
    EXPECT_EQ(dib.Rows.size(), static_cast<size_t>((t.nWidth * l.nBitCount + 31) / 32 * 4 * t.nHeight));
  }
}

// Masks that are no run of bits, or lie outside a 16-bit pixel, are of a
// kind nothing draws alike; a channel of no bits stays black and is taken.
TEST(BitmapFileTest, MasksThatAreNoRunOfBitsAreForeign) {
  const struct {
    int bits;
    uint32_t masks[3];
    int check;
  } cases[] = {
      {16, {0xF800, 0x07E0, 0x001F}, BITMAPFILE_OK},
      {16, {0xF800, 0x07E0, 0}, BITMAPFILE_OK},
      {16, {0xF000, 0x0F0F, 0x00F0}, BITMAPFILE_FOREIGN},
      {16, {0x1F0000, 0x07E0, 0x001F}, BITMAPFILE_FOREIGN},
      {32, {0xFF0000, 0xFF00, 0xF0F}, BITMAPFILE_FOREIGN},
      {32, {0xFFC00000, 0x003FF800, 0x7FF}, BITMAPFILE_OK},
  };
  for (const auto& c : cases) {
    BmpBytesSpec spec = BmpSpec(2, 2, c.bits);
    spec.nCompression = 3;
    std::vector<uint8_t> b = MakeBmpBytes(spec);
    b.insert(b.begin() + 54, 12, 0);
    for (int i = 0; i < 3; ++i) PutLe(b, 54 + 4 * i, c.masks[i], 4);
    PutLe(b, 10, 66, 4);
    EXPECT_EQ(CheckWritten(b, nullptr), c.check) << c.bits << " " << std::hex << c.masks[2];
  }
}

// Files that are no bitmap, or one of a kind nothing reads, are not damaged:
// their loaders keep their own messages.
TEST(BitmapFileTest, OtherFilesAreForeignOrMissing) {
  const std::vector<uint8_t> plain = MakeBmpBytes(BmpSpec(4, 2, 8));
  auto with = [&](size_t at, uint32_t v, int bytes) {
    std::vector<uint8_t> b = plain;
    PutLe(b, at, v, bytes);
    return b;
  };
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"other mark", with(0, 'P', 1)},
      {"one other byte", {'X'}},
      {"unknown header kind", with(14, 20, 4)},
      {"depth 2", with(28, 2, 2)},
      {"no width", with(18, 0, 4)},
      {"no height", with(22, 0, 4)},
      {"compressed as JPEG", with(30, 4, 4)},
      {"run-length without its size", with(30, 1, 4)},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckWritten(c.bytes, nullptr), BITMAPFILE_FOREIGN) << c.name;
  EXPECT_EQ(CheckBitmapFile("no_such_picture.bmp", nullptr), BITMAPFILE_MISSING);
  EXPECT_EQ(CheckBitmapFile("", nullptr), BITMAPFILE_MISSING);
}

TEST(BitmapFileTest, FailureTextSaysWhatIsWrong) {
  std::vector<uint8_t> plain = MakeBmpBytes(BmpSpec(4, 2, 24));
  ASSERT_TRUE(WriteBytesTo("bitmap_file_cut.bmp", std::vector<uint8_t>(plain.begin(), plain.end() - 9)));
  EXPECT_STREQ(BitmapFailureText("bitmap_file_cut.bmp", "other"), kDamagedFileGameText);
  PutLe(plain, 28, 64, 2);
  ASSERT_TRUE(WriteBytesTo("bitmap_file_64.bmp", plain));
  EXPECT_STREQ(BitmapFailureText("bitmap_file_64.bmp", "other"), kForeignBitmapText);
  EXPECT_STREQ(kForeignBitmapText, "%s は読み込めない形式の画像です！");
  EXPECT_STREQ(BitmapFailureText("no_such_picture.bmp", "other"), "other");
  EXPECT_EQ(BitmapFailureText("no_such_picture.bmp", nullptr), nullptr);
  remove("bitmap_file_cut.bmp");
  remove("bitmap_file_64.bmp");
}

// The check and the bottom-up DIB take a bit-field picture's masks from the
// same place: bytes 40-51 of a header that holds them, or the 12 bytes after
// a 40-byte one. A header that cannot hold what it declares is not taken.
TEST(BitmapFileTest, BitFieldMasksLieWhereEveryReaderTakesThem) {
  for (const BITFIELDBITMAP& f : BitFieldTestBitmaps()) {
    SCOPED_TRACE(f.strName);
    const size_t n = f.Bytes.size();
    const std::unique_ptr<uint8_t[]> bytes = Exact(f.Bytes);
    BITMAPFILELAYOUT l;
    EXPECT_EQ(CheckBitmapBytes(bytes.get(), n, static_cast<int64_t>(n), &l), f.nCheck);
    EXPECT_EQ(CheckWritten(f.Bytes, nullptr), f.nCheck);
    BOTTOMUPDIB dib;
    if (f.nCheck != BITMAPFILE_OK) {
      EXPECT_EQ(MakeBottomUpDib(bytes.get(), n, &dib), 0);
      continue;
    }
    EXPECT_EQ(l.nMaskOffset, 54);
    ASSERT_EQ(MakeBottomUpDib(bytes.get(), n, &dib), 1);
    // 32-bit fields become the plain layout: these masks are its own.
    ASSERT_EQ(dib.Info.size(), f.nBitCount == 16 ? 52u : 40u);
    for (int i = 0; f.nBitCount == 16 && i < 3; ++i) {
      const uint8_t* m = &dib.Info[40 + 4 * i];
      EXPECT_EQ(uint32_t(m[0] | m[1] << 8 | m[2] << 16 | uint32_t(m[3]) << 24), f.Masks[i]) << "mask " << i;
    }
    // The bottom row first, four bytes a row.
    ASSERT_EQ(dib.Rows.size(), 8u);
    for (int y = 0; y < 2; ++y) {
      const uint8_t* p = &dib.Rows[4 * (1 - y)];
      const uint32_t got = f.nBitCount == 16 ? uint32_t(p[0] | p[1] << 8) : uint32_t(p[0] | p[1] << 8 | p[2] << 16);
      EXPECT_EQ(got, bit_fields::PixelAt(f.nBitCount, y)) << "row " << y;
    }
  }
}

// A run-length picture is taken when its runs make it, and unpacked into the
// DIB. The runs are read with the head of the file, also where they lie
// beyond it.
TEST(BitmapFileTest, RunLengthPicturesAreUnpackedBeforeTheyAreTaken) {
  for (const RUNLENGTHBITMAP& r : RunLengthTestBitmaps()) {
    SCOPED_TRACE(r.strName);
    const size_t n = r.Bytes.size();
    const std::unique_ptr<uint8_t[]> bytes = Exact(r.Bytes);
    BITMAPFILELAYOUT l;
    ASSERT_EQ(CheckBitmapBytes(bytes.get(), n, static_cast<int64_t>(n), &l), BITMAPFILE_OK);
    EXPECT_EQ(l.nBitCount, r.nBitCount);
    EXPECT_EQ(l.nPixelOffset + l.nPixelBytes, static_cast<int64_t>(n));
    EXPECT_EQ(l.nRowBytes, 0);
    EXPECT_EQ(CheckWritten(r.Bytes, nullptr), BITMAPFILE_OK);
    // Without the runs in hand nothing can be said for them.
    EXPECT_EQ(CheckBitmapBytes(bytes.get(), static_cast<size_t>(l.nPixelOffset), static_cast<int64_t>(n), nullptr),
              BITMAPFILE_FOREIGN);
    // Unpacked into rows of its depth, bottom row first; skipped pixels are index 0.
    BOTTOMUPDIB dib;
    ASSERT_EQ(MakeBottomUpDib(bytes.get(), n, &dib), 1);
    EXPECT_EQ(dib.bFromRuns, 1);
    EXPECT_EQ(dib.nBitCount, r.nBitCount);
    EXPECT_EQ(dib.Info[16], 0);
    const int w = bitmap_variants::kWidth, h = bitmap_variants::kHeight;
    ASSERT_EQ(dib.Rows.size(), size_t((w * r.nBitCount + 31) / 32 * 4 * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* row = &dib.Rows[(dib.Rows.size() / h) * (h - 1 - y)];
        const int got = r.nBitCount == 8 ? row[x] : (x & 1 ? row[x / 2] & 15 : row[x / 2] >> 4);
        EXPECT_EQ(got, r.Picture[y * w + x]) << x << "," << y;
      }
  }
  // A picture whose runs go on past the head of the file: 300 x 20, a run
  // per pixel; the same with the last run one pixel past its row.
  BmpBytesSpec spec = BmpSpec(300, 20, 8);
  spec.nCompression = 1;
  std::vector<uint8_t> file = MakeBmpBytes(spec);
  file.resize(file[10] | file[11] << 8);
  const size_t start = file.size();
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 300; ++x) file.insert(file.end(), {1, static_cast<uint8_t>(x + y)});
    file.insert(file.end(), {0, 0});
  }
  PutLe(file, 34, static_cast<uint32_t>(file.size() - start), 4);
  ASSERT_GT(file.size(), kBitmapHeadBytes + 1000);
  EXPECT_EQ(CheckWritten(file, nullptr), BITMAPFILE_OK);
  file[file.size() - 4] = 2;
  EXPECT_EQ(CheckWritten(file, nullptr), BITMAPFILE_DAMAGED);
}

// The colour of pixel (x, y), y from the top, of a DIB of a table.
uint32_t DibColour(const BOTTOMUPDIB& dib, int x, int y) {
  const size_t stride = (static_cast<size_t>(dib.nWidth) * dib.nBitCount + 31) / 32 * 4;
  const uint8_t* row = &dib.Rows[stride * static_cast<size_t>(dib.nHeight - 1 - y)];
  const int index = dib.nBitCount == 8 ? row[x] : (x & 1 ? row[x / 2] & 15 : row[x / 2] >> 4);
  const uint8_t* e = &dib.Info[dib.Info.size() - 4 * static_cast<size_t>(dib.nColourCount - index)];
  return uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0];
}

// The pixels of a DIB whose colour is not its twin's; the first few are told.
int ColoursNotTheTwins(const BOTTOMUPDIB& dib, const TWINNEDBITMAP& t) {
  int differ = 0;
  for (int y = 0; y < t.nHeight; ++y)
    for (int x = 0; x < t.nWidth; ++x)
      if (DibColour(dib, x, y) != t.Colours[static_cast<size_t>(y) * t.nWidth + x] && differ++ < 5)
        ADD_FAILURE() << x << "," << y;
  return differ;
}

// Run-length pictures are taken for what their runs make, however few bytes
// they take for it: sprite sheets whose rows end after their last sprite and
// whose gaps are moves, rows ended early on wide pictures, the last run of a
// row over its pad (cut at the row's end), a stream followed by zeros. Each
// unpacks to its plain twin, from the bytes and from the file alike.
TEST(BitmapFileTest, RunLengthPicturesThatSkipMostOfTheirPixelsAreTaken) {
  for (const TWINNEDBITMAP& t : SparseRunLengthBitmaps()) {
    SCOPED_TRACE(t.strName);
    BITMAPFILELAYOUT l;
    ASSERT_EQ(CheckWritten(t.Bytes, &l), BITMAPFILE_OK);
    BOTTOMUPDIB dib, read;
    ASSERT_EQ(MakeBottomUpDib(t.Bytes.data(), t.Bytes.size(), &dib), 1);
    EXPECT_EQ(ColoursNotTheTwins(dib, t), 0);
    // What falls in a row's pad stays 0 in the DIB.
    const size_t stride = dib.Rows.size() / t.nHeight, used = (static_cast<size_t>(t.nWidth) * dib.nBitCount + 7) / 8;
    for (size_t y = 0; y < static_cast<size_t>(t.nHeight) && t.nWidth % 2 == 0; ++y)
      for (size_t at = used; at < stride; ++at) EXPECT_EQ(dib.Rows[y * stride + at], 0) << y;
    ASSERT_TRUE(WriteBytesTo("bitmap_file_sparse.bmp", t.Bytes));
    EXPECT_EQ(ReadBottomUpDib("bitmap_file_sparse.bmp", &read), BITMAPFILE_OK);
    EXPECT_TRUE(read.Rows == dib.Rows && read.Info == dib.Info);
  }
  remove("bitmap_file_sparse.bmp");
}

// A run-length stream is measured where it ends, not by the image size: the
// zeros a writer pads it with up to the image size are read, never held, and
// the layout's compressed size is the stream's own. A byte that is not zero
// there, or a code that leaves the picture, is damage all the same.
TEST(BitmapFileTest, RunLengthStreamsAreHeldToWhereTheyEnd) {
  using run_length::Append;
  using run_length::Codes;
  using run_length::File;
  using run_length::ImageProgramRuns;
  const auto index = [](int x, int y) { return (x / 37 + y) % 9; };
  const std::vector<uint8_t> runs = ImageProgramRuns(8, 300, 20, index, 20, false);  // the last row's end of line ends it
  auto padded = [&](std::vector<uint8_t> tail, size_t zeros, int last) {
    std::vector<uint8_t> s = runs;
    Append(s, tail);
    s.resize(s.size() + zeros, 0);
    if (last >= 0) s.back() = static_cast<uint8_t>(last);
    return File(8, 40, s, 300, 20);
  };
  std::vector<uint8_t> early = runs;
  early[0] = 255;  // the bottom row's first run: the row's runs then reach past it
  early.resize(8000000, 0);
  const size_t megabytes = 8000000;
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    int check;
    int64_t stream;  // the compressed size of the layout
  } cases[] = {
      {"8 MB of zeros after the last row's end of line", padded({}, megabytes, -1), BITMAPFILE_OK, int64_t(runs.size())},
      {"an end of bitmap, then 8 MB of zeros", padded(Codes({0, 1}), megabytes, -1), BITMAPFILE_OK,
       int64_t(runs.size() + 2)},
      {"8 MB of zeros, the last byte not", padded({}, megabytes, 1), BITMAPFILE_DAMAGED, 0},
      {"an end of bitmap, then a byte not zero", padded(Codes({0, 1, 7}), megabytes, -1), BITMAPFILE_DAMAGED, 0},
      {"a run past its row, then 8 MB", File(8, 40, early, 300, 20), BITMAPFILE_DAMAGED, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BITMAPFILELAYOUT l;
    EXPECT_EQ(CheckWritten(c.bytes, &l), c.check);
    if (c.check == BITMAPFILE_OK) {
      EXPECT_EQ(l.nPixelBytes, c.stream);
    }
    ASSERT_TRUE(WriteBytesTo("bitmap_file_padded.bmp", c.bytes));
    std::vector<uint8_t> head;
    BITMAPFILELAYOUT fromFile;
    EXPECT_EQ(CheckBitmapFile("bitmap_file_padded.bmp", &fromFile, &head), c.check);
    if (c.check == BITMAPFILE_OK) {
      EXPECT_EQ(fromFile.nFileSize, static_cast<int64_t>(c.bytes.size()));
    }
    EXPECT_LT(head.size(), size_t(1) << 20);
    BOTTOMUPDIB dib;
    EXPECT_EQ(ReadBottomUpDib("bitmap_file_padded.bmp", &dib), c.check);
    if (c.check != BITMAPFILE_OK) continue;
    BOTTOMUPDIB whole;
    ASSERT_EQ(MakeBottomUpDib(c.bytes.data(), c.bytes.size(), &whole), 1);
    EXPECT_TRUE(dib.Rows == whole.Rows);
    EXPECT_EQ(dib.Rows[300 * 19 + 37], index(37, 0));
  }
  remove("bitmap_file_padded.bmp");
}

// Sets the largest sides the program shows for the life of a test.
struct cLargestSides {
  cLargestSides(int32_t w, int32_t h) { SetLargestBitmapSides(w, h); }
  ~cLargestSides() { SetLargestBitmapSides(0, 0); }
};

// A picture wider or higher than the program shows is refused by its header
// alone, plain or run-length, whatever its stream: nothing of its rows or
// runs is read. Sides beyond any surface are of a kind nothing draws.
TEST(BitmapFileTest, PicturesLargerThanTheProgramShowsAreRefusedFromTheirHeader) {
  using run_length::Codes;
  using run_length::File;
  using run_length::ImageProgramRuns;
  const auto flat = [](int x, int y) { return (x / 255 + y) % 7; };
  // An end of bitmap followed by zeros up to the image size: 3.2 MB claiming 20000 x 20000.
  std::vector<uint8_t> padded = Codes({0, 1});
  padded.resize(3200000, 0);
  const cLargestSides largest(1000, 800);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    int check;
  } cases[] = {
      {"1000 x 1 stored", MakeBmpBytes(BmpSpec(1000, 1, 8)), BITMAPFILE_OK},
      {"1001 x 1 stored", MakeBmpBytes(BmpSpec(1001, 1, 8)), BITMAPFILE_TOO_LARGE},
      {"1 x 800 stored", MakeBmpBytes(BmpSpec(1, 800, 24)), BITMAPFILE_OK},
      {"1 x 801 stored", MakeBmpBytes(BmpSpec(1, 801, 24)), BITMAPFILE_TOO_LARGE},
      {"1000 x 800 run-length", File(8, 40, ImageProgramRuns(8, 1000, 800, flat, 800, true), 1000, 800), BITMAPFILE_OK},
      {"1001 x 1 run-length", File(8, 40, ImageProgramRuns(8, 1001, 1, flat, 1, true), 1001, 1), BITMAPFILE_TOO_LARGE},
      {"4-bit 1 x 801 run-length", File(4, 40, Codes({0, 1}), 1, 801), BITMAPFILE_TOO_LARGE},
      {"20000 x 20000 of an end of bitmap and 3.2 MB of zeros", File(8, 40, padded, 20000, 20000), BITMAPFILE_TOO_LARGE},
      {"65536 x 65536 of an end of bitmap alone", File(8, 40, Codes({0, 1}), 65536, 65536), BITMAPFILE_TOO_LARGE},
      {"20000 x 20000 of runs cut short", File(8, 40, Codes({0, 5, 1}), 20000, 20000), BITMAPFILE_TOO_LARGE},
      {"65537 x 1 run-length", File(8, 40, ImageProgramRuns(8, 65537, 1, flat, 1, true), 65537, 1), BITMAPFILE_FOREIGN},
      {"65537 x 1 stored", MakeBmpBytes(BmpSpec(65537, 1, 1)), BITMAPFILE_FOREIGN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckWritten(c.bytes, nullptr), c.check);
    BOTTOMUPDIB dib;
    EXPECT_EQ(MakeBottomUpDib(c.bytes.data(), c.bytes.size(), &dib), c.check == BITMAPFILE_OK ? 1 : 0);
    ASSERT_TRUE(WriteBytesTo("bitmap_file_large.bmp", c.bytes));
    EXPECT_EQ(ReadBottomUpDib("bitmap_file_large.bmp", &dib), c.check);
    // Only the head of a refused one is read, never its runs.
    std::vector<uint8_t> head;
    EXPECT_EQ(CheckBitmapFile("bitmap_file_large.bmp", nullptr, &head), c.check);
    if (c.check != BITMAPFILE_TOO_LARGE) continue;
    EXPECT_LE(head.size(), kBitmapHeadBytes);
    EXPECT_STREQ(BitmapFailureText("bitmap_file_large.bmp", "other"), kTooLargeBitmapText);
  }
  remove("bitmap_file_large.bmp");
  EXPECT_STREQ(kTooLargeBitmapText, "%s は大きすぎて表示できない画像です！");
  int32_t w = 0, h = 0;
  GetLargestBitmapSides(&w, &h);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 800);
  // Without sides set (the editor, the tools): those of any surface.
  SetLargestBitmapSides(0, 0);
  GetLargestBitmapSides(&w, &h);
  EXPECT_EQ(w, kMaxBitmapSide);
  EXPECT_EQ(CheckWritten(File(8, 40, padded, 20000, 20000), nullptr), BITMAPFILE_OK);
  EXPECT_EQ(CheckWritten(MakeBmpBytes(BmpSpec(65536, 1, 1)), nullptr), BITMAPFILE_OK);
}

// Sets the block of a stream the file readers hold for the life of a test.
struct cStreamBlock {
  explicit cStreamBlock(size_t n) { SetBitmapStreamBlock(n); }
  ~cStreamBlock() { SetBitmapStreamBlock(0); }
};

// A file's run-length stream is walked once as it is read, a block at a
// time: a code cut at a block's edge is carried into the next. Whatever the
// block, the file reads as its bytes do in memory, where the stream is one
// piece: the same verdict, the same compressed size, the same DIB, and a
// head that checks the same. Blocks of 1 byte cut every code; those about
// 258 bytes the longest (a stored run of 255 and its pad).
TEST(BitmapFileTest, AFileIsReadInOnePassAsItsBytesAre) {
  using run_length::Append;
  using run_length::Codes;
  using run_length::File;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  for (const RUNLENGTHBITMAP& r : RunLengthTestBitmaps()) files.push_back({r.strName, r.Bytes});
  for (const TWINNEDBITMAP& t : WideRunLengthBitmaps()) files.push_back({t.strName, t.Bytes});
  for (const TWINNEDBITMAP& t : SparseRunLengthBitmaps()) files.push_back({t.strName, t.Bytes});
  for (auto& d : DamagedRunLengthBitmaps()) files.push_back(d);
  // What may follow the end, and what may not: bytes not zero at each place
  // after it (a 1 is an end of bitmap only as its second byte), a last row
  // cut in a stored run, a move out of the picture as the last code.
  const std::vector<uint8_t> rows = run_length::ImageProgramRuns(8, 300, 4, [](int x, int y) { return x / 3 + y; }, 4, false);
  for (const auto& [at, value] : {std::pair{0, 1}, {1, 1}, {1, 2}, {2, 1}, {299, 9}}) {
    std::vector<uint8_t> s = rows;
    s.resize(s.size() + 300, 0);
    s[rows.size() + at] = static_cast<uint8_t>(value);
    files.push_back({"a " + std::to_string(value) + " at " + std::to_string(at) + " after the end", File(8, 40, s, 300, 4)});
  }
  std::vector<uint8_t> cut = Codes({0, 255});
  cut.resize(cut.size() + 200, 3);
  files.push_back({"a stored run cut by the stream's end", File(8, 40, cut, 300, 4)});
  std::vector<uint8_t> away = rows;
  away.resize(away.size() - 2);
  Append(away, Codes({0, 2, 0, 1}));
  files.push_back({"a move out of the picture last", File(8, 40, away, 300, 4)});
  // Longer than a block: noise in stored runs of 255, 254 and 91, runs of
  // one between, 8 and 4 bits, padded with zeros after an end of bitmap.
  for (int bits : {8, 4}) {
    std::vector<uint8_t> s;
    for (int y = 0; y < 700; ++y) {
      for (int count : {255, 254, 91}) {
        Append(s, Codes({0, count}));
        const int bytes = bits == 8 ? count : (count + 1) / 2;
        for (int i = 0; i < bytes + (bytes & 1); ++i) s.push_back(static_cast<uint8_t>(i * 97 + y * 13));
        Append(s, Codes({1, y & 255}));
      }
      Append(s, Codes({0, 0}));
    }
    Append(s, Codes({0, 1}));
    s.resize(s.size() + 5000, 0);
    files.push_back({std::to_string(bits) + "-bit noise longer than a block", File(bits, 40, s, 603, 700)});
  }
  const char* path = "bitmap_file_blocks.bmp";
  for (size_t block : {size_t(1), size_t(2), size_t(3), size_t(5), size_t(257), size_t(258), size_t(259), size_t(0)}) {
    const cStreamBlock edges(block);
    for (const auto& [name, bytes] : files) {
      SCOPED_TRACE(name + ", blocks of " + std::to_string(block));
      const size_t n = bytes.size();
      ASSERT_TRUE(WriteBytesTo(path, bytes));
      BITMAPFILELAYOUT inMemory, fromFile;
      const int check = CheckBitmapBytes(bytes.data(), n, static_cast<int64_t>(n), &inMemory);
      EXPECT_EQ(CheckBitmapFile(path, &fromFile), check);
      BOTTOMUPDIB made, read;
      EXPECT_EQ(MakeBottomUpDib(bytes.data(), n, &made), check == BITMAPFILE_OK ? 1 : 0);
      EXPECT_EQ(ReadBottomUpDib(path, &read), check);
      EXPECT_TRUE(read.Rows == made.Rows && read.Info == made.Info);
      if (check != BITMAPFILE_OK) continue;
      // Where the stream ends, the end of bitmap after the last row's end of line included.
      EXPECT_LE(fromFile.nPixelBytes, inMemory.nPixelBytes);
      EXPECT_GE(fromFile.nPixelBytes, 2);
    }
  }
  remove(path);
}

// Runs of one pixel each (a dithered picture codes nearly every pixel so)
// are walked eight at a time where eight lie within the picture. Stretches
// of them starting and ending at every place against a row's end, its pad,
// the other codes and the edges of the blocks a file is read in make the
// picture the coder made of them pixel by pixel, with the pad left 0 (4 bits:
// the high index of each code); one run past the pad is damage wherever it
// falls.
TEST(BitmapFileTest, RunsOfOnePixelMakeTheirPictureWhereverTheyStartAndEnd) {
  using run_length::Coder;
  std::vector<TWINNEDBITMAP> whole;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged;
  for (int bits : {8, 4}) {
    for (int w : {1, 7, 8, 9, 15, 16, 17, 24, 31, 33, 40}) {
      const int row = static_cast<int>(BitmapStride(w, bits) * 8 / bits);
      for (int from : {0, 1, 3, 7, 9}) {
        if (from >= row) continue;
        const std::string name = std::to_string(bits) + "-bit " + std::to_string(w) + " wide from " + std::to_string(from);
        int v = from * 31 + w;
        auto ones = [&](Coder& c, int count) {
          for (int k = 0; k < count; ++k, ++v) c.Run(1, v % (1 << bits), (v + 5) % (1 << bits));
        };
        Coder c(w, 4, bits);
        // A move, then runs of one to the end of the pad.
        if (from) c.Move(from, 0);
        ones(c, row - from);
        c.EndLine();
        // Runs of one broken by runs of three and two and a stored run, the
        // row ended early.
        ones(c, std::min(from + 8, row));
        if (row - c.x >= 3) c.Run(3, 5, 6);
        ones(c, std::min(row - c.x, 2));
        if (row - c.x >= 2) c.Run(2, 3);
        if (row - c.x >= 3) c.Stored(run_length::Ramp(v, std::min(row - c.x, 3 + from), bits));
        ones(c, std::min(row - c.x, 9));
        c.EndLine();
        ones(c, std::min(from + 1, row));
        c.EndLine();
        // Eight or more, then the end of the bitmap in mid-row.
        ones(c, std::min(8 * (from + 1), row));
        c.EndBitmap();
        whole.push_back(run_length::Twinned(name, c));
        Coder past(w, 2, bits);
        if (from) past.Move(from, 0);
        ones(past, row - from + 1);
        past.EndLine();
        past.EndBitmap();
        damaged.push_back({name + ", a run past the pad", run_length::File(bits, 40, past.Stream, w, 2)});
      }
    }
  }
  const char* path = "bitmap_file_ones.bmp";
  for (size_t block : {size_t(1), size_t(3), size_t(15), size_t(16), size_t(17), size_t(0)}) {
    const cStreamBlock edges(block);
    for (const TWINNEDBITMAP& t : whole) {
      SCOPED_TRACE(t.strName + ", blocks of " + std::to_string(block));
      BOTTOMUPDIB made, read;
      ASSERT_EQ(MakeBottomUpDib(t.Bytes.data(), t.Bytes.size(), &made), 1);
      EXPECT_EQ(ColoursNotTheTwins(made, t), 0);
      const size_t stride = made.Stride(), used = (static_cast<size_t>(t.nWidth) * made.nBitCount + 7) / 8;
      for (size_t y = 0; y < static_cast<size_t>(t.nHeight); ++y) {
        for (size_t at = used; at < stride; ++at) EXPECT_EQ(made.Rows[y * stride + at], 0) << y;
        if (t.nWidth * made.nBitCount % 8) EXPECT_EQ(made.Rows[y * stride + used - 1] & 15, 0) << y;
      }
      ASSERT_TRUE(WriteBytesTo(path, t.Bytes));
      EXPECT_EQ(CheckBitmapFile(path, nullptr), BITMAPFILE_OK);
      EXPECT_EQ(ReadBottomUpDib(path, &read), BITMAPFILE_OK);
      EXPECT_TRUE(read.Rows == made.Rows && read.Info == made.Info);
    }
    for (const auto& [name, bytes] : damaged) {
      SCOPED_TRACE(name + ", blocks of " + std::to_string(block));
      BOTTOMUPDIB dib;
      EXPECT_EQ(CheckBitmapBytes(bytes.data(), bytes.size(), static_cast<int64_t>(bytes.size()), nullptr), BITMAPFILE_DAMAGED);
      EXPECT_EQ(MakeBottomUpDib(bytes.data(), bytes.size(), &dib), 0);
      ASSERT_TRUE(WriteBytesTo(path, bytes));
      EXPECT_EQ(CheckBitmapFile(path, nullptr), BITMAPFILE_DAMAGED);
      EXPECT_EQ(ReadBottomUpDib(path, &dib), BITMAPFILE_DAMAGED);
    }
  }
  remove(path);
}
