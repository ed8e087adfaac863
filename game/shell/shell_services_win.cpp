// What the menu scenes ask of the main window and the input, as the game
// thread asks it: services are messages to the window thread, which waits
// for them; input is player 1's record read by the frame step.
#include <windows.h>

#include "game/shell/game_globals.h"
#include "game/shell/game_start.h"
#include "game/shell/game_window.h"
#include "game/shell/name_entry_dialog.h"
#include "game/shell/new_game.h"
#include "game/shell/option_data.h"
#include "game/shell/shell_hooks.h"
#include "game/shell/shell_requests.h"
#include "game/stage/replay.h"

void SendPlaySe(int n) { SendMessageA(g_hMainWnd, WM_PLAYSE, static_cast<WPARAM>(n), 0); }

void SendPlaySystemBgm(int slot) { SendMessageA(g_hMainWnd, WM_PLAYBGM, static_cast<WPARAM>(slot), 0); }

void SendPlayStageBgm(int music) {
  SendMessageA(g_hMainWnd, WM_PLAYBGM, static_cast<WPARAM>(kSystemBgmCount), static_cast<LPARAM>(music));
}

void RequestNameEntry() {
  g_bNameEntryDone = 0;
  SendMessageA(g_hMainWnd, WM_NAMEENTRY, 0, 0);
}

namespace {
// A file service: the window thread shows its dialog and answers through the
// done and result flags before SendMessage returns.
int RequestFileService(UINT message) {
  g_bServiceDone = 0;
  g_bServiceResult = 0;
  SendMessageA(g_hMainWnd, message, 0, 0);
  return g_bServiceDone && g_bServiceResult ? 1 : 0;
}
}  // namespace

int RequestFreeStage() { return RequestFileService(WM_LOADSTAGE); }

int IsTestPlay() { return g_bTestPlay; }

void ReadMenuInput(int buttonMask, int* dir, int* buttons) {
  cInput& player1 = g_Inputs.At(0);
  player1.ApplyKeyRepeat();
  player1.ApplyButtonTrigger(buttonMask);
  *dir = player1.m_wDir;
  *buttons = player1.m_wButton;
}

namespace {
// Dialog 102 on the main window, on the options' fixed name or the name a
// cleared stage registers.
void RunRankingNameDialog(void*) {
  cString* target = NameEntryTarget();
  if (!target) return;
  std::string name = *target;
  if (RunNameEntryDialog(&g_GameWindow, &g_WindowList, &name, g_bWindowed, IsEnglishMode()) == IDOK)
    *target = CutToChars(name.c_str(), kRankingNameChars);
}
// The replay save service: the dialog on the main window and the save. A
// failed save has told the player and the play goes on, so it answers 0 like
// a cancel and never asks the window to close.
int SaveReplayOnWindow(void*, int previousPlay) { return SaveReplayService(previousPlay) ? 1 : 0; }
}  // namespace

void InstallMenuSceneHooks() {
  cShellHooks hooks = GetShellHooks();
  hooks.lpfnStartFromStageFile = StartFromStageFile;
  hooks.lpfnRunNameDialog = RunRankingNameDialog;
  hooks.lpfnLoadReplay = LoadReplayOfPlay;
  hooks.lpfnSaveReplay = SaveReplayOnWindow;
  SetShellHooks(hooks);
}
