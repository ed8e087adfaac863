// The evaluator of "コードの実行": brackets and functions first (the text is
// rewritten with their values), then a flat pass of words separated by spaces
// whose operators are applied in three rounds of precedence.
#include "game/objects/code_run.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "datamodel/code_check.h"
#include "datamodel/system_data.h"
#include "foundation/msgbox.h"
#include "foundation/random.h"
#include "foundation/str.h"
#include "game/objects/chara.h"
#include "game/objects/play_hooks.h"

namespace {

// Bounds what an assignment stores in most targets. Intermediate results are not held to it and
// may use the full 32 bits.
constexpr int32_t kValueMax = 999999;
// Index of "sys", the highest object index accepted. It has no character, so ResolveObject gives
// null for it.
constexpr int kObjectSys = 7;
// Brackets inside brackets: deeper texts are refused rather than recursed into.
constexpr int kMaxNesting = 256;

// The kind tells EvaluateRounds which tokens are operators and AfterAssign which follow-up an
// assignment needs. Numbers and results of operators are TOKEN_CONST.
enum { TOKEN_CONST = 0, TOKEN_VAR = 1, TOKEN_STATUS = 2, TOKEN_SYSTEM = 3, TOKEN_OP = 4 };
// FindName's index into CodeOpNames is used directly as this value and as the index into
// CodeOpLevels, so the three must keep the same order.
enum { OP_ASSIGN = 0, OP_ADD, OP_SUB, OP_MUL, OP_DIV, OP_MOD };
// Indices into CodeMemberNames. They start at 8 because 0 to 7 are the character's eight
// variables, handled in the default branch of MakeStatus.
enum {
  MEMBER_HP = 8,
  MEMBER_SP,
  MEMBER_MHP,
  MEMBER_MSP,
  MEMBER_CID,
  MEMBER_Z,
  MEMBER_MARK,
  MEMBER_SIGHT,
  MEMBER_POWER,
  MEMBER_IMP,
  MEMBER_DEF,
  MEMBER_IMPD,
  MEMBER_STOP,
  MEMBER_GETSC,
};
// Indices into CodeSystemNames; the order must match that table.
enum { SYSTEM_TIME = 0, SYSTEM_SCRLX, SYSTEM_SCRLY, SYSTEM_SCORE, SYSTEM_LIFE };

// Set by Fail and cleared only by RunCode. The evaluators return 0 on failure, which is also a
// valid value, so this flag alone tells the two apart.
int32_t s_bError = 0;
// Number of RunCodeBrackets calls now open, checked against kMaxNesting.
int s_nDepth = 0;

// One word of the text, or the result of an operator. A null lpTarget means that nothing can be
// assigned to it; otherwise it points at the live value, nWidth bytes wide, and nMin to nMax is
// the range an assignment is clamped to.
struct cToken {
  int32_t nKind = TOKEN_CONST;
  int32_t nValue = 0;
  void* lpTarget = nullptr;
  int32_t nWidth = 4;
  int32_t nMin = -kValueMax;
  int32_t nMax = kValueMax;
  int32_t nIndex = -1;  // member, system value or operator
  cChara* lpObject = nullptr;
};

// The tables end with an empty string. The whole word must match, including case; -1 means not
// found.
int FindName(const char* const* table, const std::string& word) {
  for (int i = 0; table[i][0]; ++i)
    if (word == table[i]) return i;
  return -1;
}

// atoi without its undefined overflow: the value saturates.
int32_t ParseInt(const char* s) {
  int64_t v = 0;
  bool neg = false;
  if (*s == '-' || *s == '+') neg = *s++ == '-';
  // Capping at 2^32 after each digit keeps the next multiplication within 64 bits, and is still
  // large enough for the final clamp: "99999999999" becomes 2147483647. Reading stops at the first
  // character that is no digit, so "12ab" gives 12 and a word without leading digits gives 0.
  for (; *s >= '0' && *s <= '9'; ++s) v = std::min<int64_t>(v * 10 + (*s - '0'), int64_t{1} << 32);
  if (neg) v = -v;
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Keeps the low 32 bits, going through unsigned types: 2147483647 + 1 becomes -2147483648.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Narrow fields are read as signed, so a byte holding 200 comes back as -56.
int32_t ReadWidth(const void* p, int width) {
  switch (width) {
    case 1: return *static_cast<const int8_t*>(p);
    case 2: return *static_cast<const int16_t*>(p);
    default: return *static_cast<const int32_t*>(p);
  }
}

// The cast drops high bits, so the caller must first clamp v to a range that fits the width.
void WriteWidth(void* p, int width, int32_t v) {
  switch (width) {
    case 1: *static_cast<int8_t*>(p) = static_cast<int8_t>(v); break;
    case 2: *static_cast<int16_t*>(p) = static_cast<int16_t>(v); break;
    default: *static_cast<int32_t*>(p) = v; break;
  }
}

// The 0 serves as the value of a failed pass and as false in the bool functions.
int Fail() {
  s_bError = 1;
  return 0;
}

// The character an object index names; null for "sys" and an empty slot.
cChara* ResolveObject(int object, cChara& self) {
  // Indices 1 and 2 both mean target slot 0; from there index 3 is slot 1, up to index 5 for slot
  // 3.
  switch (object) {
    case 0: return &self;
    case 1:
    case 2: return self.m_vTarget.At(0);
    case 3: return self.m_vTarget.At(1);
    case 4: return self.m_vTarget.At(2);
    case 5: return self.m_vTarget.At(3);
    case 6: return Player1Hero();
    default: return nullptr;
  }
}

// Takes a snapshot of the value: the operators calculate with nValue, and p is used again only
// when something is assigned.
void SetTarget(cToken& t, void* p, int width, int32_t lo, int32_t hi) {
  t.lpTarget = p;
  t.nWidth = width;
  t.nMin = lo;
  t.nMax = hi;
  t.nValue = ReadWidth(p, width);
}

// Binds the token to a field of c with the width and range of that field. The width must match the
// field's real size, since the access goes through a void pointer.
bool MakeStatus(cToken& t, int member, cChara& c) {
  t.nKind = TOKEN_STATUS;
  t.nIndex = member;
  t.lpObject = &c;
  cEdChara& d = c.m_Data;
  switch (member) {
    // The upper limit is the maximum HP at the time the word is read, so with a maximum of 100 "hp
    // = 150" stores 100.
    case MEMBER_HP: SetTarget(t, &c.m_nHp, 4, 0, d.m_Hp); return true;
    case MEMBER_SP: SetTarget(t, &c.m_nSp, 4, 0, d.m_Sp); return true;
    case MEMBER_MHP: SetTarget(t, &d.m_Hp, 4, 1, kValueMax); return true;
    case MEMBER_MSP: SetTarget(t, &d.m_Sp, 4, 1, kValueMax); return true;
    case MEMBER_CID: SetTarget(t, &d.m_CharaId, 1, 0, 99); return true;
    case MEMBER_Z: SetTarget(t, &d.m_Z, 1, 0, 7); return true;
    case MEMBER_MARK: SetTarget(t, &d.m_MarkNo, 2, 0, 119); return true;
    case MEMBER_SIGHT: SetTarget(t, &d.m_SightRange, 1, 0, 40); return true;
    case MEMBER_POWER: SetTarget(t, &d.m_BodyPower, 4, -kValueMax, kValueMax); return true;
    case MEMBER_IMP: SetTarget(t, &d.m_BodyImpact, 1, -20, 20); return true;
    case MEMBER_DEF: SetTarget(t, &d.m_Defence, 4, 0, kValueMax); return true;
    case MEMBER_IMPD: SetTarget(t, &d.m_ImpactResist, 1, 0, 20); return true;
    case MEMBER_STOP: SetTarget(t, &d.m_Stopping, 2, 0, 200); return true;
    case MEMBER_GETSC: SetTarget(t, &d.m_Score, 4, -kValueMax, kValueMax); return true;
    default:
      if (member >= 0 && member < 8) {
        // Member 0 is element 1 of the variables and member 7 is element 8.
        SetTarget(t, &c.m_vVar.At(member + 1), 4, -kValueMax, kValueMax);
        return true;
      }
      return false;
  }
}

// The token keeps the address behind these references until the pass ends, so the accessors must
// return lasting storage.
bool MakeSystem(cToken& t, int index) {
  t.nKind = TOKEN_SYSTEM;
  t.nIndex = index;
  switch (index) {
    case SYSTEM_TIME: SetTarget(t, &SceneTimeLeft(), 4, 0, 999); return true;
    case SYSTEM_SCRLX: SetTarget(t, &g_Stage.m_AutoSpeedX, 4, -480, 480); return true;
    case SYSTEM_SCRLY: SetTarget(t, &g_Stage.m_AutoSpeedY, 4, -480, 480); return true;
    case SYSTEM_SCORE: SetTarget(t, &ProgressStageScore(), 4, 0, kValueMax); return true;
    case SYSTEM_LIFE: {
      int& lives = ProgressLives();
      if (lives == 999999) {
        // Unlimited lives stay unlimited whatever is assigned.
        SetTarget(t, &lives, 4, 999999, 999999);
        // Unlimited lives count as 0 in calculations. This has to follow SetTarget, which has just
        // loaded 999999.
        t.nValue = 0;
      } else {
        SetTarget(t, &lives, 4, 0, 99);
      }
      return true;
    }
    default: return false;
  }
}

// Brings dependent state into line after a value was written directly into its field. Other
// members and system values need nothing more here.
void AfterAssign(const cToken& left, cChara& self) {
  if (left.nKind == TOKEN_SYSTEM) {
    // The scene is given the new speed of this axis explicitly, along with whether the axis has
    // scroll type 1.
    if (left.nIndex == SYSTEM_SCRLX) SceneSetAutoScroll(0, g_Stage.m_ScrollTypeX == 1, g_Stage.m_AutoSpeedX);
    if (left.nIndex == SYSTEM_SCRLY) SceneSetAutoScroll(1, g_Stage.m_ScrollTypeY == 1, g_Stage.m_AutoSpeedY);
    return;
  }
  if (left.nKind != TOKEN_STATUS || !left.lpObject) return;
  cChara& c = *left.lpObject;
  switch (left.nIndex) {
    case MEMBER_HP:
      // Only for another character; when self's HP falls below 1 no check is requested here.
      if (&c != &self && c.m_nHp < 1) SceneRequestHpDeathCheck();
      break;
    // Lowering the maximum pulls the current HP down with it: 80 HP under a new maximum of 50
    // become 50. The lower bound also lifts 0 HP to 1.
    case MEMBER_MHP: c.m_nHp = std::clamp(c.m_nHp, 1, std::max(1, c.m_Data.m_Hp)); break;
    case MEMBER_MSP: c.m_nSp = std::clamp(c.m_nSp, 1, std::max(1, c.m_Data.m_Sp)); break;
    case MEMBER_SIGHT:
      // The sight distance in dots and the mask are derived from the range, so both are rebuilt,
      // but only for characters with m_nControl 0.
      if (c.m_nControl == 0) {
        c.m_nSightDots = cChara::HalfCellsToDots(c.m_Data.m_SightRange);
        SceneBuildSightMask(c);
      }
      break;
    default: break;
  }
}

// Applies one operator; false when the pass must stop.
bool Operate(const cToken& op, cToken& left, const cToken& right, cChara& self, const std::string& text,
             int32_t& out) {
  const int32_t a = left.nValue;
  const int32_t b = right.nValue;
  switch (op.nIndex) {
    // The operands are widened to 64 bits first, where no sum, difference or product of two 32-bit
    // values can overflow; Wrap then cuts the result.
    case OP_ADD: out = Wrap(int64_t{a} + b); return true;
    case OP_SUB: out = Wrap(int64_t{a} - b); return true;
    case OP_MUL: out = Wrap(int64_t{a} * b); return true;
    case OP_DIV:
    case OP_MOD:
      // Covers the remainder as well as the quotient.
      if (b == 0) {
        ErrorBoxF("0除算が行われました！(%s)", text.c_str());
        return Fail();
      }
      // The one quotient that does not fit wraps as the other operators do.
      if (a == INT32_MIN && b == -1) out = op.nIndex == OP_DIV ? INT32_MIN : 0;
      else out = op.nIndex == OP_DIV ? a / b : a % b;
      return true;
    case OP_ASSIGN:
      // Numbers and the results of earlier operators have no target, so "5 = 3" ends here.
      if (!left.lpTarget) {
        ErrorBoxF("代入先が不正です！");
        return Fail();
      }
      WriteWidth(left.lpTarget, left.nWidth, std::clamp(b, left.nMin, left.nMax));
      // The result is the value as stored, after clamping, not the right operand.
      out = ReadWidth(left.lpTarget, left.nWidth);
      AfterAssign(left, self);
      return true;
    default:
      DebugErrorBoxF("演算子のエラー（未定義？）");
      return Fail();
  }
}

// Reads one word as a token; false when the pass must stop.
bool ReadToken(const std::string& word, int object, cChara& self, cToken& t) {
  // Operators are tried first, so a lone "-" is the operator while "-5" falls through to the
  // number at the end.
  const int op = FindName(CodeOpNames, word);
  if (op >= 0) {
    t.nKind = TOKEN_OP;
    t.nIndex = op;
    return true;
  }
  if (object > kObjectSys) {
    ErrorBoxF("オブジェクトの設定エラー!");
    return Fail();
  }
  cChara* obj = ResolveObject(object, self);
  // An empty target slot stops the code without a message box. "sys" passes although its object is
  // null.
  if (!obj && object != kObjectSys) return Fail();
  for (int s = 0; CodeScopeNames[s][0]; ++s) {
    // Only the first letter is compared and the rest is read as the index, so "C5" is element 5.
    // This comes before the member names, hence no member or system name may begin with a scope
    // letter.
    if (word[0] != CodeScopeNames[s][0]) continue;
    const int32_t n = ParseInt(word.c_str() + 1);
    cCheckedVector<int32_t>& vars = s == 0 ? ProgressCommonVars() : SceneStageVars();
    t.nKind = TOKEN_VAR;
    SetTarget(t, &vars.At(n), 4, -kValueMax, kValueMax);
    return true;
  }
  const int member = FindName(CodeMemberNames, word);
  if (member >= 0) {
    // A member needs a character, so a member name after "sys." fails here.
    if (!obj || !MakeStatus(t, member, *obj)) {
      DebugErrorBoxF("ステータスの識別エラー（未定義？）");
      return Fail();
    }
    return true;
  }
  const int sys = FindName(CodeSystemNames, word);
  if (sys >= 0) {
    if (!MakeSystem(t, sys)) {
      DebugErrorBoxF("変数の識別エラー（未定義？）");
      return Fail();
    }
    return true;
  }
  // A word that matched nothing above is taken as a number.
  t.nValue = ParseInt(word.c_str());
  return true;
}

// Each round applies the operators of one level from left to right, replacing the left operand by
// the result. If there is no operator, the value handed in, that of the last word, is returned.
int32_t EvaluateRounds(std::vector<cToken>& tokens, cChara& self, const std::string& text, int32_t value) {
  const bool oldOrder = g_SystemData.m_CompatCodeOperator != 0;
  for (int level = 0; level <= 2; ++level) {
    for (;;) {
      size_t p = 0;
      while (p < tokens.size() && !(tokens[p].nKind == TOKEN_OP && CodeOpLevels[tokens[p].nIndex] == level)) ++p;
      if (p == tokens.size()) break;
      if (p == 0 || p + 1 >= tokens.size()) {
        // An operator without both operands: reported as the bad position it is.
        cCheckedVector<cToken> view(tokens.begin(), tokens.end());
        view.At(p == 0 ? -1 : static_cast<int>(p) + 1);
        return Fail();
      }
      cToken result;
      if (!Operate(tokens[p], tokens[p - 1], tokens[p + 1], self, text, result.nValue)) return 0;
      value = result.nValue;
      // The result is a plain constant without a target, so it can be an operand but cannot be
      // assigned to.
      tokens[p - 1] = result;
      // Normally the operator and its right operand go: "10 - 2 - 3" becomes "8 - 3" and gives 5.
      // Under the compatibility setting the right operand stays, leaving "8 2 - 3", so the next
      // step calculates 2 - 3 and the result is -1.
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(p), tokens.begin() + static_cast<std::ptrdiff_t>(oldOrder ? p + 1 : p + 2));
    }
  }
  return value;
}

}  // namespace

// Expects text whose brackets and calls are already replaced by values. Reads the words into
// tokens, then applies the operators.
int32_t RunCodeFlat(const std::string& text, cChara& self) {
  std::vector<cToken> tokens;
  std::string word;
  int object = 0;
  bool tokenSinceDot = false;
  int32_t value = 0;
  const size_t n = text.size();
  for (size_t i = 0; i <= n; ++i) {
    // One space is supplied past the end so that the last word is finished like the others.
    const char ch = i < n ? text[i] : ' ';
    if (ch == '.') {
      const int obj = FindName(CodeObjectNames, word);
      if (obj >= 0) {
        object = obj;
      } else if (!tokenSinceDot) {
        ErrorBoxF("オブジェクト \"%s.\" が認識できません！", word.c_str());
        return Fail();
      }
      tokenSinceDot = false;
      word.clear();
      continue;
    }
    if (ch != ' ') {
      word += ch;
      continue;
    }
    if (word.empty()) continue;
    cToken t;
    if (!ReadToken(word, object, self, t)) return 0;
    value = t.nValue;
    tokens.push_back(t);
    tokenSinceDot = true;
    // An object prefix holds for one word: in "tg1.v3 + v1" the second variable is self's again.
    object = 0;
    word.clear();
  }
  return EvaluateRounds(tokens, self, text, value);
}

// Works on its own copy of the text, replacing each bracket or call by its value until only flat
// words are left for RunCodeFlat.
int32_t RunCodeBrackets(std::string w, cChara& self) {
  if (s_nDepth >= kMaxNesting) {
    ErrorBoxF("\")\"が見つかりません！");
    return Fail();
  }
  // The destructor lowers the depth on each way out, including the error returns.
  struct cDepth {
    cDepth() { ++s_nDepth; }
    ~cDepth() { --s_nDepth; }
  } depth;
  size_t wordStart = 0;
  size_t i = 0;
  while (i < w.size()) {
    const char ch = w[i];
    if (ch == ' ') {
      // wordStart marks where the current word begins; a "(" right there opens plain brackets, one
      // further on may belong to a function name.
      wordStart = ++i;
      continue;
    }
    if (ch != '(') {
      ++i;
      continue;
    }
    // Every "(" needs its ")", whether it opens brackets or a call: a word
    // left open is an error, not a number.
    int nest = 0;
    size_t close = i;
    for (; close < w.size(); ++close) {
      if (w[close] == '(') ++nest;
      if (w[close] == ')' && --nest == 0) break;
    }
    const std::string name = w.substr(wordStart, i - wordStart);
    const bool call = i != wordStart && FindName(CodeFuncNames, name) >= 0;
    if (close >= w.size()) {
      if (call)
        ErrorBoxF("関数 %s で\")\"が見つかりません！", name.c_str());
      else
        ErrorBoxF("\")\"が見つかりません！");
      return Fail();
    }
    if (i == wordStart) {
      // "(1 + 2) * 3" becomes "3 * 3". A failed inner pass puts its 0 into the text like any other
      // value, and s_bError keeps the failure.
      const int32_t v = RunCodeBrackets(w.substr(i + 1, close - i - 1), self);
      w = FormatString("%s%d%s", w.substr(0, wordStart).c_str(), v, w.substr(close + 1).c_str());
      // Scanning resumes at the inserted number, which holds no bracket, so each replacement makes
      // progress.
      i = wordStart;
      continue;
    }
    // A "(" behind a word that is no function name stays in the text as part of that word.
    if (!call) {
      ++i;
      continue;
    }
    // The arguments between the brackets, split at the commas outside inner brackets.
    std::vector<int32_t> args;
    std::string arg;
    nest = 0;
    // The closing bracket is included because it ends the last argument. Commas inside inner
    // brackets have nest above 0 and stay with their argument, which the recursive call evaluates.
    for (size_t k = i + 1; k <= close; ++k) {
      const char c = w[k];
      if ((c == ',' || c == ')') && nest == 0) {
        // An empty argument is not counted.
        if (!arg.empty()) args.push_back(RunCodeBrackets(arg, self));
        arg.clear();
        continue;
      }
      if (c == '(') ++nest;
      if (c == ')') --nest;
      arg += c;
    }
    if (args.size() != 2) {
      ErrorBoxF("関数 %s の引数が不正です！", name.c_str());
      return Fail();
    }
    // The bounds may come in either order: rand(5,0) means the same as rand(0,5).
    const int32_t v = RandRange(std::min(args[0], args[1]), std::max(args[0], args[1]));
    w = FormatString("%s%d%s", w.substr(0, wordStart).c_str(), v, w.substr(close + 1).c_str());
    i = wordStart;
  }
  return RunCodeFlat(w, self);
}

// Clears the shared error and depth state, runs the text, and shows self's HP and SP changes on
// the gauges. The value of the text itself is dropped.
int RunCode(const std::string& text, cChara& self) {
  s_bError = 0;
  s_nDepth = 0;
  const int hp = self.m_nHp;
  const int sp = self.m_nSp;
  RunCodeBrackets(text, self);
  // Assignments made before the error stay in force, but no gauge is started for them.
  if (s_bError) return 0;
  // The gauge gets the signed difference: from 50 to 30 HP it is -20.
  if (self.m_nHp != hp) self.StartHpGauge(self.m_nHp - hp);
  if (self.m_nSp != sp) self.StartSpGauge(self.m_nSp - sp);
  return 1;
}
