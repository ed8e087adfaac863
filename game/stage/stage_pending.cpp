// What the command handlers reach of the parts of stage play that are not in
// the game yet: message windows, effects, pictures, screen effects and the
// hero's own operations. Each does the least that keeps play
// consistent, on the scene's own lists where it has them; the part named in
// its comment moves it to its real owner. Nothing here draws or plays.
#include <algorithm>
#include <iterator>
#include <vector>

#include "game/objects/cmd_hooks.h"
#include "game/stage/stage_scene.h"

namespace {
// Replaced by the hero's item arrange list (the hero).
cArrangeList s_HeroItemArranges;
int32_t s_nNextPictureTicket = 1;

}  // namespace

// ---- Message windows: replaced by the message windows (no window opens yet) -----------------

int MsgWindowFind(int) { return -1; }
int MsgWindowCount() { return 0; }
int MsgWindowFits(int, const cMsgSetup&) { return 0; }
int MsgWindowReuse(int, const cMsgSetup&) { return 0; }
int MsgWindowInsert(int, const cMsgSetup&) { return 0; }
void MsgWindowRemoveAt(int) {}
void MsgWindowRemoveTicket(int) {}

// ---- Effects and screen effects ------------------------------------------------------------

// Replaced by the effect instances (cEffectRun::Place and its pause).
void SceneClearEffects() {
  if (g_lpStageScene) g_lpStageScene->m_EffectList.clear();
}
void SceneAddEffect(int index, int x, int y, int w, int h, int) {
  if (!g_lpStageScene) return;
  cEffectRun e;
  e.m_nEffect = index;
  e.m_dX = x;
  e.m_dY = y;
  e.m_nW = w;
  e.m_nH = h;
  g_lpStageScene->m_EffectList.push_back(e);
}
// Replaced by the screen effects: no effect starts.
int SceneStartScrEffect(int, int, int) { return 0; }
// Replaced by the screen colour.
void SceneSetScreenColour(const cEdCommand&) {}

// ---- Pictures: replaced by the picture instances (cPictureRun::Set) -------------------------

int PictureFind(int id) {
  if (!g_lpStageScene) return -1;
  int pos = 0;
  for (const cPictureRun& p : g_lpStageScene->m_PictureList) {
    if (p.m_bId && p.m_nId == id) return pos;
    ++pos;
  }
  return -1;
}
int PictureCount() { return g_lpStageScene ? static_cast<int>(g_lpStageScene->m_PictureList.size()) : 0; }
void PictureErase(int pos) {
  if (!g_lpStageScene || pos < 0 || pos >= PictureCount()) return;
  g_lpStageScene->m_PictureList.erase(std::next(g_lpStageScene->m_PictureList.begin(), pos));
}
int PictureInsert(int pos, const cPictureSetup& setup) {
  if (!g_lpStageScene) return 0;
  std::list<cPictureRun>& list = g_lpStageScene->m_PictureList;
  cPictureRun p;
  p.m_nTicket = s_nNextPictureTicket++;
  p.m_bId = setup.bId;
  p.m_nId = setup.nId;
  p.m_nPicture = setup.nIndex;
  p.m_nX = setup.nX;
  p.m_nY = setup.nY;
  p.m_bFront = setup.bFront;
  const int at = pos < 0 ? 0 : std::min(pos, static_cast<int>(list.size()));
  list.insert(std::next(list.begin(), at), p);
  return p.m_nTicket;
}
void PictureRemoveTicket(int ticket) {
  if (!g_lpStageScene) return;
  g_lpStageScene->m_PictureList.remove_if([ticket](const cPictureRun& p) { return p.m_nTicket == ticket; });
}
void PictureClear() {
  if (g_lpStageScene) g_lpStageScene->m_PictureList.clear();
}

// ---- Player 1's hero -----------------------------------------------------------------------

// Replaced by the hero's flight state (cHero::SetFlightState with rescale).
void HeroSetFlying(cChara&, int) {}
// Replaced by the hero's size-dependent state.
void HeroRebuildSize(cChara&) {}
// Replaced by the hero's item effects: the item changes nothing and play goes on.
int HeroRunItemEffects(int, int) { return 0; }
cArrangeList& HeroItemArrangeList() { return s_HeroItemArranges; }
