// What a headless play has in place of the main window's requests: no dialog
// is shown and none chooses a file, no sound or music plays (a test may
// listen to the sounds asked for), and no menu input arrives. Without a
// window-service handler or menu entries installed, play's services answer
// "cancelled" and nothing is ranked.
#include "game/shell/game_globals.h"
#include "game/shell/shell_requests.h"
#include "game/stage/headless_run.h"
#include "game/stage/stage_links.h"

void (*g_lpfnHeadlessPlaySe)(int n) = nullptr;

void SendPlaySe(int n) {
  if (g_lpfnHeadlessPlaySe) g_lpfnHeadlessPlaySe(n);
}
void SendPlaySystemBgm(int) {}
void SendPlayStageBgm(int) {}
void RequestNameEntry() {}
int RequestFreeStage() { return 0; }
int IsTestPlay() { return g_bTestPlay; }
void ReadMenuInput(int, int* dir, int* buttons) {
  *dir = 0;
  *buttons = 0;
}

#ifndef _WIN32
// The native build has no shell path functions: a path stays as given.
#include "foundation/win/path_win.h"
int MakeRelativePath(std::string&) { return 1; }
#endif
