#pragma once
// Where play goes after a cleared stage: the next stage of the run (loaded
// without leaving the stage scene), the world map, the challenge select or
// the title; what a cleared run records; the ranking entry of a clear; and
// the per-stage surface tables of special character bitmaps, swords and
// effects. The stage scene derives from cStageProgress and gives it the parts
// that belong to its own objects (the heroes' stock, the registered notice).
#include <cstdint>

#include "foundation/checked.h"
#include "foundation/str.h"

// Scenes a clear leads to.
enum eClearScene { CLEAR_TO_TITLE = 0, CLEAR_TO_WORLDMAP = 1, CLEAR_TO_CHALLENGE = 3, CLEAR_TO_STAGE = 4 };

class cStageProgress {
 public:
  // Set by the stage-clear command: the number of the next stage of the run
  // (0 none) and the name of a stage it names ("...\name.", empty none).
  int32_t m_nNextStageNo = 0;
  cString m_strNextStage;
  // This clear's ranking, worked out by the stage-end totals: a position was
  // reached, the position (-1 none) and the value per ranking kind, and
  // whether the results were registered.
  int32_t m_bNewRecord = 0;
  cCheckedVector<int32_t> m_vRankPos;
  cCheckedVector<int32_t> m_vRankValue;
  int32_t m_bRankRegistered = 0;
  cString m_strRankName;  // the name to register; the name dialog edits it

  cStageProgress();
  virtual ~cStageProgress() = default;

  // The newest file of the next stage (the named stage, else "<run>-<n>");
  // 0 and an empty result when there is none or the play is no run.
  int NextStagePath(cString& result, int n);
  int IsLastStage(int n);
  // The scene to go to after the clear step (eClearScene).
  int AdvanceAfterClear();
  // Registers this clear's results in the rankings, at most once.
  void RegisterRanking();

  void LoadCharaSpBitmaps();
  void LoadSwordBitmaps();
  void LoadEffectBitmaps();

 protected:
  // Every hero's stock into the progress record (cSaveData::StoreStock with
  // the hero's record, HP, SP and running character effect, the remaining
  // time, the remaining lives and the stage music).
  virtual void StoreHeroStocks() = 0;
  // The pause thread's notice of a registration; returns when it ended.
  virtual void ShowRegisteredNotice() = 0;

 private:
  // The next stage of the run loaded with a fresh snapshot and empty key logs.
  bool LoadNextStage();
};
