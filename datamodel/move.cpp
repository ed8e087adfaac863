/*
 * Keeps the parameters of a movement command as a serial record whose set of registered fields
 * depends on the file version. Construction registers the current version's fields first and only
 * then applies defaults or copies another record. Loading runs the base class reader, then
 * overwrites the fields that the file was too old to hold. The label arrays at the end give the
 * choices by position, so their order carries meaning.
 */
#include "datamodel/move.h"

cEdMove::cEdMove() {
  RegisterFields(kDataVersion);
  SetDefault();
}

// The base is built afresh and the addresses of this object's own members are registered; CopyFrom
// then brings over the values from src.
cEdMove::cEdMove(const cEdMove& src) : cSerialRecord() {
  RegisterFields(kDataVersion);
  CopyFrom(src);
}

cEdMove& cEdMove::operator=(const cEdMove& src) {
  if (this != &src) CopyFrom(src);
  return *this;
}

void cEdMove::RegisterFields(uint32_t version) {
  // 33 is the count with every version condition met; version 157 registers 28 of them and version
  // 162 registers 32. Raise it when a field is added.
  ReserveFields(33, 0);
  ClearFields();
  AddField(&m_DirMode);
  AddField(&m_Direction);
  AddField(&m_Angle);
  AddField(&m_AnglePerClone);
  if (version >= 158) AddField(&m_MirrorRotation);
  AddField(&m_UseTargetX);
  AddField(&m_UseTargetY);
  AddField(&m_TargetXBl);
  AddField(&m_TargetYBl);
  AddField(&m_TargetXDot);
  AddField(&m_TargetYDot);
  AddField(&m_TargetMode);
  AddField(&m_UntilTarget);
  AddField(&m_NoMoveX);
  AddField(&m_NoMoveY);
  AddField(&m_MirrorX);
  AddField(&m_MirrorY);
  AddField(&m_ReverseOnTurn);
  AddField(&m_NoJitter);
  if (version >= 162) AddField(&m_KeepFacing);
  AddField(&m_SetMode);
  AddField(&m_Speed);
  AddField(&m_SpeedPerClone);
  AddField(&m_Distance);
  AddField(&m_DistancePerClone);
  if (version >= 159) AddField(&m_DistanceUnit);
  AddField(&m_Homing);
  AddField(&m_HomingPerClone);
  AddField(&m_Inertia);
  AddField(&m_MaxSpeed);
  AddField(&m_TurnFactor);
  if (version >= 162) AddField(&m_NoMoveAnime);
  if (version >= 767) AddField(&m_Target);
}

void cEdMove::SetDefault() {
  // Members not assigned below have no other default here than what Clear() leaves, so it has to
  // run before the assignments.
  Clear();
  m_MirrorRotation = 1;
  m_UseTargetX = 1;
  m_UseTargetY = 1;
  m_UntilTarget = 1;
  m_MirrorX = 1;
  m_MirrorY = 0;
  m_ReverseOnTurn = 1;
  m_Speed = 10;
  m_TurnFactor = 1.0;
  m_Target = 0;
}

void cEdMove::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  const uint32_t v = g_dwFileVersion;
  // A version 160 file passes the first two checks unchanged, then gets 0 in m_KeepFacing,
  // m_NoMoveAnime and m_Target. A version 157 file also ends with m_MirrorRotation 0, although a
  // new record starts with 1.
  if (v >= kDataVersion) return;
  // Older files never held these fields; they keep the behaviour of their day.
  if (v < 158) m_MirrorRotation = 0;
  if (v < 159) m_DistanceUnit = 0;
  if (v < 162) {
    m_KeepFacing = 0;
    m_NoMoveAnime = 0;
  }
  // m_Target is not stored before 767: a record that is loaded over keeps the
  // first target, as a fresh one would.
  if (v < 767) m_Target = 0;
}

void cEdMove::Save(FILE* fp) { cSerialRecord::Save(fp); }

const char* const MoveDirModeNames[] = {"方向で指定", "目標座標で指定", ""};
// Target coordinates are index 5 here but index 1 in MoveDirModeNames, so an index from one list
// must not be looked up in the other.
const char* const WarpDirModeNames[] = {"方向と距離で指定",
                                        "ターゲット1からの方向と距離で指定",
                                        "ターゲット2からの方向と距離で指定",
                                        "ターゲット3からの方向と距離で指定",
                                        "ターゲット4からの方向と距離で指定",
                                        "目標座標で指定",
                                        ""};
const char* const DirectionNames[] = {"前", "後", "左", "右", "前Y", "後Y", "上", "下",
                                      "左上", "左下", "右上", "右下", "入力方向", ""};
const char* const TargetCoordNames[] = {"配置位置からの相対座標", "相対座標", "絶対座標", "画面座標", ""};
// Lacks the placement-relative entry that opens TargetCoordNames, which puts each shared label one
// lower: absolute coordinates are 1 here and 2 there.
const char* const WarpCoordNames[] = {"相対座標", "絶対座標", "画面座標", ""};
const char* const TurnModeNames[] = {"右回り", "左回り", "左向きなら右回り、右向きなら左回り",
                                     "左向きなら左回り、右向きなら右回り", ""};
// From index 2 on, entries come in pairs, towards and then away: target n is at 2n and 2n + 1, so
// target 3 has 6 and 7.
const char* const FaceNames[] = {"左を向く",
                                 "右を向く",
                                 "ターゲット1がいる方を向く",
                                 "ターゲット1がいる方の逆を向く",
                                 "ターゲット2がいる方を向く",
                                 "ターゲット2がいる方の逆を向く",
                                 "ターゲット3がいる方を向く",
                                 "ターゲット3がいる方の逆を向く",
                                 "ターゲット4がいる方を向く",
                                 "ターゲット4がいる方の逆を向く",
                                 "最後にブロックが当たった方を向く",
                                 "最後にブロックが当たった方の逆を向く",
                                 ""};
const char* const MoveSetModeNames[] = {"時間と速度を指定", "時間と距離を指定", "速度と距離を指定", ""};
const char* const CircleSetModeNames[] = {"時間を指定", "速度を指定", ""};
const char* const JumpHeightModeNames[] = {"高さがキーで調節できない",
                                           "高さがキーで調節できる(主人公のみ有効)",
                                           "慣性移動速度に応じて高さを決定(主人公のみ有効)", ""};
const char* const DistanceUnitNames[] = {"(hbl)で指定", "(dot)で指定", ""};
