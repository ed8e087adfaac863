/*
 * Builds, copies, compares, loads, saves and repairs one character record. Plain values go through
 * the field table that RegisterFields sets up; the grid cell, item ordinal, inherit flags,
 * appearance conditions and flows stay outside it, so assignment, Load and Save handle those by
 * hand. Load first brings an older record up to the current layout, then fills in inherited
 * groups, then validates, while Save validates before it writes. A new member therefore needs a
 * place in the table or in those hand-written lists, and in CopyGroup if it can be inherited.
 */
#include "datamodel/chara.h"

#include <algorithm>

#include "datamodel/db_refs.h"
#include "datamodel/record_io.h"

cEdChara::cEdChara() {
  RegisterFields(kDataVersion);
  SetDefault();
}

cEdChara& cEdChara::operator=(const cEdChara& src) {
  if (this == &src) return *this;
  CopyFrom(src);
  // These members are not in the field table, so without these lines the target would keep its old
  // cell, flags, conditions and flows.
  m_X = src.m_X;
  m_Y = src.m_Y;
  m_ItemOrdinal = src.m_ItemOrdinal;
  m_bbInherit = src.m_bbInherit;
  m_AppearConds = src.m_AppearConds;
  m_Flows = src.m_Flows;
  return *this;
}

void cEdChara::RegisterFields(uint32_t v) {
  // The sizes match the 53 plain fields and one string added below at the newest version. The
  // version checks leave out fields an older file does not hold: at version 200 m_InvincibleColor,
  // m_ScrollSync and m_BodyHitRange are skipped, 50 plain fields remain, and Load fills in the
  // missing three.
  ReserveFields(53, 1);
  ClearFields();
  AddField(&m_InheritKind);
  AddField(&m_InheritIndex);
  AddField(&m_AppearCombine);
  AddField(&m_AppearLatch);
  AddField(&m_FaceRight);
  AddField(&m_CloneCount);
  AddField(&m_OffsetX);
  AddField(&m_OffsetXPerClone);
  AddField(&m_OffsetY);
  AddField(&m_OffsetYPerClone);
  AddField(&m_FlipOffsetX);
  AddField(&m_FlipOffsetY);
  AddField(&m_GraphicNo);
  AddField(&m_GraphicSource);
  AddField(&m_GraphicShift);
  AddField(&m_AnimeSet);
  AddField(&m_Z);
  AddField(&m_Transparent);
  AddField(&m_InitEffect);
  if (v >= 196) AddField(&m_InitEffectPlay);
  AddField(&m_InitEffectLoop);
  AddField(&m_DeathEffect);
  if (v >= 196) AddField(&m_DeathEffectPlay);
  AddField(&m_MarkShow);
  AddField(&m_MarkNo);
  AddField(&m_Operator);
  AddField(&m_PlayerNo);
  AddField(&m_Faction);
  AddField(&m_CharaId);
  AddField(&m_Fly);
  AddField(&m_FixedDir);
  AddField(&m_Invincible);
  if (v >= 285) AddField(&m_InvincibleColor);
  AddField(&m_IsBlock);
  AddField(&m_Giant);
  if (v >= 210) AddField(&m_ScrollSync);
  AddField(&m_Sight);
  AddField(&m_SightRange);
  AddField(&m_Hp);
  AddField(&m_Sp);
  AddField(&m_Stopping);
  if (v >= 201) AddField(&m_BodyHitRange);
  AddField(&m_BodyPower);
  AddField(&m_BodyImpact);
  AddField(&m_BodyEffect);
  if (v >= 168) AddField(&m_Defence);
  AddField(&m_ImpactResist);
  AddField(&m_Score);
  AddField(&m_HoldsItem);
  AddField(&m_HasGroup);
  AddField(&m_GroupNo);
  AddField(&m_ActRange);
  AddField(&m_ActCombine);
  AddStringField(&m_Name);
}

void cEdChara::SetDefault() {
  m_ItemOrdinal = 0;
  Clear();
  // One flag per field group, all 0, so a fresh record inherits nothing.
  m_bbInherit.assign(kCharaGroupCount, 0);
  m_Operator = 1;
  m_Faction = 1;
  m_Z = 3;
  m_InitEffectLoop = 1;
  m_Hp = 10;
  m_Defence = 0;
  m_GraphicSource = 1;
  // Graphic 0 keeps a fresh record unused by IsUsed, whatever the other defaults say.
  m_GraphicNo = 0;
  m_Giant = 1;
  m_Stopping = 10;
  m_FixedDir = 1;
  m_HoldsItem = 1;
}

bool cEdChara::operator==(const cEdChara& o) const { return (!IsUsed() && !o.IsUsed()) || SameAs(o); }

bool cEdChara::SameAs(const cEdChara& o) const {
  // m_X, m_Y and m_ItemOrdinal are left out on purpose of the comparison: they tell where a copy
  // is placed, so the same character in two cells still compares alike.
  if (!IsEqual(*this, o) || m_bbInherit != o.m_bbInherit) return false;
  if (!CondVectorEqual(m_AppearConds, o.m_AppearConds) || m_Flows.size() != o.m_Flows.size()) return false;
  for (size_t i = 0; i < m_Flows.size(); ++i)
    if (m_Flows[i] != o.m_Flows[i]) return false;
  return true;
}

void cEdChara::CopyGroup(int group, const cEdChara& s) {
  // The group number is also the position of the group's flag in m_bbInherit, so renumbering a
  // case changes what stored flags mean. Fields that only make sense together share a group, such
  // as the graphic's source, number and shift. The inherit source, cell and item ordinal belong to
  // no group, and an unknown number copies nothing.
  switch (group) {
    case 0: m_Name = s.m_Name; break;
    case 1:
      m_Operator = s.m_Operator;
      m_PlayerNo = s.m_PlayerNo;
      break;
    case 2: m_Faction = s.m_Faction; break;
    case 3: m_CharaId = s.m_CharaId; break;
    case 4:
      m_AppearConds = s.m_AppearConds;
      m_AppearCombine = s.m_AppearCombine;
      m_AppearLatch = s.m_AppearLatch;
      break;
    case 5: m_FaceRight = s.m_FaceRight; break;
    case 6: m_CloneCount = s.m_CloneCount; break;
    case 7:
      m_OffsetX = s.m_OffsetX;
      m_OffsetXPerClone = s.m_OffsetXPerClone;
      m_FlipOffsetX = s.m_FlipOffsetX;
      break;
    case 8:
      m_OffsetY = s.m_OffsetY;
      m_OffsetYPerClone = s.m_OffsetYPerClone;
      m_FlipOffsetY = s.m_FlipOffsetY;
      break;
    case 9:
      m_GraphicSource = s.m_GraphicSource;
      m_GraphicNo = s.m_GraphicNo;
      m_GraphicShift = s.m_GraphicShift;
      break;
    case 10: m_AnimeSet = s.m_AnimeSet; break;
    case 11: m_Z = s.m_Z; break;
    case 12: m_Transparent = s.m_Transparent; break;
    case 13:
      m_InitEffect = s.m_InitEffect;
      m_InitEffectPlay = s.m_InitEffectPlay;
      m_InitEffectLoop = s.m_InitEffectLoop;
      break;
    case 14:
      m_DeathEffect = s.m_DeathEffect;
      m_DeathEffectPlay = s.m_DeathEffectPlay;
      break;
    case 15:
      m_MarkShow = s.m_MarkShow;
      m_MarkNo = s.m_MarkNo;
      break;
    case 16: m_FixedDir = s.m_FixedDir; break;
    case 17: m_Fly = s.m_Fly; break;
    case 18:
      m_Invincible = s.m_Invincible;
      m_InvincibleColor = s.m_InvincibleColor;
      break;
    case 19: m_IsBlock = s.m_IsBlock; break;
    case 20: m_Giant = s.m_Giant; break;
    case 21: m_ScrollSync = s.m_ScrollSync; break;
    case 22:
      m_Sight = s.m_Sight;
      m_SightRange = s.m_SightRange;
      break;
    case 23: m_Hp = s.m_Hp; break;
    case 24: m_Sp = s.m_Sp; break;
    case 25: m_BodyHitRange = s.m_BodyHitRange; break;
    case 26: m_BodyPower = s.m_BodyPower; break;
    case 27: m_BodyImpact = s.m_BodyImpact; break;
    case 28: m_BodyEffect = s.m_BodyEffect; break;
    case 29: m_Defence = s.m_Defence; break;
    case 30: m_ImpactResist = s.m_ImpactResist; break;
    case 31: m_Stopping = s.m_Stopping; break;
    case 32:
      m_ActRange = s.m_ActRange;
      m_ActCombine = s.m_ActCombine;
      break;
    case 33:
      m_GroupNo = s.m_GroupNo;
      m_HasGroup = s.m_HasGroup;
      break;
    case 34: m_Score = s.m_Score; break;
    case 35: m_HoldsItem = s.m_HoldsItem; break;
    case 36: m_Flows = s.m_Flows; break;
    default: break;
  }
}

void cEdChara::ApplyInherit() { ApplyInheritTo(*this); }

namespace {
// A field group that older files did not have: every flag from `at` moves up
// one place (the last falls off) and the new group starts as inherited.
void InsertInheritFlag(cInheritFlags& flags, int at) {
  flags.resize(kCharaGroupCount, 0);
  // Runs from the end downwards so that each flag is read before it is overwritten: inserting at 1
  // turns a, b, c, d into a, 1, b, c.
  for (int i = kCharaGroupCount - 1; i > at; --i) flags[static_cast<size_t>(i)] = flags[static_cast<size_t>(i - 1)];
  flags[static_cast<size_t>(at)] = 1;
}
}  // namespace

void cEdChara::Load(FILE* fp) {
  // The reads from here to the flows must keep the order of the writes in Save.
  cSerialRecord::Load(fp);
  ReadValue(fp, m_X);
  ReadValue(fp, m_Y);
  ReadValue(fp, m_ItemOrdinal);
  LoadInheritFlags(fp, m_bbInherit);
  LoadElements(fp, m_AppearConds);  // a condition vector
  LoadElements(fp, m_Flows);
  const uint32_t v = g_dwFileVersion;
  if (v < kDataVersion) {
    // The steps run from oldest to newest, and each position is the one valid at that step.
    // Defence goes in at 27, moves to 28 when the hit range is inserted at 24, and to 29 when
    // scroll sync is inserted at 21, which is its case in CopyGroup. The hit range likewise ends
    // at 25. Reordering the steps would attach flags to the wrong groups.
    if (v < 168) {
      m_Defence = 0;
      InsertInheritFlag(m_bbInherit, 27);
    }
    if (v < 196) {
      m_InitEffectPlay = 0;
      m_DeathEffectPlay = 0;
    }
    if (v < 201) {
      m_BodyHitRange = 0;
      InsertInheritFlag(m_bbInherit, 24);
    }
    // "32×32" became the fourth hit range at 206.
    if (v < 206 && m_BodyHitRange > 1) m_BodyHitRange = static_cast<int8_t>(m_BodyHitRange + 1);
    if (v < 210) {
      m_ScrollSync = 0;
      InsertInheritFlag(m_bbInherit, 21);
    }
    if (v < 219 && m_GraphicSource == 3) m_GraphicNo = ShiftOldShotGraphic(m_GraphicNo);
    if (v < 285) m_InvincibleColor = 1;  // "白", the only colour before the choice existed
  }
  // The source is checked before ApplyInherit uses it, and the flags must already be in their
  // current positions. Validate comes last so that it also covers values that were just inherited.
  DropBadInheritSource(m_InheritKind, m_InheritIndex, RECORD_CHARA);
  ApplyInherit();
  Validate();
}

void cEdChara::Save(FILE* fp) {
  // This can change the record in memory too, for instance by removing empty flows.
  Validate();
  cSerialRecord::Save(fp);
  WriteValue(fp, m_X);
  WriteValue(fp, m_Y);
  WriteValue(fp, m_ItemOrdinal);
  SaveInheritFlags(fp, m_bbInherit);
  SaveCondVector(m_AppearConds, fp);
  SaveRecordVector(fp, m_Flows);
}

void cEdChara::Validate() {
  DropBadInheritSource(m_InheritKind, m_InheritIndex, RECORD_CHARA);
  // Falls back to 1 and not 0, because graphic 0 would turn the record into an unused one.
  if (m_GraphicSource == 4 && !DbIndexValid(m_GraphicNo, DB_BMPCHARAEXC)) m_GraphicNo = 1;
  if (m_Giant <= 0) m_Giant = 1;
  if (!DbIndexValid(m_AnimeSet, DB_ANIMESET)) m_AnimeSet = 0;
  if (!DbIndexValid(m_InitEffect, DB_CHARAEFFECT)) m_InitEffect = 0;
  if (!DbIndexValid(m_DeathEffect, DB_CHARAEFFECT)) m_DeathEffect = 0;
  if (!DbIndexValid(m_BodyEffect, DB_EFFECT)) m_BodyEffect = 0;
  // The player is never a block and is never cloned.
  if (m_Operator == 0) {
    m_IsBlock = 0;
    m_CloneCount = 0;
  }
  // Flows are validated before the test for emptiness, so the test sees their final state. Removal
  // closes the gaps: with flows A, empty, B, flow B moves from index 2 to 1, so indexes and
  // references into m_Flows do not survive this call.
  for (cEdFlow& f : m_Flows) f.Validate();
  m_Flows.erase(std::remove_if(m_Flows.begin(), m_Flows.end(), [](const cEdFlow& f) { return f.IsEmpty(); }),
                m_Flows.end());
}

void cEdChara::ValidatePaletteRefs() {
  // Kept apart from Validate and not run by Load or Save, because the commands in the flows
  // compare their entries with palette sizes, so the palettes have to be in place first.
  for (cEdFlow& f : m_Flows) f.ValidatePaletteRefs();
}
