/*
 * Turns the CharaEffect entries into starting states and moves a running effect through its values
 * frame by frame. Building fills two tables; a run copies its state out of one of them, so
 * stepping never alters the tables. They must be filled before an effect with a non-zero id
 * starts.
 */
#include "game/objects/chara_effect_run.h"

#include <cmath>
#include <utility>

#include "datamodel/database.h"

cCharaEffectStates g_CharaEffectStates;
cCharaEffectStates g_CharaEffectStatesReversed;

namespace {

enum { kKindBlink = 6, kKindHalfAlpha = 14, kLastKind = 16 };

// A value summed step by step lands a rounding error away from the end: it
// still counts as having reached it, so that every run lasts time x 6 frames.
bool NotBeyond(double value, double limit, double step) { return value <= limit + step * 1e-6; }

}  // namespace

void PrecomputeCharaEffect(cCharaEffectState& s, int index, int reversed) {
  s = cCharaEffectState();
  s.m_nIndex = index;
  const cDbCharaEffect& base = Database.m_CharaEffect.At(index);
  const cDbCharaEffect* entry = &base;
  if (reversed) {
    // Made from the database's entry each time, so that building the tables
    // again never exchanges start and end back.
    if (Database.m_CharaEffectWork.size() != Database.m_CharaEffect.size()) Database.MakeWorkCopies();
    cDbCharaEffect& work = Database.m_CharaEffectWork.At(index);
    work = base;
    std::swap(work.m_Param[1], work.m_Param[2]);
    entry = &work;
  }
  s.m_lpEntry = entry;
  const int kind = entry->m_Kind;
  // Start, end, time and step stay 0 here, so Step takes such a state for a hold and never reports
  // an end: 0 is not beyond 0.
  if (kind < 1 || kind > kLastKind) return;
  s.m_nTime = entry->m_Param[0];
  if (kind == kKindBlink || kind == kKindHalfAlpha) {
    s.m_nStart = 0;
    s.m_nEnd = s.m_nTime;
    // With time 10 the value stands at 10 after 60 steps, and the 61st ends the run.
    s.m_dStep = 1.0 / 6;
  } else {
    s.m_nStart = entry->m_Param[1];
    s.m_nEnd = entry->m_Param[2];
    // From 0 to 120 in time 10 this gives 120 / 60 = 2 per frame. The step has no sign; Step finds
    // the direction from start and end.
    s.m_dStep = std::abs(static_cast<double>(s.m_nEnd) - s.m_nStart) / (s.m_nTime * 6.0);
  }
  s.m_dValue = s.m_nStart;
  if (s.m_nStart == s.m_nEnd) s.m_dStep = 1.0 / 6;  // a hold: the time counts in tenths
}

void BuildCharaEffectStates(cCharaEffectStates& normal, cCharaEffectStates& reversed) {
  const int n = static_cast<int>(Database.m_CharaEffect.size());
  normal.assign(static_cast<size_t>(n), cCharaEffectState());
  reversed.assign(static_cast<size_t>(n), cCharaEffectState());
  for (int i = 0; i < n; ++i) {
    PrecomputeCharaEffect(normal.At(i), i, 0);
    PrecomputeCharaEffect(reversed.At(i), i, 1);
  }
}

void cCharaEffectRun::CopyFrom(const cCharaEffectState& state) {
  m_State = state;
  m_lpEntry = state.m_lpEntry;
}

void cCharaEffectRun::Start(int id, int mode, int repeat) {
  m_sId = static_cast<int16_t>(id);
  m_nMode = mode;
  m_bRepeat = repeat;
  m_bReversed = mode == CHARAEFFECT_REVERSED;
  if (id == 0) {
    m_lpEntry = nullptr;
    m_State = cCharaEffectState();
    return;
  }
  CopyFrom((m_bReversed ? g_CharaEffectStatesReversed : g_CharaEffectStates).At(id));
}

void cCharaEffectRun::Restart() {
  // Turned before the copy, since the flag selects the table.
  if (m_nMode == CHARAEFFECT_PINGPONG) m_bReversed = !m_bReversed;
  CopyFrom((m_bReversed ? g_CharaEffectStatesReversed : g_CharaEffectStates).At(m_sId));
}

int cCharaEffectRun::Step() {
  cCharaEffectState& s = m_State;
  if (s.m_nStart == s.m_nEnd) {
    s.m_dHold += s.m_dStep;
    if (NotBeyond(s.m_dHold, s.m_nTime, s.m_dStep)) return 0;
  } else if (s.m_nEnd < s.m_nStart) {
    s.m_dValue -= s.m_dStep;
    // The arguments change places for a falling value, which puts the tolerance below the end.
    if (NotBeyond(s.m_nEnd, s.m_dValue, s.m_dStep)) return 0;
  } else {
    s.m_dValue += s.m_dStep;
    if (NotBeyond(s.m_dValue, s.m_nEnd, s.m_dStep)) return 0;
  }
  // Without repeat, a ping-pong run turns round after its forward pass and finishes after the
  // reversed one; with repeat it keeps turning.
  if (m_bRepeat || (m_nMode == CHARAEFFECT_PINGPONG && !m_bReversed)) {
    Restart();
    return 0;
  }
  return 1;
}
