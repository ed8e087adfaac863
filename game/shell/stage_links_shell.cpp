// The scene manager's part of what stage play links to (stage_links.h).
#include "game/shell/scene.h"
#include "game/stage/stage_links.h"

int GetPlayMode() { return g_SceneManager.m_nPlayMode; }
int GetRecordKind() { return g_SceneManager.m_nRecordKind; }
int IsRankingOn() { return g_SceneManager.m_bRanking; }
