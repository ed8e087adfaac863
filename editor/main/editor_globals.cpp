#include "editor/main/editor_globals.h"

int g_bAppActive = 0;
bool g_bStartupDone = false;
int g_bFocusRequest = 0;
int g_nFrontWindow = 0;
cString g_StartDir;
int g_bGameRunning = 0;

int g_nEditMode = 0;
cEdBlock* g_pEditBlock = nullptr;
cEdChara* g_pEditChara = nullptr;
cEdItem* g_pEditItem = nullptr;
cBlockSheet* g_pBlockSheet = nullptr;
cCharaSheet* g_pCharaSheet = nullptr;
cItemSheet* g_pItemSheet = nullptr;
int g_nEditScope = 0;
int g_nEditIndex = 0;
