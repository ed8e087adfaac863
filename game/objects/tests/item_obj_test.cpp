// The runtime item: its box in its cell at every size, and what it draws.
#include <gtest/gtest.h>

#include "game/objects/cmd_run.h"
#include "game/objects/item_obj.h"
#include "game/objects/tests/play_double.h"
#include "media/draw_table.h"
#include "media/null/null_media.h"

namespace {

// Every test shapes m_Rec, builds m_Item from it, and then checks the item's fields or the blits
// it left in g_NullLog. The log is shared by the whole program, so recording is on only between
// SetUp and TearDown.
class ItemObjTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlay(40, 30, 10);
    m_Rec = cEdItem();
    m_Rec.m_GraphicNo = 1;
    g_NullLog.Clear();
    g_NullLog.m_bRecord = 1;
  }
  void TearDown() override {
    g_NullLog.m_bRecord = 0;
    g_NullLog.Clear();
  }
  // The item on the stage cell, on screen at the view's top-left.
  void Make(int giant, int column = 3, int row = 4) {
    m_Rec.m_Giant = static_cast<int8_t>(giant);
    // The order matters: Init takes size and flags from the record, PlaceAtCell puts that size on
    // the cell, and the screen rectangle is worked out last from the final position.
    m_Item.Init(5, m_Rec, 0);
    m_Item.PlaceAtCell(column, row);
    m_Item.CalcScreenRect();
  }

  cEdItem m_Rec;
  cItemObj m_Item;
  DDSURFACEDATA m_Target{};
};

TEST_F(ItemObjTest, BoxIsCentredAndKeepsTheCellsBottomAtEverySize) {
  // The stage's item box, 28 x 28, centred in the 32-pixel cell.
  Make(1);
  EXPECT_EQ(m_Item.m_nWidth, 28);
  EXPECT_EQ(m_Item.m_nImageOfsX, 2);
  // The stage starts ten cells into the world, so column 3 gives 13 * 32 = 416, plus the 2-pixel
  // inset and a half pixel: 418.5. Row 4 gives 14 * 32 + 2 = 450, without the half.
  EXPECT_DOUBLE_EQ(m_Item.m_dX, (3 + 10) * 32 + 2 + 0.5);
  EXPECT_DOUBLE_EQ(m_Item.m_dY, (4 + 10) * 32 + 2);
  EXPECT_EQ(m_Item.m_bActive, 0) << "a placed item waits for its activation";
  // Taking off the image offset goes from the box to the image's left edge, so this is the image's
  // centre: 418.5 - 2 + 16 = 432.5. Every size below must keep it.
  const double centreX = m_Item.m_dX - m_Item.m_nImageOfsX + m_Item.m_nImageW / 2;
  for (int giant : {0, 1, 2, 3}) {
    Make(giant);
    const int s = giant < 1 ? 1 : giant;
    EXPECT_EQ(m_Item.m_Item.m_Giant, s) << "size 0 is normal size";
    EXPECT_EQ(m_Item.m_nImageH, 32 * s);
    // The image's lower edge stays on the cell's bottom, 15 * 32 = 480, so a bigger item grows
    // upwards: at size 3 the 96-pixel image starts at 384.
    EXPECT_DOUBLE_EQ(m_Item.m_dY - m_Item.m_nImageOfsY + m_Item.m_nImageH, (4 + 10 + 1) * 32) << giant;
    EXPECT_DOUBLE_EQ(m_Item.m_dX - m_Item.m_nImageOfsX + m_Item.m_nImageW / 2, centreX) << giant;
  }
  // A size change while placed keeps the bottom too.
  Make(1);
  const double bottom = m_Item.m_dBottom;
  // The gap under the box grows with the size, from 2 pixels to 4, which is why the box bottom
  // moves up by 2.
  m_Item.SetScale(2, 1);
  EXPECT_DOUBLE_EQ(m_Item.m_dBottom, bottom - 2) << "the box stays 2 pixels above the cell's bottom, scaled";
  m_Item.SetScale(2, 2);
  EXPECT_DOUBLE_EQ(m_Item.m_dBottom, bottom - 2);
}

TEST_F(ItemObjTest, CarriedItemIsActiveAndLoopsAreLaidOut) {
  cEdCommand loop;
  loop.m_Variant = 1;
  loop.m_Kind = kItemCmdLoop;
  loop.m_Params.assign({3, 1});
  cEdCommand sound;
  sound.m_Variant = 1;
  sound.m_Kind = 20;
  // Init lays the loop out in the item's own list, so the two entries given become three there.
  m_Rec.m_Effects.assign({loop, sound});
  m_Item.Init(2, m_Rec, 1);
  EXPECT_EQ(m_Item.m_bActive, 1);
  EXPECT_EQ(m_Item.m_bCarried, 1);
  EXPECT_EQ(m_Item.m_Item.m_Effects.size(), 3u);
  EXPECT_EQ(m_Rec.m_Effects.size(), 2u) << "the record given stays as it was";
}

TEST_F(ItemObjTest, TwoStepAnimationStandsStillWhenFrozen) {
  Make(1);
  std::vector<int> columns;
  for (int frame = 0; frame < 31; ++frame) {
    // Clearing before each draw leaves just this frame's blit in the log, and its source x divided
    // by 32 is the cell's column in the sheet.
    g_NullLog.Clear();
    m_Item.Draw(&m_Target, frame == 20 ? 1 : 0);
    const std::vector<NULLCALL> blits = g_NullLog.Calls("DDBlt");
    ASSERT_EQ(blits.size(), 1u);
    columns.push_back(blits[0].sx / 32);
  }
  // 15 ticks of cell 0 (the start is the first), 15 of cell 1, then cell 0
  // again; the frozen frame (20) shows the cell it stands on and does not count.
  for (int frame = 0; frame < 31; ++frame) {
    // Frame 14 is tick 15, the first of cell 1. Frames 20 and 21 both give tick 21 because the
    // frozen one is not counted, so cell 0 returns at frame 30 and not at 29.
    const int tick = (frame <= 20 ? frame : frame - 1) + 1;
    EXPECT_EQ(columns[static_cast<size_t>(frame)], tick < 15 ? 0 : (tick < 30 ? 1 : 0)) << frame;
  }
}

TEST_F(ItemObjTest, DrawsAtItsSizeWithItsOverlay) {
  struct {
    const char* name;
    int giant, transparent, mark;
    const char* itemBlit;  // null: nothing drawn
    int w, sw;
    const char* markBlit;
  } cases[] = {
      {"normal size, cell for cell", 1, 0, 0, "DDBlt", 32, 32, nullptr},
      {"double size stretched from the plain sheet", 2, 0, 0, "DDBltEx", 64, 32, nullptr},
      {"overlay at normal size", 1, 0, 1, "DDBlt", 32, 32, "DDBlt"},
      {"overlay stretched with the item", 3, 0, 1, "DDBltEx", 96, 32, "DDBltEx"},
      {"transparent", 1, 1, 1, nullptr, 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    // The flags go into the record before Make, since Init reads them from there.
    m_Rec.m_Transparent = static_cast<int8_t>(c.transparent);
    m_Rec.m_MarkShow = static_cast<int8_t>(c.mark);
    m_Rec.m_MarkNo = 16;  // column 1, row 1 of the overlay sheet
    Make(c.giant);
    g_NullLog.Clear();
    m_Item.Draw(&m_Target, 0);
    const std::vector<NULLCALL>& calls = g_NullLog.m_Calls;
    // The exact count also proves that a transparent item draws nothing, not even the overlay its
    // record asks for.
    ASSERT_EQ(calls.size(), static_cast<size_t>((c.itemBlit ? 1 : 0) + (c.markBlit ? 1 : 0))) << c.name;
    if (!c.itemBlit) continue;
    EXPECT_STREQ(calls[0].lpszFunc, c.itemBlit) << c.name;
    EXPECT_EQ(calls[0].x, m_Item.m_rcImage.left) << c.name;
    EXPECT_EQ(calls[0].w, c.w) << c.name;
    // The source width is compared only where the logged call carries one.
    if (calls[0].sw) {
      EXPECT_EQ(calls[0].sw, c.sw) << c.name;
    }
    if (!c.markBlit) continue;
    EXPECT_STREQ(calls[1].lpszFunc, c.markBlit) << c.name;
    EXPECT_EQ(calls[1].w, c.w) << c.name;
    EXPECT_EQ(calls[1].sx, 32) << c.name;
    EXPECT_EQ(calls[1].sy, 32) << c.name;
    // Either of two neighbouring overlay surfaces is accepted, so the test does not depend on
    // which one the draw picks.
    EXPECT_TRUE(calls[1].lpSrc == &g_SysSD[SYSSD_MARK] || calls[1].lpSrc == &g_SysSD[SYSSD_MARK + 1]) << c.name;
  }
}

}  // namespace
