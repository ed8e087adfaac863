#pragma once
// Searches for a target character over a list of characters: the stage's
// character list (characters by value) or a group index (pointers). Lists are
// walked in their own order, so the earlier character wins every tie.
#include <cstdint>
#include <cstdlib>

#include "game/objects/chara.h"

// Every filter is optional.
struct cTargetFilter {
  int32_t bFaction = 0;  // only this faction
  int32_t nFaction = 0;
  int32_t bVar = 0;  // character variable nVar compared with nValue by nCompare (0-7)
  int32_t nVar = 0;
  int32_t nValue = 0;
  int32_t nCompare = 0;
  int32_t bExcludeSelf = 0;  // not the character of serial nSelf
  int32_t nSelf = 0;
  int32_t bNoInvincibleHit = 0;   // not invincible characters that shots hit (無敵 1)
  int32_t bNoInvinciblePass = 0;  // not invincible characters that shots pass (無敵 2)
  int32_t bNoBlock = 0;           // not block characters
  int32_t bCharaId = 0;  // only characters of キャラID nCharaId
  int32_t nCharaId = 0;
};

int PassesTargetFilter(const cChara& c, const cTargetFilter& filter);

// Search modes of FindNearestChara: on screen first then off screen, any
// active character, on screen only.
enum eNearestMode { NEAREST_SCREEN_FIRST = 0, NEAREST_ACTIVE = 1, NEAREST_SCREEN_ONLY = 2 };

inline cChara* AsChara(cChara* c) { return c; }
inline cChara* AsChara(cChara& c) { return &c; }

// Nearest by |dx| + |dy| between image centres; null when none qualifies.
template <class List>
cChara* FindNearestChara(int x, int y, List& list, int mode, const cTargetFilter& filter) {
  if (mode < NEAREST_SCREEN_FIRST || mode > NEAREST_SCREEN_ONLY) return nullptr;
  auto pass = [&](int wantScreen, int onScreen) {
    cChara* best = nullptr;
    int64_t bestDistance = 0;
    for (auto& e : list) {
      cChara* c = AsChara(e);
      if (!c || !c->m_bActive) continue;
      if (wantScreen && (c->m_bOnScreen != 0) != (onScreen != 0)) continue;
      if (!PassesTargetFilter(*c, filter)) continue;
      const int64_t d = std::llabs(static_cast<int64_t>(c->ImageCentreX()) - x) +
                        std::llabs(static_cast<int64_t>(c->ImageCentreY()) - y);
      if (!best || d < bestDistance) {
        best = c;
        bestDistance = d;
      }
    }
    return best;
  };
  switch (mode) {
    case NEAREST_SCREEN_FIRST:
      if (cChara* c = pass(1, 1)) return c;
      return pass(1, 0);
    case NEAREST_ACTIVE:
      return pass(0, 0);
    default:
      return pass(1, 1);
  }
}

// The nearest character a homing shot or movement goes for: on screen only
// when the stage spares off-screen characters, never one that shots pass.
int NearestModeForHoming();
template <class List>
cChara* FindNearestForHoming(int x, int y, List& list) {
  cTargetFilter filter;
  filter.bNoInvinciblePass = 1;
  return FindNearestChara(x, y, list, NearestModeForHoming(), filter);
}

template <class List>
cChara* cGameObj::FindNearestTarget(List& list) const {
  return FindNearestForHoming(ImageCentreX(), ImageCentreY(), list);
}

template <class List>
cChara* FindFirstTarget(List& list, const cTargetFilter& filter) {
  for (auto& e : list) {
    cChara* c = AsChara(e);
    if (c && PassesTargetFilter(*c, filter)) return c;
  }
  return nullptr;
}

struct cCharaIdEntry {
  cChara* lpChara;
  int32_t nId;
};

// The newest entry with that id whose character passes the filters.
template <class Table>
cChara* FindTargetById(Table& table, int id, const cTargetFilter& filter) {
  for (auto it = table.rbegin(); it != table.rend(); ++it)
    if (it->nId == id && it->lpChara && PassesTargetFilter(*it->lpChara, filter)) return it->lpChara;
  return nullptr;
}
