#pragma once
// Executes the one-line code of "コードの実行" ("hp = hp + 10",
// "sys.time = tg1.v3", "C5 = rand(0,5)") for a character: a pass that
// evaluates brackets and functions and rewrites the text, and a flat pass
// that tokenises the text and applies the operators by precedence. The name
// tables are the checker's (datamodel/code_check.h).
#include <cstdint>
#include <string>

class cChara;

// 1 when no error was reported.
int RunCode(const std::string& text, cChara& chara);
int32_t RunCodeBrackets(std::string text, cChara& chara);
int32_t RunCodeFlat(const std::string& text, cChara& chara);
