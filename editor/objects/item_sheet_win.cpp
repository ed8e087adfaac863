/*
 * Runs the two-page item editor. Both pages bind their controls to the one working record in the
 * sheet's model: CtrlsToData writes it, and DataToCtrls and ShowRecord bring it back to the
 * screen. A page stores its controls when it is left and rereads the record when it is shown, so
 * changes made on one page reach the other. Applying stores the shown page and then hands the
 * model to ApplyObjectEdit once, and the last page window to close ends the edit.
 */
#include "editor/objects/item_sheet_win.h"

#include <algorithm>
#include <new>

#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "datamodel/option_lists.h"
#include "editor/commands/command_dialog_win.h"
#include "editor/commands/item_chooser_win.h"
#include "editor/commands/name_lists.h"
#include "editor/main/frame_window.h"
#include "editor/main/graphic_draw_win.h"
#include "editor/main/graphic_source.h"
#include "editor/main/main_edit_window.h"
#include "editor/objects/cond_dialogs_win.h"
#include "editor/objects/cond_line.h"
#include "editor/objects/cond_rules.h"
#include "editor/toolkit/command_ids.h"
#include "editor/toolkit/list_commands.h"
#include "foundation/msgbox.h"

// Outlives the sheet: the effect page loads its list's clipboard from here when it opens and
// writes it back on WM_DESTROY, so effects copied in one sheet can be pasted in a later one.
cEdVector<cEdCommand> g_ItemEffectClipboard;

using namespace sheet_ctrls;

namespace {
// The ids of both pages share this list, and a number can stand for a different control on each:
// 1070 is the second preview on the basic page and the edit button on the effect page.
enum : WORD {
  kDlgBasicPage = 202,
  kDlgEffectPage = 203,
  kIdFirstInherit = 1024,
  // One past the basic page's eight boxes (1024 + 8). No field group belongs to it, so the page
  // hides it.
  kIdUnusedInherit = 1032,
  kIdOffsetX = 1040,
  kIdOffsetY = 1048,
  kIdPreview2 = 1070,
  kIdGraphicKind = 1254,
  kIdZ = 1256,
  kIdTransparent = 1258,
  kIdMarkShow = 1260,
  kIdGraphicNo = 1036,
  kIdFrame = 1038,
  kIdMarkNo = 11040,
  kIdPickGraphic = 1446,
  kIdPickMark = 1445,
  // The effect page.
  kIdGiant = 1266,
  kIdPickup = 1265,
  kIdShowAbove = 1177,
  kIdSound = 1131,
  kIdEffects = 1095,
  kIdInsertEffect = 1068,
  kIdEditEffect = 1070,
  kIdDeleteEffect = 1069,
};
constexpr int kMaxEffects = 999;
// An item's appearance conditions take no distance conditions.
constexpr int kItemAllowsDistance = 0;

void DrawItemPreview(cPictureCtrl& picture, const cEdItem& item) {
  DrawPreview(picture, [&](cGdiBitmap& surface) { DrawItemGraphic(item, &surface, 0, 0, 0); });
}

cItemCommandDialog* s_pItemChooser = nullptr;
}  // namespace

// ---- what both pages share

cItemPage::cItemPage(WORD templateId, cItemDataSheet* sheet, const ITEMINHERITGROUP* groups, int groupCount,
                     int firstGroup, cWindow* parent, cWindowList* windowList)
    : cPropPage(templateId, parent, windowList),
      m_lpSheet(sheet),
      m_lpGroups(groups),
      m_nGroups(groupCount),
      m_nFirstGroup(firstGroup) {
  // The boxes must exist before BindInheritFlags fills them. That call also reaches the working
  // record through the sheet, so the sheet's model has to be begun before a page is built.
  m_InheritBoxes.resize(static_cast<size_t>(groupCount));
  BindInheritFlags();
  AddButtons(m_Buttons, {kIdPrevious, kIdNext});
  m_Number.m_Data.Set(kIdNumber);
  RememberPageIn(&EditConfig.m_ItemSheetTab);
}

cEdItem& cItemPage::Work() { return m_lpSheet->Model().m_Work; }

// Points each box of the page at its flag in the working record: on the effect page, box 1026 is
// group 2 and so flag 8 + 2 = 10. The flags live in a vector whose storage can change with the
// record, so ShowRecord binds them again before it moves any data.
void cItemPage::BindInheritFlags() {
  cEdItem& item = Work();
  FitItemInheritFlags(item);
  for (int g = 0; g < m_nGroups; ++g) {
    auto& box = m_InheritBoxes.At(g);
    box.m_Data.Set(m_lpGroups[g].wBox, &item.m_bbInherit[static_cast<size_t>(m_nFirstGroup + g)]);
    // The control keeps a pointer of its own; without this line it would go on using the previous
    // flag storage.
    box.m_Ctrl.m_pValue = box.m_Data.lpValue;
  }
}

// Called from each page's OnInitDialog, once the constructor has filled the pictures and buttons.
// The previous, next and number controls serve only palette mode.
void cItemPage::InitCommon() {
  RegisterCtrls(m_InheritBoxes);
  RegisterCtrls(m_Buttons);
  RegisterCtrls(m_Pictures);
  RegisterCtrl(m_Number);
  if (!m_lpSheet->Model().IsPaletteMode()) HideStepCtrls(*this);
}

void cItemPage::Enable(WORD id, int enable) { EnableDlgCtrl(*this, id, enable); }

int cItemPage::IsEnabled(WORD id) { return IsDlgCtrlEnabled(*this, id); }

// Goes through all six slots and skips the zeros instead of stopping at one, which also suits the
// full appearance row.
void cItemPage::EnableGroup(int group, int enable) {
  for (WORD id : m_lpGroups[group].awCtrls)
    if (id) Enable(id, enable);
}

void cItemPage::ApplyGroupEnabling() {
  for (int g = 0; g < m_nGroups; ++g) EnableGroup(g, m_InheritBoxes.At(g).m_Ctrl.GetCheck() ? 0 : 1);
}

// The order matters. CtrlsToData first saves the ticks, the chosen source and any edits not yet
// stored; ApplyInherit then works on the record; DataToCtrls shows the outcome. Without the first
// step the last one would overwrite what the author had just typed.
void cItemPage::Reapply() {
  CtrlsToData();
  Work().ApplyInherit();
  DataToCtrls();
}

// Ticking a box fetches the source's values; clearing it leaves the present values as a start for
// editing. The handlers must follow EnableGroup, which switches a whole group alike: clearing the
// mark group enables 1260, 11040 and 1445, and OnMarkShow then disables the last two again if no
// mark is shown.
void cItemPage::OnInheritBox(int group) {
  if (m_InheritBoxes.At(group).m_Ctrl.GetCheck()) Reapply();
  EnableGroup(group, m_InheritBoxes.At(group).m_Ctrl.GetCheck() ? 0 : 1);
  RunChangeHandlers();
  OnPaint();
}

// Does nothing while the page has no window. The groups are enabled from the ticks, so DataToCtrls
// has to come first, and the change handlers come after both because they test which controls are
// enabled.
void cItemPage::ShowRecord() {
  if (!m_hWnd) return;
  BindInheritFlags();
  DataToCtrls();
  // The boxes take effect only with a source to inherit from.
  const int source = Work().m_InheritKind != INHERIT_NONE;
  for (auto& box : m_InheritBoxes) Enable(box.m_Ctrl.GetId(), source);
  ApplyGroupEnabling();
  if (m_lpSheet->Model().IsPaletteMode()) SetNumberText(m_Number.m_Ctrl, g_nEditIndex);
  RunChangeHandlers();
  OnPaint();
}

void cItemPage::StepRecord(int delta) {
  cObjectEditModel<cEdItem>& model = m_lpSheet->Model();
  if (!model.CanStep()) return;
  // Values that are still only in the controls must reach the record before the step, since
  // ShowRecord then refills the controls from the next entry.
  CtrlsToData();
  model.Step(delta);
  ShowRecord();
  // Another entry shown is no change of the author's.
  KeepEdited();
}

// The record may have changed on the other page: choosing no inheritance on the basic page, for
// example, also clears the effect page's flags.
void cItemPage::OnSetActive() { ShowRecord(); }

int cItemPage::OnKillActive() {
  // The other page shows the record with what this one holds.
  CtrlsToData();
  return 0;
}

// Each page passes the call on; the sheet sees to it that only one of them commits.
void cItemPage::OnApply() { m_lpSheet->OnPageApply(this); }

int cItemPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = cPropPage::WndProc(hwnd, message, wParam, lParam);
  // Reported after the base handling. The sheet counts its open pages through these two calls.
  if (message == WM_INITDIALOG) m_lpSheet->OnPageOpened();
  if (message == WM_DESTROY) m_lpSheet->OnPageClosed();
  return handled;
}

// ---- the basic page

cItemBasicPage::cItemBasicPage(cItemDataSheet* sheet, cWindow* parent, cWindowList* windowList)
    : cItemPage(kDlgBasicPage, sheet, ItemBasicInheritCtrls, kItemBasicGroupCount, 0, parent, windowList) {
  // The addresses bound below lie in the model's single working record, so they hold when a step
  // changes its contents. Only the inherit flags, which sit in a vector, need binding again.
  cEdItem& it = Work();
  const int mode = sheet->Model().GetMode();
  auto combo8 = [&](WORD id, int8_t* value, const char* const* rows) {
    m_Combo8.emplace_back();
    m_Combo8.back().m_Data.Set(id, value, OptionRows(rows), 0);
  };
  // Room for the five combo8 calls below, so that adding one combo does not move those already set
  // up. Raise it when adding another.
  m_Combo8.reserve(5);
  combo8(kIdInheritPalette, &it.m_InheritKind, InheritChoicesOfMode(mode));
  combo8(kIdCombine, &it.m_AppearCombine, CondCombineNames);
  combo8(kIdGraphicKind, &it.m_GraphicSource, GraphicSourceNames);
  combo8(kIdTransparent, &it.m_Transparent, OffOnNames);
  combo8(kIdMarkShow, &it.m_MarkShow, MarkShowNames);
  m_Combo16.resize(1);
  m_Combo16.At(0).m_Data.Set(kIdInheritEntry, &it.m_InheritIndex, &m_InheritNames, 1);
  m_GraphicNo.resize(1);
  m_GraphicNo.At(0).m_Data.Set(kIdGraphicNo, &it.m_GraphicNo, 1, 999, 1037, 1);
  m_Edit16.resize(4);
  m_Edit16.At(0).m_Data.Set(kIdOffsetX, &it.m_OffsetX, -640, 640, 1045, 1);
  m_Edit16.At(1).m_Data.Set(kIdOffsetY, &it.m_OffsetY, -640, 640, 1049, 1);
  m_Edit16.At(2).m_Data.Set(kIdFrame, &it.m_GraphicFrame, 0, 999, 1039, 1);
  m_Edit16.At(3).m_Data.Set(kIdMarkNo, &it.m_MarkNo, 0, 119, 1047, 1);
  m_Edit8.resize(1);
  m_Edit8.At(0).m_Data.Set(kIdZ, &it.m_Z, 0, 7, 1257, 1);
  m_Checks.resize(1);
  m_Checks.At(0).m_Data.Set(kIdLatch, &it.m_AppearLatch);
  m_Name.m_Data.Set(kIdName, &it.m_Name, kNameLength, 1);
  m_CondList.m_Data.Set(kIdConds, &it.m_AppearConds, &m_CondWork, nullptr, 1, CondListRowText, 0, 0, kMaxConds, 0, 1,
                        0);
  m_Pictures.resize(2);
  m_Pictures.At(0).m_Data.Set(kIdPreview1, kPreviewSize, kPreviewSize);
  m_Pictures.At(1).m_Data.Set(kIdPreview2, kPreviewSize, kPreviewSize);
  AddButtons(m_Buttons, {kIdInsertCond, kIdEditCond, kIdDeleteCond, kIdPickGraphic, kIdPickMark});
}

void cItemBasicPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cPropPage::OnInitDialog(wParam, lParam);
  if (HWND unused = GetDlgItem(m_hWnd, kIdUnusedInherit)) ShowWindow(unused, SW_HIDE);
  RegisterCtrl(m_CondList);
  RegisterCtrls(m_Checks);
  RegisterCtrls(m_GraphicNo);
  RegisterCtrls(m_Edit16);
  RegisterCtrls(m_Edit8);
  RegisterCtrl(m_Name);
  RegisterCtrls(m_Combo8);
  RegisterCtrls(m_Combo16);
  InitCommon();
  cListCtrl<cCond>& list = GetCondList();
  list.SetCommandIds(IDA_LIST1_INSERT, IDM_LIST1_INSERT, LIST_MODE_INSERT, 1);
  // The list works on its own copy of the shared condition clipboard; WM_DESTROY writes it back.
  list.m_Clipboard = g_CondClipboard;
  // In a locked mode the author cannot change the source: this combo stays disabled here, and the
  // entry combo in ShowRecord.
  if (InheritLocked(m_lpSheet->Model().GetMode())) Enable(kIdInheritPalette, 0);
  ShowRecord();
  list.SelectOnly(0, 1);
  // Set only after the controls are filled, because OnCommand ignores most notifications until
  // then. OnPaint does too, so the drawing asked for by ShowRecord was skipped and has to be
  // repeated here.
  SetInitialised(1);
  OnPaint();
}

void cItemBasicPage::ShowRecord() {
  if (!m_hWnd) return;
  // The entry combo needs the rows of the right palette before the base ShowRecord moves the
  // stored index into it.
  RefillInheritNames(Work().m_InheritKind);
  cItemPage::ShowRecord();
  const int source = Work().m_InheritKind != INHERIT_NONE;
  Enable(kIdInheritEntry, source && !InheritLocked(m_lpSheet->Model().GetMode()));
  GetCondList().Redraw();
}

void cItemBasicPage::Enable(WORD id, int enable) { EnableDlgCtrl(*this, id, enable, m_GraphicNo, m_Edit16, m_Edit8); }

void cItemBasicPage::RunChangeHandlers() {
  // Every caller draws the previews after them.
  cPaintHold hold(m_nPaintHold);
  // Both handlers finish with OnPaint, which returns at once while the hold is set, so the
  // previews are not drawn twice for nothing.
  OnGraphicKind();
  OnMarkShow();
}

// Takes the palette as an argument because OnInheritPalette calls it before the new choice is in
// the record. Any value other than INHERIT_STAGE lists the common palette, INHERIT_NONE included.
void cItemBasicPage::RefillInheritNames(int palette) {
  cComboCtrl<int16_t>* combo = FindCtrl(m_Combo16, kIdInheritEntry);
  if (!combo) return;
  RefillEntryCombo(*combo, m_InheritNames, palette == INHERIT_STAGE ? Stage.m_PalItems : CommonPalette.m_Items);
}

void cItemBasicPage::OnInheritPalette() {
  cComboCtrl<int8_t>* combo = FindCtrl(m_Combo8, kIdInheritPalette);
  int kind = combo->GetCurData();
  // A combo without a selection counts as no inheritance.
  if (kind < 0) {
    combo->SetCurSelByData(INHERIT_NONE);
    kind = INHERIT_NONE;
  }
  if (kind == INHERIT_NONE) {
    // Every flag goes, the effect page's too.
    CtrlsToData();
    // Must follow CtrlsToData: the boxes still show their old ticks, and storing them afterwards
    // would set the cleared flags again. ShowRecord then unticks and disables the boxes and
    // enables the fields they had locked.
    ClearItemInheritance(Work());
    ShowRecord();
    return;
  }
  for (auto& box : m_InheritBoxes) Enable(box.m_Ctrl.GetId(), 1);
  Enable(kIdInheritEntry, InheritLocked(m_lpSheet->Model().GetMode()) ? 0 : 1);
  // The names change before Reapply, whose CtrlsToData stores the entry chosen in this combo;
  // otherwise that choice would come from the previous palette's rows.
  RefillInheritNames(kind);
  Reapply();
  RunChangeHandlers();
  OnPaint();
}

void cItemBasicPage::OnGraphicKind() {
  // A disabled combo means that the graphic group is inherited. Leaving here keeps its number,
  // frame and pick button as EnableGroup set them.
  if (!IsEnabled(kIdGraphicKind)) return;
  ApplyGraphicRanges(*this, *FindCtrl(m_GraphicNo, kIdGraphicNo), *FindCtrl(m_Edit16, kIdFrame), kIdPickGraphic,
                     FindCtrl(m_Combo8, kIdGraphicKind)->GetCurData());
  OnPaint();
}

void cItemBasicPage::OnMarkShow() {
  // As with the graphic, an inherited mark group stays disabled as a whole. Otherwise the number
  // and its pick button are usable only while the mark setting is not 0.
  if (!IsEnabled(kIdMarkShow)) return;
  const int shown = FindCtrl(m_Combo8, kIdMarkShow)->GetCurData() != 0;
  FindCtrl(m_Edit16, kIdMarkNo)->Enable(shown);
  Enable(kIdPickMark, shown);
  OnPaint();
}

void cItemBasicPage::OnPickGraphic() {
  PickGraphicInto(*this, *FindCtrl(m_GraphicNo, kIdGraphicNo), FindCtrl(m_Combo8, kIdGraphicKind)->GetCurData());
  OnPaint();
}

void cItemBasicPage::OnPickMark() {
  PickMarkInto(*this, *FindCtrl(m_Edit16, kIdMarkNo));
  OnPaint();
}

// The order of the tests matters. Inherit boxes come first, then the condition list's commands.
// The empty branch ends the chain both when RunAppearCondCommand took the command and when the
// page is not initialised, so the branches below it can rely on filled controls. EndPageCommand
// runs in every case.
void cItemBasicPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  cPropPage::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  cListCtrl<cCond>& list = GetCondList();
  const int ready = IsInitialised();
  if (id >= kIdFirstInherit && id < kIdFirstInherit + kItemBasicGroupCount) {
    if (code == BN_CLICKED && ready) OnInheritBox(id - kIdFirstInherit);
  } else if (RunAppearCondCommand(list, wParam, kItemAllowsDistance, COND_INSERT_SELECT_NEW) || !ready) {
  } else if (code == BN_CLICKED && id == kIdPrevious) {
    StepRecord(-1);
  } else if (code == BN_CLICKED && id == kIdNext) {
    StepRecord(+1);
  } else if (code == BN_CLICKED && id == kIdPickGraphic) {
    OnPickGraphic();
  } else if (code == BN_CLICKED && id == kIdPickMark) {
    OnPickMark();
  } else if (code == CBN_SELCHANGE && id == kIdInheritPalette) {
    OnInheritPalette();
  } else if (code == CBN_SELCHANGE && id == kIdInheritEntry) {
    // Another source entry means new values for the ticked groups, perhaps another graphic kind or
    // mark setting too, so the change handlers have to run again.
    Reapply();
    RunChangeHandlers();
    OnPaint();
  } else if (code == CBN_SELCHANGE && id == kIdGraphicKind) {
    OnGraphicKind();
  } else if (code == CBN_SELCHANGE && id == kIdMarkShow) {
    OnMarkShow();
  } else if (code == EN_CHANGE && (id == kIdGraphicNo || id == kIdFrame || id == kIdMarkNo)) {
    // Typing only redraws. OnPaint reads the numbers from the controls, and the record receives
    // them at the next CtrlsToData.
    OnPaint();
  }
  EndPageCommand();
}

int cItemBasicPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = cItemPage::WndProc(hwnd, message, wParam, lParam);
  if (message == WM_DESTROY) {
    // Taken while the list still exists, so that the copied conditions outlast the page.
    g_CondClipboard = GetCondList().m_Clipboard;
    return handled;
  }
  if (!m_hWnd || !IsInitialised()) return handled;
  TrackListPopup(*this, GetCondList());
  return handled;
}

void cItemBasicPage::OnPaint() {
  if (!IsInitialised() || !m_hWnd || m_nPaintHold) return;
  // The item as the controls show it now.
  cEdItem shown = Work();
  // These five values come from the controls and everything else from the record as last stored.
  // They go into a copy, so drawing never changes the working record.
  shown.m_GraphicSource = FindCtrl(m_Combo8, kIdGraphicKind)->GetCurData();
  shown.m_GraphicNo = FindCtrl(m_GraphicNo, kIdGraphicNo)->GetValue();
  shown.m_GraphicFrame = FindCtrl(m_Edit16, kIdFrame)->GetValue();
  shown.m_MarkShow = FindCtrl(m_Combo8, kIdMarkShow)->GetCurData();
  shown.m_MarkNo = FindCtrl(m_Edit16, kIdMarkNo)->GetValue();
  for (auto& p : m_Pictures) DrawItemPreview(p.m_Ctrl, shown);
}

// ---- the effect page

cItemEffectPage::cItemEffectPage(cItemDataSheet* sheet, cWindow* parent, cWindowList* windowList)
    : cItemPage(kDlgEffectPage, sheet, ItemEffectInheritCtrls, kItemEffectGroupCount, kItemBasicGroupCount, parent,
                windowList) {
  cEdItem& it = Work();
  m_Combo8.resize(2);
  m_Combo8.At(0).m_Data.Set(kIdGiant, &it.m_Giant, OptionRows(GiantNames), 1);
  m_Combo8.At(1).m_Data.Set(kIdPickup, &it.m_PickupType, OptionRows(PickupTypeNames), 0);
  MakeNameList(m_SoundNames, Database.m_Sound, "なし", 0, 2, 0);
  m_Combo16.resize(1);
  m_Combo16.At(0).m_Data.Set(kIdSound, &it.m_PickupSound, &m_SoundNames, 0);
  m_Checks.resize(1);
  m_Checks.At(0).m_Data.Set(kIdShowAbove, &it.m_ShowOnPickup);
  m_EffectList.m_Data.Set(kIdEffects, &it.m_Effects, &m_EffectWork, nullptr, 1, ItemEffectRowText, 0, 0, kMaxEffects,
                          0, 1, 0);
  m_Pictures.resize(1);
  m_Pictures.At(0).m_Data.Set(kIdPreview1, kPreviewSize, kPreviewSize);
  AddButtons(m_Buttons, {kIdInsertEffect, kIdEditEffect, kIdDeleteEffect});
}

void cItemEffectPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cPropPage::OnInitDialog(wParam, lParam);
  RegisterCtrl(m_EffectList);
  RegisterCtrls(m_Checks);
  RegisterCtrls(m_Combo8);
  RegisterCtrls(m_Combo16);
  InitCommon();
  cListCtrl<cEdCommand>& list = GetEffectList();
  list.SetCommandIds(IDA_LIST1_INSERT, IDM_LIST1_INSERT, LIST_MODE_INSERT, 1);
  list.m_Clipboard = g_ItemEffectClipboard;
  ShowRecord();
  SetInitialised(1);
  OnPaint();
}

// Runs on every switch to this page as well as on a step, so the selection returns to the first
// row each time.
void cItemEffectPage::ShowRecord() {
  if (!m_hWnd) return;
  cItemPage::ShowRecord();
  GetEffectList().Redraw();
  GetEffectList().SelectOnly(0, 1);
}

// Opens the chooser on the selected effect, for a new row (insert 1) or an existing one (0). The
// context holds the address of the element inside the list's work array, so it is valid only until
// that array is resized. Returns 0 when no effect is selected, otherwise EditItem's result.
int cItemEffectPage::RunChooser(int insert) {
  cListCtrl<cEdCommand>& list = GetEffectList();
  const int index = list.GetCurIndex();
  if (index < 0 || !list.m_lpWork) return 0;
  CMDEDITCONTEXT context;
  context.lpCommand = &list.m_lpWork->At(index);
  context.bInsert = insert;
  const int result = list.EditItem(s_pItemChooser, kItemCommandChooserDialogId, &context, &g_WindowList, 0,
                                   insert ? 0 : 1, &list);
  list.Redraw();
  list.RestoreSelection();
  return result;
}

void cItemEffectPage::InsertEffect() {
  cListCtrl<cEdCommand>& list = GetEffectList();
  // The terminator row counts: inserting there appends.
  if (list.GetCurSel() < 0) return;
  // The new row has to be in the list before the chooser opens, because RunChooser works on the
  // current row.
  list.InsertThenEdit([&]() { return RunChooser(1); }, 0);
  list.Redraw();
}

void cItemEffectPage::EditEffect() {
  // Tests the index of an effect rather than the row, since editing needs an existing element.
  if (GetEffectList().GetCurIndex() < 0) return;
  RunChooser(0);
}

void cItemEffectPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  cPropPage::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  cListCtrl<cEdCommand>& list = GetEffectList();
  const int ready = IsInitialised();
  // The same list command can arrive from an accelerator or from the popup menu, under different
  // ids. Both tables lead to one slot number; a negative slot means that it is no list command.
  int slot = FindListSlot(list.m_AccelId, id);
  if (slot < 0) slot = FindListSlot(list.m_PopupId, id);
  if (id >= kIdFirstInherit && id < kIdFirstInherit + kItemEffectGroupCount) {
    if (code == BN_CLICKED && ready) OnInheritBox(id - kIdFirstInherit);
  } else if (id == kIdEffects) {
    if (code == LBN_SELCHANGE) list.OnSelChange();
    if (code == LBN_DBLCLK) EditEffect();
  } else if (code == BN_CLICKED && id == kIdInsertEffect) {
    InsertEffect();
  } else if (code == BN_CLICKED && id == kIdEditEffect) {
    EditEffect();
  } else if (code == BN_CLICKED && id == kIdDeleteEffect) {
    if (list.GetCurIndex() >= 0) list.Delete(-1, 0);
  } else if (slot >= 0 && list.GetHwnd() && GetFocus() == list.GetHwnd()) {
    // Insertion leaves the general RunSlot path because a new effect has to go through the
    // chooser.
    if (slot == LIST_SLOT_INSERT) {
      InsertEffect();
    } else {
      // Both are read before RunSlot, which may move the selection or refill the clipboard. With
      // row 2 selected and three effects copied, ValidatePasted receives 2 and 3.
      const int row = list.GetCurSel();
      const size_t pasted = list.m_Clipboard.size();
      if (list.RunSlot(slot) && slot == LIST_SLOT_PASTE) ValidatePasted(list, row, pasted);
      list.Redraw();
    }
  } else if (!ready) {
  } else if (code == BN_CLICKED && id == kIdPrevious) {
    StepRecord(-1);
  } else if (code == BN_CLICKED && id == kIdNext) {
    StepRecord(+1);
  } else if (code == CBN_SELCHANGE && id == kIdSound) {
    PlaySoundPreview(m_hWnd, m_Combo16, kIdSound);
  }
  EndPageCommand();
}

int cItemEffectPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = cItemPage::WndProc(hwnd, message, wParam, lParam);
  if (message == WM_DESTROY) {
    g_ItemEffectClipboard = GetEffectList().m_Clipboard;
    return handled;
  }
  if (!m_hWnd || !IsInitialised()) return handled;
  TrackListPopup(*this, GetEffectList());
  return handled;
}

void cItemEffectPage::OnPaint() {
  if (!IsInitialised() || !m_hWnd || m_Pictures.empty()) return;
  // Draws straight from the record: the graphic and mark fields belong to the basic page, which
  // stored them when it was left.
  DrawItemPreview(m_Pictures.At(0).m_Ctrl, Work());
}

// ---- the sheet

cItemDataSheet::cItemDataSheet(cDialog* owner, cWindowList* windowList, cPropSheet** slot)
    : cObjectDataSheet(owner, windowList) {
  Register(slot);
  g_pItemSheet = this;
  // Begin and the flag fitting come before the pages are built, because their constructors bind
  // controls to addresses in m_Work.
  m_Model.Begin();
  FitItemInheritFlags(m_Model.m_Work);
  m_lpBasic = new (std::nothrow) cItemBasicPage(this, owner, windowList);
  m_lpEffect = new (std::nothrow) cItemEffectPage(this, owner, windowList);
  if (!m_lpBasic || !m_lpEffect) OutOfMemory();
}

cItemDataSheet::~cItemDataSheet() {
  // The windows must go while the page objects still exist: their WM_DESTROY handling saves the
  // clipboards and calls OnPageClosed on this sheet.
  Destroy();
  delete m_lpBasic;
  delete m_lpEffect;
  // A sheet registered later may have replaced the pointer, which then has to stay.
  if (g_pItemSheet == this) g_pItemSheet = nullptr;
}

void cItemDataSheet::Create() {
  // If either page could not be allocated, no window is created.
  if (!m_lpBasic || !m_lpEffect) return;
  AddPage(m_lpBasic);
  AddPage(m_lpEffect);
  cPropSheet::Create("アイテムデータ");
  // The remembered tab is forced into the pages that exist: with two pages, 5 becomes 1 and -1
  // becomes 0.
  SetCurPage(std::clamp(EditConfig.m_ItemSheetTab, 0, static_cast<int>(m_Pages.size()) - 1));
}

cCtrl* cItemDataSheet::GetCondListCtrl() { return m_lpBasic ? &m_lpBasic->GetCondList() : nullptr; }

// Only the shown page can hold values not yet stored, since a page stores its controls in
// OnKillActive. Index 1 is the effect page, following the AddPage order in Create.
void cItemDataSheet::StoreShownPage() {
  const int shown = GetCurPage();
  cItemPage* page = shown == 1 ? static_cast<cItemPage*>(m_lpEffect) : static_cast<cItemPage*>(m_lpBasic);
  if (page && page->GetHwnd()) page->CtrlsToData();
}

// Every page forwards its apply call, but the edit must be committed once. The basic page does it
// if it has a window, otherwise the effect page, as when the sheet opened on tab 1 and the basic
// page was never shown.
void cItemDataSheet::OnPageApply(const cItemPage* page) {
  const cItemPage* first = m_lpBasic && m_lpBasic->GetHwnd() ? static_cast<cItemPage*>(m_lpBasic) : m_lpEffect;
  if (page != first) return;
  StoreShownPage();
  ApplyObjectEdit(m_Model);
}

void cItemDataSheet::OnPageClosed() {
  // With both pages open the first to close leaves 1 and returns; the second reaches 0, and only
  // then is the edit target restored and the main window told.
  if (--m_nOpenPages > 0) return;
  m_Model.RestoreEditTarget();
  if (g_pMainEditWindow) g_pMainEditWindow->OnItemSheetClosed();
}

cItemDataSheet* BuildItemDataSheet(cDialog* owner, cPropSheet** slot) {
  return BuildObjectDataSheet<cItemDataSheet>(owner, slot, g_pEditItem);
}

cItemDataSheet* OpenItemDataSheet(int mode, cEdItem* record, int index, cDialog* owner, cPropSheet** slot) {
  return OpenObjectDataSheet<cItemDataSheet>(mode, record, index, owner, slot, g_pEditItem);
}
