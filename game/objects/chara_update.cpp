/*
 * Resets a character's per-update state, falls back to a resting animation when nothing moves it,
 * and turns box offsets into world rectangles.
 */
#include "game/objects/chara_update.h"

#include "game/objects/cmd_run.h"
#include "game/objects/play_hooks.h"

void BeginCharaUpdate(cChara& c) {
  FlowContext().lpChara = &c;
  SceneClearHpDeathCheck();
  c.m_bNoGravity = 0;
  c.m_bInertiaDecayX = c.m_bInertiaDecayY = 1;
  c.m_bHidden = 0;
  c.m_bMoveAnime = 0;
  if (c.m_nCrushGrace > 0) --c.m_nCrushGrace;
}

void RestAnimeWhenStill(cChara& c) {
  if (!c.m_bMoveAnime && c.m_dInertiaX == 0 && c.m_dInertiaY == 0) c.m_Anim.Change(c.m_bFlying ? 2 : 0, 1);
}

void PlaceRectX(cRectD& rect, int x, const cBoxOffset& box) {
  // Both edges belong to the rectangle: x 10 with box.x 2 and box.w 16 gives left 12 and right 27.
  rect.left = x + box.x;
  rect.right = rect.left + box.w - 1;
}

void PlaceRectY(cRectD& rect, int y, const cBoxOffset& box) {
  rect.top = y + box.y;
  rect.bottom = rect.top + box.h - 1;
}

cBoxOffset ScaledBox(const cBoxOffset& b, int s) { return cBoxOffset{b.x * s, b.y * s, b.w * s, b.h * s}; }
