#pragma once
// cEffectRun: a running Effect animation of the stage scene's effect list,
// started by the effect command or shown where an attacker hits its victim.
// It stands at stage coordinates (world pixels) and plays the Effect entry's
// start-up pattern, one step per drawn frame, until the pattern's end step.
#include <cstdint>

#include "foundation/anim.h"
#include "media/draw_base.h"

class cStageScene;

// The invalid mark of an Effect id; the low 15 bits are the entry index.
constexpr int32_t kEffectIdInvalid = 0x8000;

struct cEffectBox {
  double left, top, right, bottom;
};

struct cEffectRun {
  // The hit effect over the overlap of two boxes (around the stage's (0, 0)
  // when they do not overlap), `multiple` times the entry's size when the
  // entry allows it, moved by up to 4 x multiple pixels at random.
  void Start(int id, const cEffectBox& a, const cEffectBox& b, int multiple);
  // At a given place and size; advanceFrozen: it also plays in the frames
  // a pause job draws.
  void Place(int id, double x, double y, int width, int height, int advanceFrozen);
  // The entry's start-up pattern, from its first step.
  void LoadFrames(int id);
  // 1 when the effect has ended (nothing drawn), else 0.
  int Draw(DDSURFACEDATA* target, int frozen);

  int32_t m_nEffect = 0;
  double m_dX = 0, m_dY = 0;
  int32_t m_nW = 0, m_nH = 0;
  int32_t m_bScaled = 0;
  int32_t m_nWork[3] = {};
  int32_t m_bAdvanceFrozen = 0;
  cAnimPattern m_Anim;
};

// Draws every effect of the scene's list and drops the ones that ended.
void DrawEffectList(cStageScene& scene, int freeze);
