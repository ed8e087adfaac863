/*
 * Arithmetic for three colour effects, working on arrays the caller owns. The flash animator runs
 * nine brightness channels through StepPingPong and turns them into tints, the cycler rotates
 * small palette groups on a call count, and MakePaletteVariant rearranges the menu colours in
 * place.
 */
#include "game/shell/palette_anim.h"

#include <algorithm>
#include <cstring>

// With step 100 and limits 0 and 255, a value from 0 goes 100, 200, 200 (turned), 100, 100
// (turned, returns 1): it stands still for the call that turns it.
int StepPingPong(int32_t& value, int32_t& falling, int step, int lower, int upper) {
  if (!falling) {
    value += step;
    if (value >= upper) {
      value -= step;
      falling = 1;
    }
    return 0;
  }
  value -= step;
  if (value <= lower) {
    value += step;
    falling = 0;
    return 1;
  }
  return 0;
}

namespace {
uint32_t Argb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(r & 255) << 16) | (static_cast<uint32_t>(g & 255) << 8) |
         static_cast<uint32_t>(b & 255);
}
}  // namespace

void cFlashAnimator::Reset() {
  memset(m_anValue, 0, sizeof(m_anValue));
  memset(m_abFalling, 0, sizeof(m_abFalling));
  m_nPhase = 0;
}

// colors needs ten entries; entry 0 is left alone.
void cFlashAnimator::Step(int step, cFlashColor* colors) {
  for (int i = 0; i < 9; ++i) {
    const int v = m_anValue[i];
    cFlashColor& c = colors[i + 1];
    c.dwColorOp = kColorOpAdd;
    switch (i + 1) {
      case 1: c.dwVertexColor = Argb(v, v, v); break;
      case 2:
        c.dwVertexColor = Argb(v, v, v);
        c.dwColorOp = kColorOpSubtract;
        break;
      case 3: c.dwVertexColor = Argb(v, 0, 0); break;
      case 4: c.dwVertexColor = Argb(0, v, 0); break;
      case 5: c.dwVertexColor = Argb(0, 0, v); break;
      case 6: c.dwVertexColor = Argb(v, v, 0); break;
      case 7: c.dwVertexColor = Argb(v, 0, v / 4); break;
      case 8: c.dwVertexColor = Argb(v / 4, 0, v); break;
      default: {
        static const int kPhaseRgb[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
        const int* m = kPhaseRgb[m_nPhase & 3];
        c.dwVertexColor = Argb(v * m[0], v * m[1], v * m[2]);
        break;
      }
    }
    // The step comes first in the condition because every channel must move; only entry 9's turn
    // at its darkest changes the hue.
    if (StepPingPong(m_anValue[i], m_abFalling[i], step, 0, 255) && i == 8) m_nPhase = (m_nPhase + 1) & 3;
  }
}

int cPaletteCycler::Step(FxPalEntry* palette) {
  if (++m_nCount < 6) return 0;
  m_nCount = 0;
  for (int first = 208; first < 240; first += 4) {
    std::rotate(palette + first, palette + first + 1, palette + first + 4);
  }
  return 1;
}

int ClampPaletteVariant(int n) {
  if (n < 0) return 0;
  if (n >= kPaletteVariantCount) return kPaletteVariantCount - 1;
  return n;
}

// Expects a freshly loaded palette, as a second variant would build on the first. For n = 3,
// entries 64-207 move down to 16 and the old 16-63 follow them.
void MakePaletteVariant(FxPalEntry* palette, int n) {
  n = ClampPaletteVariant(n);
  constexpr int kFirst = 16, kLast = 207, kBlock = 16;
  if (n < 12) {
    // Towards the start of the range: entry first + n x 16 becomes entry first.
    std::rotate(palette + kFirst, palette + kFirst + n * kBlock, palette + kLast + 1);
    return;
  }
  // Copied out first because the fill also writes over its source: n = 13 repeats entries 32-47.
  FxPalEntry block[kBlock];
  memcpy(block, &palette[(n - 11) * kBlock], sizeof(block));
  for (int at = kFirst; at <= kLast; at += kBlock) memcpy(&palette[at], block, sizeof(block));
}
