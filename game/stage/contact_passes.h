#pragma once
// Contacts, damage and deaths in stage play: who touched whom in a substep
// (shots against characters, shots cancelling shots, bodies against bodies),
// the deaths that follow, the hero's item pickup and the totals of a cleared
// stage. The passes are members of cStageScene (contacts.cpp, deaths.cpp,
// item_pickup.cpp, stage_totals.cpp); this header installs them in the play
// step and names what they share.
class cHero;
class cItemObj;
struct cStagePasses;
class cEdItem;

// The contact, death, pickup and stage-end entries of the play step.
void InstallContactPasses(cStagePasses& passes);

// The hero takes an item object (placed, carried, or built for the moment):
// its pickup icon, sound and effect list. 0 when there is no item to take
// (missing, no graphic, never taken, not active); else the effect list's
// result (1 the stage ends, 2 the hero has died).
int ApplyItemToHero(cItemObj* item, cHero& hero);

// The item definition of a palette reference (kind 1 common, 2 stage); null
// for kind 0, an index out of range or an entry not in use.
const cEdItem* PaletteItem(int kind, int index);
