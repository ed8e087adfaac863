// The generated project folder (the tests run in it): every file that the
// system bitmap table, the system sounds and the music table name exists with
// the size its layout needs, the palette keeps its fixed entries, sounds and
// music load with the system's own readers, and a second run of the
// generator writes the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "assets.h"
#include "bmp_reader.h"
#include "foundation/file_io.h"
#include "foundation/frame_clock.h"
#include "media/draw_table.h"
#include "media/midi.h"
#include "media/wave.h"
#include "palette.h"
#define STB_VORBIS_HEADER_ONLY
#include "stb/stb_vorbis.h"

namespace {

using assets::R;

struct Layout {
  const char* file;
  int w, h;
};

// The sizes docs/bitmaps.md gives each sheet.
const Layout kLayouts[] = {
    {"bmp\\plt\\Palette.bmp", 16, 24}, {"bmp\\Debug.bmp", 128, 160},     {"bmp\\Block.bmp", 256, 480},
    {"bmp\\Character1.bmp", 640, 480}, {"bmp\\Shot.bmp", 128, 480},      {"bmp\\Item.bmp", 512, 480},
    {"bmp\\Item_Mini.bmp", 256, 240},  {"bmp\\Mark.bmp", 256, 480},      {"bmp\\Window.bmp", 640, 480},
    {"bmp\\StatusWindow.bmp", 640, 20}, {"bmp\\Title.bmp", 640, 480},    {"bmp\\GameMode.bmp", 224, 224},
    {"bmp\\Accessory.bmp", 128, 256},  {"bmp\\Symbol.bmp", 416, 16},     {"bmp\\Word.bmp", 320, 192},
    {"bmp\\WorldMapChip.bmp", 160, 128}, {"bmp\\WorldEvent.bmp", 64, 224}, {"bmp\\WorldBack.bmp", 640, 480},
    {"bmp\\Character2.bmp", 640, 480}, {"bmp\\Character3.bmp", 640, 480}, {"bmp\\Character4.bmp", 640, 480},
    {"bmp\\Character5.bmp", 640, 480}, {"bmp\\Character6.bmp", 640, 480}, {"bmp\\Character7.bmp", 640, 480},
    {"bmp\\Character8.bmp", 640, 480},
};

const Layout* FindLayout(const std::string& file) {
  for (const Layout& l : kLayouts)
    if (file == l.file) return &l;
  return nullptr;
}

cBmp8 Load(const std::string& file) { return ReadBmp8(NativePath(file.c_str())); }

bool HasInk(const cBmp8& b, int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (b.At(i, j) != assets::kClear) return true;
  return false;
}

TEST(ProjectFolder, SystemBitmapTableFilesHaveTheirLayoutSizes) {
  DDSURFACEINFO table[kSysSurfaceCount];
  FillSysSurfaceTable(table);
  const cBmp8 palette = Load("bmp\\plt\\Palette.bmp");
  ASSERT_TRUE(palette.ok);
  std::set<std::string> seen, checked;
  for (int row = 0; row < kSysSurfaceCount; ++row) {
    const std::string file = table[row].szFileName;
    // "E" rows are blank surfaces; 55-62 name the stage's own backgrounds.
    if (file == "E" || (row >= SYSSD_BACK && row < SYSSD_BACK + 8) || !seen.insert(file).second) continue;
    const Layout* layout = FindLayout(file);
    if (table[row].bOptional && !layout) continue;
    ASSERT_NE(layout, nullptr) << "no layout for " << file;
    checked.insert(file);
    const cBmp8 bmp = Load(file);
    ASSERT_TRUE(bmp.ok) << file << " is missing or not an 8-bit bitmap";
    EXPECT_EQ(bmp.w, layout->w) << file;
    EXPECT_EQ(bmp.h, layout->h) << file;
    EXPECT_EQ(bmp.table, palette.table) << file << " is not on the project palette";
  }
  EXPECT_EQ(checked.size(), std::size(kLayouts));
}

TEST(ProjectFolder, NamedForTheTestsThatReadIt) {
  EXPECT_TRUE(FileExists((std::string(TESSALY_PROJECT_DIR) + "/bmp/Title.bmp").c_str())) << TESSALY_PROJECT_DIR;
}

TEST(ProjectFolder, PaletteKeepsItsFixedEntries) {
  const cBmp8 p = Load("bmp\\plt\\Palette.bmp");
  ASSERT_TRUE(p.ok);
  // The layer reads the transparent colour from the top-left pixel and entry n
  // from row 8 + n / 16, column n % 16.
  EXPECT_EQ(p.At(0, 0), 0);
  for (int n = 0; n < 256; ++n) ASSERT_EQ(p.At(n % 16, 8 + n / 16), n);
  auto rgb = [&](int n) { return (uint32_t(p.table[4 * n + 2]) << 16) | (uint32_t(p.table[4 * n + 1]) << 8) | p.table[4 * n]; };
  std::set<uint32_t> colours;
  for (int n = 0; n < 256; ++n) colours.insert(rgb(n));
  EXPECT_EQ(colours.size(), 256u) << "a colour appears twice, so the transparent key or an index map would be ambiguous";
  EXPECT_EQ(rgb(0), 0xFF00FFu);
  EXPECT_EQ(rgb(assets::kBack), 0x000000u);
  EXPECT_EQ(rgb(assets::kTextColor), 0xFFFFFFu);
  EXPECT_EQ(rgb(assets::kFrameColor), 0xE0E8FFu);
  // The ramps run dark to light, so the palette variants swap whole ramps.
  for (int ramp = 0; ramp < assets::kRampCount; ++ramp) {
    auto luma = [&](int n) { return 3 * p.table[4 * n + 2] + 6 * p.table[4 * n + 1] + p.table[4 * n]; };
    for (int s = 1; s < 16; ++s) EXPECT_GT(luma(R(ramp, s)), luma(R(ramp, s - 1))) << "ramp " << ramp;
  }
}

TEST(ProjectFolder, BlendTablesMixColoursOfTheirVariant) {
  for (int n = 0; n < 24; ++n) {
    char name[32];
    snprintf(name, sizeof(name), "bmp\\hbt\\hbt%02d.dat", n);
    const testing_util::Bytes t = testing_util::ReadAll(NativePath(name));
    ASSERT_EQ(t.size(), 65536u) << name;
    for (int a = 0; a < 256; ++a) {
      EXPECT_EQ(t[size_t(a) * 256], a) << name;  // mixing with an empty pixel keeps the colour
      for (int b = 1; b < 256; ++b) {
        const uint8_t m = t[size_t(a) * 256 + size_t(b)];
        ASSERT_EQ(m, t[size_t(b) * 256 + size_t(a)]) << name;
        if (a != 0 && a != b) {
          ASSERT_FALSE(m == 0 || (m >= assets::kAnimFirst && m < assets::kAnimFirst + 32)) << name;
        }
      }
    }
  }
  // Black and white of the grey ramp meet in the middle grey in the base palette.
  const testing_util::Bytes t = testing_util::ReadAll(NativePath("bmp\\hbt\\hbt00.dat"));
  const uint8_t mid = t[size_t(R(assets::kGrey, 0)) * 256 + R(assets::kGrey, 15)];
  EXPECT_TRUE(mid == R(assets::kGrey, 7) || mid == R(assets::kGrey, 8)) << int(mid);
}

TEST(ProjectFolder, SheetsHoldTheirPicturesInPlace) {
  // Every character row has all 20 frames; every title command its strip;
  // every banner its word; cell 0 of the blocks and items stays empty.
  const cBmp8 chara = Load("bmp\\Character1.bmp");
  ASSERT_TRUE(chara.ok);
  for (int row = 0; row < 15; ++row)
    for (int col = 0; col < 20; ++col) EXPECT_TRUE(HasInk(chara, 32 * col, 32 * row, 32, 32)) << row << "," << col;
  // The author's sheets are there, empty.
  for (int k = 2; k <= 8; ++k) {
    const std::string name = "bmp\\Character" + std::to_string(k) + ".bmp";
    const cBmp8 sheet = Load(name);
    ASSERT_TRUE(sheet.ok) << name;
    EXPECT_FALSE(HasInk(sheet, 0, 0, sheet.w, sheet.h)) << name;
  }
  const cBmp8 mode = Load("bmp\\GameMode.bmp");
  ASSERT_TRUE(mode.ok);
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(HasInk(mode, 0, 32 * i, mode.w, 32)) << "strip " << i;
  const cBmp8 word = Load("bmp\\Word.bmp");
  ASSERT_TRUE(word.ok);
  const int banners[][4] = {{0, 0, 128, 32}, {160, 0, 80, 32}, {0, 32, 128, 32}, {0, 64, 128, 32}, {0, 96, 144, 32}};
  for (const auto& r : banners) EXPECT_TRUE(HasInk(word, r[0], r[1], r[2], r[3])) << r[0] << "," << r[1];
  for (int d = 0; d < 10; ++d) {
    EXPECT_TRUE(HasInk(word, 32 * d, 128, 32, 32));
    EXPECT_TRUE(HasInk(word, 32 * d, 160, 32, 32));
  }
  for (const char* f : {"bmp\\Block.bmp", "bmp\\Item.bmp", "bmp\\Mark.bmp"}) {
    const cBmp8 b = Load(f);
    ASSERT_TRUE(b.ok);
    EXPECT_FALSE(HasInk(b, 0, 0, 32, 32)) << f << ": graphic 0 means none";
    EXPECT_TRUE(HasInk(b, 0, 32, 32, 32)) << f;
  }
  // Accessory: cursors, status symbols, map hero, gauges at their places.
  const cBmp8 acc = Load("bmp\\Accessory.bmp");
  ASSERT_TRUE(acc.ok);
  const int pieces[][4] = {{0, 0, 32, 32},  {64, 0, 16, 16},  {80, 0, 16, 16},  {96, 0, 32, 32},  {0, 32, 80, 16},
                           {0, 48, 32, 16}, {0, 64, 128, 64}, {0, 128, 50, 48}, {64, 128, 50, 48}, {0, 208, 114, 10}};
  for (const auto& r : pieces) EXPECT_TRUE(HasInk(acc, r[0], r[1], r[2], r[3])) << r[0] << "," << r[1];
  EXPECT_GT(acc.h, 208) << "the character gauges use the 2-pixel rows from 208";
}

TEST(ProjectFolder, SoundsAreShortPcmAt22050) {
  std::vector<std::string> files = assets::SystemSoundFiles();
  ASSERT_EQ(files.size(), 17u);
  files.insert(files.end(), assets::GameSoundFiles().begin(), assets::GameSoundFiles().end());
  for (const std::string& f : files) {
    WAVEDATA wd{};
    ASSERT_EQ(DS_LoadWave(f.c_str(), &wd), 1) << f;
    EXPECT_EQ(wd.Format.nSamplesPerSec, 22050u) << f;
    EXPECT_EQ(wd.Format.nChannels, 1) << f;
    EXPECT_EQ(wd.Format.wBitsPerSample, 16) << f;
    const double seconds = wd.dwDataSize / 2.0 / 22050;
    EXPECT_GT(seconds, 0.03) << f;
    EXPECT_LT(seconds, 3.0) << f;
    int peak = 0;
    for (uint32_t i = 0; i + 1 < wd.dwDataSize; i += 2) peak = std::max(peak, std::abs(int(int16_t(wd.lpData[i] | wd.lpData[i + 1] << 8))));
    EXPECT_GT(peak, 3000) << f << " is nearly silent";
    FreeWave(&wd);
  }
}

TEST(ProjectFolder, MusicTableFilesPlayAsLoops) {
  // The game's default music table, Ogg and MIDI for each slot.
  for (const char* name : {"Title", "WorldMap", "Challenge", "Option", "Stage"}) {
    const std::string ogg = std::string("bgm\\") + name + ".ogg", mid = std::string("bgm\\") + name + ".mid";
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_filename(NativePath(ogg.c_str()).c_str(), &err, nullptr);
    ASSERT_NE(v, nullptr) << ogg;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    EXPECT_EQ(info.sample_rate, 22050u) << ogg;
    const float seconds = stb_vorbis_stream_length_in_seconds(v);
    EXPECT_GE(seconds, 10.0f) << ogg;
    EXPECT_LE(seconds, 30.0f) << ogg;
    stb_vorbis_close(v);
    cMidiFile midi;
    EXPECT_EQ(midi.LoadFile(mid.c_str()), 1) << mid;
  }
  for (const std::string& f : assets::MusicFiles()) EXPECT_TRUE(FileExists(f.c_str())) << f;
}

// The editor's toolbar strips: rows of 16 x 16 images on the grey that the
// editor loads as the button face; no other pixel uses one of the three greys
// that the loader maps to 3-D colours, and the lowest row, which some
// toolbars cut, stays empty.
TEST(ProjectFolder, EditorToolbarStripsSitOnTheButtonGrey) {
  const std::pair<const char*, int> strips[] = {{"e_bmp\\ToolBar_Palette.bmp", 3},
                                                {"e_bmp\\ToolBar_TestPlay.bmp", 2},
                                                {"e_bmp\\ToolBar_Pen.bmp", 5},
                                                {"e_bmp\\ToolBar_PltEdit.bmp", 2},
                                                {"e_bmp\\ToolBar_WorldPalette.bmp", 2}};
  for (const auto& [file, images] : strips) {
    const cBmp8 bmp = Load(file);
    ASSERT_TRUE(bmp.ok) << file;
    EXPECT_EQ(bmp.w, 16 * images) << file;
    EXPECT_EQ(bmp.h, 16) << file;
    auto grey = [&](uint8_t i, int v) {
      return bmp.table[4 * i] == v && bmp.table[4 * i + 1] == v && bmp.table[4 * i + 2] == v;
    };
    EXPECT_TRUE(grey(0, 192)) << file;
    for (int y = 0; y < bmp.h; ++y)
      for (int x = 0; x < bmp.w; ++x) {
        const uint8_t c = bmp.At(x, y);
        if (y == 15) {
          EXPECT_EQ(c, 0) << file << " at " << x << "," << y;
        }
        if (c != 0) {
          EXPECT_FALSE(grey(c, 128) || grey(c, 192) || grey(c, 223)) << file << " at " << x << "," << y;
        }
      }
  }
}

TEST(ProjectFolder, IconsHoldThreeSizes) {
  for (const char* file : {"../Game.ico", "../Editor.ico"}) {
    const testing_util::Bytes ico = testing_util::ReadAll(file);
    ASSERT_GE(ico.size(), 6u + 48u) << file;
    EXPECT_EQ(LE(ico, 2, 2), 1u) << file;
    ASSERT_EQ(LE(ico, 4, 2), 3u) << file;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ico[6 + 16 * size_t(i)], 16 * (i + 1)) << file;
      const uint32_t size = LE(ico, 6 + 16 * size_t(i) + 8, 4), off = LE(ico, 6 + 16 * size_t(i) + 12, 4);
      EXPECT_LE(size_t(off) + size, ico.size()) << file;
    }
  }
}

TEST(Generator, SecondRunWritesTheSameBytesInAFewSeconds) {
  // One folder per process: other build trees may run this test at the same time.
  const std::string dir = std::filesystem::temp_directory_path() / ("tessaly_assets_repeat_" + std::to_string(getpid()));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  const std::string cmd = std::string("'") + TESSALY_ASSET_TOOL + "' --out '" + dir + "/project' --work '" + dir +
                          "/work' --font '" + TESSALY_ASSET_FONT + "' --oggenc '" + TESSALY_ASSET_OGGENC + "' --icon '" +
                          dir + "/Game.ico' --editor '" + dir + "'";
  const uint32_t start = GetClockMs();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const uint32_t ms = GetClockMs() - start;
  EXPECT_LT(ms, 20000u) << "the generator took " << ms << " ms";
  printf("generator run: %u ms\n", ms);
  const testing_util::Bytes list = testing_util::ReadAll(dir + "/work/assets.txt");
  ASSERT_FALSE(list.empty());
  int files = 0;
  std::string line;
  for (uint8_t c : list) {
    if (c != '\n') {
      line += char(c);
      continue;
    }
    const testing_util::Bytes mine = testing_util::ReadAll(NativePath(line.c_str()));
    std::string again = dir + "/project/" + line;
    for (char& ch : again)
      if (ch == '\\') ch = '/';
    EXPECT_FALSE(mine.empty()) << line;
    EXPECT_TRUE(mine == testing_util::ReadAll(again)) << line << " differs on a second run";
    ++files;
    line.clear();
  }
  EXPECT_GT(files, 60);
  for (const char* f : {"Game.ico", "Editor.ico", "EditorCorner.bmp"})
    EXPECT_TRUE(testing_util::ReadAll(std::string("../") + f) == testing_util::ReadAll(dir + "/" + f)) << f;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
