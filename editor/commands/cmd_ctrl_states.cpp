#include "editor/commands/cmd_ctrl_states.h"

// Out of line: inlined into a rule's long run of calls, the vector's growth
// made g++ 12 warn of a write beyond a region of size 0 (-Wstringop-overflow)
// that cannot happen.
cCtrlStates& cCtrlStates::Set(uint16_t id, int8_t CTRLSTATE::*side, int on) {
  for (CTRLSTATE& s : m_States)
    if (s.wId == id) {
      s.*side = static_cast<int8_t>(on ? 1 : 0);
      return *this;
    }
  CTRLSTATE s;
  s.wId = id;
  s.*side = static_cast<int8_t>(on ? 1 : 0);
  m_States.push_back(s);
  return *this;
}
