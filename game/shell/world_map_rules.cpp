/*
 * Decides which page of a world event applies and what it allows, reading the progress record
 * afresh at each call. FindActivePage tests the pages in list order, so an earlier page wins over
 * a later one, and the cleared and passable checks accept its null result as "no".
 */
#include "game/shell/world_map_rules.h"

#include <algorithm>
#include <cstdlib>

#include "datamodel/globals.h"
#include "game/shell/progress_access.h"

namespace {

int PageHolds(const cWorldEventEntry& p) {
  if (p.m_CondWorld > 0 && !ProgressWorldCleared(p.m_CondWorld)) return 0;
  if (p.m_CondVar != 0 && !CompareCondition(ProgressCommonVar(p.m_CondVar), p.m_CondValue, p.m_CondCompare))
    return 0;
  return ProgressScoreSum() >= p.m_CondScore ? 1 : 0;
}

}  // namespace

int CompareCondition(int32_t f, int32_t e, int32_t code) {
  // |f| in 64 bits: the magnitude of the smallest int does not fit in 32.
  const int64_t a = std::llabs(static_cast<int64_t>(f));
  switch (code) {
    case 0: return f == e;
    case 1: return f != e;
    case 2: return f >= e;
    case 3: return f <= e;
    case 4: return f > e;
    case 5: return f < e;
    // Zero is tested first because a remainder by zero is undefined. For f = -6 and e = 3, a is 6
    // and the code holds.
    case 6: return e == 0 || a % e == 0;
    case 7: return e != 0 && a % e != 0;
    default: return 0;
  }
}

cWorldEventEntry* FindActivePage(cWorldEvent* event) {
  if (!event) return nullptr;
  for (cWorldEventEntry& p : event->m_Pages)
    if (PageHolds(p)) return &p;
  return nullptr;
}

int IsWorldCleared(const cWorldEventEntry* page) {
  if (!page) return 0;
  return ProgressWorldCleared(page->m_WorldNo) ? 1 : 0;
}

int IsPagePassable(const cWorldEventEntry* page) {
  if (!page) return 0;
  return page->m_PassWithoutClear || IsWorldCleared(page) ? 1 : 0;
}

int GetMapCellIndex(int x, int y) {
  const cWorldMap& map = WorldMap;
  x = std::clamp(x, 0, std::max(0, map.m_Width - 1));
  if (y < 0) return x;
  y = std::max(0, std::min(y, map.m_Height - 1));
  // A row takes 1 << m_PitchShift cells: with a shift of 5, cell (3, 2) is 3 + 64 = 67.
  return x + (y << map.m_PitchShift);
}
