#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/player_files.h"
#include "media/menu_cursor.h"
#include "tools/testing/file_bytes.h"

using testing_util::Bytes;
using testing_util::PutU32;

namespace {

std::string Scratch() { return testing_util::ScratchDir("player_files"); }

TEST(WindowPos, FileLayoutAndRoundTrip) {
  const std::string path = Scratch() + "\\Window.dat";
  cGameWindowPos pos;
  pos.Set(120, 80, 640, 480, 1);
  ASSERT_EQ(1, pos.SaveFile(path.c_str()));
  Bytes expected;
  for (uint32_t v : {776u, 5u, 120u, 80u, 640u, 480u, 1u, 0u}) PutU32(expected, v);
  EXPECT_EQ(expected, testing_util::ReadAll(path));

  cGameWindowPos back;
  ASSERT_EQ(1, LoadGameWindowPos(&back, path.c_str()));
  EXPECT_EQ(120, back.m_nX);
  EXPECT_EQ(80, back.m_nY);
  EXPECT_EQ(640, back.m_nClientWidth);
  EXPECT_EQ(480, back.m_nClientHeight);
  EXPECT_EQ(1, back.m_bMaximized);
}

// The window as the file places it, frame included (646 x 509), on a
// 1024 x 768 screen: whole on the work area of a monitor there is, wherever
// the file put it; the stored sizes stay as they are.
TEST(WindowPos, AFarOffOrNegativePlaceKeepsTheWindowOnTheScreen) {
  const std::string path = Scratch() + "\\Window.dat";
  const LayoutRect screen{0, 0, 1024, 768}, leftMonitor{-1280, 0, 0, 1024};
  struct Case {
    int x, y;
    std::vector<LayoutRect> monitors;
    int outX, outY;
  } cases[] = {
      {100, 50, {screen}, 100, 50},
      {9000, 9000, {screen}, 378, 259},  // a larger display before
      {1024, 779, {screen}, 378, 259},   // where such a file left the window at its close
      {1500, 200, {screen}, 378, 200},   // a second monitor that is gone
      {-500, -300, {screen}, 0, 0},
      {-900, 100, {screen, leftMonitor}, -900, 100},  // a monitor left of the first, still there
      {-900, 100, {screen}, 0, 100},                  // and gone
  };
  for (const Case& c : cases) {
    cGameWindowPos pos;
    pos.Set(c.x, c.y, 3000, -5, 0);
    ASSERT_EQ(1, pos.SaveFile(path.c_str()));
    cGameWindowPos back;
    ASSERT_EQ(1, LoadGameWindowPos(&back, path.c_str()));
    back.ClampTo(646, 509, c.monitors);
    EXPECT_EQ(c.outX, back.m_nX) << c.x << "," << c.y;
    EXPECT_EQ(c.outY, back.m_nY) << c.x << "," << c.y;
    EXPECT_EQ(3000, back.m_nClientWidth);
    EXPECT_EQ(-5, back.m_nClientHeight);
  }
  cGameWindowPos none;
  EXPECT_EQ(0, LoadGameWindowPos(&none, (Scratch() + "\\missing.dat").c_str()));
}

TEST(BootData, DefaultsLayoutAndRoundTrip) {
  cBootData boot;
  EXPECT_EQ(1, boot.m_nDrawMode);
  EXPECT_EQ(0, boot.m_bNoBootDialog);
  const std::string path = Scratch() + "\\Boot.dat";
  boot.m_nDrawMode = 0;
  boot.m_bNoBootDialog = 1;
  ASSERT_EQ(1, boot.SaveFile(path.c_str()));
  Bytes expected;
  for (uint32_t v : {776u, 2u, 0u, 1u, 0u}) PutU32(expected, v);
  EXPECT_EQ(expected, testing_util::ReadAll(path));
  cBootData back;
  ASSERT_EQ(1, back.LoadFile(path.c_str()));
  EXPECT_EQ(0, back.m_nDrawMode);
  EXPECT_EQ(1, back.m_bNoBootDialog);
  // A missing file keeps the defaults.
  cBootData fresh;
  EXPECT_EQ(0, fresh.LoadFile((path + "x").c_str()));
  EXPECT_EQ(1, fresh.m_nDrawMode);
}

TEST(OptionData, VolumeOfAStepOutsideTheTableIsTheNearest) {
  struct Case {
    int level, volume;
  } cases[] = {{0, -10000}, {7, -150}, {10, 0}, {11, 0}, {1000000, 0}, {-1, -10000}, {-2147483647 - 1, -10000}};
  for (const Case& c : cases) EXPECT_EQ(c.volume, SeVolumeOverride(c.level)) << c.level;
}

}  // namespace
