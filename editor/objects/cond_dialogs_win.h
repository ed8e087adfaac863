#pragma once
// Editing a condition: the kind chooser (dialog 170, "条件") and one modal
// dialog per kind (196, 197, 218, 269, 274, 275, 219), which edit the
// condition record of a list's working copy directly and store only on OK.
// The condition lists of the data sheets open the chooser through their
// list control (EditCondRow, InsertCondRow, RunCondListCommand).
#include <windows.h>

#include <vector>

#include "datamodel/cond.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/check_track_ctrl.h"
#include "editor/toolkit/combo_ctrl.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "editor/toolkit/list_ctrl.h"
#include "foundation/str.h"
#include "foundation/win/dialog.h"

// The edit request handed to the chooser and on to the kind dialog.
struct CONDEDITCONTEXT {
  cCond* lpCond = nullptr;
  // 1 when the condition was just inserted (its row goes again on cancel).
  int bNew = 0;
  // 1 when the list admits distance conditions (a character's flows).
  int bAllowDistance = 0;
};

class cCondChooserDialog : public cDialog {
 public:
  // The list control's item-dialog form: `context` is a CONDEDITCONTEXT.
  cCondChooserDialog(WORD templateId, cWindow* parent, int createKind, void* context, cWindowList* windowList,
                     cCtrl* anchor, int centre);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ChooseKind(int kind);

  CONDEDITCONTEXT m_Context;
  cCtrlGroups<cButtonCtrl, BUTTONDATA> m_Buttons;
};

// The base of the seven kind dialogs: the controls bind to the condition;
// OK (1000) stores them, ｷｬﾝｾﾙ (1001), Escape and the close box leave the
// condition as it was (a new one keeps the defaults its dialog gave it).
class cCondDialog : public cDialog {
 public:
  cCondDialog(WORD templateId, int kind, cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // After every change of a bound control: the enabling and the lists that
  // follow from the others.
  virtual void UpdateControls() {}

  cCond* GetCond() const { return m_lpCond; }

 protected:
  // The handler of one control's change, before UpdateControls; nonzero
  // when the id was the dialog's own.
  virtual int OnControlChanged(WORD /*id*/) { return 0; }
  // Controls shown, before UpdateControls runs the first time.
  virtual void OnControlsShown() {}

  void AddCombo8(WORD id, int8_t* value, const std::vector<cString>* rows, int offset = 0);
  void AddCombo16(WORD id, int16_t* value, const std::vector<cString>* rows, int offset = 0);
  void AddEdit32(WORD id, int32_t* value, int32_t min, int32_t max, WORD spin);
  void AddEdit16(WORD id, int16_t* value, int16_t min, int16_t max, WORD spin);
  void AddCheck(WORD id, int8_t* value);
  void AddButton(WORD id);
  cComboCtrl<int8_t>* Combo8(WORD id) { return FindCtrl(m_Combo8, id); }
  cComboCtrl<int16_t>* Combo16(WORD id) { return FindCtrl(m_Combo16, id); }
  cEditValCtrl<int32_t>* Edit32(WORD id) { return FindCtrl(m_Edit32, id); }
  void Enable(WORD id, int enable);
  // Renames the variable a combobox shows (scope 0 common, 1 stage) as every
  // "_" button does (RenameVarName); refills the rows. 0 and a beep when none
  // is chosen.
  int RenameVariable(cComboCtrl<int16_t>* combo, int scope, std::vector<cString>* rows);

  cCond* m_lpCond = nullptr;
  int m_bNew = 0;
  // What the controls bind to when a caller gave no condition.
  cCond m_Spare;
  cCtrlGroups<cComboCtrl<int8_t>, COMBODATA<int8_t>> m_Combo8;
  cCtrlGroups<cComboCtrl<int16_t>, COMBODATA<int16_t>> m_Combo16;
  cCtrlGroups<cEditValCtrl<int32_t>, EDITVALDATA<int32_t>> m_Edit32;
  cCtrlGroups<cEditValCtrl<int16_t>, EDITVALDATA<int16_t>> m_Edit16;
  cCtrlGroups<cCheckCtrl<int8_t>, CHECKDATA<int8_t>> m_Checks;
  cCtrlGroups<cButtonCtrl, BUTTONDATA> m_Buttons;
};

// コモン変数条件 (196) and ステージ変数条件 (197).
class cVarCondDialog : public cCondDialog {
 public:
  cVarCondDialog(WORD templateId, int kind, WORD varId, int scope, cWindow* parent, const CONDEDITCONTEXT& context,
                 cCtrl* anchor);

 protected:
  int OnControlChanged(WORD id) override;

 private:
  WORD m_wVarId;
  int m_nScope;
  std::vector<cString> m_VarRows;
};
class cCommonVarCondDialog : public cVarCondDialog {
 public:
  cCommonVarCondDialog(cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor);
};
class cStageVarCondDialog : public cVarCondDialog {
 public:
  cStageVarCondDialog(cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor);
};

// キャラ変数条件 (218).
class cCharaVarCondDialog : public cCondDialog {
 public:
  cCharaVarCondDialog(cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor);
};

// ステータス条件 (269): a status or a variable against a constant, a random
// value, a status or a variable.
class cStatusCondDialog : public cCondDialog {
 public:
  cStatusCondDialog(cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor);
  void UpdateControls() override;

 protected:
  int OnControlChanged(WORD id) override;
  void OnControlsShown() override;

 private:
  void OnLeftStatus();
  void OnRightStatus();
  void ApplyEnables();
  std::vector<cString> m_Targets, m_LeftStatuses, m_RightStatuses, m_LeftVars, m_RightVars;
  int m_nLeftVarList = -1, m_nRightVarList = -1;
};

// ステータス条件2 (274): a flag of a target.
class cStatus2CondDialog : public cCondDialog {
 public:
  cStatus2CondDialog(cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor);
  void UpdateControls() override;

 protected:
  int OnControlChanged(WORD id) override;

 private:
  void ReloadValues();
  std::vector<cString> m_Targets, m_Flags, m_Values;
};

// ステータス条件3 (275): a state of a target.
class cStatus3CondDialog : public cCondDialog {
 public:
  cStatus3CondDialog(cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor);

 private:
  std::vector<cString> m_Targets;
};

// 距離条件 (219): the distance between the condition's owner and a target.
class cDistanceCondDialog : public cCondDialog {
 public:
  cDistanceCondDialog(cWindow* parent, const CONDEDITCONTEXT& context, cCtrl* anchor);
  void UpdateControls() override;
};

// OK (1000 or Enter) stores the controls and ends with IDOK, cancel (1001 or
// Esc) ends with 0, in every condition and key condition dialog: 1 when the
// command was one of them.
int EndOnCondOkCancel(cDialog& dialog, WPARAM wParam);

// Builds a kind dialog beside the open data sheet's condition list, runs it
// modally and deletes it: IDOK when the author confirmed, 0 otherwise. With
// no data sheet open nothing opens and the answer is 0 (a new row goes).
template <class D>
int OpenCondDialog(cWindow* chooser, const CONDEDITCONTEXT& context);

// Where a confirmed insert leaves the selection: on the row after the new
// condition (the block page, the flow operation), or on the new condition
// alone (the character and item pages, a character's flows).
enum eCondInsertSelect { COND_INSERT_SELECT_NEXT = 0, COND_INSERT_SELECT_NEW = 1 };

// The chooser on the list's current record: 1 when confirmed.
int EditCondRow(cListCtrl<cCond>& list, int allowDistance);
// A new condition before the current row, then the chooser on it; the row
// goes again when the author cancels. 0 when cancelled.
int InsertCondRow(cListCtrl<cCond>& list, int allowDistance, int select = COND_INSERT_SELECT_NEXT);
// A key or popup command of a condition list: insert opens the chooser on a
// new condition, a paste of a distance condition into a list that admits
// none is refused with an error box, the others are the list's own. 1 when
// the command was the list's.
int RunCondListCommand(cListCtrl<cCond>& list, WPARAM wParam, int allowDistance,
                       int select = COND_INSERT_SELECT_NEXT);

// The ids of a condition list and of its insert, edit and delete buttons.
struct sCondListIds {
  WORD nList, nInsert, nEdit, nDelete;
};
// A condition list's own commands: a double click and the three buttons edit,
// insert and delete, then the list's keys and popup (RunCondListCommand); a
// selection change only moves the selection. 1 when the command was theirs.
int RunCondListButtons(cListCtrl<cCond>& list, WPARAM wParam, int allowDistance, const sCondListIds& ids,
                       int select = COND_INSERT_SELECT_NEXT);
