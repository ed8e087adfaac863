/*
 * These rules give a new movement command its defaults, decide which dialog controls are usable,
 * and check the distance-to-speed ratio before OK. The dialog gathers its controls into a
 * MOVECTRLVALUES, and MoveCtrlStates turns that into a list of states for the dialog to apply. The
 * two kind predicates decide which groups of rules run, so a kind added to one of them gains the
 * matching states and defaults as well. The ratio text and the OK check share MoveDistanceRatio,
 * which keeps the shown number and the verdict on the same calculation.
 */
#include "editor/commands/move_rules.h"

#include "datamodel/move.h"
#include "foundation/str.h"

const char* const kMoveRatioError = "「距離÷速度」を0.10以上、または-0.10以下にして下さい！";

namespace {
// Dots in the half block that distances are given in.
constexpr int kDotsPerHalfBlock = 16;
constexpr double kMinRatio = 0.1;
}  // namespace

int HasSpeedBlock(int kind) {
  switch (kind) {
    case CMD_LINE_MOVE:
    case CMD_GROUND_MOVE:
    case CMD_CHARGE_MOVE:
    case CMD_HOMING_MOVE:
    case CMD_ESCAPE_MOVE:
      return 1;
    default:
      return 0;
  }
}

int HasMoveAnimeBlock(int kind) { return HasSpeedBlock(kind) || kind == CMD_CIRCLE_MOVE; }

// The kind must be set beforehand, as it selects the defaults. Kinds with a speed block and the
// circle get a fresh movement record, replacing any present one; other kinds keep m_Move as it
// was.
void SetNewMoveCommand(cEdCommand& command) {
  const int kind = command.m_Kind;
  command.m_Time = 1;
  if (HasSpeedBlock(kind) || kind == CMD_CIRCLE_MOVE) {
    command.m_Move = std::make_shared<cEdMove>();
    cEdMove& m = *command.m_Move;
    if (kind == CMD_CIRCLE_MOVE) {
      m.m_SetMode = CIRCLESET_SPEED;
      m.m_Speed = 20;
      m.m_Angle = 0;
      m.m_Distance = 360;
      m.m_Homing = 6;
    } else {
      m.m_MaxSpeed = 200;
      if (kind == CMD_HOMING_MOVE) m.m_Homing = 0;
    }
  }
  if (kind == CMD_FACE && command.m_Params.size() >= 1) command.m_Params.At(0) = 11;
  if (kind == CMD_JUMP) {
    command.m_Parallel = 1;
    const int32_t jump[5] = {0, 100, 7, 0, 4};
    // The list is filled, not grown: the loop stops at the shorter of the five defaults and the
    // existing parameters.
    for (int i = 0; i < 5 && i < static_cast<int>(command.m_Params.size()); ++i) command.m_Params.At(i) = jump[i];
  }
}

double MoveDistanceRatio(int distance, int speed, int unit) {
  // Besides avoiding the division, 0.0 falls inside the refused band, so speed 0 cannot pass OK in
  // speed-and-distance mode.
  if (speed == 0) return 0.0;
  // Distance 3 at speed 20 is 48 / 20 = 2.4 in half blocks, but 3 / 20 = 0.15 when unit 1 gives it
  // in dots.
  const double dots = unit == 1 ? static_cast<double>(distance) : static_cast<double>(distance) * kDotsPerHalfBlock;
  return dots / speed;
}

int MoveRatioAllowed(double ratio) { return ratio <= -kMinRatio || ratio >= kMinRatio ? 1 : 0; }

std::string MoveRatioText(double ratio) { return FormatString("距離(dot)÷速度　＝　%0.2lf (※分身は無視)", ratio); }

int MoveOkAllowed(const MOVECTRLVALUES& v) {
  if (!HasSpeedBlock(v.nKind) || v.nSetMode != MOVESET_SPEED_DISTANCE) return 1;
  return MoveRatioAllowed(MoveDistanceRatio(v.nDistance, v.nSpeed, v.nUnit));
}

namespace {

void SpeedBlockStates(const MOVECTRLVALUES& v, cCtrlStates& s) {
  // Two of time, speed and distance are entered and the third is disabled, so each mode is tested
  // against the quantity it leaves out.
  const int timeOn = v.nSetMode != MOVESET_SPEED_DISTANCE;
  const int speedOn = v.nSetMode != MOVESET_TIME_DISTANCE;
  const int distanceOn = v.nSetMode != MOVESET_TIME_SPEED;
  s.Enable({1113, 1115}, timeOn);
  s.Enable({IDC_MOVE_SPEED, IDC_MOVE_SPEED_CLONE}, speedOn);
  s.Enable({IDC_MOVE_DISTANCE, IDC_MOVE_DISTANCE_CLONE, IDC_MOVE_UNIT}, distanceOn);
  const int ratioShown = v.nSetMode == MOVESET_SPEED_DISTANCE;
  s.Show(IDC_MOVE_RATIO, ratioShown).Show(IDC_MOVE_RATIO_NOTE, ratioShown);
  s.Enable(IDC_MOVE_MAX_SPEED, v.bInertia).Enable(IDC_MOVE_TURN_FACTOR, v.bInertia);
}

void LineMoveStates(const MOVECTRLVALUES& v, cCtrlStates& s) {
  if (v.nDirMode == 0) {
    s.Enable({IDC_MOVE_DIRECTION, IDC_MOVE_REVERSE}, 1);
    s.Enable({IDC_MOVE_TARGET_TYPE, IDC_MOVE_USE_X, IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_X_DOT, IDC_MOVE_MIRROR_X,
              IDC_MOVE_USE_Y, IDC_MOVE_TARGET_Y, IDC_MOVE_TARGET_Y_DOT, IDC_MOVE_MIRROR_Y, IDC_MOVE_UNTIL_TARGET,
              IDC_MOVE_NO_JITTER},
             0);
    s.Enable(IDC_MOVE_MIRROR_ROTATION, v.nDirection != kInputDirection);
    return;
  }
  s.Enable({IDC_MOVE_DIRECTION, IDC_MOVE_REVERSE}, 0);
  s.Enable({IDC_MOVE_TARGET_TYPE, IDC_MOVE_USE_X, IDC_MOVE_USE_Y, IDC_MOVE_UNTIL_TARGET, IDC_MOVE_NO_JITTER,
            IDC_MOVE_MIRROR_ROTATION},
           1);
  // Absolute and screen coordinates do not depend on the placed facing.
  const int mirrorable = v.nTargetType != 2 && v.nTargetType != 3;
  s.Enable({IDC_MOVE_MIRROR_X, IDC_MOVE_MIRROR_Y}, mirrorable);
  // Disabling alone would leave an old tick in place, so the mirrors are also cleared here; an
  // unused axis below only disables its mirror.
  if (!mirrorable) s.Check(IDC_MOVE_MIRROR_X, 0).Check(IDC_MOVE_MIRROR_Y, 0);
  s.Enable({IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_X_DOT}, v.bUseTargetX);
  // This must follow the coordinate type's setting, which may just have enabled the mirror of an
  // axis that is not in use.
  if (!v.bUseTargetX) s.Enable(IDC_MOVE_MIRROR_X, 0);
  s.Enable({IDC_MOVE_TARGET_Y, IDC_MOVE_TARGET_Y_DOT}, v.bUseTargetY);
  if (!v.bUseTargetY) s.Enable(IDC_MOVE_MIRROR_Y, 0);
}

}  // namespace

cCtrlStates MoveCtrlStates(const MOVECTRLVALUES& v) {
  cCtrlStates s;
  if (HasSpeedBlock(v.nKind)) SpeedBlockStates(v, s);
  if (v.nKind == CMD_CIRCLE_MOVE) {
    s.Enable({1113, 1115}, v.nSetMode == CIRCLESET_TIME);
    s.Enable({IDC_MOVE_SPEED, IDC_MOVE_SPEED_CLONE}, v.nSetMode == CIRCLESET_SPEED);
  }
  // The kind is tested first because the dialog fills bNoMoveAnime for these kinds alone.
  if (HasMoveAnimeBlock(v.nKind)) s.Enable(1263, v.bNoMoveAnime);
  if (v.nKind == CMD_LINE_MOVE) LineMoveStates(v, s);
  if (v.nKind == CMD_JUMP) {
    const int bySpeed = v.nJumpType == kJumpBySpeed;
    s.Enable({IDC_JUMP_MAX_SPEED, IDC_JUMP_MIN_SPEED, IDC_JUMP_MIN_HEIGHT}, bySpeed);
    s.Enable(IDC_JUMP_MAX_HEIGHT, 1);
  }
  return s;
}
