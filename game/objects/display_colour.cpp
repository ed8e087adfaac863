/*
 * Chooses palette entries for the display aids, stepping by blink count unless the 8-bit palette
 * animation does the blinking.
 */
#include "game/objects/display_colour.h"

#include "datamodel/system_data.h"
#include "media/draw_base.h"

uint32_t DisplayColourBase(int index) { return static_cast<uint32_t>(208 + 4 * index); }

int DisplayColoursAnimated() { return g_nBpp == 8 && g_SystemData.m_ColorAnim8Bit ? 1 : 0; }

// Eight counts share one entry: 0 to 7 show the base, 31 shows base + 3.
uint32_t BlinkColour(uint32_t base, int blink) {
  return DisplayColoursAnimated() ? base : base + static_cast<uint32_t>(blink >> 3);
}
