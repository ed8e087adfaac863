/*
 * Gives access to the changeable parameters of a flow command by kind and index. Constant rows
 * hold each parameter's name, bounds and a small function that finds its field in a command;
 * kKindRows picks the rows for a kind. Get and Set, instantiated once per kind, go through Locate
 * and FindRow to reach the field, and the two accessor tables publish them. BuildArrangeParamTable
 * copies names and bounds into ArrangeParamTable, which is empty until then, while
 * GetArrangeBounds reads the constant rows directly and does not depend on that copy.
 */
#include "datamodel/arrange.h"

#include "datamodel/command.h"

cCheckedVector<ArrangeParamList> ArrangeParamTable;

namespace {
// Where an arranged value lives: an 8-, 16- or 32-bit integer, or nowhere.
struct FieldRef {
  void* lpField = nullptr;
  // Width in bytes (1, 2 or 4), picked by the overload of Of that fits the member's type, so no
  // row has to state it and a changed member type is followed by itself.
  int nWidth = 0;
  static FieldRef Of(int8_t* p) { return {p, 1}; }
  static FieldRef Of(int16_t* p) { return {p, 2}; }
  static FieldRef Of(int32_t* p) { return {p, 4}; }
};
typedef FieldRef (*Locator)(cEdCommand& c);

// Which table gives the real bounds of a placeholder entry.
enum eBounds : int8_t { BOUNDS_FIXED = 0, BOUNDS_FORMATION = 1, BOUNDS_MOVETYPE = 2 };

// The position of a row in its array is the parameter index callers pass, so moving or inserting a
// row makes existing indexes reach other fields. Rows that leave out the last two members get zero
// for them, which means BOUNDS_FIXED.
struct ArrangeRow {
  const char* lpName;
  int32_t nMin;
  int32_t nMax;
  Locator lpLocate;  // null: listed but without an accessor
  int8_t nBounds;
  int8_t nParam;  // parameter 0-2 of the formation or movement type
};

// A command without the move record yields an empty FieldRef, which Get and Set take as nothing to
// do.
#define MOVE(member) \
  [](cEdCommand& c) { return c.m_Move ? FieldRef::Of(&c.m_Move->member) : FieldRef{}; }
#define SHOT(member) \
  [](cEdCommand& c) { return c.m_Shot ? FieldRef::Of(&c.m_Shot->member) : FieldRef{}; }
// The size test keeps a command with a short parameter list from being read past its end; it then
// counts as having no such field.
#define PARAM(i) \
  [](cEdCommand& c) { return c.m_Params.size() > (i) ? FieldRef::Of(&c.m_Params[(i)]) : FieldRef{}; }
// Upper bound of the placeholder rows. ArrangeParamTable keeps this value; only GetArrangeBounds
// replaces it.
constexpr int32_t kOpen = 2147483647;
// The number in the name counts from 1, the stored one from 0: FORMATION(2) reaches
// m_FormationParams[1] and takes its bounds from parameter 1 of the formation.
#define FORMATION(n) \
  {"フォーメーション固有" #n, 0, kOpen, SHOT(m_FormationParams[(n)-1]), BOUNDS_FORMATION, (n)-1}
#define MOVETYPE(n) {"移動タイプ固有" #n, 0, kOpen, SHOT(m_MoveParams[(n)-1]), BOUNDS_MOVETYPE, (n)-1}

// Used by both kinds 2 and 5, so a change here affects the two.
const ArrangeRow kLineMove[] = {
    {"目標X(bl)", -640, 640, MOVE(m_TargetXBl)},
    {"目標X(dot)", -640, 640, MOVE(m_TargetXDot)},
    {"目標Y(bl)", -640, 640, MOVE(m_TargetYBl)},
    {"目標Y(dot)", -640, 640, MOVE(m_TargetYDot)},
    {"角度", -7200, 7200, MOVE(m_Angle)},
    {"分身値による増加角度", -7200, 7200, MOVE(m_AnglePerClone)},
};
const ArrangeRow kHomingMove[] = {
    {"誘導性能の悪さ", 0, 10, MOVE(m_Homing)},
    {"分身値による増加誘導性能の悪さ", 0, 10, MOVE(m_HomingPerClone)},
    {"目標X(bl)", -640, 640, MOVE(m_TargetXBl)},
    {"目標X(dot)", -640, 640, MOVE(m_TargetXDot)},
    {"目標Y(bl)", -640, 640, MOVE(m_TargetYBl)},
    {"目標Y(dot)", -640, 640, MOVE(m_TargetYDot)},
};
// Placeholders count as rows like the others: indexes 2 to 4 are the formation parameters and 15
// to 17 those of the movement type.
const ArrangeRow kShot[] = {
    {"グラフィック", 1, 120, SHOT(m_Graphic)},
    {"Z座標", 0, 7, SHOT(m_Z)},
    FORMATION(1),
    FORMATION(2),
    FORMATION(3),
    {"発射数", 1, 127, SHOT(m_Count)},
    {"発射数に対する分身数", 0, 20, SHOT(m_ClonesPerShot)},
    {"角度のズレ", -7200, 7200, SHOT(m_AngleOffset)},
    {"分身値による角度のズレ", -7200, 7200, SHOT(m_AngleOffsetPerClone)},
    {"分散角度", 0, 180, SHOT(m_SpreadAngle)},
    {"発射位置のズレX(dot)", -640, 640, SHOT(m_OffsetX)},
    {"分身値による発射位置のズレX(dot)", -640, 640, SHOT(m_OffsetXPerClone)},
    {"発射位置のズレY(dot)", -640, 640, SHOT(m_OffsetY)},
    {"分身値による発射位置のズレY(dot)", -640, 640, SHOT(m_OffsetYPerClone)},
    {"勢力", 0, 7, SHOT(m_Faction)},
    MOVETYPE(1),
    MOVETYPE(2),
    MOVETYPE(3),
    {"速度", -200, 200, SHOT(m_Speed)},
    {"分身値による増加速度", -200, 200, SHOT(m_SpeedPerClone)},
    {"加速度", -200, 200, SHOT(m_Accel)},
    {"分身値による増加加速度", -200, 200, SHOT(m_AccelPerClone)},
    {"飛距離(hbl)", 0, 64, SHOT(m_Range)},
    {"分身値による増加飛距離", -40, 40, SHOT(m_RangePerClone)},
    {"存在時間(1/10s)", 1, 999, SHOT(m_Life)},
    {"分身値よる増加存在時間", -99, 99, SHOT(m_LifePerClone)},
    {"消滅値", 1, 9, SHOT(m_VanishValue)},
    {"威力", -999999, 999999, SHOT(m_Power)},
    {"衝撃", -20, 20, SHOT(m_Impact)},
};
const ArrangeRow kSword[] = {
    {"勢力", 0, 7, SHOT(m_Faction)},
    {"Z座標", 0, 7, SHOT(m_Z)},
    {"威力", -999999, 999999, SHOT(m_Power)},
    {"衝撃", -20, 20, SHOT(m_Impact)},
};
const ArrangeRow kBlockSummon[] = {
    FORMATION(1),
    FORMATION(2),
    FORMATION(3),
    {"数", 1, 127, SHOT(m_Count)},
    {"召喚位置のズレX(dot)", -640, 640, SHOT(m_OffsetX)},
    {"召喚位置のズレY(dot)", -640, 640, SHOT(m_OffsetY)},
};
// The lifetime is kept in m_Range here, the field that holds the flight distance in kShot; m_Life
// is not used. kItemSummon does the same.
const ArrangeRow kCharaSummon[] = {
    {"存在時間(1/10s)", 1, 9999, SHOT(m_Range)},
    {"勢力", 0, 7, SHOT(m_Faction)},
    FORMATION(1),
    FORMATION(2),
    FORMATION(3),
    {"数", 1, 127, SHOT(m_Count)},
    {"召喚位置のズレX(dot)", -640, 640, SHOT(m_OffsetX)},
    {"召喚位置のズレY(dot)", -640, 640, SHOT(m_OffsetY)},
};
const ArrangeRow kItemSummon[] = {
    {"存在時間(1/10s)", 1, 9999, SHOT(m_Range)},
    FORMATION(1),
    FORMATION(2),
    FORMATION(3),
    {"数", 1, 127, SHOT(m_Count)},
    {"召喚位置のズレX(dot)", -640, 640, SHOT(m_OffsetX)},
    {"召喚位置のズレY(dot)", -640, 640, SHOT(m_OffsetY)},
};
// Rows follow the order of the list, not of the parameter slots: index 1 is slot 6, index 3 is
// slot 3.
const ArrangeRow kStageClear[] = {
    {"次のステージの番号", 1, 99, PARAM(1)},
    {"次のステージの初期位置X(bl)", 0, 999, PARAM(6)},
    {"次のステージの初期位置Y(bl)", 0, 999, PARAM(7)},
    {"クリア後のワールドマップの位置X", 0, 999, PARAM(3)},
    {"クリア後のワールドマップの位置Y", 0, 999, PARAM(4)},
};
const ArrangeRow kMessage[] = {
    {"メッセージID", 0, 999, PARAM(13)},
    {"座標X(bl)", 0, 20, PARAM(1)},
    {"座標Y(bl)", 0, 15, PARAM(2)},
    {"表示位置のズレX(dot)", -999, 999, PARAM(3)},
    {"表示位置のズレY(dot)", -999, 999, PARAM(4)},
};
const ArrangeRow kWarp[] = {
    {"距離(hbl)", 0, 64, MOVE(m_Distance)},
    {"分身値による増加距離(hbl)", -40, 40, MOVE(m_DistancePerClone)},
    {"目標X(bl)", -640, 640, MOVE(m_TargetXBl)},
    {"目標Y(bl)", -640, 640, MOVE(m_TargetYBl)},
    {"目標Xのズレ(dot)", -640, 640, MOVE(m_TargetXDot)},
    {"目標Yのズレ(dot)", -640, 640, MOVE(m_TargetYDot)},
};
const ArrangeRow kTarget[] = {
    {"対象勢力", 0, 7, PARAM(2)},
    {"対象キャラID", 0, 99, PARAM(10)},
    {"キャラ変数と比較する数値", -999999, 999999, PARAM(13)},
};
const ArrangeRow kStatusOp[] = {
    {"乱数の最小値", -999999, 999999, PARAM(8)},
    {"乱数の最大値", -999999, 999999, PARAM(9)},
};
const ArrangeRow kVanish[] = {
    {"対象勢力", 0, 7, PARAM(1)},
};
const ArrangeRow kGraphic[] = {
    {"グラフィック", 1, 119, PARAM(1)},
    {"ズレ", -999, 999, PARAM(2)},
};
const ArrangeRow kEffect[] = {
    {"座標X(bl)", 0, 511, PARAM(2)},
    {"座標Y(bl)", 0, 511, PARAM(3)},
    {"表示位置のズレX(dot)", -999, 999, PARAM(4)},
    {"表示位置のズレY(dot)", -999, 999, PARAM(5)},
    {"表示倍率(%)", 1, 1000, PARAM(6)},
};
// Index 0 has a name and bounds but no locator, so GetArrangeBounds accepts it while Get and Set
// do nothing. The scale is in slot 7 here, against slot 6 in kEffect.
const ArrangeRow kPicture[] = {
    // Listed for the dialog, but no parameter stands behind it.
    {"ピクチャーID", 0, 999, nullptr},
    {"座標X(bl)", 0, 511, PARAM(2)},
    {"座標Y(bl)", 0, 511, PARAM(3)},
    {"表示位置のズレX(dot)", -999, 999, PARAM(4)},
    {"表示位置のズレY(dot)", -999, 999, PARAM(5)},
    {"表示倍率(%)", 1, 1000, PARAM(7)},
};
const ArrangeRow kScreenColor[] = {
    {"R", 0, 255, PARAM(0)},
    {"G", 0, 255, PARAM(1)},
    {"B", 0, 255, PARAM(2)},
    {"%", 0, 100, PARAM(3)},
};
const ArrangeRow kBackground[] = {
    {"背景番号", 1, 8, PARAM(0)},
};
#undef MOVE
#undef SHOT
#undef PARAM
#undef FORMATION
#undef MOVETYPE

struct KindRows {
  const ArrangeRow* lpRows = nullptr;
  int nCount = 0;
};
// Takes the count from the array's type, so adding a row needs no second edit.
template <size_t N>
constexpr KindRows Rows(const ArrangeRow (&rows)[N]) {
  return {rows, static_cast<int>(N)};
}

// Kinds 3, 4 and 7 have accessors that never touch anything: their lists stay empty.
const KindRows kKindRows[kArrangeKindCount] = {
    {}, {}, Rows(kLineMove), {}, {}, Rows(kLineMove), Rows(kHomingMove), {}, {}, {},
    {}, Rows(kShot), Rows(kSword), Rows(kBlockSummon), Rows(kCharaSummon), Rows(kItemSummon), {},
    Rows(kStageClear), {}, Rows(kMessage), Rows(kWarp), Rows(kTarget), Rows(kStatusOp), {},
    Rows(kVanish), {}, Rows(kGraphic), {}, {}, Rows(kEffect), {}, {}, Rows(kPicture),
    Rows(kScreenColor), Rows(kBackground), {}, {}, {}, {}, {},
};

// The one range check for kind and index. Both are tested before indexing, and null covers an
// unknown kind, an empty list and an index past its end alike.
const ArrangeRow* FindRow(int kind, int index) {
  if (kind < 0 || kind >= kArrangeKindCount) return nullptr;
  const KindRows& k = kKindRows[kind];
  if (index < 0 || index >= k.nCount) return nullptr;
  return &k.lpRows[index];
}

// Folds every reason for having no field (no row, no locator, no command, no sub-record) into one
// empty FieldRef, so callers test only lpField.
FieldRef Locate(int kind, int index, cEdCommand* command) {
  const ArrangeRow* row = FindRow(kind, index);
  if (!row || !row->lpLocate || !command) return {};
  return row->lpLocate(*command);
}

// The kind is a template argument because the ArrangeGetter signature has no room for it; each
// table entry is thus a function bound to its kind.
template <int Kind>
void Get(int* out, int index, const cEdCommand* command) {
  // The locator only reads through the reference here.
  FieldRef f = Locate(Kind, index, const_cast<cEdCommand*>(command));
  if (!f.lpField || !out) return;
  switch (f.nWidth) {
    case 1: *out = *static_cast<int8_t*>(f.lpField); break;
    case 2: *out = *static_cast<int16_t*>(f.lpField); break;
    case 4: *out = *static_cast<int32_t*>(f.lpField); break;
  }
}

template <int Kind>
void Set(int value, int index, cEdCommand* command) {
  FieldRef f = Locate(Kind, index, command);
  if (!f.lpField) return;
  // Going through unsigned keeps the low bits: 300 stored in an 8-bit field becomes 44, and 200
  // becomes -56. No bounds are applied here; they come separately from GetArrangeBounds.
  const uint32_t bits = static_cast<uint32_t>(value);
  switch (f.nWidth) {
    case 1: *static_cast<int8_t*>(f.lpField) = static_cast<int8_t>(bits & 0xFF); break;
    case 2: *static_cast<int16_t*>(f.lpField) = static_cast<int16_t>(bits & 0xFFFF); break;
    case 4: *static_cast<int32_t*>(f.lpField) = value; break;
  }
}
}  // namespace

#define G(k) &Get<k>
#define S(k) &Set<k>
// The position is the kind. Entries 3, 4 and 7 are not null although their lists are empty, so a
// non-null entry does not promise a parameter.
const ArrangeGetter ArrangeGetters[kArrangeKindCount] = {
    nullptr, nullptr, G(2),    G(3),    G(4),    G(5),    G(6),    G(7),    nullptr, nullptr,
    nullptr, G(11),   G(12),   G(13),   G(14),   G(15),   nullptr, G(17),   nullptr, G(19),
    G(20),   G(21),   G(22),   nullptr, G(24),   nullptr, G(26),   nullptr, nullptr, G(29),
    nullptr, nullptr, G(32),   G(33),   G(34),   nullptr, nullptr, nullptr, nullptr, nullptr,
};
// Null at the same kinds as ArrangeGetters; keep the two in step.
const ArrangeSetter ArrangeSetters[kArrangeKindCount] = {
    nullptr, nullptr, S(2),    S(3),    S(4),    S(5),    S(6),    S(7),    nullptr, nullptr,
    nullptr, S(11),   S(12),   S(13),   S(14),   S(15),   nullptr, S(17),   nullptr, S(19),
    S(20),   S(21),   S(22),   nullptr, S(24),   nullptr, S(26),   nullptr, nullptr, S(29),
    nullptr, nullptr, S(32),   S(33),   S(34),   nullptr, nullptr, nullptr, nullptr, nullptr,
};
#undef G
#undef S

void BuildArrangeParamTable() {
  ArrangeParamTable.clear();
  // Kinds without parameters get an empty list too, so every kind from 0 to 39 can be indexed.
  ArrangeParamTable.resize(kArrangeKindCount);
  for (int kind = 0; kind < kArrangeKindCount; ++kind) {
    const KindRows& k = kKindRows[kind];
    ArrangeParamList& list = ArrangeParamTable.At(kind);
    list.resize(static_cast<size_t>(k.nCount));
    for (int i = 0; i < k.nCount; ++i) {
      list.At(i).strName = k.lpRows[i].lpName;
      list.At(i).nMin = k.lpRows[i].nMin;
      list.At(i).nMax = k.lpRows[i].nMax;
    }
  }
}

// On false, *min and *max are left as they were. The kind is taken from the caller and not checked
// against the command.
bool GetArrangeBounds(const cEdCommand& command, int kind, int index, int32_t* min, int32_t* max) {
  const ArrangeRow* row = FindRow(kind, index);
  if (!row) return false;
  *min = row->nMin;
  *max = row->nMax;
  // Without a shot record there is no formation or movement type to ask, so a placeholder row
  // keeps 0 to 2147483647.
  const cEdShot* shot = command.GetShot();
  if (!shot) return true;
  const EffectParamDesc* d = nullptr;
  // The type comes from the command and indexes a table, hence the range test; a value outside it
  // leaves the open bounds standing. With formation 4, FORMATION(2) reads
  // FormationParamTable[4][1].
  if (row->nBounds == BOUNDS_FORMATION && shot->m_Formation >= 0 && shot->m_Formation < kFormationCount)
    d = &FormationParamTable[shot->m_Formation][row->nParam];
  if (row->nBounds == BOUNDS_MOVETYPE && shot->m_MoveType >= 0 && shot->m_MoveType < kMoveTypeCount)
    d = &MoveTypeParamTable[shot->m_MoveType][row->nParam];
  if (d) {
    *min = d->min;
    *max = d->max;
  }
  return true;
}
