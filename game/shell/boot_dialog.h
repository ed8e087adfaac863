#pragma once
// The drawing-mode dialog of the start (dialog resource 103): Direct3D or
// DirectDraw, and whether to ask again, kept in user_data\Boot.dat; and the
// three small bound controls of the game's dialogs.
#include <windows.h>

#include "foundation/win/dialog.h"

enum {
  IDD_BOOT = 103,
  IDC_BOOT_PICTURE = 1075,
  IDC_BOOT_START = 1000,
  IDC_BOOT_CANCEL = 1001,
  IDC_BOOT_DIRECT3D = 1002,
  IDC_BOOT_DIRECTDRAW = 1003,
  IDC_BOOT_NO_DIALOG = 1004,
  IDC_BOOT_NOTE = 1005,
  IDC_BOOT_GROUP = 1006,
};

// A radio button that stands for one value of an int.
class cRadioCtrl : public cCtrl {
 public:
  cRadioCtrl() { m_nType = CTRL_BUTTON; }
  void Attach(cDialog* dialog, WORD id, int32_t* target, int32_t value);
  void DataToCtrl() override;
  void CtrlToData() override;

 private:
  int32_t* m_lpTarget = nullptr;
  int32_t m_nValue = 0;
};

// A check box on an int (nonzero = checked).
class cCheckCtrl : public cCtrl {
 public:
  cCheckCtrl() { m_nType = CTRL_CHECK; }
  void Attach(cDialog* dialog, WORD id, int32_t* target);
  void DataToCtrl() override;
  void CtrlToData() override;

 private:
  int32_t* m_lpTarget = nullptr;
};

// A text that the dialog changes (no data).
class cStaticCtrl : public cCtrl {
 public:
  cStaticCtrl() { m_nType = CTRL_STATIC; }
};

struct RADIODATA {
  WORD wID;
  int32_t* lpTarget;
  int32_t nValue;
};
struct CHECKDATA {
  WORD wID;
  int32_t* lpTarget;
};
struct STATICDATA {
  WORD wID;
};

class cBootDialog : public cDialog {
 public:
  cBootDialog();
  ~cBootDialog() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  cCheckCtrl* FindCheckCtrl(WORD id);
  cStaticCtrl* FindStaticCtrl(WORD id);

 private:
  void SetEnglishTexts();

  cCheckedVector<cCtrlGroup<cRadioCtrl, RADIODATA>> m_Radios;
  cCheckedVector<cCtrlGroup<cCheckCtrl, CHECKDATA>> m_Checks;
  cCheckedVector<cCtrlGroup<cStaticCtrl, STATICDATA>> m_Statics;
};

// Runs the dialog modally on the main window; IDOK after "Start" (the choice
// has been stored), 0 after "Cancel" or closing.
INT_PTR RunBootDialog();
