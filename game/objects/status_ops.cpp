// The status language: readings of character and system values, comparisons,
// percentages, the seven operations, the status condition and the status
// operation.
#include "game/objects/status_ops.h"

#include <algorithm>
#include <limits>

#include "datamodel/command.h"
#include "datamodel/cond.h"
#include "foundation/random.h"
#include "game/objects/chara.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/play_hooks.h"

// The row number is the status index, and CharaStatus pairs each row with a field. The width must
// match that field's real size, because cStatusRef reads and writes through a pointer cast by it.
const cStatusDesc StatusTable[STATUS_COUNT] = {
    {4, -kStatusMax, kStatusMax},  // キャラ変数
    {4, 0, kStatusMax},            // HP
    {4, 0, kStatusMax},            // SP
    {4, 0, kStatusMax},            // 最大HP
    {4, 0, kStatusMax},            // 最大SP
    {1, 0, 99},                    // キャラID
    {1, 0, 7},                     // Z座標
    {2, 0, 119},                   // マーク番号
    {1, 0, 40},                    // 視界範囲(hbl)
    {4, -kStatusMax, kStatusMax},  // 体当たりの威力
    {1, -20, 20},                  // 体当たりの衝撃
    {4, 0, kStatusMax},            // 防御力
    {1, 0, 20},                    // 衝撃耐性
    {2, 0, 200},                   // 止まりやすさ
    {4, -kStatusMax, kStatusMax},  // 倒したら獲得するスコア
};

// Same layout, indexed by the SYSVAL codes from SYSVAL_TIME to SYSVAL_LIVES. All five are four
// bytes wide, so their operands are not cut.
const cStatusDesc SystemValueTable[5] = {
    {4, 0, 999},         // 時間
    {4, -480, 480},      // 横スクロール速度
    {4, -480, 480},      // 縦スクロール速度
    {4, 0, kStatusMax},  // スコア
    {4, 0, 99},          // 残り人数
};

// ---- Arithmetic -----------------------------------------------------------------------

int CompareValues(int32_t a, int32_t b, int code) { return CompareCondValues(code, a, b) ? 1 : 0; }
int CompareValues8(int8_t a, int8_t b, int code) { return CompareValues(a, b, code); }
int CompareValues16(int16_t a, int16_t b, int code) { return CompareValues(a, b, code); }

namespace {

// round(base x percent / 100) with halves away from zero, exactly.
int64_t PercentExact(int64_t base, int64_t percent) {
  // The product of two 32-bit values fits in 64 bits. Division cuts toward zero and the remainder
  // takes the product's sign, hence the two tests: 7 at 50 percent is 350, giving 3 rest 50 and so
  // 4, while -7 gives -3 rest -50 and so -4.
  const int64_t p = base * percent;
  int64_t q = p / 100;
  const int64_t r = p % 100;
  if (r >= 50) ++q;
  if (r <= -50) --q;
  return q;
}

int32_t Saturate32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The value in `width` bytes, two's complement, sign-extended back.
int64_t WrapTo(int64_t v, int width) {
  // 200 in one byte comes back as -56. Four-byte values pass through uncut, so that ApplyIn can
  // clamp the true 64-bit result.
  switch (width) {
    case 1: return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint64_t>(v)));
    case 2: return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v)));
    default: return v;
  }
}

bool FitsWidth(int64_t v, int width) {
  switch (width) {
    case 1: return v >= INT8_MIN && v <= INT8_MAX;
    case 2: return v >= INT16_MIN && v <= INT16_MAX;
    default: return v >= INT32_MIN && v <= INT32_MAX;
  }
}

// The operation on v (held in `width` bytes). false when nothing changes.
bool Operate(int64_t v, int64_t x, int code, int width, int32_t low, int32_t high, int64_t& out) {
  // Narrow results wrap here, before ApplyIn clamps them. For a one-byte status with limits 0 to
  // 99, 90 + 90 is 180, wraps to -76 and ends at 0, not at 99. A four-byte sum does not wrap and
  // stops at its limit.
  switch (code) {
    case STATUSOP_SET: out = x; break;
    case STATUSOP_ADD: out = WrapTo(v + x, width); break;
    case STATUSOP_SUB: out = WrapTo(v - x, width); break;
    case STATUSOP_MUL:
      out = v * x;
      // A product too big for the width goes to the limit on its own side instead of wrapping: in
      // one byte 50 x 5 gives the high limit, 50 x -5 the low one.
      if (!FitsWidth(out, width)) out = (v >= 0) == (x >= 0) ? high : low;
      break;
    case STATUSOP_DIV:
      // A zero divisor leaves the value as it was.
      if (x == 0) return false;
      // The quotient can still leave the width: -128 / -1 is 128, which wraps to -128 in one byte.
      out = WrapTo(v / x, width);
      break;
    case STATUSOP_MOD:
      if (x == 0) return false;
      // The result takes the sign of the old value: -7 with 3 gives -1.
      out = v % x;
      break;
    // The old value acts as the percentage of x, which gives the same product either way round: 80
    // with 50 becomes 40.
    case STATUSOP_PERCENT: out = WrapTo(PercentExact(x, v), width); break;
    default: return false;
  }
  return true;
}

// Stores the clamped result but returns the unclamped one, cut only to the 32-bit range: 95 + 10
// with a high limit of 99 stores 99 and returns 105. When Operate reports no change, v stays
// untouched, not even clamped, and is returned.
template <class T>
int32_t ApplyIn(T& v, T x, int code, int32_t low, int32_t high) {
  int64_t r = 0;
  if (!Operate(v, x, code, static_cast<int>(sizeof(T)), low, high, r)) return v;
  v = static_cast<T>(std::clamp<int64_t>(r, low, high));
  return Saturate32(r);
}

}  // namespace

// A result beyond 32 bits stops at the nearest end of the range.
int32_t PercentOf(int32_t base, int32_t percent) { return Saturate32(PercentExact(base, percent)); }
int32_t PercentOf8(int8_t base, int32_t percent) { return PercentOf(base, percent); }
int32_t PercentOf16(int16_t base, int32_t percent) { return PercentOf(base, percent); }

int32_t ApplyStatusOp(int32_t& v, int32_t x, int code, int32_t low, int32_t high) {
  return ApplyIn(v, x, code, low, high);
}
int32_t ApplyStatusOp8(int8_t& v, int8_t x, int code, int32_t low, int32_t high) {
  return ApplyIn(v, x, code, low, high);
}
int32_t ApplyStatusOp16(int16_t& v, int16_t x, int code, int32_t low, int32_t high) {
  return ApplyIn(v, x, code, low, high);
}

// A width of 4 leaves v unchanged; 300 at width 1 becomes 44.
int32_t CutToWidth(int32_t v, int width) { return static_cast<int32_t>(WrapTo(v, width)); }

// ---- Where a status lives ---------------------------------------------------------------

namespace {

// One status as a place in memory with its width and limits; null for a
// status that does not exist.
struct cStatusRef {
  void* lpValue = nullptr;
  cStatusDesc Desc{4, 0, 0};

  // Read and Apply follow the pointer without a test, so the caller checks lpValue first.
  int32_t Read() const {
    switch (Desc.nWidth) {
      case 1: return *static_cast<const int8_t*>(lpValue);
      case 2: return *static_cast<const int16_t*>(lpValue);
      default: return *static_cast<const int32_t*>(lpValue);
    }
  }
  // The operand is cut to the status's width before the operation: adding 300 to a one-byte status
  // adds 44.
  int32_t Apply(int32_t x, int code) const {
    switch (Desc.nWidth) {
      case 1:
        return ApplyStatusOp8(*static_cast<int8_t*>(lpValue), static_cast<int8_t>(CutToWidth(x, 1)), code, Desc.nLow,
                              Desc.nHigh);
      case 2:
        return ApplyStatusOp16(*static_cast<int16_t*>(lpValue), static_cast<int16_t>(CutToWidth(x, 2)), code,
                               Desc.nLow, Desc.nHigh);
      default: return ApplyStatusOp(*static_cast<int32_t*>(lpValue), x, code, Desc.nLow, Desc.nHigh);
    }
  }
  // PercentOf with the current value as base, the percent cut to the width.
  int32_t PercentOfCurrent(int32_t percent) const { return PercentOf(Read(), CutToWidth(percent, Desc.nWidth)); }
};

// The result points into the character itself, so a write takes effect at once and the reference
// must not outlive it. Current HP and SP live in the character, while their maxima are the m_Hp
// and m_Sp of its m_Data. var matters only for STATUS_VAR.
cStatusRef CharaStatus(cChara& c, int index, int var) {
  cStatusRef r;
  if (index < 0 || index >= STATUS_COUNT) return r;
  r.Desc = StatusTable[index];
  cEdChara& d = c.m_Data;
  switch (index) {
    case STATUS_VAR: r.lpValue = &c.m_vVar.At(var); break;
    case STATUS_HP: r.lpValue = &c.m_nHp; break;
    case STATUS_SP: r.lpValue = &c.m_nSp; break;
    case STATUS_MAX_HP: r.lpValue = &d.m_Hp; break;
    case STATUS_MAX_SP: r.lpValue = &d.m_Sp; break;
    case STATUS_CHARA_ID: r.lpValue = &d.m_CharaId; break;
    case STATUS_Z: r.lpValue = &d.m_Z; break;
    case STATUS_MARK: r.lpValue = &d.m_MarkNo; break;
    case STATUS_SIGHT: r.lpValue = &d.m_SightRange; break;
    case STATUS_BODY_POWER: r.lpValue = &d.m_BodyPower; break;
    case STATUS_BODY_IMPACT: r.lpValue = &d.m_BodyImpact; break;
    case STATUS_DEFENCE: r.lpValue = &d.m_Defence; break;
    case STATUS_IMPACT_RESIST: r.lpValue = &d.m_ImpactResist; break;
    case STATUS_STOPPING: r.lpValue = &d.m_Stopping; break;
    default: r.lpValue = &d.m_Score; break;
  }
  return r;
}

// These are the live values of the scene, the stage and the progress. Writing a scroll speed here
// changes only the stage's field; OperateSystem hands it on to the scene.
cStatusRef SystemValue(int index) {
  cStatusRef r;
  if (index < SYSVAL_TIME || index > SYSVAL_LIVES) return r;
  r.Desc = SystemValueTable[index];
  switch (index) {
    case SYSVAL_TIME: r.lpValue = &SceneTimeLeft(); break;
    case SYSVAL_SCROLL_X: r.lpValue = &g_Stage.m_AutoSpeedX; break;
    case SYSVAL_SCROLL_Y: r.lpValue = &g_Stage.m_AutoSpeedY; break;
    case SYSVAL_SCORE: r.lpValue = &ProgressStageScore(); break;
    default: r.lpValue = &ProgressLives(); break;
  }
  return r;
}

// An unknown kind gives null, which ReadVariable turns into 0, while a condition fails on it and
// an operation does nothing.
int32_t* Variable(int kind, int number) {
  switch (kind) {
    case VARKIND_COMMON: return &ProgressCommonVars().At(number);
    case VARKIND_STAGE: return &SceneStageVars().At(number);
    default: return nullptr;
  }
}

// The character that `whose` names for `self`; null for an empty target slot.
cChara* Whose(cChara& self, int whose) {
  // Targets count from 1 and slots from 0. Every value outside the target range means the
  // character itself, so callers deal with WHOSE_SYSTEM before they come here.
  if (whose >= WHOSE_TARGET1 && whose <= WHOSE_TARGET4) return self.m_vTarget.At(whose - 1);
  return &self;
}

// A status read as an operand or comparand. false: the test or operation
// ends here (an empty target slot, a computer character's sight).
bool ReadOperandStatus(cChara& self, int whose, int index, int var, int32_t& out) {
  // Set first, so that a status that does not exist reads as 0 and the caller still goes on.
  out = 0;
  if (whose == WHOSE_SYSTEM) {
    const cStatusRef r = SystemValue(index);
    if (!r.lpValue) return true;
    out = r.Read();
    // Without a time limit, or with endless lives, there is no meaningful number to work with, so
    // the operand is 0 instead of the stored value.
    if (index == SYSVAL_TIME && SceneNoTimeLimit()) out = 0;
    if (index == SYSVAL_LIVES && out == kLivesInfinite) out = 0;
    return true;
  }
  cChara* c = Whose(self, whose);
  if (!c) return false;
  if (index == STATUS_SIGHT && c->m_nControl == 1) return false;
  const cStatusRef r = CharaStatus(*c, index, var);
  if (r.lpValue) out = r.Read();
  return true;
}

int32_t ReadVariable(int kind, int number) {
  const int32_t* v = Variable(kind, number);
  return v ? *v : 0;
}

// The cast serves only to reach At; the parameter is read and not changed.
int32_t Param(const cEdCommand& c, int i) { return const_cast<cEdCommand&>(c).m_Params.At(i); }

}  // namespace

// ---- The status condition ---------------------------------------------------------------

int TestStatusCond(const cCond& c, cChara& ch) {
  // The right side is worked out first, so a random comparand is drawn even when the left side
  // then turns out not to exist. An unknown operand kind compares against 0.
  int32_t b = 0;
  switch (c.m_RightKind) {
    case OPERAND_CONSTANT: b = c.m_Value; break;
    case OPERAND_RANDOM: b = RandRange(c.m_RandomMin, c.m_RandomMax); break;
    case OPERAND_STATUS:
      if (!ReadOperandStatus(ch, c.m_RightObject, c.m_RightItem, c.m_RightVar, b)) return 0;
      break;
    case OPERAND_VARIABLE: b = ReadVariable(c.m_RightScope, c.m_RightVar); break;
    default: break;
  }

  int32_t a = 0;
  int width = 4;
  // index stays -1 for variables and system values. The percent step below relies on this to tell
  // them from a character's HP and SP.
  int index = -1;  // the character status compared, or -1
  cChara* subject = nullptr;
  if (c.m_LeftKind == SUBJECT_VARIABLE) {
    const int32_t* v = Variable(c.m_LeftScope, c.m_LeftVar);
    // Unlike on the right side, a variable that does not exist is not read as 0 here: the
    // condition fails.
    if (!v) return 0;
    a = *v;
  } else if (c.m_LeftKind == SUBJECT_STATUS) {
    if (c.m_LeftObject == WHOSE_SYSTEM) {
      // Here the time reads as it runs, with or without a limit.
      const cStatusRef r = SystemValue(c.m_LeftItem);
      if (!r.lpValue) return 0;
      a = r.Read();
      // Endless lives fail the condition whatever the comparison is, whereas on the right side
      // they read as 0.
      if (c.m_LeftItem == SYSVAL_LIVES && a == kLivesInfinite) return 0;
    } else {
      subject = Whose(ch, c.m_LeftObject);
      if (!subject) return 0;
      const cStatusRef r = CharaStatus(*subject, c.m_LeftItem, c.m_LeftVar);
      if (!r.lpValue) return 1;
      a = r.Read();
      width = r.Desc.nWidth;
      index = c.m_LeftItem;
    }
  } else {
    return 0;
  }

  // The percentage is of the maximum, not of the current value: 50 with a maximum HP of 300
  // compares the current HP with 150. For everything but HP and SP the comparand becomes 0.
  if (c.m_Percent) {
    if (index == STATUS_HP)
      b = std::clamp(PercentOf(subject->m_Data.m_Hp, b), 0, kStatusMax);
    else if (index == STATUS_SP)
      b = std::clamp(PercentOf(subject->m_Data.m_Sp, b), 0, kStatusMax);
    else
      b = 0;
  }
  // The comparand is cut to the left side's width, so 300 against a one-byte status is compared as
  // 44.
  return CompareValues(a, CutToWidth(b, width), c.m_Compare);
}

// ---- The status operation ---------------------------------------------------------------

namespace {

// Positions in the command's parameter list. They must agree with the stored commands, so a new
// one may not shift those already here.
enum {
  P_SUBJECT_KIND = 0,
  P_SUBJECT_VARKIND = 1,
  P_SUBJECT_VAR = 2,
  P_SUBJECT_WHOSE = 3,
  P_SUBJECT_INDEX = 4,
  P_OP = 5,
  P_OPERAND_KIND = 6,
  P_CONSTANT = 7,
  P_RANDOM_A = 8,
  P_RANDOM_B = 9,
  P_OPERAND_VARKIND = 10,
  P_OPERAND_VAR = 11,
  P_OPERAND_WHOSE = 12,
  P_OPERAND_INDEX = 13,
  P_PERCENT = 14,
  P_HPSP_PERCENT = 15,
  P_SHOW_GAUGE = 16,
  P_SKIP_INVINCIBLE = 17,
};

// Any other value makes OperateHpSp leave without a change.
enum { HPSP_AS_GIVEN = 0, HPSP_OF_MAX = 1, HPSP_OF_CURRENT = 2 };

// The HP or SP change: worked on a copy, handed to the character as a
// difference so that the gauge shows it.
void OperateHpSp(cChara& c, int index, int32_t x, const cEdCommand& cmd) {
  const bool hp = index == STATUS_HP;
  const int32_t current = hp ? c.m_nHp : c.m_nSp;
  const int32_t max = hp ? c.m_Data.m_Hp : c.m_Data.m_Sp;
  // HP and SP use this setting in place of P_PERCENT. It changes only the operand: 25 of a maximum
  // of 200 makes x 50, and the operation then runs with 50.
  switch (Param(cmd, P_HPSP_PERCENT)) {
    case HPSP_AS_GIVEN: break;
    case HPSP_OF_MAX: x = PercentOf(max, x); break;
    case HPSP_OF_CURRENT: x = PercentOf(current, x); break;
    default: return;
  }
  // The copy is held between 0 and kStatusMax, not at the character's own maximum. Taking 50 from
  // 30 leaves 0, so the change handed over is -30.
  int32_t next = current;
  ApplyStatusOp(next, x, Param(cmd, P_OP), 0, kStatusMax);
  const int gauge = Param(cmd, P_SHOW_GAUGE);
  const int delta = Saturate32(int64_t{next} - current);
  if (hp)
    c.ChangeHp(delta, 1, gauge);
  else
    c.ChangeSp(delta, gauge);
}

void OperateSystem(int index, int32_t x, const cEdCommand& cmd) {
  const cStatusRef r = SystemValue(index);
  if (!r.lpValue) return;
  // Endless lives are a special stored value, and any arithmetic on it would turn them into an
  // ordinary count.
  if (index == SYSVAL_LIVES && r.Read() == kLivesInfinite) return;
  // The percentage is taken from the value before the operation: adding 10 percent to a score of
  // 200 adds 20.
  if (Param(cmd, P_PERCENT)) x = r.PercentOfCurrent(x);
  r.Apply(x, Param(cmd, P_OP));
  // The scene gets the speed after Apply, so it receives the clamped value.
  if (index == SYSVAL_SCROLL_X) SceneSetAutoScroll(0, g_Stage.m_ScrollTypeX == 1, g_Stage.m_AutoSpeedX);
  if (index == SYSVAL_SCROLL_Y) SceneSetAutoScroll(1, g_Stage.m_ScrollTypeY == 1, g_Stage.m_AutoSpeedY);
}

void OperateChara(cChara& runner, cChara& c, int32_t x, const cEdCommand& cmd) {
  if (Param(cmd, P_SKIP_INVINCIBLE) && c.m_Data.m_Invincible) return;
  const int index = Param(cmd, P_SUBJECT_INDEX);
  // A death check is asked for only when another character is hit. A placed character that brings
  // its own HP to 0 is caught at the end of its own cStageChara::Update.
  const bool other = &c != &runner;
  if (index == STATUS_HP || index == STATUS_SP) {
    OperateHpSp(c, index, x, cmd);
    if (index == STATUS_HP && other && c.m_nHp <= 0) SceneRequestHpDeathCheck();
    return;
  }
  // The same exception as in ReadOperandStatus: this sight can be neither read as an operand nor
  // changed.
  if (index == STATUS_SIGHT && c.m_nControl == 1) return;
  const cStatusRef r = CharaStatus(c, index, Param(cmd, P_SUBJECT_VAR));
  if (!r.lpValue) return;
  if (Param(cmd, P_PERCENT)) x = r.PercentOfCurrent(x);
  r.Apply(x, Param(cmd, P_OP));
  // Some statuses have values derived from them, which must be brought up to date after the write
  // or the character goes on with the old ones.
  switch (index) {
    case STATUS_MAX_HP:
      // A lower maximum pulls the current HP down with it, but a higher one does not refill it. As
      // the maximum can go to 0, this too can kill.
      c.m_nHp = std::min(c.m_nHp, c.m_Data.m_Hp);
      if (other && c.m_nHp <= 0) SceneRequestHpDeathCheck();
      break;
    case STATUS_MAX_SP: c.m_nSp = std::min(c.m_nSp, c.m_Data.m_Sp); break;
    case STATUS_SIGHT:
      // The sight in dots is renewed before the mask is built, so that the scene finds both the
      // new range and the new distance in the character.
      c.m_nSightDots = cChara::HalfCellsToDots(c.m_Data.m_SightRange);
      SceneBuildSightMask(c);
      break;
    case STATUS_STOPPING: c.m_dInertiaDecel = cChara::PercentSpeed(c.m_Data.m_Stopping); break;
    default: break;
  }
}

}  // namespace

// The operand comes first and is read from the point of view of ch, the character running the
// command, even when the subject is one of its targets. An operand that cannot be read ends the
// operation before anything is written.
void StatusOperation(cChara& ch, const cEdCommand& cmd) {
  int32_t x = 0;
  switch (Param(cmd, P_OPERAND_KIND)) {
    case OPERAND_CONSTANT: x = Param(cmd, P_CONSTANT); break;
    case OPERAND_RANDOM: x = RandRange(Param(cmd, P_RANDOM_A), Param(cmd, P_RANDOM_B)); break;
    case OPERAND_STATUS:
      if (!ReadOperandStatus(ch, Param(cmd, P_OPERAND_WHOSE), Param(cmd, P_OPERAND_INDEX), Param(cmd, P_OPERAND_VAR),
                             x))
        return;
      break;
    case OPERAND_VARIABLE: x = ReadVariable(Param(cmd, P_OPERAND_VARKIND), Param(cmd, P_OPERAND_VAR)); break;
    default: break;
  }

  switch (Param(cmd, P_SUBJECT_KIND)) {
    case SUBJECT_VARIABLE: {
      int32_t* v = Variable(Param(cmd, P_SUBJECT_VARKIND), Param(cmd, P_SUBJECT_VAR));
      if (!v) return;
      // The variable's current value is the base: 10 percent added to 200 gives 220. Variables
      // have no table row, so their limits are given directly.
      if (Param(cmd, P_PERCENT)) x = PercentOf(*v, x);
      ApplyStatusOp(*v, x, Param(cmd, P_OP), -kStatusMax, kStatusMax);
      return;
    }
    case SUBJECT_STATUS: {
      const int whose = Param(cmd, P_SUBJECT_WHOSE);
      if (whose == WHOSE_SYSTEM) {
        OperateSystem(Param(cmd, P_SUBJECT_INDEX), x, cmd);
        return;
      }
      // An empty target slot makes the command do nothing.
      if (cChara* c = Whose(ch, whose)) OperateChara(ch, *c, x, cmd);
      return;
    }
    default: return;
  }
}
