#pragma once
// cSaveData: the player's progress, everything of a play that is not the
// project's: the world-map position and cleared worlds, the common variables,
// the stage being played, lives, scores and play totals, the hero stock
// carried from stage to stage, the best score of every cleared stage, the
// challenge worlds and the ranking display. The same record is a save slot
// (user_data\story\StoryNN.dat), the challenge record
// (user_data\challenge\Challenge.dat) and the play-start state inside replays.
#include <cstdint>
#include <cstdio>
#include <string>

#include "datamodel/chara.h"
#include "datamodel/var_names.h"
#include "foundation/checked.h"
#include "foundation/record.h"
#include "foundation/str.h"

class cWorldEventEntry;
struct DDSURFACEDATA;

// A local time as Windows' SYSTEMTIME lays it out in the save file.
struct cSaveTime {
  uint16_t wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};
static_assert(sizeof(cSaveTime) == 16, "SYSTEMTIME layout");

constexpr int kStockGroupCount = 25;
// Stock groups with rules of their own; the others are fields of the hero's
// character record.
enum eStockGroup {
  STOCK_GRAPHIC = 0,
  STOCK_CHARAEFFECT = 4,
  STOCK_HP = 11,
  STOCK_SP = 12,
  STOCK_TIME = 22,
  STOCK_LIVES = 23,
  STOCK_BGM = 24,
};

constexpr int32_t kInfiniteLives = 999999;
constexpr int kSaveSlotCount = 99;

// The stored state of one hero between stages.
class cStockRecord : public cSerialRecord {
 public:
  cEdChara m_Chara;  // the fields of the stock groups 0-10, 13-21
  int32_t m_nStockHp = 0;
  int32_t m_nStockSp = 0;
  int32_t m_nStockTime = 0;
  int32_t m_nStockLives = 0;
  int32_t m_nStockBgm = 0;

  cStockRecord();
  void RegisterFields(uint32_t version) override;
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
};

// The best score of one stage key cleared in story mode.
class cClearRecord : public cSerialRecord {
 public:
  cString m_strName;  // stage name ("...\w01.")
  cString m_strKey;   // stage name with the variation suffix
  int32_t m_bVariation = 0;
  int32_t m_nVariationVar = 0;
  int32_t m_nVariationValue = 0;
  int32_t m_nBest = 0;

  cClearRecord();
  void RegisterFields(uint32_t version) override;
  void Load(FILE* fp) override;
};

class cChallengeWorld : public cSerialRecord {
 public:
  int32_t m_bCleared = 0;
  int32_t m_nBest = 0;

  cChallengeWorld();
  void RegisterFields(uint32_t version) override;
};

class cSaveData : public cSerialRecord {
 public:
  int32_t m_bStockValid = 0;
  cCheckedVector<int32_t> m_vStockFlags;  // one per stock group
  cCheckedVector<cStockRecord> m_vStock;  // one per hero
  int32_t m_nMapX = 0, m_nMapY = 0;
  // The world event page whose stage is played in story mode. Its slot in the
  // file is always written as 0: what is read back is never used, the world
  // map sets the page before a stage of it can be cleared.
  const cWorldEventEntry* m_pPage = nullptr;
  cCheckedVector<int32_t> m_vWorldCleared;  // index = world number
  int32_t m_nGameClears = 0;
  cCheckedVector<int32_t> m_vCommonVar;
  cString m_strStage;     // current stage name, ends in "."
  cString m_strStageKey;  // the name with the variation suffix
  int32_t m_bVariation = 0, m_nVariationVar = 0, m_nVariationValue = 0;
  int32_t m_nWorldNo = 0;
  int32_t m_nStageNo = 0;
  int32_t m_nLives = 0;      // kInfiniteLives = infinite
  int32_t m_nRestLives = 0;  // kInfiniteLives = infinite
  int32_t m_nStageScore = 0;
  int32_t m_nTotalScore = 0;
  int32_t m_nScoreSum = 0;
  int32_t m_nTotalTime = 0;
  int32_t m_nTotalClearTime = 0;  // 1/100 s
  int32_t m_nTotalHp = 0, m_nTotalSp = 0;
  int32_t m_bStageRun = 0;
  int32_t m_nStageBgm = 0;
  int32_t m_bStageBgmLoop = 0;
  int32_t m_nMapDir = 0;  // 0 down, 1 up, 2 left, 3 right
  int32_t m_bBackFromStage = 0;
  int32_t m_nSavedMapX = 0, m_nSavedMapY = 0;
  cCheckedVector<cClearRecord> m_vClears;
  int32_t m_nChallengeReached = 0;
  cCheckedVector<cChallengeWorld> m_vChallengeWorlds;  // index = world number - 1
  cCheckedVector<int32_t> m_vStartCommonVar;  // not stored
  int32_t m_nStartRestLives = 0;              // not stored
  int32_t m_nStartTotalScore = 0;             // not stored
  int32_t m_nLastSlot = 0;  // 0-based; -1 none
  int32_t m_bAutoSave = 0;
  cSaveTime m_SaveTime{};
  cString m_strLastName;
  int32_t m_bShowRanking = 0;
  int32_t m_nRankingKind = 0;
  int32_t m_bStartOverride = 0, m_nStartX = 0, m_nStartY = 0;  // cells
  int32_t m_nStartDir = 0;  // 0 left, 1 right

  cSaveData();
  void RegisterFields(uint32_t version) override;
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
  // 1 when the last Load read a whole, well-formed record.
  int LoadedWhole() const { return m_bLoadedWhole; }
  void Normalize();

  // The new-game state without lives and map position.
  void ResetProgress();

  void SetCurrentStage(const char* path, int variation, int variable, int value);
  void RecordStageClear(const char* name, const char* key, int variation, int variable, int value, int score);
  int GetStageBest(const char* key) const;
  void RecountScoreSum();

  void SaveStageStart();
  int RestoreStageStart(int force);

  void StoreStock(int hero, const cEdChara& record, int hp, int sp, int effectId, int effectType,
                  int effectRepeat, int time, int lives, int bgm);
  void ApplyStock(int hero, cEdChara& record);
  void ApplyStockHpSp(int hero, int& hp, int& sp);
  void ResetStockAfterDeath();

  void CountGameClear();
  void SelectRankingKind(int recordKind, int steps);

  // Slots and the challenge record. The loads leave the record as it was and
  // answer 0 when the file cannot be read whole (LoadChallenge: 0 when there
  // is none or it was damaged and set aside, -1 after a message when it could
  // not be read: no new record may be saved over it); the saves answer 0,
  // after a message, when the file could not be written (the old file stays).
  // A slot the player chose to save in is written; the game's own saves (the
  // automatic save of the last slot, the challenge record after a clear)
  // write nothing over a file that could not be read in this run.
  int LoadFromSlot(int slot);
  int LoadChallenge();
  int SaveToSlot(int slot);
  int AutoSaveToSlot(int slot);
  int SaveChallenge();

 private:
  // Reads a file into a copy, after the settle step of what a cut save of it
  // left, and takes it over only when it was whole: LOAD_WHOLE,
  // LOAD_MISSING, LOAD_DAMAGED, or LOAD_FAILED for one that could not be
  // opened or read (or settled).
  int ReadWhole(const char* path);
  // SaveToSlot (`chosen`) and AutoSaveToSlot.
  int WriteSlot(int slot, bool chosen);
  void FitLives(int mode);

  int32_t m_nPageSlot = 0;     // the stored place of m_pPage
  int32_t m_bLoadedWhole = 0;  // not stored
};

// Adds "_c<variable, 3 digits>_<value>" before a final "." of a stage name;
// nothing when the switch is 0.
void AppendVariationSuffix(std::string& name, int variation, int variable, int value);
// The name a stage goes by in progress, clear records and rankings: the path
// without its extension, cut before the last "-1" when it has one (the first
// stage of a numbered run; *run is then 1), and ended by ".".
// "data\mapq\w01-1.mapq" gives "data\mapq\w01.", "data\mapq\Free.mapq"
// gives "data\mapq\Free.". The world map's event-stage lookup names its
// pages' stages the same way.
std::string StageNameOfPath(const char* path, int* run);

// One row of the slot list.
class cSaveSlot : public cSerialRecord {
 public:
  int32_t m_bHasData = 0;
  int32_t m_bDamaged = 0;  // the file is there but cannot be read whole
  int32_t m_bUnread = 0;   // the file is there but could not be read (not stored)
  cSaveTime m_Time{};

  void SetFrom(const cSaveData& record);
  void DrawTime(DDSURFACEDATA* surface, int x, int y) const;
};

std::string MakeSlotFileName(int slot);
void ScanSaveSlots(cCheckedVector<cSaveSlot>& list);
void DrawSlotList(DDSURFACEDATA* surface, int x, int y, cCheckedVector<cSaveSlot>& list, int first, int rows);

// The clock behind the save time: local time by default; tests set a fixed one.
typedef void (*LocalTimeFn)(cSaveTime* time);
void SetLocalTimeSource(LocalTimeFn fn);
void GetLocalSaveTime(cSaveTime* time);

extern cSaveData g_Progress;       // the live progress
extern cSaveData g_PlayStart;      // the progress when the current play started
extern cSaveData g_PlayStartPrev;  // the same for the previous play
extern cCheckedVector<cSaveSlot> g_SaveSlots;  // 99 slots
