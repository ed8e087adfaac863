// The screen effect's running state: the precomputed tables, Start, Restart
// and the stepping of the value.
#include "game/stage/scr_effect.h"

#include <cmath>
#include <utility>

#include "datamodel/database.h"

cScrEffectStates g_ScrEffectStates;
cScrEffectStates g_ScrEffectStatesRev;

namespace {
// Frames of a tenth of a second.
constexpr double kFramesPerTenth = 6.0;

// The time as the steps divide by it: a stored 0 (outside the editor's
// 1..9999) would make every step infinite, so it counts as one tenth.
int StepTime(const cDbScrEffect& e) { return e.m_Param[0] > 0 ? e.m_Param[0] : 1; }
}  // namespace

int cScrEffectRun::Param(int n) const {
  if (!m_lpEntry || n < 1 || n > 5) return 0;
  return m_lpEntry->m_Param[n - 1];
}

void PrecomputeScrEffect(cScrEffectRun& state, int index, int reversed) {
  state = cScrEffectRun();
  cDbScrEffect& e = reversed ? Database.m_ScrEffectWork.At(index) : Database.m_ScrEffect.At(index);
  state.m_sId = static_cast<int16_t>(index);
  state.m_lpEntry = &e;
  state.m_nTime = e.m_Param[0];
  const double frames = StepTime(e) * kFramesPerTenth;
  switch (e.m_Kind) {
    case SCREFFECT_MOVE:
      if (reversed) {
        std::swap(e.m_Param[1], e.m_Param[3]);
        std::swap(e.m_Param[2], e.m_Param[4]);
      }
      state.m_dStep = 1.0 / kFramesPerTenth;
      state.m_nA = e.m_Param[1];
      state.m_nB = e.m_Param[2];
      break;
    case SCREFFECT_SHAKE_X:
    case SCREFFECT_SHAKE_Y:
    case SCREFFECT_BLINK:
      state.m_dStep = 1.0 / kFramesPerTenth;
      break;
    case SCREFFECT_NONE:
      break;
    default:
      if (reversed) std::swap(e.m_Param[1], e.m_Param[2]);
      state.m_dValue = e.m_Param[1];
      state.m_dStep = std::abs(e.m_Param[2] - e.m_Param[1]) / frames;
      if (e.m_Param[1] == e.m_Param[2]) {
        state.m_bHold = 1;
        state.m_dStep = 1.0 / kFramesPerTenth;
        state.m_dHold = 0;
      }
      break;
  }
}

void BuildScrEffectStates(cScrEffectStates& normal, cScrEffectStates& reversed) {
  // The reversed states exchange start and end in a fresh copy of the table,
  // never in the table itself, so that building again gives the same states.
  Database.m_ScrEffectWork.assign(Database.m_ScrEffect.begin(), Database.m_ScrEffect.end());
  const size_t n = Database.m_ScrEffect.size();
  normal.assign(n, cScrEffectRun());
  reversed.assign(n, cScrEffectRun());
  for (size_t i = 0; i < n; ++i) {
    PrecomputeScrEffect(normal.At(i), static_cast<int>(i), 0);
    PrecomputeScrEffect(reversed.At(i), static_cast<int>(i), 1);
  }
}

void cScrEffectRun::CopyFrom(const cScrEffectRun& state) {
  const int16_t id = m_sId;
  const int32_t mode = m_nMode, repeat = m_bRepeat, reversedFlag = m_bReversed;
  *this = state;
  m_sId = id;
  m_nMode = mode;
  m_bRepeat = repeat;
  m_bReversed = reversedFlag;
}

void cScrEffectRun::Start(int id, int mode, int repeat) {
  if (id == 0) {
    Reset();
    return;
  }
  const cScrEffectStates& table = mode == SCREFFECT_REVERSED ? g_ScrEffectStatesRev : g_ScrEffectStates;
  m_sId = static_cast<int16_t>(id);
  m_nMode = mode;
  m_bRepeat = repeat;
  m_bReversed = mode == SCREFFECT_REVERSED;
  CopyFrom(table.At(id));
}

void cScrEffectRun::Restart() {
  if (m_nMode == SCREFFECT_PINGPONG) m_bReversed = !m_bReversed;
  CopyFrom((m_bReversed ? g_ScrEffectStatesRev : g_ScrEffectStates).At(m_sId));
}

int cScrEffectRun::Step(double start, double end, double step) {
  if (m_bHold) {
    m_dHold += step;
    if (m_dHold <= m_nTime) return 0;
  } else if (end < start) {
    m_dValue -= step;
    if (static_cast<int>(m_dValue) >= end) return 0;
  } else {
    m_dValue += step;
    if (end >= static_cast<int>(m_dValue)) return 0;
  }
  if (m_bRepeat || (m_nMode == SCREFFECT_PINGPONG && !m_bReversed)) {
    Restart();
    return 0;
  }
  return 1;
}
