#pragma once
// Stands in for what the command handlers call of stage play, shots, the
// hero, the presentation lists and the shell (game/objects/cmd_hooks.h):
// state the tests set and every call recorded. The message and picture lists
// behave as lists, so that positions, tickets and surfaces can be checked.
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "game/objects/cmd_hooks.h"
#include "game/objects/tests/play_double.h"

struct cVolley {
  int nKind;  // 11 shot, 13 blocks, 14 characters, 15 items
  cChara* lpUser;
};

struct cFakeShot {
  int bActive = 1;
  int bErased = 0;
  int bFlagged = 0;
};

struct cFakeWindow {
  int nTicket;
  cMsgSetup Setup;
  int nSurface;  // pool surface, 0 none (timer windows)
  int nSetups;   // how often it was set up
};

struct cFakePicture {
  int nTicket;
  cPictureSetup Setup;
};

struct cPauseJob {
  cJobWait Wait;
  int bPost;
};

struct cCmdDouble {
  int bQuit = 0;
  int bNoTimeLimit = 0;
  int nNextStage = -1;
  std::string strNextStage;
  cCheckedVector<std::list<cChara*>> Factions = cCheckedVector<std::list<cChara*>>(8);
  std::function<int(cChara&)> IsBlocked = [](cChara&) { return 0; };
  int bScrEffectRuns = 0;
  std::vector<int> ScrEffects;  // id, mode, loop per start
  int nScreenColours = 0;
  std::vector<std::pair<int, int>> Bgm;
  int bCondListHolds = 1;
  int nCondListChecks = 0;

  std::vector<cVolley> Volleys;
  std::vector<std::pair<int, int>> Swords;  // width, height
  std::vector<std::pair<int, int>> FactionShotRemovals;  // faction, on screen only
  std::vector<cFakeShot> Shots = std::vector<cFakeShot>(16);
  int bWalkingShots = 0;  // the scene walks its shots: removals only flag
  std::function<void(int)> OnShotRemoved;  // with the shot's number

  std::vector<int> FlyingSwitches;
  int nSizeRebuilds = 0;
  std::vector<std::pair<int, int>> ItemEffects;  // palette, index
  int nItemResult = 0;
  cArrangeList ItemArranges;

  int nStageNumber = 1;
  std::vector<int> MapPosition;     // x, y, facing of the last call
  std::vector<int> StartOverride;   // on, x, y, facing of the last call

  std::vector<cFakeWindow> Windows;
  std::vector<std::vector<int>> Icons;  // kind, graphic kind, graphic, extra value
  std::vector<int> FreedSurfaces;  // pool surfaces returned, in order
  int nNextTicket = 1;
  int nNextSurface = 1;
  int nEffectClears = 0;
  std::vector<std::vector<int>> Effects;  // index, x, y, w, h, pause
  cSurfaceList PictureSurfaces;
  cSurfaceInfoList PictureInfos;
  std::vector<cFakePicture> Pictures;
  std::vector<cPauseJob> Jobs;
  std::function<void()> DuringJob;  // what the pause thread's drawing does meanwhile

  std::vector<int> Se;
  std::vector<int> DbSe;
};

extern cCmdDouble g_Cmd;

void ResetCmdDouble();
// A shot the hooks know as `n` (0..15); never dereferenced.
cShot* CmdFakeShot(int n);
int CmdFakeShotIndex(const cShot* shot);
