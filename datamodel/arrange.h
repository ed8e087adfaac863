#pragma once
// What the command "アレンジ" may change: for each flow command kind, the list
// of its arrangeable parameters with their names and bounds, and the accessors
// that read and write parameter i of a command of that kind.
#include <cstdint>
#include <string>

#include "foundation/checked.h"

class cEdCommand;

struct ArrangeParamDesc {
  std::string strName;
  int32_t nMin = 0;
  int32_t nMax = 0;
};
using ArrangeParamList = cCheckedVector<ArrangeParamDesc>;

constexpr int kArrangeKindCount = 40;
// Indexed by flow command kind; an item effect of kind k >= 2 uses k + 15.
extern cCheckedVector<ArrangeParamList> ArrangeParamTable;

// Stores parameter `index` of the command in *out (8- and 16-bit fields
// sign-extended); leaves *out alone when the kind has no accessor for it or the
// command lacks the sub-record that holds it.
typedef void (*ArrangeGetter)(int* out, int index, const cEdCommand* command);
// Stores `value` cut to the field's width (8, 16 or 32 bits); does nothing when
// the kind has no accessor for the index or the command lacks the sub-record.
typedef void (*ArrangeSetter)(int value, int index, cEdCommand* command);

// Null where a kind has nothing to arrange; test before calling.
extern const ArrangeGetter ArrangeGetters[kArrangeKindCount];
extern const ArrangeSetter ArrangeSetters[kArrangeKindCount];

// Fills ArrangeParamTable. Called once at start-up, before any project file is read.
void BuildArrangeParamTable();

// The bounds an arranged value is kept within. The formation and movement-type
// parameters take theirs from the command's formation or movement type; every
// other entry from ArrangeParamTable. Returns false for an index the kind
// does not list.
bool GetArrangeBounds(const cEdCommand& command, int kind, int index, int32_t* min, int32_t* max);
