#pragma once
// The two numberings of command kinds (flow commands and item effects) with
// their parameter counts, and the descriptors of the statuses and flags that
// the status commands and conditions work on.
#include <cstdint>
#include <string>
#include <vector>

struct CommandKindDesc {
  const char* lpName;
  int32_t nParamCount;
};

constexpr int kCommandKindCount = 40;
constexpr int kItemCommandKindCount = 25;
// An item effect of kind k (k >= 2) does what the flow command of kind k + 15 does.
constexpr int kItemKindOffset = 15;

extern const CommandKindDesc CommandKindTable[kCommandKindCount];
extern const CommandKindDesc ItemCommandKindTable[kItemCommandKindCount];

// Flow command kinds named in the code.
enum eCommandKind {
  CMD_NONE = 0,
  CMD_WAIT = 1,
  CMD_LINE_MOVE = 2,
  CMD_GROUND_MOVE = 3,
  CMD_CIRCLE_MOVE = 4,
  CMD_CHARGE_MOVE = 5,
  CMD_HOMING_MOVE = 6,
  CMD_ESCAPE_MOVE = 7,
  CMD_STOP_MOVE = 8,
  CMD_FACE = 9,
  CMD_JUMP = 10,
  CMD_SHOT = 11,
  CMD_SWORD = 12,
  CMD_BLOCK_SUMMON = 13,
  CMD_CHARA_SUMMON = 14,
  CMD_ITEM_SUMMON = 15,
  CMD_FLOW_OP = 16,
  CMD_STAGE_CLEAR = 17,
  CMD_GAME_WAIT = 18,
  CMD_MESSAGE = 19,
  CMD_WARP = 20,
  CMD_TARGET = 21,
  CMD_STATUS_OP = 22,
  CMD_STATUS_OP2 = 23,
  CMD_VANISH = 24,
  CMD_GET_ITEM = 25,
  CMD_GRAPHIC = 26,
  CMD_ANIMESET = 27,
  CMD_ANIME = 28,
  CMD_EFFECT = 29,
  CMD_CHARA_EFFECT = 30,
  CMD_SCR_EFFECT = 31,
  CMD_PICTURE = 32,
  CMD_SCREEN_COLOR = 33,
  CMD_BACKGROUND = 34,
  CMD_SOUND = 35,
  CMD_BGM = 36,
  CMD_CODE = 37,
  CMD_ARRANGE = 38,
  CMD_LOOP = 39,
};
enum eItemCommandKind { ITEM_CMD_NONE = 0, ITEM_CMD_FLOW_CHANGE = 1 };

// A status of a character or of the system: the range the status takes, the
// range an editor offers for an operand, and whether a percentage may be used.
struct StatusDesc {
  const char* lpName;
  int32_t nMin;
  int32_t nMax;
  int32_t nOperandMin;
  int32_t nOperandMax;
  int32_t nReserved;
  int32_t bPercentInCond;
  int32_t bPercentInOp;
};
constexpr int kCharaStatusCount = 15;
constexpr int kSystemStatusCount = 5;
extern const StatusDesc CharaStatusDescs[kCharaStatusCount];
extern const StatusDesc SystemStatusDescs[kSystemStatusCount];

// A flag of a character or of the system; value v is shown as option v - min.
struct FlagDesc {
  std::string strName;
  int32_t nMin = 0;
  int32_t nMax = 0;
  std::vector<std::string> Options;
  int32_t nDefault = 0;
};
constexpr int kCharaFlagCount = 7;
constexpr int kSystemFlagCount = 2;
extern const FlagDesc CharaFlagDescs[kCharaFlagCount];
// Empty until the editor's start-up fills it from the stage's scroll lists
// (FillSystemFlagDescs); the game leaves it empty.
extern FlagDesc SystemFlagDescs[kSystemFlagCount];

// Builds a descriptor from an option list closed by an empty string.
FlagDesc MakeFlagDesc(const char* name, int32_t min, int32_t max, const char* const* options,
                      int32_t def);
// The two scroll flags, with the stage's option lists for each.
void FillSystemFlagDescs(const char* const* horizontalOptions, const char* const* verticalOptions);
