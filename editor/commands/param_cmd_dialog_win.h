#pragma once
// The base of the kind dialogs whose fields are the command's integer
// parameters (kinds 22 to 39): a new command starts with no time and runs in
// parallel; check boxes bind to 32-bit parameters; a stored value past the
// rows of its combobox is shown at the nearest row, so that OK writes it
// back in range.
#include <deque>
#include <initializer_list>
#include <vector>

#include "editor/commands/command_dialog_win.h"
#include "editor/commands/name_lists.h"
#include "editor/toolkit/combo_rules.h"

class cParamCmdDialog : public cCommandDialog {
 protected:
  cParamCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                  cCtrl* ownerCtrl);

  // A new command's parameter `index`; an edited command keeps its own.
  void NewDefault(int index, int32_t value) {
    if (IsInsert()) *Param(index) = value;
  }
  void AddParamCheck(WORD id, int index);
  void AddParamCombo(WORD id, int index, const std::vector<cString>* rows, int offset = 0) {
    AddCombo<int32_t>(id, Param(index), rows, offset);
  }
  // The same with the rows of a name table (SharedComboRows).
  void AddParamCombo(WORD id, int index, const char* const* names, int offset = 0) {
    AddParamCombo(id, index, SharedComboRows(names), offset);
  }
  // Parameter `index` chosen among a database table's names from entry
  // `start` on (MakeNameList, three digits): row p stands for start + p.
  template <class T>
  void AddParamNameCombo(WORD id, int index, const cCheckedVector<T>& table, const char* first, int start,
                         int numberOffset) {
    m_NameRows.emplace_back();
    MakeNameList(m_NameRows.back(), table, first, start, 3, numberOffset);
    AddParamCombo(id, index, &m_NameRows.back(), start);
  }
  void AddParamEdit(WORD id, int index, int32_t min, int32_t max, WORD spinId) {
    AddEdit<int32_t>(id, Param(index), min, max, spinId, 1);
  }

  cComboCtrl<int32_t>* Combo(WORD id) { return FindCtrl(m_Combo32, id); }
  cEditValCtrl<int32_t>* Edit(WORD id) { return FindCtrl(m_Edit32, id); }
  cCheckCtrl<int32_t>* Check(WORD id) { return FindCtrl(m_Check32, id); }
  int ComboValue(WORD id);
  int EditValue(WORD id);
  // The registered control of the id, whatever its kind (a check box of 8
  // or 32 bits, a button, an edit of a record's field), or null after
  // reporting the missing id.
  cCtrl* AnyCtrl(WORD id);
  int IsChecked(WORD id);
  // The program's own writes into controls are no author's change.
  void SetChecked(WORD id, int checked);
  // Enables the dialog's controls of these ids, whatever their kind.
  void EnableIds(std::initializer_list<WORD> ids, int enable);
  // A new range for an edit; the value it shows moves into it at once.
  void SetEditRange(WORD id, int32_t min, int32_t max);
  // New rows for a combobox: the value it showed stays where it fits and
  // goes to the nearest row otherwise.
  void RefillCombo(WORD id, const std::vector<cString>* rows, int offset);

  // Renames variable `var` of the common (0) or stage (1) names with the
  // string input beside `anchor` (RenameVarName: a common name is written at
  // once, a stage name marks the stage modified): 1 when renamed, 0 after a
  // beep for no variable or when the author cancelled.
  int RenameVariable(int scope, int var, cCtrl* anchor);

  void RegisterKindCtrls() override;

  cCtrlGroups<cCheckCtrl<int32_t>, CHECKDATA<int32_t>> m_Check32;

 private:
  // The rows of AddParamNameCombo, in place while the comboboxes show them.
  std::deque<std::vector<cString>> m_NameRows;
};
