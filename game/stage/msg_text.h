#pragma once
// The variable tags of message texts: "#C5." shows common variable 5 and
// "#S5." stage variable 5, with options after "_": a digit for the minimum
// number of digits, "z" to pad with zeros, "p" for a plus sign ("#C5_3zp.").
// Portable and free of game state, so that the fuzzer drives it alone.
#include <cstdint>
#include <string>

// A tag's variable: 'C' common or 'S' stage, number n. 1 with the value when
// the variable exists; 0 leaves the tag as written.
typedef int (*MsgVariableFn)(char kind, int n, int32_t* value);

// Replaces every tag of `text` whose variable exists by its formatted value.
// Double-byte characters are stepped over whole, so that a trail byte that
// reads as "#" never starts a tag.
void ExpandMsgVariables(std::string& text, MsgVariableFn lookup);

// The highest variable number a tag may name; larger ones stay as written.
constexpr int kMsgVariableMax = 1000;
