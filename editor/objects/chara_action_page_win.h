#pragma once
// The character action page (dialog 201): a character's flows, and for the
// selected flow its memo, ID, group, timing, target rule, basic conditions,
// key conditions and commands. It serves as the fourth page of the
// character data sheet, editing a working copy of the whole character, and
// alone as the modal "フローデータ" dialog of an item effect, editing the
// flows that g_pItemEffectFlows points to (action_rules.h).
//
// Every control of the flow edits the current-flow buffer, a copy of the
// selected flow; after every change the buffer goes back into the flow
// list at its row, so the flow's line follows at once.
#include <windows.h>

#include <vector>

#include "datamodel/chara.h"
#include "datamodel/command.h"
#include "datamodel/flow.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/check_track_ctrl.h"
#include "editor/toolkit/combo_ctrl.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "editor/toolkit/kept_edit.h"
#include "editor/toolkit/list_ctrl.h"
#include "editor/toolkit/prop_sheet.h"

class cCharaDataSheet;

enum eActionPageMode {
  ACTIONPAGE_CHARA = 0,
  ACTIONPAGE_FLOWS = 1,
};

class cCharaActionPage : public cPropPage {
 public:
  // Character mode takes the record the opener set (g_nEditMode,
  // g_pEditChara, g_nEditIndex) and hands its work to `sheet` (may be null);
  // flows-only mode takes the flows at g_pItemEffectFlows.
  cCharaActionPage(int mode, cCharaDataSheet* sheet, cWindow* parent, cWindowList* windowList);

  // The working record from a record (character mode; null: the flows at
  // g_pItemEffectFlows); shown at once when the page is open.
  void LoadRecord(const cEdChara* record);
  // The sheet hands over what its other pages changed.
  void TakeRecord(const cEdChara& record) { LoadRecord(&record); }

  // Flows-only mode: runs the page as a modal dialog. IDOK after its OK
  // (the flows written back), 0 otherwise.
  INT_PTR RunFlowsOnly();

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnSetActive() override;
  int OnKillActive() override;

  // ← (-1) and → (+1) in modes 1 and 2, through the sheet's palette copy.
  void StepRecord(int delta);

  const cEdChara& GetWork() const { return m_Work; }
  const cEdFlow& GetCurFlow() const { return m_CurFlow; }
  int GetMode() const { return m_nMode; }
  cListCtrl<cEdFlow>& FlowList() { return m_FlowList.m_Ctrl; }
  cListCtrl<cCond>& CondList() { return m_CondList.m_Ctrl; }
  cListCtrl<cEdKeyCond>& KeyCondList() { return m_KeyCondList.m_Ctrl; }
  cListCtrl<cEdCommand>& CommandList() { return m_CommandList.m_Ctrl; }

 protected:
  int KeepEdited() override;

 private:
  void OnPrevRecord() { StepRecord(-1); }
  void OnNextRecord() { StepRecord(+1); }
  void OnTimingChanged();
  void OnTargetSwitchChanged();
  // The timing handler, then the target-switch handler.
  void RunChangeHandlers();
  void EnableInheritGroup();
  void UpdateInheritCheck();
  void Reapply();
  int InheritTicked();
  void Enable(WORD id, int enable);

  // Every control but the lists into the buffer, the lists below into it,
  // the buffer into the flow list.
  void SaveControls();
  // The buffer into the flow list at its row; the line redrawn.
  void WriteBack();
  // The buffer's controls and lists from the selected flow.
  void ShowCurrentFlow();
  void SelectFirstRows();
  void BindInheritFlag();

  // What the lists' buttons, keys and popups do; 1 when the command was one.
  int RunFlowCommand(WORD id, WORD code, WPARAM wParam);
  int RunCondCommand(WORD id, WORD code, WPARAM wParam);
  int RunKeyCondCommand(WORD id, WORD code, WPARAM wParam);
  int RunCommandListCommand(WORD id, WORD code, WPARAM wParam);
  int EditKeyCondRow(int isNew);
  int EditCommandRow(int isNew);

  static const CTRLEVENT<cCharaActionPage> kEvents[4];

  int m_nMode = ACTIONPAGE_CHARA;
  int m_nEditMode = 0;
  cCharaDataSheet* m_lpSheet = nullptr;
  std::vector<cEdChara>* m_lpPalette = nullptr;
  cEdChara m_Work;
  cEdFlow m_CurFlow;
  cCheckedVector<cEdFlow> m_FlowWork;
  cCheckedVector<cCond> m_CondWork;
  cCheckedVector<cEdKeyCond> m_KeyCondWork;
  cCheckedVector<cEdCommand> m_CommandWork;
  cKeptEdit<cEdChara> m_KeptRecord;
  cKeptEdit<cCheckedVector<cEdFlow>> m_KeptFlows;

  cListGroup<cEdFlow> m_FlowList;
  cListGroup<cCond> m_CondList;
  cListGroup<cEdKeyCond> m_KeyCondList;
  cListGroup<cEdCommand> m_CommandList;
  cCtrlGroups<cComboCtrl<int8_t>, COMBODATA<int8_t>> m_Combos;
  cCtrlGroups<cCheckCtrl<int8_t>, CHECKDATA<int8_t>> m_Checks;
  cCtrlGroup<cCheckCtrl<int8_t>, CHECKDATA<int8_t>> m_InheritBox;
  cCtrlGroups<cEditValCtrl<int8_t>, EDITVALDATA<int8_t>> m_KeyEase;
  cStringGroup m_Memo;
  cCtrlGroups<cPictureCtrl, PICTUREDATA> m_Picture;
  cCtrlGroups<cButtonCtrl, BUTTONDATA> m_Buttons;
  cStaticGroup m_Number;
  cStaticGroup m_Note;
};

// The flows-only dialog over the flows at g_pItemEffectFlows (with
// g_nFlowOpMode and g_nFlowOpId set): IDOK when OK wrote them back.
int RunFlowDataDialog(cWindow* parent, cWindowList* windowList);
