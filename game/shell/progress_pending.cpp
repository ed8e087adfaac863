// The progress record and save slots as Game.exe and the headless programs
// need them until the save data joins: a progress record that lives only
// while the game runs (nothing is read from or written to a slot, no slot
// holds data). The save data replaces this file with its own definitions of
// game/shell/progress_access.h.
#include <string>

#include "foundation/checked.h"
#include "game/shell/progress_access.h"

namespace {
struct cPendingProgress {
  int32_t nMapX = 0, nMapY = 0, nMapDir = 0, nSavedMapX = 0, nSavedMapY = 0;
  int32_t bBackFromStage = 0, nGameClears = 0, nWorldNo = 0, nStageNo = 0;
  int32_t nLives = 0, nRestLives = 0, nScoreSum = 0, bStageRun = 0;
  int32_t bAutoSave = 0, nLastSlot = -1, bShowRanking = 0, nRankingKind = 0;
  int32_t nChallengeReached = 1;
  std::string strStage, strStageKey;
};
cPendingProgress s_Progress;
}  // namespace

int32_t& ProgressMapX() { return s_Progress.nMapX; }
int32_t& ProgressMapY() { return s_Progress.nMapY; }
int32_t& ProgressMapDir() { return s_Progress.nMapDir; }
int32_t& ProgressSavedMapX() { return s_Progress.nSavedMapX; }
int32_t& ProgressSavedMapY() { return s_Progress.nSavedMapY; }
int32_t& ProgressBackFromStage() { return s_Progress.bBackFromStage; }
int32_t& ProgressGameClears() { return s_Progress.nGameClears; }
int32_t& ProgressWorldNo() { return s_Progress.nWorldNo; }
int32_t& ProgressStageNo() { return s_Progress.nStageNo; }
int32_t& ProgressStartingLives() { return s_Progress.nLives; }
int32_t& ProgressRestLives() { return s_Progress.nRestLives; }
int32_t& ProgressScoreSum() { return s_Progress.nScoreSum; }
int32_t& ProgressStageRun() { return s_Progress.bStageRun; }
int32_t& ProgressAutoSave() { return s_Progress.bAutoSave; }
int32_t& ProgressLastSlot() { return s_Progress.nLastSlot; }
int32_t& ProgressShowRanking() { return s_Progress.bShowRanking; }
int32_t& ProgressRankingKind() { return s_Progress.nRankingKind; }
int32_t& ProgressChallengeReached() { return s_Progress.nChallengeReached; }
const std::string& ProgressStageName() { return s_Progress.strStage; }
const std::string& ProgressStageKey() { return s_Progress.strStageKey; }
// World 0 is the start page's world and counts as cleared.
int ProgressWorldCleared(int world) { return world == 0; }
int ProgressCommonVar(int) { return 0; }
int ProgressChallengeCleared(int) { return 0; }
int ProgressChallengeBest(int) { return 0; }
int ProgressResultValue(int) { return 0; }

void ResetProgressRecord() { s_Progress = cPendingProgress{}; }
void ProgressSetChallengeWorlds(int) {}
void ProgressSetCurrentStage(const char* path, int variation, int variable, int value) {
  s_Progress.strStage = path ? path : "";
  s_Progress.strStageKey = s_Progress.strStage;
  AppendVariationSuffix(s_Progress.strStageKey, variation, variable, value);
}
void ProgressSetPage(const cWorldEventEntry*) {}
int ProgressStageBest(const char*) { return 0; }
void ProgressRecountScoreSum() {}
void ProgressSelectRankingKind(int, int) {}
int ProgressLoadChallenge() { return 0; }
void ProgressLoadFromSlot(int) {}
void ProgressSaveToSlot(int) {}

void ScanSaveSlots() {}
int SaveSlotCount() { return 0; }
int SaveSlotHasData(int) { return 0; }
void DrawSlotList(DDSURFACEDATA*, int, int, int, int) {}
