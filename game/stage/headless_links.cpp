// What a headless play has in place of the main window and the shell: no
// window services (no dialog is shown, none chooses a file), no rankings,
// sounds and music only recorded by the null back end, no menu input, and
// the keyboard of the input source.
#include "game/shell/game_globals.h"
#include "game/shell/shell_requests.h"
#include "game/stage/stage_links.h"

int RequestWindowService(int, int) { return 0; }
void SendPlaySe(int) {}
void SendPlaySystemBgm(int) {}
void RequestNameEntry() {}
int RequestFreeStage() { return 0; }
int IsTestPlay() { return g_bTestPlay; }
void ReadMenuInput(int, int* dir, int* buttons) {
  *dir = 0;
  *buttons = 0;
}
int GetRankingEntryKind() { return 0; }
const char* GetRankingEntryName() { return ""; }
void InsertRankingResult(int, const char*, int) {}
int SaveStageRanking(int, const cSaveData&) { return 0; }

#ifndef _WIN32
// The native build has no shell path functions: a path stays as given.
#include "foundation/win/path_win.h"
int MakeRelativePath(std::string&) { return 1; }
#endif
