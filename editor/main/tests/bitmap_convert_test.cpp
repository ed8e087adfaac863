// The bitmap conversion: the colour rules, the files it refuses, where the
// results go and what their bytes are.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "datamodel/tests/save_fault_table.h"
#include "editor/main/bitmap_convert.h"
#include "editor/main/tests/editor_test_util.h"
#include "editor/toolkit/bmp_image.h"
#include "tools/testing/bitmap_variants.h"
#include "tools/testing/bmp_bytes.h"
#include "tools/testing/damaged_bitmaps.h"
#include "tools/testing/file_bytes.h"
#include "tools/testing/full_disk.h"

using namespace editor_test;

namespace {

// A conversion palette of 256 distinct greys and a drawing palette that
// differs from it everywhere.
struct cPalettes {
  uint8_t conversion[256][4];
  uint8_t drawing[256][4];
  cPalettes() {
    for (int i = 0; i < 256; ++i) {
      const uint8_t grey[4] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
      const uint8_t other[4] = {static_cast<uint8_t>(255 - i), 1, static_cast<uint8_t>(i), 7};
      memcpy(conversion[i], grey, 4);
      memcpy(drawing[i], other, 4);
    }
  }
};

// An 8-bit picture whose colour table equals the conversion palette, so
// that pixel value p is nearest to entry p; one row per 16 values.
std::vector<uint8_t> AllColours(int topDown = 0) {
  BmpBytesSpec spec = BmpSpec(16, 16, 8);
  spec.bTopDown = topDown;
  spec.Pixel = [](int x, int y) { return static_cast<uint32_t>(y * 16 + x); };
  return MakeBmpBytes(spec);
}

constexpr size_t kPixels = 14 + 40 + 1024;

uint8_t PixelOf(const std::vector<uint8_t>& file, int value) {
  // Bottom-up rows of 16: value v sits in stored row 15 - v / 16.
  return file[kPixels + static_cast<size_t>(15 - value / 16) * 16 + value % 16];
}

std::vector<uint8_t> Convert(const std::vector<uint8_t>& in, const BITMAPCONVERTSETTINGS& s, int* result = nullptr) {
  static const cPalettes p;
  std::vector<uint8_t> out;
  const int r = ConvertBitmapImage(in.data(), in.size(), s, p.conversion, p.drawing, &out);
  if (result) *result = r;
  return out;
}

// With the conversion palette's greys, grey p is nearest to entry p; the
// reserved entries give way to the nearest usable one.
TEST(BitmapConvert, ColoursBecomeTheirNearestUsableColourNumber) {
  struct Case {
    int grey, want;
  } cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 16}, {100, 100}, {207, 207}, {208, 207}, {254, 207}, {255, 207}};
  BITMAPCONVERTSETTINGS off;
  off.bUseTrans = 0;
  int result = -1;
  const std::vector<uint8_t> out = Convert(AllColours(), off, &result);
  ASSERT_EQ(result, CONVERT_OK);
  for (const Case& c : cases) EXPECT_EQ(PixelOf(out, c.grey), c.want) << c.grey;
}

// A palette like the project's: the pure colours live among the reserved
// entries, their shades among the usable ones. Pure red, white and blue
// once all became 16, the black of the first usable entry.
TEST(BitmapConvert, PureColoursKeepTheirHue) {
  uint8_t conversion[256][4], drawing[256][4] = {};
  for (auto& e : conversion) {
    const uint8_t far[4] = {128, 0, 128, 0};
    memcpy(e, far, 4);
  }
  struct Entry {
    int index;
    uint8_t b, g, r;
  } entries[] = {{0, 255, 0, 255},   {1, 0, 0, 255},    {2, 255, 255, 255}, {3, 255, 0, 0},     {16, 0, 0, 0},
                 {40, 30, 30, 230},  {41, 240, 240, 240}, {42, 230, 20, 20}, {215, 0, 0, 255},   {255, 255, 255, 255}};
  for (const Entry& e : entries) {
    const uint8_t c[4] = {e.b, e.g, e.r, 0};
    memcpy(conversion[e.index], c, 4);
  }
  // Input colours 0 to 4: red, white, blue, black, the filler.
  const uint32_t input[5] = {0xFF0000, 0xFFFFFF, 0x0000FF, 0x000000, 0x800080};
  BmpBytesSpec spec = BmpSpec(5, 1, 8);
  spec.Colour = [&](int i) { return i < 5 ? input[i] : 0u; };
  spec.Pixel = [](int x, int) { return static_cast<uint32_t>(x); };
  BITMAPCONVERTSETTINGS s;
  s.bUseTrans = 0;
  std::vector<uint8_t> in = MakeBmpBytes(spec), out;
  ASSERT_EQ(ConvertBitmapImage(in.data(), in.size(), s, conversion, drawing, &out), CONVERT_OK);
  const int want[5] = {40, 41, 42, 16, 17};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(out[kPixels + x], want[x]) << x;
}

TEST(BitmapConvert, TransparencyWinsOverTheLineColour) {
  struct Case {
    int useTrans, trans, replace, from, to;
    int pixel, want;
  } cases[] = {
      {1, 40, 1, 40, 12, 40, 0},    // both: transparent
      {1, 40, 1, 41, 12, 41, 12},   // the line colour
      {0, 40, 1, 40, 12, 40, 12},   // transparency off
      {1, 40, 0, 41, 12, 41, 41},   // replacement off: nearest
      {1, 0, 0, 1, 15, 0, 0},       // the defaults
      {0, 0, 0, 1, 15, 0, 16},
  };
  for (const Case& c : cases) {
    BITMAPCONVERTSETTINGS s;
    s.bUseTrans = c.useTrans;
    s.nTransIndex = c.trans;
    s.bReplaceLine = c.replace;
    s.nLineFrom = c.from;
    s.nLineTo = c.to;
    EXPECT_EQ(PixelOf(Convert(AllColours(), s), c.pixel), c.want) << c.pixel << " " << c.useTrans << c.replace;
  }
}

TEST(BitmapConvert, APlainFileKeepsItsHeadersAndGetsTheProjectColours) {
  const std::vector<uint8_t> in = AllColours();
  BITMAPCONVERTSETTINGS s;
  const std::vector<uint8_t> out = Convert(in, s);
  ASSERT_EQ(out.size(), in.size());
  EXPECT_TRUE(std::equal(in.begin(), in.begin() + 54, out.begin())) << "headers unchanged";
  const cPalettes p;
  for (int i = 0; i < 256; ++i) {
    const bool drawing = (i >= 10 && i <= 15) || (i >= 208 && i <= 239);
    EXPECT_EQ(memcmp(&out[54 + 4 * i], drawing ? p.drawing[i] : p.conversion[i], 4), 0) << i;
  }
  // Rows of 13 pixels keep their padding as it was.
  BmpBytesSpec spec = BmpSpec(13, 2, 8);
  std::vector<uint8_t> padded = MakeBmpBytes(spec);
  padded[kPixels + 13] = 0xAB;
  padded[kPixels + 16 + 15] = 0xCD;
  const std::vector<uint8_t> paddedOut = Convert(padded, s);
  ASSERT_EQ(paddedOut.size(), padded.size());
  EXPECT_EQ(paddedOut[kPixels + 13], 0xAB);
  EXPECT_EQ(paddedOut[kPixels + 16 + 15], 0xCD);
}

TEST(BitmapConvert, TopDownRowsConvertInTheirStoredOrder) {
  const std::vector<uint8_t> in = AllColours(1);
  BITMAPCONVERTSETTINGS s;
  s.bUseTrans = 0;
  int result = -1;
  const std::vector<uint8_t> out = Convert(in, s, &result);
  ASSERT_EQ(result, CONVERT_OK);
  ASSERT_EQ(out.size(), in.size());
  EXPECT_TRUE(std::equal(in.begin(), in.begin() + 54, out.begin())) << "the negative height stays";
  struct Case {
    int grey, want;
  } cases[] = {{0, 16}, {20, 20}, {100, 100}, {255, 207}};
  for (const Case& c : cases) {
    const size_t at = kPixels + static_cast<size_t>(c.grey / 16) * 16 + c.grey % 16;
    EXPECT_EQ(out[at], c.want) << c.grey;
  }
}

TEST(BitmapConvert, OtherLayoutsAreWrittenPlainly) {
  BITMAPCONVERTSETTINGS s;
  s.bUseTrans = 0;
  // 16 colours in the table, rows after a gap of 8 bytes.
  BmpBytesSpec spec = BmpSpec(4, 2, 8);
  spec.Colour = [](int i) { return static_cast<uint32_t>((i == 9 ? 100 : i) * 0x010101); };
  std::vector<uint8_t> in = MakeBmpBytes(spec);
  PutLe(in, 46, 16, 4);
  std::vector<uint8_t> gapped(in.begin(), in.begin() + 54 + 64);
  gapped.insert(gapped.end(), 8, 0xEE);
  gapped.insert(gapped.end(), in.begin() + kPixels, in.end());
  PutLe(gapped, 10, 54 + 64 + 8, 4);
  PutLe(gapped, 2, static_cast<uint32_t>(gapped.size()), 4);
  gapped[54 + 64 + 8] = 30;     // beyond the 16 colours: black
  gapped[54 + 64 + 8 + 1] = 9;  // grey 100
  int result = -1;
  const std::vector<uint8_t> out = Convert(gapped, s, &result);
  ASSERT_EQ(result, CONVERT_OK);
  ASSERT_EQ(out.size(), kPixels + 8u);
  auto le32 = [&](size_t at) { return out[at] | out[at + 1] << 8 | out[at + 2] << 16 | out[at + 3] << 24; };
  EXPECT_EQ(le32(2), static_cast<int>(kPixels + 8));
  EXPECT_EQ(le32(10), static_cast<int>(kPixels));
  EXPECT_EQ(le32(14), 40);
  EXPECT_EQ(le32(46), 0);
  EXPECT_EQ(out[kPixels], 16);
  EXPECT_EQ(out[kPixels + 1], 100);
}

TEST(BitmapConvert, FilesItCannotReadAreRefused) {
  auto with = [](std::function<void(std::vector<uint8_t>&)> change, int bits = 8) {
    BmpBytesSpec spec = BmpSpec(4, 4, bits);
    std::vector<uint8_t> b = MakeBmpBytes(spec);
    change(b);
    return b;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int want;
  } cases[] = {
      {"4 bits", with([](std::vector<uint8_t>&) {}, 4), CONVERT_NOT_256},
      {"24 bits", with([](std::vector<uint8_t>&) {}, 24), CONVERT_NOT_256},
      {"signature", with([](std::vector<uint8_t>& b) { b[0] = 'X'; }), CONVERT_UNREADABLE},
      {"header size", with([](std::vector<uint8_t>& b) { PutLe(b, 14, 12, 4); }), CONVERT_UNREADABLE},
      {"compressed", with([](std::vector<uint8_t>& b) { PutLe(b, 30, 1, 4); }), CONVERT_COMPRESSED},
      {"rows missing", with([](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }), CONVERT_DAMAGED},
      {"table too long", with([](std::vector<uint8_t>& b) { PutLe(b, 46, 257, 4); }), CONVERT_UNREADABLE},
      {"pixels in the table", with([](std::vector<uint8_t>& b) { PutLe(b, 10, 54 + 512, 4); }), CONVERT_UNREADABLE},
      {"absurd width", with([](std::vector<uint8_t>& b) { PutLe(b, 18, 0x7FFFFFFF, 4); }), CONVERT_DAMAGED},
      {"absurd height", with([](std::vector<uint8_t>& b) { PutLe(b, 22, 0x80000000u, 4); }), CONVERT_DAMAGED},
      {"no width", with([](std::vector<uint8_t>& b) { PutLe(b, 18, 0, 4); }), CONVERT_UNREADABLE},
      {"empty", {}, CONVERT_DAMAGED},
      {"headers only", with([](std::vector<uint8_t>& b) { b.resize(40); }), CONVERT_DAMAGED},
  };
  for (const Case& c : cases) {
    int result = -1;
    Convert(c.bytes, BITMAPCONVERTSETTINGS(), &result);
    EXPECT_EQ(result, c.want) << c.name;
  }
  for (const DAMAGEDBITMAP& d : DamagedTestBitmaps()) {
    int result = -1;
    Convert(d.Bytes, BITMAPCONVERTSETTINGS(), &result);
    EXPECT_EQ(result, CONVERT_DAMAGED) << d.strName;
  }
}

// Every valid form of an 8-bit file converts to the same picture.
TEST(BitmapConvert, ValidVariantsConvertToOnePicture) {
  auto picture = [](const std::vector<uint8_t>& file) {
    BOTTOMUPDIB dib;
    std::vector<uint8_t> rows;
    if (!MakeBottomUpDib(file.data(), file.size(), &dib) || dib.nBitCount != 8) return rows;
    rows.assign(static_cast<size_t>(dib.nWidth) * dib.nHeight, 0);
    CopyBmpRows(dib, rows.data(), static_cast<size_t>(dib.nWidth));
    return rows;
  };
  BITMAPCONVERTSETTINGS s;
  s.bUseTrans = 0;
  std::vector<uint8_t> want;
  for (const BITMAPVARIANT& v : VariantTestBitmaps()) {
    if (v.nBitCount != 8) continue;
    int result = -1;
    const std::vector<uint8_t> out = picture(Convert(v.Bytes, s, &result));
    ASSERT_EQ(result, CONVERT_OK) << v.strName;
    if (want.empty()) want = out;
    ASSERT_EQ(out.size(), size_t(bitmap_variants::kWidth * bitmap_variants::kHeight)) << v.strName;
    EXPECT_EQ(out, want) << v.strName;
  }
}

TEST(BitmapConvert, FilesGoIntoTheOutputFolderOrOverThemselves) {
  EXPECT_EQ(ConvertOutputPath("bmp\\chara\\a.bmp", "bmp\\convert", 0), "bmp\\convert\\a.bmp");
  EXPECT_EQ(ConvertOutputPath("C:\\pictures\\deep\\a.bmp", "bmp\\convert", 0), "bmp\\convert\\a.bmp");
  EXPECT_EQ(ConvertOutputPath("a.bmp", "bmp\\convert", 0), "bmp\\convert\\a.bmp");
  EXPECT_EQ(ConvertOutputPath("bmp\\表\\a.bmp", "out", 0), "out\\a.bmp") << "a double-byte name's second byte is no separator";
  EXPECT_EQ(ConvertOutputPath("bmp\\chara\\a.bmp", "bmp\\convert", 1), "bmp\\chara\\a.bmp");
  for (const char* yes : {"a.bmp", "b.BMP", "dir.x\\c.Bmp"}) EXPECT_EQ(IsBitmapFileName(yes), 1) << yes;
  for (const char* no : {"a.png", "bmp", "a.bmpx", "bmp.dir\\a"}) EXPECT_EQ(IsBitmapFileName(no), 0) << no;
}

TEST(BitmapConvert, ConvertingFiles) {
  cEditorFixture f("bitmap_convert_files");
  const cPalettes p;
  std::filesystem::create_directories("bmp/convert");
  std::filesystem::create_directories("bmp/chara");
  const std::vector<uint8_t> in = AllColours();
  ASSERT_TRUE(testing_util::WriteAll("bmp/chara/a.bmp", in));
  BITMAPCONVERTSETTINGS s;
  const std::vector<uint8_t> want = Convert(in, s);

  // Into the output folder, the input untouched.
  const std::string out = ConvertOutputPath("bmp\\chara\\a.bmp", "bmp\\convert", 0);
  ASSERT_EQ(ConvertBitmap(out.c_str(), "bmp\\chara\\a.bmp", s, p.conversion, p.drawing), 1);
  EXPECT_EQ(testing_util::ReadAll("bmp/convert/a.bmp"), want);
  EXPECT_EQ(testing_util::ReadAll("bmp/chara/a.bmp"), in);
  EXPECT_TRUE(Boxes().shown.empty());

  // Over itself: rewritten in place, no temporary file left.
  ASSERT_EQ(ConvertBitmap("bmp\\chara\\a.bmp", "bmp\\chara\\a.bmp", s, p.conversion, p.drawing), 1);
  EXPECT_EQ(testing_util::ReadAll("bmp/chara/a.bmp"), want);
  EXPECT_FALSE(std::filesystem::exists("bmp/chara/a.bmp.tmp"));

  // Refusals name the file and write nothing.
  ASSERT_TRUE(testing_util::WriteAll("bmp/chara/rgb.bmp", MakeBmpBytes(BmpSpec(3, 3, 24))));
  EXPECT_EQ(ConvertBitmap("bmp\\convert\\rgb.bmp", "bmp\\chara\\rgb.bmp", s, p.conversion, p.drawing), 0);
  EXPECT_EQ(Boxes().shown.back(), "エラー|bmp\\chara\\rgb.bmp は256色ではありません！");
  std::vector<uint8_t> rle = in;
  PutLe(rle, 30, 1, 4);
  ASSERT_TRUE(testing_util::WriteAll("bmp/chara/rle.bmp", rle));
  EXPECT_EQ(ConvertBitmap("bmp\\convert\\rle.bmp", "bmp\\chara\\rle.bmp", s, p.conversion, p.drawing), 0);
  EXPECT_EQ(Boxes().shown.back(),
            "エラー|bmp\\chara\\rle.bmp は圧縮されています！\n圧縮しない256色のビットマップで保存し直して下さい。");
  EXPECT_FALSE(std::filesystem::exists("bmp/convert/rle.bmp"));
  EXPECT_FALSE(std::filesystem::exists("bmp/convert/rgb.bmp"));
  EXPECT_EQ(ConvertBitmap("bmp\\convert\\none.bmp", "bmp\\chara\\none.bmp", s, p.conversion, p.drawing), 0);
  EXPECT_EQ(Boxes().shown.back(), "エラー|bmp\\chara\\none.bmp のロードに失敗！");
  std::vector<uint8_t> cut = in;
  cut.resize(cut.size() - 10);
  ASSERT_TRUE(testing_util::WriteAll("bmp/chara/cut.bmp", cut));
  EXPECT_EQ(ConvertBitmap("bmp\\chara\\cut.bmp", "bmp\\chara\\cut.bmp", s, p.conversion, p.drawing), 0);
  EXPECT_EQ(Boxes().shown.back(), "エラー|bmp\\chara\\cut.bmp が破損しています！");
  EXPECT_EQ(testing_util::ReadAll("bmp/chara/cut.bmp"), cut);

  // An output that cannot be created leaves the input as it was; the box
  // names what is in the way, or the folder that is not there (a typo in the
  // output folder), not a full disk.
  ASSERT_TRUE(testing_util::WriteAll("bmp/chara/b.bmp", in));
  std::filesystem::create_directories("bmp/chara/b.bmp.tmp");
  EXPECT_EQ(ConvertBitmap("bmp\\chara\\b.bmp", "bmp\\chara\\b.bmp", s, p.conversion, p.drawing), 0);
  EXPECT_EQ(Boxes().shown.back(),
            "エラー|bmp\\chara\\b.bmp のオープンに失敗！\n一時ファイルを作る場所に同じ名前のフォルダー bmp\\chara\\b.bmp.tmp "
            "があるため、保存できません。このフォルダーを移すか名前を変えてから保存して下さい。");
  EXPECT_EQ(testing_util::ReadAll("bmp/chara/b.bmp"), in);
  EXPECT_TRUE(std::filesystem::is_directory("bmp/chara/b.bmp.tmp"));
  const std::string typo = ConvertOutputPath("bmp\\chara\\b.bmp", "bmp\\convrt", 0);
  EXPECT_EQ(ConvertBitmap(typo.c_str(), "bmp\\chara\\b.bmp", s, p.conversion, p.drawing), 0);
  EXPECT_EQ(Boxes().shown.back(), "エラー|bmp\\convrt\\b.bmp のオープンに失敗！\n保存先のフォルダー bmp\\convrt がありません。"
                                  "フォルダー名を確かめて下さい。");
  EXPECT_FALSE(std::filesystem::exists("bmp/convrt"));
}

// A converted picture is saved as every project file is: a full disk, a
// failing close or move or a read-only picture leave the one there byte for
// byte, and a conversion that would not change it does not write it (the
// same save writes over the author's own picture when the conversion
// replaces its input).
TEST(BitmapConvert, AConvertedPictureKeepsTheOldOneWhenItsSaveFails) {
  cEditorFixture f("bitmap_convert_faults");
  const cPalettes p;
  std::filesystem::create_directories("bmp/chara");
  std::filesystem::create_directories("bmp/convert");
  ASSERT_TRUE(testing_util::WriteAll("bmp/chara/a.bmp", AllColours()));
  BITMAPCONVERTSETTINGS s;
  s.bUseTrans = 1;
  const save_faults::cSaver saver = {
      "bitmap conversion", "bmp\\convert\\a.bmp", [&] { s.nTransIndex += 1; },
      [&] { return ConvertBitmap("bmp\\convert\\a.bmp", "bmp\\chara\\a.bmp", s, p.conversion, p.drawing); }};
  save_faults::ExpectFaultsKeepTheFile(saver, [] {
    std::string why;
    for (const std::string& box : Boxes().shown) why += box;
    Boxes().shown.clear();
    return why;
  });
}

// A picture of the project's size beside an older, smaller one of its name in
// the output folder.
void PutPictureBesideAnOlderOne() {
  std::filesystem::create_directories("bmp/convert");
  ASSERT_TRUE(testing_util::WriteAll("bmp/StatusWindow.bmp", MakeBmpBytes(BmpSpec(160, 80, 8))));
  ASSERT_TRUE(testing_util::WriteAll("bmp/convert/StatusWindow.bmp", MakeBmpBytes(BmpSpec(24, 16, 8))));
}

// Every run into a folder that takes nothing says that it failed: the file's
// own box and a last box that does not say done. The older picture stays.
void ExpectEveryRunIntoAFullFolderSaysSo() {
  const cPalettes p;
  const testing_util::Bytes older = testing_util::ReadAll("bmp/convert/StatusWindow.bmp");
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE(run);
    Boxes().shown.clear();
    EXPECT_EQ(ConvertBitmapFiles(nullptr, {"bmp\\StatusWindow.bmp"}, "bmp\\convert", 0, BITMAPCONVERTSETTINGS(),
                                 p.conversion, p.drawing),
              0);
    ASSERT_EQ(Boxes().shown.size(), 2u);
    EXPECT_EQ(Boxes().shown[0].rfind("エラー|bmp\\convert\\StatusWindow.bmp の", 0), 0u) << Boxes().shown[0];
    EXPECT_NE(Boxes().shown[0].find("ディスクの空き容量が足りない"), std::string::npos) << Boxes().shown[0];
    EXPECT_EQ(Boxes().shown[1], "エラー|1 個のファイルのうち 1 個を変換できませんでした！");
    EXPECT_EQ(testing_util::ReadAll("bmp/convert/StatusWindow.bmp"), older);
    EXPECT_FALSE(std::filesystem::exists("bmp/convert/StatusWindow.bmp.tmp"));
  }
}

TEST(BitmapConvert, ARunIntoAFullFolderSaysEveryTimeThatItFailed) {
#ifndef __GLIBC__
  GTEST_SKIP() << "the write budget is the native file layer's; FullDisk runs it on a full disk";
#endif
  cEditorFixture f("bitmap_convert_full");
  PutPictureBesideAnOlderOne();
  cFileFaults full;
  full.nWriteBudget = 0;
  SetFileFaults(&full);
  ExpectEveryRunIntoAFullFolderSaysSo();
  SetFileFaults(nullptr);

  // With room, a run says it is done.
  Boxes().shown.clear();
  const cPalettes p;
  EXPECT_EQ(ConvertBitmapFiles(nullptr, {"bmp\\StatusWindow.bmp"}, "bmp\\convert", 0, BITMAPCONVERTSETTINGS(),
                               p.conversion, p.drawing),
            1);
  EXPECT_EQ(Boxes().shown, std::vector<std::string>{"変換完了|変換完了！"});
}

TEST(FullDisk, TheBitmapConversionSaysEveryTimeThatItFailed) {
  testing_util::cFullDisk disk;
  if (!disk.Ready()) GTEST_SKIP() << testing_util::cFullDisk::Skipped();
  cEditorFixture f("full_disk_convert");
  PutPictureBesideAnOlderOne();
  disk.Fill();
  ExpectEveryRunIntoAFullFolderSaysSo();
  disk.Free();  // here: it was made in this test's folder
}

}  // namespace
