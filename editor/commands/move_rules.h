#pragma once
// The rules of the movement command dialogs (kinds 1 to 10) that need no
// window: the defaults of a new command, the enabling of the controls from
// their states, and the distance-to-speed ratio with its check at OK.
#include <string>

#include "datamodel/command.h"
#include "editor/commands/cmd_ctrl_states.h"

// Control ids of the movement dialogs' shared blocks and of kinds 2, 4 and 10.
enum {
  IDC_MOVE_SET_MODE = 1126,
  IDC_MOVE_SPEED = 1118,
  IDC_MOVE_SPEED_CLONE = 1120,
  IDC_MOVE_DISTANCE = 1122,
  IDC_MOVE_DISTANCE_CLONE = 11240,
  IDC_MOVE_UNIT = 1131,
  IDC_MOVE_RATIO = 1440,
  IDC_MOVE_RATIO_NOTE = 1441,
  IDC_MOVE_INERTIA = 1143,
  IDC_MOVE_MAX_SPEED = 1139,
  IDC_MOVE_TURN_FACTOR = 1141,
  IDC_MOVE_NO_ANIME = 1400,
  IDC_MOVE_DIR_MODE = 1127,
  IDC_MOVE_DIRECTION = 1128,
  IDC_MOVE_REVERSE = 1398,
  IDC_MOVE_TARGET_TYPE = 1129,
  IDC_MOVE_USE_X = 1397,
  IDC_MOVE_TARGET_X = 1135,
  IDC_MOVE_TARGET_X_DOT = 1137,
  IDC_MOVE_MIRROR_X = 1144,
  IDC_MOVE_USE_Y = 1149,
  IDC_MOVE_TARGET_Y = 1388,
  IDC_MOVE_TARGET_Y_DOT = 1390,
  IDC_MOVE_MIRROR_Y = 1145,
  IDC_MOVE_UNTIL_TARGET = 1146,
  IDC_MOVE_NO_JITTER = 1147,
  IDC_MOVE_MIRROR_ROTATION = 1150,
  IDC_JUMP_TYPE = 1178,
  IDC_JUMP_MAX_SPEED = 1309,
  IDC_JUMP_MAX_HEIGHT = 1305,
  IDC_JUMP_MIN_SPEED = 1311,
  IDC_JUMP_MIN_HEIGHT = 1307,
};

// Setting types of the speed-and-distance block, and of the circle.
enum { MOVESET_TIME_SPEED = 0, MOVESET_TIME_DISTANCE = 1, MOVESET_SPEED_DISTANCE = 2 };
enum { CIRCLESET_TIME = 0, CIRCLESET_SPEED = 1 };
// The direction that follows the input keys, and the jump whose height
// follows the inertia speed.
constexpr int kInputDirection = 12;
constexpr int kJumpBySpeed = 2;

// What the movement rules read from a dialog's controls.
struct MOVECTRLVALUES {
  int nKind = 0;
  int nSetMode = 0;      // 1126
  int nSpeed = 0;        // 1118
  int nDistance = 0;     // 1122
  int nUnit = 0;         // 1131: 0 half blocks, 1 dots
  int bInertia = 0;      // 1143
  int bNoMoveAnime = 0;  // 1400
  int nDirMode = 0;      // 1127 (kind 2)
  int nDirection = 0;    // 1128 (kind 2)
  int nTargetType = 0;   // 1129 (kind 2)
  int bUseTargetX = 0;   // 1397
  int bUseTargetY = 0;   // 1149
  int nJumpType = 0;     // 1178 (kind 10)
};

// 1 for the kinds whose dialog holds the speed-and-distance block (with the
// inertia block and the ratio check): 2, 3, 5, 6 and 7.
int HasSpeedBlock(int kind);
// 1 for the kinds with the "移動アニメにしない" switch: 2 to 7.
int HasMoveAnimeBlock(int kind);

// Writes a new command's defaults for its kind (the command's kind byte).
void SetNewMoveCommand(cEdCommand& command);

// The enabling, showing and unticking of the kind's controls.
cCtrlStates MoveCtrlStates(const MOVECTRLVALUES& v);

// Distance in dots (a half block is 16) over the speed; 0 for speed 0.
double MoveDistanceRatio(int distance, int speed, int unit);
// The ratio OK accepts: at most -0.1 or at least 0.1.
int MoveRatioAllowed(double ratio);
// The text of 1440 for the ratio.
std::string MoveRatioText(double ratio);
// Nothing to check unless the setting type gives speed and distance; 1 when
// OK may store.
int MoveOkAllowed(const MOVECTRLVALUES& v);
extern const char* const kMoveRatioError;
