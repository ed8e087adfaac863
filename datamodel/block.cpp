/*
 * Keeps one block record: its defaults, comparison, copying by group, and reading and writing. The
 * registered fields go through cSerialRecord, while position, inherit flags and appearance
 * conditions are read and written by hand after them, in the same order in Load and Save. Load
 * then repairs and resolves what it read, and Save validates before writing.
 */
#include "datamodel/block.h"

#include "datamodel/record_io.h"

cEdBlock::cEdBlock() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cEdBlock::RegisterFields(uint32_t) {
  // The counts match the calls below, 18 plain fields and one string; change them together. The
  // version argument is ignored, so every version registers the same fields.
  ReserveFields(18, 1);
  ClearFields();
  AddField(&m_InheritKind);
  AddField(&m_InheritIndex);
  AddField(&m_AppearCombine);
  AddField(&m_AppearLatch);
  AddField(&m_GraphicNo);
  AddField(&m_GraphicSource);
  AddField(&m_GraphicFrame);
  AddField(&m_DrawInFront);
  AddField(&m_Transparent);
  AddField(&m_MarkShow);
  AddField(&m_MarkNo);
  AddField(&m_BlockType);
  AddField(&m_DisabledFaction);
  AddField(&m_Action);
  AddField(&m_ActionX);
  AddField(&m_ItemKind);
  AddField(&m_ItemIndex);
  AddField(&m_NoBlockSummon);
  AddStringField(&m_Name);
}

void cEdBlock::SetDefault() {
  Clear();
  m_BlockType = 1;
  m_bbInherit.assign(kBlockGroupCount, 0);
  m_DisabledFaction = -1;
  m_GraphicNo = 0;
}

// Two unused blocks are equal whatever else they hold; SameAs compares without that exception.
bool cEdBlock::operator==(const cEdBlock& o) const { return (!IsUsed() && !o.IsUsed()) || SameAs(o); }

bool cEdBlock::SameAs(const cEdBlock& o) const {
  return IsEqual(*this, o) && m_bbInherit == o.m_bbInherit && CondVectorEqual(m_AppearConds, o.m_AppearConds);
}

// An unknown group copies nothing. The inherit source and flags belong to no group, so they stay
// the block's own.
void cEdBlock::CopyGroup(int group, const cEdBlock& s) {
  switch (group) {
    case 0: m_Name = s.m_Name; break;
    case 1:
      m_AppearConds = s.m_AppearConds;
      m_AppearCombine = s.m_AppearCombine;
      m_AppearLatch = s.m_AppearLatch;
      break;
    case 2:
      m_GraphicSource = s.m_GraphicSource;
      m_GraphicNo = s.m_GraphicNo;
      m_GraphicFrame = s.m_GraphicFrame;
      break;
    case 3: m_DrawInFront = s.m_DrawInFront; break;
    case 4: m_Transparent = s.m_Transparent; break;
    case 5:
      m_MarkShow = s.m_MarkShow;
      m_MarkNo = s.m_MarkNo;
      break;
    case 6: m_BlockType = s.m_BlockType; break;
    case 7: m_DisabledFaction = s.m_DisabledFaction; break;
    case 8:
      m_Action = s.m_Action;
      m_ActionX = s.m_ActionX;
      break;
    case 9:
      m_ItemKind = s.m_ItemKind;
      m_ItemIndex = s.m_ItemIndex;
      break;
    case 10: m_NoBlockSummon = s.m_NoBlockSummon; break;
    default: break;
  }
}

void cEdBlock::ApplyInherit() { ApplyInheritTo(*this); }

void cEdBlock::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  ReadValue(fp, m_X);
  ReadValue(fp, m_Y);
  LoadInheritFlags(fp, m_bbInherit);
  LoadElements(fp, m_AppearConds);  // a condition vector
  // Converts the number as stored in the file, so it has to come before ApplyInherit.
  if (g_dwFileVersion < 219 && m_GraphicSource == 3) m_GraphicNo = ShiftOldShotGraphic(m_GraphicNo);
  // Must precede ApplyInherit, which would otherwise work from a bad source.
  DropBadInheritSource(m_InheritKind, m_InheritIndex, RECORD_BLOCK);
  ApplyInherit();
  Validate();
}

void cEdBlock::Save(FILE* fp) {
  // Saving can change the block itself: a default one, with type 1 and graphic 0, has type 0
  // afterwards.
  Validate();
  cSerialRecord::Save(fp);
  WriteValue(fp, m_X);
  WriteValue(fp, m_Y);
  SaveInheritFlags(fp, m_bbInherit);
  SaveCondVector(m_AppearConds, fp);
}

void cEdBlock::Validate() {
  DropBadInheritSource(m_InheritKind, m_InheritIndex, RECORD_BLOCK);
  if (m_GraphicNo == 0) {
    m_BlockType = 0;
    m_NoBlockSummon = 0;
  }
}

void cEdBlock::ValidatePaletteRefs() {
  // Only references to the common or stage palette are checked; kind and index are reset together,
  // and any other kind is left alone.
  if ((m_ItemKind == INHERIT_COMMON || m_ItemKind == INHERIT_STAGE) &&
      !PaletteIndexValid(m_ItemIndex, PaletteSize(m_ItemKind, RECORD_ITEM))) {
    m_ItemKind = 0;
    m_ItemIndex = 0;
  }
}
