/*
 * Binds check boxes, comboboxes and edits to a command's integer parameters and gives the kind
 * dialogs access to them by control id. Derived constructors set defaults and add controls;
 * RegisterKindCtrls then brings stored combobox values into range before they are shown. Later
 * changes of ranges, rows and enabling go through the helpers here, which do nothing for an id
 * that is not found.
 */
#include "editor/commands/param_cmd_dialog_win.h"

#include "datamodel/globals.h"
#include "datamodel/stage.h"
#include "editor/commands/show_cmd_rules.h"
#include "editor/main/editor_globals.h"
#include "editor/main/var_rename_win.h"
#include "editor/toolkit/enable_rules_win.h"

namespace {
// Variable names: at most 12 double-byte characters.

template <class C>
int RowCount(const C& combo) {
  // Rows come either from a vector, which knows its size, or from a name table that ends with an
  // empty string. A combobox with neither counts as 0 rows.
  if (combo.m_pStrVector) return static_cast<int>(combo.m_pStrVector->size());
  int n = 0;
  while (combo.m_pStrTable && !combo.m_pStrTable[n].empty()) ++n;
  return n;
}
}  // namespace

cParamCmdDialog::cParamCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context,
                                 cWindowList* windowList, cCtrl* ownerCtrl)
    : cCommandDialog(dialogId, parent, 1, context, windowList, ownerCtrl, 1) {
  // Set before the derived constructor binds its controls, so these are the values they start
  // from.
  if (IsInsert()) {
    m_Command.m_Time = 0;
    m_Command.m_Parallel = 1;
  }
}

void cParamCmdDialog::AddParamCheck(WORD id, int index) {
  m_Check32.emplace_back();
  m_Check32.back().m_Data.Set(id, Param(index));
}

int cParamCmdDialog::ComboValue(WORD id) {
  cComboCtrl<int32_t>* c = Combo(id);
  return c ? c->GetCurData() : 0;
}

int cParamCmdDialog::EditValue(WORD id) {
  cEditValCtrl<int32_t>* e = Edit(id);
  return e ? e->GetValue() : 0;
}

cCtrl* cParamCmdDialog::AnyCtrl(WORD id) {
  cCtrl* c = RegisteredCtrl(*this, id);
  if (!c) ReportMissingCtrl(id);
  return c;
}

int cParamCmdDialog::IsChecked(WORD id) {
  cCtrl* c = AnyCtrl(id);
  return c && c->GetCheck() == BST_CHECKED ? 1 : 0;
}

void cParamCmdDialog::SetChecked(WORD id, int checked) {
  if (cCtrl* c = AnyCtrl(id)) c->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

void cParamCmdDialog::EnableIds(std::initializer_list<WORD> ids, int enable) {
  for (WORD id : ids)
    if (cCtrl* c = AnyCtrl(id)) c->Enable(enable ? 1 : 0);
}

void cParamCmdDialog::SetEditRange(WORD id, int32_t min, int32_t max) {
  cEditValCtrl<int32_t>* e = Edit(id);
  if (!e) return;
  e->SetRange(min, max);
  // The value is read once after the new range is set, then moved to the nearer bound: with a
  // range of 1 to 50, a shown 80 becomes 50.
  const int32_t v = e->GetValue();
  if (v < min) e->SetValue(min);
  if (v > max) e->SetValue(max);
}

void cParamCmdDialog::RefillCombo(WORD id, const std::vector<cString>* rows, int offset) {
  cComboCtrl<int32_t>* c = Combo(id);
  if (!c) return;
  // Read before the offset and the rows change, because afterwards the same row could stand for
  // another value. With offset 1 and five rows, a kept 9 becomes 5.
  const int keep = c->GetCurData();
  c->m_nOffset = offset;
  c->SetStringVector(rows);
  c->SetCurSelByData(ClampToRows(keep, offset, static_cast<int>(rows->size())));
}

int cParamCmdDialog::RenameVariable(int scope, int var, cCtrl* anchor) {
  return RenameVarName(this, GetWindowList(), scope, var, anchor);
}

void cParamCmdDialog::RegisterKindCtrls() {
  RegisterCtrls(m_Check32);
  // Before the values are shown: a value without a row would show nothing
  // and be kept as it is at OK.
  for (auto& g : m_Combo32) {
    cComboCtrl<int32_t>& c = g.m_Ctrl;
    // This changes the bound parameter itself, not just the display. Comboboxes without a bound
    // value are skipped.
    if (c.m_pValue) *c.m_pValue = ClampToRows(*c.m_pValue, c.m_nOffset, RowCount(c));
  }
}
