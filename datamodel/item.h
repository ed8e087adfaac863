#pragma once
// cEdItem: one kind of item a hero can pick up, with the effect commands that
// run when it is taken.
#include <cstdint>
#include <string>

#include "datamodel/command.h"
#include "datamodel/cond.h"
#include "datamodel/inherit.h"
#include "foundation/record.h"

class cEdItem : public cSerialRecord {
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
  int16_t m_OffsetX = 0;
  int16_t m_OffsetY = 0;
  int16_t m_GraphicNo = 0;  // 0 = no item: the record is not in use
  int8_t m_GraphicSource = 2;
  int16_t m_GraphicFrame = 0;
  int8_t m_Z = 6;
  int8_t m_Transparent = 0;
  int8_t m_MarkShow = 0;
  int16_t m_MarkNo = 0;
  int8_t m_PickupType = 0;
  int8_t m_ShowOnPickup = 1;
  int8_t m_Giant = 1;
  int16_t m_PickupSound = 0;
  cCheckedVector<cEdCommand> m_Effects;  // item-effect commands (variant 1)

  cEdItem();
  // Member by member: the copy shares the class's field table, so no
  // registration runs (the grids copy thousands of them).
  cEdItem(const cEdItem& src) = default;
  cEdItem& operator=(const cEdItem& src);

  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
  void Validate();
  void ValidatePaletteRefs();
  void ApplyInherit();

  bool IsUsed() const { return m_GraphicNo != 0; }
  // Two unused records are alike whatever they hold.
  bool operator==(const cEdItem& o) const;
  bool operator!=(const cEdItem& o) const { return !(*this == o); }
  // Alike in every stored value, used or not: an entry being made is
  // unused until it has a graphic.
  bool SameAs(const cEdItem& o) const;

  void CopyGroup(int group, const cEdItem& src);
  static constexpr int kGroupCount = kItemGroupCount;
};
