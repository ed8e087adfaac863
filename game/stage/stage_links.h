#pragma once
// What the save data, the replays and the stage progression use of the parts
// that are built beside them: the scene manager, the main window and its
// services, stage loading, the menu sounds, the options and the rankings.
// Each entry is defined once by the part named with it: the scene manager's
// in game/shell/stage_links_shell.cpp, the main window's services through the
// handler it installs (game/shell/game_window_win.cpp), the globals in
// game/shell/game_globals*.cpp, the menus', options' and rankings' entries in
// game/shell/menu_links_shell.cpp, stage loading in the stage scene. The tests
// define them all (tests/stage_links_double.cpp), so this code never carries a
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
// The handler the Windows game installs at start-up; without one every
// service answers 0.
typedef int (*WindowServiceFn)(int service, int wParam);
void SetWindowServiceHandler(WindowServiceFn fn);

// ---- Surface tables of a stage (game/shell/game_globals.h) -----------------------

extern cSurfaceVector g_CharaSpSurfaces;  // four per special character bitmap
extern cSurfaceInfoVector g_CharaSpInfos;
extern cSurfaceVector g_SwordSurfaces;  // four per sword type
extern cSurfaceInfoVector g_SwordInfos;
extern cSurfaceVector g_EffectSurfaces;  // two per effect
extern cSurfaceInfoVector g_EffectInfos;

// ---- Settings file (g_SystemIni, game/shell/system_ini.h) -------------------------

int IsEnglishMode();  // m_nEnglish: dialog texts in English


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

// ---- Menus, options and rankings (the menu scenes) ---------------------------------
// The menu scenes own the menu sounds, the ranking-entry options and the
// rankings; they install these entries when they join (SetMenuLinks). Until
// then, and in headless plays, a menu sound is not played, the entry kind is 0
// with an empty fixed name, and nothing is ranked or written.

struct cMenuLinks {
  void (*lpfnPlaySe)(int n) = nullptr;  // system sound n of the sound table
  int (*lpfnRankingEntryKind)() = nullptr;  // the options' m_nRankingEntryKind, 0-3
  const char* (*lpfnRankingEntryName)() = nullptr;  // the options' fixed ranking name
  // Inserts a result into table `kind` of the ranking loaded for this stage.
  void (*lpfnInsertRankingResult)(int kind, const char* name, int value) = nullptr;
  // Writes the ranking file of the record kind and the progress record's
  // stage; 1 when written.
  int (*lpfnSaveStageRanking)(int recordKind, const cSaveData& progress) = nullptr;
};
void SetMenuLinks(const cMenuLinks& links);

void MenuSe(int n);
int RankingEntryKind();
const char* RankingEntryName();
void InsertRanking(int kind, const char* name, int value);
int SaveRankingOfStage(int recordKind, const cSaveData& progress);
