/*
 * Steps a fade angle call by call and checks the palette arithmetic around it: blending, rotating,
 * channel masks and reading a palette out of a bitmap, plus loading a raw table from disk. The
 * fade tests go through RunFade, which pairs the angle drawn with the done flag returned for it.
 * The palette tests fill arrays through E, call one function and look at entries both inside and
 * outside the range it was given, since entries outside have to survive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "media/fx_fade.h"
#include "tools/testing/file_bytes.h"

namespace {

// angle is taken before Advance and done is what that Advance returned, so done 1 marks the call
// that drew the fade's last picture.
struct Step {
  double angle;
  int done;
};

// One fade run as the layer runs it: draw the current angle, then advance.
std::vector<Step> RunFade(FxFade fade, double speed, int calls, bool immediateFirst = false) {
  std::vector<Step> steps;
  for (int i = 0; i < calls; ++i) {
    // Immediate has to run before the angle is read; a read placed first would record the starting
    // angle instead of the end one.
    if (immediateFirst && i == 0) fade.Immediate();
    double drawn = fade.m_dAngle;
    steps.push_back({drawn, fade.Advance(speed)});
  }
  return steps;
}

// Thirteen steps of 7 would take 90 down to -1, so the last step is cut to exactly 0. Fading in,
// 84 + 7 = 91 is cut to 90 in the same way.
TEST(FxFade, SpeedSevenTakesFourteenCallsAndEndsExactly) {
  std::vector<Step> out = RunFade(FxFade::Out(), 7.0, 15);
  const double expect[] = {90, 83, 76, 69, 62, 55, 48, 41, 34, 27, 20, 13, 6, 0};
  for (int i = 0; i < 14; ++i) {
    EXPECT_DOUBLE_EQ(out[i].angle, expect[i]) << i;
    EXPECT_EQ(out[i].done, i == 13 ? 1 : 0) << i;
  }
  EXPECT_DOUBLE_EQ(out[14].angle, 90);  // the next fade starts from the beginning

  std::vector<Step> in = RunFade(FxFade::In(), 7.0, 14);
  EXPECT_DOUBLE_EQ(in[12].angle, 84);
  EXPECT_DOUBLE_EQ(in[13].angle, 90);
  EXPECT_EQ(in[13].done, 1);
}

// A step as large as the whole range still draws both ends: 90 first, then 0 with done set. Level
// and alpha run in opposite directions, 256 with 0 at 90 degrees and 0 with 255 at 0 degrees.
TEST(FxFade, SpeedNinetyAndImmediate) {
  std::vector<Step> s = RunFade(FxFade::Out(), 90.0, 3);
  EXPECT_EQ(FxFadeLevel(s[0].angle), 256);
  EXPECT_EQ(FxFadeAlpha(s[0].angle), 0);
  EXPECT_EQ(s[0].done, 0);
  EXPECT_EQ(FxFadeLevel(s[1].angle), 0);
  EXPECT_EQ(FxFadeAlpha(s[1].angle), 255);
  EXPECT_EQ(s[1].done, 1);
  EXPECT_DOUBLE_EQ(s[2].angle, 90);

  std::vector<Step> im = RunFade(FxFade::Out(), 5.0, 1, true);
  EXPECT_DOUBLE_EQ(im[0].angle, 0);
  EXPECT_EQ(im[0].done, 1);
  std::vector<Step> ii = RunFade(FxFade::In(), 5.0, 1, true);
  EXPECT_DOUBLE_EQ(ii[0].angle, 90);
  EXPECT_EQ(ii[0].done, 1);
}

// NaN compares false with everything, so a plain test for speed <= 0 would let it through and the
// fade would not end.
TEST(FxFade, SpeedThatCannotEndFinishesInOneStep) {
  for (double speed : {0.0, -3.0, std::nan("")}) {
    std::vector<Step> s = RunFade(FxFade::Out(), speed, 2);
    EXPECT_EQ(s[0].done, 0);
    EXPECT_EQ(s[1].done, 1) << speed;
  }
}

TEST(FxFade, LevelTruncatesTowardZero) {
  // 256 x sin(45 degrees) = 181.019...
  EXPECT_EQ(FxFadeLevel(45), 181);
  // 255 x sin(45 degrees) = 180.3, truncated to 180 before the subtraction, which gives 75.
  EXPECT_EQ(FxFadeAlpha(45), 255 - 180);
}

FxPalEntry E(int r, int g, int b, int f = 0) {
  return FxPalEntry{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(f)};
}

TEST(FxPalette, BlendWeightsAndRange) {
  FxPalEntry src[256], dst[256];
  for (int i = 0; i < 256; ++i) src[i] = E(i, 255 - i, 100, 7), dst[i] = E(1, 2, 3, 4);
  FxBlendPalette(dst, 10, 20, 256, 50, 60, 70, src);
  // At weight 256 the source entry comes through whole, here (15, 240, 100). The flags become 1,
  // neither the source's 7 nor the old 4.
  EXPECT_EQ(dst[15].r, 15);
  EXPECT_EQ(dst[15].g, 240);
  EXPECT_EQ(dst[15].flags, 1);
  EXPECT_EQ(dst[9].r, 1);   // outside the range untouched
  EXPECT_EQ(dst[21].flags, 4);
  FxBlendPalette(dst, 10, 20, 0, 50, 60, 70, src);
  EXPECT_EQ(dst[12].r, 50);
  EXPECT_EQ(dst[12].b, 70);
  FxBlendPalette(dst, 0, 0, 128, 0, 0, 0, src);  // (100 x 128) >> 8
  EXPECT_EQ(dst[0].b, 50);
  FxBlendPalette(dst, -5, 300, 256, 0, 0, 0, src);  // cut to 0..255, no write outside
  EXPECT_EQ(dst[255].r, 255);
}

// Direction 1 moves the first entry of the range to its end, direction 0 the last one to its
// start. Counts wrap at the range length: 5 turns over 4 entries equal 1.
TEST(FxPalette, RotateBothDirectionsAndBadArguments) {
  struct Case {
    int first, last, count, dir;
    const char* expect;  // entries 206..213 as letters
  } cases[] = {
      {208, 211, 1, 1, "ABdefcGH"},   // a b c d -> b c d a
      {208, 211, 1, 0, "ABfcdeGH"},   // a b c d -> d a b c
      {208, 211, 2, 0, "ABefcdGH"},
      {208, 211, 5, 1, "ABdefcGH"},   // 5 turns by 1
      {208, 211, 4, 0, "ABcdefGH"},   // a whole turn
      {208, 211, 0, 0, "ABcdefGH"},   // no count: only the copy
      {208, 211, 1, 2, "ABcdefGH"},   // unknown direction: only the copy
      {250, 300, 1, 0, "ABcdefGH"},   // range past 255: only the copy
      {211, 208, 1, 0, "ABcdefGH"},
  };
  FxPalEntry src[256];
  const char letters[] = "ABcdefGH";
  for (int i = 0; i < 256; ++i) src[i] = E(0, 0, 0);
  for (int i = 0; i < 8; ++i) src[206 + i].r = uint8_t(letters[i]);
  // Entries 208..211 hold c d e f.
  for (const Case& c : cases) {
    // Not filled beforehand, so the letters outside the range show that the whole palette is
    // copied, even when the arguments rule out a turn.
    FxPalEntry dst[256];
    FxRotatePalette(dst, c.first, c.last, c.count, c.dir, src);
    std::string got;
    for (int i = 0; i < 8; ++i) got.push_back(char(dst[206 + i].r));
    EXPECT_EQ(got, c.expect) << c.first << ".." << c.last << " by " << c.count << " dir " << c.dir;
  }
  // In place.
  FxPalEntry pal[256];
  std::copy(src, src + 256, pal);
  // With source and destination the same array, the entry that wraps round must be saved before it
  // is overwritten, or 'c' would be lost.
  FxRotatePalette(pal, 208, 211, 1, 1, pal);
  EXPECT_EQ(pal[208].r, 'd');
  EXPECT_EQ(pal[211].r, 'c');
}

TEST(FxPalette, ChannelsFromMasksAndBackToPixels) {
  int32_t shift, max;
  FxChannelFromMask(0xF800, 16, &shift, &max);
  EXPECT_EQ(shift, 11);
  EXPECT_EQ(max, 31);
  FxChannelFromMask(0x07E0, 16, &shift, &max);
  EXPECT_EQ(shift, 5);
  EXPECT_EQ(max, 63);
  // An empty mask has no lowest bit to find, so the shift becomes the pixel width and the maximum
  // 0.
  FxChannelFromMask(0, 16, &shift, &max);
  EXPECT_EQ(shift, 16);
  EXPECT_EQ(max, 0);
  FxChannels f = {11, 5, 0, 0, 31, 63, 31, 0};
  EXPECT_EQ(FxPalToRGB16(E(31, 0, 0), f), 0xF800);
  EXPECT_EQ(FxPalToRGB16(E(1, 2, 3), f), (1 << 11) | (2 << 5) | 3);
}

TEST(FxPalette, SquareOfPaletteBitmap) {
  // 16 x 24 bitmap, 32 bits; entry n is at row 8 + n / 16, column n % 16.
  std::vector<uint32_t> px(16 * 24, 0);
  for (int n = 0; n < 256; ++n) px[(8 + n / 16) * 16 + n % 16] = 0xFF000000u | (n << 16) | (1 << 8) | 2;
  px[8 * 16 + 5] = 0x00ABCDEF;  // transparent on Direct3D
  FxPixelView v{reinterpret_cast<uint8_t*>(px.data()), 64, 16, 24, 32};
  FxPalEntry pal[256];
  for (auto& e : pal) e = E(9, 9, 9, 9);
  FxMode d3d;
  d3d.nBackEnd = kFxDirect3D;
  FxPaletteFromSquare(pal, v, d3d);
  // Entry 200 sits at row 8 + 12 = 20, column 8.
  EXPECT_EQ(pal[200].r, 200);
  EXPECT_EQ(pal[200].b, 2);
  EXPECT_EQ(pal[200].flags, 255);
  EXPECT_EQ(pal[5].r, 9);  // kept
  FxMode dd;
  FxPaletteFromSquare(pal, v, dd);
  EXPECT_EQ(pal[5].r, 0xAB);
  EXPECT_EQ(pal[5].flags, 0);

  // 16 bits on DirectDraw keeps channel values; on Direct3D they are scaled to 0-255.
  std::vector<uint16_t> p16(16 * 24, 0);
  p16[9 * 16 + 1] = (31 << 11) | (32 << 5) | 1;  // entry 17
  FxPixelView v16{reinterpret_cast<uint8_t*>(p16.data()), 32, 16, 24, 16};
  dd.Fmt = {11, 5, 0, 0, 31, 63, 31, 0};
  FxPaletteFromSquare(pal, v16, dd);
  EXPECT_EQ(pal[17].r, 31);
  EXPECT_EQ(pal[17].g, 32);
  EXPECT_EQ(FxPalToRGB16(pal[17], dd.Fmt), p16[9 * 16 + 1]);
  d3d.Fmt = {10, 5, 0, 15, 31, 31, 31, 1};
  p16[9 * 16 + 2] = 0x8000 | (31 << 10) | 1;  // entry 18, opaque
  p16[9 * 16 + 3] = (31 << 10);               // entry 19, alpha 0
  pal[19] = E(4, 4, 4);
  FxPaletteFromSquare(pal, v16, d3d);
  EXPECT_EQ(pal[18].r, 255);
  EXPECT_EQ(pal[18].b, 8);  // 1 x 255 / 31
  EXPECT_EQ(pal[19].r, 4);

  // A bitmap too small for the square fills only what it holds.
  FxPixelView tiny{reinterpret_cast<uint8_t*>(px.data()), 64, 16, 9, 32};
  for (auto& e : pal) e = E(9, 9, 9, 9);
  // dd still carries the 16-bit channel layout, yet red comes back as 15: 32-bit pixels are read
  // by byte position. With 9 rows just row 8 of the square exists, which is entries 0 to 15.
  FxPaletteFromSquare(pal, tiny, dd);
  EXPECT_EQ(pal[15].r, 15);
  EXPECT_EQ(pal[16].r, 9);
}

TEST(FxBlendTable, LoadsFullFileAndRefusesShortOrMissing) {
  using namespace testing_util;
  std::string dir = ScratchDir("fx_hbt");
  Bytes full(65536);
  for (size_t i = 0; i < full.size(); ++i) full[i] = uint8_t(i * 7);
  WriteAll(dir + "/hbt1.dat", full);
  // One byte short of a full table. Its bytes are all 1, so a partial read would show at index
  // 1000, which holds 7000 mod 256 = 88.
  WriteAll(dir + "/hbt2.dat", Bytes(65535, 1));
  std::vector<uint8_t> table(65536, 0xEE);
  // The file was written with a forward slash and is opened with a backslash, so the loader has to
  // cope with both separators.
  EXPECT_EQ(FxLoadRawFile(table.data(), (dir + "\\hbt1.dat").c_str()), 1);
  EXPECT_EQ(table[1000], uint8_t(7000));
  EXPECT_EQ(FxLoadRawFile(table.data(), (dir + "\\hbt2.dat").c_str()), 0);
  EXPECT_EQ(table[1000], uint8_t(7000));  // left as it was
  EXPECT_EQ(FxLoadRawFile(table.data(), (dir + "\\none.dat").c_str()), 0);
}

}  // namespace
