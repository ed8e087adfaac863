#pragma once
// Tabs 2 and 3 of the database window: the special character bitmaps (a
// bitmap of a character's own, giant characters of several cells among them)
// and the sword types (a bitmap for each facing and the positions of a
// swing), with the dialog of one sword position.
#include "editor/project/db_page_win.h"

class cSwordPositionDialog;

class cBmpCharaExcPage : public cDbPage<cDbBmpCharaExc> {
 public:
  cBmpCharaExcPage(cWindow* parent, cWindowList* windowList);
  // The table, then the editor's special bitmaps made again from it, even
  // while the page was never shown.
  void WriteBack() override;
  void UpdateEnables();

 protected:
  void AfterCommandRule() override { UpdateEnables(); }
  int OnPageCommand(WPARAM wParam) override;

 private:
  std::vector<cString> m_SizeRows;
};

class cSwordTypePage : public cDbPage<cDbSwordType> {
 public:
  cSwordTypePage(cWindow* parent, cWindowList* windowList);
  void UpdateEnables() { ApplyNameFromFile(1208); }
  cListCtrl<cDbSwordPosition>& Positions() { return m_Positions.List(); }

 protected:
  void AfterCommandRule() override { UpdateEnables(); }
  void RegisterSubLists() override { m_Positions.Register(*this); }
  int OnPageCommand(WPARAM wParam) override;
  void OpenListPopup() override { TrackListPopup(*this, m_List.m_Ctrl, m_Positions.List()); }

 private:
  cDbPartList<cDbSwordPosition, cSwordPositionDialog> m_Positions;
};

// One position of the sword type page's current record.
class cSwordPositionDialog : public cDbItemDialog {
 public:
  cSwordPositionDialog(WORD templateId, cWindow* parent, int createKind, cWindowList* windowList, cCtrl* anchor,
                       int centre);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<cString> m_DirectionRows;
  cComboGroup<int32_t> m_Direction;
  cCheckGroup<int32_t> m_FlipX, m_FlipY;
  cCheckedVector<cEditValGroup<int32_t>> m_Values;
};
