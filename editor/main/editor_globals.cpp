/*
 * Gives the shared state its start values; palette scope and index begin at 0, the first common
 * entry rather than "none selected" (-1).
 */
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
cBlockDataSheet* g_pBlockSheet = nullptr;
cCharaDataSheet* g_pCharaSheet = nullptr;
cItemDataSheet* g_pItemSheet = nullptr;
int g_nEditScope = 0;
int g_nEditIndex = 0;
