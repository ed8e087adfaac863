// The slot list as the null drawing layer records it.
#include <gtest/gtest.h>

#include "game/shell/save_data.h"
#include "media/font_base.h"
#include "media/null/null_media.h"

namespace {

// Rows are 16 pixels apart, with the number 16 and the text 64 pixels right of the list's x. Row 1
// has no data and shows only its number; a damaged row shows a message in place of the time. Three
// rows have two separators, at y 55 and 71.
TEST(SaveSlotList, RowsShowNumberAndTime) {
  ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
  FONTINFO info[kFontCount];
  SetDefaultFontInfo(info);
  ASSERT_EQ(1, CreateFonts(g_Fonts, info, kFontCount));
  cCheckedVector<cSaveSlot> list(3);
  list.At(1).m_bHasData = 1;
  // The fourth value is the day, so the row reads 2024/05/06; the third is not shown.
  list.At(1).m_Time = cSaveTime{2024, 5, 1, 6, 7, 8, 9, 0};
  list.At(2).m_bHasData = 1;
  list.At(2).m_bDamaged = 1;
  g_NullLog.Clear();
  g_NullLog.m_bRecord = 1;
  DrawSlotList(&BackBuffer, 100, 40, list, 0, 3);
  g_NullLog.m_bRecord = 0;

  std::vector<std::string> texts;
  for (const NULLCALL& c : g_NullLog.Calls("cFont::Draw")) texts.push_back(std::to_string(c.x) + "," + std::to_string(c.y) + " " + c.strText);
  EXPECT_EQ((std::vector<std::string>{"116,40 1", "116,56 2", "164,56 2024/05/06 07:08\n", "116,72 3",
                                      "164,72 破損したデータ"}),
            texts);
  int separators = 0;
  for (const NULLCALL& c : g_NullLog.Calls("DDFillRect"))
    if (c.x == 100 && c.w == 320 && c.h == 1 && (c.y == 55 || c.y == 71)) ++separators;
  EXPECT_EQ(2, separators);
  for (cFont& f : g_Fonts) f.Release();
  DDEnd();
  g_NullLog.Clear();
}

}  // namespace
