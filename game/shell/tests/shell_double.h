#pragma once
// The test doubles of what the menu scenes ask of other parts (the main
// window's services, input, stage loading, the progress record and save
// slots, the scene base), with the state a test sets and reads back.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/shell/scene.h"

class cWorldEventEntry;

struct cFakeProgress {
  int32_t nMapX = 0, nMapY = 0, nMapDir = 0, nSavedMapX = 0, nSavedMapY = 0;
  int32_t bBackFromStage = 0, nGameClears = 0, nWorldNo = 0, nStageNo = 0;
  int32_t nLives = 0, nRestLives = 0, nScoreSum = 0, bStageRun = 0;
  int32_t bAutoSave = 0, nLastSlot = -1, bShowRanking = 0, nRankingKind = 0;
  int32_t nChallengeReached = 1;
  std::string strStage, strStageKey;
  int32_t bVariation = 0, nVariationVar = 0, nVariationValue = 0;
  std::vector<int32_t> vWorldCleared, vCommonVar;
  std::vector<int32_t> vChallengeCleared, vChallengeBest;
  const cWorldEventEntry* lpPage = nullptr;
  std::vector<std::pair<std::string, int32_t>> vClears;  // stage key, best
  int nResets = 0;
  int bChallengeFileExists = 0;
  int nLoadedSlot = -1;
  int bSlotLoadFails = 0;  // ProgressLoadFromSlot answers 0 and loads nothing
  std::vector<int> vSavedSlots;
  std::vector<int> vSavedAutoSave;  // the auto-save switch each save wrote
  std::vector<int> vSavedByItself;  // 1 for a save the game made by itself
  int nResultValues[5] = {};
  int nRecounts = 0;
};
extern cFakeProgress g_FakeProgress;

struct cFakeShell {
  // Input frames still to play: {dir, buttons}; an empty queue reads nothing.
  std::deque<std::pair<int, int>> vInput;
  std::vector<int> vSe;         // SendPlaySe in order
  std::vector<int> vBgmSlots;   // SendPlaySystemBgm in order
  std::vector<int> vStageBgm;   // SendPlayStageBgm in order
  int nNameEntries = 0;
  int bFreeStageResult = 0;
  int bReplayResult = 0;
  int bTestPlay = 0;
  // LoadStageForPlay: the paths asked for, and which ones load.
  std::vector<std::string> vStageLoads;
  std::vector<std::string> vLoadableStages;
  std::string strLoadedStage;
  int nStageRankKinds[5] = {1, 1, 1, 1, 1};
  int nSlots = 99;
  std::vector<int> vSlotHasData;
  int nSlotScans = 0;
  int nCloseRequests = 0;
  std::vector<std::string> vBoxes;
};
extern cFakeShell g_FakeShell;

// A clean state: the fakes, the scene manager, the menu cursor, the System
// data and the world map at their defaults; message boxes and close requests
// recorded into g_FakeShell.
void ResetShellDoubles();

// The null drawing layer started on the system bitmap table, with the three
// fonts (their window and symbol pictures rows 45 and 50); calls recorded.
void StartNullMedia(int d3d);
void StopNullMedia();

// A sound list of `count` sounds (the project's cursor sound) registered with
// the null sound layer; the first buffer's volume of sound n.
void StartTestSounds(int count);
int TestSoundVolume(int n);
void StopTestSounds();

// Runs frames of scene `id` through the manager's switch and the scene's
// RunFrame (no pacing, no present) until the input queue is empty and then
// `extra` frames more.
void RunSceneFrames(int extra);
// One frame with this input.
void RunFrame(int dir, int buttons);
// Frames with no input until the scene's step is `step` (at most `limit`).
bool RunUntilStep(int step, int limit = 200);
cScene* CurrentScene();

// The working folder of a test: a fresh folder with the project's bmp,
// wave and bgm folders, made current; the previous one is current again at
// the end.
class cSceneFolder {
 public:
  cSceneFolder();
  ~cSceneFolder();
  std::string m_strPath;

 private:
  std::string m_strOld;
};
