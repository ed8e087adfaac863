// The objects of the window thread, in order of construction. The thread
// objects come last: destroyed first, they stop any thread that is still
// running before the window objects go.
#include "game/shell/game_window.h"

HWND g_hMainWnd = nullptr;
std::atomic<int32_t> g_bActive{0};
uint8_t g_bGameReady = 0;
std::atomic<int32_t> g_bServiceDone{0};
std::atomic<int32_t> g_bServiceResult{0};
std::atomic<int32_t> g_bNameEntryDone{0};

cWindowList g_WindowList;
cGameWindow g_GameWindow;
cThread thGame;
cThread thPause;
cThread thRanking;
cThread thStageLoad;
