// Shot drawing as the null drawing layer records it.
#include <gtest/gtest.h>

#include "game/shell/game_globals.h"
#include "game/stage/tests/shot_fixture.h"
#include "media/null/null_media.h"

namespace {

TEST_F(ShotTest, DrawingTakesTheCellOfTheGraphicAndFacing) {
  cHero& hero = Start();
  Record().m_Count = 1;
  Record().m_Speed = 10;
  Record().m_Graphic = 33;  // second column pair, row 3
  g_NullLog.m_bRecord = 1;
  struct Case {
    int scale, transparent, right;
    const char* func;
    int w, frames;
  } cases[] = {{1, 0, 1, "DDBlt", 16, 1}, {2, 0, 0, "DDBltEx", 32, 9}, {1, 1, 1, "DDBlt", 0, 1}};
  for (const Case& c : cases) {
    Record().m_Giant = static_cast<int8_t>(c.scale);
    Record().m_Transparent = static_cast<int8_t>(c.transparent);
    Record().m_Direction = c.right ? 3 : 2;
    cShot& s = *Fire(hero).at(0);
    // Clearing after the shot is fired leaves only the draws below in the log.
    g_NullLog.Clear();
    for (int i = 0; i < c.frames; ++i) s.Draw(&BackBuffer, 0);
    s.Draw(&BackBuffer, 1);  // frozen: the same frame again
    const std::vector<NULLCALL> calls = g_NullLog.Calls(c.func);
    if (c.transparent) {
      EXPECT_EQ(g_NullLog.Count(NULLCALL_BLIT), 0);
      continue;
    }
    // The frozen draw is recorded too, so 9 ticks give 10 calls.
    ASSERT_EQ(calls.size(), static_cast<size_t>(c.frames + 1));
    const NULLCALL& last = calls.back();
    EXPECT_EQ(last.lpSrc, &g_SysSD[20 + c.right]);
    // Frame 1 from the 9th tick on, 0 before.
    const int f = c.frames >= 9 ? 1 : 0;
    // Frame 0 is read from x 32 and frame 1 from x 48.
    EXPECT_EQ(last.sx, (2 + f) * 16);
    EXPECT_EQ(last.sy, 3 * 16);
    EXPECT_EQ(last.w, c.w);
    // The last running draw and the frozen one must show the same frame: freezing does not advance
    // the animation.
    EXPECT_EQ(calls[calls.size() - 2].sx, last.sx);
  }
  g_NullLog.m_bRecord = 0;
}

}  // namespace
