/*
 * These tests check how a graphic number, a kind and an animation row turn into a surface and a
 * source cell. Start builds the surfaces on the null layer, then SetGraphicSource fills a
 * cGraphicSource whose pointers are turned back into table indices for comparison. Owner 0 is a
 * plain view that ignores the object, while the other owners used here are live and take facing
 * and animation offset from it. DrawGraphicIcon is checked through the recorded DDBltEx calls. The
 * surface tables, Database and the call log are globals, so Start must run before any lookup.
 */
#include <gtest/gtest.h>

#include "datamodel/database.h"
#include "game/objects/game_obj.h"
#include "game/objects/graphic_source.h"
#include "game/objects/tests/play_double.h"
#include "media/null/null_media.h"

namespace {

// The sheets of the system table in their real sizes, on the null drawing
// layer started as Direct3D or as DirectDraw.
class GraphicSourceTest : public ::testing::Test {
 protected:
  // Runs inside each test body rather than in SetUp, because the test picks the drawing mode. It
  // returns void, as the ASSERT macros require.
  void Start(int direct3D) {
    ASSERT_TRUE(DDInit(direct3D, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
    const struct {
      int entry, w, h;
    } sheets[] = {{2, 256, 480},  {3, 256, 480},  {4, 640, 480},  {5, 640, 480},  {6, 640, 480}, {7, 640, 480},
                  {22, 640, 480}, {23, 640, 480}, {24, 640, 480}, {25, 640, 480}, {20, 128, 480}, {40, 512, 480},
                  {41, 512, 480}, {42, 256, 240}, {63, 256, 960}, {64, 256, 960}};
    for (const auto& s : sheets) ASSERT_TRUE(DDCreateSurface(&g_SysSD[s.entry], s.w, s.h, 1, 0, 0, 0, 0));
    // Four surfaces per special entry, starting at (n - 1) * 4: entry 1 owns 0 to 3 and entry 2
    // owns 4 to 7. Entry 3 therefore has none.
    g_CharaSpSurfaces.resize(8);
    for (DDSURFACEDATA& sd : g_CharaSpSurfaces) ASSERT_TRUE(DDCreateSurface(&sd, 512, 512, 1, 0, 0, 0, 0));
    Database.m_BmpCharaExc.resize(3);
    Database.m_BmpCharaExc[1].m_bGiant = 1;
    Database.m_BmpCharaExc[1].m_GiantSize = 2;
    // Set explicitly because Database is global and can still hold values from an earlier test.
    Database.m_BmpCharaExc[2].m_bGiant = 0;
  }
  void TearDown() override {
    DDReleaseSurfaceVector(g_CharaSpSurfaces);
    g_CharaSpSurfaces.clear();
    DDEnd();
    g_nDDVideoStretch = 0;
    g_NullLog.m_bRecord = 0;
    g_NullLog.Clear();
  }
  // Valid only for a pointer into g_SysSD, since the index is a pointer difference.
  static int Entry(const DDSURFACEDATA* sd) { return static_cast<int>(sd - g_SysSD); }
  static int Special(const DDSURFACEDATA* sd) { return static_cast<int>(sd - g_CharaSpSurfaces.data()); }
};

// Each kind has its own cell order. Blocks run across, 8 to a row: 17 = 2 * 8 + 1 gives (32, 64).
// Characters have 15 rows to a sheet: 16 = 15 + 1 is row 1 of the second sheet, and the frame
// gives x. Items run down in columns of 15, each two cells wide: 16 gives (64, 32), and offset 1
// adds 32. Shots run down in columns of 30, each 64 pixels wide: 31 gives (64, 32).
TEST_F(GraphicSourceTest, SheetsAndCellsByKind) {
  Start(1);
  cGameObj right;
  right.m_bRight = 1;
  const struct {
    int owner, kind, n, row, offset, facingRight;
    int a, b, mirrorA, mirrorB, x, y;
  } cases[] = {
      // Blocks: graphic 17 is column 1, row 2.
      {0, GRAPHIC_BLOCK, 17, 0, 0, 0, 2, 3, 2, 3, 32, 64},
      // A live character of sheet 2 (graphic 16), frame 3 + 1, facing right.
      {1, GRAPHIC_CHARA, 16, 3, 1, 1, 7, 25, 6, 24, 128, 32},
      {1, GRAPHIC_CHARA, 16, 3, 1, 0, 6, 24, 7, 25, 128, 32},
      // A view: frames 20..39 are the right-facing frames.
      {0, GRAPHIC_CHARA, 2, 22, 5, 0, 5, 23, 4, 22, 64, 64},
      {0, GRAPHIC_CHARA, 2, 19, 5, 1, 4, 22, 5, 23, 608, 64},
      // Items: a live item's animation offset is its second frame.
      {2, GRAPHIC_ITEM, 16, 0, 1, 0, 40, 41, 40, 41, 96, 32},
      {0, GRAPHIC_ITEM, 16, 0, 1, 0, 40, 41, 40, 41, 64, 32},
      // The padded shot sheets: graphic 31 is column 1, row 1.
      {1, GRAPHIC_WORK, 31, 0, 0, 1, 64, 64, 63, 63, 64, 32},
      {0, GRAPHIC_WORK, 31, 0, 0, 1, 63, 63, 64, 64, 64, 32},
  };
  for (const auto& c : cases) {
    cGameObj obj;
    obj.m_bRight = c.facingRight;
    cGraphicSource g{};
    SetGraphicSource(g, c.owner, c.kind, c.n, c.row, &obj, c.offset);
    EXPECT_EQ(c.a, Entry(g.lpSurfaceA)) << c.kind << " " << c.n;
    EXPECT_EQ(c.b, Entry(g.lpSurfaceB)) << c.kind << " " << c.n;
    EXPECT_EQ(c.mirrorA, Entry(g.lpMirrorA)) << c.kind << " " << c.n;
    EXPECT_EQ(c.mirrorB, Entry(g.lpMirrorB)) << c.kind << " " << c.n;
    EXPECT_EQ(c.x, g.nSrcX) << c.kind << " " << c.n;
    EXPECT_EQ(c.y, g.nSrcY) << c.kind << " " << c.n;
    EXPECT_EQ(g.lpSurfaceB, g.lpSurface);  // Direct3D draws from set B
    EXPECT_EQ(0, g.bGiant);
    EXPECT_EQ(1, g.nSize);
  }
}

TEST_F(GraphicSourceTest, DirectDrawStretchingDrawsFromTheVideoSet) {
  Start(0);
  cGraphicSource g{};
  SetGraphicSource(g, 0, GRAPHIC_BLOCK, 1, 0, nullptr, 0);
  EXPECT_EQ(3, Entry(g.lpSurface));
  // The flag is read on each call, so the same block moves from entry 3 to entry 2 without a
  // restart. Blocks have no mirrored sheet, so lpMirror follows lpSurface.
  g_nDDVideoStretch = 1;
  SetGraphicSource(g, 0, GRAPHIC_BLOCK, 1, 0, nullptr, 0);
  EXPECT_EQ(2, Entry(g.lpSurface));
  EXPECT_EQ(2, Entry(g.lpMirror));
}

// A picture that can't be found must still leave a drawable source: cell (0, 0) of entry 22, with
// 23 as its mirror. This holds even though the object faces right, which would normally swap the
// two. Graphic 120 fails because 120 / 15 = 8 would need a ninth sheet.
TEST_F(GraphicSourceTest, PicturesBeyondTheSheetsShowTheFirstCharacter) {
  Start(1);
  cGameObj obj;
  obj.m_bRight = 1;
  const struct {
    int kind, n, row;
  } beyond[] = {
      {GRAPHIC_CHARA, 120, 0},   // no ninth sheet
      {GRAPHIC_CHARA, -1, 0},
      {GRAPHIC_CHARA, 30, 0},    // sheet 3 is not loaded
      {GRAPHIC_CHARA, 1, 25},    // frame 25 lies beyond 640 pixels
      {GRAPHIC_SPECIAL, 0, 0},   // special entries start at 1
      {GRAPHIC_SPECIAL, 3, 0},   // no surfaces for entry 3
      {GRAPHIC_SPECIAL, 2, 300},  // row 18 of 32 pixels is beyond 512
  };
  for (const auto& b : beyond) {
    cGraphicSource g{};
    // Preset so that the check below proves the fallback clears it.
    g.bGiant = 1;
    SetGraphicSource(g, 1, b.kind, b.n, b.row, &obj, 0);
    EXPECT_EQ(22, Entry(g.lpSurface)) << b.kind << " " << b.n;
    EXPECT_EQ(23, Entry(g.lpMirror)) << b.kind << " " << b.n;
    EXPECT_EQ(0, g.nSrcX + g.nSrcY) << b.kind << " " << b.n;
    EXPECT_EQ(0, g.bGiant);
  }
}

TEST_F(GraphicSourceTest, SpecialBitmapsRunAcrossInCellsOfTheirSize) {
  Start(1);
  cGameObj obj;
  obj.m_bRight = 1;
  cGraphicSource g{};
  // Entry 1 is giant, 2 cells a side: 8 cells of 64 pixels to a row.
  SetGraphicSource(g, 1, GRAPHIC_SPECIAL, 1, 9, &obj, 2);
  // Row 9 plus offset 2 is frame 11, and 11 = 1 * 8 + 3 gives column 3, row 1. Within an entry's
  // four surfaces the odd ones face right, and the second pair is set B.
  EXPECT_EQ(1, Special(g.lpSurfaceA));
  EXPECT_EQ(3, Special(g.lpSurfaceB));
  EXPECT_EQ(0, Special(g.lpMirrorA));
  EXPECT_EQ(2, Special(g.lpMirrorB));
  EXPECT_EQ(3 * 64, g.nSrcX);
  EXPECT_EQ(64, g.nSrcY);
  EXPECT_EQ(1, g.bGiant);
  EXPECT_EQ(2, g.nSize);
  // Entry 2 is normal; a view ignores the facing and the offset.
  SetGraphicSource(g, 0, GRAPHIC_SPECIAL, 2, 17, &obj, 2);
  EXPECT_EQ(6, Special(g.lpSurface));
  EXPECT_EQ(32, g.nSrcX);
  EXPECT_EQ(32, g.nSrcY);
  EXPECT_EQ(0, g.bGiant);
}

// Icons use the view's cells, with items taken from the half-size sheet 42: (64, 32) becomes (32,
// 16). The target is 16 x 16 whatever the source size.
TEST_F(GraphicSourceTest, IconsHalveTheSameCells) {
  Start(1);
  g_NullLog.Clear();
  g_NullLog.m_bRecord = 1;
  DrawGraphicIcon(&BackBuffer, 10, 20, GRAPHIC_BLOCK, 17, 0);
  DrawGraphicIcon(&BackBuffer, 10, 20, GRAPHIC_CHARA, 16, 3);
  DrawGraphicIcon(&BackBuffer, 10, 20, GRAPHIC_ITEM, 16, 0);
  DrawGraphicIcon(&BackBuffer, 10, 20, GRAPHIC_WORK, 31, 0);
  DrawGraphicIcon(&BackBuffer, 10, 20, GRAPHIC_SPECIAL, 1, 9);
  DrawGraphicIcon(&BackBuffer, 10, 20, 5, 1, 0);
  DrawGraphicIcon(&BackBuffer, 10, 20, GRAPHIC_CHARA, 120, 0);
  const std::vector<NULLCALL> calls = g_NullLog.Calls("DDBltEx");
  // Seven calls but five blits: the unknown kind 5 and the missing character 120 draw nothing, so
  // an icon does not fall back to the first character.
  ASSERT_EQ(5u, calls.size());
  const struct {
    const DDSURFACEDATA* src;
    int sx, sy, size;
  } expect[] = {{&g_SysSD[3], 32, 64, 32},
                {&g_SysSD[24], 96, 32, 32},
                {&g_SysSD[42], 32, 16, 16},
                {&g_SysSD[63], 64, 32, 32},
                {&g_CharaSpSurfaces[2], 64, 64, 64}};
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(&BackBuffer, calls[i].lpDst);
    EXPECT_EQ(10, calls[i].x);
    EXPECT_EQ(20, calls[i].y);
    EXPECT_EQ(16, calls[i].w);
    EXPECT_EQ(16, calls[i].h);
    EXPECT_EQ(expect[i].src, calls[i].lpSrc) << i;
    EXPECT_EQ(expect[i].sx, calls[i].sx) << i;
    EXPECT_EQ(expect[i].sy, calls[i].sy) << i;
    EXPECT_EQ(expect[i].size, calls[i].sw) << i;
    EXPECT_EQ(expect[i].size, calls[i].sh) << i;
    EXPECT_EQ(1u, calls[i].dwValue);  // with the colour key
  }
}

TEST_F(GraphicSourceTest, AlternativeSurfacesOnlyOnDirectDraw) {
  Start(1);
  EXPECT_EQ(21, AltSurfaceIndex(21, 0));
  EXPECT_EQ(20, AltSurfaceIndex(20, 1));
  // Ends the first layer so that Start can build the other one; the framework's own TearDown then
  // ends the second.
  TearDown();
  Start(0);
  // Shot sheet 20 exists, its copy 38 does not; 21 does not exist.
  EXPECT_EQ(20, AltSurfaceIndex(20, 0));
  EXPECT_EQ(20, AltSurfaceIndex(20, 1));
  // The copy of an entry lies 18 places further on: 21 + 18 = 39. It is chosen when the entry
  // itself does not exist, even if the second argument is 0.
  EXPECT_EQ(39, AltSurfaceIndex(21, 0));
  ASSERT_TRUE(DDCreateSurface(&g_SysSD[38], 128, 480, 1, 1, 0, 0, 0));
  EXPECT_EQ(38, AltSurfaceIndex(20, 1));
  EXPECT_EQ(60, AltSurfaceIndex(60, 0));  // no copy beyond the table
}

}  // namespace
