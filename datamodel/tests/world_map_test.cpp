/*
 * Checks the world map by building maps in memory, changing their size and events, and sending
 * them through files in a scratch directory. Default values come first, since the later tests lean
 * on the 20 by 15 map that a new cWorldMap holds. The file tests take two routes: maps saved by
 * the code itself, and byte streams put together by OldMapFile with older versions or damaged grid
 * values. Both routes end in LoadFile, so they also exercise the repair done by Normalize.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "datamodel/world_map.h"
#include "tools/testing/file_bytes.h"

using namespace testing_util;

namespace {

// Relies on a new event having one page of entry type 0, so the number given here counts as taken
// once the event is in a map.
cWorldEvent WorldEvent(int32_t worldNo) {
  cWorldEvent e;
  e.m_Pages.At(0).m_WorldNo = worldNo;
  return e;
}

TEST(WorldMap, NewMapHoldsTheDefaults) {
  cWorldMap m;
  EXPECT_EQ(m.m_Width, 20);
  EXPECT_EQ(m.m_Height, 15);
  // The pitch is the width rounded up to a power of two: 20 columns are stored in rows of 32 = 1
  // << 5 cells, so the grid has 480 cells and not 300.
  EXPECT_EQ(m.m_Pitch, 32);
  EXPECT_EQ(m.m_PitchShift, 5);
  EXPECT_EQ(m.m_Cells.size(), 32u * 15u);
  EXPECT_EQ(m.m_StartX, 9);
  EXPECT_EQ(m.m_StartY, 7);
  EXPECT_EQ(m.m_BgColor, 16);
  EXPECT_EQ(m.m_MapName, "ワールド");
  ASSERT_EQ(m.m_Chips.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(m.m_Chips.At(i).m_ChipImage, i);
    EXPECT_EQ(m.m_Chips.At(i).m_Impassable, i < 5 ? 1 : 0);
    EXPECT_EQ(m.m_Chips.At(i).m_ChipName, i < 5 ? "通行不可" : "通行可");
  }
  EXPECT_TRUE(m.m_Events.empty());
  ASSERT_EQ(m.m_Templates.size(), 1u);
  EXPECT_EQ(m.m_Templates.At(0).m_EvName, "デフォルト");
  ASSERT_EQ(m.m_Templates.At(0).m_Pages.size(), 1u);
  EXPECT_EQ(m.m_Templates.At(0).m_Pages.At(0).m_EntryType, 0);
  EXPECT_EQ(m.m_Templates.At(0).m_Pages.At(0).m_VariationVar, 1);
}

TEST(WorldMap, SetSizeKeepsChipsInPlace) {
  cWorldMap m;
  // This is the last visible cell, at index 14 * 32 + 19 = 467. After widening to 40 the same cell
  // sits at 14 * 64 + 19 = 915, so a grid that was only enlarged, without moving its rows, would
  // fail here.
  m.m_Cells.At(m.CellIndex(19, 14)) = 7;
  m.m_Cells.At(m.CellIndex(3, 2)) = 4;
  ASSERT_EQ(m.SetSize(40, 15), 1);
  EXPECT_EQ(m.m_Pitch, 64);
  EXPECT_EQ(m.m_PitchShift, 6);
  EXPECT_EQ(m.m_Cells.size(), 64u * 15u);
  EXPECT_EQ(m.m_Cells.At(m.CellIndex(19, 14)), 7);
  EXPECT_EQ(m.m_Cells.At(m.CellIndex(3, 2)), 4);
  EXPECT_EQ(m.m_Cells.At(m.CellIndex(20, 14)), 0);
  ASSERT_EQ(m.SetSize(10, 15), 1);
  EXPECT_EQ(m.m_Pitch, 16);
  EXPECT_EQ(m.m_Cells.At(m.CellIndex(3, 2)), 4);
  // Column 9 is the last one of a map 10 wide, so the start need not move yet.
  EXPECT_EQ(m.m_StartX, 9);
  ASSERT_EQ(m.SetSize(5, 3), 1);
  EXPECT_EQ(m.m_StartX, 4);  // brought back inside the smaller map
  EXPECT_EQ(m.m_StartY, 2);
  m.ClearChips();
  // Width 5 gives pitch 8, so the 24 zeros counted below include the three padding cells of each
  // row.
  EXPECT_EQ(m.m_Cells.size(), 8u * 3u);
  EXPECT_EQ(std::count(m.m_Cells.begin(), m.m_Cells.end(), 0), 24);
}

TEST(WorldMap, EventsOutsideASmallerSizeStayUntilTheMapIsSaved) {
  std::string dir = ScratchDir("worldmap_shrink");
  cWorldMap m;
  // Column 18 and row 12 both lie outside 10 by 10, while the event at (2, 2) fits every size used
  // here.
  m.PlaceEvent(cWorldEvent(), 18, 12);
  m.PlaceEvent(cWorldEvent(), 2, 2);
  ASSERT_EQ(m.SetSize(10, 10), 1);
  ASSERT_EQ(m.SetSize(20, 15), 1);
  EXPECT_EQ(m.m_Events.size(), 2u);  // shrunk and grown again: nothing lost
  ASSERT_EQ(m.SetSize(10, 10), 1);
  EXPECT_EQ(m.m_Events.size(), 2u);
  ASSERT_EQ(m.SaveFile((dir + "/w.dat").c_str()), 1);
  EXPECT_EQ(m.m_Events.size(), 1u);  // the save drops what lies outside
  cWorldMap back;
  ASSERT_EQ(back.LoadFile((dir + "/w.dat").c_str()), 1);
  ASSERT_EQ(back.m_Events.size(), 1u);
  EXPECT_EQ(back.m_Events.At(0).m_EvX, 2);
}

TEST(WorldMap, SetSizeRefusesSizesOfZeroOrLess) {
  cWorldMap m;
  // Each refused size must leave the map exactly as it was, which is why the old width, height and
  // cell count are checked after every call.
  for (auto [w, h] : {std::pair{0, 15}, {20, 0}, {-4, 15}, {20, -1}, {kWorldMapMaxSize + 1, 15}}) {
    EXPECT_EQ(m.SetSize(w, h), 0);
    EXPECT_EQ(m.m_Width, 20);
    EXPECT_EQ(m.m_Height, 15);
    EXPECT_EQ(m.m_Cells.size(), 32u * 15u);
  }
}

TEST(WorldMap, NormalizeClampsStartAndDropsOutsideEvents) {
  cWorldMap m;
  // Written straight into the fields, because SetSize would clamp the start itself.
  m.m_StartX = 25;
  m.m_StartY = -3;
  // PlaceEvent checks no bounds. Column 20 is the first one outside, (19, 14) is the last cell
  // inside, and -1 tests the lower edge.
  m.PlaceEvent(cWorldEvent(), 20, 3);
  m.PlaceEvent(cWorldEvent(), 19, 14);
  m.PlaceEvent(cWorldEvent(), -1, 2);
  m.Normalize();
  EXPECT_EQ(m.m_StartX, 19);
  EXPECT_EQ(m.m_StartY, 0);
  ASSERT_EQ(m.m_Events.size(), 1u);
  EXPECT_EQ(m.m_Events.At(0).m_EvX, 19);
}

TEST(WorldMap, EventOperations) {
  cWorldMap m;
  // Pushed directly, since all three start at (0, 0); the loop below then gives each its own
  // column.
  m.m_Events.push_back(WorldEvent(1));
  m.m_Events.push_back(WorldEvent(2));
  m.m_Events.push_back(WorldEvent(4));
  for (int i = 0; i < 3; ++i) m.m_Events.At(i).m_EvX = i;
  cWorldEvent fresh;
  // Numbers 1, 2 and 4 are taken and `fresh` is not in the map, so the gap at 3 is found.
  EXPECT_EQ(m.LowestFreeWorldNumber(&fresh), 3);
  // The event asked for is left out by its address, which frees its own number 2.
  EXPECT_EQ(m.LowestFreeWorldNumber(&m.m_Events.At(1)), 2);
  m.m_Events.At(2).m_Pages.At(0).m_EntryType = 1;  // a road's number does not count
  EXPECT_EQ(m.LowestFreeWorldNumber(&fresh), 3);
  m.AssignWorldNumbers(&m.m_Events.At(2));
  EXPECT_EQ(m.m_Events.At(2).m_Pages.At(0).m_WorldNo, 4);  // roads keep theirs
  // An event about to replace a placed one may take that one's number.
  m.AssignWorldNumbers(&fresh, &m.m_Events.At(0));
  // With the first event excluded its number 1 is free again; with nullptr nothing is excluded,
  // and 1 and 2 push the result to 3.
  EXPECT_EQ(fresh.m_Pages.At(0).m_WorldNo, 1);
  m.AssignWorldNumbers(&fresh, nullptr);
  EXPECT_EQ(fresh.m_Pages.At(0).m_WorldNo, 3);

  cWorldMap two;
  cWorldEvent a, b;
  a.m_EvX = b.m_EvX = 5;
  // Two events on one cell cannot come from PlaceEvent, so they are pushed directly to show that
  // placing removes every event on the cell.
  two.m_Events.push_back(a);
  two.m_Events.push_back(b);
  cWorldEvent placed;
  placed.m_EvName = "new";
  two.PlaceEvent(placed, 5, 0);
  ASSERT_EQ(two.m_Events.size(), 1u);
  EXPECT_EQ(two.FindEvent(5, 0)->m_EvName, "new");
  EXPECT_EQ(two.HasEventAt(4, 0), 0);
  cWorldEvent equal = two.m_Events.At(0);
  EXPECT_EQ(two.RemoveEvent(&equal), 0);  // only the very object counts
  EXPECT_EQ(two.RemoveEvent(&two.m_Events.At(0)), 1);
  EXPECT_EQ(two.RemoveEventsAt(5, 0), 0);
}

TEST(WorldMap, RoundTripIsByteIdentical) {
  std::string dir = ScratchDir("worldmap");
  cWorldMap m;
  // Width 33 is the first that no longer fits a pitch of 32, so the marked cell (32, 19) lies
  // beyond column 31 in rows of 64.
  m.SetSize(33, 20);
  m.m_Cells.At(m.CellIndex(32, 19)) = 9;
  cWorldEvent e;
  e.m_EvName = "城";
  e.m_Pages.At(0).m_StartStage = "data\\mapq\\a.mapq_776";
  e.m_Pages.At(0).m_CondScore = 500;
  e.m_Pages.push_back(cWorldEventEntry());
  m.PlaceEvent(e, 30, 10);
  m.m_BgImage = "bmp\\back.bmp";
  std::string p1 = dir + "/a.dat", p2 = dir + "/b.dat";
  ASSERT_EQ(m.SaveFile(p1.c_str()), 1);
  cWorldMap back;
  ASSERT_EQ(back.LoadFile(p1.c_str()), 1);
  EXPECT_EQ(back.m_Width, 33);
  EXPECT_EQ(back.m_Pitch, 64);
  EXPECT_EQ(back.m_Cells.At(back.CellIndex(32, 19)), 9);
  ASSERT_EQ(back.m_Events.size(), 1u);
  EXPECT_EQ(back.m_Events.At(0).m_EvName, "城");
  EXPECT_EQ(back.m_Events.At(0).m_Pages.size(), 2u);
  EXPECT_EQ(back.m_Events.At(0).m_Pages.At(0).m_CondScore, 500);
  ASSERT_EQ(back.SaveFile(p2.c_str()), 1);
  EXPECT_EQ(ReadAll(p1), ReadAll(p2));

  // Layout: version, 8 fields of 4 bytes, 2 strings, then the chip count.
  Bytes b = ReadAll(p1);
  // Version 4, field count 4, eight fields 32 and string count 4 make 44 bytes before the first
  // string.
  ASSERT_GT(b.size(), 44u);
  EXPECT_EQ(b[0] | b[1] << 8, 776);
  EXPECT_EQ(b[4], 8);
  EXPECT_EQ(b[8], 33);
}

// A page of an old file: 10 fields before 209, 11 before 758.
Bytes OldMapFile(uint32_t version, int pageFields, int32_t width, int32_t pitch, uint32_t cellCount) {
  Bytes b;
  PutU32(b, version);
  PutU32(b, 8);
  // The shift is written as 5 whatever the width and pitch are, so a width of 40 comes with a
  // layout that contradicts itself.
  for (int32_t v : {width, 15, pitch, 5, 9, 7, 16, 0}) PutU32(b, static_cast<uint32_t>(v));
  PutU32(b, 2);
  PutString(b, "ワールド");
  PutString(b, "");
  PutU32(b, 0);  // no chips
  PutU32(b, cellCount);
  // The chip kind follows from the index: cell (1, 1) at pitch 32 is index 33 and holds 3.
  for (uint32_t i = 0; i < cellCount; ++i) PutU32(b, i % 10);
  PutU32(b, 1);  // one event at (2, 3) with one page
  PutU32(b, 2);
  PutU32(b, 2);
  PutU32(b, 3);
  PutU32(b, 1);
  PutString(b, "ev");
  PutU32(b, 1);
  PutU32(b, static_cast<uint32_t>(pageFields));
  // Every number of the page is 77, so a field that reads otherwise after the load was not taken
  // from the file.
  for (int i = 0; i < pageFields; ++i) PutU32(b, 77);
  PutU32(b, 2);
  PutString(b, "w");
  PutString(b, "s");
  PutU32(b, 0);  // no templates
  return b;
}

TEST(WorldMap, OldPagesAndDamagedGrids) {
  std::string dir = ScratchDir("worldmap_old");
  std::string path = dir + "/old.dat";
  struct Case {
    uint32_t version;
    int fields;
    int32_t condScore, variation, variationVar;
  } cases[] = {{208, 10, 0, 0, 1}, {757, 11, 77, 0, 1}, {776, 14, 77, 77, 77}};
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteAll(path, OldMapFile(c.version, c.fields, 20, 32, 32 * 15)));
    cWorldMap m;
    ASSERT_EQ(m.LoadFile(path.c_str()), 1);
    ASSERT_EQ(m.m_Events.size(), 1u) << c.version;
    const cWorldEventEntry& p = m.m_Events.At(0).m_Pages.At(0);
    EXPECT_EQ(p.m_CondCompare, 77);
    EXPECT_EQ(p.m_CondScore, c.condScore) << c.version;
    EXPECT_EQ(p.m_Variation, c.variation) << c.version;
    // Before version 758 the page has no such field and keeps the default of 1, not 0.
    EXPECT_EQ(p.m_VariationVar, c.variationVar) << c.version;
    EXPECT_EQ(p.m_StartStage, "s");
    EXPECT_EQ(m.m_Cells.At(m.CellIndex(1, 1)), 3);
  }
  // A stored pitch that does not fit the width, a short grid, a width of 0.
  ASSERT_TRUE(WriteAll(path, OldMapFile(776, 14, 40, 32, 40)));
  cWorldMap m;
  ASSERT_EQ(m.LoadFile(path.c_str()), 1);
  // Pitch 32 is too small for width 40, so the load rebuilds the grid with a pitch of 64 and fills
  // up what the 40 stored cells leave open.
  EXPECT_EQ(m.m_Pitch, 64);
  EXPECT_EQ(m.m_Cells.size(), 64u * 15u);
  ASSERT_TRUE(WriteAll(path, OldMapFile(776, 14, 0, 32, 0)));
  ASSERT_EQ(m.LoadFile(path.c_str()), 1);
  // The same map object is loaded again; a width of 0 brings back the default 20 by 15.
  EXPECT_EQ(m.m_Width, 20);
  EXPECT_EQ(m.m_Cells.size(), 32u * 15u);
}
}  // namespace
