/*
 * Keeps track of the one open data sheet and implements the page helpers shared by the block,
 * character and item sheets. The helpers work on the controls they are given and leave the records
 * alone; a page's own store step carries the values on.
 */
#include "editor/objects/object_sheet_win.h"

#include "datamodel/database.h"
#include "editor/main/editor_globals.h"
#include "editor/commands/name_lists.h"
#include "editor/objects/block_rules.h"
#include "editor/objects/cond_dialogs_win.h"
#include "editor/objects/graphic_picker.h"
#include "editor/objects/graphic_picker_win.h"

cObjectDataSheet* cObjectDataSheet::s_lpOpen = nullptr;

cObjectDataSheet::cObjectDataSheet(cDialog* parent, cWindowList* windowList) : cPropSheet(1, parent, windowList) {
  s_lpOpen = this;
  // One data sheet is open at a time: the derived sheet sets its own kind's pointer.
  g_pBlockSheet = nullptr;
  g_pCharaSheet = nullptr;
  g_pItemSheet = nullptr;
}

cObjectDataSheet::~cObjectDataSheet() {
  // A newer sheet may have registered itself before this one is destroyed, and its pointer must
  // survive.
  if (s_lpOpen == this) s_lpOpen = nullptr;
}

int RunAppearCondCommand(cListCtrl<cCond>& list, WPARAM wParam, int allowDistance, int select) {
  using namespace sheet_ctrls;
  return RunCondListButtons(list, wParam, allowDistance, {kIdConds, kIdInsertCond, kIdEditCond, kIdDeleteCond},
                            select);
}

void SetNumberText(cStaticCtrl& number, int index) { number.SetText(FormatString("No.%d", index).c_str()); }

void ApplyGraphicRanges(cDialog& page, cGraphicNumberCtrl& number, cEditValCtrl<int16_t>& frame, WORD picker,
                        int kind) {
  const cGraphicRange r = GraphicRangeOfKind(kind, static_cast<int>(Database.m_BmpCharaExc.size()));
  frame.Enable(r.bFrame);
  if (r.bFrame) {
    frame.SetRange(0, static_cast<int16_t>(r.nFrameMax));
    // Setting the value again brings it into the range just set.
    frame.SetValue(frame.GetValue());
  }
  // SetKindRange instead of SetRange, so that a stored 0, meaning no graphic, is not raised to the
  // kind's minimum of 1.
  number.SetKindRange(static_cast<int16_t>(r.nNumberMin), static_cast<int16_t>(r.nNumberMax));
  if (HWND button = GetDlgItem(page.GetHwnd(), picker)) EnableWindow(button, r.bPicker ? TRUE : FALSE);
}

void PickGraphicInto(cDialog& page, cEditValCtrl<int16_t>& number, int kind) {
  int16_t cell = number.GetValue();
  // The picker works on a local copy, so the edit changes only when a cell was confirmed.
  if (PickGraphic(&cell, kind, &page, &number)) number.SetValue(cell);
}

void PickMarkInto(cDialog& page, cEditValCtrl<int16_t>& mark) {
  int16_t cell = mark.GetValue();
  if (OpenGraphicPicker(&cell, PICKER_SHEET_MARK, &page, &mark)) mark.SetValue(cell);
}
