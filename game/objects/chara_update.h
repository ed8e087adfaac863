#pragma once
// What the hero's and the placed characters' own slots share: the start and
// the end of an update, and their world rectangles from the boxes.
#include "game/objects/chara.h"

// The character becomes the current one; the per-update flags are cleared
// and the crush grace counts down.
void BeginCharaUpdate(cChara& chara);
// Without a movement command or inertia the character shows its standing or
// flying animation.
void RestAnimeWhenStill(cChara& chara);

// A box's edges along x (or y) at the truncated position.
void PlaceRectX(cRectD& rect, int x, const cBoxOffset& box);
void PlaceRectY(cRectD& rect, int y, const cBoxOffset& box);
cBoxOffset ScaledBox(const cBoxOffset& box, int scale);
