// The menu scenes' and the rankings' view of the live progress record and of
// the save slots (progress_access.h), over g_Progress and g_SaveSlots.
// The remaining lives m_nRestLives are also the game objects' ProgressLives()
// (play_hooks.h, save_play_links.cpp); the lives a world or run starts with,
// m_nLives, are ProgressStartingLives().
#include "game/shell/progress_access.h"

#include "game/shell/save_data.h"

namespace {
// The menus ask for worlds, variables and slots by number and take 0 for one
// outside the list (the checked access would report it and close the game).
template <typename T>
bool InRange(const cCheckedVector<T>& list, int n) {
  return n >= 0 && n < static_cast<int>(list.size());
}
}  // namespace

int32_t& ProgressMapX() { return g_Progress.m_nMapX; }
int32_t& ProgressMapY() { return g_Progress.m_nMapY; }
int32_t& ProgressMapDir() { return g_Progress.m_nMapDir; }
int32_t& ProgressSavedMapX() { return g_Progress.m_nSavedMapX; }
int32_t& ProgressSavedMapY() { return g_Progress.m_nSavedMapY; }
int32_t& ProgressBackFromStage() { return g_Progress.m_bBackFromStage; }
int32_t& ProgressGameClears() { return g_Progress.m_nGameClears; }
int32_t& ProgressWorldNo() { return g_Progress.m_nWorldNo; }
int32_t& ProgressStageNo() { return g_Progress.m_nStageNo; }
int32_t& ProgressStartingLives() { return g_Progress.m_nLives; }
int32_t& ProgressRestLives() { return g_Progress.m_nRestLives; }
int32_t& ProgressScoreSum() { return g_Progress.m_nScoreSum; }
int32_t& ProgressStageRun() { return g_Progress.m_bStageRun; }
int32_t& ProgressAutoSave() { return g_Progress.m_bAutoSave; }
int32_t& ProgressLastSlot() { return g_Progress.m_nLastSlot; }
int32_t& ProgressShowRanking() { return g_Progress.m_bShowRanking; }
int32_t& ProgressRankingKind() { return g_Progress.m_nRankingKind; }
int32_t& ProgressChallengeReached() { return g_Progress.m_nChallengeReached; }
const std::string& ProgressStageName() { return g_Progress.m_strStage; }
const std::string& ProgressStageKey() { return g_Progress.m_strStageKey; }

int ProgressWorldCleared(int world) {
  const auto& list = g_Progress.m_vWorldCleared;
  return InRange(list, world) ? list.At(world) : 0;
}
int ProgressCommonVar(int n) {
  const auto& list = g_Progress.m_vCommonVar;
  return InRange(list, n) ? list.At(n) : 0;
}
int ProgressChallengeCleared(int w) {
  const auto& list = g_Progress.m_vChallengeWorlds;
  return InRange(list, w) ? list.At(w).m_bCleared : 0;
}
int ProgressChallengeBest(int w) {
  const auto& list = g_Progress.m_vChallengeWorlds;
  return InRange(list, w) ? list.At(w).m_nBest : 0;
}

void ResetProgressRecord() { g_Progress.ResetProgress(); }
void ProgressSetChallengeWorlds(int n) { g_Progress.m_vChallengeWorlds.assign(n > 0 ? n : 0, cChallengeWorld()); }
void ProgressSetCurrentStage(const char* path, int variation, int variable, int value) {
  g_Progress.SetCurrentStage(path, variation, variable, value);
}
void ProgressSetPage(const cWorldEventEntry* page) { g_Progress.m_pPage = page; }
int ProgressStageBest(const char* key) { return g_Progress.GetStageBest(key); }
void ProgressRecountScoreSum() { g_Progress.RecountScoreSum(); }
void ProgressSelectRankingKind(int recordKind, int steps) { g_Progress.SelectRankingKind(recordKind, steps); }
int ProgressLoadChallenge() { return g_Progress.LoadChallenge(); }
int ProgressLoadFromSlot(int slot) { return g_Progress.LoadFromSlot(slot); }
void ProgressSaveToSlot(int slot) { g_Progress.SaveToSlot(slot); }
void ProgressAutoSaveToSlot(int slot) { g_Progress.AutoSaveToSlot(slot); }

void ScanSaveSlots() { ScanSaveSlots(g_SaveSlots); }
int SaveSlotCount() { return static_cast<int>(g_SaveSlots.size()); }
int SaveSlotHasData(int slot) { return InRange(g_SaveSlots, slot) ? g_SaveSlots.At(slot).m_bHasData : 0; }
void DrawSlotList(DDSURFACEDATA* lpSD, int x, int y, int first, int rows) {
  DrawSlotList(lpSD, x, y, g_SaveSlots, first, rows);
}
