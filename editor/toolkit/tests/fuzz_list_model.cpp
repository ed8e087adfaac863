// Plays arbitrary sequences of the user's and the program's actions on a list
// in memory. A bad index anywhere stops the run (the checked containers'
// close action aborts); after every action the selection has one flag per row,
// the current row is a row, and a buffer holds the current row's record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/toolkit/list_model.h"
#include "editor/toolkit/tests/fake_list_box.h"
#include "foundation/checked.h"

namespace {
struct cRec {
  int m_nValue = 0;
  cCheckedVector<int> m_Items;
  // A fresh record holds -1, which stays apart from the records filled at the start (0 to 11) and
  // from edits through the buffer (1000 to 1099).
  void SetDefault() {
    m_nValue = -1;
    m_Items.clear();
  }
  cRec() { SetDefault(); }
};

// Box() hands the model the list box in memory; the box is public so that the loop can click and
// scroll it behind the model's back, as a user does.
class cFuzzList : public cListModel<cRec> {
 public:
  explicit cFuzzList(int multi) : m_Box(multi) {}
  cFakeListBox m_Box;

 protected:
  cListBoxPort& Box() override { return m_Box; }
};

[[noreturn]] void Stop() { abort(); }

struct cReader {
  const uint8_t* p;
  size_t n;
  // Takes one byte modulo range: a byte of 200 with range 12 gives 8. With no input left, or an
  // empty range, it gives 0 and takes nothing.
  int Next(int range) {
    if (!n || range <= 0) return 0;
    --n;
    return *p++ % range;
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetCloseMainWindowAction(CLOSE_POST, [] { Stop(); });
  SetCloseMainWindowAction(CLOSE_DESTROY, [] { Stop(); });
  cReader in{data, size};
  int multi = in.Next(2);
  ListItemTextFn<cRec> text = [](cString& t, int i, const cRec* r) { t.Format("%d %d", i, r->m_nValue); };
  cCheckedVector<cRec> src(static_cast<size_t>(in.Next(12))), work;
  for (size_t i = 0; i < src.size(); ++i) src[i].m_nValue = static_cast<int>(i);
  cRec buffer;
  int hasSrc = in.Next(2), hasBuffer = in.Next(2);
  // The minimum (0 to 3) may lie above the maximum (1 to 12). A multiple selection list gets its
  // terminator row without taking a byte for it.
  int minNum = in.Next(4), maxNum = 1 + in.Next(12), first = in.Next(2), terminator = multi ? 1 : in.Next(2);
  LISTDATA<cRec> d;
  // With a source, work is the copy that the list edits; without one the list edits src itself,
  // and rows below names whichever it is.
  d.Set(1, hasSrc ? &src : nullptr, hasSrc ? &work : &src, hasBuffer ? &buffer : nullptr, multi, text, in.Next(2),
        minNum, maxNum, first, terminator, in.Next(2));
  cFuzzList list(multi);
  list.AttachData(d);
  cCheckedVector<cRec>& rows = hasSrc ? work : src;
  while (in.n) {
    int count = list.m_Box.GetCount();
    // From -1 to count, so one step outside the rows on either side: three rows give -1 to 3. This
    // takes a byte on each pass, so the loop ends.
    int row = in.Next(count + 2) - 1;
    switch (in.Next(20)) {
      case 0: list.Append(); break;
      case 1: list.Insert(); break;
      case 2: list.Delete(row, in.Next(2)); break;
      case 3: list.ClearData(); break;
      case 4: list.SetCount(in.Next(14) - 1); break;
      case 5: list.Copy(); break;
      case 6: list.Cut(); break;
      case 7: list.Paste(); break;
      case 8:
        // With no rows Next(0) would give 0, a click on a row that is not there.
        if (count) {
          list.m_Box.UserClick(in.Next(count), in.Next(2), in.Next(2));
          list.OnSelChange();
        }
        break;
      case 9: {
        int x, y;
        list.m_Box.RowPoint(row, &x, &y);
        list.SelectAtPoint(x, y);
        break;
      }
      case 10: list.Select(row, in.Next(2)); break;
      case 11: list.SelectOnly(row, in.Next(2)); break;
      case 12: list.SelectNext(1); break;
      case 13:
        if (hasSrc) {
          src.resize(static_cast<size_t>(in.Next(12)));
          list.DataToCtrl();
        }
        break;
      case 14:
        buffer.m_nValue = 1000 + in.Next(100);
        list.UpdateCurrent();
        break;
      case 15: list.CancelInsert(row); break;
      case 16: list.m_Box.UserScroll(row); list.m_nTopIndex = list.m_Box.GetTopIndex(); break;
      case 17:
        // The dialog changes the working vector itself and refills.
        rows.resize(static_cast<size_t>(in.Next(12)));
        list.Redraw();
        break;
      case 18: list.OnKillFocus(); break;
      default: list.CtrlToData(); break;
    }
    // The end of the command.
    list.RestoreSelection();
    // The checks come after RestoreSelection, since they hold at the end of a command and not
    // halfway through one.
    int shown = list.GetRowCount();
    if (list.m_Box.GetCount() != shown) Stop();
    if (multi && static_cast<int>(list.m_SelFlags.size()) != shown) Stop();
    if (list.m_nCurSel < -1 || list.m_nCurSel >= shown) Stop();
    // True when the current row stands for a record. Hidden leading records shift the index: with
    // first 1, row 2 is record 3.
    int names = list.m_nCurSel >= 0 && !list.IsTerminatorRow(list.m_nCurSel) &&
                first + list.m_nCurSel < static_cast<int>(rows.size());
    if (hasBuffer && names && list.GetBufferRow() != list.m_nCurSel) Stop();
  }
  return 0;
}
