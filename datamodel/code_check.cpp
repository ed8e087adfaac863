/*
 * Checks a line of code by evaluating it with placeholder values. EvaluateCode clears the error
 * flag and calls EvaluateBrackets, which replaces brackets and function calls with their results
 * as text, innermost first, and hands the flat remainder to EvaluateFlat. That splits the text
 * into tokens and reduces the operators level by level through Apply. Errors travel through the
 * shared g_bCodeError and not through return values, since 0 is also an ordinary result.
 */
#include "datamodel/code_check.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/msgbox.h"
#include "foundation/msgbox.h"
#include "foundation/str.h"

// In the name tables the empty string marks the end for FindName, and a name's index is its number
// in the tokens. Entries can't be reordered freely.
const char* const CodeFuncNames[] = {"rand", ""};
const char* const CodeOpNames[] = {"=", "+", "-", "*", "/", "%", ""};
// Runs parallel to CodeOpNames and has no end mark; level 0 is reduced first and level 2 last.
// Apply's cases use the same numbering, so a new operator needs an entry in both tables and a case
// there.
const int32_t CodeOpLevels[] = {2, 1, 1, 0, 0, 0};
const char* const CodeObjectNames[] = {"my", "tg", "tg1", "tg2", "tg3", "tg4", "pl", "sys", ""};
const char* const CodeScopeNames[] = {"C", "S", ""};
const char* const CodeMemberNames[] = {"v1",  "v2",  "v3",   "v4",    "v5",    "v6",  "v7",  "v8",
                                       "hp",  "sp",  "mhp",  "msp",   "cid",   "z",   "mark", "sight",
                                       "power", "imp", "def", "impd", "stop", "getsc", ""};
const char* const CodeSystemNames[] = {"time", "scrlx", "scrly", "score", "life", ""};

// Set by ReportError and cleared only by EvaluateCode, so a direct call of EvaluateBrackets or
// EvaluateFlat starts with whatever the last check left.
int32_t g_bCodeError = 0;

namespace {
CodeOldOrderFn s_OldOrder = nullptr;

// Variables, members and system values read this during a check; nothing sets it.
int32_t s_nScratch = 0;

// Limits for values assigned to a variable: C1 = 2000000 yields 999999. Plain arithmetic results
// are not clamped to them.
constexpr int32_t kVarMin = -999999;
constexpr int32_t kVarMax = 999999;
constexpr int32_t kStatusMax = 0x7FFFFFFF;
constexpr int kOpAssign = 0;

int FindName(const char* const* table, const std::string& name) {
  // An empty name is never found, because the loop stops at the end mark before comparing it.
  for (int i = 0; *table[i]; ++i)
    if (name == table[i]) return i;
  return -1;
}

void ReportError(const std::string& text) {
  // Only records and shows the error; the caller has to return by itself. After an error inside a
  // bracket the outer text is still evaluated with 0 in its place, so one check can show several
  // boxes.
  g_bCodeError = 1;
  ErrorBox(text.c_str());
}

// A checked token: `known` says whether its value is really known while
// checking (constants and what is computed from them only).
struct Token {
  CODETOKEN t;
  bool known;
};

Token MakeToken(int32_t kind, int32_t value, bool known) {
  // Zeroing the token leaves lpTarget null, which is what makes constants and results refuse an
  // assignment.
  Token k{};
  k.t.nKind = kind;
  k.t.nValue = value;
  k.t.nMin = kVarMin;
  k.t.nMax = kVarMax;
  k.known = known;
  return k;
}

Token MakeTarget(int32_t kind, int32_t minValue, int32_t maxValue) {
  Token k = MakeToken(kind, s_nScratch, false);
  // Apply only tests this pointer for null and never stores through it, so all targets can share
  // one scratch variable.
  k.t.lpTarget = &s_nScratch;
  k.t.nTargetSize = 4;
  k.t.nMin = minValue;
  k.t.nMax = maxValue;
  return k;
}

// Decimal digits with an optional sign. Values that do not fit in 32 bits are
// refused instead of wrapping.
enum ParseResult { kParsed, kNotNumber, kTooLarge };
ParseResult ParseConstant(const std::string& s, int32_t& out) {
  size_t i = 0;
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    i = 1;
  }
  if (i >= s.size()) return kNotNumber;
  int64_t v = 0;
  bool tooLarge = false;
  // Scanning goes on after the value is too large, so 99999999999x counts as not a number. The
  // value stops growing there, which keeps the 64-bit sum from overflowing. The limit of
  // 2147483648 is allowed for a negative number only: -2147483648 parses, 2147483648 does not.
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return kNotNumber;
    if (!tooLarge) v = v * 10 + (s[i] - '0');
    if (v > 2147483648LL) tooLarge = true;
  }
  if (tooLarge || (!negative && v > 2147483647LL)) return kTooLarge;
  out = static_cast<int32_t>(negative ? -v : v);
  return kParsed;
}

// Classifies one completed token (without its object prefixes); false after an error.
bool ClassifyToken(const std::string& s, int32_t object, std::vector<Token>& out) {
  // Operators are tried before constants so that a lone + or - is an operator, while -5 remains
  // one constant. Tokens are separated by spaces only, so 1-2 matches nothing and is reported.
  int op = FindName(CodeOpNames, s);
  if (op >= 0) {
    Token k = MakeToken(4, 0, false);
    k.t.nOp = op;
    out.push_back(k);
    return true;
  }
  // The first letter alone decides; no member or system name starts with a capital, so none is
  // hidden by this test.
  if (!s.empty() && (s[0] == 'C' || s[0] == 'S')) {
    out.push_back(MakeTarget(1, kVarMin, kVarMax));
    out.back().t.nObject = object;
    return true;
  }
  int member = FindName(CodeMemberNames, s);
  if (member >= 0) {
    out.push_back(MakeTarget(2, 0, kStatusMax));
    out.back().t.nMember = member;
    out.back().t.nObject = object;
    return true;
  }
  int sys = FindName(CodeSystemNames, s);
  if (sys >= 0) {
    out.push_back(MakeTarget(3, 0, kStatusMax));
    out.back().t.nSystem = sys;
    out.back().t.nObject = object;
    return true;
  }
  int32_t value = 0;
  switch (ParseConstant(s, value)) {
    case kParsed:
      out.push_back(MakeToken(0, value, true));
      return true;
    case kTooLarge:
      ReportError(FormatString("定数 \"%s\" が大きすぎます！(-2147483648～2147483647)", s.c_str()));
      return false;
    case kNotNumber:
      break;
  }
  ReportError(FormatString("定数 \"%s\" が認識できません！", s.c_str()));
  return false;
}

bool Tokenise(const std::string& text, std::vector<Token>& out) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    // Repeated spaces give empty pieces, which are skipped.
    if (end > pos) {
      std::string token = text.substr(pos, end - pos);
      // Without a prefix the object is 0, the index of "my", so hp and my.hp give the same token.
      // With several prefixes each must be known and the last one counts: tg.pl.hp ends with
      // object 6, "pl".
      int32_t object = 0;
      size_t start = 0;
      for (size_t dot = token.find('.'); dot != std::string::npos; dot = token.find('.', start)) {
        std::string prefix = token.substr(start, dot - start);
        int obj = FindName(CodeObjectNames, prefix);
        if (obj < 0) {
          ReportError(FormatString("オブジェクト \"%s.\" が認識できません！", prefix.c_str()));
          return false;
        }
        object = obj;
        start = dot + 1;
      }
      if (!ClassifyToken(token.substr(start), object, out)) return false;
    }
    pos = end + 1;
  }
  return true;
}

// 32-bit arithmetic that wraps like the machine instead of being undefined.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

bool Apply(int op, const Token& a, const Token& b, const std::string& text, Token& result) {
  const int32_t x = a.t.nValue, y = b.t.nValue;
  const bool known = a.known && b.known;
  switch (op) {
    case kOpAssign:
      // A result has no target, so 1 + C1 = 3 is refused: the sum is reduced first and leaves
      // nothing to store into.
      if (!a.t.lpTarget) {
        ReportError("代入先が不正です！");
        return false;
      }
      // The old value of the target plays no part, so whether the result is known depends on the
      // right side alone.
      result = MakeToken(0, std::clamp(y, a.t.nMin, a.t.nMax), b.known);
      return true;
    case 1:
      // The operands are widened to 64 bits before the operation, so it cannot overflow; Wrap then
      // turns 2147483647 + 1 into -2147483648.
      result = MakeToken(0, Wrap(int64_t{x} + y), known);
      return true;
    case 2:
      result = MakeToken(0, Wrap(int64_t{x} - y), known);
      return true;
    case 3:
      result = MakeToken(0, Wrap(int64_t{x} * y), known);
      return true;
    case 4:
    case 5:
      // A variable's value is unknown while checking: only a divisor that is
      // known to be 0 is reported.
      if (b.known && y == 0) {
        ReportError(FormatString("0除算が行われました！(%s)", text.c_str()));
        return false;
      }
      if (y == 0 || (x == INT32_MIN && y == -1)) {
        result = MakeToken(0, op == 4 ? x : 0, known);
        return true;
      }
      result = MakeToken(0, op == 4 ? x / y : x % y, known);
      return true;
    default:
      DebugErrorBoxF("演算子のエラー（未定義？）");
      return false;
  }
}
}  // namespace

void SetCodeOldOrderSource(CodeOldOrderFn fn) { s_OldOrder = fn; }

int32_t EvaluateFlat(const std::string& text, int) {
  std::vector<Token> tokens;
  if (!Tokenise(text, tokens)) return 0;
  const bool oldOrder = s_OldOrder && s_OldOrder();
  bool operated = false;
  int32_t last = 0;
  // Within a level the leftmost operator goes first. 2 + 3 * 4 becomes 2 + 12 at level 0 and 14 at
  // level 1. Each reduction removes one operator, so the restart at 0 always comes to an end.
  for (int level = 0; level <= 2; ++level) {
    size_t k = 0;
    while (k < tokens.size()) {
      if (tokens[k].t.nKind != 4 || CodeOpLevels[tokens[k].t.nOp] != level) {
        ++k;
        continue;
      }
      const int op = tokens[k].t.nOp;
      // An operator needs an operand on both sides, so C1 = - 5 with a space after the sign is
      // refused, while C1 = -5 passes.
      if (k == 0 || k + 1 >= tokens.size() || tokens[k - 1].t.nKind == 4 || tokens[k + 1].t.nKind == 4) {
        ReportError(FormatString("演算子 \"%s\" の使い方が不正です！", CodeOpNames[op]));
        return 0;
      }
      Token result;
      if (!Apply(op, tokens[k - 1], tokens[k + 1], text, result)) return 0;
      // Kept separately because in the old order the first token need not be the final result. 2 *
      // 3 + 4 becomes 6 3 + 4 and then 6 7 4, so the answer is 7, where the current order gives
      // 10.
      last = result.t.nValue;
      operated = true;
      const auto first = tokens.begin() + static_cast<std::ptrdiff_t>(k - 1);
      // The old order leaves the right operand behind the result.
      tokens.erase(first, first + (oldOrder ? 2 : 3));
      tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(k - 1), result);
      k = 0;
    }
  }
  if (operated) return last;
  // Text without an operator yields its first token, and empty text yields 0 without an error.
  return tokens.empty() ? 0 : tokens.front().t.nValue;
}

namespace {
size_t MatchingParen(const std::string& text, size_t open) {
  // The index passed in must be that of an opening bracket. For (1 + (2)) and index 0 the inner
  // pair raises the depth to 2 and back to 1, and index 8 is returned.
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i;
  }
  return std::string::npos;
}

// The arguments of a call between its brackets, split at commas outside
// inner brackets; an empty argument counts as none.
std::vector<std::string> SplitArguments(const std::string& inner) {
  std::vector<std::string> args;
  int depth = 0;
  std::string current;
  for (char c : inner) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    // Only a comma at depth 0 separates, so rand(1,2), 5 splits into two arguments and the inner
    // call stays whole for its own evaluation.
    if (c == ',' && depth == 0) {
      args.push_back(current);
      current.clear();
      continue;
    }
    current.push_back(c);
  }
  args.push_back(current);
  args.erase(std::remove_if(args.begin(), args.end(),
                            [](const std::string& a) { return a.find_first_not_of(' ') == std::string::npos; }),
             args.end());
  return args;
}
}  // namespace

int32_t EvaluateBrackets(std::string text, int) {
  // Start of the current token. A bracket found exactly there is a plain group; one found later
  // has a name before it and is treated as a call.
  size_t tokenStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ') {
      tokenStart = ++i;
      continue;
    }
    if (c != '(') {
      ++i;
      continue;
    }
    const size_t close = MatchingParen(text, i);
    if (close == std::string::npos) {
      ReportError("\")\"が見つかりません！");
      return 0;
    }
    if (i == tokenStart) {
      const int32_t v = EvaluateBrackets(text.substr(i + 1, close - i - 1));
      // The value goes back into the text and is read again as a constant: 2 * (3 + 4) becomes 2 *
      // 7, and a negative value keeps its sign, so 2 - (3 - 10) becomes 2 - -7 and gives 9.
      // Scanning resumes at the token's start because the text length has changed.
      text.replace(i, close - i + 1, FormatString("%d", v));
      i = tokenStart;
      continue;
    }
    const std::string name = text.substr(tokenStart, i - tokenStart);
    if (FindName(CodeFuncNames, name) < 0) {
      i = close + 1;  // not a function: the flat evaluation refuses the token
      continue;
    }
    const size_t callEnd = MatchingParen(text, i);
    if (callEnd == std::string::npos) {
      ReportError(FormatString("関数 %s で\")\"が見つかりません！", name.c_str()));
      return 0;
    }
    std::vector<std::string> args = SplitArguments(text.substr(i + 1, callEnd - i - 1));
    if (args.size() != 2) {
      ReportError(FormatString("関数 %s の引数が不正です！", name.c_str()));
      return 0;
    }
    // Arguments may contain brackets and calls of their own, so each goes through the full
    // evaluation. Their order does not matter: rand(6, 1) becomes 1.
    const int32_t a = EvaluateBrackets(args[0]);
    const int32_t b = EvaluateBrackets(args[1]);
    // rand gives a number from the smaller to the larger argument; the check
    // has no random source and takes the smaller.
    text.replace(tokenStart, close - tokenStart + 1, FormatString("%d", std::min(a, b)));
    i = tokenStart;
  }
  return EvaluateFlat(text);
}

int EvaluateCode(const std::string& text, int) {
  // Must come before the evaluation, or an error from an earlier check would fail this one. The
  // computed value is dropped; only the flag decides.
  g_bCodeError = 0;
  EvaluateBrackets(text);
  return g_bCodeError ? 0 : 1;
}
