// The hero's switches that the status operation reaches: flying, and the
// state that hangs on its size. Both rebuild the hero's boxes for its present
// size multiple.
#include "game/objects/cmd_hooks.h"
#include "game/objects/hero.h"

// The command handlers pass player 1's hero, which is always a cHero. The
// mode is the flight setting itself: 0 walking, 1 passing blocks, 2 hitting
// them, 3 dying on them.
void HeroSetFlying(cChara& hero, int mode) { static_cast<cHero&>(hero).SetFlightState(mode, 1); }

// The flight setting of the hero's copy keeps its mode, which its flying
// flag alone does not tell.
void HeroRebuildSize(cChara& hero) {
  cHero& h = static_cast<cHero&>(hero);
  h.SetFlightState(h.m_Data.m_Fly, 1);
}
