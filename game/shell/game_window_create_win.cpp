// The main window's class and creation, and the services the game installs
// for the foundation and the drawing layer.
#include "foundation/frame_clock.h"
#include "foundation/msgbox.h"
#include "foundation/sysinfo.h"
#include "foundation/win/filedlg.h"
#include "foundation/win/hook.h"
#include "foundation/win/msgbox_win.h"
#include "foundation/win/timer_win.h"
#include "game/shell/game_start.h"
#include "game/shell/game_window.h"
#include "media/draw.h"

namespace {

// Full screen on Windows 6.0 or later shows the classic dialog, which the
// exclusive display does not hide.
int FileDialogNeedsClassic() { return g_bDDInit && g_nWindowMode != 1 && IsWindowsVersionOrLater(6, 0) ? 1 : 0; }

int InEightBitDirectDraw() { return g_lpDD && g_nBpp == 8 && g_lpDDPalette ? 1 : 0; }

// The dialog draws with palette entry 0 on a 256-colour screen: black while
// it is open, the game's colour again afterwards.
void BeforeFileDialog() {
  if (!InEightBitDirectDraw()) return;
  PALETTEENTRY black = {0, 0, 0, 0};
  g_lpDDPalette->SetEntries(0, 0, 1, &black);
}

void AfterFileDialog() {
  if (!InEightBitDirectDraw()) return;
  g_lpDDPalette->SetEntries(0, 0, 1, &g_ScreenPalette[0]);
}

}  // namespace

void InstallGameServices() {
  InstallWindowsMessageBox();
  DDInstallMessageBoxHandler();
  UseSystemTimer();
  FileDialogHooks hooks;
  hooks.UseClassicDialog = FileDialogNeedsClassic;
  hooks.BeforeDialog = BeforeFileDialog;
  hooks.AfterDialog = AfterFileDialog;
  SetFileDialogHooks(hooks);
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
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = kGameWindowClass;
  return RegisterClassExA(&wc) ? 1 : 0;
}

HWND CreateGameWindow(HINSTANCE instance) {
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  g_GameWindow.SetLayout(640, 480, 100, 100, 640, 480, style, 0, 0, 0, 0, 0);
  const FrameAllowance& f = g_GameWindow.GetFrame();
  return CreateWindowExA(0, kGameWindowClass, "", style, 100, 100, 640 + f.left + f.right, 480 + f.top + f.bottom,
                         nullptr, nullptr, instance, nullptr);
}
