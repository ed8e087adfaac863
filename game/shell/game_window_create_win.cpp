// The main window's class and creation, and the services the game installs
// for the foundation and the drawing layer.
#include "foundation/frame_clock.h"
#include "foundation/msgbox.h"
#include "foundation/win/filedlg.h"
#include "foundation/win/hook.h"
#include "foundation/win/msgbox_win.h"
#include "foundation/win/timer_win.h"
#include "game/shell/game_start.h"
#include "game/shell/game_window.h"
#include "media/dd_filedlg.h"
#include "media/draw.h"

// Sets the handlers the shared layers call, then registers and creates the main window, in the
// order WinMain asks for them. Messages reach g_GameWindow through the class's window procedure
// already during creation, which is how it learns its handle. RemoveGameServices clears the
// handlers instead of restoring earlier ones; UnInitGame calls it last, after DDEnd.
void InstallGameServices() {
  InstallWindowsMessageBox();
  DDInstallMessageBoxHandler();
  UseSystemTimer();
  SetFileDialogHooks(DDFileDialogHooks());
}

void RemoveGameServices() {
  SetFileDialogHooks(FileDialogHooks());
  SetClock(nullptr, nullptr);
  SetFullScreenMessageBox(nullptr, nullptr);
  SetMessageBoxHandler(nullptr);
  SetMainWindow(nullptr);
}

int RegisterGameClass(HINSTANCE instance) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = cGameWindow::GameWndProcEntry;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kGameIconId));
  wc.hIconSm = wc.hIcon;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // DefWindowProc fills with this brush whenever WndProc leaves WM_ERASEBKGND to it, as it does
  // until g_bGameReady is set.
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = kGameWindowClass;
  return RegisterClassExA(&wc) ? 1 : 0;
}

HWND CreateGameWindow(HINSTANCE instance) {
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  g_GameWindow.SetLayout(640, 480, 100, 100, 640, 480, style, 0, 0, 0, 0, 0);
  // CreateWindowExA takes the outer size: with borders of 3 pixels left and right, 640 becomes 646
  // and the client area stays 640 wide.
  const FrameAllowance& f = g_GameWindow.GetFrame();
  return CreateWindowExA(0, kGameWindowClass, "", style, 100, 100, 640 + f.left + f.right, 480 + f.top + f.bottom,
                         nullptr, nullptr, instance, nullptr);
}
