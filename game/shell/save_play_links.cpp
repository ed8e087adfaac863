// What the game objects reach of the progress record (game/objects/play_hooks.h).
#include "game/objects/play_hooks.h"
#include "game/shell/save_data.h"

int& ProgressStageScore() { return g_Progress.m_nStageScore; }
