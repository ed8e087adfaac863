#pragma once
// cEdShot: parameters of the commands that put new objects into play: shots,
// swords and the block, character and item summons.
#include <cstdint>

#include "datamodel/effect_kinds.h"
#include "foundation/record.h"

class cEdShot : public cSerialRecord {
 public:
  int8_t m_Count = 0;
  int8_t m_Formation = 0;
  int16_t m_FormationParams[3] = {0, 0, 0};
  int8_t m_AimOrigin = 0;
  int8_t m_Direction = 0;
  int8_t m_AimAtTarget = 0;
  int8_t m_AimTarget = 0;
  int16_t m_AngleOffset = 0;
  int16_t m_AngleOffsetPerClone = 0;
  int8_t m_MirrorRotation = 1;
  int16_t m_SpreadAngle = 0;
  int8_t m_OffsetByAngle = 0;
  int8_t m_ClonesPerShot = 0;
  int16_t m_OffsetX = 0;
  int16_t m_OffsetXPerClone = 0;
  int16_t m_OffsetY = 0;
  int16_t m_OffsetYPerClone = 0;
  int8_t m_MirrorOffsetX = 1;
  int8_t m_MirrorOffsetY = 0;
  int16_t m_Graphic = 0;
  int8_t m_Z = 0;
  int8_t m_Transparent = 0;
  int8_t m_SameFaction = 1;
  int8_t m_Faction = 0;
  int8_t m_ReservedA = 0;
  int8_t m_Giant = 1;
  int8_t m_ReservedB = 0;
  int8_t m_MoveType = 0;  // a shot's movement type; a sword's SwordType index
  int16_t m_MoveParams[3] = {0, 0, 0};
  int8_t m_MoveTarget = 0;
  int8_t m_SyncScroll = 0;
  int16_t m_Speed = 0;
  int16_t m_SpeedPerClone = 0;
  int8_t m_UseAccel = 0;
  int16_t m_Accel = 0;
  int16_t m_AccelPerClone = 0;
  int8_t m_UseRange = 0;
  int16_t m_Range = 0;
  int16_t m_RangePerClone = 0;
  int8_t m_KeepAtEnd = 0;
  int8_t m_UseLife = 0;
  int16_t m_Life = 0;
  int16_t m_LifePerClone = 0;
  int8_t m_PierceBlock = 0;
  int8_t m_PierceChara = 0;
  int8_t m_PierceBlockChara = 0;
  int8_t m_VanishOnShot = 0;
  int8_t m_VanishValue = 0;
  int32_t m_Power = 0;
  int16_t m_ReservedC = 0;
  int8_t m_Impact = 0;
  int16_t m_Effect = 0;
  int8_t m_ItemPalette = 0;
  int16_t m_Item = 0;
  int8_t m_BlockSummonType = 0;
  int8_t m_SummonPalette = 0;
  int16_t m_SummonEntry = 0;
  int8_t m_FactionMode = 0;
  int8_t m_FailOnHero = 0;
  int8_t m_FailOnEnemy = 0;
  int8_t m_NoScore = 0;
  int8_t m_ReverseFacing = 0;
  int8_t m_Attack = 0;
  int8_t m_ValidFlowId = 0;

  cEdShot();
  cEdShot(const cEdShot& src);
  cEdShot& operator=(const cEdShot& src);

  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Validate();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;

  bool operator==(const cEdShot& o) const { return IsEqual(*this, o) != 0; }
  bool operator!=(const cEdShot& o) const { return !(*this == o); }
};

// Option lists of the shot and summon commands, each closed by an empty string.
extern const char* const FormationNames[];
extern const char* const AimOriginNames[];
extern const char* const MoveTypeNames[];
extern const char* const BlockSummonNames[];
extern const char* const SummonPaletteNames[];
extern const char* const SummonCommonPaletteNames[];
extern const char* const FactionModeNames[];

// Each formation and movement type names and bounds its three parameters; an
// entry with an empty label and 0, 0, 0 is a parameter the row does not use.
constexpr int kFormationCount = 6;
// The rows of FormationNames.
enum {
  FORMATION_STRAIGHT_A = 0,  // 直進A
  FORMATION_STRAIGHT_B = 1,  // 直進B
  FORMATION_SPREAD = 2,      // 拡散
  FORMATION_THUNDER = 3,     // 落雷
  FORMATION_BURST = 4,       // 爆発
  FORMATION_SURROUND = 5     // 包囲
};
constexpr int kMoveTypeCount = 10;
extern const EffectParamDesc FormationParamTable[kFormationCount][3];
extern const EffectParamDesc MoveTypeParamTable[kMoveTypeCount][3];
