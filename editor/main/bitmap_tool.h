#pragma once
// cBitmapConvertDialog: the bitmap conversion tool (dialog 188). The author
// lists 256-colour BMP files (chosen, or dropped as files and folders), sets
// the transparent and line colours and the output folder, which the editor
// configuration keeps, and converts the list (bitmap_convert.h).
#include <windows.h>

#include <shellapi.h>

#include <vector>

#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/check_track_ctrl.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "editor/toolkit/list_ctrl.h"
#include "foundation/str.h"
#include "foundation/win/dialog.h"

class cBitmapConvertDialog : public cDialog {
 public:
  cBitmapConvertDialog(cWindow* owner, cWindowList* windowList);
  ~cBitmapConvertDialog() override { Destroy(); }

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  void UpdateEnables();
  // Paths into the list: each made relative to the project folder where it
  // can be (dropped ones must), a folder's BMP files in its place.
  void AddFiles(const std::vector<cString>& paths, int dropped);
  // Converts every listed file; the number converted.
  int ConvertAll();
  const cCheckedVector<cString>& GetFiles() const { return m_Files; }

 private:
  void ChooseFiles();
  void ChooseFolder();
  cListCtrl<cString>& List() { return m_List.m_Ctrl; }

  cCheckedVector<cString> m_Files;
  int m_bConverting = 0;
  cListGroup<cString> m_List;
  cCtrlGroups<cCheckCtrl<int32_t>, CHECKDATA<int32_t>> m_Checks;
  cCtrlGroups<cEditValCtrl<int32_t>, EDITVALDATA<int32_t>> m_Values;
  cStringGroup m_Folder;
  cCtrlGroups<cButtonCtrl, BUTTONDATA> m_Buttons;
};
