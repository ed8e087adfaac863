#pragma once
// What the controls of the command dialogs of kinds 14 to 21 (summons, flow
// operation, stage clear, game wait, message, warp, target) enable, and the
// values some choices force, as functions of what the controls show. The
// dialogs read their controls into these choices and apply the answers.
#include "datamodel/effect_kinds.h"
#include "datamodel/shot.h"

// ---- Kinds 14 キャラ召喚 and 15 アイテム召喚

struct cSummonChoice {
  int bItem = 0;             // kind 15: no faction, attack; the slot follows the formation alone
  int bLifeOn = 0;           // 1393
  int nFactionMode = 0;      // 1129: 2 "番号で指定"
  int bAttack = 0;           // 1160
  int nFormation = 0;        // 12641
  int nFormationTarget = 0;  // 1136: 0 "ターゲット"
};

struct cSummonEnables {
  int bLife = 0;               // 1394
  int bFactionNumber = 0;      // 1261
  int bFlowGroup = 0;          // 1231
  int bFormationTarget = 0;    // 1136
  int bTargetSlot = 0;         // 1484
  int abParam[3] = {0, 0, 0};  // 1041 .. 1043
};

cSummonEnables SummonEnables(const cSummonChoice& choice);

// Parameter `index` (0..2) of a formation: label, range and default; an
// empty label for a parameter the formation does not use or a formation
// outside the table.
const EffectParamDesc& FormationParam(int formation, int index);

// 1 when the parameter edits take the formation's defaults: a formation was
// laid out before in this dialog (`remembered` >= 0) and the new one differs.
// A stored command opens (remembered -1) with its own values.
int FormationResetsParams(int remembered, int formation);

// ---- Kind 16 フローの操作

struct cFlowOpEnables {
  int bConds = 0;        // the list, 1255 and the three buttons
  int bScope = 0;        // 11175
  int bId = 0;           // 1096
  int nForceScope = -1;  // the scope shown from now on, -1 as it is
};

enum { FLOWOP_OWNER_SELF = 0, FLOWOP_SCOPE_BY_ID = 2 };

cFlowOpEnables FlowOpEnables(int condOn, int owner, int scope);

// ---- Kind 17 ステージクリア

enum { CLEAR_NEXT = 0, CLEAR_BY_NUMBER = 1, CLEAR_BY_PATH = 2, CLEAR_WORLD = 3 };

struct cStageClearEnables {
  int bNumber = 0;    // 1314
  int bPath = 0;      // 1247 and 1248
  int bStartPos = 0;  // 1320, 1322 and 1324
  int bWorldPos = 0;  // 1316 and 1318
};

cStageClearEnables StageClearEnables(int mode, int forceStart, int moveOnWorld);

// ---- Kind 19 メッセージ

enum {
  MSGPOS_SCREEN_COORDS = 7,
  MSGPOS_STAGE_COORDS = 8,
  MSGTIME_UNTIL_KEY = 0,
  MSGTIME_UNTIL_STAGE_END = 1,
  MSGTIME_BY_TIME = 2
};

struct cMessageChoice {
  int bErase = 0;       // 1237
  int bShowVars = 0;    // 1235
  int bAutoUpdate = 0;  // 1236
  int nPos = 0;         // 1232
  int nTimeMode = 0;    // 1233
  int bInstant = 0;     // 1239
  int bUseId = 0;       // 1457
};

struct cMessageEnables {
  int bText = 0;        // 1002
  int bShowVars = 0;    // 1235
  int bAutoUpdate = 0;  // 1236
  int bInterval = 0;    // 1115
  int bWindow = 0;      // 1238
  int bPos = 0;         // 1232
  int bCoords = 0;      // 1206, 1210
  int bOffsets = 0;     // 1040, 1048
  int bFit = 0;         // 1234
  int bFollow = 0;      // 1456
  int bTimeMode = 0;    // 1233
  int bTime = 0;        // 1113
  int bInstant = 0;     // 1239
  int bPause = 0;       // 1231
  int bId = 0;          // 1458
  int nSetPause = -1;   // 1231 checked (1) or unchecked (0) from now on, -1 as it is
  int nSetTime = -1;    // the time shown from now on, -1 as it is
};

cMessageEnables MessageEnables(const cMessageChoice& choice);

// The parallel switch a message stores at OK: a paused game waits for it.
inline int MessageParallel(int pause) { return pause ? 0 : 1; }

// ---- Kind 20 ワープ

enum { WARP_TO_COORDS = 5, WARP_COORD_RELATIVE = 0 };

struct cWarpEnables {
  int bByDirection = 0;  // 1128, 1122, 11240
  int bByCoords = 0;     // 1129, 1135, 1137, 1388, 1390
  int bFlips = 0;        // 1144, 1145
  int bClearFlips = 0;   // both flips unchecked
};

cWarpEnables WarpEnables(int mode, int coordType);

// ---- Kind 21 ターゲットの設定

enum { TARGET_NEAREST = 2, TARGET_BY_ID = 3, TARGET_CHILD_BY_COND = 6 };

struct cTargetEnables {
  int bRange = 0;    // 1391
  int bFilters = 0;  // 1397, 1395, 1398, 1392, 1393, 1396, 1394
  int bFaction = 0;  // 1261
  int bCharaId = 0;  // 1263
  int bVarCond = 0;  // 1429, 1477, 1479
};

cTargetEnables TargetEnables(int choice, int allFactions, int useCharaId, int useVarCond);
