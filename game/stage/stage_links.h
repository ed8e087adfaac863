#pragma once
// What the save data, the replays and the stage progression use of the parts
// that are built beside them: the scene manager, the main window and its
// services, stage loading, the menu sounds, the options and the rankings.
// Each entry is defined once by the part named with it: the scene manager's
// in game/shell/stage_links_shell.cpp, the main window's services in
// game/shell/stage_links_win.cpp, the globals in game/shell/game_globals*.cpp.
// The menus' (PlaySe, IsEnglishMode), the options' and the rankings' join
// with the menu scenes, stage loading with the stage scene. The tests define
// them all (tests/stage_links_double.cpp), so this code never carries a
// pretend version of someone else's rules.
#include <cstdint>

#include "datamodel/stage.h"
#include "media/draw_base.h"

class cSaveData;

// ---- Scene manager (g_SceneManager, game/shell/scene.h) ------------------------

// Play modes chosen on the title: 0 new story, 1 continued story, 2 challenge,
// 3 free, 4 replay.
enum ePlayMode { PLAYMODE_NEWSTORY = 0, PLAYMODE_STORY = 1, PLAYMODE_CHALLENGE = 2, PLAYMODE_FREE = 3, PLAYMODE_REPLAY = 4 };
int GetPlayMode();    // m_nPlayMode
int GetRecordKind();  // m_nRecordKind: 0 story, 1 challenge, 2 free, 3 replay
int IsRankingOn();    // m_bRanking: the play records rankings

// ---- Main window (game/shell/game_window.h) -------------------------------------

extern int32_t g_bTestPlay;

// The window thread's services that the game thread asks for: WM_USER + the
// number, sent to the main window; the call returns when the service has set
// its done flag (g_bNameEntryDone for the name dialog, g_bServiceDone for the
// others) and answers g_bServiceResult.
enum eWindowService { SERVICE_NAME_ENTRY = 1, SERVICE_LOAD_REPLAY = 3, SERVICE_SAVE_REPLAY = 4 };
int RequestWindowService(int service, int wParam);

// ---- Surface tables of a stage (game/shell/game_globals.h) -----------------------

extern cSurfaceVector g_CharaSpSurfaces;  // four per special character bitmap
extern cSurfaceInfoVector g_CharaSpInfos;
extern cSurfaceVector g_SwordSurfaces;  // four per sword type
extern cSurfaceInfoVector g_SwordInfos;
extern cSurfaceVector g_EffectSurfaces;  // two per effect
extern cSurfaceInfoVector g_EffectInfos;

// ---- Settings file (g_SystemIni, game/shell/system_ini.h) -------------------------

int IsEnglishMode();  // m_nEnglish: dialog texts in English

// ---- Menus (PlaySe): system sound n of the sound table ----------------------------

void PlaySe(int n);

// ---- Keyboard (GetInputSource().IsKeyDown, game/stage/stage_globals.cpp) ----------

int IsKeyHeld(int vk);

// ---- Stage loading for play ----------------------------------------------------------

extern cStage g_Stage;          // the stage being played
extern cStage g_StageSnapshot;  // its state right after loading
// Loads a stage file (the newest numbered version with `newest`) into g_Stage
// on the loader thread and takes the snapshot; 0 after the loader's message.
int LoadStageForPlay(const char* path, int newest, cStage* snapshot);
// The path of the stage (or replay) being played, as stage loading keeps it.
void SetCurrentStagePath(const char* path);

// ---- Options (g_OptionData, user_data\Option.dat) -----------------------------------

int GetRankingEntryKind();            // m_nRankingEntryKind, 0-3
const char* GetRankingEntryName();    // m_strRankingName, the fixed name

// ---- Rankings (g_Ranking) ------------------------------------------------------------------

// Inserts a result into table `kind` of the ranking loaded for this stage.
void InsertRankingResult(int kind, const char* name, int value);
// Writes the ranking file of the record kind and the progress record's stage;
// 1 when written.
int SaveStageRanking(int recordKind, const cSaveData& progress);
