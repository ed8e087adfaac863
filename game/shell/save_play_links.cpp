// What the game objects reach of the progress record (game/objects/play_hooks.h).
#include "game/objects/play_hooks.h"
#include "game/shell/save_data.h"

cCheckedVector<int32_t>& ProgressCommonVars() { return g_Progress.m_vCommonVar; }
int& ProgressLives() { return g_Progress.m_nRestLives; }
int& ProgressStageScore() { return g_Progress.m_nStageScore; }
