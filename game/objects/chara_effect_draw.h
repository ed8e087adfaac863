#pragma once
// The seventeen ways a character's image is put on the screen, one per
// CharaEffect kind: plain, burst, splits, waves, blink, rotations, circle,
// enlargement, lens, colour change, half transparency, mosaic and blur.
#include <cstdint>

#include "game/objects/chara_effect_run.h"
#include "game/objects/graphic_source.h"

// One character's image as a handler draws it.
struct cCharaImage {
  DDSURFACEDATA* lpTarget;  // null: the effect only advances (a hidden character)
  const cGraphicSource* lpSrc;
  const cDbCharaEffect* lpEntry;  // parameters 4 and 5 of the running effect
  cCharaEffectRun* lpRun;
  int32_t x, y;  // screen position
  int32_t w, h;  // draw size
  int32_t nScale;  // 巨大化, 1..10
  int32_t bFrozen;
};

// Rows of the system table the effects work in.
enum {
  kCharaFxWork = SYSSD_WORK + 6,  // 69: an enlarged image, circles, rotation squares the video card stretches
  kCharaLensWork = SYSSD_WORK + 7,  // 70 (system memory): lens, mosaic and blur sources, other rotation squares
  kCharaFxWork2 = SYSSD_WORK + 4,  // 67: what Direct3D's lens, mosaic and blur draw first
};

constexpr int kCharaEffectKindCount = 17;
// 1 when the effect has ended.
typedef int (*CharaEffectHandler)(cCharaImage& image);
extern const CharaEffectHandler CharaEffectHandlerTable[kCharaEffectKindCount];

// The handler of a kind; kinds outside the table draw plainly.
CharaEffectHandler CharaEffectHandlerOf(int kind);
// The effect id's kind through checked access to the CharaEffect table; id 0
// is no effect (kind 0).
int CharaEffectKindOf(int id);
