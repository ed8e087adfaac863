#pragma once
// The item data sheet ("アイテムデータ"): a modeless property sheet with two
// pages, tab "1" the basic page (dialog 202: inheritance, name, appearance
// conditions, start offsets, graphic) and tab "2" the effect page (dialog
// 203: giant size, pickup, sound and the effect commands run when the item
// is taken), editing one item definition as the edit mode says
// (object_edit.h). Both pages show the sheet's one working record: a page
// that is left stores its controls into it, a page that comes to the front
// shows it, and ← and → step both through the one palette copy.
#include <windows.h>

#include <vector>

#include "datamodel/item.h"
#include "editor/objects/item_rules.h"
#include "editor/objects/object_edit.h"
#include "editor/objects/object_sheet_win.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/check_track_ctrl.h"
#include "editor/toolkit/combo_ctrl.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "editor/toolkit/list_ctrl.h"
#include "editor/toolkit/prop_sheet.h"

class cItemDataSheet;

// The effect commands copied or cut on an effect page, for the next one.
extern cEdVector<cEdCommand> g_ItemEffectClipboard;

// What the two pages share: the working record of the sheet, the group
// enabling of their "継承→" boxes, stepping, apply and close.
class cItemPage : public cPropPage {
 public:
  cItemPage(WORD templateId, cItemDataSheet* sheet, const ITEMINHERITGROUP* groups, int groupCount, int firstGroup,
            cWindow* parent, cWindowList* windowList);

  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSetActive() override;
  int OnKillActive() override;
  void OnApply() override;

  // ← (-1) and → (+1) in modes 1 and 2.
  void StepRecord(int delta);
  cItemDataSheet* GetSheet() const { return m_lpSheet; }

 protected:
  cEdItem& Work();
  // The record shown anew: controls, enabling, the kind's ranges, "No.%d".
  virtual void ShowRecord();
  virtual void RunChangeHandlers() {}
  // The page's boxes bound to the record's flags (after the record changed).
  void BindInheritFlags();
  virtual void Enable(WORD id, int enable);
  int IsEnabled(WORD id);
  void EnableGroup(int group, int enable);
  void ApplyGroupEnabling();
  // Controls into the record, its inheritance applied, shown again.
  void Reapply();
  void OnInheritBox(int group);
  // Registers the boxes and the stepping controls; hides them outside the
  // palette modes.
  void InitCommon();
  int KeepEdited() override { return KeepRecordAsShown(m_Kept, *this, Work()); }

  cItemDataSheet* m_lpSheet;
  const ITEMINHERITGROUP* m_lpGroups;
  int m_nGroups;
  int m_nFirstGroup;
  cCtrlGroups<cCheckCtrl<int8_t>, CHECKDATA<int8_t>> m_InheritBoxes;
  cCtrlGroups<cButtonCtrl, BUTTONDATA> m_Buttons;
  cCtrlGroups<cPictureCtrl, PICTUREDATA> m_Pictures;
  cStaticGroup m_Number;
  cKeptEdit<cEdItem> m_Kept;
};

class cItemBasicPage : public cItemPage {
 public:
  cItemBasicPage(cItemDataSheet* sheet, cWindow* parent, cWindowList* windowList);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The two previews, as the controls show the item now.
  void OnPaint() override;

  cListCtrl<cCond>& GetCondList() { return m_CondList.m_Ctrl; }

 protected:
  void ShowRecord() override;
  void RunChangeHandlers() override;
  void Enable(WORD id, int enable) override;

 private:
  void OnInheritPalette();
  void OnGraphicKind();
  void OnMarkShow();
  void OnPickGraphic();
  void OnPickMark();
  void RefillInheritNames(int palette);

  cCheckedVector<cCond> m_CondWork;
  std::vector<cString> m_InheritNames;
  // Above 0 while the change handlers run together (cPaintHold).
  int m_nPaintHold = 0;
  cCtrlGroups<cComboCtrl<int8_t>, COMBODATA<int8_t>> m_Combo8;
  cCombo16Groups m_Combo16;
  cGraphicNumberGroups m_GraphicNo;
  cCtrlGroups<cEditValCtrl<int16_t>, EDITVALDATA<int16_t>> m_Edit16;
  cCtrlGroups<cEditValCtrl<int8_t>, EDITVALDATA<int8_t>> m_Edit8;
  cCtrlGroups<cCheckCtrl<int8_t>, CHECKDATA<int8_t>> m_Checks;
  cStringGroup m_Name;
  cListGroup<cCond> m_CondList;
};

class cItemEffectPage : public cItemPage {
 public:
  cItemEffectPage(cItemDataSheet* sheet, cWindow* parent, cWindowList* windowList);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  cListCtrl<cEdCommand>& GetEffectList() { return m_EffectList.m_Ctrl; }
  // The item-effect chooser on the selected row (insert 1: a fresh row);
  // its result, 1 after a kind dialog's OK.
  int RunChooser(int insert);
  void InsertEffect();
  void EditEffect();

 protected:
  void ShowRecord() override;

 private:
  cCheckedVector<cEdCommand> m_EffectWork;
  std::vector<cString> m_SoundNames;
  cCtrlGroups<cComboCtrl<int8_t>, COMBODATA<int8_t>> m_Combo8;
  cCombo16Groups m_Combo16;
  cCtrlGroups<cCheckCtrl<int8_t>, CHECKDATA<int8_t>> m_Checks;
  cListGroup<cEdCommand> m_EffectList;
};

class cItemDataSheet : public cObjectDataSheet {
 public:
  // Registered with the owner's pointer to its sheet (`slot`); becomes the
  // open data sheet (g_pItemSheet); takes the record the opener set.
  cItemDataSheet(cDialog* owner, cWindowList* windowList, cPropSheet** slot);
  ~cItemDataSheet() override;

  // The two pages, the sheet "アイテムデータ", the remembered tab.
  void Create();
  cCtrl* GetCondListCtrl() override;

  cObjectEditModel<cEdItem>& Model() { return m_Model; }
  cItemBasicPage* GetBasicPage() const { return m_lpBasic; }
  cItemEffectPage* GetEffectPage() const { return m_lpEffect; }

  // The first open page applies for the sheet, once per apply: the page in
  // front stores its controls, then the record is written as the mode says.
  void OnPageApply(const cItemPage* page);
  // Pages count themselves while open; the last to close ends the sheet's
  // edit: clipboards kept, the main window told.
  void OnPageOpened() { ++m_nOpenPages; }
  void OnPageClosed();
  // The page in front stores its controls into the working record.
  void StoreShownPage();

 private:
  cObjectEditModel<cEdItem> m_Model;
  cItemBasicPage* m_lpBasic = nullptr;
  cItemEffectPage* m_lpEffect = nullptr;
  int m_nOpenPages = 0;
};

// BuildObjectDataSheet and OpenObjectDataSheet (object_sheet_win.h) of this
// sheet and its record, g_pEditItem.
cItemDataSheet* BuildItemDataSheet(cDialog* owner, cPropSheet** slot);
cItemDataSheet* OpenItemDataSheet(int mode, cEdItem* record, int index, cDialog* owner, cPropSheet** slot);
