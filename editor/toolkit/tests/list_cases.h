#pragma once
// One table of list-control cases, run by the native tests against a list box
// in memory and by the Windows tests against a real list box in a dialog.
// A harness attaches a fresh control and plays the dialog's part: it handles
// the list box's selection changes, shows the current record's name in an
// edit, and stores that edit into the record when it changes.
#include <gtest/gtest.h>

#include <string>

#include "editor/toolkit/list_model.h"

struct cTestRec {
  cString m_Name;
  int m_nValue = 0;
  cCheckedVector<int> m_Items;
  cTestRec() { SetDefault(); }
  explicit cTestRec(const char* name) : cTestRec() { m_Name = name; }
  void SetDefault() {
    m_Name = "new";
    m_nValue = 0;
    m_Items.clear();
  }
};
using cTestRecs = cCheckedVector<cTestRec>;

inline void TestRecText(cString& text, int, const cTestRec* r) { text = r->m_Name; }

class cListHarness {
 public:
  virtual ~cListHarness() = default;
  // A fresh control on a list box with the descriptor's selection style.
  virtual cListModel<cTestRec>& Attach(const LISTDATA<cTestRec>& data) = 0;
  virtual cListBoxPort& Box() = 0;
  // A left click on a row (Ctrl, Shift held) and the dialog's handling of the
  // selection change that follows.
  virtual void Click(int row, int ctrl, int shift) = 0;
  // The owner's popup sequence up to the menu: the row under a point of the
  // row's middle, or below the last row for -1.
  virtual int RightClick(int row) = 0;
  // The list box's scroll bar moves the top row.
  virtual void ScrollTo(int top) = 0;
  // The name that the dialog's edit shows, and the user changing it.
  virtual std::string Shown() = 0;
  virtual void EditName(const char* name) = 0;
  // The end of a dialog command: the list re-applies its selection.
  virtual void EndCommand() = 0;
};

inline cTestRecs MakeRecs(int n, const char* prefix = "r") {
  cTestRecs v;
  for (int i = 0; i < n; ++i) v.push_back(cTestRec((std::string(prefix) + std::to_string(i)).c_str()));
  return v;
}

inline std::string Names(const cTestRecs& v) {
  std::string s;
  for (const cTestRec& r : v) s += (s.empty() ? "" : " ") + r.m_Name;
  return s;
}

inline std::string SelRows(cListBoxPort& box) {
  std::string s;
  for (int i = 0; i < box.GetCount(); ++i)
    if (box.GetSel(i)) s += (s.empty() ? "" : ",") + std::to_string(i);
  return s;
}

struct ListShape {
  int nMulti = 1;
  int bNumbering = 0;
  int nMin = 0;
  int nMax = 999;
  int nFirst = 0;
  int bTerminator = 1;
};

inline LISTDATA<cTestRec> Desc(cTestRecs* src, cTestRecs* work, cTestRec* cur, ListShape s = ListShape()) {
  LISTDATA<cTestRec> d;
  d.Set(0, src, work, cur, s.nMulti, &TestRecText, s.bNumbering, s.nMin, s.nMax, s.nFirst, s.bTerminator, 0);
  return d;
}

// ---- the cases

inline void CaseNumberingWidths(cListHarness& h) {
  struct {
    int n;
    const char* first;
    const char* last;
  } cases[] = {{9, "1 r0", "9 r8"}, {10, "01 r0", "10 r9"}, {100, "001 r0", "100 r99"}};
  for (auto& c : cases) {
    cTestRecs work = MakeRecs(c.n);
    ListShape shape;
    shape.bNumbering = 1;
    h.Attach(Desc(nullptr, &work, nullptr, shape));
    ASSERT_EQ(h.Box().GetCount(), c.n + 1);
    EXPECT_EQ(h.Box().GetText(0), c.first);
    EXPECT_EQ(h.Box().GetText(c.n - 1), c.last);
    EXPECT_EQ(h.Box().GetText(c.n), std::string(64, '-'));
  }
}

inline void CaseFirstIndexNeverShowsRecordZero(cListHarness& h) {
  cTestRecs work = MakeRecs(4);
  cTestRec cur;
  ListShape shape;
  shape.bNumbering = 1;
  shape.nFirst = 1;
  shape.nMin = 1;
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, &cur, shape));
  EXPECT_EQ(h.Box().GetText(0), "1 r1");
  EXPECT_EQ(h.Box().GetText(2), "3 r3");
  EXPECT_EQ(cur.m_Name, "r1");
  EXPECT_EQ(list.GetCurIndex(), 1);
  // Every row, the terminator included: cleared, cut and deleted records are
  // always shown ones.
  h.Click(0, 0, 0);
  h.Click(3, 0, 1);
  EXPECT_EQ(list.ClearData(), 1);
  EXPECT_EQ(Names(work), "r0 new new new");
  work.At(3).m_Name = "keep";
  list.Redraw();
  h.EndCommand();
  EXPECT_EQ(list.Delete(-1, 0), 1);
  EXPECT_EQ(Names(work), "r0 keep");
  EXPECT_EQ(list.Cut(), 0);
  EXPECT_EQ(list.SetCount(5), 1);
  EXPECT_EQ(work.size(), 6u);
  EXPECT_EQ(work.At(0).m_Name, "r0");
  EXPECT_EQ(list.SetCount(0), 0);
}

inline void CaseDataToCtrlPastTheEnd(cListHarness& h) {
  struct {
    int nFirst;
    int nRecords;
    int nClick;
    int nShrinkTo;
    int bTerminatorCurrent;
    const char* buffer;
  } cases[] = {
      {0, 5, 4, 3, 0, "r2"},  // the last record
      {1, 6, 4, 3, 1, "r5"},  // the row after it: the terminator, the buffer stays
      {0, 5, 5, 5, 0, "r4"},  // from the terminator row to the last record
  };
  for (auto& c : cases) {
    cTestRecs src = MakeRecs(c.nRecords), work;
    cTestRec cur;
    ListShape shape;
    shape.nFirst = c.nFirst;
    cListModel<cTestRec>& list = h.Attach(Desc(&src, &work, &cur, shape));
    h.Click(c.nClick, 0, 0);
    src.resize(static_cast<size_t>(c.nShrinkTo));
    list.DataToCtrl();
    h.EndCommand();
    EXPECT_EQ(list.IsTerminatorRow(list.m_nCurSel), c.bTerminatorCurrent) << c.nFirst << " " << c.nClick;
    if (!c.bTerminatorCurrent) {
      EXPECT_EQ(list.m_nCurSel, c.nShrinkTo - 1 - c.nFirst);
      EXPECT_EQ(list.GetCurIndex(), c.nShrinkTo - 1);
    }
    EXPECT_EQ(cur.m_Name, c.buffer);
    EXPECT_EQ(Names(work), Names(src));
  }
}

inline void CaseCancelLeavesTheSourceUntouched(cListHarness& h) {
  cTestRecs src = MakeRecs(3), work;
  cTestRec cur;
  cListModel<cTestRec>& list = h.Attach(Desc(&src, &work, &cur));
  h.Click(1, 0, 0);
  h.EditName("changed");
  EXPECT_EQ(list.Append(), 1);
  h.Click(3, 0, 0);
  EXPECT_EQ(list.Copy(), 1);
  EXPECT_EQ(list.Paste(), 1);
  EXPECT_EQ(Names(work), "r0 changed r2 new new");
  EXPECT_EQ(Names(src), "r0 r1 r2");
  list.CtrlToData();
  EXPECT_EQ(Names(src), "r0 changed r2 new new");
}

inline void CaseTopRowKeptAcrossRefills(cListHarness& h) {
  cTestRecs work = MakeRecs(30);
  cTestRec cur;
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, &cur));
  h.ScrollTo(10);
  EXPECT_EQ(list.m_nTopIndex, 10);
  h.EditName("x");
  EXPECT_EQ(work.At(0).m_Name, "x");
  EXPECT_EQ(h.Box().GetTopIndex(), 10);
  EXPECT_EQ(list.Append(), 1);
  EXPECT_EQ(h.Box().GetTopIndex(), 10);
}

inline void CaseClicksSetFlagsCaretAndAnchor(cListHarness& h) {
  cTestRecs work = MakeRecs(6);
  cTestRec cur;
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, &cur));
  h.Click(1, 0, 0);
  EXPECT_EQ(SelRows(h.Box()), "1");
  EXPECT_EQ(h.Shown(), "r1");
  h.Click(4, 0, 1);  // Shift: the range from the anchor
  EXPECT_EQ(SelRows(h.Box()), "1,2,3,4");
  EXPECT_EQ(list.m_nCurSel, 4);
  EXPECT_EQ(list.m_nAnchor, 1);
  EXPECT_EQ(h.Box().GetAnchorIndex(), 1);
  EXPECT_EQ(cur.m_Name, "r4");
  EXPECT_EQ(h.Shown(), "r4");
  h.Click(4, 1, 0);  // Ctrl takes the caret row out: the lowest selected row is current
  EXPECT_EQ(SelRows(h.Box()), "1,2,3");
  EXPECT_EQ(list.m_nCurSel, 1);
  EXPECT_EQ(h.Box().GetCaretIndex(), 1);
  EXPECT_EQ(h.Box().GetAnchorIndex(), list.m_nAnchor);
  EXPECT_EQ(h.Shown(), "r1");
  // Ctrl-click on the only selected row: the row comes back.
  h.Click(2, 0, 0);
  h.Click(2, 1, 0);
  EXPECT_EQ(SelRows(h.Box()), "2");
  EXPECT_EQ(list.m_nCurSel, 2);
  EXPECT_EQ(cur.m_Name, "r2");
  EXPECT_EQ(list.m_SelFlags.size(), 7u);
}

inline void CaseTerminatorRow(cListHarness& h) {
  cTestRecs work = MakeRecs(3);
  cTestRec cur;
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, &cur));
  h.Click(3, 0, 0);
  EXPECT_EQ(list.GetCurIndex(), -1);
  EXPECT_EQ(cur.m_Name, "new");
  EXPECT_EQ(h.Shown(), "new");
  EXPECT_EQ(list.UpdateCurrent(), 0);
  h.EditName("lost");
  EXPECT_EQ(Names(work), "r0 r1 r2");
}

inline void CaseRightClicks(cListHarness& h) {
  cTestRecs work = MakeRecs(3);
  cTestRec cur;
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, &cur));
  h.Click(0, 0, 0);
  h.Click(2, 1, 0);
  // On a selected row the selection stays, the row becomes current and the
  // other controls show it at once: a change then lands in that record.
  EXPECT_EQ(h.RightClick(0), 1);
  EXPECT_EQ(SelRows(h.Box()), "0,2");
  EXPECT_EQ(list.m_nCurSel, 0);
  EXPECT_EQ(h.Shown(), "r0");
  h.EditName("renamed");
  EXPECT_EQ(Names(work), "renamed r1 r2");
  // On a row that is not selected it becomes the only one.
  EXPECT_EQ(h.RightClick(1), 1);
  EXPECT_EQ(SelRows(h.Box()), "1");
  EXPECT_EQ(h.Shown(), "r1");
  // Below the rows: nothing.
  EXPECT_EQ(h.RightClick(-1), 0);
  EXPECT_EQ(list.m_nCurSel, 1);
  // On the terminator row the menu opens there, with no record current: an
  // insert from it goes at the end, and a cut finds nothing to take.
  EXPECT_EQ(h.RightClick(3), 1);
  EXPECT_EQ(list.GetCurIndex(), -1);
  EXPECT_EQ(h.Shown(), "new");
  EXPECT_EQ(list.Cut(), 0);
  EXPECT_EQ(list.Insert(), 1);
  EXPECT_EQ(Names(work), "renamed r1 r2 new");
}

inline void CaseBufferFollowsAFallbackRow(cListHarness& h) {
  cTestRecs work = MakeRecs(8);
  cTestRec cur;
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, &cur));
  h.Click(6, 0, 0);
  EXPECT_EQ(cur.m_Name, "r6");
  // The dialog takes records away itself; the current row falls back to row 0
  // and the buffer with it, so the next change does not write r6 over r0.
  work.resize(3);
  list.Redraw();
  h.EndCommand();
  EXPECT_EQ(list.m_nCurSel, 0);
  EXPECT_EQ(cur.m_Name, "r0");
  EXPECT_EQ(h.Shown(), "r0");
  h.EditName("edited");
  EXPECT_EQ(Names(work), "edited r1 r2");
}

inline void CaseCountLimitsOnAHiddenFirstRecord(cListHarness& h) {
  cTestRecs work = MakeRecs(1000);
  cTestRec cur;
  ListShape shape;
  shape.nFirst = 1;
  shape.nMin = 1;
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, &cur, shape));
  EXPECT_EQ(list.Append(), 0);
  EXPECT_EQ(list.Insert(), 0);
  EXPECT_EQ(work.size(), 1000u);
  EXPECT_EQ(list.SetCount(1000), 0);
  EXPECT_EQ(list.SetCount(5), 1);
  EXPECT_EQ(work.size(), 6u);
  EXPECT_EQ(h.Box().GetCount(), 6);
}

inline void CaseDeleteStopsAtTheMinimum(cListHarness& h) {
  cTestRecs work = MakeRecs(10);
  ListShape shape;
  shape.nMin = 8;
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, nullptr, shape));
  h.Click(2, 0, 0);
  h.Click(3, 1, 0);
  h.Click(5, 1, 0);
  EXPECT_EQ(list.Delete(-1, 0), 1);
  EXPECT_EQ(Names(work), "r0 r1 r4 r5 r6 r7 r8 r9");
  EXPECT_EQ(list.m_nCurSel, 3);
  EXPECT_EQ(SelRows(h.Box()), "3");
  EXPECT_EQ(list.Delete(-1, 0), 0);
}

inline void CaseClipboard(cListHarness& h) {
  cTestRecs work = MakeRecs(4);
  work.At(0).m_Items = {1, 2};
  ListShape shape;
  shape.nMin = 3;
  shape.nMax = 5;
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, nullptr, shape));
  // Two records on the clipboard, room for one: refused, nothing pasted.
  h.Click(0, 0, 0);
  h.Click(1, 0, 1);
  EXPECT_EQ(list.Copy(), 1);
  EXPECT_EQ(list.m_Clipboard.size(), 2u);
  EXPECT_EQ(list.Paste(), 0);
  EXPECT_EQ(work.size(), 4u);
  // Cut at the minimum: the records stay, and so does the clipboard.
  EXPECT_EQ(list.Delete(-1, 0), 1);
  h.Click(1, 0, 0);
  EXPECT_EQ(list.Cut(), 0);
  EXPECT_EQ(Names(work), "r1 r2 r3");
  ASSERT_EQ(list.m_Clipboard.size(), 1u);
  EXPECT_EQ(list.m_Clipboard.At(0).m_Name, "r2");
}

inline void CaseInsertAndPasteOnTheTerminator(cListHarness& h) {
  cTestRecs work = MakeRecs(2);
  work.At(0).m_Items = {1, 2};
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, nullptr));
  h.Click(2, 0, 0);
  EXPECT_EQ(list.Insert(), 1);
  EXPECT_EQ(Names(work), "r0 r1 new");
  EXPECT_EQ(list.m_nCurSel, 2);
  h.Click(0, 0, 0);
  EXPECT_EQ(list.Copy(), 1);
  h.Click(3, 0, 0);
  EXPECT_EQ(list.Paste(), 1);
  EXPECT_EQ(list.Paste(), 1);
  EXPECT_EQ(Names(work), "r0 r1 new r0 r0");
  // Each paste is a record of its own.
  work.At(3).m_Items.push_back(9);
  work.At(3).m_Name = "changed";
  EXPECT_EQ(work.At(4).m_Items.size(), 2u);
  EXPECT_EQ(work.At(0).m_Items.size(), 2u);
  EXPECT_EQ(list.m_Clipboard.At(0).m_Items.size(), 2u);
  EXPECT_EQ(list.m_Clipboard.At(0).m_Name, "r0");
}

inline void CaseOneFlagPerRow(cListHarness& h) {
  cTestRecs work = MakeRecs(3);
  cTestRec cur;
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, &cur));
  h.Click(1, 0, 0);
  auto rowsMatch = [&](const char* after) {
    EXPECT_EQ(static_cast<int>(list.m_SelFlags.size()), h.Box().GetCount()) << after;
  };
  EXPECT_EQ(list.Append(), 1);
  rowsMatch("append");
  EXPECT_EQ(list.m_SelFlags.At(3), 0);
  EXPECT_EQ(list.Copy(), 1);
  h.Click(0, 0, 0);
  EXPECT_EQ(list.Paste(), 1);
  rowsMatch("paste");
  EXPECT_EQ(list.SetCount(9), 1);
  rowsMatch("set count");
  EXPECT_EQ(list.Insert(), 1);
  rowsMatch("insert");
  // A row past the end stands for the last row: the terminator.
  list.Select(99, 1);
  h.EndCommand();
  EXPECT_EQ(list.IsTerminatorRow(list.m_nCurSel), 1);
  rowsMatch("select");
}

inline void CaseCancelledInsertGoesWhateverItsFlag(cListHarness& h) {
  cTestRecs work = MakeRecs(4);
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, nullptr));
  h.Click(1, 0, 0);
  h.Click(3, 1, 0);
  h.Click(3, 1, 0);  // the caret rests on a row that is not selected
  EXPECT_EQ(list.GetCurSel(), -1);
  EXPECT_EQ(list.Insert(), 1);  // at the top
  EXPECT_EQ(Names(work), "new r0 r1 r2 r3");
  EXPECT_EQ(list.CancelInsert(list.m_nCurSel), 1);
  EXPECT_EQ(Names(work), "r0 r1 r2 r3");
  EXPECT_EQ(SelRows(h.Box()), "1");
}

inline void CaseSingleSelection(cListHarness& h) {
  cTestRecs work = MakeRecs(3);
  cTestRec cur;
  ListShape shape;
  shape.nMulti = 0;
  shape.bTerminator = 0;
  cListModel<cTestRec>& list = h.Attach(Desc(nullptr, &work, &cur, shape));
  EXPECT_EQ(list.m_bAllowNone, 1);  // no minimum and no terminator
  EXPECT_EQ(h.Box().GetCurSel(), 0);
  list.Select(-1, 1);
  h.EndCommand();
  EXPECT_EQ(h.Box().GetCurSel(), -1);
  EXPECT_EQ(list.Copy(), 0);
  h.Click(2, 0, 0);
  EXPECT_EQ(cur.m_Name, "r2");
  EXPECT_EQ(list.Delete(-1, 0), 1);  // the last one: the row above follows
  EXPECT_EQ(list.m_nCurSel, 1);
  EXPECT_EQ(cur.m_Name, "r1");
  EXPECT_EQ(list.Delete(-1, 0), 1);
  EXPECT_EQ(list.Delete(-1, 0), 1);
  EXPECT_EQ(list.m_nCurSel, -1);
  EXPECT_EQ(cur.m_Name, "new");
  EXPECT_EQ(list.Delete(-1, 0), 1);  // nothing left: done, nothing deleted
}

struct ListCase {
  const char* lpszName;
  void (*lpfnRun)(cListHarness&);
};

inline const ListCase kListCases[] = {
    {"NumberingWidths", CaseNumberingWidths},
    {"FirstIndexNeverShowsRecordZero", CaseFirstIndexNeverShowsRecordZero},
    {"DataToCtrlPastTheEnd", CaseDataToCtrlPastTheEnd},
    {"CancelLeavesTheSourceUntouched", CaseCancelLeavesTheSourceUntouched},
    {"TopRowKeptAcrossRefills", CaseTopRowKeptAcrossRefills},
    {"ClicksSetFlagsCaretAndAnchor", CaseClicksSetFlagsCaretAndAnchor},
    {"TerminatorRow", CaseTerminatorRow},
    {"RightClicks", CaseRightClicks},
    {"BufferFollowsAFallbackRow", CaseBufferFollowsAFallbackRow},
    {"CountLimitsOnAHiddenFirstRecord", CaseCountLimitsOnAHiddenFirstRecord},
    {"DeleteStopsAtTheMinimum", CaseDeleteStopsAtTheMinimum},
    {"Clipboard", CaseClipboard},
    {"InsertAndPasteOnTheTerminator", CaseInsertAndPasteOnTheTerminator},
    {"OneFlagPerRow", CaseOneFlagPerRow},
    {"CancelledInsertGoesWhateverItsFlag", CaseCancelledInsertGoesWhateverItsFlag},
    {"SingleSelection", CaseSingleSelection},
};
