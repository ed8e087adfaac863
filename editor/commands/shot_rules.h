#pragma once
// The rules of the shot, sword and block-summon dialogs (kinds 11 to 13) that
// need no window: new commands' defaults, the enabling from the control
// states, the parameter edits that a formation or movement type labels and
// bounds, the sword's time and the cell of the shot preview.
#include <cstdint>

#include "datamodel/command.h"
#include "datamodel/db_records.h"
#include "datamodel/effect_kinds.h"
#include "datamodel/shot.h"
#include "editor/commands/cmd_ctrl_states.h"
#include "foundation/str.h"

enum {
  IDC_SHOT_FORMATION = 12641,
  IDC_SHOT_COUNT = 1069,
  IDC_SHOT_AIM_ORIGIN = 1136,
  IDC_SHOT_AIM_AT_TARGET = 1063,
  IDC_SHOT_AIM_TARGET = 1484,
  IDC_SHOT_OFFSET_BY_ANGLE = 1062,
  IDC_SHOT_GRAPHIC = 1036,
  IDC_SHOT_PICK = 1446,
  IDC_SHOT_PREVIEW = 1070,
  IDC_SHOT_SAME_FACTION = 1148,
  IDC_SHOT_FACTION = 1261,
  IDC_SHOT_MOVE_TYPE = 1265,
  IDC_SHOT_MOVE_TARGET = 1483,
  IDC_SHOT_USE_ACCEL = 1177,
  IDC_SHOT_ACCEL = 1126,
  IDC_SHOT_ACCEL_CLONE = 1129,
  IDC_SHOT_USE_RANGE = 1176,
  IDC_SHOT_RANGE = 1122,
  IDC_SHOT_RANGE_CLONE = 11240,
  IDC_SHOT_KEEP_AT_END = 1157,
  IDC_SHOT_USE_LIFE = 1393,
  IDC_SHOT_LIFE = 1394,
  IDC_SHOT_LIFE_CLONE = 11241,
  IDC_SHOT_VANISH = 1146,
  IDC_SHOT_VANISH_VALUE = 1124,
  IDC_SHOT_ATTACK = 1160,
  IDC_SHOT_FLOW_GROUP = 1231,
  IDC_SHOT_ITEM_PALETTE = 1270,
  IDC_SHOT_ITEM = 12640,
  IDC_SWORD_TYPE = 1221,
  IDC_SUMMON_TYPE = 1129,
  IDC_SUMMON_PALETTE = 1379,
  IDC_SUMMON_ENTRY = 1385,
  IDC_SUMMON_FAIL_HERO = 1054,
  IDC_SUMMON_FAIL_ENEMY = 1057,
};

// Movement types the rules name.
enum { SHOTMOVE_AIM_TARGET = 3, SHOTMOVE_HOME_TARGET = 6 };
constexpr int kSummonErase = 1;
constexpr int kMaxSwordTime = 9999;
// The shot sheet holds 120 cells of 16 x 16, 30 to a column.
constexpr int kShotSheetCells = 120;

// Writes a new command's defaults (a fresh shot record first) for its kind.
void SetNewShotCommand(cEdCommand& command);

// What the rules read from a dialog's controls.
struct SHOTCTRLVALUES {
  int nKind = 0;
  int nFormation = 0;     // 12641
  int nAimOrigin = 0;     // 1136
  int bAimAtTarget = 0;   // 1063
  int bSameFaction = 0;   // 1148
  int bUseAccel = 0;      // 1177
  int bUseRange = 0;      // 1176
  int bUseLife = 0;       // 1393
  int bVanish = 0;        // 1146
  int bAttack = 0;        // 1160
  int nItemPalette = 0;   // 1270: 0 none, -1 no row chosen
  int nMoveType = 0;      // 1265
  int nSummonType = 0;    // 1129 (kind 13)
};

cCtrlStates ShotCtrlStates(const SHOTCTRLVALUES& v);

// One parameter edit as a formation or movement type row makes it.
struct PARAMEDITSTATE {
  cString label;
  int bEnabled = 0;
  int16_t nMin = 0;
  int16_t nMax = 0;
  // Set to the row's default: the row differs from the one shown before.
  int bReset = 0;
  int16_t nDefault = 0;
};
// Parameter `index` (0..2) of row `row` in a table of `rows` rows; `shown`
// the row shown before, -1 at the dialog's start (the stored values stay).
// A row outside the table leaves the edit disabled at 0.
PARAMEDITSTATE ParamEditState(const EffectParamDesc (*table)[3], int rows, int row, int index, int shown);

// The sword type's time: its positions' display times added up, held at
// 9999 once the sum reaches it.
int SwordTypeTime(const cDbSwordType& type);

// Where cell n of the shot sheet lies; 0 for a cell outside the sheet, which
// draws nothing.
int ShotSheetCell(int n, int* x, int* y);
