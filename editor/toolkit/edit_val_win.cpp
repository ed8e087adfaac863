/*
 * Runs a numeric edit item under a window procedure of its own and gives the old one back
 * afterwards. Subclass links the window to its control through a property; EditValProc looks the
 * control up there, filters typed characters and passes the rest to the previous procedure.
 * Input-method results are sent again as WM_CHAR, so they meet the same filter. A non-null
 * m_lpfnOldProc marks the item as subclassed.
 */
#include <windows.h>

#include <imm.h>

#include "editor/toolkit/edit_val_ctrl.h"

const char kEditValProp[] = "CTRL_EDITVAL_CLASS";

cEditValBase& cEditValBase::operator=(const cEditValBase& other) {
  if (this == &other) return *this;
  // Done before the base assignment, while m_hWnd still names the item this object subclassed.
  Unsubclass();
  cEditCtrl::operator=(other);
  m_lpfnOldProc = nullptr;
  return *this;
}

cEditValBase::~cEditValBase() { Unsubclass(); }

void cEditValBase::Subclass() {
  if (!m_hWnd || m_lpfnOldProc) return;
  // The property comes before the procedure: without it EditValProc finds no control and falls
  // back to DefWindowProcA.
  SetPropA(m_hWnd, kEditValProp, static_cast<cEditValBase*>(this));
  m_lpfnOldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&cEditValBase::EditValProc)));
}

void cEditValBase::Unsubclass() {
  // Only while the item still runs this control's procedure: a control whose
  // dialog is gone leaves no procedure behind that points at it.
  if (!m_lpfnOldProc || !m_hWnd || !IsWindow(m_hWnd) || GetPropA(m_hWnd, kEditValProp) != this) return;
  SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpfnOldProc));
  RemovePropA(m_hWnd, kEditValProp);
  m_lpfnOldProc = nullptr;
}

std::string cEditValBase::ReadText() const {
  char buf[1024] = {};
  if (m_hWnd) GetWindowTextA(m_hWnd, buf, sizeof(buf));
  return buf;
}

void cEditValBase::WriteText(const std::string& text) {
  // Setting the text moves the caret and can raise a change notification, so an equal text is left
  // alone.
  if (!m_hWnd || ReadText() == text) return;
  SetWindowTextA(m_hWnd, text.c_str());
}

void cEditValBase::OnImeResult(const char* text) {
  if (!m_hWnd) return;
  for (char c : FullWidthNumberChars(text))
    SendMessageA(m_hWnd, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
}

LRESULT CALLBACK cEditValBase::EditValProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  cEditValBase* self = static_cast<cEditValBase*>(GetPropA(hwnd, kEditValProp));
  if (!self || !self->m_lpfnOldProc) return DefWindowProcA(hwnd, message, wParam, lParam);
  // Copied first, because WM_DESTROY clears the member and the message must still reach the
  // previous procedure.
  WNDPROC prev = self->m_lpfnOldProc;
  switch (message) {
    case WM_DESTROY:
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev));
      RemovePropA(hwnd, kEditValProp);
      self->m_lpfnOldProc = nullptr;
      break;
    case WM_CHAR:
      if (!IsNumberEditChar(static_cast<unsigned>(wParam))) return 0;
      break;
    case WM_IME_COMPOSITION: {
      HIMC imc = ImmGetContext(hwnd);
      if (!(lParam & GCS_RESULTSTR)) {
        ImmReleaseContext(hwnd, imc);
        break;
      }
      // Zero-filled and read one byte short, since the call does not terminate the string itself.
      char result[1024] = {};
      if (imc) ImmGetCompositionStringA(imc, GCS_RESULTSTR, result, sizeof(result) - 1);
      ImmReleaseContext(hwnd, imc);
      // The result reaches the edit only as the half-width keys it stands for.
      self->OnImeResult(result);
      return 0;
    }
    default:
      break;
  }
  return CallWindowProcA(prev, hwnd, message, wParam, lParam);
}
