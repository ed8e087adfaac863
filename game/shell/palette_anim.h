#pragma once
// The colours that the scenes animate once per frame: the flashing colours of
// characters on Direct3D, the rotating colour groups of 256-colour screens,
// and the menu-colour variants of 256-colour screens. The arithmetic only;
// the frame step hands the results to the drawing layer.
#include <cstdint>

#include "game/objects/play_hooks.h"
#include "media/draw_base.h"
#include "media/fx_kernels.h"

// One flashing colour: an ARGB vertex colour and the texture colour operation
// that applies it (7 adds, 10 subtracts), as the character drawing passes them.
typedef DDTINT cFlashColor;
constexpr uint32_t kColorOpAdd = 7;
constexpr uint32_t kColorOpSubtract = 10;

// g_FlashColors (entries 1-9; 0 is "none") is declared with what the
// characters read of stage play (game/objects/play_hooks.h).

// Moves value by step towards the limit of its direction. A step that would
// reach a limit is undone and the direction turns; 1 when it turned at the
// lower limit. The value therefore never takes either limit itself.
int StepPingPong(int32_t& value, int32_t& falling, int step, int lower, int upper);

// The nine brightness channels behind the flashing colours.
class cFlashAnimator {
 public:
  // Builds entries 1-9 of `colors` from the channels, then steps each channel.
  void Step(int step, cFlashColor* colors);
  void Reset();

 private:
  int32_t m_anValue[9] = {};
  int32_t m_abFalling[9] = {};
  int32_t m_nPhase = 0;  // entry 9 shows red, green, blue and yellow in turn
};

// 256-colour screens: every sixth call rotates each of the eight groups of
// four entries 208-239 by one towards the group's start. 1 when it rotated.
class cPaletteCycler {
 public:
  int Step(FxPalEntry* palette);
  void Reset() { m_nCount = 0; }

 private:
  int32_t m_nCount = 0;
};

constexpr int kPaletteVariantCount = 24;
// Menu-colour variant n of a loaded palette: 0-11 rotate entries 16-207 by
// n x 16 towards the start, 12-23 repeat the 16-entry block at (n - 11) x 16
// over the whole range. Entries outside 16-207 are kept. A number outside
// 0-23 is taken as the nearest variant.
void MakePaletteVariant(FxPalEntry* palette, int n);
int ClampPaletteVariant(int n);
