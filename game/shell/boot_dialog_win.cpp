/*
 * Shows the start dialog and moves the drawing mode and the "do not ask" choice between g_BootData
 * and its controls. The constructor only lists which control belongs to which field; the controls
 * are attached and filled when the window is initialised. "Start" copies them back, saves the data
 * and closes with IDOK, while the other ways out close with 0 and leave g_BootData as it was.
 * RunBootDialog owns the dialog object for the whole of this.
 */
#include "game/shell/boot_dialog.h"

#include <new>

#include "datamodel/project_paths.h"
#include "datamodel/system_data.h"
#include "foundation/msgbox.h"
#include "game/shell/game_window.h"
#include "game/shell/player_files.h"
#include "game/shell/system_ini.h"
#include "foundation/safe_save.h"

void cRadioCtrl::Attach(cDialog* dialog, WORD id, int32_t* target, int32_t value) {
  cCtrl::Attach(dialog, id);
  m_lpTarget = target;
  m_nValue = value;
}

void cRadioCtrl::DataToCtrl() {
  // Each button compares the shared int with its own value, so a stored value that matches neither
  // button leaves both unchecked.
  if (m_hWnd && m_lpTarget)
    SendMessageA(m_hWnd, BM_SETCHECK, *m_lpTarget == m_nValue ? BST_CHECKED : BST_UNCHECKED, 0);
}

void cRadioCtrl::CtrlToData() {
  // Only the checked button writes. If an unchecked one wrote too, the result would depend on the
  // order in which the controls are read.
  if (m_hWnd && m_lpTarget && SendMessageA(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED) *m_lpTarget = m_nValue;
}

void cCheckCtrl::Attach(cDialog* dialog, WORD id, int32_t* target) {
  cCtrl::Attach(dialog, id);
  m_lpTarget = target;
}

void cCheckCtrl::DataToCtrl() {
  if (m_hWnd && m_lpTarget) SendMessageA(m_hWnd, BM_SETCHECK, *m_lpTarget ? BST_CHECKED : BST_UNCHECKED, 0);
}

void cCheckCtrl::CtrlToData() {
  // Any nonzero value shows as checked but comes back as 1, so a stored 5 turns into 1 after
  // "Start".
  if (m_hWnd && m_lpTarget) *m_lpTarget = SendMessageA(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

cBootDialog::cBootDialog() {
  Init(IDD_BOOT, &g_GameWindow, 0, &g_WindowList);
  // Both buttons share one target: 1 stands for Direct3D, 0 for DirectDraw.
  m_Radios.push_back({{}, {IDC_BOOT_DIRECT3D, &g_BootData.m_nDrawMode, 1}});
  m_Radios.push_back({{}, {IDC_BOOT_DIRECTDRAW, &g_BootData.m_nDrawMode, 0}});
  m_Checks.push_back({{}, {IDC_BOOT_NO_DIALOG, &g_BootData.m_bNoBootDialog}});
  m_Statics.push_back({{}, {IDC_BOOT_NOTE}});
}

cBootDialog::~cBootDialog() {
  if (!m_hWnd) return;
  Close(0);
  // Asking Contains first keeps a dialog that has already left the list from being reported as a
  // failure.
  if (m_lpWindowList && m_lpWindowList->Contains(this) && !m_lpWindowList->Remove(this))
    ErrorBoxF("ウインドウの破棄に失敗！");
}

void cBootDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  // Centred on the 640 x 480 client area; the pointer rests on "Start".
  POINT client = {0, 0};
  ClientToScreen(g_GameWindow.GetHwnd(), &client);
  const int x = client.x + 133, y = client.y + 104;
  // The zero sizes are ignored because of SWP_NOSIZE; only the position changes.
  SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetCursorPos(x + 181, y + 198);
  SetWindowTextA(m_hWnd, g_SystemData.m_GameTitle.c_str());
  for (auto& r : m_Radios) {
    // The registered addresses point into the vectors, so these must not grow after this point.
    r.m_Ctrl.Attach(this, r.m_Data.wID, r.m_Data.lpTarget, r.m_Data.nValue);
    RegisterCtrl(&r.m_Ctrl);
  }
  for (auto& c : m_Checks) {
    c.m_Ctrl.Attach(this, c.m_Data.wID, c.m_Data.lpTarget);
    RegisterCtrl(&c.m_Ctrl);
  }
  for (auto& s : m_Statics) {
    s.m_Ctrl.Attach(this, s.m_Data.wID);
    RegisterCtrl(&s.m_Ctrl);
  }
  // Has to follow the registration, since the values are shown through the attached controls.
  DataToCtrls();
  if (g_SystemIni.m_nEnglish == 1) SetEnglishTexts();
}

void cBootDialog::SetEnglishTexts() {
  SetDlgItemTextA(m_hWnd, IDC_BOOT_GROUP, "Drawing mode");
  SetDlgItemTextA(m_hWnd, IDC_BOOT_START, "Start");
  SetDlgItemTextA(m_hWnd, IDC_BOOT_CANCEL, "Cancel");
  if (cStaticCtrl* note = FindStaticCtrl(IDC_BOOT_NOTE)) note->SetText("Configure the detail settings at \"System.ini\".");
  if (cCheckCtrl* check = FindCheckCtrl(IDC_BOOT_NO_DIALOG)) check->SetText("Do not ask this dialog again");
}

// A miss is reported and gives null, so callers test the pointer before using it.
cCheckCtrl* cBootDialog::FindCheckCtrl(WORD id) {
  for (auto& c : m_Checks)
    if (c.m_Ctrl.GetId() == id) return &c.m_Ctrl;
  ReportMissingCtrl(id);
  return nullptr;
}

cStaticCtrl* cBootDialog::FindStaticCtrl(WORD id) {
  for (auto& s : m_Statics)
    if (s.m_Ctrl.GetId() == id) return &s.m_Ctrl;
  ReportMissingCtrl(id);
  return nullptr;
}

void cBootDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_BOOT_START:
      // The controls must be read before the save, or the old choice would be written.
      CtrlsToData();
      // A failed write is not reported: the choice still holds for this run.
      SaveBootData(g_BootData, ProjectPaths[kPathBoot].c_str());
      Close(IDOK);
      break;
    case IDC_BOOT_CANCEL: Close(0); break;
    default: break;
  }
}

int cBootDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The default handling runs first for every message; closing the window then ends like "Cancel".
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  if (message == WM_DESTROY) return 1;
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled;
}

INT_PTR RunBootDialog() {
  cBootDialog* dialog = new (std::nothrow) cBootDialog;
  if (!dialog) {
    OutOfMemory();
    // Running out of memory gives the caller the same 0 as "Cancel".
    return 0;
  }
  const INT_PTR result = dialog->DoModal(0);
  delete dialog;
  return result;
}
