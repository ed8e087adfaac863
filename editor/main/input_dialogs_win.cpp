/*
 * Runs the small shared dialogs: modal inputs for one number or one text, and a modeless wait
 * window. An input opener goes through RunInput, which builds the dialog, waits for its end,
 * deletes it and reports whether it was confirmed; the value itself travels through the variable
 * bound in the constructor. A wait window is opened by OpenWaitMessage or OpenWaitMessageAt and
 * stays until CloseWaitMessage or the next opening deletes it. One global pointer for each sort
 * holds the live dialog.
 */
#include "editor/main/input_dialogs.h"

#include <new>

#include "editor/toolkit/file_helpers_win.h"
#include "foundation/msgbox.h"

// Owned by RunInput, and set only while an input runs.
cDialog* g_pInputDialog = nullptr;
// Owned by the open and close functions at the end; closing the window by its close box does not
// delete the object.
cWaitMessageDialog* g_pWaitMessage = nullptr;

namespace {
constexpr WORD kDlgValueInput = 101;
constexpr WORD kDlgStringInput = 102;
constexpr WORD kDlgWaitMessage = 132;
constexpr WORD kIdEdit = 1003;
constexpr WORD kIdSpin = 1011;
constexpr WORD kIdOk = 1000;
constexpr WORD kIdCancel = 1001;
constexpr WORD kIdMessage = 1017;

// OK stores the bound value; Cancel, Escape and the close box leave it.
void EndInput(cDialog& dialog, WPARAM wParam) {
  // The buttons have their own numbers, but the keyboard brings the standard ones: Escape arrives
  // as IDCANCEL, and Enter as IDOK where no default button is set. Both pairs must therefore be
  // served.
  switch (LOWORD(wParam)) {
    case kIdOk:
    case IDOK:
      // The edit has to be read before Close ends the dialog. The 1 is the result that RunInput
      // takes for a confirmation.
      dialog.CtrlsToData();
      dialog.Close(1);
      break;
    case kIdCancel:
    case IDCANCEL:
      dialog.Close(0);
      break;
    default:
      break;
  }
}

// The edit's whole text selected, so that typing replaces it.
void FocusWholeText(HWND dialog) {
  HWND edit = GetDlgItem(dialog, kIdEdit);
  if (!edit) return;
  SendMessageA(edit, EM_SETSEL, 0, 99);
  // Posted, so that the focus moves only when the message loop runs, after the initialisation has
  // returned. TRUE says that wParam is the control's handle; unlike a bare SetFocus this message
  // also keeps the dialog's default button right.
  PostMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
}

// Runs an input dialog as the one live input; its result.
template <class D, class... A>
int RunInput(A&&... args) {
  // An input still open from before is deleted first, which keeps it to one at a time.
  DeleteOwned(g_pInputDialog);
  D* dialog = new (std::nothrow) D(std::forward<A>(args)...);
  if (!dialog) {
    OutOfMemory();
    return 0;
  }
  // Set before the modal loop starts, as the loop dispatches messages to other code that may look
  // for the live input.
  g_pInputDialog = dialog;
  // Returns only when the dialog has ended; the arguments' variables need to live until then.
  const int result = static_cast<int>(dialog->DoModal(0));
  DeleteOwned(g_pInputDialog);
  // Any result but 1, a failed opening included, counts as not confirmed.
  return result == 1 ? 1 : 0;
}
}  // namespace

// The position and the owner are set independently of each other, and a control goes before a
// window when both are given. A default placement changes nothing and leaves the framework's own
// place.
void cDialogPlacement::ApplyTo(cWindow& dialog) const {
  if (bAt) dialog.SetInitialPos(x, y);
  if (lpCtrl)
    dialog.SetPlaceOwner(lpCtrl, 0);
  else if (lpWindow)
    dialog.SetPlaceOwner(lpWindow, 0);
}

// ---- value and string input

cInputDialog::cInputDialog(WORD templateId, cWindow* owner, cWindowList* windowList, const char* caption,
                           const cDialogPlacement& place)
    : cDialog(templateId, owner, 1, windowList), m_strCaption(caption) {
  // Applied in the constructor, before there is a window, so the placement is known when the
  // dialog is created.
  place.ApplyTo(*this);
}

// The order matters: the edit is registered, then filled from the caller's variable, and only then
// is its text selected. The dialog is marked as initialised last, when its contents are complete.
void cInputDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  SetWindowTextA(m_hWnd, m_strCaption.c_str());
  // Called here and not in the constructor: the derived class's override and its bound member do
  // not exist yet while the base is being built.
  RegisterInput();
  DataToCtrls();
  FocusWholeText(m_hWnd);
  SetInitialised(1);
}

void cInputDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  EndInput(*this, wParam);
}

// The close box ends the input with 0, as Cancel does, so the bound variable is not written.
int cInputDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  if (message != WM_CLOSE) return handled;
  Close(0);
  return 1;
}

cValueInputDialog::cValueInputDialog(cWindow* owner, cWindowList* windowList, int* value, int min, int max,
                                     const char* caption, const cDialogPlacement& place)
    : cInputDialog(kDlgValueInput, owner, windowList, caption, place) {
  // Binds the caller's variable, its limits and the spin control to the edit. Nothing is shown
  // until DataToCtrls, and nothing is stored until OK calls CtrlsToData.
  m_Value.m_Data.Set(kIdEdit, value, min, max, kIdSpin, 1);
}

// The leading 1 turns the screen position on; the window and control stay null.
cValueInputDialog::cValueInputDialog(cWindow* owner, cWindowList* windowList, int* value, int min, int max,
                                     const char* caption, int x, int y)
    : cValueInputDialog(owner, windowList, value, min, max, caption, cDialogPlacement{1, x, y}) {}

// The leading 0 leaves the position unused, so the two pointers alone decide the place.
cValueInputDialog::cValueInputDialog(cWindow* owner, cWindowList* windowList, int* value, int min, int max,
                                     const char* caption, cWindow* placeWindow, cCtrl* placeCtrl)
    : cValueInputDialog(owner, windowList, value, min, max, caption,
                        cDialogPlacement{0, 0, 0, placeWindow, placeCtrl}) {}

cStringInputDialog::cStringInputDialog(cWindow* owner, cWindowList* windowList, cString* text, int maxLength,
                                       int fullWidth, const char* caption, const cDialogPlacement& place)
    : cInputDialog(kDlgStringInput, owner, windowList, caption, place) {
  m_Text.m_Data.Set(kIdEdit, text, maxLength, fullWidth);
}

cStringInputDialog::cStringInputDialog(cWindow* owner, cWindowList* windowList, cString* text, int maxLength,
                                       int fullWidth, const char* caption, int x, int y)
    : cStringInputDialog(owner, windowList, text, maxLength, fullWidth, caption, cDialogPlacement{1, x, y}) {}

cStringInputDialog::cStringInputDialog(cWindow* owner, cWindowList* windowList, cString* text, int maxLength,
                                       int fullWidth, const char* caption, cWindow* placeWindow, cCtrl* placeCtrl)
    : cStringInputDialog(owner, windowList, text, maxLength, fullWidth, caption,
                         cDialogPlacement{0, 0, 0, placeWindow, placeCtrl}) {}

// ---- wait message

cWaitMessageDialog::cWaitMessageDialog(cWindow* owner, cWindowList* windowList, const char* message,
                                       const char* caption)
    : cDialog(kDlgWaitMessage, owner, 1, windowList), m_strCaption(caption), m_strMessage(message) {}

cWaitMessageDialog::cWaitMessageDialog(cWindow* owner, cWindowList* windowList, const char* message,
                                       const char* caption, int x, int y)
    : cWaitMessageDialog(owner, windowList, message, caption) {
  cDialogPlacement{1, x, y}.ApplyTo(*this);
}

cWaitMessageDialog::cWaitMessageDialog(cWindow* owner, cWindowList* windowList, const char* message,
                                       const char* caption, cWindow* placeWindow, cCtrl* placeCtrl)
    : cWaitMessageDialog(owner, windowList, message, caption) {
  cDialogPlacement{0, 0, 0, placeWindow, placeCtrl}.ApplyTo(*this);
}

void cWaitMessageDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  SetWindowTextA(m_hWnd, m_strCaption.c_str());
  ShowMessage();
  SetInitialised(1);
}

// Does nothing while there is no window. The text is read from m_strMessage at each call, so a
// changed message is shown by calling it again.
void cWaitMessageDialog::ShowMessage() {
  if (m_hWnd) SetDlgItemTextA(m_hWnd, kIdMessage, m_strMessage.c_str());
}

// The hold ends with this object: the destructor's body destroys the window first, and the member
// is released after it. If memory runs out the pointer stays null and the wait window appears
// without a hold.
void cWaitMessageDialog::HoldOthers() {
  // The window has no modal loop to disable its owner: every window is held.
  m_pHold.reset(new (std::nothrow) cModalScope(nullptr));
}

// The close box closes the window only; the object, and the hold with it, lasts until the global
// pointer is deleted.
int cWaitMessageDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  if (message != WM_CLOSE) return handled;
  Close(0);
  return 1;
}

// ---- openers

int InputValueAt(cWindow* owner, cWindowList* windowList, int* value, int min, int max, const char* caption, int x,
                 int y) {
  return RunInput<cValueInputDialog>(owner, windowList, value, min, max, caption, x, y);
}

int InputValue(cWindow* owner, cWindowList* windowList, int* value, int min, int max, const char* caption,
               cWindow* placeWindow, cCtrl* placeCtrl) {
  return RunInput<cValueInputDialog>(owner, windowList, value, min, max, caption, placeWindow, placeCtrl);
}

int InputString(cWindow* owner, cWindowList* windowList, cString* text, int maxLength, int fullWidth,
                const char* caption, cWindow* placeWindow, cCtrl* placeCtrl) {
  return RunInput<cStringInputDialog>(owner, windowList, text, maxLength, fullWidth, caption, placeWindow,
                                      placeCtrl);
}

namespace {
// Takes over the dialog, which is null when its allocation failed; the work then goes on without a
// wait window.
void ShowWait(cWaitMessageDialog* dialog, int waitCursor) {
  if (!dialog) {
    OutOfMemory();
    return;
  }
  g_pWaitMessage = dialog;
  // Before CreateModeless, so that the hold begins while the earlier window still has the
  // activation.
  dialog->HoldOthers();
  dialog->CreateModeless(0, SW_SHOW);
  // Shown at once, before the work it announces holds the thread.
  dialog->ShowMessage();
  // UpdateWindow has the window painted at once; a paint message left to the queue would wait
  // until the work is over.
  if (dialog->GetHwnd()) UpdateWindow(dialog->GetHwnd());
  if (waitCursor) SetWaitCursor();
}
}  // namespace

void OpenWaitMessage(cWindow* owner, cWindowList* windowList, const char* message, const char* caption,
                     cWindow* placeWindow, cCtrl* placeCtrl, int waitCursor) {
  // The earlier wait window goes before the new one is built, so its hold is released before the
  // next is taken.
  DeleteOwned(g_pWaitMessage);
  ShowWait(new (std::nothrow) cWaitMessageDialog(owner, windowList, message, caption, placeWindow, placeCtrl),
           waitCursor);
}

void OpenWaitMessage(cWindow* owner, cWindowList* windowList, const char* message, const char* caption,
                     int waitCursor) {
  DeleteOwned(g_pWaitMessage);
  ShowWait(new (std::nothrow) cWaitMessageDialog(owner, windowList, message, caption), waitCursor);
}

void OpenWaitMessageAt(cWindow* owner, cWindowList* windowList, const char* message, const char* caption, int x,
                       int y, int waitCursor) {
  DeleteOwned(g_pWaitMessage);
  ShowWait(new (std::nothrow) cWaitMessageDialog(owner, windowList, message, caption, x, y), waitCursor);
}

// Ends the wait and brings the arrow back, whether or not the opening asked for the wait cursor.
void CloseWaitMessage() {
  DeleteOwned(g_pWaitMessage);
  SetArrowCursor();
}
