/*
 * Turns a stored command into one line of text: a time, the kind's name between two ◆ marks, then
 * the details of that kind. CommandSummary picks a function by variant and kind from one of two
 * tables; that function runs a line builder on an empty string and appends the result to the
 * caller's. Builders only append, so the order of their calls is the order of the text: time
 * first, then name and marks, then details. Names are looked up at call time in the shared
 * database, the palettes, the stage and the option lists, and nothing but the output string is
 * changed.
 */
#include "editor/commands/command_summary.h"

#include <cstddef>

#include "datamodel/arrange.h"
#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "datamodel/option_lists.h"

namespace {

// Anime totals are shown held at this many tenths of a second.
constexpr int64_t kAnimeTimeLimit = 9999;

// References are stored indexes that may have outlived their entry (a deleted
// database entry, a shrunk palette, a damaged file): those show an empty name.
const char* ListName(const char* const* list, int index) {
  // A miss gives an empty string rather than null, because callers pass the result straight to a
  // %s.
  return index >= 0 && index < OptionCount(list) ? list[index] : "";
}

template <class Vec>
bool InTable(const Vec& table, int index) {
  // The sign is tested before the cast, so a negative index is refused as such and never compared
  // as a huge unsigned number.
  return index >= 0 && static_cast<size_t>(index) < table.size();
}

template <class Vec>
const char* EntryName(const Vec& table, int index) {
  // The pointer leads into the entry's own m_Name and lasts only as long as that string is
  // unchanged; callers format it at once.
  return InTable(table, index) ? table[static_cast<size_t>(index)].m_Name.c_str() : "";
}

// N is deduced from the array itself, so this accepts real arrays only, not pointers. A null
// result means the index is outside, and callers must test for it.
template <class T, size_t N>
const T* DescAt(const T (&table)[N], int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? &table[index] : nullptr;
}

// Parameters a command of an older layout lacks read as 0.
int32_t Param(const cEdCommand& c, int n) {
  // Only the upper end is checked: n must not be negative. The callers here pass literal
  // positions.
  return n < static_cast<int>(c.m_Params.size()) ? c.m_Params[static_cast<size_t>(n)] : 0;
}

// A command read from a file may hold no movement or shot record; it then
// reads as a fresh one.
const cEdMove& Move(const cEdCommand& c) {
  // Static because a reference to it is returned and must outlive the call.
  static const cEdMove s_Default;
  return c.m_Move ? *c.m_Move : s_Default;
}
const cEdShot& Shot(const cEdCommand& c) {
  static const cEdShot s_Default;
  return c.m_Shot ? *c.m_Shot : s_Default;
}

void AppendNameAndMarks(cString& line, const cEdCommand& c) {
  AppendSummaryKindName(line, c);
  AppendSummaryMark(line);
}

// One decimal and a question mark tell an estimate from a stored time: 13.33 becomes "13.3?", or
// "P-13.3?" for a parallel command.
void AppendEstimate(cString& line, const cEdCommand& c, double time) {
  AppendSummaryText(line, c, FormatString("%0.1lf?", time).c_str());
}

// 0 common palette, 1 stage palette; any other value names no palette.
template <class T>
void AppendPaletteEntry(cString& line, int palette, int index, cCheckedVector<T> cPalette::*common,
                        cCheckedVector<T> cStage::*stage) {
  // The member pointers let one body serve blocks, characters and items. With another palette
  // value the number is still printed and the name stays empty: index 5 gives "「005 」".
  const cCheckedVector<T>* entries = palette == 0 ? &(CommonPalette.*common) : palette == 1 ? &(Stage.*stage) : nullptr;
  line.AppendF(" 「%03d %s」", index, entries ? EntryName(*entries, index) : "");
}

enum eVarKind { VAR_COMMON = 0, VAR_STAGE = 1, VAR_CHARA = 2 };

// A character variable's name carries its number ("1 キャラ変数-1").
void AppendVariable(cString& line, int kind, int index, const char* particle) {
  // Character variables count from 1 while the name list starts at 0, so variable 1 reads entry 0,
  // and variable 0 reads entry -1, which has an empty name. Common and stage variables below use
  // their index unshifted.
  if (kind == VAR_CHARA) {
    line.AppendF(" 「%s」%s", ListName(CharaVarNames, index - 1), particle);
    return;
  }
  const cCheckedVector<cVarName>* names = kind == VAR_COMMON  ? &CommonVarNames
                                          : kind == VAR_STAGE ? &Stage.m_VarNames
                                                              : nullptr;
  const char* name = names && InTable(*names, index) ? (*names)[static_cast<size_t>(index)].m_VarName.c_str() : "";
  line.AppendF(" 「%03d %s」%s", index, name, particle);
}

// --- Movement (kinds 2 to 7) ------------------------------------------------

enum eMoveSetMode { SET_TIME_SPEED = 0, SET_TIME_DISTANCE = 1, SET_SPEED_DISTANCE = 2 };
// A distance in any other unit is counted as 16 dots per step by EstimateMoveTime.
constexpr int kUnitDots = 1;

// With speed and distance given, the duration follows from them, so it is estimated; the other
// modes show the command's own time.
void AppendMoveHead(cString& line, const cEdCommand& c) {
  const cEdMove& m = Move(c);
  if (m.m_SetMode == SET_SPEED_DISTANCE)
    AppendEstimate(line, c, EstimateMoveTime(m.m_Speed, m.m_Distance, m.m_DistanceUnit));
  else
    AppendSummaryTime(line, c, c.m_Time);
}

// Shows the two values the set mode is defined by. The time and speed case returns early because
// the unit suffix after the switch belongs to a distance; an unknown mode adds nothing.
void AppendMovePart(cString& line, const cEdCommand& c) {
  const cEdMove& m = Move(c);
  switch (m.m_SetMode) {
    case SET_TIME_SPEED:
      line.AppendF(" 時%d 速%d", c.m_Time, m.m_Speed);
      return;
    case SET_TIME_DISTANCE:
      line.AppendF(" 時%d 距%d", c.m_Time, m.m_Distance);
      break;
    case SET_SPEED_DISTANCE:
      line.AppendF(" 速%d 距%d", m.m_Speed, m.m_Distance);
      break;
    default:
      return;
  }
  if (m.m_DistanceUnit == kUnitDots) line += "dot";
}

// The angle is a correction to the named direction, so it follows without a space and is left out
// when 0.
void AppendDirection(cString& line, const cEdMove& m) {
  line.AppendF(" %s", ListName(DirectionNames, m.m_Direction));
  if (m.m_Angle != 0) line.AppendF("%d", m.m_Angle);
}

void LineMoveLine(cString& line, const cEdCommand& c) {
  AppendMoveHead(line, c);
  AppendNameAndMarks(line, c);
  const cEdMove& m = Move(c);
  // Direction mode 0 shows a direction, mode 1 a target point in which an unused axis is a dash:
  // only X used with 12 gives "目標(12,-)". Other modes show neither.
  if (m.m_DirMode == 0) {
    AppendDirection(line, m);
  } else if (m.m_DirMode == 1) {
    if (m.m_UseTargetX && m.m_UseTargetY)
      line.AppendF(" 目標(%d,%d)", m.m_TargetXBl, m.m_TargetYBl);
    else if (m.m_UseTargetX)
      line.AppendF(" 目標(%d,-)", m.m_TargetXBl);
    else if (m.m_UseTargetY)
      line.AppendF(" 目標(-,%d)", m.m_TargetYBl);
    else
      line += " 目標(-,-)";
  }
  AppendMovePart(line, c);
}

void GroundMoveLine(cString& line, const cEdCommand& c) {
  AppendMoveHead(line, c);
  AppendNameAndMarks(line, c);
  AppendMovePart(line, c);
}

// Setting type 1 ("速度を指定") runs from the start angle (angle) to the end
// angle (distance) at the speed; type 0 for the command's time.
void CircleMoveLine(cString& line, const cEdCommand& c) {
  // Set modes are numbered differently here than in eMoveSetMode: 0 is by time and 1 by speed.
  // That is why the shared head and movement part are not used.
  const cEdMove& m = Move(c);
  if (m.m_SetMode == 1)
    AppendEstimate(line, c, EstimateCircleTime(m.m_Distance, m.m_Angle, m.m_Speed));
  else
    AppendSummaryTime(line, c, c.m_Time);
  AppendNameAndMarks(line, c);
  if (m.m_SetMode == 0)
    line.AppendF(" 時%d", c.m_Time);
  else if (m.m_SetMode == 1)
    line.AppendF(" 速%d", m.m_Speed);
  line.AppendF(" 角%d～%d", m.m_Angle, m.m_Distance);
}

// Charge and homing movements head for a target slot.
void TargetMoveLine(cString& line, const cEdCommand& c) {
  // The head is the same as for other movements, so a homing move set by speed and distance also
  // shows an estimate.
  AppendMoveHead(line, c);
  AppendNameAndMarks(line, c);
  line.AppendF(" %s", ListName(TargetNumberNames, Move(c).m_Target));
  AppendMovePart(line, c);
}

void EscapeMoveLine(cString& line, const cEdCommand& c) {
  AppendMoveHead(line, c);
  AppendNameAndMarks(line, c);
  // Unlike the straight movement, mode 1 prints both coordinates without looking at the per-axis
  // use flags.
  const cEdMove& m = Move(c);
  if (m.m_DirMode == 0)
    AppendDirection(line, m);
  else if (m.m_DirMode == 1)
    line.AppendF(" 目標(%d,%d)", m.m_TargetXBl, m.m_TargetYBl);
  AppendMovePart(line, c);
}

// --- Kinds whose details are the time or nothing ---------------------------

void TimeOnlyLine(cString& line, const cEdCommand& c) {
  // Also the opening part of other builders, whose details then land after the second mark.
  AppendSummaryTime(line, c, c.m_Time);
  AppendNameAndMarks(line, c);
}

// The command's stored time is ignored: the head is "0" or "P-0" whatever m_Time holds. Builders
// for kinds without a duration of their own start with it.
void ZeroOnlyLine(cString& line, const cEdCommand& c) {
  AppendSummaryTime(line, c, 0);
  AppendNameAndMarks(line, c);
}

void FaceLine(cString& line, const cEdCommand& c) {
  TimeOnlyLine(line, c);
  line.AppendF(" %s", ListName(FaceNames, Param(c, 0)));
}

// The jump's time depends on the ground it lands on.
void JumpLine(cString& line, const cEdCommand& c) {
  AppendSummaryText(line, c, "?");
  AppendNameAndMarks(line, c);
  // Types 0 and 1 have one height, parameter 2. Type 2 has a range whose lower text comes from
  // parameter 4 and whose upper text is again parameter 2. Other types print no height.
  const int type = Param(c, 0);
  if (type == 0 || type == 1)
    line.AppendF(" 高さ%d", Param(c, 2));
  else if (type == 2)
    line.AppendF(" 高さ%d～%d", Param(c, 4), Param(c, 2));
}

// --- Shots and summons (kinds 11 to 15) -------------------------------------

void ShotLine(cString& line, const cEdCommand& c) {
  TimeOnlyLine(line, c);
  const cEdShot& s = Shot(c);
  // The number in brackets is the clones per shot, beside the shot count.
  line.AppendF(" %s 数%d(%d)", ListName(FormationNames, s.m_Formation), s.m_Count, s.m_ClonesPerShot);
  line.AppendF(" %s", ListName(DirectionNames, s.m_Direction));
  if (s.m_AngleOffset != 0) line.AppendF("%d", s.m_AngleOffset);
  line.AppendF(" 速%d 威%d %s", s.m_Speed, s.m_Power, ListName(MoveTypeNames, s.m_MoveType));
}

void SwordLine(cString& line, const cEdCommand& c) {
  TimeOnlyLine(line, c);
  const cEdShot& s = Shot(c);
  // For a sword the record's m_MoveType is an index into the sword type table, not a movement type
  // as in ShotLine.
  line.AppendF(" %s 威%d", EntryName(Database.m_SwordType, s.m_MoveType), s.m_Power);
}

enum eBlockSummonType { SUMMON_BLOCK = 0, SUMMON_ERASE = 1, SUMMON_TOGGLE = 2 };

void BlockSummonLine(cString& line, const cEdCommand& c) {
  TimeOnlyLine(line, c);
  const cEdShot& s = Shot(c);
  // Toggling names a palette block just as summoning does; erasing has no entry to name, so the
  // palette fields are not read.
  if (s.m_BlockSummonType == SUMMON_BLOCK || s.m_BlockSummonType == SUMMON_TOGGLE)
    AppendPaletteEntry(line, s.m_SummonPalette, s.m_SummonEntry, &cPalette::m_Blocks, &cStage::m_PalBlocks);
  else if (s.m_BlockSummonType == SUMMON_ERASE)
    line += " ブロックを消す";
}

void CharaSummonLine(cString& line, const cEdCommand& c) {
  TimeOnlyLine(line, c);
  const cEdShot& s = Shot(c);
  AppendPaletteEntry(line, s.m_SummonPalette, s.m_SummonEntry, &cPalette::m_Charas, &cStage::m_PalCharas);
}

void ItemSummonLine(cString& line, const cEdCommand& c) {
  TimeOnlyLine(line, c);
  const cEdShot& s = Shot(c);
  AppendPaletteEntry(line, s.m_SummonPalette, s.m_SummonEntry, &cPalette::m_Items, &cStage::m_PalItems);
}

// --- Kinds 16 to 21 -----------------------------------------------------------

constexpr int kFlowScopeById = 2;  // "指定IDのフロー"

// The parameters are printed in the order of the Japanese sentence, not as stored: object (3),
// scope (1), operation (0). The ID in parameter 2 counts only when the scope selects by ID, and
// the condition mark needs a list that both exists and is enabled.
void FlowOpLine(cString& line, const cEdCommand& c) {
  ZeroOnlyLine(line, c);
  line.AppendF(" %s の %s を %s", ListName(FlowOpObjectNames, Param(c, 3)), ListName(FlowOpScopeNames, Param(c, 1)),
               ListName(FlowOpNames, Param(c, 0)));
  if (Param(c, 1) == kFlowScopeById) line.AppendF(" (ID:%s)", ListName(FlowIdNames, Param(c, 2)));
  if (c.m_CondList && c.m_CondList->m_Enabled) line += "  ★条件あり★";
}

void GameWaitLine(cString& line, const cEdCommand& c) {
  // The duration shown is parameter 0, not the command's m_Time.
  AppendSummaryTime(line, c, Param(c, 0));
  AppendNameAndMarks(line, c);
}

// Messages and pictures: shown until a key ("?", which holds the flow
// whatever the parallel switch says), until the stage ends, or for a time of
// their own.
enum eShowTime { SHOW_UNTIL_KEY = 0, SHOW_UNTIL_STAGE_END = 1, SHOW_FOR_TIME = 2 };

// The first two modes write fixed text without consulting the parallel switch; only a timed
// display goes through the common prefix, so 30 gives "0(30)" or "P-0(30)". An unknown mode leaves
// the head empty and the line starts with the mark.
void AppendShowTimeHead(cString& line, const cEdCommand& c, int mode, int time) {
  if (mode == SHOW_UNTIL_KEY)
    line += "?";
  else if (mode == SHOW_UNTIL_STAGE_END)
    line += "P-0(∞)";
  else if (mode == SHOW_FOR_TIME)
    AppendSummaryTimeTotal(line, c, time);
}

// Parameter 15 turns the command into an erasure, which shows "P-0" even when not parallel and
// ignores both the display time and the text. The text is passed as an argument, never as the
// format, so a percent sign in it is printed as it is.
void MessageLine(cString& line, const cEdCommand& c) {
  const bool erase = Param(c, 15) != 0;
  if (erase)
    line += "P-0";
  else
    AppendShowTimeHead(line, c, Param(c, 6), Param(c, 7));
  AppendNameAndMarks(line, c);
  if (erase)
    line += " メッセージの消去";
  else
    line.AppendF(" %s", c.m_Text.c_str());
}

constexpr int kWarpToCoords = 5;  // "目標座標で指定"

void WarpLine(cString& line, const cEdCommand& c) {
  ZeroOnlyLine(line, c);
  const cEdMove& m = Move(c);
  line.AppendF(" %s", ListName(WarpDirModeNames, m.m_DirMode));
  // Modes 0 to 4 give a direction and a distance from a reference named by the mode; mode 5 gives
  // coordinates, qualified by the target mode. A value outside 0 to 5 prints neither.
  if (m.m_DirMode >= 0 && m.m_DirMode < kWarpToCoords)
    line.AppendF(" %s 距%d", ListName(DirectionNames, m.m_Direction), m.m_Distance);
  else if (m.m_DirMode == kWarpToCoords)
    line.AppendF(" %s (%d,%d)", ListName(WarpCoordNames, m.m_TargetMode), m.m_TargetXBl, m.m_TargetYBl);
}

void TargetLine(cString& line, const cEdCommand& c) {
  ZeroOnlyLine(line, c);
  line.AppendF(" %s を %s にする", ListName(TargetNumberNames, Param(c, 0)), ListName(TargetChoiceNames, Param(c, 1)));
}

// --- Status operations (kinds 22 and 23) --------------------------------------

constexpr int kOwnerSystem = 5;  // after 自分 and ターゲット1 to 4

const char* CharaStatusName(int index) {
  const StatusDesc* d = DescAt(CharaStatusDescs, index);
  return d ? d->lpName : "";
}
const char* SystemStatusName(int index) {
  const StatusDesc* d = DescAt(SystemStatusDescs, index);
  return d ? d->lpName : "";
}

// A status of a character or the system; status 0 of a character is the
// character variable `charaVar`. The left side of the operation ends in "を".
void AppendStatus(cString& line, int owner, int status, int charaVar, bool left) {
  // Owners 0 to 4 are characters and 5 is the system; any other owner adds nothing. For a
  // character, status 0 switches to the variable list, where charaVar counts from 1, so 3 reads
  // entry 2. The particle follows a closing bracket directly but needs a space after a plain
  // status name.
  if (owner >= 0 && owner < kOwnerSystem) {
    const char* who = ListName(SelfTargetNames, owner);
    if (status != 0)
      line.AppendF(" %s の %s%s", who, CharaStatusName(status), left ? " を" : "");
    else
      line.AppendF(" %s の 「%s」%s", who, ListName(CharaVarNames, charaVar - 1), left ? "を" : "");
  } else if (owner == kOwnerSystem) {
    line.AppendF(" %s%s", SystemStatusName(status), left ? " を" : "");
  }
}

// Parameter 2 has two uses on the left side: the character variable's number when the status is 0,
// or the index of a common or stage variable. Parameter 11 is shared in the same way on the right.
void StatusOpLine(cString& line, const cEdCommand& c) {
  ZeroOnlyLine(line, c);
  // Left side: a status (0) or a common or stage variable (1).
  if (Param(c, 0) == 0)
    AppendStatus(line, Param(c, 3), Param(c, 4), Param(c, 2), true);
  else if (Param(c, 0) == 1)
    AppendVariable(line, Param(c, 1), Param(c, 2), "を");
  line.AppendF(" %s", ListName(VarOpNames, Param(c, 5)));
  // Right side: a constant, a random range, a status or a variable.
  switch (Param(c, 6)) {
    case 0:
      line.AppendF(" %d", Param(c, 7));
      break;
    case 1:
      line.AppendF(" %d～%d", Param(c, 8), Param(c, 9));
      break;
    case 2:
      AppendStatus(line, Param(c, 12), Param(c, 13), Param(c, 11), false);
      break;
    case 3:
      AppendVariable(line, Param(c, 10), Param(c, 11), "");
      break;
    default:
      break;
  }
  // Applies to whichever right side was printed. It is added as plain text, so the sign needs no
  // doubling as it would in a format.
  if (Param(c, 14) != 0) line += "%";
}

// Option v of a flag is its entry v - minimum ("巨大化" starts at 1).
const char* FlagOptionName(const FlagDesc& flag, int value) {
  // With a minimum of 1, value 3 is entry 2, and value 0 becomes -1, which InTable refuses, giving
  // an empty name.
  const int option = value - flag.nMin;
  return InTable(flag.Options, option) ? flag.Options[static_cast<size_t>(option)].c_str() : "";
}

// The flag table depends on the owner, so the same parameter 1 means different flags for a
// character and for the system. An unknown flag keeps the sentence and leaves its names empty.
void StatusOp2Line(cString& line, const cEdCommand& c) {
  ZeroOnlyLine(line, c);
  const int owner = Param(c, 0);
  if (owner >= 0 && owner < kOwnerSystem) {
    const FlagDesc* flag = DescAt(CharaFlagDescs, Param(c, 1));
    line.AppendF(" %s の %s を", ListName(SelfTargetNames, owner), flag ? flag->strName.c_str() : "");
    line.AppendF(" %s にする", flag ? FlagOptionName(*flag, Param(c, 2)) : "");
  } else if (owner == kOwnerSystem) {
    const FlagDesc* flag = DescAt(SystemFlagDescs, Param(c, 1));
    line.AppendF(" %s を %s にする", flag ? flag->strName.c_str() : "", flag ? FlagOptionName(*flag, Param(c, 2)) : "");
  }
}

// --- Kinds 24 to 39 -------------------------------------------------------------

void VanishLine(cString& line, const cEdCommand& c) {
  ZeroOnlyLine(line, c);
  const int target = Param(c, 0);
  // Only characters and shots are chosen by range and faction.
  if (target == 0 || target == 1)
    line.AppendF(" %s %s 対象勢力%d", ListName(VanishObjectNames, target), ListName(VanishRangeNames, Param(c, 2)),
                 Param(c, 1));
  else
    line.AppendF(" %s", ListName(VanishObjectNames, target));
}

void GetItemLine(cString& line, const cEdCommand& c) {
  TimeOnlyLine(line, c);
  AppendPaletteEntry(line, Param(c, 0), Param(c, 1), &cPalette::m_Items, &cStage::m_PalItems);
}

void AnimeSetLine(cString& line, const cEdCommand& c) {
  ZeroOnlyLine(line, c);
  line.AppendF(" %s", EntryName(Database.m_AnimeSet, Param(c, 0)));
}

// Sums the frame times and holds the result at the limit. Frames of 6000 and 5000 add up to 11000
// and return 9999; a third frame would not be added, since the loop checks the limit first. An
// index outside the table gives 0.
int64_t AnimeTime(int index) {
  int64_t total = 0;
  if (!InTable(Database.m_Anime, index)) return 0;
  for (const cDbAnimeFrame& f : Database.m_Anime[static_cast<size_t>(index)].m_Frames) {
    if (total >= kAnimeTimeLimit) return kAnimeTimeLimit;
    total += f.m_Time;
  }
  return total < kAnimeTimeLimit ? total : kAnimeTimeLimit;
}

void AnimeLine(cString& line, const cEdCommand& c) {
  AppendSummaryTimeTotal(line, c, AnimeTime(Param(c, 0)));
  AppendNameAndMarks(line, c);
  line.AppendF(" %s", EntryName(Database.m_Anime, Param(c, 0)));
}

// Effects are shown whole, however long; summed wide so that no total overflows.
int64_t EffectTime(int index) {
  int64_t total = 0;
  if (!InTable(Database.m_Effect, index)) return 0;
  for (const cDbEffectFrame& f : Database.m_Effect[static_cast<size_t>(index)].m_Frames) total += f.m_Time;
  return total;
}

void EffectLine(cString& line, const cEdCommand& c) {
  // Effect 0 means erasing the running effect, so it is never looked up in the table and its head
  // is "P-0" with or without the parallel switch.
  const int effect = Param(c, 0);
  if (effect != 0)
    AppendSummaryTimeTotal(line, c, EffectTime(effect));
  else
    line += "P-0";
  AppendNameAndMarks(line, c);
  if (effect != 0)
    line.AppendF(" %s", EntryName(Database.m_Effect, effect));
  else
    line += " エフェクトの消去";
}

constexpr int kRunBackAndForth = 2;  // "往復実行" runs the effect twice

// Character and screen effects: the first parameter of an effect is its
// running time in 1/10 s, kept as a 16-bit value.
template <class T, cCheckedVector<T> cDatabase::*Table>
void KindEffectLine(cString& line, const cEdCommand& c) {
  // The table is a template argument, so character and screen effects share this body and each
  // instance still fits the summary tables as a plain function.
  const cCheckedVector<T>& table = Database.*Table;
  const int effect = Param(c, 0);
  const int run = Param(c, 1);
  int64_t time = 0;
  // The cast keeps the low 16 bits as a signed number: 70000 would read as 4464. An index outside
  // the table leaves the time at 0.
  if (InTable(table, effect)) time = static_cast<int16_t>(table[static_cast<size_t>(effect)].m_Param[0]);
  if (run == kRunBackAndForth) time *= 2;
  AppendSummaryTimeTotal(line, c, time);
  AppendNameAndMarks(line, c);
  // Tested after the head is written, so "なし" still has a time, name and marks; the run mode and
  // the loop flag are not shown for it.
  if (effect == 0) {
    line += " なし";
    return;
  }
  line.AppendF(" %s", EntryName(table, effect));
  if (run != 0) line.AppendF(" %s", ListName(PlayModeNames, run));
  if (Param(c, 2) != 0) line += " ループ実行";
}

// Picture 0 erases, and its display mode and time in parameters 8 and 9 are then not read.
void PictureLine(cString& line, const cEdCommand& c) {
  const int picture = Param(c, 0);
  if (picture == 0)
    line += "P-0";
  else
    AppendShowTimeHead(line, c, Param(c, 8), Param(c, 9));
  AppendNameAndMarks(line, c);
  if (picture != 0)
    line.AppendF(" %s", EntryName(Database.m_Picture, picture));
  else
    line += " ピクチャーの消去";
}

// A flashing change ("瞬間表示") repeats the change time once per flash.
void ScreenColorLine(cString& line, const cEdCommand& c) {
  // The cast comes before the product, which is thus formed in 64 bits: a change time of 20 with 3
  // flashes gives 60, and large values do not overflow. Without flashing, parameter 7 is ignored.
  const bool flash = Param(c, 6) != 0;
  const int64_t time = flash ? static_cast<int64_t>(Param(c, 5)) * Param(c, 7) : Param(c, 5);
  AppendSummaryTimeTotal(line, c, time);
  AppendNameAndMarks(line, c);
  // Restoring the colour makes the stored colour values meaningless, so the line ends here; the
  // time in the head still applies.
  if (Param(c, 4) != 0) {
    line += " 元に戻す";
    return;
  }
  line.AppendF(" R%d G%d B%d %d%%", Param(c, 0), Param(c, 1), Param(c, 2), Param(c, 3));
  if (flash) line.AppendF(" 瞬間表示 × %d", Param(c, 7));
}

void BackgroundLine(cString& line, const cEdCommand& c) {
  ZeroOnlyLine(line, c);
  line.AppendF(" %d番 を %s", Param(c, 0), ListName(ShowHideNames, Param(c, 1)));
}

void SoundLine(cString& line, const cEdCommand& c) {
  ZeroOnlyLine(line, c);
  line.AppendF(" %s", EntryName(Database.m_Sound, Param(c, 0)));
}

void BgmLine(cString& line, const cEdCommand& c) {
  ZeroOnlyLine(line, c);
  line.AppendF(" %s", EntryName(Database.m_Bgm, Param(c, 0)));
}

void CodeLine(cString& line, const cEdCommand& c) {
  ZeroOnlyLine(line, c);
  // The code text is an argument to %s, so percent signs in it are not read as format specifiers.
  line.AppendF(" %s", c.m_Text.c_str());
}

// Parameter 0 is the flow command kind that the next command must be.
void ArrangeLine(cString& line, const cEdCommand& c) {
  ZeroOnlyLine(line, c);
  const int kind = Param(c, 0);
  const ArrangeParamList* params =
      InTable(ArrangeParamTable, kind) ? &ArrangeParamTable[static_cast<size_t>(kind)] : nullptr;
  // Both a kind outside the table and a kind without adjustable parameters end in the warning,
  // before a name is looked up.
  if (!params || params->empty()) {
    line += " ※不正です。設定を見直して下さい。";
    return;
  }
  const int param = Param(c, 1);
  const char* paramName = InTable(*params, param) ? (*params)[static_cast<size_t>(param)].strName.c_str() : "";
  // The check against ArrangeParamTable is the only bound on kind here, so CommandKindTable must
  // have at least as many entries as that table.
  line.AppendF(" 次の 「%s」 の %s %s", CommandKindTable[kind].lpName, paramName, ListName(VarOpNames, Param(c, 2)));
  AppendVariable(line, Param(c, 3), Param(c, 4), "");
}

void LoopLine(cString& line, const cEdCommand& c) {
  ZeroOnlyLine(line, c);
  // The sentence names the number of following commands first, so parameter 1 is printed before
  // parameter 0, the repeat count.
  line.AppendF(" 後続 %d 個のコマンドを %d 回繰り返す", Param(c, 1), Param(c, 0));
}

// Every summary builds its line apart and appends it whole.
typedef void (*LineFn)(cString& line, const cEdCommand& c);
// Gives each builder a function of its own with the signature the tables hold. Text already in out
// is kept, as the line is added behind it.
template <LineFn Build>
void Summary(cString& out, const cEdCommand& c) {
  cString line;
  Build(line, c);
  out += line;
}

}  // namespace

// "P-" marks a parallel command: a time of 30 reads "P-30" or "30".
void AppendSummaryTime(cString& line, const cEdCommand& command, int time) {
  line.AppendF(command.m_Parallel ? "P-%d" : "%d", time);
}

void AppendSummaryText(cString& line, const cEdCommand& command, const char* text) {
  line.AppendF(command.m_Parallel ? "P-%s" : "%s", text);
}

// The leading 0 is fixed and the total stands in brackets: 120 gives "0(120)", or "P-0(120)" when
// parallel. The cast is needed because %lld takes a long long, which int64_t need not be on every
// platform.
void AppendSummaryTimeTotal(cString& line, const cEdCommand& command, int64_t total) {
  line.AppendF(command.m_Parallel ? "P-%d(%lld)" : "%d(%lld)", 0, static_cast<long long>(total));
}

// Writes the opening mark and the name; AppendSummaryMark must follow to close the pair.
void AppendSummaryKindName(cString& line, const cEdCommand& command) {
  line += " ◆";
  line.AppendF(" %s", command.KindDesc().lpName);
}

void AppendSummaryMark(cString& line) { line += " ◆"; }

// Distance 10 in the larger unit is 160 dots; at speed 20 that is 160 / 2.0 / 6.0, about 13.3.
// Speed 0 returns 0 to avoid dividing by it.
double EstimateMoveTime(int speed, int distance, int unit) {
  if (speed == 0) return 0.0;
  const double dots = unit == kUnitDots ? distance : distance * 16.0;
  return dots / (speed / 10.0) / 6.0;
}

// From 0 to 360 at speed 10: 360 / 10 * 10 / 6 = 60.0. The cast to double comes before the
// division, so fractions are kept.
double EstimateCircleTime(int endAngle, int startAngle, int speed) {
  if (speed == 0) return 0.0;
  return static_cast<double>(endAngle - startAngle) / speed * 10.0 / 6.0;
}

// The 23 entries for flow kinds 17 to 39, in that order. It is a macro because an array
// initializer cannot splice in another array. Entries count by position, so adding or removing one
// shifts the later kinds in both tables.
#define FLOW_SUMMARIES_FROM_17                                                                                         \
  &Summary<ZeroOnlyLine>, &Summary<GameWaitLine>, &Summary<MessageLine>, &Summary<WarpLine>, &Summary<TargetLine>,     \
      &Summary<StatusOpLine>, &Summary<StatusOp2Line>, &Summary<VanishLine>, &Summary<GetItemLine>,                    \
      &Summary<ZeroOnlyLine>, &Summary<AnimeSetLine>, &Summary<AnimeLine>, &Summary<EffectLine>,                       \
      &Summary<KindEffectLine<cDbCharaEffect, &cDatabase::m_CharaEffect>>,                                             \
      &Summary<KindEffectLine<cDbScrEffect, &cDatabase::m_ScrEffect>>, &Summary<PictureLine>,                          \
      &Summary<ScreenColorLine>, &Summary<BackgroundLine>, &Summary<SoundLine>, &Summary<BgmLine>, &Summary<CodeLine>, \
      &Summary<ArrangeLine>, &Summary<LoopLine>

// Indexed directly by the kind, so each entry must stay at its kind's position. Kind 0 is null and
// produces no text, and so would a slot at the end left without an initializer.
const CommandSummaryFn CommandSummaryTable[kCommandKindCount] = {
    nullptr,
    &Summary<TimeOnlyLine>,     // 1 ウエイト
    &Summary<LineMoveLine>,     // 2 直線移動
    &Summary<GroundMoveLine>,   // 3 地上折り返し移動
    &Summary<CircleMoveLine>,   // 4 円移動
    &Summary<TargetMoveLine>,   // 5 突撃移動
    &Summary<TargetMoveLine>,   // 6 誘導移動
    &Summary<EscapeMoveLine>,   // 7 画面外回避移動
    &Summary<TimeOnlyLine>,     // 8 移動の無効化
    &Summary<FaceLine>,         // 9 向き変更
    &Summary<JumpLine>,         // 10 ジャンプ
    &Summary<ShotLine>,         // 11 ショット
    &Summary<SwordLine>,        // 12 ソード
    &Summary<BlockSummonLine>,  // 13 ブロック召喚
    &Summary<CharaSummonLine>,  // 14 キャラ召喚
    &Summary<ItemSummonLine>,   // 15 アイテム召喚
    &Summary<FlowOpLine>,       // 16 フローの操作
    FLOW_SUMMARIES_FROM_17,     // 17 ステージクリア .. 39 ループ
};

// Item kinds 2 to 24 are flow kinds 17 to 39.
const CommandSummaryFn ItemCommandSummaryTable[kItemCommandKindCount] = {
    nullptr,
    &Summary<ZeroOnlyLine>,  // 1 フローの変更
    FLOW_SUMMARIES_FROM_17,
};
#undef FLOW_SUMMARIES_FROM_17

// Variant 1 reads the item table, any other variant the flow table: kind 3 is a game wait in the
// first and a ground movement in the second. The kind is checked against its own table's size, and
// one that is outside or has a null entry leaves out unchanged.
void CommandSummary(cString& out, const cEdCommand& command) {
  const int kind = command.m_Kind;
  CommandSummaryFn fn = nullptr;
  if (command.m_Variant == 1) {
    if (kind >= 0 && kind < kItemCommandKindCount) fn = ItemCommandSummaryTable[kind];
  } else if (kind >= 0 && kind < kCommandKindCount) {
    fn = CommandSummaryTable[kind];
  }
  if (fn) fn(out, command);
}
