/*
 * Stores, compares, copies and checks one item record. Its plain values and name are registered
 * with cSerialRecord and handled there as a block, while position, inherit flags, appearance
 * conditions and effects are handled by hand in assignment, Load and Save. A new member therefore
 * needs either a registration or a line in each of those places. Load repairs the inherit source,
 * copies the inherited groups and validates the result, in that order.
 */
#include "datamodel/item.h"


#include "datamodel/db_refs.h"
#include "datamodel/record_io.h"
#include "datamodel/flow.h"

cEdItem::cEdItem() {
  RegisterFields(kDataVersion);
  SetDefault();
}

cEdItem& cEdItem::operator=(const cEdItem& src) {
  if (this == &src) return *this;
  CopyFrom(src);
  m_X = src.m_X;
  m_Y = src.m_Y;
  m_bbInherit = src.m_bbInherit;
  m_AppearConds = src.m_AppearConds;
  m_Effects = src.m_Effects;
  return *this;
}

void cEdItem::RegisterFields(uint32_t) {
  // Room for the 17 plain fields and 1 string added below. Their order is the stored order, so
  // moving a line changes the file layout.
  ReserveFields(17, 1);
  ClearFields();
  AddField(&m_InheritKind);
  AddField(&m_InheritIndex);
  AddField(&m_AppearCombine);
  AddField(&m_AppearLatch);
  AddField(&m_OffsetX);
  AddField(&m_OffsetY);
  AddField(&m_GraphicNo);
  AddField(&m_GraphicSource);
  AddField(&m_GraphicFrame);
  AddField(&m_Z);
  AddField(&m_Transparent);
  AddField(&m_MarkShow);
  AddField(&m_MarkNo);
  // Stored before the pickup type, although the sheets show it after.
  AddField(&m_ShowOnPickup);
  AddField(&m_PickupType);
  AddField(&m_Giant);
  AddField(&m_PickupSound);
  AddStringField(&m_Name);
}

void cEdItem::SetDefault() {
  Clear();
  m_bbInherit.assign(kItemGroupCount, 0);
  m_GraphicSource = 2;
  m_GraphicNo = 0;
  m_ShowOnPickup = 1;
  m_Giant = 1;
  m_Z = 6;
}

// Two unused items are equal whatever they still hold; SameAs compares the contents regardless of
// use.
bool cEdItem::operator==(const cEdItem& o) const { return (!IsUsed() && !o.IsUsed()) || SameAs(o); }

bool cEdItem::SameAs(const cEdItem& o) const {
  if (!IsEqual(*this, o) || m_bbInherit != o.m_bbInherit) return false;
  if (!CondVectorEqual(m_AppearConds, o.m_AppearConds) || m_Effects.size() != o.m_Effects.size()) return false;
  for (size_t i = 0; i < m_Effects.size(); ++i)
    if (m_Effects[i] != o.m_Effects[i]) return false;
  return true;
}

// The group number is the index into m_bbInherit, so cases 0 to 12 must match kItemGroupCount.
// Position and the inherit settings belong to no group and stay the record's own.
void cEdItem::CopyGroup(int group, const cEdItem& s) {
  switch (group) {
    case 0: m_Name = s.m_Name; break;
    case 1:
      m_AppearConds = s.m_AppearConds;
      m_AppearCombine = s.m_AppearCombine;
      m_AppearLatch = s.m_AppearLatch;
      break;
    case 2: m_OffsetX = s.m_OffsetX; break;
    case 3: m_OffsetY = s.m_OffsetY; break;
    case 4:
      m_GraphicSource = s.m_GraphicSource;
      m_GraphicNo = s.m_GraphicNo;
      m_GraphicFrame = s.m_GraphicFrame;
      break;
    case 5: m_Z = s.m_Z; break;
    case 6: m_Transparent = s.m_Transparent; break;
    case 7:
      m_MarkShow = s.m_MarkShow;
      m_MarkNo = s.m_MarkNo;
      break;
    case 8: m_Giant = s.m_Giant; break;
    case 9: m_PickupType = s.m_PickupType; break;
    case 10: m_ShowOnPickup = s.m_ShowOnPickup; break;
    case 11: m_PickupSound = s.m_PickupSound; break;
    case 12: m_Effects = s.m_Effects; break;
    default: break;
  }
}

void cEdItem::ApplyInherit() { ApplyInheritTo(*this); }

void cEdItem::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  ReadValue(fp, m_X);
  ReadValue(fp, m_Y);
  LoadInheritFlags(fp, m_bbInherit);
  LoadElements(fp, m_AppearConds);  // a condition vector
  LoadElements(fp, m_Effects);
  // Must precede ApplyInherit: a number copied from an entry already shifted would move twice, 5
  // to 6 and then to 7.
  if (g_dwFileVersion < 219 && m_GraphicSource == 3) m_GraphicNo = ShiftOldShotGraphic(m_GraphicNo);
  DropBadInheritSource(m_InheritKind, m_InheritIndex, RECORD_ITEM);
  ApplyInherit();
  // Runs after the copying because inherited values, such as the pickup sound, need the same
  // checks.
  Validate();
}

void cEdItem::Save(FILE* fp) {
  // Saving can change the record: a source outside the current palette is dropped here, so the
  // matching palette must be current.
  Validate();
  cSerialRecord::Save(fp);
  WriteValue(fp, m_X);
  WriteValue(fp, m_Y);
  SaveInheritFlags(fp, m_bbInherit);
  SaveCondVector(m_AppearConds, fp);
  SaveRecordVector(fp, m_Effects);
}

void cEdItem::Validate() {
  DropBadInheritSource(m_InheritKind, m_InheritIndex, RECORD_ITEM);
  if (m_Giant <= 0) m_Giant = 1;
  if (!DbIndexValid(m_PickupSound, DB_SOUND)) m_PickupSound = 0;
  for (cEdCommand& c : m_Effects) c.Validate();
}

void cEdItem::ValidatePaletteRefs() {
  for (cEdCommand& c : m_Effects) c.ValidatePaletteRefs();
}
