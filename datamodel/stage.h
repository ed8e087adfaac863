#pragma once
// cStage: one playable map (cells of 32 pixels with at most one block, one
// character and one item each), its stage palette, backgrounds, scroll, time,
// physics and hit-box settings, vanishing rules, banners, ranking items and
// the names of its 1000 stage variables.
#include <cstdint>
#include <cstdio>
#include <string>

#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/item.h"
#include "datamodel/record_grid.h"
#include "datamodel/var_names.h"
#include "foundation/checked.h"
#include "foundation/record.h"
#include "foundation/str.h"

// Vanishing of one group of objects outside the screen; margins in cells.
class cAutoVanish : public cSerialRecord {
 public:
  int32_t m_VanishLeft = 0;
  int32_t m_VanishRight = 0;  // this and the next two from version 125
  int32_t m_VanishTop = 0;
  int32_t m_VanishBottom = 0;
  int32_t m_MarginLeft = 0;
  int32_t m_MarginRight = 0;
  int32_t m_MarginTop = 0;
  int32_t m_MarginBottom = 0;

  cAutoVanish();
  void RegisterFields(uint32_t version) override;
  void SetDefault() { Clear(); }
  void Set(int32_t vanish, int32_t margin);
};

class cStageBack : public cSerialRecord {
 public:
  int32_t m_ShowAtStart = 1;
  int32_t m_UseColor = 0;
  int32_t m_ColorNo = 16;
  int32_t m_InFront = 0;
  double m_ScrollSpeedX = 0.1;
  double m_ScrollSpeedY = 0.1;
  int32_t m_AutoScrollX = 0;
  int32_t m_AutoScrollY = 0;
  cString m_Image;
  double m_AutoPosX = 0;  // offsets of an auto-scrolling background while playing
  double m_AutoPosY = 0;

  cStageBack();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;

 private:
  int32_t m_nOldPair[2] = {};  // 32-bit values that older files hold in place of doubles
};

// Groups of cAutoVanish, in stored order.
enum eVanishGroup { VANISH_ENEMY = 0, VANISH_ENEMY_BLOCK, VANISH_ITEM, VANISH_HERO_SHOT, VANISH_ENEMY_SHOT };

constexpr int kStageVarCount = 1000;
constexpr int kRankItemCount = 5;
// Stage sizes a file may carry; the editor offers 20..512 by 15..512.
constexpr int32_t kStageMaxSize = 512;

struct cCellPos {
  int32_t x;
  int32_t y;
};

class cStage : public cSerialRecord {
 public:
  // Map and grids.
  cString m_Name;
  int32_t m_Width = 20, m_Height = 15;
  int32_t m_Pitch = 32, m_PitchShift = 5;
  int32_t m_PixelWidth = 640, m_PixelHeight = 480;
  cRecordGrid<cEdBlock> m_BlockGrid;
  cRecordGrid<cEdChara> m_CharaGrid;
  cRecordGrid<cEdItem> m_ItemGrid;
  cCheckedVector<cEdBlock> m_PalBlocks;
  cCheckedVector<cEdChara> m_PalCharas;
  cCheckedVector<cEdItem> m_PalItems;

  // Scrolling and time.
  int32_t m_UseScrollMinX = 0, m_UseScrollMaxX = 0, m_UseScrollMinY = 0, m_UseScrollMaxY = 0;
  int32_t m_ScrollMinX = 0, m_ScrollMaxX = 0, m_ScrollMinY = 0, m_ScrollMaxY = 0;
  int32_t m_ScrollTypeX = 0, m_ScrollTypeY = 0;
  int32_t m_AutoSpeedX = 0, m_AutoSpeedY = 0;
  int32_t m_UseTimeLimit = 0, m_TimeLimit = 200, m_WarnTime = 20;
  int32_t m_FrameRate = 60;

  // Physics and hit checking.
  double m_Gravity = 0.4;
  int32_t m_HitLevel = 10;
  int32_t m_ShotPrecision = 0;
  int32_t m_SubSteps = 0;
  double m_SubStepsF = 0, m_SubStepsSq = 0, m_SpeedLimit = 0, m_StepGravity = 0, m_StepSpeedLimit = 0;
  int32_t m_SubSteps8 = 0;
  int32_t m_SubSteps6 = 0;  // not stored
  int32_t m_UseZ = 1;
  int32_t m_NoDamageOffScreen = 1;
  int32_t m_HeroInvTime = 0, m_HeroSameInvTime = 30, m_EnemyInvTime = 0, m_EnemySameInvTime = 30;

  // Sound, banners, stock and ranking.
  int32_t m_Bgm = 0, m_BgmLoop = 0, m_BgmKeep = 0;
  int32_t m_StockIn = 0, m_StockOut = 0;
  int32_t m_ShowStatus = 1, m_NoClearWait = 0;
  int32_t m_ShowStageBanner = 0, m_ShowReady = 1, m_ShowClear = 1, m_ShowGameOver = 1;
  cCheckedVector<int32_t> m_RankItems;

  // Hit boxes in pixels; positions: 0 centre, 1 bottom.
  int32_t m_HeroWalkBlockW = 16, m_HeroWalkBlockH = 24, m_HeroWalkBlockPos = 1;
  int32_t m_HeroFlyBlockW = 16, m_HeroFlyBlockH = 16, m_HeroFlyBlockPos = 0;
  int32_t m_HeroWalkCharaW = 16, m_HeroWalkCharaH = 24, m_HeroWalkCharaPos = 1;
  int32_t m_HeroFlyCharaW = 16, m_HeroFlyCharaH = 16, m_HeroFlyCharaPos = 0;
  int32_t m_HeroShotW = 12, m_HeroShotH = 8;
  int32_t m_HeroItemW = 16, m_HeroItemH = 16;
  int32_t m_EnemyWalkBlockW = 16, m_EnemyWalkBlockH = 24, m_EnemyWalkBlockPos = 1;
  int32_t m_EnemyFlyBlockW = 16, m_EnemyFlyBlockH = 16, m_EnemyFlyBlockPos = 0;
  int32_t m_EnemyWalkCharaW = 12, m_EnemyWalkCharaH = 24, m_EnemyWalkCharaPos = 1;
  int32_t m_EnemyFlyCharaW = 12, m_EnemyFlyCharaH = 16, m_EnemyFlyCharaPos = 0;
  int32_t m_EnemyShotW = 30, m_EnemyShotH = 30;
  int32_t m_ItemCharaW = 28, m_ItemCharaH = 28;
  int32_t m_HeroShotCharaW = 16, m_HeroShotCharaH = 16;
  int32_t m_HeroShotShotW = 16, m_HeroShotShotH = 16;
  int32_t m_EnemyShotCharaW = 16, m_EnemyShotCharaH = 16;
  int32_t m_EnemyShotShotW = 16, m_EnemyShotShotH = 16;
  int32_t m_HeroBlockBoxShow = 0, m_HeroCharaBoxShow = 0, m_HeroShotBoxShow = 0, m_HeroItemBoxShow = 0;
  int32_t m_HeroBlockBoxColor = 0, m_HeroCharaBoxColor = 0, m_HeroShotBoxColor = 0, m_HeroItemBoxColor = 0;

  // Others.
  cCheckedVector<cAutoVanish> m_AutoVanish;
  cCheckedVector<cStageBack> m_Backs;
  cCheckedVector<cVarName> m_VarNames;
  int32_t m_UndoCount = 1;
  int32_t m_WheelDir = 0;  // not stored
  // State of the threaded load; not stored.
  cString m_LoadPath;
  int32_t m_LoadNewest = 0;
  int32_t m_Loaded = 0;

  cStage();
  void RegisterFields(uint32_t version) override;

  void Clear();
  void Normalize();
  // 0, and nothing changes, for a size of 0 or less (or above kStageMaxSize).
  int SetSize(int32_t width, int32_t height, int32_t anchorX, int32_t anchorY);
  void SetHitLevel(int32_t level);
  cCellPos FindPlayer() const;
  int HasPlayer() const;
  void PlaceChara(int32_t cell, cEdChara& record);
  void RemoveExtraPlayers();
  void CopySettingsFrom(const cStage& src, int empty);
  int32_t CellIndex(int32_t x, int32_t y) const { return (y << m_PitchShift) + x; }

  // Stage palette. LoadPalette: LOAD_WHOLE, LOAD_MISSING, LOAD_DAMAGED or
  // LOAD_FAILED.
  int LoadPalette(const char* path, int stripCR);
  int SavePalette(const char* path);
  void ReapplyInheritBlocks();
  void ReapplyInheritCharas();
  void ReapplyInheritItems();
  void ReapplyPlacedInheritBlocks();
  void ReapplyPlacedInheritCharas();
  void ReapplyPlacedInheritItems();
  void ValidateAll(int withRefs);
  // Makes this stage's palette the one that stage-palette inheritance reads.
  void MakeCurrent();
  cPaletteLists Lists();

  // Stage file.
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
  void SaveForReplay(FILE* fp, cStage& settings);
  // The game's layout: the placed blocks, characters and items are plain
  // lists in file order (each record keeps its own cell), written with a 0 in
  // place of the cell index. Everything else is the file above.
  void LoadForPlay(FILE* fp);
  void SaveForPlay(FILE* fp);
  // LoadFile of the record, with the stage's own damage: LOAD_WHOLE;
  // LOAD_MISSING when there is no such file; LOAD_FAILED when it is there but
  // could not be opened or read to its end (the stage is then left cleared);
  // LOAD_UNREADABLE when it cannot be read as a stage at all (settings of
  // another shape, an impossible size, a bad cell index: the stage is then
  // left cleared); LOAD_DAMAGED when it was read in part, over a fresh
  // stage's defaults.
  int LoadFile(const char* path);
  int LoadError() const { return m_bLoadError; }

 private:
  void ClampScrollLimits();
  void SaveSettingsPart(FILE* fp);
  void LoadHead(FILE* fp);
  int ReadFile(const char* path);
  void LoadPlaced(FILE* fp);
  int32_t m_bLoadError = 0;
};

// Option lists (each ended by an empty text; index = stored value).
extern const char* const ScrollTypeNames[];
extern const char* const ExpandXNames[];
extern const char* const ExpandYNames[];
extern const char* const HitLevelNames[];
extern const char* const ShotPrecisionNames[];
extern const char* const BoxPosNames[];
extern const char* const BoxPosShortNames[];
extern const char* const BoxShowNames[];
extern const char* const RangeColorNames[];
extern const char* const WheelDirNames[];

// The end marker of a stage file.
constexpr uint32_t kStageEndMarker = 123456789;
