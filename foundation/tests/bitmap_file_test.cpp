#include <gtest/gtest.h>

#include <cstdio>

#include "foundation/bitmap_file.h"
#include "foundation/msgbox.h"
#include "tools/testing/damaged_bitmaps.h"

namespace {

int CheckWritten(const std::vector<uint8_t>& bytes, BITMAPFILELAYOUT* layout) {
  const char* path = "bitmap_file_test.bmp";
  EXPECT_TRUE(WriteBytesTo(path, bytes));
  const int check = CheckBitmapFile(path, layout);
  remove(path);
  return check;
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

TEST(BitmapFileTest, FailureTextNamesTheDamage) {
  const std::vector<uint8_t> plain = MakeBmpBytes(BmpSpec(4, 2, 24));
  ASSERT_TRUE(WriteBytesTo("bitmap_file_cut.bmp", std::vector<uint8_t>(plain.begin(), plain.end() - 9)));
  EXPECT_STREQ(BitmapFailureText("bitmap_file_cut.bmp", "other"), kDamagedFileGameText);
  EXPECT_STREQ(BitmapFailureText("no_such_picture.bmp", "other"), "other");
  remove("bitmap_file_cut.bmp");
}
