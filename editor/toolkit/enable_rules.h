#pragma once
// Which controls of a dialog are enabled, as a function of the states of
// other controls (a check box's 0 or 1, a combobox's selected row): a page
// keeps its rules as a table and evaluates it after every change. A target
// named by several rules is enabled only while all of them hold. Portable;
// the dialogs apply the result with ApplyEnableRules (enable_rules_win.h).
#include <cstddef>
#include <cstdint>
#include <vector>

struct ENABLERULE {
  uint16_t wTarget;  // the control that is enabled or disabled
  uint16_t wSource;  // the check box or combobox whose state decides
  int nState;        // the source's state that enables the target
  int bNot;          // enables while the source is anywhere but at nState
  int bClear;        // a check box disabled by this rule is also cleared
};

// A rule that enables `target` while `source` is ticked, and its variants.
constexpr ENABLERULE EnabledWhenOn(uint16_t target, uint16_t source) { return {target, source, 1, 0, 0}; }
constexpr ENABLERULE EnabledWhenOff(uint16_t target, uint16_t source) { return {target, source, 0, 0, 0}; }
constexpr ENABLERULE EnabledWhenOnElseCleared(uint16_t target, uint16_t source) {
  return {target, source, 1, 0, 1};
}

struct ENABLESTATE {
  uint16_t wTarget;
  int bEnabled;
  int bClear;  // disabled by a clearing rule
};

inline int EnableRuleHolds(const ENABLERULE& rule, int sourceState) {
  return (sourceState == rule.nState) != (rule.bNot != 0) ? 1 : 0;
}

// One state per target, in the order the targets first appear in the table.
template <class StateOf>
std::vector<ENABLESTATE> EvaluateEnableRules(const ENABLERULE* rules, size_t count, StateOf stateOf) {
  std::vector<ENABLESTATE> out;
  for (size_t i = 0; i < count; ++i) {
    const ENABLERULE& r = rules[i];
    ENABLESTATE* state = nullptr;
    for (ENABLESTATE& s : out)
      if (s.wTarget == r.wTarget) state = &s;
    if (!state) {
      out.push_back({r.wTarget, 1, 0});
      state = &out.back();
    }
    if (EnableRuleHolds(r, stateOf(r.wSource))) continue;
    state->bEnabled = 0;
    if (r.bClear) state->bClear = 1;
  }
  return out;
}
