#pragma once
// The status language of conditions and of "ステータスの操作": which values a
// character or the system offers, how two values compare, percentages, the
// seven operations with their limits, the status condition and the status
// operation with what follows a change.
//
// Statuses keep the width of the member they live in (8, 16 or 32 bits).
// Stored games rely on the narrow ones wrapping: a comparand of 300 on
// "Z座標" compares as 44, キャラID 99 + 50 is 149 in 8 bits, -107, then 0.
#include <cstdint>

class cChara;
class cCond;
class cEdCommand;

enum eStatusIndex {
  STATUS_VAR = 0,  // キャラ変数 n
  STATUS_HP = 1,
  STATUS_SP = 2,
  STATUS_MAX_HP = 3,
  STATUS_MAX_SP = 4,
  STATUS_CHARA_ID = 5,
  STATUS_Z = 6,
  STATUS_MARK = 7,
  STATUS_SIGHT = 8,  // half cells
  STATUS_BODY_POWER = 9,
  STATUS_BODY_IMPACT = 10,
  STATUS_DEFENCE = 11,
  STATUS_IMPACT_RESIST = 12,
  STATUS_STOPPING = 13,
  STATUS_SCORE = 14,
  STATUS_COUNT = 15,
};

enum eSystemValue { SYSVAL_TIME = 0, SYSVAL_SCROLL_X = 1, SYSVAL_SCROLL_Y = 2, SYSVAL_SCORE = 3, SYSVAL_LIVES = 4 };

// Whose status: the character itself, its target slots 1..4, the system.
enum eWhose { WHOSE_SELF = 0, WHOSE_TARGET1 = 1, WHOSE_TARGET4 = 4, WHOSE_SYSTEM = 5 };

enum eOperandKind { OPERAND_CONSTANT = 0, OPERAND_RANDOM = 1, OPERAND_STATUS = 2, OPERAND_VARIABLE = 3 };
enum eSubjectKind { SUBJECT_STATUS = 0, SUBJECT_VARIABLE = 1 };
enum eVariableKind { VARKIND_COMMON = 0, VARKIND_STAGE = 1 };

enum eStatusOp {
  STATUSOP_SET = 0,
  STATUSOP_ADD = 1,
  STATUSOP_SUB = 2,
  STATUSOP_MUL = 3,
  STATUSOP_DIV = 4,
  STATUSOP_MOD = 5,
  STATUSOP_PERCENT = 6,
};

constexpr int32_t kStatusMax = 999999;
constexpr int32_t kLivesInfinite = 999999;

// Width in bytes and the limits an operation keeps a status within.
struct cStatusDesc {
  int32_t nWidth;
  int32_t nLow;
  int32_t nHigh;
};
extern const cStatusDesc StatusTable[STATUS_COUNT];
extern const cStatusDesc SystemValueTable[5];

// Comparison codes 0-7 (a is the subject, b the comparand); any other code is
// false. The narrow twins compare values already cut to their width.
int CompareValues(int32_t a, int32_t b, int code);
int CompareValues8(int8_t a, int8_t b, int code);
int CompareValues16(int16_t a, int16_t b, int code);

// round(base x percent / 100), halves away from zero. The product is formed
// in 64 bits (999999 x 999999 does not fit 32); a result beyond 32 bits
// saturates, which every caller's limits cut further.
int32_t PercentOf(int32_t base, int32_t percent);
int32_t PercentOf8(int8_t base, int32_t percent);
int32_t PercentOf16(int16_t base, int32_t percent);

// One operation on a status in its own width, then the limits. Returns the
// value before limiting. 32-bit values are worked exactly; 8- and 16-bit
// values wrap in their width on +, -, ÷, ％ and X ％ as stored games expect.
// An overflowing "×" takes `high` when both factors have the same sign and
// `low` otherwise, in every width. ÷ and ％ by 0 and unknown codes change nothing.
int32_t ApplyStatusOp(int32_t& v, int32_t x, int code, int32_t low, int32_t high);
int32_t ApplyStatusOp8(int8_t& v, int8_t x, int code, int32_t low, int32_t high);
int32_t ApplyStatusOp16(int16_t& v, int16_t x, int code, int32_t low, int32_t high);

// A signed value cut to 1, 2 or 4 bytes, sign-extended back.
int32_t CutToWidth(int32_t v, int width);

// Condition kind 4 for the character that evaluates it.
int TestStatusCond(const cCond& cond, cChara& chara);
// Command kind 22 and the item effect of the same name. A random operand is
// drawn first, even when the operation then finds nothing to change.
void StatusOperation(cChara& chara, const cEdCommand& command);
