#pragma once
// Checker of the one-line code of the "コードの実行" command: runs the whole
// language over the text without real values and reports every error in an
// error box. The game's evaluator shares the name tables.
#include <cstdint>
#include <string>

extern const char* const CodeFuncNames[];
extern const char* const CodeOpNames[];
extern const int32_t CodeOpLevels[];
extern const char* const CodeObjectNames[];
extern const char* const CodeScopeNames[];
extern const char* const CodeMemberNames[];
extern const char* const CodeSystemNames[];

// One token of a flat expression.
struct CODETOKEN {
  int32_t nKind;  // 0 constant, 1 variable, 2 member, 3 system value, 4 operator
  int32_t nValue;
  void* lpTarget;  // where an assignment stores; null for constants and results
  int32_t nTargetSize;
  int32_t nOp;
  int32_t nMin;
  int32_t nMax;
  int32_t nMember;
  int32_t nSystem;
  int32_t nObject;
};

extern int32_t g_bCodeError;

// Where the checker learns whether the project keeps the old operator order
// (only the left operand and the operator replaced by a result). The program
// installs a reader of its system data; without one the current order holds.
typedef int (*CodeOldOrderFn)();
void SetCodeOldOrderSource(CodeOldOrderFn fn);

// 1 when the code has no error.
int EvaluateCode(const std::string& text, int unused = 0);
int32_t EvaluateBrackets(std::string text, int unused = 0);
int32_t EvaluateFlat(const std::string& text, int unused = 0);
