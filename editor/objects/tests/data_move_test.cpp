// The palette data move: moving, copying and deleting ranges of entries.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/globals.h"
#include "editor/main/tests/editor_test_util.h"
#include "editor/objects/data_move.h"

using namespace editor_test;

namespace {

// Entries named "0" ... "n-1".
cCheckedVector<cEdChara> Named(int n) {
  // Each name is the entry's starting position, so the order after an operation shows where every
  // entry came from.
  cCheckedVector<cEdChara> list;
  for (int i = 0; i < n; ++i) {
    cEdChara c;
    c.m_Name = std::to_string(i);
    list.push_back(c);
  }
  return list;
}

template <class T>
std::string Names(const cCheckedVector<T>& list) {
  std::string out;
  for (const T& r : list) out += (out.empty() ? "" : " ") + r.m_Name;
  return out;
}

// The destination is counted in the list as it was before the operation, and the range lands in
// front of the entry that stood there. Moving 2 to 4 to destination 8 therefore puts them before
// "8", at positions 5 to 7. Destination 10 is the end of the ten entries, and 50 is treated the
// same way.
TEST(DataMove, TheOperationsOnARange) {
  struct Case {
    int operation, first, last, dest;
    const char* after;
  } cases[] = {
      {DATA_MOVE, 2, 4, 8, "0 1 5 6 7 2 3 4 8 9"},
      {DATA_MOVE, 5, 7, 2, "0 1 5 6 7 2 3 4 8 9"},
      {DATA_MOVE, 3, 6, 5, "0 1 2 3 4 5 6 7 8 9"},  // a destination inside the range
      {DATA_MOVE, 3, 6, 7, "0 1 2 3 4 5 6 7 8 9"},  // right after it
      {DATA_MOVE, 8, 9, 10, "0 1 2 3 4 5 6 7 8 9"},
      {DATA_MOVE, 1, 2, 10, "0 3 4 5 6 7 8 9 1 2"},
      {DATA_COPY_INSERT, 1, 2, 10, "0 1 2 3 4 5 6 7 8 9 1 2"},
      {DATA_COPY_INSERT, 4, 5, 2, "0 1 4 5 2 3 4 5 6 7 8 9"},
      {DATA_DELETE, 8, 9, 1, "0 1 2 3 4 5 6 7"},
      {DATA_DELETE, 5, 3, 1, "0 1 2 3 4 5 6 7 8 9"},  // first after last
      {DATA_MOVE, 5, 3, 1, "0 1 2 3 4 5 6 7 8 9"},
      // Ranges reaching beyond the entries or into entry 0 stop at their edges.
      {DATA_DELETE, 7, 20, 1, "0 1 2 3 4 5 6"},
      {DATA_MOVE, 0, 1, 5, "0 2 3 4 1 5 6 7 8 9"},
      {DATA_COPY_INSERT, 9, 9, 50, "0 1 2 3 4 5 6 7 8 9 9"},
  };
  for (const Case& c : cases) {
    // The operation changes the list in place, so each case needs a new one.
    cCheckedVector<cEdChara> list = Named(10);
    MovePaletteEntries(list, c.operation, c.first, c.last, c.dest);
    EXPECT_EQ(Names(list), c.after) << c.operation << ": " << c.first << ".." << c.last << " to " << c.dest;
  }
}

TEST(DataMove, TheDialogsOkKeepsTheSelectionAndReappliesInheritance) {
  cEditorFixture f("data_move_ok");
  Stage.Normalize();
  Stage.m_PalItems.clear();
  for (int i = 0; i < 10; ++i) {
    cEdItem item = Item(static_cast<int16_t>(i + 1));
    item.m_Name = std::to_string(i);
    Stage.m_PalItems.push_back(item);
  }
  // A placed item inheriting its name from stage entry 3.
  cEdItem placed = Item(1);
  placed.m_InheritKind = INHERIT_STAGE;
  placed.m_InheritIndex = 3;
  // With the other flags at 0 the placed item takes nothing but its name, flag 0, from the entry.
  placed.m_bbInherit.assign(placed.m_bbInherit.size(), 0);
  placed.m_bbInherit[0] = 1;
  Stage.m_ItemGrid.At(Stage.CellIndex(2, 2)) = placed;
  g_nEditScope = 1;
  // The last entry is selected so that deleting the end of the list leaves the selection out of
  // range.
  g_nEditIndex = 9;
  g_EditHistory.m_Clipboard.m_bHasCopy = 1;

  // The arguments are the scope (1 for the stage), the palette (2 for items), the operation,
  // first, last and destination. Entries 2 and 3 go in front of 6, which brings "4" and "5" down
  // to positions 2 and 3. The placed item still points at 3 and so takes the name "5".
  ApplyDataMove(1, 2, DATA_MOVE, 2, 3, 6);
  EXPECT_EQ(Names(Stage.m_PalItems), "0 1 4 5 2 3 6 7 8 9");
  EXPECT_EQ(Stage.m_ItemGrid.At(Stage.CellIndex(2, 2)).m_Name, "5") << "the index is kept, its entry changed";
  EXPECT_EQ(g_EditHistory.m_Clipboard.m_bHasCopy, 0);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  // A stage move marks just the stage as modified; the common flag stays 0 until the common
  // palette is changed below.
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 0);

  ApplyDataMove(1, 2, DATA_DELETE, 8, 9, 1);
  EXPECT_EQ(Stage.m_PalItems.size(), 8u);
  // Eight entries are left, so the selection drops from 9 to the new last index, 7.
  EXPECT_EQ(g_nEditIndex, 7);
  // The common palette's move leaves a stage selection alone.
  g_nEditIndex = 7;
  // Scope 0 is the common palette, while the selection's scope is still 1.
  ApplyDataMove(0, 2, DATA_DELETE, 1, 5, 1);
  EXPECT_EQ(g_nEditIndex, 7);
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 1);
}

}  // namespace
