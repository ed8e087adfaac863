// What a headless play has in place of the main window and the shell: no
// window services, no rankings, sounds only recorded by the null back end,
// and the keyboard of the input source.
#include "game/objects/input.h"
#include "game/shell/scene.h"
#include "game/shell/shell_requests.h"
#include "game/stage/stage_links.h"

int GetPlayMode() { return g_SceneManager.m_nPlayMode; }
int GetRecordKind() { return g_SceneManager.m_nRecordKind; }
int IsRankingOn() { return g_SceneManager.m_bRanking; }
int RequestWindowService(int, int) { return 0; }
int IsEnglishMode() { return 0; }
void SendPlaySe(int) {}
int IsKeyHeld(int vk) { return GetInputSource().IsKeyDown(vk) ? 1 : 0; }
int GetRankingEntryKind() { return 0; }
const char* GetRankingEntryName() { return ""; }
void InsertRankingResult(int, const char*, int) {}
int SaveStageRanking(int, const cSaveData&) { return 0; }

// Character effects are not in the headless runner yet: none starts.
#include "game/objects/chara_effect_run.h"
void cCharaEffectRun::Start(int, int, int) {}
