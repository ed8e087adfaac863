#pragma once
// The character data sheet ("キャラデータ"): a modeless property sheet of four
// pages (basic, graphic, ability, flows), editing one character definition as
// the edit mode says (object_edit.h): a placed character, a stage or common
// palette entry, or the project's default character. Each page edits its own
// working copy of the whole record and hands it to the others when it is
// left; the basic page holds the palette copy that ← and → step through and
// writes the record back on apply.
#include <windows.h>

#include <vector>

#include "datamodel/chara.h"
#include "editor/objects/chara_rules.h"
#include "editor/objects/chara_sheet_link.h"
#include "editor/objects/object_edit.h"
#include "editor/objects/object_sheet_win.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/check_track_ctrl.h"
#include "editor/toolkit/combo_ctrl.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "editor/toolkit/list_ctrl.h"
#include "editor/toolkit/prop_sheet.h"

enum eCharaPageNo { CHARA_PAGE_BASIC = 0, CHARA_PAGE_GRAPHIC = 1, CHARA_PAGE_ABILITY = 2, CHARA_PAGE_ACTION = 3 };

// What the basic, graphic and ability pages share: the working record and
// its bound controls, the "継承→" boxes of the page's groups, the controls
// only a player or only a computer has, stepping, the hand-over on leaving
// and the refresh on entering.
class cCharaPage : public cPropPage {
 public:
  cCharaPage(WORD templateId, int pageNo, const CHARAINHERITGROUP* groups, int groupCount, const CHARAROLECTRL* roles,
             int roleCount, cWindow* parent, cWindowList* windowList);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnSetActive() override;
  int OnKillActive() override;

  // The record into the working copy; the controls show it when the page is
  // next entered (at once when it is in front).
  void LoadRecord(const cEdChara& record);
  const cEdChara& GetRecord() const { return m_Model.m_Work; }
  int GetPageNo() const { return m_nPageNo; }
  // ← (-1) and → (+1) in modes 1 and 2.
  void StepRecord(int delta);
  const cGdiBitmap& GetPreview(int second) const;

 protected:
  // The page's own part of the initialisation, before the first refill.
  virtual void InitPage() {}
  // After the controls were filled from the working record.
  virtual void AfterRefill() {}
  // Every enabling that follows from the inherit boxes, the control and the
  // page's own switches, from what the controls show.
  virtual void RefreshEnabling();
  // The record the previews show: the working record with what the controls
  // show of its look.
  virtual cEdChara PreviewRecord() { return m_Model.m_Work; }
  // The control ("操作") the page's enabling follows.
  virtual int ShownControl() { return m_Model.m_Work.m_Operator; }
  // Whether the inherit boxes may be ticked at all.
  virtual int InheritBoxesUsable() { return m_Model.m_Work.m_InheritKind != INHERIT_NONE; }
  virtual void OnInheritBox(int group);
  // After a step: the page's lists and handlers.
  virtual void AfterStep() {}

  void Reapply();
  void Enable(WORD id, int enable);
  int IsEnabled(WORD id) const;
  int IsInherited(int group);
  void BindInheritFlags();
  void ShowNumber();

  template <class T>
  void AddCombo(cCtrlGroups<cComboCtrl<T>, COMBODATA<T>>& groups, WORD id, T* value, const char* const* rows,
                int offset = 0);
  template <class T>
  static void AddEdit(cCtrlGroups<cEditValCtrl<T>, EDITVALDATA<T>>& groups, WORD id, T* value, T min, T max,
                      WORD spin) {
    groups.emplace_back();
    groups.back().m_Data.Set(id, value, min, max, spin, T(1));
  }
  void AddCheck(WORD id, int8_t* value);
  void AddPicture(WORD id);
  int KeepEdited() override { return KeepRecordAsShown(m_Kept, *this, m_Model.m_Work); }

  int m_nPageNo;
  const CHARAINHERITGROUP* m_lpGroups;
  int m_nGroups;
  const CHARAROLECTRL* m_lpRoles;
  int m_nRoles;
  cObjectEditModel<cEdChara> m_Model;
  cKeptEdit<cEdChara> m_Kept;

  cCtrlGroups<cComboCtrl<int8_t>, COMBODATA<int8_t>> m_Combo8;
  cCombo16Groups m_Combo16;
  cCtrlGroups<cEditValCtrl<int8_t>, EDITVALDATA<int8_t>> m_Edit8;
  cCtrlGroups<cEditValCtrl<int16_t>, EDITVALDATA<int16_t>> m_Edit16;
  cCtrlGroups<cEditValCtrl<int32_t>, EDITVALDATA<int32_t>> m_Edit32;
  // The graphic page's graphic number; empty on the other pages.
  cGraphicNumberGroups m_GraphicNo;
  cCtrlGroups<cCheckCtrl<int8_t>, CHECKDATA<int8_t>> m_Checks;
  cCtrlGroups<cCheckCtrl<int8_t>, CHECKDATA<int8_t>> m_InheritBoxes;
  cCtrlGroups<cPictureCtrl, PICTUREDATA> m_Pictures;
  cCtrlGroups<cButtonCtrl, BUTTONDATA> m_Buttons;
  cStaticGroup m_Number;
};

// Page 1 (dialog 140): inheritance, name, control, faction, ID, appearance
// conditions, facing, clones and start offsets.
class cCharaBasicPage : public cCharaPage {
 public:
  // Takes the record the opener set, and in modes 1 and 2 a copy of the
  // palette it belongs to.
  cCharaBasicPage(cWindow* parent, cWindowList* windowList);

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSetActive() override;
  void OnApply() override;

  cListCtrl<cCond>& GetCondList() { return m_CondList.m_Ctrl; }
  const cObjectEditModel<cEdChara>& GetModel() const { return m_Model; }
  cCheckedVector<cEdChara>* GetPaletteCopy() { return m_Model.IsPaletteMode() ? &m_Model.m_PaletteCopy : nullptr; }
  // Another page stepped to this entry.
  void FollowStep(int index) { m_Model.Follow(index); }

 protected:
  void InitPage() override;
  void RefreshEnabling() override;
  cEdChara PreviewRecord() override;
  int ShownControl() override;
  void AfterStep() override;

 private:
  void OnInheritPalette();
  void RefillInheritNames();
  // The working record's inherit source, checked against the mode and applied.
  void TakeSource();

  cCheckedVector<cCond> m_CondWork;
  std::vector<cString> m_InheritNames;
  cStringGroup m_Name;
  cListGroup<cCond> m_CondList;
};

// Page 2 (dialog 200): graphic, animation set, Z, effects, emblem, flight,
// invincibility, block, giant size, scroll sync and sight.
class cCharaGraphicPage : public cCharaPage {
 public:
  cCharaGraphicPage(cWindow* parent, cWindowList* windowList);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  void AfterRefill() override;
  void RefreshEnabling() override;
  cEdChara PreviewRecord() override;

 private:
  // The number and shift ranges of the graphic kind shown.
  void SetGraphicRanges();
  void PickCell(WORD edit, int sheet);

  std::vector<cString> m_AnimeNames, m_CharaEffectNames;
};

// Page 3 (dialog 143): strength, body attack, movement, action condition,
// group and rewards.
class cCharaAbilityPage : public cCharaPage {
 public:
  cCharaAbilityPage(cWindow* parent, cWindowList* windowList);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  void RefreshEnabling() override;

 private:
  std::vector<cString> m_EffectNames;
};

class cCharaDataSheet : public cObjectDataSheet {
 public:
  // Registered with the owner's pointer to its sheet (`slot`); becomes the
  // open data sheet (g_pCharaSheet).
  cCharaDataSheet(cDialog* owner, cWindowList* windowList, cPropSheet** slot);
  ~cCharaDataSheet() override;

  // The four pages in tab order, the sheet titled "キャラデータ", the tab of
  // the last apply or cancel in front.
  void Create();
  cCtrl* GetCondListCtrl() override;

  // The record into every page but the source (CHARA_PAGE_*).
  void SetRecord(const cEdChara& record, int source);
  cCharaBasicPage* GetBasicPage() const { return m_lpBasic; }
  cCharaPage* GetPage(int pageNo) const;
  cPropPage* GetActionPage() const { return m_lpAction; }

 private:
  cCharaBasicPage* m_lpBasic = nullptr;
  cCharaGraphicPage* m_lpGraphic = nullptr;
  cCharaAbilityPage* m_lpAbility = nullptr;
  cPropPage* m_lpAction = nullptr;
  // The entry of the last hand-over from the basic, graphic or ability
  // page, against which the flows page's hand-over is judged.
  int m_nHandedIndex = -1;
};

// BuildObjectDataSheet and OpenObjectDataSheet (object_sheet_win.h) of this
// sheet and its record, g_pEditChara.
cCharaDataSheet* BuildCharaDataSheet(cDialog* owner, cPropSheet** slot);
cCharaDataSheet* OpenCharaDataSheet(int mode, cEdChara* record, int index, cDialog* owner, cPropSheet** slot);
