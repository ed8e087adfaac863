#pragma once
// Operations of later parts of the game that the main window's services and
// the start-up call: the title scene's stage start, replays, the ranking name
// dialog, the stage scene's quit request and the progress record's fields.
// Each part installs its entries when it joins; until then a service answers
// "cancelled", a test-play stage is only logged, and stage music is not kept.
#include <cstdint>

#include "foundation/str.h"

class cScene;

struct cShellHooks {
  // Builds the stage scene (scene 4); without it the id shows an empty screen.
  cScene* (*lpfnCreateStageScene)() = nullptr;
  // Resets the progress record and loads a stage file for play; 1 on success.
  // newest: load the newest saved version of the name.
  int (*lpfnStartFromStageFile)(const char* path, int newest) = nullptr;
  // Loads a replay file with its stage and progress; 1 on success.
  int (*lpfnLoadReplay)(const char* path) = nullptr;
  // The replay save dialog (owner: the main window) and the save of the
  // current (0) or previous (1) play: 1 saved, 0 cancelled, -1 failed.
  int (*lpfnSaveReplay)(void* owner, int previousPlay) = nullptr;
  // The ranking name dialog, modal on the main window.
  void (*lpfnRunNameDialog)(void* owner) = nullptr;
  // Asks the running stage scene to end its play and pause-thread jobs.
  void (*lpfnRequestStageQuit)() = nullptr;
  // Fields of the live progress record: the stage's music and its loop flag,
  // and the flag of a numbered run of stages.
  int32_t* lpnStageBgm = nullptr;
  int32_t* lpbStageBgmLoop = nullptr;
  int32_t* lpbStageRun = nullptr;
};

void SetShellHooks(const cShellHooks& hooks);
const cShellHooks& GetShellHooks();

// Points the progress record's entries at the live record g_Progress.
void InstallProgressHooks();
// Gives stage play the menu sounds, the ranking entry and the rankings.
void InstallMenuLinks();
// The name the ranking name dialog edits: the options' fixed name when the
// options scene asked (play mode 5), otherwise the running stage scene's name
// to register; null when there is neither.
cString* NameEntryTarget();
