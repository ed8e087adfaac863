#pragma once
// What a kind dialog's enabling rules decide for its controls, as plain data:
// the rules are portable functions of the control states, tested natively;
// the dialogs apply the result to their controls (ApplyCtrlStates).
#include <cstddef>
#include <cstdint>
#include <vector>

// One control's decision; -1 leaves that side as it is.
struct CTRLSTATE {
  uint16_t wId = 0;
  int8_t nEnable = -1;
  int8_t nShow = -1;
  int8_t nCheck = -1;
};

class cCtrlStates {
 public:
  // Each id keeps one entry: a later decision on a side overrides an earlier one.
  cCtrlStates& Enable(uint16_t id, int on) { return Set(id, &CTRLSTATE::nEnable, on); }
  cCtrlStates& Show(uint16_t id, int on) { return Set(id, &CTRLSTATE::nShow, on); }
  cCtrlStates& Check(uint16_t id, int on) { return Set(id, &CTRLSTATE::nCheck, on); }
  template <size_t N>
  cCtrlStates& Enable(const uint16_t (&ids)[N], int on) {
    for (uint16_t id : ids) Enable(id, on);
    return *this;
  }

  // The entry of the id, or null when the rules said nothing about it.
  const CTRLSTATE* Find(uint16_t id) const {
    for (const CTRLSTATE& s : m_States)
      if (s.wId == id) return &s;
    return nullptr;
  }
  const std::vector<CTRLSTATE>& States() const { return m_States; }

 private:
  cCtrlStates& Set(uint16_t id, int8_t CTRLSTATE::*side, int on);
  std::vector<CTRLSTATE> m_States;
};
