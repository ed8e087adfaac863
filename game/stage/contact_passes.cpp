// The play step's entries for contacts, deaths, pickup and the stage end,
// and the database sounds they play.
#include "game/stage/contact_passes.h"

#include "game/shell/menu_cmd.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"

void InstallContactPasses(cStagePasses& p) {
  // Touching block characters; their death result is the hero's "Dead 6".
  p.lpfnHeroContacts = [](cHero& hero) { return StageScene()->ResolveBlockCharas(hero, g_CharaList); };
  p.lpfnCharaContacts = [](cStageChara& c) { return StageScene()->ResolveBlockCharas(c, g_CharaList); };
  p.lpfnCharaDeath = [](cStageChara& c) { return StageScene()->OnCharaDeath(c, g_CharaList); };
  p.lpfnHpDeathCheck = [] { return StageScene()->SweepDeaths(); };
  p.lpfnHeroVersusObjects = [](cHero&) { return StageScene()->ResolveContacts(g_CharaList); };
  p.lpfnItemPickup = [](cHero& hero) { return StageScene()->PickUpItems(hero); };
  p.lpfnGiveItem = [](cHero& hero, cItemObj& item) { return ApplyItemToHero(&item, hero); };
  p.lpfnStageEnd = [](cStageScene& scene) { scene.EndStageTotals(); };
  p.lpfnPlayDbSe = [](int n) { PlayDbSe(static_cast<int16_t>(n)); };
}
