#pragma once
// The small dialogs that many editor windows share: the value input (one
// whole number within a range), the string input (one text) and the wait
// message shown while the editor loads or saves. One value or string input
// and one wait window exist at a time; their openers own them.
#include <windows.h>

#include <memory>
#include <string>

#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "editor/toolkit/modal_scope_win.h"
#include "foundation/str.h"
#include "foundation/win/dialog.h"

// Where a small dialog opens: the framework's default place, a screen
// position, or beside a window's control.
struct cDialogPlacement {
  int bAt = 0;
  int x = 0, y = 0;
  cWindow* lpWindow = nullptr;
  cCtrl* lpCtrl = nullptr;
  void ApplyTo(cWindow& dialog) const;
};

// The value and the string input: a caption and one bound edit (1003) whose
// whole text comes selected; OK stores it into the caller's variable, Cancel,
// Escape and the close box leave the variable as it was.
class cInputDialog : public cDialog {
 public:
  cInputDialog(WORD templateId, cWindow* owner, cWindowList* windowList, const char* caption,
               const cDialogPlacement& place);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  cString m_strCaption;

 protected:
  virtual void RegisterInput() = 0;
};

class cValueInputDialog : public cInputDialog {
 public:
  cValueInputDialog(cWindow* owner, cWindowList* windowList, int* value, int min, int max, const char* caption,
                    const cDialogPlacement& place = cDialogPlacement());
  cValueInputDialog(cWindow* owner, cWindowList* windowList, int* value, int min, int max, const char* caption,
                    int x, int y);
  cValueInputDialog(cWindow* owner, cWindowList* windowList, int* value, int min, int max, const char* caption,
                    cWindow* placeWindow, cCtrl* placeCtrl);

 private:
  void RegisterInput() override { RegisterCtrl(m_Value); }
  cEditValGroup<int> m_Value;
};

class cStringInputDialog : public cInputDialog {
 public:
  cStringInputDialog(cWindow* owner, cWindowList* windowList, cString* text, int maxLength, int fullWidth,
                     const char* caption, const cDialogPlacement& place = cDialogPlacement());
  cStringInputDialog(cWindow* owner, cWindowList* windowList, cString* text, int maxLength, int fullWidth,
                     const char* caption, int x, int y);
  cStringInputDialog(cWindow* owner, cWindowList* windowList, cString* text, int maxLength, int fullWidth,
                     const char* caption, cWindow* placeWindow, cCtrl* placeCtrl);

 private:
  void RegisterInput() override { RegisterCtrl(m_Text); }
  cStringGroup m_Text;
};

class cWaitMessageDialog : public cDialog {
 public:
  cWaitMessageDialog(cWindow* owner, cWindowList* windowList, const char* message, const char* caption);
  cWaitMessageDialog(cWindow* owner, cWindowList* windowList, const char* message, const char* caption, int x,
                     int y);
  cWaitMessageDialog(cWindow* owner, cWindowList* windowList, const char* message, const char* caption,
                     cWindow* placeWindow, cCtrl* placeCtrl);
  ~cWaitMessageDialog() override { Destroy(); }

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Writes the message into its text item.
  void ShowMessage();
  // The editor's other windows held as a box holds them, from before the
  // window shows until it has gone, when the window that had the activation
  // takes it back: the wait window's end left none active, and after Save As
  // F5, Ctrl+S and Ctrl+Z went nowhere until the author clicked.
  void HoldOthers();

  cString m_strCaption;
  cString m_strMessage;

 private:
  std::unique_ptr<cModalScope> m_pHold;
};

// The live value or string input, and the live wait window (null: none).
extern cDialog* g_pInputDialog;
extern cWaitMessageDialog* g_pWaitMessage;

// 1 when the author confirmed with OK (the value then within min..max);
// 0 otherwise, the value as it was.
int InputValueAt(cWindow* owner, cWindowList* windowList, int* value, int min, int max, const char* caption, int x,
                 int y);
int InputValue(cWindow* owner, cWindowList* windowList, int* value, int min, int max, const char* caption,
               cWindow* placeWindow, cCtrl* placeCtrl);
int InputString(cWindow* owner, cWindowList* windowList, cString* text, int maxLength, int fullWidth,
                const char* caption, cWindow* placeWindow, cCtrl* placeCtrl);

// The wait window with the message, the editor's other windows disabled
// meanwhile, and the wait cursor when asked.
void OpenWaitMessage(cWindow* owner, cWindowList* windowList, const char* message, const char* caption,
                     cWindow* placeWindow, cCtrl* placeCtrl, int waitCursor);
void OpenWaitMessage(cWindow* owner, cWindowList* windowList, const char* message, const char* caption,
                     int waitCursor);
void OpenWaitMessageAt(cWindow* owner, cWindowList* windowList, const char* message, const char* caption, int x,
                       int y, int waitCursor);
void CloseWaitMessage();
