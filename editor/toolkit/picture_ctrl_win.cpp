#include <windows.h>

#include "foundation/win/dialog.h"

// Each attach gives a fresh, empty surface: a page that steps to another
// record draws from scratch.
void cPictureCtrl::Attach(cDialog* dialog, const PICTUREDATA& data) {
  cCtrl::Attach(dialog, data.wID);
  m_WindowBitmap.Release();
  m_Surface.DeletePen();
  m_Surface.Release();
  m_WindowBitmap.HoldWindowDC(m_hWnd);
  int width = data.nWidth, height = data.nHeight;
  if (width && height) {
    Resize(width, height);
  } else {
    RECT r = {0, 0, 0, 0};
    if (m_hWnd) GetClientRect(m_hWnd, &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
  }
  m_Surface.Create(width, height, 32, 0);
}
