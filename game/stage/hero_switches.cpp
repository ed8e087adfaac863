// The hero's switches that the status operation reaches: flying, and the
// state that hangs on its size. Both rebuild the hero's boxes for its present
// size multiple.
#include "game/objects/cmd_hooks.h"
#include "game/objects/hero.h"

// The command handlers pass player 1's hero, which is always a cHero.
void HeroSetFlying(cChara& hero, int on) { static_cast<cHero&>(hero).SetFlightState(on ? 1 : 0, 1); }

void HeroRebuildSize(cChara& hero) {
  cHero& h = static_cast<cHero&>(hero);
  h.SetFlightState(h.m_bFlying, 1);
}
