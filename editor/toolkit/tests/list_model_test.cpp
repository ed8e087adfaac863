/*
 * Runs the shared list cases on a list box in memory, then tests what needs a look inside that box
 * or other record types: beeps, points off the rows, file names and project records. The harness
 * owns a model whose Box() is the fake box and stands in for the dialog around it. A user action
 * changes the box first, the model then reads the change, the buffer's name goes to the shown
 * text, and RestoreSelection ends the command. Edits travel the other way, from the text through
 * the buffer into the working record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datamodel/cond.h"
#include "datamodel/db_records.h"
#include "editor/toolkit/list_model.h"
#include "editor/toolkit/tests/fake_list_box.h"
#include "editor/toolkit/tests/list_cases.h"

namespace {

template <class T>
class cFakeList : public cListModel<T> {
 public:
  explicit cFakeList(int multiSel) : m_Box(multiSel) {}
  cFakeListBox m_Box;
  int m_nReloads = 0;
  std::string* m_lpShown = nullptr;

 protected:
  cListBoxPort& Box() override { return m_Box; }
  // Counts the model's notices and passes the new name to the harness's edit. RightClick and
  // EndCommand rely on this, as they do not call ShowBuffer themselves.
  void OnCurrentReloaded() override {
    ++m_nReloads;
    // A compile-time test, because the class is also built for cString, which has no m_Name.
    if constexpr (std::is_same_v<T, cTestRec>)
      if (m_lpShown && this->m_lpCurData) *m_lpShown = this->m_lpCurData->m_Name;
  }
};

// The dialog's part, played by hand.
class cFakeHarness : public cListHarness {
 public:
  // Each call replaces the list, so a reference from an earlier Attach is dead afterwards. The
  // name is shown by hand, as attaching gives no OnCurrentReloaded notice.
  cListModel<cTestRec>& Attach(const LISTDATA<cTestRec>& data) override {
    m_List = std::make_unique<cFakeList<cTestRec>>(data.bMultiSel);
    m_List->m_lpShown = &m_strShown;
    m_List->AttachData(data);
    ShowBuffer();
    return *m_List;
  }
  cListBoxPort& Box() override { return m_List->m_Box; }
  // The order is the dialog's: the model takes over the box's selection, the edit shows the record
  // that is now current, and only then is the selection applied again.
  void Click(int row, int ctrl, int shift) override {
    m_List->m_Box.UserClick(row, ctrl, shift);
    m_List->OnSelChange();
    ShowBuffer();
    m_List->RestoreSelection();
  }
  int RightClick(int row) override {
    int x, y;
    // For -1 the row after the last is asked for: with four rows that is row 4, a point below them
    // all.
    m_List->m_Box.RowPoint(row >= 0 ? row : m_List->m_Box.GetCount(), &x, &y);
    return m_List->SelectAtPoint(x, y);
  }
  void ScrollTo(int top) override {
    m_List->m_Box.UserScroll(top);
    // The box scrolls without telling the model, which needs the top row to put it back after a
    // refill.
    m_List->m_nTopIndex = m_List->m_Box.GetTopIndex();
  }
  std::string Shown() override { return m_strShown; }
  void EditName(const char* name) override {
    m_strShown = name;
    // The name has to be in the buffer before UpdateCurrent, which stores the buffer into the
    // current record. On the terminator row there is no such record and the edit is lost.
    if (m_List->m_lpCurData) m_List->m_lpCurData->m_Name = name;
    m_List->UpdateCurrent();
    m_List->RestoreSelection();
  }
  void EndCommand() override { m_List->RestoreSelection(); }

  std::unique_ptr<cFakeList<cTestRec>> m_List;

 private:
  void ShowBuffer() {
    if (m_List->m_lpCurData) m_strShown = m_List->m_lpCurData->m_Name;
  }
  std::string m_strShown;
};

}  // namespace

TEST(ListModelTest, SharedCasesOnAListBoxInMemory) {
  for (const ListCase& c : kListCases) {
    SCOPED_TRACE(c.lpszName);
    // A fresh harness for each case, so no shown text or list carries over.
    cFakeHarness h;
    c.lpfnRun(h);
  }
}

TEST(ListModelTest, RefusalsBeepAndChangeNothing) {
  cFakeHarness h;
  cTestRecs work = MakeRecs(2);
  ListShape shape;
  // With two records and both limits at two, the list can neither grow nor shrink.
  shape.nMin = 2;
  shape.nMax = 2;
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, nullptr, shape));
  cFakeListBox& box = h.m_List->m_Box;
  struct {
    const char* name;
    int (*run)(cListModel<cTestRec>&);
  } refusals[] = {
      {"append", [](cListModel<cTestRec>& l) { return l.Append(); }},
      {"insert", [](cListModel<cTestRec>& l) { return l.Insert(); }},
      {"delete", [](cListModel<cTestRec>& l) { return l.Delete(-1, 0); }},
      {"count", [](cListModel<cTestRec>& l) { return l.SetCount(3); }},
      {"paste full", [](cListModel<cTestRec>& l) { return l.Paste(); }},
  };
  int beeps = box.m_nBeeps;
  for (auto& r : refusals) {
    EXPECT_EQ(r.run(list), 0) << r.name;
    // Counts exactly one more beep for each refusal, so a silent or a doubled one fails.
    EXPECT_EQ(box.m_nBeeps, ++beeps) << r.name;
  }
  EXPECT_EQ(Names(work), "r0 r1");
  // Clearing never refuses, even with nothing to clear.
  h.Click(2, 0, 0);
  EXPECT_EQ(list.ClearData(), 1);
  EXPECT_EQ(box.m_nBeeps, beeps);
}

TEST(ListModelTest, RightClickOnABorderOrOutsideHitsNoRow) {
  cFakeHarness h;
  cTestRecs work = MakeRecs(3);
  cTestRec cur;
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, &cur));
  cFakeListBox& box = h.m_List->m_Box;
  // The box's own top edge belongs to no row; the next point lies left of the box at the height of
  // the rows.
  EXPECT_EQ(list.SelectAtPoint(box.m_nLeft + 5, box.m_nTopY), 0);  // the border above row 0
  EXPECT_EQ(list.SelectAtPoint(box.m_nLeft - 5, box.m_nTopY + 10), 0);
  // Misses must not reload the buffer; the hit on row 2 below then accounts for the single reload
  // and for the focus.
  EXPECT_EQ(h.m_List->m_nReloads, 0);
  int x, y;
  box.RowPoint(2, &x, &y);
  EXPECT_EQ(list.SelectAtPoint(x, y), 1);
  EXPECT_EQ(h.m_List->m_nReloads, 1);
  EXPECT_EQ(box.m_bFocus, 1);
}

TEST(ListModelTest, FileNameListAddsUniqueNamesAndClears) {
  cFakeList<cString> list(0);
  cCheckedVector<cString> names;
  LISTDATA<cString> d;
  d.Set(1328, nullptr, &names, nullptr, 0, [](cString& t, int, const cString* s) { t = *s; }, 0, 0, 1000, 0, 1, 0);
  list.AttachData(d);
  list.AddItem("a.bmp", 1);
  list.AddItem("a.bmp", 1);
  list.AddItem("A.bmp", 1);  // letter case counts
  cCheckedVector<cString> more;
  more.push_back("b.bmp");
  more.push_back("b.bmp");
  list.AddItems(more, 0);
  // Five names were offered and one repeat was dropped, which leaves four; the fifth row is the
  // terminator.
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(list.m_Box.GetCount(), 5);
  list.ClearItems();
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(list.m_Box.GetCount(), 1);  // the terminator row, now current
  EXPECT_EQ(list.m_Box.GetCurSel(), 0);
}

// The project's records as list records: copies are deep, a new record has
// the record's defaults, and a hidden first record stays out of reach.
TEST(ListModelTest, ProjectRecordsInAList) {
  cCheckedVector<cDbAnime> table(3), work;
  table.At(1).m_Frames.resize(2);
  cDbAnime cur;
  cFakeList<cDbAnime> list(1);
  LISTDATA<cDbAnime> d;
  d.Set(1160, &table, &work, &cur, 1, [](cString& t, int, const cDbAnime* a) { t = a->m_Name; }, 1, 1, 999, 1, 1, 0);
  list.AttachData(d);
  // Record 0 is hidden, so row 0 is record 1, the one with two frames, and attaching has already
  // loaded it into the buffer.
  EXPECT_EQ(cur.m_Frames.size(), 2u);
  EXPECT_EQ(list.Copy(), 1);
  EXPECT_EQ(list.Paste(), 1);
  work.At(1).m_Frames.clear();
  // The paste went in right after record 1, and emptying the original's frames leaves the copy's
  // two in place.
  EXPECT_EQ(work.At(2).m_Frames.size(), 2u);
  EXPECT_EQ(list.SetCount(1), 1);
  // The count covers shown records only: one shown and one hidden make two.
  EXPECT_EQ(work.size(), 2u);
  list.CtrlToData();
  // The table still had its three records until CtrlToData wrote the working copy back.
  EXPECT_EQ(table.size(), 2u);

  cCheckedVector<cCond> conds(2);
  conds.At(0).m_Kind = 3;
  cFakeList<cCond> condList(1);
  LISTDATA<cCond> cd;
  // Without a source the list edits conds directly, so the cleared record shows there with no
  // CtrlToData.
  cd.Set(1044, nullptr, &conds, nullptr, 1, [](cString& t, int, const cCond*) { t = "cond"; }, 0, 0, 99, 0, 1, 0);
  condList.AttachData(cd);
  EXPECT_EQ(condList.ClearData(), 1);  // row 0 selected: back to a fresh condition
  EXPECT_EQ(conds.At(0).m_Kind, 0);
}
