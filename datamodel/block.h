#pragma once
// cEdBlock: one kind of map block, as held by the palettes, the cells of a
// stage's block grid and the project's default block.
#include <cstdint>
#include <string>

#include "datamodel/cond.h"
#include "datamodel/inherit.h"
#include "foundation/record.h"

class cEdBlock : public cSerialRecord {
 public:
  int16_t m_X = 0;  // grid cell, set by the stage writer; not a registered field
  int16_t m_Y = 0;
  int8_t m_InheritKind = 0;
  int16_t m_InheritIndex = 0;
  cInheritFlags m_bbInherit;
  std::string m_Name;
  cCheckedVector<cCond> m_AppearConds;
  int8_t m_AppearCombine = 0;
  int8_t m_AppearLatch = 0;
  int16_t m_GraphicNo = 0;  // 0 = no block: the record is not in use
  int8_t m_GraphicSource = 0;
  int16_t m_GraphicFrame = 0;
  int8_t m_DrawInFront = 0;
  int8_t m_Transparent = 0;
  int8_t m_MarkShow = 0;
  int16_t m_MarkNo = 0;
  int8_t m_BlockType = 1;
  int8_t m_DisabledFaction = -1;  // -1 (255 on disk) = none
  int8_t m_Action = 0;
  int32_t m_ActionX = 0;
  int8_t m_ItemKind = 0;  // 0 none, 1 common palette, 2 stage palette
  int16_t m_ItemIndex = 0;
  int8_t m_NoBlockSummon = 0;

  cEdBlock();
  // Member by member: the copy shares the class's field table, so no
  // registration runs (the grids copy thousands of them). Every member is
  // either registered in every version or copied beside the table, so a walk
  // of the table would copy the same bytes, only slower: a fill writes a
  // record into each cell of the largest stage.
  cEdBlock(const cEdBlock& src) = default;
  cEdBlock& operator=(const cEdBlock& src) = default;

  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
  void Validate();
  void ValidatePaletteRefs();
  void ApplyInherit();

  bool IsUsed() const { return m_GraphicNo != 0; }
  // Two unused records are alike whatever they hold.
  bool operator==(const cEdBlock& o) const;
  bool operator!=(const cEdBlock& o) const { return !(*this == o); }
  // Alike in every stored value, used or not: an entry being made is
  // unused until it has a graphic.
  bool SameAs(const cEdBlock& o) const;

  // Copies field group `group` of `src` into this record.
  void CopyGroup(int group, const cEdBlock& src);
  static constexpr int kGroupCount = kBlockGroupCount;
};
