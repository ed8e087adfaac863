// Effect instances: where a hit effect appears, how an effect plays its
// frames and which of its two surfaces a scaled frame is drawn from.
#include "game/stage/effect_run.h"

#include <cmath>

#include "datamodel/database.h"
#include "foundation/random.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/play_hooks.h"
#include "game/shell/startup_tables.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_scene.h"

namespace {

// The entry an id names; an invalid id or index is reported by the checked
// access, which then hands out entry 0.
int EntryIndex(int id) { return (id & kEffectIdInvalid) ? -1 : (id & 0x7FFF); }
const cDbEffect& Entry(int id) { return Database.m_Effect.At(EntryIndex(id)); }

int Trunc(double v) { return static_cast<int>(v); }

bool Overlaps(const cEffectBox& a, const cEffectBox& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

void cEffectRun::Start(int id, const cEffectBox& a, const cEffectBox& b, int multiple) {
  const cDbEffect& e = Entry(id);
  m_nEffect = id;
  const int m = e.m_bAllowGiant ? multiple : 1;
  m_bScaled = e.m_bAllowGiant && m > 1 ? 1 : 0;
  m_nW = m_bScaled ? m * e.m_CellWidth : e.m_CellWidth;
  m_nH = m_bScaled ? m * e.m_CellHeight : e.m_CellHeight;
  cEffectBox o{0, 0, 0, 0};
  if (Overlaps(a, b))
    o = {std::fmax(a.left, b.left), std::fmax(a.top, b.top), std::fmin(a.right, b.right),
         std::fmin(a.bottom, b.bottom)};
  m_dX = o.left + (Trunc(o.right - o.left + 1) >> 1) - (m_nW >> 1);
  m_dY = o.top + (Trunc(o.bottom - o.top + 1) >> 1) - (m_nH >> 1);
  m_dX += RandRange(-4 * m, 4 * m);
  m_dY += RandRange(-4 * m, 4 * m);
  m_nWork[0] = m_nWork[1] = m_nWork[2] = 0;
  m_bAdvanceFrozen = 0;
  LoadFrames(id);
}

void cEffectRun::Place(int id, double x, double y, int width, int height, int advanceFrozen) {
  const cDbEffect& e = Entry(id);
  m_nEffect = id;
  m_dX = x;
  m_dY = y;
  m_nW = width;
  m_nH = height;
  m_bScaled = width != e.m_CellWidth ? 1 : 0;
  m_nWork[0] = m_nWork[1] = m_nWork[2] = 0;
  m_bAdvanceFrozen = advanceFrozen;
  LoadFrames(id);
}

void cEffectRun::LoadFrames(int id) {
  m_Anim.SetPatterns(cCheckedVector<AnimPatternSteps>(1, g_EffectPatterns.At(EntryIndex(id))));
  m_Anim.Start(0, 1);
}

int cEffectRun::Draw(DDSURFACEDATA* target, int frozen) {
  // Start and Place reported an invalid id once; what fell back on entry 0
  // (which has no pictures) ends at once.
  const int index = EntryIndex(m_nEffect);
  if (index < 1 || index >= static_cast<int>(Database.m_Effect.size())) return 1;
  const cDbEffect& e = Database.m_Effect.At(index);
  if (e.m_Frames.empty()) return 1;
  int frame = 0;
  if (m_bAdvanceFrozen || !frozen) {
    frame = m_Anim.Advance();
    if (frame == ANIM_END) return 1;
  } else {
    frame = m_Anim.GetValue();
  }
  if (frame < 0) return 0;
  const int x = Trunc(m_dX - SceneScrollX().m_dPos);
  const int y = Trunc(m_dY - SceneScrollY().m_dPos);
  DDSURFACEDATA* plain = &g_EffectSurfaces.At(2 * index - 2);
  if (m_bScaled) {
    // DirectDraw stretches from video memory only when the card does it.
    DDSURFACEDATA* src = DDIsDirectDraw() && g_nDDVideoStretch ? plain : &g_EffectSurfaces.At(2 * index - 1);
    DDBltEx(target, x, y, m_nW, m_nH, src, frame * e.m_CellWidth, 0, e.m_CellWidth, e.m_CellHeight, 1);
  } else {
    DDBlt(target, x, y, m_nW, m_nH, plain, frame * m_nW, 0, 1);
  }
  return 0;
}

// In the frame's one batch of effects, unsorted: overlapping effects keep
// the order of the list.
void DrawEffectList(cStageScene& scene, int freeze) {
  std::list<cEffectRun>& list = scene.m_EffectList;
  for (auto it = list.begin(); it != list.end();) {
    if (it->Draw(&BackBuffer, freeze)) it = list.erase(it);
    else ++it;
  }
}

// ---- What the commands and the damage code start -------------------------------------------

void SceneClearEffects() {
  if (g_lpStageScene) g_lpStageScene->m_EffectList.clear();
}

void SceneAddEffect(int index, int x, int y, int w, int h, int pause) {
  if (!g_lpStageScene) return;
  cEffectRun e;
  e.Place(index, x, y, w, h, pause);
  g_lpStageScene->m_EffectList.push_back(e);
}

// The damage code hands over the overlap of the two boxes already; a box
// that does not overlap itself (right of its left) lands around (0, 0).
void SceneAddHitEffect(int effect, double left, double top, double right, double bottom, int scale) {
  if (!g_lpStageScene || effect == 0) return;
  const cEffectBox box{left, top, right, bottom};
  cEffectRun e;
  e.Start(effect, box, box, scale);
  g_lpStageScene->m_EffectList.push_back(e);
}
