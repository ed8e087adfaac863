#pragma once
// What the menu scenes and the rankings use of the progress record g_Progress
// (cSaveData) and of the save slots g_SaveSlots, defined over them in
// progress_access.cpp; the scene tests define doubles (tests/request_double.cpp).
// ProgressResultValue belongs to the stage scene, which holds the results.
#include <cstdint>
#include <string>

#include "media/draw_base.h"

class cWorldEventEntry;

// ---- Fields of g_Progress --------------------------------------------------------

int32_t& ProgressMapX();           // m_nMapX
int32_t& ProgressMapY();           // m_nMapY
int32_t& ProgressMapDir();         // m_nMapDir: 0 down, 1 up, 2 left, 3 right
int32_t& ProgressSavedMapX();      // m_nSavedMapX
int32_t& ProgressSavedMapY();      // m_nSavedMapY
int32_t& ProgressBackFromStage();  // m_bBackFromStage
int32_t& ProgressGameClears();     // m_nGameClears
int32_t& ProgressWorldNo();        // m_nWorldNo
int32_t& ProgressStageNo();        // m_nStageNo
int32_t& ProgressStartingLives();  // m_nLives: lives given at the start of a world or run
int32_t& ProgressRestLives();      // m_nRestLives
int32_t& ProgressScoreSum();       // m_nScoreSum: the total score the menus show
int32_t& ProgressStageRun();       // m_bStageRun
int32_t& ProgressAutoSave();       // m_bAutoSave
int32_t& ProgressLastSlot();       // m_nLastSlot, -1 none
int32_t& ProgressShowRanking();    // m_bShowRanking
int32_t& ProgressRankingKind();    // m_nRankingKind
const std::string& ProgressStageName();  // m_strStage
const std::string& ProgressStageKey();   // m_strStageKey
// m_vWorldCleared[world] and m_vCommonVar[n]; 0 outside the lists.
int ProgressWorldCleared(int world);
int ProgressCommonVar(int n);
// m_vChallengeWorlds[w] (0-based): cleared flag and best score; 0 outside.
int ProgressChallengeCleared(int w);
int ProgressChallengeBest(int w);
int32_t& ProgressChallengeReached();  // m_nChallengeReached
// The value of kind k (0 score, 1 remaining time, 2 clear time, 3 remaining
// HP, 4 remaining SP) of the stage cleared last, as its result window shows it.
int ProgressResultValue(int kind);

// ---- Operations of cSaveData --------------------------------------------------------

// cSaveData::ResetProgress: every field cleared, the lists of a new game.
void ResetProgressRecord();
// The challenge world list becomes exactly n default entries.
void ProgressSetChallengeWorlds(int n);
void ProgressSetCurrentStage(const char* path, int variation, int variable, int value);
void ProgressSetPage(const cWorldEventEntry* page);  // m_pPage
int ProgressStageBest(const char* key);               // GetStageBest
void ProgressRecountScoreSum();
void ProgressSelectRankingKind(int recordKind, int steps);
// LoadChallenge: 1 read, 0 when there is no challenge record to read, -1
// after its message when it could not be read.
int ProgressLoadChallenge();
// LoadFromSlot: 0 after its message when the slot cannot be read whole (the
// progress is then as it was).
int ProgressLoadFromSlot(int slot);
// SaveToSlot, the slot the player chose; AutoSaveToSlot, the game's own save
// of the last slot.
void ProgressSaveToSlot(int slot);
void ProgressAutoSaveToSlot(int slot);

// AppendVariationSuffix: "_c", the variable with three digits, "_" and the
// value inserted before the final "." of a stage name (nothing when the
// variation switch is off).
void AppendVariationSuffix(std::string& name, int variation, int variable, int value);

// ---- Save slots -------------------------------------------------------------------------

void ScanSaveSlots();
int SaveSlotCount();
int SaveSlotHasData(int slot);
void DrawSlotList(DDSURFACEDATA* lpSD, int x, int y, int first, int rows);
