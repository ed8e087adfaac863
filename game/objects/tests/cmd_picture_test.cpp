// Pictures and block cells on the null drawing layer: pictures loaded,
// replaced and erased with their surfaces, block cells drawn from the sheets.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/database.h"
#include "game/objects/block_cell.h"
#include "game/objects/tests/cmd_fixture.h"
#include "media/null/null_media.h"
#include "tools/testing/file_bytes.h"

namespace {

// Values for the displayTime argument of Picture, whose default of 1 keeps a picture until the
// stage ends.
enum { UNTIL_STAGE_END = 1, FOR_FRAMES = 2 };

// Writes an uncompressed 24-bit bitmap filled with one grey, so the tests bring their own files of
// a known size.
std::string WriteBmp(const std::string& dir, const std::string& name, int w, int h) {
  using namespace testing_util;
  // Bitmap rows are padded to a multiple of 4 bytes: 10 pixels need 30 bytes and take 32, while 40
  // pixels fill 120 exactly.
  const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
  Bytes b = {'B', 'M'};
  PutU32(b, 54 + stride * static_cast<uint32_t>(h));
  PutU32(b, 0);
  PutU32(b, 54);
  PutU32(b, 40);
  PutU32(b, static_cast<uint32_t>(w));
  PutU32(b, static_cast<uint32_t>(h));
  PutU16(b, 1);
  PutU16(b, 24);
  // The last 24 bytes of the 40-byte info header; zeros mean no compression and no palette.
  for (int i = 0; i < 6; ++i) PutU32(b, 0);
  b.resize(b.size() + stride * static_cast<uint32_t>(h), 0x40);
  const std::string path = dir + "/" + name;
  WriteAll(path, b);
  return path;
}

// Pictures 1 and 2 get files of different sizes, so a surface's width tells which one it holds;
// index 0 is the erase command. Each test calls DDInit itself, since its first argument chooses
// between Direct3D (1) and DirectDraw (0).
class PictureTest : public CmdTest {
 protected:
  void SetUp() override {
    CmdTest::SetUp();
    Place(c, 640, 640);
    const std::string dir = testing_util::ScratchDir("cmd_picture");
    Database.m_Picture.resize(3);
    Database.m_Picture[1].m_File = WriteBmp(dir, "a.bmp", 40, 20);
    Database.m_Picture[2].m_File = WriteBmp(dir, "b.bmp", 10, 10);
  }
  void TearDown() override {
    CmdTest::TearDown();
    DDEnd();
    // A global that one test switches on; it is put back so that the next test starts without
    // video stretching.
    g_nDDVideoStretch = 0;
  }
  // "ピクチャーの表示": index, scale, ID switch and ID, pause and display time.
  static cEdCommand Picture(int index, int scale, int idOn = 0, int id = 0, int pause = 0, int displayTime = 1) {
    // The 2 after displayTime is the time in tenths of a second, which a picture shown FOR_FRAMES
    // turns into 2 * 6 = 12 frames.
    return Command(CMD_PICTURE, {index, 0, 0, 0, 0, 0, 1, scale, displayTime, 2, pause, 0, idOn, id, 0});
  }
  // A fresh cCmdRun for each command, so nothing but the globals and c links one command to the
  // next. The command is taken by value, so temporaries and const commands can be passed.
  void Run1(cEdCommand cmd) {
    cCmdRun rc;
    RunCommand(c, cmd, rc);
  }
  cCmdTestChara c;
};

// Pictures, surfaces and infos are parallel lists, so replacing and erasing must hit the same
// position in each. Scaling changes only the setup: 40 x 20 at 150 percent is shown as 60 x 30
// from a surface still 40 wide.
TEST_F(PictureTest, ShownReplacedAndErased) {
  ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
  Run1(Picture(1, 150, 1, 5));
  Run1(Picture(2, 100));
  ASSERT_EQ(2u, g_Cmd.Pictures.size());
  EXPECT_EQ(60, g_Cmd.Pictures[0].Setup.nW);
  EXPECT_EQ(30, g_Cmd.Pictures[0].Setup.nH);
  EXPECT_EQ(2u, g_Cmd.PictureSurfaces.size());
  EXPECT_EQ(40, g_Cmd.PictureSurfaces.front().nWidth);

  // The same ID: a new picture at the same place in both lists.
  Run1(Picture(2, 100, 1, 5));
  ASSERT_EQ(2u, g_Cmd.Pictures.size());
  EXPECT_EQ(2, g_Cmd.Pictures[0].Setup.nIndex);
  EXPECT_EQ(10, g_Cmd.PictureSurfaces.front().nWidth);

  Run1(Picture(0, 100, 1, 9));
  EXPECT_EQ(2u, g_Cmd.Pictures.size()) << "an ID that is not shown";
  Run1(Picture(0, 100, 1, 5));
  EXPECT_EQ(1u, g_Cmd.Pictures.size());
  EXPECT_EQ(1u, g_Cmd.PictureSurfaces.size());
  EXPECT_EQ(1u, g_Cmd.PictureInfos.size());
  Run1(Picture(1, 100));
  Run1(Picture(0, 100));
  EXPECT_TRUE(g_Cmd.Pictures.empty()) << "0 without an ID erases all";
  EXPECT_TRUE(g_Cmd.PictureSurfaces.empty());
  EXPECT_TRUE(g_Cmd.PictureInfos.empty());
}

TEST_F(PictureTest, SystemMemoryOnDirectDraw) {
  ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
  Run1(Picture(1, 100));
  Run1(Picture(1, 150));
  // The same scaled picture again, now with video stretching, so it no longer has to go to system
  // memory.
  g_nDDVideoStretch = 1;
  Run1(Picture(1, 150));
  std::vector<int> system;
  for (const DDSURFACEINFO& i : g_Cmd.PictureInfos) system.push_back(i.bSystemMemory);
  EXPECT_EQ((std::vector<int>{0, 1, 0}), system) << "a stretched picture without video stretching";
}

// The paused picture is gone once its job is over, and the one shown before it must survive with
// its own surface, recognised by the width 10.
TEST_F(PictureTest, PausedPictureGoesWithItsOwnSurface) {
  ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
  Run1(Picture(2, 100));
  Run1(Picture(1, 100, 0, 0, 1, FOR_FRAMES));
  ASSERT_EQ(1u, g_Cmd.Jobs.size());
  EXPECT_EQ(3, g_Cmd.Jobs[0].Wait.nKind);
  EXPECT_EQ(12, g_Cmd.Jobs[0].Wait.nFrames);
  ASSERT_EQ(1u, g_Cmd.Pictures.size());
  EXPECT_EQ(2, g_Cmd.Pictures[0].Setup.nIndex);
  ASSERT_EQ(1u, g_Cmd.PictureSurfaces.size());
  EXPECT_EQ(10, g_Cmd.PictureSurfaces.front().nWidth);

  Run1(Picture(1, 100, 0, 0, 1, UNTIL_STAGE_END));
  // Still the single job of the first pause: this picture started none and simply stays beside the
  // other.
  EXPECT_EQ(1u, g_Cmd.Jobs.size()) << "no freeze until the stage ends";
  EXPECT_EQ(2u, g_Cmd.Pictures.size());
}

TEST_F(PictureTest, ABitmapThatDoesNotLoadClosesTheGame) {
  ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
  int closes = 0;
  static int* s_Closes = nullptr;
  // The callback captures nothing, so it reaches the local counter through a static pointer.
  s_Closes = &closes;
  SetCloseMainWindowAction(CLOSE_POST, [] { ++*s_Closes; });
  Database.m_Picture[2].m_File = "missing.bmp";
  Run1(Picture(2, 100));
  // Removed before the test ends, because the callback writes to a local that is gone afterwards.
  SetCloseMainWindowAction(CLOSE_POST, nullptr);
  EXPECT_EQ(1, closes);
  EXPECT_TRUE(g_Cmd.Pictures.empty());
  EXPECT_TRUE(g_Cmd.PictureSurfaces.empty());
}

// A screen effect that does not start leaves no virtual back buffer behind on
// Direct3D; one that runs keeps it, and DirectDraw has none to switch.
TEST_F(PictureTest, ScreenEffectReleasesTheVirtualBackBufferWhenNoneRuns) {
  const cEdCommand effect = Command(CMD_SCR_EFFECT, {4, 0, 0});
  const struct {
    int d3d, runs, want;
  } cases[] = {{1, 0, 0}, {1, 1, 1}, {0, 0, 0}};
  for (const auto& k : cases) {
    ASSERT_TRUE(DDInit(k.d3d, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
    // Switched on before the command, so a 0 afterwards on Direct3D means that the command
    // released it.
    DDSetVirtualBackBuffer(1);
    g_Cmd.bScrEffectRuns = k.runs;
    Run1(effect);
    EXPECT_EQ(k.want, DDIsVirtualBackBuffer()) << "d3d " << k.d3d << " runs " << k.runs;
  }
}

}  // namespace

namespace {

// ---- Block cells on the screen -----------------------------------------------------------

TEST(BlockCellDraw, CellAndOverlaySymbolDownTheColumns) {
  // There is no fixture here, so the test resets the play state itself and releases its surfaces
  // and the drawing layer at the end.
  ResetPlay();
  ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
  const int sheets[] = {SYSSD_BLOCK, SYSSD_BLOCK + 1, SYSSD_MARK, SYSSD_MARK + 1};
  // Sheets 480 pixels high hold 15 cells of 32 in a column, and numbers run down the columns: 17 =
  // 1 * 15 + 2 is column 1, row 2, so the source is (32, 64).
  for (int entry : sheets)
    ASSERT_TRUE(DDCreateSurface(&g_SysSD[entry], 512, 480, 1, 0, 0, 0, 0));
  cBlockCell cell;
  cell.m_GraphicSource = 0;
  cell.m_GraphicNo = 17;
  g_NullLog.Clear();
  g_NullLog.m_bRecord = 1;
  cell.Draw(&BackBuffer, 64, 96);
  // With the symbol on, one Draw makes two blits, the cell and then the symbol on top. Together
  // with the first Draw that is three, and the symbol is the last.
  cell.m_MarkShow = 1;
  cell.m_MarkNo = 31;
  cell.Draw(&BackBuffer, 0, 0);
  g_NullLog.m_bRecord = 0;
  const std::vector<NULLCALL> blits = g_NullLog.Calls("DDBlt");
  ASSERT_EQ(3u, blits.size());
  EXPECT_EQ(&g_SysSD[SYSSD_BLOCK + 1], blits[0].lpSrc);
  EXPECT_EQ((std::vector<int>{64, 96, 32, 32, 32, 64, 1}),
            (std::vector<int>{blits[0].x, blits[0].y, blits[0].w, blits[0].h, blits[0].sx, blits[0].sy,
                              static_cast<int>(blits[0].dwValue)}));
  EXPECT_EQ(&g_SysSD[SYSSD_MARK + 1], blits[2].lpSrc);
  EXPECT_EQ(64, blits[2].sx) << "symbol 31: column 2";
  EXPECT_EQ(32, blits[2].sy) << "row 1";
  g_NullLog.Clear();
  for (int entry : sheets) DDReleaseSurface(&g_SysSD[entry]);
  DDEnd();
}

}  // namespace
