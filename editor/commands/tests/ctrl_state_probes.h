#pragma once
// What the rules decided for one control, side by side: -1 when they said
// nothing on that side (or nothing about the control at all).
#include "editor/commands/cmd_ctrl_states.h"

inline int StateSide(const cCtrlStates& s, int id, int8_t CTRLSTATE::*side) {
  const CTRLSTATE* st = s.Find(static_cast<uint16_t>(id));
  return st ? st->*side : -1;
}
inline int Enabled(const cCtrlStates& s, int id) { return StateSide(s, id, &CTRLSTATE::nEnable); }
inline int Shown(const cCtrlStates& s, int id) { return StateSide(s, id, &CTRLSTATE::nShow); }
inline int Checked(const cCtrlStates& s, int id) { return StateSide(s, id, &CTRLSTATE::nCheck); }
