#pragma once
// What the kinds of character and screen effects are called and what their
// five parameters mean, their ranges and their starting values.
#include <cstdint>

#include "foundation/str.h"

struct EffectParamDesc {
  cString label;  // empty: the kind does not use this parameter
  int16_t min = 0;
  int16_t max = 0;
  int16_t def = 0;
  EffectParamDesc() = default;
  EffectParamDesc(const char* text, short lo, short hi, short start);
};

constexpr int kCharaEffectKinds = 16;
constexpr int kScrEffectKinds = 13;
constexpr int kEffectParams = 5;

// Names and notes: kind k at index k - 1, closed by an empty string.
extern const cString CharaEffectNames[kCharaEffectKinds + 1];
extern const cString CharaEffectNotes[kCharaEffectKinds + 1];
// Row k = kind k; row 0 (no effect) is empty.
extern const EffectParamDesc CharaEffectParamTable[kCharaEffectKinds + 1][kEffectParams];

extern const cString ScrEffectNames[kScrEffectKinds + 1];
extern const cString ScrEffectNotes[kScrEffectKinds + 1];
extern const EffectParamDesc ScrEffectParamTable[kScrEffectKinds + 1][kEffectParams];
