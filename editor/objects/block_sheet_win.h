#pragma once
// The block data sheet ("ブロックデータ"): a modeless property sheet with one
// page, the block data page (dialog 137), editing one block definition as
// the edit mode says (object_edit.h): a placed block, a stage or common
// palette entry, or the project's default block.
#include <windows.h>

#include <vector>

#include "datamodel/block.h"
#include "editor/objects/object_edit.h"
#include "editor/objects/object_sheet_win.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/check_track_ctrl.h"
#include "editor/toolkit/combo_ctrl.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "editor/toolkit/list_ctrl.h"
#include "editor/toolkit/prop_sheet.h"

class cBlockDataPage : public cPropPage {
 public:
  // Takes the record that the opener set (g_nEditMode, g_pEditBlock,
  // g_nEditIndex) into its working copies.
  cBlockDataPage(cWindow* parent, cWindowList* windowList);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The two previews.
  void OnPaint() override;
  void OnSetActive() override;
  int OnKillActive() override;
  void OnApply() override;

  // ← (-1) and → (+1) in modes 1 and 2: the working record goes into the
  // palette copy and the entry delta away (1 .. last) is shown.
  void StepRecord(int delta);

  cListCtrl<cCond>& GetCondList() { return m_CondList.m_Ctrl; }
  const cObjectEditModel<cEdBlock>& GetModel() const { return m_Model; }
  const cGdiBitmap& GetPreview(int second) const { return m_Pictures.At(second ? 1 : 0).m_Ctrl.m_Surface; }

 protected:
  int KeepEdited() override { return KeepRecordAsShown(m_Kept, *this, m_Model.m_Work); }

 private:
  // Change handlers, one per entry of the control-event table.
  void OnPrevious() { StepRecord(-1); }
  void OnNext() { StepRecord(+1); }
  void OnInheritPalette();
  void OnInheritEntry() { Reapply(); }
  void OnGraphicKind();
  void OnNumber() { OnPaint(); }
  void OnPickGraphic();
  void OnMarkShow();
  void OnPickMark();
  void OnAction();
  void OnItemPalette();
  void OnItemEntry() {}

  // Every handler of the table but the buttons', in table order; `except`
  // is left out. The previews are drawn once, after them.
  void RunChangeHandlers(WORD except);
  // Controls into the working record, its inheritance applied, shown again.
  void Reapply();
  void OnInheritBox(int group);
  void EnableGroup(int group, int enable);
  void ApplyGroupEnabling();
  void Enable(WORD id, int enable);
  int IsEnabled(WORD id);
  // The bindings of the eleven "継承→" boxes to the working record's flags.
  void BindInheritFlags();
  // Rows of a palette's names, keeping the entry shown (or else the stored one).
  void RefillNames(WORD id, int palette, int items);

  static const CTRLEVENT<cBlockDataPage> kEvents[14];

  cObjectEditModel<cEdBlock> m_Model;
  cKeptEdit<cEdBlock> m_Kept;
  cCheckedVector<cCond> m_CondWork;
  std::vector<cString> m_InheritNames, m_ItemNames;
  int m_nLastAction = -1;
  // Above 0 while the change handlers run together (cPaintHold).
  int m_nPaintHold = 0;

  cCtrlGroups<cComboCtrl<int8_t>, COMBODATA<int8_t>> m_Combo8;
  cCombo16Groups m_Combo16;
  cGraphicNumberGroups m_GraphicNo;
  cCtrlGroups<cEditValCtrl<int16_t>, EDITVALDATA<int16_t>> m_Edit16;
  cCtrlGroups<cEditValCtrl<int32_t>, EDITVALDATA<int32_t>> m_Edit32;
  cCtrlGroups<cCheckCtrl<int8_t>, CHECKDATA<int8_t>> m_Checks;
  cCtrlGroups<cCheckCtrl<int8_t>, CHECKDATA<int8_t>> m_InheritBoxes;
  cStringGroup m_Name;
  cListGroup<cCond> m_CondList;
  cCtrlGroups<cPictureCtrl, PICTUREDATA> m_Pictures;
  cCtrlGroups<cButtonCtrl, BUTTONDATA> m_Buttons;
  cStaticGroup m_Number;
};

class cBlockDataSheet : public cObjectDataSheet {
 public:
  // Registered with the owner's pointer to its sheet (`slot`); becomes the
  // open data sheet (g_pBlockSheet).
  cBlockDataSheet(cDialog* owner, cWindowList* windowList, cPropSheet** slot);
  ~cBlockDataSheet() override;

  // The page, the sheet with the title "ブロックデータ", the remembered tab.
  void Create();
  cCtrl* GetCondListCtrl() override;
  cBlockDataPage* GetPage() const { return m_lpPage; }

 private:
  cBlockDataPage* m_lpPage = nullptr;
};

// BuildObjectDataSheet and OpenObjectDataSheet (object_sheet_win.h) of this
// sheet and its record, g_pEditBlock.
cBlockDataSheet* BuildBlockDataSheet(cDialog* owner, cPropSheet** slot);
cBlockDataSheet* OpenBlockDataSheet(int mode, cEdBlock* record, int index, cDialog* owner, cPropSheet** slot);
