#pragma once
// What the menu scenes and the rankings ask of parts they do not own: the
// main window's services, player 1's filtered input, the stage loader and
// the play flags. Each function is defined once by the code that owns it
// (named at each group); until that code joins the scene tests define
// doubles (tests/shell_double.cpp), so the scenes never carry a pretend
// version of someone else's rules.
#include <cstdint>

#include "game/stage/stage_load.h"

// ---- Main window services (provided with the main window) -------------------------

// WM_PLAYSE: plays sound n of the sound list; returns when it plays.
void SendPlaySe(int n);
// WM_PLAYBGM with a system music slot (0 title, 1 world map, 2 challenge,
// 3 options).
void SendPlaySystemBgm(int slot);
// WM_PLAYBGM with the stage slot: music `music` of the database, 0 stops.
void SendPlayStageBgm(int music);
// WM_NAMEENTRY: the ranking name dialog, waiting until it is closed.
void RequestNameEntry();
// RequestFreeStage: WM_LOADSTAGE, the stage file dialog of free play, waiting
// for its end; 1 when a stage was chosen and started (StartFromStageFile).
int RequestFreeStage();
// WM_LOADREPLAY: the replay file dialog, waiting for its end; 1 when a
// replay was loaded. Provided with the replays (game/stage/replay.cpp).
int RequestLoadReplay();
// g_bTestPlay: the game plays a stage for the editor.
int IsTestPlay();
// System.ini English: dialog and ranking texts in English. Provided with the
// settings file (system_ini.cpp).
int IsEnglishMode();

// ---- Input (provided with the input) ----------------------------------------------

// Player 1's input record of this frame with key repeat applied and the
// buttons of `buttonMask` reported once per press; the direction and button
// words after the filters.
void ReadMenuInput(int buttonMask, int* dir, int* buttons);

// ---- Stage loading (provided with the stage loading, game/stage/stage_load.h) ------

// LoadStageForPlay(path, newest, &g_StageSnapshot) loads a stage file for play;
// CurrentStagePath() is the path of the stage it loaded last.
// The five ranking kind flags of the loaded stage (g_Stage).
int StageRecordsRankKind(int kind);
