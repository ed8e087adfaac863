// The main window's part of what stage play links to (stage_links.h): its
// services, asked for from the game thread.
#include <windows.h>

#include "game/shell/game_window.h"
#include "game/stage/stage_links.h"

int RequestWindowService(int service, int wParam) {
  std::atomic<int32_t>& done = service == SERVICE_NAME_ENTRY ? g_bNameEntryDone : g_bServiceDone;
  done = 0;
  g_bServiceResult = 0;
  SendMessageA(g_hMainWnd, WM_USER + service, static_cast<WPARAM>(wParam), 0);
  // The services answer before SendMessage returns; a window that is gone
  // never will, and the game thread must not wait for it.
  while (!done && IsWindow(g_hMainWnd)) Sleep(1);
  return done ? g_bServiceResult.load() : 0;
}
