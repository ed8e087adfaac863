// Under Wine: the generated project folder through the real drawing and sound
// layers on both back ends. Every system bitmap row loads without a message,
// with the bitmap's size; every sound of the folder becomes a sound buffer.
// A title page and a stage frame are drawn from the sheets with the layouts
// of docs/bitmaps.md and kept as screenshots in assets_work/ for a person to
// look at.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bmp_reader.h"
#include "foundation/msgbox.h"
#include "media/draw.h"
#include "media/ds_sound.h"
#include "tools/testing/screen_shot.h"

namespace {

// Texts of the message boxes raised during the current test. Each test that uses it clears it
// first and turns what is left at the end into failures.
std::vector<std::string> g_Boxes;
// Answers IDOK at once, so a message is recorded instead of stopping the run until someone clicks.
// Only the text is kept.
int RecordBox(const char* text, const char*, unsigned int) {
  g_Boxes.push_back(text);
  return IDOK;
}

// Splits the generator's list into names at each newline. A name is added only when its newline
// arrives, so an unterminated last line would be dropped.
std::vector<std::string> GeneratedFiles() {
  std::vector<std::string> files;
  const testing_util::Bytes list = testing_util::ReadAll("..\\assets_work\\assets.txt");
  std::string line;
  for (uint8_t c : list) {
    if (c == '\n') {
      files.push_back(line);
      line.clear();
    } else {
      line += char(c);
    }
  }
  return files;
}

// Runs once per back end: the parameter, 0 or 1, goes straight to DDInit and also picks the
// screenshot names.
class ProjectLoad : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    g_Boxes.clear();
    // Installed before the window and the drawing layer exist, so that messages from their
    // start-up are recorded too.
    SetMessageBoxHandler(RecordBox);
    m_hWnd = testing_util::CreateScreenWindow("TessalyAssetTest");
    InitSurfaceTable();
    // The stage scene puts its background files into rows 55-62.
    strcpy(g_SysSDInfo[SYSSD_BACK].szFileName, "bmp\\back\\Sky.bmp");
    strcpy(g_SysSDInfo[SYSSD_BACK + 1].szFileName, "bmp\\back\\Hills.bmp");
    // The other six background rows get empty names, which the size check below skips.
    for (int i = 2; i < 8; ++i) g_SysSDInfo[SYSSD_BACK + i].szFileName[0] = 0;
    // The names must be in the table by now: the aliases are linked after the edits, and DDInit
    // then receives the finished table.
    LinkSurfaceAliases();
    ASSERT_TRUE(DDInit(GetParam(), m_hWnd, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
    ASSERT_TRUE(DDLoadPaletteFromFile(g_LoadedPalette, "bmp\\plt\\Palette.bmp", 1));
    memcpy(g_ScreenPalette, g_LoadedPalette, sizeof(g_ScreenPalette));
    ASSERT_EQ(1, DDSetTransmit("bmp\\plt\\Palette.bmp"));
  }
  void TearDown() override {
    // The screen is shut down while its window still exists. The recorded boxes are read after
    // that, so a message raised during shutdown also fails the test.
    testing_util::EndScreen();
    DestroyWindow(m_hWnd);
    for (const std::string& box : g_Boxes) ADD_FAILURE() << "message box: " << box;
    SetMessageBoxHandler(nullptr);
  }
  HWND m_hWnd = nullptr;
};

// Sheet helpers with the layouts of docs/bitmaps.md.
void Block(int n, int x, int y) { DDBlt(&BackBuffer, x, y, 32, 32, &g_SysSD[SYSSD_BLOCK], (n / 15) * 32, (n % 15) * 32, 1); }
// Each sheet holds 15 characters, one per row, and takes two surfaces, the odd offset for facing
// right. Character 16 facing right would use offset 2 * 1 + 1 = 3 and row 1.
void Chara(int n, int frame, bool right, int x, int y) {
  DDBlt(&BackBuffer, x, y, 32, 32, &g_SysSD[SYSSD_CHARACTER + 2 * (n / 15) + (right ? 1 : 0)], frame * 32, (n % 15) * 32, 1);
}
// An item has two frames side by side, so a column of 15 items is 64 pixels wide: item 16, frame 1
// is read from x 96, y 32.
void Item(int n, int f, int x, int y) { DDBlt(&BackBuffer, x, y, 32, 32, &g_SysSD[SYSSD_ITEM], (n / 15) * 64 + f * 32, (n % 15) * 32, 1); }
// Shots are 16 pixels high, so 30 fit in a column, again with two frames each: shot 31, frame 1 is
// read from x 48, y 16.
void Shot(int g, int f, bool right, int x, int y) {
  DDBlt(&BackBuffer, x, y, 16, 16, &g_SysSD[SYSSD_SHOT + (right ? 1 : 0)], (g / 30) * 32 + f * 16, (g % 30) * 16, 1);
}
void Mark(int m, int x, int y) { DDBlt(&BackBuffer, x, y, 32, 32, &g_SysSD[SYSSD_MARK], (m / 15) * 32, (m % 15) * 32, 1); }
DDSURFACEDATA* Acc() { return &g_SysSD[49]; }

TEST_P(ProjectLoad, EverySheetLoadsAndDrawsInPlace) {
  std::vector<int> rows;
  for (int row = 1; row < kSysSurfaceCount; ++row) rows.push_back(row);
  ASSERT_TRUE(LoadSystemBitmaps(g_SysSD, rows.data(), int(rows.size())));
  for (int row : rows) {
    const std::string file = g_SysSDInfo[row].szFileName;
    if (file == "E" || file.empty()) continue;
    const cBmp8 bmp = ReadBmp8(file);
    // An unreadable file is accepted only where the table marks its row as optional.
    if (!bmp.ok) {
      EXPECT_TRUE(g_SysSDInfo[row].bOptional) << file;
      continue;
    }
    EXPECT_EQ(g_SysSD[row].nWidth, bmp.w) << row << " " << file;
    EXPECT_EQ(g_SysSD[row].nHeight, bmp.h) << row << " " << file;
  }

  // The title page: picture, menu strips, large cursor.
  DDBlt(&BackBuffer, 0, 0, 640, 480, &g_SysSD[SYSSD_TITLE], 0, 0, 0);
  // With the 224-pixel sheet this gives 288 - 112 = 176: the cursor stands at 176 and the strips
  // start 32 pixels to its right.
  const int menuX = 288 - g_SysSD[SYSSD_GAMEMODE].nWidth / 2;
  for (int i = 0; i < 7; ++i) DDBlt(&BackBuffer, menuX + 32, 240 + 32 * i, g_SysSD[SYSSD_GAMEMODE].nWidth, 32, &g_SysSD[SYSSD_GAMEMODE], 0, 32 * i, 1);
  DDBlt(&BackBuffer, menuX, 240, 32, 32, Acc(), 0, 0, 1);
  ASSERT_TRUE(testing_util::SaveScreen(GetParam() ? "..\\assets_work\\screen_d3d_title.bmp"
                                                 : "..\\assets_work\\screen_dd_title.bmp"));

  // A stage frame: backgrounds, blocks, characters, items, shots, marks, status.
  DDBlt(&BackBuffer, 0, 0, 640, 480, &g_SysSD[SYSSD_BACK], 0, 0, 0);
  // Drawn from back to front, since each later blit lands on top of the earlier ones.
  DDBlt(&BackBuffer, 0, 0, 640, 480, &g_SysSD[SYSSD_BACK + 1], 0, 0, 1);
  for (int x = 0; x < 640; x += 32) {
    // Block 10 replaces block 1 in the six columns from x 320 to 480.
    Block(x < 320 || x > 480 ? 1 : 10, x, 416);
    Block(2, x, 448);
  }
  for (int i = 0; i < 4; ++i) Block(3, 160 + 32 * i, 288);
  // Lands on the third block of the row just drawn, at 160 + 2 * 32.
  Block(5, 224, 288);
  Block(7, 384, 320);
  Block(7, 416, 320);
  Block(9, 544, 384);
  // Blocks 30 and 31 are read from the third sheet column, which checks the step from one column
  // to the next.
  Block(30, 32, 384);
  Block(31, 96, 384);
  Chara(1, 0, true, 64, 384);
  Chara(1, 4, true, 240, 240);
  Chara(3, 2, false, 288, 384);
  Chara(5, 6, false, 448, 200);
  Chara(6, 2, false, 576, 384);
  Chara(7, 16, false, 400, 288);
  Mark(1, 400, 256);
  Item(1, 0, 160, 240);
  Item(1, 1, 192, 240);
  Item(3, 0, 256, 352);
  Item(4, 0, 352, 352);
  Shot(1, 0, true, 112, 392);
  Shot(1, 1, true, 136, 392);
  Shot(5, 0, false, 376, 296);
  DDBlt(&BackBuffer, 0, 0, 640, 20, &g_SysSD[SYSSD_STATUSWINDOW], 0, 0, 1);
  for (int k = 0; k < 5; ++k) DDBlt(&BackBuffer, 16 + 96 * k, 3, 16, 16, Acc(), 16 * k, 32, 1);
  DDBlt(&BackBuffer, 224, 3, 50, 16, Acc(), 0, 128, 1);
  // Covers the left 35 of the 50 pixels just drawn with the strip 16 pixels lower in the sheet, so
  // the gauge looks 70 percent full. The second gauge shows 12 of 50, from a strip 32 pixels
  // lower.
  DDBlt(&BackBuffer, 224, 3, 35, 16, Acc(), 0, 144, 1);
  DDBlt(&BackBuffer, 320, 3, 50, 16, Acc(), 64, 128, 1);
  DDBlt(&BackBuffer, 320, 3, 12, 16, Acc(), 64, 160, 1);
  // Picks cells 1, 2 and 7 of the row at y 160, from source x 32, 64 and 224.
  for (int d = 0; d < 3; ++d) DDBlt(&BackBuffer, 272 + 32 * d, 24, 32, 32, &g_SysSD[51], 32 * (d == 0 ? 1 : d == 1 ? 2 : 7), 160, 1);
  DDBlt(&BackBuffer, 256, 192, 128, 32, &g_SysSD[51], 0, 64, 1);
  ASSERT_TRUE(testing_util::SaveScreen(GetParam() ? "..\\assets_work\\screen_d3d_stage.bmp"
                                                 : "..\\assets_work\\screen_dd_stage.bmp"));
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ProjectLoad, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Direct3D" : "DirectDraw"; });

TEST(ProjectFolder, NamedForTheTestsThatReadIt) {
  EXPECT_NE(GetFileAttributesA(TESSALY_PROJECT_DIR "\\bmp\\Title.bmp"), INVALID_FILE_ATTRIBUTES) << TESSALY_PROJECT_DIR;
}

// Stands outside the fixture, so it installs and removes the message handler itself.
TEST(ProjectSounds, EveryWaveBecomesASoundBuffer) {
  g_Boxes.clear();
  SetMessageBoxHandler(RecordBox);
  HWND hWnd = CreateWindowA("STATIC", "sound", WS_OVERLAPPED, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(DS_Init(hWnd, 22050, 8, 1));
  int waves = 0;
  for (const std::string& f : GeneratedFiles()) {
    // The length test comes first because size() - 4 would wrap round for a shorter name and
    // compare would throw.
    if (f.size() < 4 || f.compare(f.size() - 4, 4, ".wav") != 0) continue;
    DSSOUND s;
    ASSERT_TRUE(DS_CreateSound(&s, f.c_str(), 1, 0)) << f;
    EXPECT_NE(s.lplpBuffer[0], nullptr) << f;
    DS_ReleaseSound(&s);
    ++waves;
  }
  // Without this count, an empty list would pass with no sound tried.
  EXPECT_GE(waves, 17);
  DS_UnInit();
  DestroyWindow(hWnd);
  for (const std::string& box : g_Boxes) ADD_FAILURE() << "message box: " << box;
  SetMessageBoxHandler(nullptr);
}

}  // namespace
