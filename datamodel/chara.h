#pragma once
// cEdChara: one kind of character (the hero, an enemy, a moving block), with
// its flows, as held by the palettes, the cells of a stage's character grid and
// the project's default character.
#include <cstdint>
#include <string>

#include "datamodel/cond.h"
#include "datamodel/flow.h"
#include "datamodel/inherit.h"
#include "foundation/record.h"

class cEdChara : public cSerialRecord {
 public:
  int16_t m_X = 0;  // grid cell, set by the stage writer; not a registered field
  int16_t m_Y = 0;
  // Set by the stage writer: position of the carried item in the stage file's
  // list of placed items, or -1 for none.
  int32_t m_ItemOrdinal = 0;
  int8_t m_InheritKind = 0;
  int16_t m_InheritIndex = 0;
  cInheritFlags m_bbInherit;
  std::string m_Name;
  cCheckedVector<cCond> m_AppearConds;
  int8_t m_AppearCombine = 0;
  int8_t m_AppearLatch = 0;
  int8_t m_FaceRight = 0;
  int8_t m_CloneCount = 0;
  int16_t m_OffsetX = 0;
  int16_t m_OffsetXPerClone = 0;
  int16_t m_OffsetY = 0;
  int16_t m_OffsetYPerClone = 0;
  int8_t m_FlipOffsetX = 0;
  int8_t m_FlipOffsetY = 0;
  int16_t m_GraphicNo = 0;  // 0 = no character: the record is not in use
  int8_t m_GraphicSource = 1;
  int16_t m_GraphicShift = 0;
  int16_t m_AnimeSet = 0;
  int8_t m_Z = 3;
  int8_t m_Transparent = 0;
  int16_t m_InitEffect = 0;
  int8_t m_InitEffectPlay = 0;
  int8_t m_InitEffectLoop = 1;
  int16_t m_DeathEffect = 0;
  int8_t m_DeathEffectPlay = 0;
  int8_t m_MarkShow = 0;
  int16_t m_MarkNo = 0;
  int8_t m_Operator = 1;  // 0 player, 1 computer
  int8_t m_PlayerNo = 0;
  int8_t m_Faction = 1;
  int8_t m_CharaId = 0;
  int8_t m_Fly = 0;
  int8_t m_FixedDir = 1;
  int8_t m_Invincible = 0;
  int8_t m_InvincibleColor = 0;
  int8_t m_IsBlock = 0;
  int8_t m_Giant = 1;
  int8_t m_ScrollSync = 0;
  int8_t m_Sight = 0;
  int8_t m_SightRange = 0;
  int32_t m_Hp = 10;
  int32_t m_Sp = 0;
  int16_t m_Stopping = 10;
  int8_t m_BodyHitRange = 0;
  int32_t m_BodyPower = 0;
  int8_t m_BodyImpact = 0;
  int16_t m_BodyEffect = 0;
  int32_t m_Defence = 0;
  int8_t m_ImpactResist = 0;
  int32_t m_Score = 0;
  int8_t m_HoldsItem = 1;
  int8_t m_HasGroup = 0;
  int16_t m_GroupNo = 0;
  int8_t m_ActRange = 0;
  int8_t m_ActCombine = 0;
  cCheckedVector<cEdFlow> m_Flows;

  cEdChara();
  // Member by member: the copy shares the class's field table, so no
  // registration runs (the grids copy thousands of them).
  cEdChara(const cEdChara& src) = default;
  cEdChara& operator=(const cEdChara& src);

  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
  void Validate();
  void ValidatePaletteRefs();
  void ApplyInherit();

  bool IsUsed() const { return m_GraphicNo != 0; }
  // Two unused records are alike whatever they hold.
  bool operator==(const cEdChara& o) const;
  bool operator!=(const cEdChara& o) const { return !(*this == o); }
  // Alike in every stored value, used or not: an entry being made is
  // unused until it has a graphic.
  bool SameAs(const cEdChara& o) const;

  void CopyGroup(int group, const cEdChara& src);
  static constexpr int kGroupCount = kCharaGroupCount;
};
