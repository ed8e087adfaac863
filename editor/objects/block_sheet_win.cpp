/*
 * Edits one block record through a property sheet with a single page. The page's controls are
 * bound to fields of the model's working record: CtrlsToData and DataToCtrls move values between
 * the two, and OnApply hands the model on. Commands go to the inherit boxes, the condition list or
 * the handlers in kEvents, which adjust ranges, enabling and previews. Enabling has a fixed order:
 * the inherit groups are set first, then the handlers run, because several of them leave a
 * disabled control's area alone.
 */
#include "editor/objects/block_sheet_win.h"

#include <algorithm>
#include <new>

#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "datamodel/option_lists.h"
#include "editor/main/frame_window.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/window_hooks.h"
#include "editor/main/graphic_draw_win.h"
#include "editor/objects/block_rules.h"
#include "editor/objects/cond_dialogs_win.h"
#include "editor/objects/cond_line.h"
#include "editor/objects/cond_rules.h"
#include "editor/objects/graphic_picker.h"
#include "editor/objects/graphic_picker_win.h"
#include "editor/toolkit/command_ids.h"
#include "foundation/msgbox.h"

using namespace sheet_ctrls;

namespace {
enum : WORD {
  kDlgBlockPage = 137,
  kIdEmblem = 1006,
  kIdFirstInherit = 1024,
  kIdPreview2 = 1070,
  kIdFront = 1181,
  kIdNoSummon = 1182,
  kIdGraphicKind = 1254,
  kIdTransparent = 1258,
  kIdBlockType = 1259,
  kIdMarkShow = 1260,
  kIdFaction = 1262,
  kIdAction = 1263,
  kIdItemPalette = 1270,
  kIdItemEntry = 12640,
  kIdGraphicNo = 1036,
  kIdFrame = 1038,
  kIdMarkNo = 11040,
  kIdActionX = 1130,
  kIdPickGraphic = 1446,
  kIdPickMark = 1445,
};
// Condition lists of blocks hold no distance conditions (a block has no
// position of its own to measure from).
constexpr int kBlockAllowsDistance = 0;

}  // namespace

// The order of the rows matters, because RunChangeHandlers walks the table from top to bottom and
// runs the handlers of the rows that are not buttons. The inherit source comes first, since its
// handler switches whole groups on or off and the later handlers test whether their control is
// enabled.
const CTRLEVENT<cBlockDataPage> cBlockDataPage::kEvents[14] = {
    {CTRL_BUTTON, kIdPrevious, &cBlockDataPage::OnPrevious},
    {CTRL_BUTTON, kIdNext, &cBlockDataPage::OnNext},
    {CTRL_COMBO, kIdInheritPalette, &cBlockDataPage::OnInheritPalette},
    {CTRL_COMBO, kIdInheritEntry, &cBlockDataPage::OnInheritEntry},
    {CTRL_COMBO, kIdGraphicKind, &cBlockDataPage::OnGraphicKind},
    {CTRL_EDITVAL, kIdGraphicNo, &cBlockDataPage::OnNumber},
    {CTRL_BUTTON, kIdPickGraphic, &cBlockDataPage::OnPickGraphic},
    {CTRL_EDITVAL, kIdFrame, &cBlockDataPage::OnNumber},
    {CTRL_COMBO, kIdMarkShow, &cBlockDataPage::OnMarkShow},
    {CTRL_EDITVAL, kIdMarkNo, &cBlockDataPage::OnNumber},
    {CTRL_BUTTON, kIdPickMark, &cBlockDataPage::OnPickMark},
    {CTRL_COMBO, kIdAction, &cBlockDataPage::OnAction},
    {CTRL_COMBO, kIdItemPalette, &cBlockDataPage::OnItemPalette},
    {CTRL_COMBO, kIdItemEntry, &cBlockDataPage::OnItemEntry},
};

// ---- building

cBlockDataPage::cBlockDataPage(cWindow* parent, cWindowList* windowList)
    : cPropPage(kDlgBlockPage, parent, windowList) {
  // Must come before the bindings below, which store addresses of fields in m_Work and read the
  // edit mode to choose the rows of the palette combos.
  m_Model.Begin();
  cEdBlock& b = m_Model.m_Work;
  const int mode = m_Model.GetMode();
  auto combo8 = [&](WORD id, int8_t* value, const char* const* rows, int offset = 0) {
    m_Combo8.emplace_back();
    m_Combo8.back().m_Data.Set(id, value, OptionRows(rows), offset);
  };
  // Room for all nine combos at once, so that adding one does not move those already built.
  m_Combo8.reserve(9);
  combo8(kIdInheritPalette, &b.m_InheritKind, InheritChoicesOfMode(mode));
  combo8(kIdCombine, &b.m_AppearCombine, CondCombineNames);
  combo8(kIdGraphicKind, &b.m_GraphicSource, GraphicSourceNames);
  combo8(kIdTransparent, &b.m_Transparent, OffOnNames);
  combo8(kIdMarkShow, &b.m_MarkShow, MarkShowNames);
  combo8(kIdBlockType, &b.m_BlockType, BlockTypeNames);
  combo8(kIdFaction, &b.m_DisabledFaction, FactionNames, -1);
  combo8(kIdAction, &b.m_Action, BlockActionNames);
  combo8(kIdItemPalette, &b.m_ItemKind, ItemSourceChoicesOfMode(mode));
  m_Combo16.resize(2);
  m_Combo16.At(0).m_Data.Set(kIdInheritEntry, &b.m_InheritIndex, &m_InheritNames, 1);
  m_Combo16.At(1).m_Data.Set(kIdItemEntry, &b.m_ItemIndex, &m_ItemNames, 1);
  m_GraphicNo.resize(1);
  m_GraphicNo.At(0).m_Data.Set(kIdGraphicNo, &b.m_GraphicNo, 1, 999, 1037, 1);
  m_Edit16.resize(2);
  m_Edit16.At(0).m_Data.Set(kIdFrame, &b.m_GraphicFrame, 0, 999, 1039, 1);
  m_Edit16.At(1).m_Data.Set(kIdMarkNo, &b.m_MarkNo, 0, 119, 1047, 1);
  m_Edit32.resize(1);
  // This wide range is only the starting one; OnAction narrows it to the range of the chosen
  // action.
  m_Edit32.At(0).m_Data.Set(kIdActionX, &b.m_ActionX, -999, 999, 1087, 1);
  m_Checks.resize(3);
  m_Checks.At(0).m_Data.Set(kIdLatch, &b.m_AppearLatch);
  m_Checks.At(1).m_Data.Set(kIdFront, &b.m_DrawInFront);
  m_Checks.At(2).m_Data.Set(kIdNoSummon, &b.m_NoBlockSummon);
  m_InheritBoxes.resize(kBlockGroupCount);
  BindInheritFlags();
  m_Name.m_Data.Set(kIdName, &b.m_Name, kNameLength, 1);
  m_CondList.m_Data.Set(kIdConds, &b.m_AppearConds, &m_CondWork, nullptr, 1, CondListRowText, 0, 0, kMaxConds, 0, 1, 0);
  m_Pictures.resize(2);
  m_Pictures.At(0).m_Data.Set(kIdPreview1, kPreviewSize, kPreviewSize);
  m_Pictures.At(1).m_Data.Set(kIdPreview2, kPreviewSize, kPreviewSize);
  AddButtons(m_Buttons, {kIdPrevious, kIdNext, kIdInsertCond, kIdEditCond, kIdDeleteCond, kIdPickGraphic, kIdPickMark});
  m_Number.m_Data.Set(kIdNumber);
  RememberPageIn(&EditConfig.m_BlockSheetTab);
}

// Points each inherit box at its element of the flag vector. Those addresses die when the vector
// is reallocated or the record is replaced, so this must run again after a step to another record.
// A shorter stored vector is first filled up with 0, meaning not inherited. Box ids follow the
// group index: group 3 has box 1024 + 3 = 1027.
void cBlockDataPage::BindInheritFlags() {
  cInheritFlags& flags = m_Model.m_Work.m_bbInherit;
  if (flags.size() < static_cast<size_t>(kBlockGroupCount)) flags.resize(kBlockGroupCount, 0);
  for (int g = 0; g < kBlockGroupCount; ++g) {
    auto& box = m_InheritBoxes.At(g);
    box.m_Data.Set(static_cast<WORD>(kIdFirstInherit + g), &flags[static_cast<size_t>(g)]);
    // The control holds a value pointer of its own, so changing the binding alone would leave a
    // control that already exists writing to the old address.
    box.m_Ctrl.m_pValue = box.m_Data.lpValue;
  }
}

void cBlockDataPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cPropPage::OnInitDialog(wParam, lParam);
  if (HWND emblem = GetDlgItem(m_hWnd, kIdEmblem)) ShowWindow(emblem, SW_HIDE);
  RegisterCtrl(m_CondList);
  RegisterCtrls(m_InheritBoxes);
  RegisterCtrls(m_Checks);
  RegisterCtrls(m_GraphicNo);
  RegisterCtrls(m_Edit16);
  RegisterCtrls(m_Edit32);
  RegisterCtrl(m_Name);
  RegisterCtrls(m_Combo8);
  RegisterCtrls(m_Combo16);
  RegisterCtrls(m_Pictures);
  RegisterCtrls(m_Buttons);
  RegisterCtrl(m_Number);
  cListCtrl<cCond>& list = GetCondList();
  list.SetCommandIds(IDA_LIST1_INSERT, IDM_LIST1_INSERT, LIST_MODE_INSERT, 1);
  list.m_Clipboard = g_CondClipboard;
  list.SelectOnly(0, 1);
  const int mode = m_Model.GetMode();
  if (InheritLocked(mode)) {
    Enable(kIdInheritPalette, 0);
    Enable(kIdInheritEntry, 0);
  }
  if (m_Model.IsPaletteMode()) {
    SetNumberText(m_Number.m_Ctrl, g_nEditIndex);
  } else {
    HideStepCtrls(*this);
  }
  DataToCtrls();
  // Group enabling goes before the handlers, which then switch off what the current values do not
  // allow. In the other order, a control that its handler had just disabled would be enabled again
  // with its group.
  ApplyGroupEnabling();
  RunChangeHandlers(0);
  // OnPaint returns early until this is set, so the handlers above drew nothing and the first
  // picture needs the call below.
  SetInitialised(1);
  OnPaint();
}

// ---- enabling

void cBlockDataPage::Enable(WORD id, int enable) { EnableDlgCtrl(*this, id, enable, m_GraphicNo, m_Edit16, m_Edit32); }

int cBlockDataPage::IsEnabled(WORD id) { return IsDlgCtrlEnabled(*this, id); }

void cBlockDataPage::EnableGroup(int group, int enable) {
  for (WORD id : BlockInheritGroups[group].awCtrls)
    if (id) Enable(id, enable);
}

void cBlockDataPage::ApplyGroupEnabling() {
  for (int g = 0; g < kBlockGroupCount; ++g) EnableGroup(g, m_InheritBoxes.At(g).m_Ctrl.GetCheck() ? 0 : 1);
}

// ---- handlers

void cBlockDataPage::RunChangeHandlers(WORD except) {
  {
    // The hold lives in its own block so that it ends before OnPaint is called. OnInheritPalette
    // can start a second run inside this one; the hold counter stays above 0 until the outer run
    // is done, so the previews are drawn once.
    cPaintHold hold(m_nPaintHold);
    for (const CTRLEVENT<cBlockDataPage>& e : kEvents)
      if (e.nType != CTRL_BUTTON && e.wID != except) (this->*e.lpfnHandler)();
  }
  OnPaint();
}

// The controls are saved first, because ApplyInherit works on the record and would otherwise use
// old flags and sources, and the final refresh would wipe out what was typed.
void cBlockDataPage::Reapply() {
  CtrlsToData();
  m_Model.m_Work.ApplyInherit();
  DataToCtrls();
}

// `items` chooses between the item names and the block names. Palette 1 is the common palette; any
// other value takes the stage's, so callers rule out the sources that have no palette.
void cBlockDataPage::RefillNames(WORD id, int palette, int items) {
  cComboCtrl<int16_t>* combo = FindCtrl(m_Combo16, id);
  if (!combo) return;
  if (items)
    RefillEntryCombo(*combo, m_ItemNames, palette == 1 ? CommonPalette.m_Items : Stage.m_PalItems);
  else
    RefillEntryCombo(*combo, m_InheritNames, palette == 1 ? CommonPalette.m_Blocks : Stage.m_PalBlocks);
}

// Without a source nothing can be inherited: the boxes are unticked and disabled, and their groups
// become editable. With a source the boxes become usable and the entry names are filled from its
// palette. Both ways end in Reapply, so the name rows must be in place before it reads the entry
// combo.
void cBlockDataPage::OnInheritPalette() {
  cComboCtrl<int8_t>* combo = FindCtrl(m_Combo8, kIdInheritPalette);
  int kind = combo->GetCurData();
  if (kind < 0) {
    // A source this mode does not offer: none.
    combo->SetCurSelByData(INHERIT_NONE);
    kind = INHERIT_NONE;
  }
  if (kind == INHERIT_NONE) {
    Enable(kIdInheritEntry, 0);
    for (int g = 0; g < kBlockGroupCount; ++g) {
      cCheckCtrl<int8_t>& box = m_InheritBoxes.At(g).m_Ctrl;
      box.SetCheck(0);
      Enable(box.GetId(), 0);
      EnableGroup(g, 1);
    }
    // The groups were just enabled as a whole, so the other handlers must narrow them again.
    // Leaving out this handler's own id keeps it from calling itself without end.
    RunChangeHandlers(kIdInheritPalette);
  } else {
    Enable(kIdInheritEntry, InheritLocked(m_Model.GetMode()) ? 0 : 1);
    for (auto& box : m_InheritBoxes) Enable(box.m_Ctrl.GetId(), 1);
    RefillNames(kIdInheritEntry, kind, 0);
  }
  Reapply();
}

void cBlockDataPage::OnGraphicKind() {
  if (!IsEnabled(kIdGraphicKind)) return;
  ApplyGraphicRanges(*this, *FindCtrl(m_GraphicNo, kIdGraphicNo), *FindCtrl(m_Edit16, kIdFrame), kIdPickGraphic,
                     FindCtrl(m_Combo8, kIdGraphicKind)->GetCurData());
  OnPaint();
}

void cBlockDataPage::OnPickGraphic() {
  PickGraphicInto(*this, *FindCtrl(m_GraphicNo, kIdGraphicNo), FindCtrl(m_Combo8, kIdGraphicKind)->GetCurData());
  OnPaint();
}

void cBlockDataPage::OnMarkShow() {
  if (!IsEnabled(kIdMarkShow)) return;
  const int shown = FindCtrl(m_Combo8, kIdMarkShow)->GetCurData() != 0;
  Enable(kIdMarkNo, shown);
  Enable(kIdPickMark, shown);
  OnPaint();
}

void cBlockDataPage::OnPickMark() {
  PickMarkInto(*this, *FindCtrl(m_Edit16, kIdMarkNo));
  OnPaint();
}

void cBlockDataPage::OnAction() {
  if (!IsEnabled(kIdAction)) return;
  const int action = FindCtrl(m_Combo8, kIdAction)->GetCurData();
  const BLOCKACTIONRANGE* r = BlockActionRange(action);
  // X is usable only if the action's row has a range. Going from action 1 to action 3 sets the
  // range 0 to 500 and the value 200; action 2 has the row 0, 0, 0, so X is disabled and becomes
  // 0.
  cEditValCtrl<int32_t>* x = FindCtrl(m_Edit32, kIdActionX);
  x->Enable(HasActionValue(r));
  if (r) {
    x->SetRange(r->nMin, r->nMax);
    // Only a change of the action resets X: showing a stored block keeps its value.
    if (m_nLastAction != -1 && m_nLastAction != action) x->SetValue(r->nDefault);
  }
  // Remembered even when the action has no row, so that the next change is compared with what was
  // really shown. The value -1 means that no action has been shown for this record yet.
  m_nLastAction = action;
}

void cBlockDataPage::OnItemPalette() {
  if (!IsEnabled(kIdItemPalette)) return;
  const int palette = FindCtrl(m_Combo8, kIdItemPalette)->GetCurData();
  // Only sources 1 and 2 are palettes with entries to list; for any other the entry combo is
  // disabled and its rows stay as they were.
  if (palette != 1 && palette != 2) {
    Enable(kIdItemEntry, 0);
    return;
  }
  Enable(kIdItemEntry, 1);
  RefillNames(kIdItemEntry, palette, 1);
}

// Ticking pulls the source's values in at once. Unticking leaves the inherited values in the
// controls as a starting point for editing. The group is enabled or disabled before the handlers
// run, since they check that state.
void cBlockDataPage::OnInheritBox(int group) {
  if (m_InheritBoxes.At(group).m_Ctrl.GetCheck()) Reapply();
  EnableGroup(group, m_InheritBoxes.At(group).m_Ctrl.GetCheck() ? 0 : 1);
  RunChangeHandlers(0);
}

void cBlockDataPage::StepRecord(int delta) {
  if (!m_Model.CanStep()) return;
  // The shown values must reach the working record before the model moves on, or the edits of the
  // entry being left would be lost.
  CtrlsToData();
  m_Model.Step(delta);
  BindInheritFlags();
  DataToCtrls();
  SetNumberText(m_Number.m_Ctrl, g_nEditIndex);
  // Makes OnAction treat the new entry as shown for the first time. Otherwise a different action
  // in it would replace its stored X with the default.
  m_nLastAction = -1;
  GetCondList().SelectOnly(0, 1);
  ApplyGroupEnabling();
  RunChangeHandlers(0);
  // Another entry shown is no change of the author's.
  KeepEdited();
}

// ---- messages

void cBlockDataPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  cPropPage::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  cListCtrl<cCond>& list = GetCondList();
  // The box ids are consecutive, so the offset from the first is the group: id 1030 is group 6.
  // The range ends before 1024 + 11 = 1035, and clicks that arrive during setup are ignored.
  if (id >= kIdFirstInherit && id < kIdFirstInherit + kBlockGroupCount) {
    if (code == BN_CLICKED && IsInitialised()) OnInheritBox(id - kIdFirstInherit);
  } else if (!RunAppearCondCommand(list, wParam, kBlockAllowsDistance, COND_INSERT_SELECT_NEXT) && IsInitialised()) {
    RunCtrlEvent(this, kEvents, wParam);
  }
  EndPageCommand();
}

int cBlockDataPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = cPropPage::WndProc(hwnd, message, wParam, lParam);
  if (message == WM_DESTROY) {
    // The clipboard outlives the sheet, for the next data sheet.
    g_CondClipboard = GetCondList().m_Clipboard;
    // The edit target is put back before the main window is told that the sheet has closed, so its
    // handler already finds the restored state. The main window may be gone by then, hence the
    // test.
    m_Model.RestoreEditTarget();
    if (g_pMainEditWindow) g_pMainEditWindow->OnBlockSheetClosed();
    return handled;
  }
  if (!m_hWnd || !IsInitialised()) return handled;
  TrackListPopup(*this, GetCondList());
  // Once the page is ready, the previews are redrawn after every message that gets this far, not
  // only after paint messages.
  OnPaint();
  return handled;
}

void cBlockDataPage::OnPaint() {
  if (!IsInitialised() || !m_hWnd || m_nPaintHold) return;
  const int kind = FindCtrl(m_Combo8, kIdGraphicKind)->GetCurData();
  const int number = FindCtrl(m_GraphicNo, kIdGraphicNo)->GetValue();
  const int frame = FindCtrl(m_Edit16, kIdFrame)->GetValue();
  const int markShown = FindCtrl(m_Combo8, kIdMarkShow)->GetCurData() > 0;
  const int mark = FindCtrl(m_Edit16, kIdMarkNo)->GetValue();
  for (auto& p : m_Pictures)
    DrawPreview(p.m_Ctrl, [&](cGdiBitmap& surface) {
      DrawPaletteGraphic(&surface, 0, 0, GRAPHIC_RECORD_BLOCK, kind, number, frame, nullptr, markShown, mark, 0);
    });
}

void cBlockDataPage::OnSetActive() {
  DataToCtrls();
  GetCondList().Redraw();
  ApplyGroupEnabling();
  RunChangeHandlers(0);
  if (m_Model.IsPaletteMode()) SetNumberText(m_Number.m_Ctrl, g_nEditIndex);
}

int cBlockDataPage::OnKillActive() {
  CtrlsToData();
  return 0;
}

void cBlockDataPage::OnApply() {
  CtrlsToData();
  ApplyObjectEdit(m_Model);
}

// ---- the sheet

cBlockDataSheet::cBlockDataSheet(cDialog* owner, cWindowList* windowList, cPropSheet** slot)
    : cObjectDataSheet(owner, windowList) {
  // If the page cannot be allocated, the sheet still exists and is registered, but m_lpPage stays
  // null; Create and GetCondListCtrl both test for that.
  Register(slot);
  g_pBlockSheet = this;
  m_lpPage = new (std::nothrow) cBlockDataPage(owner, windowList);
  if (!m_lpPage) OutOfMemory();
}

cBlockDataSheet::~cBlockDataSheet() {
  // The windows go first, because their closing messages still reach the page object, which is
  // deleted only afterwards.
  Destroy();
  delete m_lpPage;
  // Cleared only if it still names this sheet, so that a sheet opened since then stays registered.
  if (g_pBlockSheet == this) g_pBlockSheet = nullptr;
}

void cBlockDataSheet::Create() {
  if (!m_lpPage) return;
  AddPage(m_lpPage);
  cPropSheet::Create("ブロックデータ");
  // The remembered tab may not exist in this sheet: with one page, a stored 3 becomes 0.
  SetCurPage(std::clamp(EditConfig.m_BlockSheetTab, 0, static_cast<int>(m_Pages.size()) - 1));
}

cCtrl* cBlockDataSheet::GetCondListCtrl() { return m_lpPage ? &m_lpPage->GetCondList() : nullptr; }

cBlockDataSheet* BuildBlockDataSheet(cDialog* owner, cPropSheet** slot) {
  return BuildObjectDataSheet<cBlockDataSheet>(owner, slot, g_pEditBlock);
}

cBlockDataSheet* OpenBlockDataSheet(int mode, cEdBlock* record, int index, cDialog* owner, cPropSheet** slot) {
  return OpenObjectDataSheet<cBlockDataSheet>(mode, record, index, owner, slot, g_pEditBlock);
}
