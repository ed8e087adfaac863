// Which animation frame a character shows: its own animation, or one of the
// animations its flows' commands started, and what the flow operations do to
// those.
#include <climits>

#include "game/objects/chara.h"

int cChara::ChooseAnimFrame(int frozen) {
  if (!frozen) {
    m_Anim.Advance();
    for (auto it = m_lstAnime.begin(); it != m_lstAnime.end();) {
      if (it->m_bStopped) {
        ++it;
      } else if (it->m_Anim.Advance() == ANIM_END) {
        it = m_lstAnime.erase(it);
      } else {
        --it->m_nCount;
        ++it;
      }
    }
  }
  // Timed animations that have run out win over the others, then the timed
  // one closest to its end; an untimed one shows only when nothing else does.
  cCharaAnime* chosen = nullptr;
  int best = INT_MAX;
  int expiredFound = 0;
  for (cCharaAnime& a : m_lstAnime) {
    if (a.m_bStopped) continue;
    if (expiredFound) {
      if (a.m_nCount <= 0 && a.m_nCount > best) {
        chosen = &a;
        best = a.m_nCount;
      }
    } else if (a.m_bTimed && a.m_nCount <= 0 && best <= 0) {
      chosen = &a;
      best = a.m_nCount;
      expiredFound = 1;
    } else if (a.m_bTimed && a.m_nCount < best) {
      chosen = &a;
      best = a.m_nCount;
    } else if (!a.m_bTimed && !chosen) {
      chosen = &a;
      best = INT_MAX;
    }
  }
  return chosen ? chosen->m_Anim.GetValue() : m_Anim.GetValue();
}

void cChara::RemoveFlowAnimes(int flowId) {
  m_lstAnime.remove_if([flowId](const cCharaAnime& a) { return a.m_nFlowId == flowId; });
}

void cChara::EndFlowAnimes(int flowId) {
  m_lstAnime.remove_if(
      [flowId](const cCharaAnime& a) { return a.m_nFlowId == flowId && a.m_nCount + a.m_nCount2 < 1; });
  for (cCharaAnime& a : m_lstAnime)
    if (a.m_nFlowId == flowId) a.m_bStopped = 1;
}

void cChara::ResumeFlowAnimes(int flowId) {
  for (cCharaAnime& a : m_lstAnime)
    if (a.m_nFlowId == flowId) a.m_bStopped = 0;
}
