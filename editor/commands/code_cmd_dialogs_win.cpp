// Kinds 37 "コードの実行" (dialog 252), 38 "アレンジ" (279) and 39 "ループ"
// (280): the commands that compute, change the next command, and repeat.
#include "datamodel/code_check.h"
#include "datamodel/cond.h"
#include "datamodel/globals.h"
#include "datamodel/option_lists.h"
#include "datamodel/stage.h"
#include "datamodel/var_names.h"
#include "editor/commands/param_cmd_dialog_win.h"
#include "editor/commands/show_cmd_rules.h"

namespace {

// Only the text is bound to the command. Both variable comboboxes are bound to members of the
// dialog, so their choice picks the variable to rename and is not stored at OK.
class cCodeCmdDialog : public cParamCmdDialog {
 public:
  enum : WORD { kCode = 1377, kCommonVar = 1045, kCommonRename = 1378, kStageVar = 1049, kStageRename = 1051 };
  static constexpr int kCodeBytes = 100;
  cCodeCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                 cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    AddString(kCode, &m_Command.m_Text, kCodeBytes, 0);
    MakeVarNameList(m_CommonRows, CommonVarNames);
    MakeVarNameList(m_StageRows, Stage.m_VarNames);
    AddCombo<int16_t>(kCommonVar, &m_nCommonVar, &m_CommonRows, 1);
    AddButton(kCommonRename);
    AddCombo<int16_t>(kStageVar, &m_nStageVar, &m_StageRows, 1);
    AddButton(kStageRename);
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (OnFamilyCommand(wParam, lParam)) return;
    const WORD id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == kCommonRename || id == kStageRename)) {
      Rename(id == kCommonRename ? 0 : 1);
      return;
    }
    RunCtrlChanged(wParam);
  }

 protected:
  // The checker shows what is wrong; the dialog stays open on the text.
  int CheckOk() override {
    // Ok() calls this before CtrlsToData, so m_Command.m_Text still holds the old text and the
    // edit itself has to be read.
    char text[kCodeBytes + 2] = {};
    GetDlgItemTextA(m_hWnd, kCode, text, sizeof(text));
    return EvaluateCode(text, 0) ? 1 : 0;
  }

 private:
  // Scope 0 is the common variables, 1 the stage's. After a successful rename the same vector is
  // rebuilt and handed to the combobox again, so that it shows the new name.
  void Rename(int scope) {
    const WORD comboId = scope == 0 ? kCommonVar : kStageVar;
    cComboCtrl<int16_t>* combo = FindCtrl(m_Combo16, comboId);
    if (!combo || !RenameVariable(scope, combo->GetCurData(), combo)) return;
    std::vector<cString>& rows = scope == 0 ? m_CommonRows : m_StageRows;
    MakeVarNameList(rows, scope == 0 ? CommonVarNames : Stage.m_VarNames);
    combo->SetStringVector(&rows);
  }
  std::vector<cString> m_CommonRows, m_StageRows;
  int16_t m_nCommonVar = 1, m_nStageVar = 1;
};

// Two lists here follow other choices: the parameter rows depend on the target kind, the variable
// rows on the variable kind.
class cArrangeCmdDialog : public cParamCmdDialog {
 public:
  enum : WORD { kTarget = 1473, kParam = 1470, kOperator = 1174, kVarKind = 1471, kVar = 1472, kRename = 1050 };
  cArrangeCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                    cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    NewDefault(0, CMD_LINE_MOVE);
    NewDefault(4, 1);
    // Kind 0 is left out, so kind k sits in row k - 1 and the offset 1 below turns a row back into
    // its kind: row 36 is kind 37.
    for (int kind = 1; kind < kCommandKindCount; ++kind) m_Kinds.emplace_back(CommandKindTable[kind].lpName);
    AddParamCombo(kTarget, 0, &m_Kinds, 1);
    m_nKind = *Param(0);
    MakeArrangeParamRows(m_Params, m_nKind);
    AddParamCombo(kParam, 1, &m_Params);
    AddParamCombo(kOperator, 2, VarOpNames);
    AddParamCombo(kVarKind, 3, VarKindNames);
    m_nVarKind = *Param(3);
    MakeArrangeVarRows(m_Vars, m_nVarKind);
    AddParamCombo(kVar, 4, &m_Vars, 1);
    AddButton(kRename);
  }
  void OnCtrlChanged() override {
    UpdateParamList();
    const int has = m_bHasParams;
    EnableIds({kVarKind, kVar, kOperator}, has);
    const int varKind = ComboValue(kVarKind);
    // The variable rows are rebuilt only when the variable kind differs from the last pass, so
    // changes elsewhere leave that list alone.
    if (varKind != m_nVarKind) {
      m_nVarKind = varKind;
      MakeArrangeVarRows(m_Vars, varKind);
      RefillCombo(kVar, &m_Vars, 1);
    }
    EnableIds({kRename}, has && varKind != 2);
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (OnFamilyCommand(wParam, lParam)) return;
    if (LOWORD(wParam) == kRename && HIWORD(wParam) == BN_CLICKED) {
      const int varKind = ComboValue(kVarKind);
      // Variable kinds 0 and 1 double as the scope of RenameVariable. The rows are refilled here
      // because the variable kind has not changed, so OnCtrlChanged would skip them.
      if (varKind == 0 || varKind == 1) {
        if (RenameVariable(varKind, ComboValue(kVar), Combo(kVar))) {
          MakeArrangeVarRows(m_Vars, varKind);
          RefillCombo(kVar, &m_Vars, 1);
        }
      }
      return;
    }
    RunCtrlChanged(wParam);
  }

 private:
  // The rows of the target kind's parameters; a kind with fewer keeps the
  // chosen row where it fits and takes the last otherwise.
  void UpdateParamList() {
    // The first pass comes from OnInitDialog before SetInitialised(1): it takes the kind from the
    // command and needs no refill, as the constructor has made the rows.
    const int kind = IsInitialised() ? ComboValue(kTarget) : *Param(0);
    m_bHasParams = MakeArrangeParamRows(m_Params, kind);
    if (IsInitialised()) RefillCombo(kParam, &m_Params, 0);
    m_nKind = kind;
  }
  std::vector<cString> m_Kinds, m_Params, m_Vars;
  int m_nKind = 0, m_nVarKind = 0, m_bHasParams = 0;
};

// Parameter 0 runs from 1 to 99 and is 2 in a new command; parameter 1 runs from 1 to 999 and is 1
// there.
class cLoopCmdDialog : public cParamCmdDialog {
 public:
  cLoopCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                 cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    NewDefault(0, 2);
    NewDefault(1, 1);
    AddParamEdit(1183, 1, 1, 999, 1184);
    AddParamEdit(1261, 0, 1, 99, 1262);
  }
};

// These initialisers run at program start. FindCommandDialogOpener adds 15 to an item-effect kind,
// so item kinds 22 to 24 open the same three dialogs.
[[maybe_unused]] const int kCodeRegistered = RegisterCommandDialog(0, CMD_CODE, &OpenCommandDialog<cCodeCmdDialog>);
[[maybe_unused]] const int kArrangeRegistered =
    RegisterCommandDialog(0, CMD_ARRANGE, &OpenCommandDialog<cArrangeCmdDialog>);
[[maybe_unused]] const int kLoopRegistered = RegisterCommandDialog(0, CMD_LOOP, &OpenCommandDialog<cLoopCmdDialog>);

}  // namespace
