/*
 * Lays out, defaults, repairs, loads and saves the record of shot and summon parameters, and holds
 * the option texts and parameter bounds that go with it. Both constructors register the fields of
 * the newest version before any value is set. Loading reads through the base class, fills in what
 * the file's version lacked according to g_dwFileVersion, then repairs ranges; saving repairs
 * first, so it can change the record it writes. The text lists and parameter tables share their
 * indices with the stored formation and movement numbers.
 */
#include "datamodel/shot.h"

#include "datamodel/db_refs.h"

cEdShot::cEdShot() {
  RegisterFields(kDataVersion);
  SetDefault();
}

// The base is built fresh and the fields are registered again, because the field list holds
// addresses of members: a list taken from src would point into src.
cEdShot::cEdShot(const cEdShot& src) : cSerialRecord() {
  RegisterFields(kDataVersion);
  CopyFrom(src);
}

cEdShot& cEdShot::operator=(const cEdShot& src) {
  if (this != &src) CopyFrom(src);
  return *this;
}

// The order of these calls is the record's order and differs from the class: m_Range comes before
// m_UseRange here. A new field needs its own version check, or older files would be read out of
// step.
void cEdShot::RegisterFields(uint32_t v) {
  ReserveFields(64, 0);
  ClearFields();
  AddField(&m_Count);
  AddField(&m_Formation);
  AddArrayField(m_FormationParams);
  if (v >= 671) AddField(&m_AimOrigin);
  AddField(&m_Direction);
  AddField(&m_AimAtTarget);
  if (v >= 767) AddField(&m_AimTarget);
  AddField(&m_AngleOffset);
  AddField(&m_AngleOffsetPerClone);
  if (v >= 158) AddField(&m_MirrorRotation);
  AddField(&m_SpreadAngle);
  AddField(&m_OffsetByAngle);
  AddField(&m_ClonesPerShot);
  AddField(&m_OffsetX);
  AddField(&m_OffsetXPerClone);
  AddField(&m_OffsetY);
  AddField(&m_OffsetYPerClone);
  AddField(&m_MirrorOffsetX);
  AddField(&m_MirrorOffsetY);
  AddField(&m_Graphic);
  AddField(&m_Z);
  AddField(&m_Transparent);
  AddField(&m_SameFaction);
  AddField(&m_Faction);
  AddField(&m_ReservedA);
  AddField(&m_Giant);
  AddField(&m_ReservedB);
  AddField(&m_MoveType);
  AddArrayField(m_MoveParams);
  if (v >= 767) AddField(&m_MoveTarget);
  if (v >= 211) AddField(&m_SyncScroll);
  AddField(&m_Speed);
  AddField(&m_SpeedPerClone);
  if (v >= 213) {
    AddField(&m_UseAccel);
    AddField(&m_Accel);
    AddField(&m_AccelPerClone);
  }
  AddField(&m_Range);
  AddField(&m_UseRange);
  AddField(&m_RangePerClone);
  AddField(&m_KeepAtEnd);
  AddField(&m_UseLife);
  AddField(&m_Life);
  AddField(&m_LifePerClone);
  AddField(&m_PierceBlock);
  AddField(&m_PierceChara);
  if (v >= 636) AddField(&m_PierceBlockChara);
  AddField(&m_VanishOnShot);
  AddField(&m_VanishValue);
  AddField(&m_Power);
  AddField(&m_ReservedC);
  AddField(&m_Impact);
  AddField(&m_Effect);
  AddField(&m_ItemPalette);
  AddField(&m_Item);
  AddField(&m_BlockSummonType);
  AddField(&m_FailOnHero);
  if (v >= 197) AddField(&m_FailOnEnemy);
  AddField(&m_SummonPalette);
  AddField(&m_SummonEntry);
  AddField(&m_FactionMode);
  AddField(&m_NoScore);
  AddField(&m_ReverseFacing);
  if (v >= 762) {
    AddField(&m_Attack);
    AddField(&m_ValidFlowId);
  }
}

// Clear has to come first, since it would wipe the values set after it.
void cEdShot::SetDefault() {
  Clear();
  m_SameFaction = 1;
  m_MirrorRotation = 1;
  m_MirrorOffsetX = 1;
  m_Giant = 1;
  m_MirrorOffsetY = 0;
  m_AimTarget = 0;
  m_MoveTarget = 0;
}

void cEdShot::Validate() {
  if (m_Giant <= 0) m_Giant = 1;
  // The cast turns a negative index into a large one: -1 becomes 65535, which a table of 200
  // effects rejects, so the effect falls back to 0. An empty table resets every index to 0.
  if (static_cast<uint16_t>(m_Effect) >= static_cast<uint32_t>(DbCount(DB_EFFECT))) m_Effect = 0;
}

void cEdShot::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  const uint32_t v = g_dwFileVersion;
  // The limits below follow the version checks in RegisterFields, except for m_SyncScroll: it is
  // stored from version 211, yet a value read from a 211 file is still replaced.
  if (v < kDataVersion) {
    if (v < 158) m_MirrorRotation = 0;
    if (v < 197) m_FailOnEnemy = m_FailOnHero;
    // The homing movement types followed the scroll before the switch existed.
    if (v < 212) m_SyncScroll = (m_MoveType >= 4 && m_MoveType <= 7) ? 1 : 0;
    if (v < 213) {
      m_UseAccel = 0;
      m_Accel = 0;
      m_AccelPerClone = 0;
    }
    if (v < 636) m_PierceBlockChara = m_PierceChara;
    if (v < 671) m_AimOrigin = 0;
  }
  Validate();
}

void cEdShot::Save(FILE* fp) {
  Validate();
  cSerialRecord::Save(fp);
}

const char* const FormationNames[] = {"直進A", "直進B", "拡散", "落雷", "爆発", "包囲", ""};
const char* const AimOriginNames[] = {"ターゲット", "主人公", "自分", ""};
// The index is the stored m_MoveType. Load tests for the homing rows 4 to 7 by number, so rows
// cannot be reordered.
const char* const MoveTypeNames[] = {"直進",
                                     "主人公を狙う",
                                     "近いキャラを狙う",
                                     "ターゲットを狙う",
                                     "主人公へ誘導",
                                     "近いキャラへ誘導（対象死亡時、誘導を無効化）",
                                     "ターゲットへ誘導",
                                     "近いキャラへ誘導（対象死亡時、対象を変更）",
                                     "ウェーブ",
                                     "落下",
                                     ""};
const char* const BlockSummonNames[] = {"ブロックを召喚", "ブロックを消す",
                                        "ブロックがなければ召喚、ブロックがあれば消す", ""};
const char* const SummonPaletteNames[] = {"コモンパレット", "ステージパレット", ""};
const char* const SummonCommonPaletteNames[] = {"コモンパレット", ""};
const char* const FactionModeNames[] = {"パレットの設定に準ずる", "使用者と同じ", "番号で指定", ""};

namespace {
// These stay above the tables that copy them, as objects at file scope are initialised in order of
// definition.
const EffectParamDesc kNone("", 0, 0, 0);
const EffectParamDesc kSpacing("間隔(hbl)", 0, 40, 0);
const EffectParamDesc kCourse("軌道変更(hbl)", 0, 40, 0);
const EffectParamDesc kHomeStart("誘導開始(hbl)", 0, 40, 0);
const EffectParamDesc kHomeEnd("誘導終了(hbl)", 0, 999, 999);
const EffectParamDesc kFaction("対象勢力", 0, 7, 0);
}  // namespace

const EffectParamDesc FormationParamTable[kFormationCount][3] = {
    {kSpacing, kNone, kNone},
    {kSpacing, kNone, kNone},
    {EffectParamDesc("角度", 0, 180, 30), kNone, kNone},
    {kSpacing, EffectParamDesc("列の数", 1, 50, 1), EffectParamDesc("列の間隔(hbl)", 0, 40, 0)},
    {kNone, kNone, kNone},
    {EffectParamDesc("距離(hbl)", 0, 40, 6), kNone, kNone},
};

// The same slot changes meaning with the row: the second parameter is a faction for type 2 but the
// end of homing for types 4 to 7.
const EffectParamDesc MoveTypeParamTable[kMoveTypeCount][3] = {
    {kNone, kNone, kNone},
    {kCourse, kNone, kNone},
    {kCourse, kFaction, kNone},
    {kCourse, kNone, kNone},
    {kHomeStart, kHomeEnd, kNone},
    {kHomeStart, kHomeEnd, kFaction},
    {kHomeStart, kHomeEnd, kNone},
    {kHomeStart, kHomeEnd, kFaction},
    {EffectParamDesc("波の最大(hbl)", 0, 100, 4), EffectParamDesc("波の速度", 0, 100, 4), EffectParamDesc("開始角度", 0, 359, 0)},
    {kCourse, kNone, kNone},
};
