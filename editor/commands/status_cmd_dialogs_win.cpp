// Kinds 22 "ステータスの操作" (dialog 215) and 23 "ステータスの操作2" (dialog
// 266): a statement on a status or a variable, and a flag set to one of its
// options.
#include "datamodel/cond.h"
#include "datamodel/option_lists.h"
#include "editor/commands/param_cmd_dialog_win.h"
#include "editor/commands/status_cmd_rules.h"

namespace {

enum : WORD {
  kLeftKind = 11175,
  kOwner = 1400,
  kStatus = 1401,
  kLeftScope = 11176,
  kLeftVar = 1402,
  kLeftRename = 1405,
  kOperator = 1174,
  kRightKind = 11177,
  kConstant = 1403,
  kRandomFrom = 1048,
  kRandomTo = 1054,
  kRightOwner = 11178,
  kRightStatus = 1176,
  kRightScope = 11179,
  kRightVar = 1051,
  kRightRename = 1052,
  kPercent = 1175,
  kPercentMode = 11180,
  kBar = 1398,
  kNoEffectIfInvincible = 1399,
};
// The rows of the two kind lists that mean a variable. They differ because each side has its own
// list.
enum { kLeftIsVariable = 1, kRightIsVariable = 3 };

// The constructor builds the rows from the stored parameters, and from then on OnCtrlChanged works
// from what the controls show. The member lists hold the rows on display, while the remembered
// owners, variable lists and left side tell which of them a change has made stale.
class cStatusCmdDialog : public cParamCmdDialog {
 public:
  cStatusCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                   cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    // Parameters 2 and 11 are the left and right variable numbers, which count from 1, and 16 is
    // the bar switch.
    NewDefault(2, 1);
    NewDefault(11, 1);
    NewDefault(16, 1);
    // No control exists yet, so the choice comes from the parameters. It is read before the status
    // indexes are clamped, and only its variable lists are used below.
    const cStatusCondChoice stored = StoredChoice();
    *Param(4) = ClampStatusIndex(*Param(3), *Param(4));
    *Param(13) = ClampStatusIndex(*Param(12), *Param(13));
    MakeStatusNameList(m_LeftStatuses, *Param(3));
    MakeStatusNameList(m_RightStatuses, *Param(12));
    const cStatusCondEnables e = StatusCondEnables(stored);
    m_nLeftList = ShownVarList(e.nLeftVarList, *Param(1));
    m_nRightList = ShownVarList(e.nRightVarList, *Param(10));
    MakeCondVarNameList(m_LeftVars, m_nLeftList);
    MakeCondVarNameList(m_RightVars, m_nRightList);

    AddParamCombo(kLeftKind, 0, StatusLeftKindNames);
    AddParamCombo(kOwner, 3, SelfTargetSysNames);
    AddParamCombo(kStatus, 4, &m_LeftStatuses);
    AddParamCombo(kLeftScope, 1, VarScopeNames);
    AddParamCombo(kLeftVar, 2, &m_LeftVars, 1);
    AddButton(kLeftRename);
    AddParamCombo(kOperator, 5, VarOpNames);
    AddParamCombo(kRightKind, 6, StatusRightKindNames);
    // These wide bounds hold until the first OnCtrlChanged narrows them to the left side's range.
    AddParamEdit(kConstant, 7, -999999, 999999, 1404);
    AddParamEdit(kRandomFrom, 8, -999999, 999999, 1053);
    AddParamEdit(kRandomTo, 9, -999999, 999999, 1055);
    AddParamCombo(kRightOwner, 12, SelfTargetSysNames);
    AddParamCombo(kRightStatus, 13, &m_RightStatuses);
    AddParamCombo(kRightScope, 10, VarScopeNames);
    AddParamCombo(kRightVar, 11, &m_RightVars, 1);
    AddButton(kRightRename);
    AddParamCheck(kPercent, 14);
    AddParamCombo(kPercentMode, 15, StatusCalcNames);
    AddParamCheck(kBar, 16);
    AddParamCheck(kNoEffectIfInvincible, 17);
    // Remembering the owners whose rows were just built keeps the first OnCtrlChanged from taking
    // a stored owner for a change and refilling the status rows.
    m_nLeftOwner = *Param(3);
    m_nRightOwner = *Param(12);
  }

  // The order matters: status rows follow their owners first, then the enabling, the variable
  // names and the value range are worked out from the result.
  void OnCtrlChanged() override {
    const cStatusCondChoice c = ShownChoice();
    // The status rows follow the owner: the system has five.
    if (c.nLeftTarget != m_nLeftOwner) {
      m_nLeftOwner = c.nLeftTarget;
      MakeStatusNameList(m_LeftStatuses, m_nLeftOwner);
      RefillCombo(kStatus, &m_LeftStatuses, 0);
    }
    if (c.nRightTarget != m_nRightOwner) {
      m_nRightOwner = c.nRightTarget;
      MakeStatusNameList(m_RightStatuses, m_nRightOwner);
      RefillCombo(kRightStatus, &m_RightStatuses, 0);
    }
    // Read again because a refill above may have changed the status shown, and both the enabling
    // and the range depend on it.
    const cStatusCondChoice now = ShownChoice();
    const cStatusOpEnables e = StatusOpEnables(now);
    EnableIds({kOwner}, e.Sides.bLeftTarget);
    EnableIds({kStatus}, e.Sides.bLeftStatus);
    EnableIds({kLeftScope}, e.Sides.bLeftScope);
    EnableIds({kLeftVar}, e.Sides.bLeftVar);
    EnableIds({kLeftRename}, e.Sides.bLeftRename);
    EnableIds({kConstant}, e.Sides.bConstant);
    EnableIds({kRandomFrom, kRandomTo}, e.Sides.bRandom);
    EnableIds({kRightOwner}, e.Sides.bRightTarget);
    EnableIds({kRightStatus}, e.Sides.bRightStatus);
    EnableIds({kRightScope}, e.Sides.bRightScope);
    EnableIds({kRightVar}, e.Sides.bRightVar);
    EnableIds({kRightRename}, e.Sides.bRightRename);
    EnableIds({kPercent}, e.bPercent);
    EnableIds({kPercentMode}, e.bPercentMode);
    EnableIds({kBar}, e.bBar);
    EnableIds({kNoEffectIfInvincible}, e.bNoEffectIfInvincible);
    FollowVarList(kLeftVar, e.Sides.nLeftVarList, &m_nLeftList, &m_LeftVars);
    FollowVarList(kRightVar, e.Sides.nRightVarList, &m_nRightList, &m_RightVars);
    // The value edits offer what the left side can take; a newly chosen left
    // side moves their values into its range at once (typing does not).
    const int leftSide = (now.nLeftKind * 8 + now.nLeftTarget) * 32 + now.nLeftStatus;
    if (leftSide != m_nLeftSide) {
      m_nLeftSide = leftSide;
      int32_t min = 0, max = 0;
      StatusOpValueRange(now, &min, &max);
      for (WORD id : {kConstant, kRandomFrom, kRandomTo}) SetEditRange(id, min, max);
    }
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (OnFamilyCommand(wParam, lParam)) return;
    const WORD id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == kLeftRename || id == kRightRename)) {
      const bool left = id == kLeftRename;
      // A rename applies only while the button's side is set to a variable. A click on either
      // button ends here, whether or not a name changed.
      if (ComboValue(left ? kLeftKind : kRightKind) == (left ? kLeftIsVariable : kRightIsVariable)) {
        const WORD combo = left ? kLeftVar : kRightVar;
        const int scope = ComboValue(left ? kLeftScope : kRightScope);
        if (RenameVariable(scope, ComboValue(combo), Combo(combo))) {
          // Both sides may show the renamed names.
          const int list = scope == 0 ? CONDVAR_COMMON : CONDVAR_STAGE;
          // RemakeVarRows is called directly because FollowVarList would skip a list that is
          // already shown, and here the list is the same but its names are new. The other side is
          // compared too, even if its variable combo is disabled.
          if (m_nLeftList == list) RemakeVarRows(kLeftVar, list, &m_LeftVars);
          if (m_nRightList == list) RemakeVarRows(kRightVar, list, &m_RightVars);
        }
      }
      return;
    }
    RunCtrlChanged(wParam);
  }

 private:
  // A side that shows no variable keeps the names its scope would show.
  static int ShownVarList(int list, int scope) {
    // The result is never CONDVAR_NONE, so the remembered lists always name the rows actually
    // loaded. A scope other than 1 counts as common.
    if (list != CONDVAR_NONE) return list;
    return scope == 1 ? CONDVAR_STAGE : CONDVAR_COMMON;
  }
  // The parameter numbers must match those given to the combos in the constructor, or the first
  // rows would be built for a different choice than the one displayed.
  cStatusCondChoice StoredChoice() {
    cStatusCondChoice c;
    c.nLeftKind = *Param(0);
    c.nLeftScope = *Param(1);
    c.nLeftTarget = *Param(3);
    c.nLeftStatus = *Param(4);
    c.nRightKind = *Param(6);
    c.nRightScope = *Param(10);
    c.nRightTarget = *Param(12);
    c.nRightStatus = *Param(13);
    return c;
  }
  // The counterpart of StoredChoice, filling the same fields from the combos. A field added to one
  // belongs in the other.
  cStatusCondChoice ShownChoice() {
    cStatusCondChoice c;
    c.nLeftKind = ComboValue(kLeftKind);
    c.nLeftTarget = ComboValue(kOwner);
    c.nLeftStatus = ComboValue(kStatus);
    c.nLeftScope = ComboValue(kLeftScope);
    c.nRightKind = ComboValue(kRightKind);
    c.nRightTarget = ComboValue(kRightOwner);
    c.nRightStatus = ComboValue(kRightStatus);
    c.nRightScope = ComboValue(kRightScope);
    return c;
  }
  // The offset of 1 matches the constructor's variable combos: the first row stands for variable
  // 1.
  void RemakeVarRows(WORD id, int list, std::vector<cString>* rows) {
    MakeCondVarNameList(*rows, list);
    RefillCombo(id, rows, 1);
  }
  void FollowVarList(WORD id, int list, int* shown, std::vector<cString>* rows) {
    // A side without a variable keeps its old rows, and an unchanged list is not refilled, so
    // unrelated edits leave the combo alone.
    if (list == CONDVAR_NONE || list == *shown) return;
    *shown = list;
    RemakeVarRows(id, list, rows);
  }

  std::vector<cString> m_LeftStatuses, m_RightStatuses, m_LeftVars, m_RightVars;
  // The owners whose status rows are loaded now, compared with the shown ones to notice a change.
  int m_nLeftOwner = 0, m_nRightOwner = 0;
  // The left side whose range the value edits have; -1 before the first.
  int m_nLeftSide = -1;
  // The variable lists whose names are loaded on each side. A rename uses them to find the combos
  // to refresh.
  int m_nLeftList = CONDVAR_COMMON, m_nRightList = CONDVAR_COMMON;
};

enum : WORD { kFlagOwner = 11174, kFlag = 1173, kFlagValue = 1397 };

// Three combos in a chain: the owner decides the flag rows, and owner and flag together decide the
// value rows and the number the first of them stands for.
class cStatus2CmdDialog : public cParamCmdDialog {
 public:
  cStatus2CmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                    cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    m_nOwner = *Param(0);
    MakeCommandFlagNameList(m_Flags, m_nOwner);
    // The lowest value comes back with the rows and serves as the combo's offset, so with a
    // minimum of 1 the first row stores 1. A stored value of 0 is then raised to 1 to have a row.
    int min = 0;
    MakeFlagValueList(m_Values, m_nOwner, *Param(1), &min);
    // The first option stands for the flag's minimum: 巨大化 has no 0.
    if (*Param(2) < min) *Param(2) = min;
    AddParamCombo(kFlagOwner, 0, SelfTargetSysNames);
    AddParamCombo(kFlag, 1, &m_Flags);
    AddParamCombo(kFlagValue, 2, &m_Values, min);
  }

  void OnCtrlChanged() override {
    const int owner = ComboValue(kFlagOwner);
    // The flag rows depend on the owner alone, so they are refilled only when it changes.
    if (owner != m_nOwner) {
      m_nOwner = owner;
      MakeCommandFlagNameList(m_Flags, owner);
      RefillCombo(kFlag, &m_Flags, 0);
    }
    // Runs on every change, as a new flag alone also changes the values. It has to follow the flag
    // refill because it reads the flag from that combo.
    UpdateValues();
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (OnFamilyCommand(wParam, lParam)) return;
    RunCtrlChanged(wParam);
  }

 private:
  void UpdateValues() {
    int min = 0;
    MakeFlagValueList(m_Values, m_nOwner, ComboValue(kFlag), &min);
    // The offset is passed anew each time, since the next flag may start at a different minimum.
    RefillCombo(kFlagValue, &m_Values, min);
  }

  std::vector<cString> m_Flags, m_Values;
  int m_nOwner = 0;
};

// Registers both dialogs during static initialisation, each under its command kind. The constants
// themselves are not read.
[[maybe_unused]] const int kStatusRegistered =
    RegisterCommandDialog(0, CMD_STATUS_OP, &OpenCommandDialog<cStatusCmdDialog>);
[[maybe_unused]] const int kStatus2Registered =
    RegisterCommandDialog(0, CMD_STATUS_OP2, &OpenCommandDialog<cStatus2CmdDialog>);

}  // namespace
