#pragma once
// The colours of the play's display aids (the hero's hit boxes, the ranges of
// distance conditions): the eight groups of four animated palette entries
// 208-239. A 256-colour screen whose colour animation runs makes the group
// blink by itself; elsewhere the aid steps through its group with a counter
// of 32 frames.
#include <cstdint>

constexpr int kDisplayBlinkFrames = 32;

// The first entry of the group of display colour `index`.
uint32_t DisplayColourBase(int index);
// 1 while the palette animation blinks the groups: the counters then stay.
int DisplayColoursAnimated();
// The entry shown at this count of a blink counter (0-31).
uint32_t BlinkColour(uint32_t base, int blink);
