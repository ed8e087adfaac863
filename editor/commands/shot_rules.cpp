/*
 * Works out what the shot, sword and block-summon dialogs show, without touching a window. A new
 * command first gets a fresh shot record and the defaults of its kind. After that ShotCtrlStates
 * turns a snapshot of control values into enable and check states, sharing the formation and hit
 * rules between the kinds that need them. The remaining functions derive edit bounds, a sword's
 * time and a preview cell from their arguments alone.
 */
#include "editor/commands/shot_rules.h"

#include <memory>

#include "datamodel/shot.h"

// The old record is replaced for every kind, but an unlisted kind returns before the animation and
// sound defaults are set.
void SetNewShotCommand(cEdCommand& command) {
  command.m_Shot = std::make_shared<cEdShot>();
  cEdShot& s = *command.m_Shot;
  switch (command.m_Kind) {
    case CMD_SHOT:
      s.m_Graphic = 1;
      command.m_Time = 1;
      s.m_Speed = 20;
      s.m_Power = 1;
      s.m_PierceBlock = 1;
      s.m_Z = 3;
      break;
    case CMD_SWORD:
      s.m_PierceBlock = 1;
      s.m_PierceChara = 1;
      s.m_VanishOnShot = 0;
      s.m_Power = 10;
      s.m_Z = 3;
      break;
    case CMD_BLOCK_SUMMON:
      command.m_Time = 1;
      s.m_SummonEntry = 1;
      s.m_FailOnHero = 0;
      s.m_FailOnEnemy = 1;
      s.m_MirrorOffsetX = 1;
      break;
    default:
      return;
  }
  command.m_Anime = 1;
  command.m_Sound = 1;
  if (command.m_Kind != CMD_BLOCK_SUMMON) s.m_Effect = 1;
}

namespace {

void FormationStates(const SHOTCTRLVALUES& v, cCtrlStates& s) {
  const int f = v.nFormation;
  const int thunderLike = f == FORMATION_THUNDER || f == FORMATION_SURROUND;
  if (v.nKind == CMD_SHOT) {
    // The thunder and the surround always aim at their object; a blast has no direction.
    const int aimFree = f == FORMATION_STRAIGHT_A || f == FORMATION_STRAIGHT_B || f == FORMATION_SPREAD;
    s.Enable(IDC_SHOT_AIM_AT_TARGET, aimFree);
    if (!aimFree) s.Check(IDC_SHOT_AIM_AT_TARGET, thunderLike);
    s.Enable(IDC_SHOT_OFFSET_BY_ANGLE, f == FORMATION_STRAIGHT_A || f == FORMATION_SPREAD);
    s.Enable(IDC_SHOT_AIM_ORIGIN, thunderLike);
    // A thunder or surround takes a target only with aim origin row 0, a straight or spread shot
    // only with its aim box checked. The box's old value is ignored where the formation forces it.
    int aimTarget = 0;
    if (thunderLike)
      aimTarget = v.nAimOrigin == 0;
    else if (f != FORMATION_BURST)
      aimTarget = aimFree ? v.bAimAtTarget : 0;
    s.Enable(IDC_SHOT_AIM_TARGET, aimTarget);
  } else {
    s.Enable(IDC_SHOT_AIM_ORIGIN, thunderLike).Enable(IDC_SHOT_AIM_TARGET, thunderLike);
  }
}

void HitStates(const SHOTCTRLVALUES& v, cCtrlStates& s) {
  s.Enable(IDC_SHOT_FACTION, !v.bSameFaction);
  s.Enable(IDC_SHOT_FLOW_GROUP, v.bAttack);
  // No palette chosen (a stage palette reference while a common entry is
  // edited shows none) offers no item either.
  s.Enable(IDC_SHOT_ITEM, v.nItemPalette > 0);
}

}  // namespace

// Control number 1129 is the acceleration clone in the shot dialog and the type list in the summon
// dialog, so the acceleration rule must stay inside the shot case.
cCtrlStates ShotCtrlStates(const SHOTCTRLVALUES& v) {
  cCtrlStates s;
  switch (v.nKind) {
    case CMD_SHOT:
      FormationStates(v, s);
      HitStates(v, s);
      s.Enable({IDC_SHOT_ACCEL, IDC_SHOT_ACCEL_CLONE}, v.bUseAccel);
      s.Enable({IDC_SHOT_RANGE, IDC_SHOT_RANGE_CLONE, IDC_SHOT_KEEP_AT_END}, v.bUseRange);
      s.Enable({IDC_SHOT_LIFE, IDC_SHOT_LIFE_CLONE}, v.bUseLife);
      s.Enable(IDC_SHOT_VANISH_VALUE, v.bVanish);
      s.Enable(IDC_SHOT_MOVE_TARGET, v.nMoveType == SHOTMOVE_AIM_TARGET || v.nMoveType == SHOTMOVE_HOME_TARGET);
      break;
    case CMD_SWORD:
      HitStates(v, s);
      break;
    case CMD_BLOCK_SUMMON: {
      FormationStates(v, s);
      const int choose = v.nSummonType != kSummonErase;
      s.Enable({IDC_SUMMON_PALETTE, IDC_SUMMON_ENTRY, IDC_SUMMON_FAIL_HERO, IDC_SUMMON_FAIL_ENEMY}, choose);
      break;
    }
    default:
      break;
  }
  return s;
}

PARAMEDITSTATE ParamEditState(const EffectParamDesc (*table)[3], int rows, int row, int index, int shown) {
  PARAMEDITSTATE p;
  if (!table || row < 0 || row >= rows || index < 0 || index > 2) return p;
  const EffectParamDesc& d = table[row][index];
  p.label = d.label;
  p.bEnabled = d.label.empty() ? 0 : 1;
  p.nMin = d.min;
  p.nMax = d.max;
  // With row 3 chosen, a previous row of 2 asks for the default, while 3 or -1 keeps the value.
  p.bReset = shown >= 0 && shown != row ? 1 : 0;
  p.nDefault = d.def;
  return p;
}

int SwordTypeTime(const cDbSwordType& type) {
  int64_t total = 0;
  for (const cDbSwordPosition& p : type.m_Positions) {
    total += p.m_Time;
    // Times of 5000 and 6000 give 9999, and later positions are no longer read.
    if (total >= kMaxSwordTime) return kMaxSwordTime;
  }
  return static_cast<int>(total);
}

// Cells run down each column: cell 31 lies at x 32, y 16. A cell outside the sheet leaves x and y
// unwritten, and either pointer may be null.
int ShotSheetCell(int n, int* x, int* y) {
  if (n < 0 || n >= kShotSheetCells) return 0;
  if (x) *x = (n / 30) * 32;
  if (y) *y = (n % 30) * 16;
  return 1;
}
