// The editor's start-up in the test's process: the project, the folders,
// the tool bitmaps and the palette images composed from them, the special
// character bitmaps, and the finder of the game program among real programs.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "editor/main/game_finder.h"
#include "editor/main/tests/win/editor_window_fixture.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/toolkit/bmp_image.h"
#include "editor/toolkit/gdi_palette.h"
#include "foundation/bitmap_file.h"
#include "tools/testing/bmp_bytes.h"
#include "tools/testing/run_length_bitmaps.h"
#include "foundation/file_io.h"
#include "foundation/path.h"

using namespace editor_win_test;

namespace {

std::vector<uint8_t> ReadAllBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* fp = OpenFile(path.c_str(), "rb");
  if (!fp) return bytes;
  const int64_t size = BytesLeft(fp);
  bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
  if (ReadBytes(fp, bytes.data(), bytes.size()) != bytes.size()) bytes.clear();
  fclose(fp);
  return bytes;
}

uint8_t Pixel(const cGdiBitmap& b, int x, int y) {
  GdiFlush();
  return static_cast<const uint8_t*>(b.m_lpPixels)[size_t(y) * BmpRowBytes(b.m_nWidth, 8) + size_t(x)];
}
uint8_t MaskPixel(const cGdiBitmap& b, int x, int y) {
  return static_cast<const uint8_t*>(b.m_lpMaskPixels)[size_t(y) * BmpRowBytes(b.m_nWidth, 8) + size_t(x)];
}

// Pixels of a w x h piece of `a` at (ax, ay) that differ from `b` at (bx, by).
int Differences(const cGdiBitmap& a, int ax, int ay, const cGdiBitmap& b, int bx, int by, int w, int h) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) n += Pixel(a, ax + x, ay + y) != Pixel(b, bx + x, by + y);
  return n;
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cInProcessEditor::Get().Ready());
    Boxes() = cBoxes();
  }
};

TEST_F(StartupTest, TheProjectFoldersAndWindowsAreThere) {
  for (const char* folder : {"e_data", "e_bmp", "user_data\\recq", "user_data\\story", "data\\work", "data\\setq",
                             "data\\mapq\\old_ver", "bmp\\convert", "bmp\\chara_sp", "bgm"})
    EXPECT_TRUE(IsFolder(folder)) << folder;
  EXPECT_EQ(FindWindowA("Tessaly_Editor", "Tessaly"), cInProcessEditor::Get().Frame());
  ASSERT_NE(g_pMainEditWindow, nullptr);
  EXPECT_TRUE(IsWindowVisible(g_pMainEditWindow->GetHwnd()));
  char title[64] = {};
  GetWindowTextA(g_pMainEditWindow->GetHwnd(), title, sizeof(title));
  EXPECT_STREQ(title, "Tessaly");
  EXPECT_TRUE(g_bStartupDone);
  EXPECT_EQ(CommonVarNames.size(), 1000u);
  std::string stage;
  EXPECT_EQ(FindNewestNumberedFile(stage, "data\\mapq\\Default.mapq", "mapq"), 1);
  EXPECT_TRUE(Boxes().shown.empty());
}

TEST_F(StartupTest, ThePaletteImagesAreComposedFromTheSheets) {
  const cGdiBitmap* t = g_ToolBitmaps;
  for (int i = TOOLBMP_PALETTE_BLOCK; i <= TOOLBMP_PALETTE_MARK; ++i) {
    ASSERT_EQ(t[i].m_nWidth, 256) << i;
    ASSERT_EQ(t[i].m_nHeight, 480) << i;
    ASSERT_EQ(t[i].m_nDepth, 8) << i;
  }
  EXPECT_EQ(Differences(t[TOOLBMP_PALETTE_BLOCK], 0, 0, t[TOOLBMP_BLOCK], 0, 0, 256, 480), 0);
  EXPECT_EQ(Differences(t[TOOLBMP_PALETTE_MARK], 0, 0, t[TOOLBMP_MARK], 0, 0, 256, 480), 0);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(Differences(t[TOOLBMP_PALETTE_CHARA], 32 * k, 0, t[TOOLBMP_CHARA + 2 * k], 0, 0, 32, 480), 0) << k;
    EXPECT_EQ(Differences(t[TOOLBMP_PALETTE_ITEM], 32 * k, 0, t[TOOLBMP_ITEM], 64 * k, 0, 32, 480), 0) << k;
  }
  int shots = 0, border = 0;
  for (int j = 0; j < 4; ++j)
    for (int c = 0; c < 30; ++c) {
      const int x = 64 * j + 32 * (c / 15) + 8, y = 32 * (c % 15) + 8;
      shots += Differences(t[TOOLBMP_PALETTE_SHOT], x, y, t[TOOLBMP_SHOT], 32 * j, 16 * c, 16, 16);
      // Around each shot the 32-pixel cell stays empty.
      for (int i = 0; i < 32; ++i) border += Pixel(t[TOOLBMP_PALETTE_SHOT], x - 8 + i, y - 8) != g_GdiTransIndex;
    }
  EXPECT_EQ(shots, 0);
  EXPECT_EQ(border, 0);
  // The masks follow the composed pixels: transparent exactly where the
  // transparent colour is.
  int wrong = 0, opaque = 0;
  for (int y = 0; y < 480; y += 3)
    for (int x = 0; x < 256; x += 3) {
      const bool clear = Pixel(t[TOOLBMP_PALETTE_CHARA], x, y) == g_GdiTransIndex;
      opaque += !clear;
      wrong += (MaskPixel(t[TOOLBMP_PALETTE_CHARA], x, y) == 255) != clear;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(opaque, 100) << "the sample's characters are there";
}

// The block sheet saved with run-length rows, as an image program saves a
// picture of a palette by default, or with its rows from the top, shows in
// the palette and on the stage as the plain sheet does, mask and all.
TEST_F(StartupTest, ABlockSheetInRunsOrFromTheTopShowsAsThePlainOne) {
  const std::string block = "bmp\\Block.bmp";
  ASSERT_TRUE(CopyFileA(block.c_str(), "bmp\\Block.kept", FALSE));
  // The sheet and the bitmaps made from it come back however the test ends.
  struct cPutBack {
    ~cPutBack() {
      MoveFileExA("bmp\\Block.kept", "bmp\\Block.bmp", MOVEFILE_REPLACE_EXISTING);
      LoadToolBitmaps();
    }
  } putBack;
  const std::vector<uint8_t> plain = ReadAllBytes(block);
  BOTTOMUPDIB dib;
  ASSERT_EQ(MakeBottomUpDib(plain.data(), plain.size(), &dib), 1);
  ASSERT_EQ(dib.nBitCount, 8);
  ASSERT_EQ(dib.bFromRuns, 0);
  const int w = dib.nWidth, h = dib.nHeight;
  const size_t stride = BmpRowBytes(w, 8);
  auto index = [&](int x, int y) { return int(dib.Rows[size_t(h - 1 - y) * stride + size_t(x)]); };
  auto colour = [&](int i) {
    const uint8_t* e = &dib.Info[40 + 4 * size_t(i)];
    return uint32_t(e[0] | e[1] << 8 | e[2] << 16);
  };
  BmpBytesSpec fromTheTop = BmpSpec(w, h, 8);
  fromTheTop.bTopDown = 1;
  fromTheTop.Colour = colour;
  fromTheTop.Pixel = [&](int x, int y) { return uint32_t(index(x, y)); };
  const std::vector<uint8_t> runs =
      run_length::File(8, 40, run_length::ImageProgramRuns(8, w, h, index, h, true), w, h, colour);
  ASSERT_LT(runs.size(), plain.size() / 2) << "the sheet's runs code it";

  auto bytesOf = [](const cGdiBitmap& b, int mask) {
    GdiFlush();
    const auto* p = static_cast<const uint8_t*>(mask ? b.m_lpMaskPixels : b.m_lpPixels);
    return p ? std::vector<uint8_t>(p, p + BmpRowBytes(b.m_nWidth, b.m_nDepth) * size_t(b.m_nHeight))
             : std::vector<uint8_t>();
  };
  const cGdiBitmap* t = g_ToolBitmaps;
  const std::vector<uint8_t> sheet = bytesOf(t[TOOLBMP_BLOCK], 0), shown = bytesOf(t[TOOLBMP_PALETTE_BLOCK], 0),
                             shownMask = bytesOf(t[TOOLBMP_PALETTE_BLOCK], 1);
  ASSERT_FALSE(sheet.empty());
  for (const auto& file : {std::make_pair("run-length", runs), std::make_pair("top-down", MakeBmpBytes(fromTheTop))}) {
    SCOPED_TRACE(file.first);
    ASSERT_TRUE(WriteBytesTo(block, file.second));
    Boxes() = cBoxes();
    ASSERT_EQ(LoadToolBitmaps(), 1);
    EXPECT_TRUE(Boxes().shown.empty());
    EXPECT_EQ(t[TOOLBMP_BLOCK].m_nWidth, w);
    EXPECT_TRUE(bytesOf(t[TOOLBMP_BLOCK], 0) == sheet);
    EXPECT_TRUE(bytesOf(t[TOOLBMP_PALETTE_BLOCK], 0) == shown);
    EXPECT_TRUE(bytesOf(t[TOOLBMP_PALETTE_BLOCK], 1) == shownMask);
  }
}

TEST_F(StartupTest, BackgroundsWithoutANameAreReleased) {
  const cString back = Stage.m_Backs.At(0).m_Image, world = WorldMap.m_BgImage;
  Stage.m_Backs.At(0).m_Image = "";
  WorldMap.m_BgImage = "";
  ASSERT_EQ(LoadToolBitmaps(), 1);
  EXPECT_EQ(g_ToolBitmaps[TOOLBMP_BACK].GetDC(), nullptr);
  EXPECT_EQ(g_ToolBitmaps[TOOLBMP_WORLD_BACK].GetDC(), nullptr);

  Stage.m_Backs.At(0).m_Image = "bmp\\back\\Sky.bmp";
  WorldMap.m_BgImage = "bmp\\back\\gone.bmp";  // a missing background does not stop the load
  ASSERT_EQ(LoadToolBitmaps(), 1);
  EXPECT_EQ(g_ToolBitmaps[TOOLBMP_BACK].m_nWidth, 640);
  EXPECT_EQ(g_ToolBitmaps[TOOLBMP_WORLD_BACK].GetDC(), nullptr);
  EXPECT_STREQ(g_ToolBitmapTable[TOOLBMP_WORLD_BACK].szFileName, "bmp\\back\\gone.bmp");
  EXPECT_TRUE(Boxes().shown.empty());

  Stage.m_Backs.At(0).m_Image = back;
  WorldMap.m_BgImage = world;
  ASSERT_EQ(LoadToolBitmaps(), 1);
}

TEST_F(StartupTest, AGiantSpecialBitmapIsMirroredCellByCell) {
  std::vector<cGdiBitmap> bitmaps;
  ASSERT_EQ(LoadCharaExcBitmaps(bitmaps, Database.m_BmpCharaExc), 1);
  int giant = -1;
  for (size_t i = 1; i < Database.m_BmpCharaExc.size(); ++i)
    if (Database.m_BmpCharaExc[i].m_bGiant && !Database.m_BmpCharaExc[i].m_File.empty()) giant = int(i);
  ASSERT_GT(giant, 0) << "the sample's boss";
  const int cell = 32 * Database.m_BmpCharaExc[giant].m_GiantSize;
  const cGdiBitmap& plain = bitmaps[size_t(2 * giant)];
  const cGdiBitmap& mirrored = bitmaps[size_t(2 * giant + 1)];
  ASSERT_EQ(plain.m_nWidth, mirrored.m_nWidth);
  int wrong = 0;
  for (int y = 0; y < plain.m_nHeight; y += 2)
    for (int x = 0; x < plain.m_nWidth; ++x)
      wrong += Pixel(mirrored, x, y) != Pixel(plain, x / cell * cell + cell - 1 - x % cell, y);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(bitmaps[0].GetDC(), nullptr) << "record 0 is never loaded";

  // Missing, cut short, or there but not a bitmap the editor reads: the file
  // named once, a cut one as damaged.
  ASSERT_TRUE(WriteBytesTo("bmp\\chara_sp\\broken.bmp", {'B', 'M', 0, 0}));
  ASSERT_TRUE(WriteBytesTo("bmp\\chara_sp\\four.bmp", MakeBmpBytes(BmpSpec(4, 4, 4))));
  for (const char* file : {"bmp\\chara_sp\\gone.bmp", "bmp\\chara_sp\\broken.bmp", "bmp\\chara_sp\\four.bmp"}) {
    Boxes() = cBoxes();
    cCheckedVector<cDbBmpCharaExc> table(2);
    table[1].m_File = file;
    EXPECT_EQ(LoadCharaExcBitmaps(bitmaps, table), 0);
    const char* says = strstr(file, "broken") ? " が破損しています！"
                       : strstr(file, "four")  ? " は読み込めない形式の画像です！"
                                               : " の読み込みに失敗！";
    EXPECT_EQ(Boxes().shown, std::vector<std::string>{std::string("エラー|") + file + says});
  }
  DeleteFileA("bmp\\chara_sp\\broken.bmp");
  DeleteFileA("bmp\\chara_sp\\four.bmp");
}

// A palette picture that stops the start says what is wrong with it: there
// but of a kind the game does not read is not "missing", nor is one that has
// neither a table of 8 bits nor the palette square.
TEST_F(StartupTest, APalettePictureThatCannotBeTakenSaysWhy) {
  const std::string palette = "bmp\\plt\\Palette.bmp", kept = "bmp\\plt\\Palette.kept";
  ASSERT_TRUE(CopyFileA(palette.c_str(), kept.c_str(), FALSE));
  std::vector<uint8_t> bytes = ReadAllBytes(palette);
  ASSERT_GT(bytes.size(), 1078u);
  std::vector<uint8_t> deep = bytes;
  PutLe(deep, 28, 64, 2);
  const struct {
    std::vector<uint8_t> bytes;
    const char* says;
  } cases[] = {
      {deep, "エラー|bmp\\plt\\Palette.bmp は読み込めない形式の画像です！"},
      {MakeBmpBytes(BmpSpec(16, 20, 24)),
       "エラー|パレットの生成に失敗！\nbmp\\plt\\Palette.bmp は256色の画像ではなく、パレットの色を並べた部分（左上の横16×"
       "縦24ドット）もありません。\n256色のビットマップで保存し直して下さい。"},
      {std::vector<uint8_t>(bytes.begin(), bytes.begin() + 600), "エラー|bmp\\plt\\Palette.bmp が破損しています！"},
      {{}, "エラー|パレットの生成に失敗！\nbmp\\plt\\Palette.bmp が見つかりません！"},
  };
  for (const auto& c : cases) {
    Boxes() = cBoxes();
    if (c.bytes.empty())
      DeleteFileA(palette.c_str());
    else
      ASSERT_TRUE(WriteBytesTo(palette, c.bytes));
    EXPECT_EQ(LoadGdiPalettes(), 0);
    EXPECT_EQ(Boxes().shown, std::vector<std::string>{c.says});
  }
  ASSERT_TRUE(MoveFileExA(kept.c_str(), palette.c_str(), MOVEFILE_REPLACE_EXISTING));
  Boxes() = cBoxes();
  EXPECT_EQ(LoadGdiPalettes(), 1);
  EXPECT_TRUE(Boxes().shown.empty());
}

// The project's palette picture saved by an image program at 4 bits (16
// colours) or at 24: the palette is what the game takes from it, the colours
// of its palette square, and the transparent colour its top-left pixel's;
// no box, and no entry left black that the square shows in colour. The
// blocks drawn over it show those colours too.
TEST_F(StartupTest, APalettePictureOfFourOrTwentyFourBitsGivesTheGamesPalette) {
  const std::string palette = "bmp\\plt\\Palette.bmp", kept = "bmp\\plt\\Palette.kept";
  ASSERT_TRUE(CopyFileA(palette.c_str(), kept.c_str(), FALSE));
  uint8_t project[256][4];
  memcpy(project, g_GdiPalette, sizeof(project));
  const uint8_t transIndex = g_GdiTransIndex;
  // Entry n of the square: the project colour of n, or of n % 16 at 4 bits.
  const auto colourOf = [&](int n) {
    return uint32_t(project[n][0]) | uint32_t(project[n][1]) << 8 | uint32_t(project[n][2]) << 16;
  };
  const auto squareIndex = [](int x, int y) { return y < 8 ? 0 : (y - 8) * 16 + x; };
  for (int bits : {4, 24}) {
    SCOPED_TRACE(bits);
    BmpBytesSpec s = BmpSpec(16, 24, bits);
    s.Colour = colourOf;
    s.Pixel = [&](int x, int y) {
      const int n = squareIndex(x, y);
      return bits == 4 ? uint32_t(n % 16) : colourOf(n);
    };
    ASSERT_TRUE(WriteBytesTo(palette, MakeBmpBytes(s)));
    Boxes() = cBoxes();
    ASSERT_EQ(LoadGdiPalettes(), 1);
    EXPECT_TRUE(Boxes().shown.empty());
    int wrong = 0;
    for (int n = 0; n < 256; ++n) {
      const int from = bits == 4 ? n % 16 : n;
      wrong += memcmp(g_GdiPalette[n], project[from], 3) != 0;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(g_GdiTransIndex, transIndex);
    // A block bitmap made now takes the palette in its colour table.
    cGdiBitmap block;
    ASSERT_EQ(block.Load("bmp\\Block.bmp", 0, 0, 0, 0), 1);
    RGBQUAD table[256] = {};
    ASSERT_EQ(GetDIBColorTable(block.GetDC(), 0, 256, table), 256u);
    EXPECT_EQ(memcmp(&table[200], g_GdiPalette[200], 3), 0);
    EXPECT_NE(table[200].rgbRed | table[200].rgbGreen | table[200].rgbBlue, 0) << "entry 200 drawn black";
  }
  ASSERT_TRUE(MoveFileExA(kept.c_str(), palette.c_str(), MOVEFILE_REPLACE_EXISTING));
  ASSERT_EQ(LoadGdiPalettes(), 1);
  EXPECT_EQ(memcmp(g_GdiPalette, project, sizeof(project)), 0);
}

// The six palette windows share two toolbar strips: a strip that cannot be
// used is told once each time they are built (at the start, and again when
// a stage is opened), not once per window.
TEST_F(StartupTest, AToolbarStripThatCannotBeUsedIsToldOncePerAction) {
  const std::string pen = "e_bmp\\ToolBar_Pen.bmp", kept = "e_bmp\\ToolBar_Pen.kept";
  ASSERT_TRUE(CopyFileA(pen.c_str(), kept.c_str(), FALSE));
  std::vector<uint8_t> bytes = ReadAllBytes(pen);
  ASSERT_GT(bytes.size(), 100u);
  bytes.resize(bytes.size() - 10);
  ASSERT_TRUE(WriteBytesTo(pen, bytes));
  for (int action = 0; action < 2; ++action) {
    Boxes() = cBoxes();
    g_pMainEditWindow->CreatePaletteWindows();
    EXPECT_EQ(Boxes().shown, std::vector<std::string>{"エラー|e_bmp\\ToolBar_Pen.bmp が破損しています！"}) << action;
  }
  ASSERT_TRUE(MoveFileExA(kept.c_str(), pen.c_str(), MOVEFILE_REPLACE_EXISTING));
  Boxes() = cBoxes();
  g_pMainEditWindow->CreatePaletteWindows();
  EXPECT_TRUE(Boxes().shown.empty());
}

TEST_F(StartupTest, EveryCharacterSheetIsNeeded) {
  ASSERT_TRUE(MoveFileA("bmp\\Character3.bmp", "bmp\\Character3.kept"));
  EXPECT_EQ(LoadToolBitmaps(), 0);
  EXPECT_EQ(Boxes().shown, std::vector<std::string>{"エラー|bmp\\Character3.bmp が読み込めません！"});
  ASSERT_TRUE(MoveFileA("bmp\\Character3.kept", "bmp\\Character3.bmp"));
  ASSERT_EQ(LoadToolBitmaps(), 1);
}

// A copy of this test program whose string 1 says `text`.
bool MakeProgram(const std::string& path, const wchar_t* text) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  if (!CopyFileA(self, path.c_str(), FALSE)) return false;
  HANDLE update = BeginUpdateResourceA(path.c_str(), FALSE);
  if (!update) return false;
  // Block 1 holds strings 0 to 15, each a counted 16-bit text.
  std::vector<WORD> block;
  for (int i = 0; i < 16; ++i) {
    if (i != 1) {
      block.push_back(0);
      continue;
    }
    block.push_back(static_cast<WORD>(wcslen(text)));
    for (const wchar_t* p = text; *p; ++p) block.push_back(*p);
  }
  const BOOL ok = UpdateResourceA(update, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(1),
                                  MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), block.data(),
                                  static_cast<DWORD>(block.size() * sizeof(WORD)));
  return EndUpdateResourceA(update, !ok) && ok;
}

TEST_F(StartupTest, TheGameProgramIsTheOneWhoseStringOneIsGame) {
  char old[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, old);
  const std::string folder = std::string(old) + "\\finder";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
  char found[kMaxPath];
  const int32_t autoFind = PrjOption.m_AutoFindGame;
  PrjOption.m_AutoFindGame = 1;
  ASSERT_TRUE(MakeProgram("Editor.exe", L"EDITOR"));
  ASSERT_TRUE(MakeProgram("GameX.exe", L"GAMEX"));
  EXPECT_EQ(FindGameProgram(found), 0);
  EXPECT_STREQ(found, "");
  ASSERT_TRUE(MakeProgram("Play.exe", L"GAME"));
  EXPECT_EQ(FindGameProgram(found), 1);
  EXPECT_STREQ(found, "Play.exe");

  PrjOption.m_AutoFindGame = 0;
  const cString path = PrjOption.m_GamePath;
  PrjOption.m_GamePath = "gone\\Game.exe";
  EXPECT_EQ(FindGameProgram(found), 0);
  EXPECT_STREQ(found, "");
  PrjOption.m_GamePath = "GameX.exe";
  EXPECT_EQ(FindGameProgram(found), 1);
  EXPECT_STREQ(found, "GameX.exe");
  PrjOption.m_GamePath = path;
  PrjOption.m_AutoFindGame = autoFind;
  SetCurrentDirectoryA(old);
}

// A program listed in the project folder is read from there, though one of
// the same name stands where the system's loader looks first (beside the
// running program).
TEST_F(StartupTest, TheFinderReadsTheProgramOfTheProjectFolder) {
  char old[MAX_PATH] = {}, self[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, old);
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::string beside = std::filesystem::path(self).parent_path().string() + "\\Twin.exe";
  const std::string folder = std::string(old) + "\\finder_twin";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  ASSERT_TRUE(MakeProgram(beside, L"GAME"));
  ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
  const int32_t autoFind = PrjOption.m_AutoFindGame;
  PrjOption.m_AutoFindGame = 1;
  char found[kMaxPath];
  ASSERT_TRUE(MakeProgram("Twin.exe", L"EDITOR"));
  EXPECT_EQ(FindGameProgram(found), 0) << "the program beside the running one was read";
  DeleteFileA(beside.c_str());
  ASSERT_TRUE(MakeProgram("Twin.exe", L"GAME"));
  EXPECT_EQ(FindGameProgram(found), 1);
  EXPECT_STREQ(found, "Twin.exe");
  PrjOption.m_AutoFindGame = autoFind;
  SetCurrentDirectoryA(old);
}

}  // namespace
