#pragma once
// The ranking name dialog (dialog resource 102): a three-character name typed
// for the ranking entry of a cleared stage or for the options' fixed name.
#include <windows.h>

#include <string>

#include "foundation/win/dialog.h"

enum {
  IDD_NAME_ENTRY = 102,
  IDC_NAME_PICTURE = 1075,
  IDC_NAME_OK = 1000,
  IDC_NAME_CLOSE = 1001,
  IDC_NAME_EDIT = 1003,
  IDC_NAME_LABEL = 1007,
};

// Where the dialog stands: (240, 220) on the screen, or from the main
// window's client origin when the game runs in a window.
constexpr int kNameEntryX = 240, kNameEntryY = 220;

class cNameEntryDialog : public cDialog {
 public:
  // `name` is the name edited; OK stores the edit's text into it.
  cNameEntryDialog(cWindow* owner, cWindowList* windowList, std::string* name, int windowed, int english);
  ~cNameEntryDialog() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  cCtrlGroups<cStringCtrl, STRINGDATA> m_Strings;
  int m_bWindowed;
  int m_bEnglish;
};

// Runs the dialog modally on `owner`; IDOK when the name was stored.
INT_PTR RunNameEntryDialog(cWindow* owner, cWindowList* windowList, std::string* name, int windowed, int english);
