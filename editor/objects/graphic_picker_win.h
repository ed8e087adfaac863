#pragma once
// cGraphicPickerDialog (dialog 276, "グラフィック"): one of the five composed
// palette images, from which the author picks a 32 x 32 cell with the mouse
// (or the arrow keys and Enter). Every "一覧" button beside a graphic or
// mark number opens it through PickGraphic or OpenGraphicPicker.
#include <windows.h>

#include <cstdint>

#include "foundation/win/dialog.h"

class cGraphicPickerDialog : public cDialog {
 public:
  // `sheet` 0..4 (ePickerSheet); the picked cell goes to *result.
  cGraphicPickerDialog(cWindow* parent, cWindowList* windowList, cCtrl* ownerCtrl, int sheet, int16_t* result);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  int GetCell() const { return m_nCell; }
  const cGdiBitmap& GetSurface() const { return m_Sheet.m_Ctrl.m_Surface; }

 private:
  void Pick(int cell);
  void MoveCell(int key);

  int m_nSheet = 0;
  int16_t* m_lpResult = nullptr;
  // The cell under the mouse, or the one the arrow keys reached.
  int m_nCell = 0;
  cPictureGroup m_Sheet;
};

// The picker for a graphic kind of the data pages (eGraphicKind): 1 when a
// cell was picked into *result. "専用bmp" has no picker: 0 at once.
int PickGraphic(int16_t* result, int kind, cWindow* parent, cCtrl* ownerCtrl);
// The picker on an image 0..4, run modally beside the owner control: 1 when a
// cell was picked into *result, 0 when it was closed (the result unchanged).
int OpenGraphicPicker(int16_t* result, int sheet, cWindow* parent, cCtrl* ownerCtrl);
