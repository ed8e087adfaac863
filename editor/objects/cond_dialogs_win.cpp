/*
 * Lets the author pick and edit one condition of a data sheet's list through a chain of modal
 * dialogs. A list command reaches RunChooser, which points a CONDEDITCONTEXT at the current
 * record. The chooser passes that context to the dialog of one kind, and the result, IDOK or 0,
 * travels back the same way. Each kind dialog binds its controls to fields of the record in its
 * constructor, fills them in OnInitDialog and writes them back on OK. The dialogs share one record
 * type, so what a field means depends on m_Kind. While a dialog is open, its lists and enabling
 * follow the controls, not the record.
 */
#include "editor/objects/cond_dialogs_win.h"

#include <new>

#include "datamodel/globals.h"
#include "datamodel/option_lists.h"
#include "datamodel/var_names.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_globals.h"
#include "editor/main/frame_window.h"
#include "editor/main/var_rename_win.h"
#include "editor/objects/cond_line.h"
#include "editor/objects/cond_rules.h"
#include "editor/objects/object_sheet_win.h"
#include "editor/toolkit/dialog_extras.h"
#include "foundation/msgbox.h"

namespace {

enum : WORD {
  kDlgChooser = 170,
  kDlgCommonVar = 196,
  kDlgStageVar = 197,
  kDlgCharaVar = 218,
  kDlgStatus = 269,
  kDlgStatus2 = 274,
  kDlgStatus3 = 275,
  kDlgDistance = 219,
  kIdOk = 1000,
  kIdCancel = 1001,
};
// Stored in the record's m_Kind. Counting starts at 1, so 0 means that no kind is chosen yet. The
// order must match kKindButtons and CondKindNames, which are both indexed by kind.
enum { COND_COMMON_VAR = 1, COND_STAGE_VAR, COND_CHARA_VAR, COND_STATUS, COND_STATUS2, COND_STATUS3, COND_DISTANCE };
// The chooser's button of each kind; index = kind.
const WORD kKindButtons[COND_DISTANCE + 1] = {0, 1267, 1268, 1269, 1270, 1271, 1272, 1273};
// Bound for the constants and random limits of variable and status conditions, used on both sides
// of zero: -999999 to 999999. A status can replace it with its own range (OnLeftStatus).
constexpr int32_t kValueLimit = 999999;
// Variable names: at most 12 double-byte characters.

}  // namespace

// ---- the chooser

cCondChooserDialog::cCondChooserDialog(WORD templateId, cWindow* parent, int createKind, void* context,
                                       cWindowList* windowList, cCtrl* anchor, int centre)
    : cDialog(templateId, parent, createKind, windowList, anchor, centre) {
  // A null context leaves the defaults: no record, not new, no distance conditions. ChooseKind
  // then closes with 0.
  if (context) m_Context = *static_cast<const CONDEDITCONTEXT*>(context);
  m_Buttons.resize(COND_DISTANCE);
  // Slot = kind - 1, because kinds start at 1: kind 7 (distance) sits in slot 6 with button 1273.
  for (int kind = COND_COMMON_VAR; kind <= COND_DISTANCE; ++kind) m_Buttons.At(kind - 1).m_Data.Set(kKindButtons[kind]);
}

void cCondChooserDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  RegisterCtrls(m_Buttons);
  for (int kind = COND_COMMON_VAR; kind <= COND_DISTANCE; ++kind) m_Buttons.At(kind - 1).m_Ctrl.SetText(CondKindNames[kind]);
  // Distance conditions belong to characters' flows: elsewhere they are
  // offered only while the characters are the layer being edited.
  const int distance = m_Context.bAllowDistance || g_EditHistory.m_nLayer == LAYER_CHARA;
  EnableWindow(GetDlgItem(m_hWnd, kKindButtons[COND_DISTANCE]), distance ? TRUE : FALSE);
  SetInitialised(1);
  // An existing condition goes straight to the dialog of its kind; the
  // chooser ends before it shows.
  const int kind = m_Context.lpCond ? m_Context.lpCond->m_Kind : 0;
  // SendMessage returns only after the command is handled, so the kind dialog runs and the chooser
  // is closed while WM_INITDIALOG is still being processed. The command goes to the dialog window
  // and not through the button, so an existing distance condition opens even where its button is
  // greyed. A new condition, or one whose kind is outside 1 to 7, waits for a click.
  if (!m_Context.bNew && kind >= COND_COMMON_VAR && kind <= COND_DISTANCE)
    SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(kKindButtons[kind], BN_CLICKED), 0);
}

void cCondChooserDialog::ChooseKind(int kind) {
  if (!m_Context.lpCond) {
    Close(0);
    return;
  }
  // The kind is set before the dialog is built. For an existing condition that came here from
  // OnInitDialog it is the value already stored, so a later cancel has nothing to put back.
  m_Context.lpCond->m_Kind = static_cast<int8_t>(kind);
  int result = 0;
  switch (kind) {
    case COND_COMMON_VAR: result = OpenCondDialog<cCommonVarCondDialog>(this, m_Context); break;
    case COND_STAGE_VAR: result = OpenCondDialog<cStageVarCondDialog>(this, m_Context); break;
    case COND_CHARA_VAR: result = OpenCondDialog<cCharaVarCondDialog>(this, m_Context); break;
    case COND_STATUS: result = OpenCondDialog<cStatusCondDialog>(this, m_Context); break;
    case COND_STATUS2: result = OpenCondDialog<cStatus2CondDialog>(this, m_Context); break;
    case COND_STATUS3: result = OpenCondDialog<cStatus3CondDialog>(this, m_Context); break;
    case COND_DISTANCE: result = OpenCondDialog<cDistanceCondDialog>(this, m_Context); break;
    default: break;
  }
  // Cancelling the kind dialog ends the chooser as well, with 0; there is no way back to the
  // choice of kind. A kind without a case also ends with 0.
  Close(result);
}

void cCondChooserDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam);
  if (id == kIdCancel || id == IDCANCEL) {
    Close(0);
    return;
  }
  for (int kind = COND_COMMON_VAR; kind <= COND_DISTANCE; ++kind)
    if (id == kKindButtons[kind] && HIWORD(wParam) == BN_CLICKED) {
      ChooseKind(kind);
      return;
    }
}

int cCondChooserDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The message is handled first and the parent's list is redrawn afterwards, so the redraw shows
  // what a command has changed.
  int handled = DefWndProc(hwnd, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    handled = 1;
  }
  // The page that opened the chooser shows its list's selection again once
  // a command (a kind's dialog) may have changed it. Not while the chooser
  // paints: the list, switched off and on under it, would draw over buttons
  // that have not painted yet.
  if (message == WM_INITDIALOG || message == WM_COMMAND || message == WM_CLOSE) RedrawParentList();
  return handled;
}

// ---- the kind dialogs' base

cCondDialog::cCondDialog(WORD templateId, int kind, cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor)
    : cDialog(templateId, parent, 1, &g_WindowList, anchor, 0),
      m_lpCond(context.lpCond ? context.lpCond : &m_Spare),
      m_bNew(context.bNew) {
  // From here on m_lpCond is never null: without a record from the caller it points at m_Spare,
  // and the kind constructors use it unchecked.
  m_lpCond->m_Kind = static_cast<int8_t>(kind);
  // Must happen in the base constructor. The kind constructors run after it and read the record's
  // target, item and kinds to build their first lists.
  if (m_bNew) SetNewCondDefaults(*m_lpCond, kind);
  // The groups are filled by the kind's constructor and keep their storage.
  m_Combo8.reserve(8);
  m_Combo16.reserve(4);
  m_Edit32.reserve(4);
  m_Edit16.reserve(2);
  m_Checks.reserve(2);
  m_Buttons.reserve(2);
}

// The offset is the value that the first row stands for. With offset 1, as the variable lists use,
// row 0 is variable 1 and row 4 is variable 5, which leaves 0 for no choice.
void cCondDialog::AddCombo8(WORD id, int8_t* value, const std::vector<cString>* rows, int offset) {
  m_Combo8.emplace_back();
  m_Combo8.back().m_Data.Set(id, value, rows, offset);
}
void cCondDialog::AddCombo16(WORD id, int16_t* value, const std::vector<cString>* rows, int offset) {
  m_Combo16.emplace_back();
  m_Combo16.back().m_Data.Set(id, value, rows, offset);
}
void cCondDialog::AddEdit32(WORD id, int32_t* value, int32_t min, int32_t max, WORD spin) {
  m_Edit32.emplace_back();
  m_Edit32.back().m_Data.Set(id, value, min, max, spin, 1);
}
void cCondDialog::AddEdit16(WORD id, int16_t* value, int16_t min, int16_t max, WORD spin) {
  m_Edit16.emplace_back();
  m_Edit16.back().m_Data.Set(id, value, min, max, spin, 1);
}
void cCondDialog::AddCheck(WORD id, int8_t* value) {
  m_Checks.emplace_back();
  m_Checks.back().m_Data.Set(id, value);
}
void cCondDialog::AddButton(WORD id) {
  m_Buttons.emplace_back();
  m_Buttons.back().m_Data.Set(id);
}

// The order matters. Controls are registered before they are filled, and filled before the two
// hooks read them. The initialised flag comes last, so that OnCommand ignores change notifications
// raised by the filling itself.
void cCondDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  RegisterCtrls(m_Combo8);
  RegisterCtrls(m_Combo16);
  RegisterCtrls(m_Edit32);
  RegisterCtrls(m_Edit16);
  RegisterCtrls(m_Checks);
  RegisterCtrls(m_Buttons);
  DataToCtrls();
  OnControlsShown();
  UpdateControls();
  SetInitialised(1);
}

void cCondDialog::Enable(WORD id, int enable) { EnableDlgCtrl(*this, id, enable, m_Edit32, m_Edit16); }

int EndOnCondOkCancel(cDialog& dialog, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case kIdOk:
    case IDOK:
      // The bound controls reach the record here, and this has to come before Close. Cancel skips
      // it, which is what leaves an existing condition's fields alone.
      dialog.CtrlsToData();
      dialog.Close(IDOK);
      return 1;
    case kIdCancel:
    case IDCANCEL:
      dialog.Close(0);
      return 1;
    default:
      return 0;
  }
}

void cCondDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  // OK and cancel work even before the dialog is initialised; other commands wait for it. After a
  // close the function returns at once, so no handler touches the controls again.
  if (EndOnCondOkCancel(*this, wParam) || !IsInitialised()) return;
  const WORD changed = GetChangedCtrlId(wParam);
  if (!changed) return;
  // The handler's result is not used: UpdateControls follows for each changed control, including
  // those the kind dialog has no case for. That is how a new target or kind refreshes the
  // dependent lists.
  OnControlChanged(changed);
  UpdateControls();
}

int cCondDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled;
}

int cCondDialog::RenameVariable(cComboCtrl<int16_t>* combo, int scope, std::vector<cString>* rows) {
  if (!RenameVarName(this, &g_WindowList, scope, combo ? combo->GetCurData() : 0, combo)) return 0;
  // The rows are rebuilt in the vector the combobox already shows, then handed over again so that
  // the new name appears. The caller must therefore pass the vector that belongs to this combobox.
  // Scope 0 reads the common names, other values the current stage's.
  MakeVarNameList(*rows, scope == 0 ? CommonVarNames : Stage.m_VarNames);
  combo->SetStringVector(rows);
  return 1;
}

// The header only declares this template. With the body here, the instances are those that
// ChooseKind asks for, so another file cannot open a further dialog type through it without a
// definition of its own.
template <class D>
int OpenCondDialog(cWindow* chooser, const CONDEDITCONTEXT& context) {
  // Conditions are edited in an open data sheet; without one there is no
  // list for the condition, and the chooser ends as cancelled.
  if (!g_pBlockSheet && !g_pCharaSheet && !g_pItemSheet) return 0;
  cObjectDataSheet* sheet = cObjectDataSheet::GetOpen();
  D* dialog = new (std::nothrow) D(chooser, context, sheet ? sheet->GetCondListCtrl() : nullptr);
  if (!dialog) {
    OutOfMemory();
    return 0;
  }
  // Results other than IDOK become 0, so callers need to test for one success value only.
  const int result = dialog->DoModal(0) == IDOK ? IDOK : 0;
  delete dialog;
  return result;
}

// ---- コモン変数条件, ステージ変数条件

cVarCondDialog::cVarCondDialog(WORD templateId, int kind, WORD varId, int scope, cWindow* parent,
                               const CONDEDITCONTEXT& context, cCtrl* anchor)
    : cCondDialog(templateId, kind, parent, context, anchor), m_wVarId(varId), m_nScope(scope) {
  // The scope selects both this list and the names that the rename button works on, so the two
  // must be given together: 0 for common variables, 1 for stage variables.
  MakeCondVarNameList(m_VarRows, scope == 0 ? CONDVAR_COMMON : CONDVAR_STAGE);
  AddCombo16(varId, &m_lpCond->m_LeftVar, &m_VarRows, 1);
  AddButton(1050);
  AddEdit32(1046, &m_lpCond->m_Value, -kValueLimit, kValueLimit, 1047);
  AddCombo8(1048, &m_lpCond->m_Compare, OptionRows(CompareNames));
}

int cVarCondDialog::OnControlChanged(WORD id) {
  // Only the rename button needs work of its own. The other controls are read when OK stores them.
  if (id != 1050) return 0;
  RenameVariable(Combo16(m_wVarId), m_nScope, &m_VarRows);
  return 1;
}

// The two variable dialogs differ in template, kind, scope and the id of the variable combobox
// (1045 here, 1049 for stage variables). The remaining controls have the same ids in both.
cCommonVarCondDialog::cCommonVarCondDialog(cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor)
    : cVarCondDialog(kDlgCommonVar, COND_COMMON_VAR, 1045, 0, parent, context, anchor) {}

cStageVarCondDialog::cStageVarCondDialog(cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor)
    : cVarCondDialog(kDlgStageVar, COND_STAGE_VAR, 1049, 1, parent, context, anchor) {}

// ---- キャラ変数条件

cCharaVarCondDialog::cCharaVarCondDialog(cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor)
    : cCondDialog(kDlgCharaVar, COND_CHARA_VAR, parent, context, anchor) {
  // Character variables come from a fixed option table, so this dialog keeps no rows of its own
  // and has no rename button.
  AddCombo16(1429, &m_lpCond->m_LeftVar, OptionRows(CharaVarNames), 1);
  AddEdit32(1046, &m_lpCond->m_Value, -kValueLimit, kValueLimit, 1047);
  AddCombo8(1048, &m_lpCond->m_Compare, OptionRows(CompareNames));
}

// ---- ステータス条件

namespace {
// The status that the last status condition dialog chose on its left side
// during this run; -1 before the first.
int s_nHeldLeftStatus = -1;
}  // namespace

cStatusCondDialog::cStatusCondDialog(cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor)
    : cCondDialog(kDlgStatus, COND_STATUS, parent, context, anchor) {
  cCond& c = *m_lpCond;
  MakeTargetNameList(m_Targets, 1);
  // Each side's status list depends on that side's target, so both are built from the stored
  // targets before the comboboxes are bound to them.
  MakeStatusNameList(m_LeftStatuses, c.m_LeftObject);
  MakeStatusNameList(m_RightStatuses, c.m_RightObject);
  AddCombo8(11175, &c.m_LeftKind, OptionRows(StatusLeftKindNames));
  AddCombo8(1400, &c.m_LeftObject, &m_Targets);
  AddCombo8(1401, &c.m_LeftItem, &m_LeftStatuses);
  AddCombo8(11176, &c.m_LeftScope, OptionRows(VarScopeNames));
  AddCombo16(1402, &c.m_LeftVar, &m_LeftVars, 1);
  AddButton(1405);
  AddCombo8(1407, &c.m_Compare, OptionRows(CompareNames));
  AddCombo8(11177, &c.m_RightKind, OptionRows(StatusRightKindNames));
  AddEdit32(1403, &c.m_Value, -kValueLimit, kValueLimit, 1404);
  AddEdit32(1048, &c.m_RandomMin, -kValueLimit, kValueLimit, 1053);
  AddEdit32(1054, &c.m_RandomMax, -kValueLimit, kValueLimit, 1055);
  AddCombo8(11178, &c.m_RightObject, &m_Targets);
  AddCombo8(1176, &c.m_RightItem, &m_RightStatuses);
  AddCombo8(11179, &c.m_RightScope, OptionRows(VarScopeNames));
  AddCombo16(1051, &c.m_RightVar, &m_RightVars, 1);
  AddButton(1052);
  AddCheck(1175, &c.m_Percent);
  // The variable lists as the stored condition needs them, so that its
  // variables show before the first update.
  cStatusCondChoice choice;
  choice.nLeftKind = c.m_LeftKind, choice.nLeftTarget = c.m_LeftObject, choice.nLeftStatus = c.m_LeftItem;
  choice.nLeftScope = c.m_LeftScope, choice.nRightKind = c.m_RightKind, choice.nRightTarget = c.m_RightObject;
  choice.nRightStatus = c.m_RightItem, choice.nRightScope = c.m_RightScope;
  const cStatusCondEnables e = StatusCondEnables(choice);
  // The member remembers which kind of list is loaded, so that ApplyEnables can tell whether a
  // reload is needed. When the condition uses no variable, CONDVAR_NONE is remembered and the
  // first real kind then counts as a change.
  MakeCondVarNameList(m_LeftVars, m_nLeftVarList = e.nLeftVarList);
  MakeCondVarNameList(m_RightVars, m_nRightVarList = e.nRightVarList);
}

// The dialog is not yet initialised here. The status handlers therefore set ranges and enabling,
// but they neither touch the stored values nor record a held status.
void cStatusCondDialog::OnControlsShown() {
  OnLeftStatus();
  OnRightStatus();
}

// Reads the choices from the controls, since the record keeps its old values until OK.
// StatusCondEnables decides what applies, with the same rules that the constructor used on the
// stored fields.
void cStatusCondDialog::ApplyEnables() {
  cStatusCondChoice choice;
  choice.nLeftKind = Combo8(11175)->GetCurData();
  choice.nLeftTarget = Combo8(1400)->GetCurData();
  choice.nLeftStatus = Combo8(1401)->GetCurData();
  choice.nLeftScope = Combo8(11176)->GetCurData();
  choice.nRightKind = Combo8(11177)->GetCurData();
  choice.nRightTarget = Combo8(11178)->GetCurData();
  choice.nRightStatus = Combo8(1176)->GetCurData();
  choice.nRightScope = Combo8(11179)->GetCurData();
  const cStatusCondEnables e = StatusCondEnables(choice);
  Enable(1400, e.bLeftTarget);
  Enable(1401, e.bLeftStatus);
  Enable(11176, e.bLeftScope);
  Enable(1402, e.bLeftVar);
  Enable(1405, e.bLeftRename);
  Enable(1403, e.bConstant);
  Enable(1048, e.bRandom);
  Enable(1054, e.bRandom);
  Enable(11178, e.bRightTarget);
  Enable(1176, e.bRightStatus);
  Enable(11179, e.bRightScope);
  Enable(1051, e.bRightVar);
  Enable(1052, e.bRightRename);
  // A list of another kind of variable replaces the rows; the choice stays
  // within the new rows.
  if (e.nLeftVarList != CONDVAR_NONE && e.nLeftVarList != m_nLeftVarList) {
    MakeCondVarNameList(m_LeftVars, m_nLeftVarList = e.nLeftVarList);
    Combo16(1402)->SetStringVector(&m_LeftVars);
  }
  if (e.nRightVarList != CONDVAR_NONE && e.nRightVarList != m_nRightVarList) {
    MakeCondVarNameList(m_RightVars, m_nRightVarList = e.nRightVarList);
    Combo16(1051)->SetStringVector(&m_RightVars);
  }
}

// The status lists come first because ApplyEnables reads the chosen statuses, and a new target can
// offer different ones. Both sides are rebuilt on each change, whichever control caused it.
void cStatusCondDialog::UpdateControls() {
  // The statuses each target offers.
  MakeStatusNameList(m_LeftStatuses, Combo8(1400)->GetCurData());
  Combo8(1401)->SetStringVector(&m_LeftStatuses);
  MakeStatusNameList(m_RightStatuses, Combo8(11178)->GetCurData());
  Combo8(1176)->SetStringVector(&m_RightStatuses);
  ApplyEnables();
}

void cStatusCondDialog::OnLeftStatus() {
  // Left kind 0 compares a status. With a variable on the left, the edits' ranges, the percent box
  // and the held status stay as they are.
  if (Combo8(11175)->GetCurData() != 0) return;
  ApplyEnables();
  const int status = Combo8(1401)->GetCurData();
  const StatusDesc* d = CondStatusDesc(status);
  const int rightKind = Combo8(11177)->GetCurData();
  const int held = s_nHeldLeftStatus;
  // The comparison range of the status, for the edits that compare with it.
  std::vector<WORD> edits;
  // Right kind 0 is a constant with one edit, 1 a random value with a lower and an upper edit. For
  // the other kinds the list stays empty, since nothing is typed in.
  if (rightKind == 0) edits = {1403};
  if (rightKind == 1) edits = {1048, 1054};
  for (WORD id : edits) {
    // A status without a descriptor has no range to apply, so the edits keep theirs; further down
    // it also rules out the percent box.
    if (!d) break;
    cEditValCtrl<int32_t>* edit = Edit32(id);
    edit->SetRange(d->nOperandMin, d->nOperandMax);
    // Another status than the last one chosen: the values shown come within its range.
    if (IsInitialised() && held != status) edit->SetValue(edit->GetValue());
  }
  cCheckCtrl<int8_t>* percent = LookupCtrl(m_Checks, 1175);
  const int percentAllowed = d && d->bPercentInCond;
  Enable(1175, percentAllowed);
  // Greying the box is not enough: a tick left from another status would stay in a control the
  // author can no longer change.
  if (!percentAllowed && percent) percent->SetCheck(0);
  // Recorded only once the dialog is initialised, so that showing a stored condition does not
  // count as a choice.
  if (IsInitialised()) s_nHeldLeftStatus = status;
}

void cStatusCondDialog::OnRightStatus() {
  // Right kind 2 compares with a status. The typed values' ranges follow the left status alone, so
  // only the enabling is refreshed here.
  if (Combo8(11177)->GetCurData() != 2) return;
  ApplyEnables();
}

int cStatusCondDialog::OnControlChanged(WORD id) {
  switch (id) {
    case 1401:
      OnLeftStatus();
      return 1;
    case 1176:
      OnRightStatus();
      return 1;
    case 1405:
      // The scope comes from the combobox, not the record, because the author may have changed it
      // since the dialog opened. Each side passes its own scope, combobox and rows.
      RenameVariable(Combo16(1402), Combo8(11176)->GetCurData(), &m_LeftVars);
      return 1;
    case 1052:
      RenameVariable(Combo16(1051), Combo8(11179)->GetCurData(), &m_RightVars);
      return 1;
    default:
      return 0;
  }
}

// ---- ステータス条件2

cStatus2CondDialog::cStatus2CondDialog(cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor)
    : cCondDialog(kDlgStatus2, COND_STATUS2, parent, context, anchor) {
  cCond& c = *m_lpCond;
  MakeTargetNameList(m_Targets, 1);
  int flagOffset = 0, valueOffset = 0;
  // The flags depend on the target, and the values on target and flag together. Each call also
  // yields the value of its list's first row, which must reach the matching combobox as its
  // offset.
  MakeFlagNameList(m_Flags, c.m_LeftObject, &flagOffset);
  MakeFlagValueList(m_Values, c.m_LeftObject, c.m_LeftItem, &valueOffset);
  AddCombo8(11174, &c.m_LeftObject, &m_Targets);
  AddCombo8(1173, &c.m_LeftItem, &m_Flags, flagOffset);
  // In this kind m_LeftItem holds the flag and m_LeftVar the flag's value, not a variable number.
  AddCombo16(1397, &c.m_LeftVar, &m_Values, valueOffset);
  AddCombo8(1048, &c.m_Compare, OptionRows(CompareNames));
}

void cStatus2CondDialog::ReloadValues() {
  int offset = 0;
  MakeFlagValueList(m_Values, Combo8(11174)->GetCurData(), Combo8(1173)->GetCurData(), &offset);
  // The first row stands for the flag's minimum; the record waits for OK.
  cComboCtrl<int16_t>* values = Combo16(1397);
  // Offset and rows belong together. If a flag's minimum is -1, row 0 stands for -1 and row 2 for
  // 1; new rows under an old offset would store the wrong value.
  values->m_nOffset = offset;
  values->SetStringVector(&m_Values);
}

int cStatus2CondDialog::OnControlChanged(WORD id) {
  if (id != 1173) return 0;
  ReloadValues();
  return 1;
}

void cStatus2CondDialog::UpdateControls() {
  int offset = 0;
  // Flags before values: ReloadValues reads the flag combobox, which must already hold the new
  // target's rows.
  MakeFlagNameList(m_Flags, Combo8(11174)->GetCurData(), &offset);
  cComboCtrl<int8_t>* flags = Combo8(1173);
  flags->m_nOffset = offset;
  flags->SetStringVector(&m_Flags);
  ReloadValues();
}

// ---- ステータス条件3

cStatus3CondDialog::cStatus3CondDialog(cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor)
    : cCondDialog(kDlgStatus3, COND_STATUS3, parent, context, anchor) {
  MakeTargetNameList(m_Targets, 0);
  AddCombo8(11174, &m_lpCond->m_LeftObject, &m_Targets);
  AddCombo8(1173, &m_lpCond->m_LeftItem, OptionRows(CharaStateNames));
  // m_Compare is bound to the rows of CondIsNames here, not to CompareNames, so the same number
  // reads differently from kind to kind.
  AddCombo8(1048, &m_lpCond->m_Compare, OptionRows(CondIsNames));
}

// ---- 距離条件

cDistanceCondDialog::cDistanceCondDialog(cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor)
    : cCondDialog(kDlgDistance, COND_DISTANCE, parent, context, anchor) {
  // This kind reuses the shared fields most freely: m_RightVar takes a number from -15 to 15,
  // m_LeftKind and m_LeftItem hold the range display and its colour, and m_RightKind and
  // m_RightObject are check boxes. Code that reads these fields has to look at m_Kind first.
  cCond& c = *m_lpCond;
  AddCombo8(1464, &c.m_LeftObject, OptionRows(CondTargetNames));
  AddCombo8(1049, &c.m_Direction, OptionRows(CondDistDirNames));
  AddEdit32(1183, &c.m_Value, 0, 40, 1184);
  AddEdit16(1185, &c.m_RightVar, -15, 15, 1186);
  AddCombo8(1048, &c.m_Compare, OptionRows(CondInOutNames));
  AddCombo8(1475, &c.m_LeftKind, OptionRows(CondRangeShowNames));
  AddCombo8(1476, &c.m_LeftItem, OptionRows(RangeColorNames));
  AddCheck(1474, &c.m_RightKind);
  AddCheck(1477, &c.m_RightObject);
}

void cDistanceCondDialog::UpdateControls() {
  // The first row of 1475 stands for 0 and greys the colour and both check boxes; the other rows
  // enable them.
  const int shown = Combo8(1475)->GetCurData() != 0;
  for (WORD id : {WORD(1476), WORD(1474), WORD(1477)}) Enable(id, shown);
}

// ---- the condition lists

namespace {
cCondChooserDialog* s_pChooser = nullptr;

int RunChooser(cListCtrl<cCond>& list, int isNew, int allowDistance) {
  const int index = list.GetCurIndex();
  // Without a current row or a working copy there is nothing to edit, and the answer is the same
  // as for a cancel.
  if (index < 0 || !list.m_lpWork) return 0;
  CONDEDITCONTEXT context;
  // Points straight into the list's working copy, so that copy must not be resized or replaced
  // while the dialogs are open.
  context.lpCond = &list.m_lpWork->At(index);
  context.bNew = isNew;
  context.bAllowDistance = allowDistance;
  const int result = list.EditItem(s_pChooser, kDlgChooser, &context, &g_WindowList, 0, 0, &list);
  // A variable renamed on the way shows its new name in every row.
  list.Redraw();
  list.RestoreSelection();
  return result;
}
}  // namespace

int EditCondRow(cListCtrl<cCond>& list, int allowDistance) { return RunChooser(list, 0, allowDistance); }

int InsertCondRow(cListCtrl<cCond>& list, int allowDistance, int select) {
  // The callback runs after the insertion, and RunChooser looks up the current row itself, so the
  // new row has to be current by then. A result of 0 makes the list take the row out again.
  return list.InsertThenEdit([&]() { return RunChooser(list, 1, allowDistance); },
                             select == COND_INSERT_SELECT_NEW ? 0 : 1);
}

int RunCondListButtons(cListCtrl<cCond>& list, WPARAM wParam, int allowDistance, const sCondListIds& ids,
                       int select) {
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  // Notifications from the list itself count as handled whatever their code, though only a
  // selection change and a double click do something. The buttons count only when clicked; the
  // rest falls through to the keys and popup.
  if (id == ids.nList) {
    if (code == LBN_SELCHANGE) list.OnSelChange();
    if (code == LBN_DBLCLK) EditCondRow(list, allowDistance);
  } else if (id == ids.nInsert && code == BN_CLICKED) {
    InsertCondRow(list, allowDistance, select);
  } else if (id == ids.nEdit && code == BN_CLICKED) {
    EditCondRow(list, allowDistance);
  } else if (id == ids.nDelete && code == BN_CLICKED) {
    list.Delete(-1, 0);
  } else {
    return RunCondListCommand(list, wParam, allowDistance, select);
  }
  return 1;
}

int RunCondListCommand(cListCtrl<cCond>& list, WPARAM wParam, int allowDistance, int select) {
  const WORD id = LOWORD(wParam);
  // Keys and popup entries are looked up in two tables but lead to the same slots, so both take
  // the path below.
  int slot = FindListSlot(list.m_AccelId, id);
  if (slot < 0) slot = FindListSlot(list.m_PopupId, id);
  // Only the list with the focus takes a key or a popup entry.
  if (slot < 0 || !list.GetHwnd() || GetFocus() != list.GetHwnd()) return 0;
  // Insert does not go through RunSlot, because a new condition needs the chooser and has to go
  // again on cancel.
  if (slot == LIST_SLOT_INSERT) {
    InsertCondRow(list, allowDistance, select);
    return 1;
  }
  // One distance condition refuses the whole paste: of five copied conditions with one of that
  // kind, none is pasted. The answer is still 1, as the command was this list's. Other pastes go
  // on to RunSlot.
  if (slot == LIST_SLOT_PASTE && !allowDistance) {
    for (const cCond& c : list.m_Clipboard)
      if (c.m_Kind == COND_DISTANCE) {
        ErrorBoxF(GetParent(list.GetHwnd()), "「距離条件」の貼り付けはできません！");
        return 1;
      }
  }
  list.RunSlot(slot);
  return 1;
}
