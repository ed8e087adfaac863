// What the command handlers reach of the parts of stage play that are not in
// the game yet: effects, pictures, screen effects, shots,
// swords and the hero's own operations. Each does the least that keeps play
// consistent, on the scene's own lists where it has them; the part named in
// its comment moves it to its real owner. Nothing here draws or plays.
#include <algorithm>
#include <iterator>
#include <vector>

#include "game/objects/cmd_hooks.h"
#include "game/stage/stage_scene.h"

namespace {

std::list<cShot>::iterator ShotNode(cStageScene& scene, const cShot& shot) {
  for (auto it = scene.m_ShotList.begin(); it != scene.m_ShotList.end(); ++it)
    if (&*it == &shot) return it;
  return scene.m_ShotList.end();
}
}  // namespace

// ---- Screen effects ------------------------------------------------------------------------


// ---- Shots and swords ----------------------------------------------------------------------

// Replaced by the shot formations (FireShots): no shot is fired.
void SceneFireShots(cChara&, cCmdRun&, const cEdShot&) {}
// Replaced by the swords (cShot::Init of kind 12 and AddShot): no sword appears.
void SceneAddSword(cChara&, const cEdCommand&, int, int) {}
int ShotIsActive(const cShot& shot) { return shot.m_bActive; }
// Replaced by the shot code, which flags the shots it is walking instead of
// erasing them; until shots fly no command runs while the scene walks them.
int SceneRemoveShot(cShot& shot) {
  if (!g_lpStageScene) return 0;
  // The contact pass walks the shot lists: it drops spent shots itself.
  if (g_lpStageScene->m_bInContactPass) {
    shot.m_bSpent = 1;
    return 1;
  }
  const auto it = ShotNode(*g_lpStageScene, shot);
  if (it == g_lpStageScene->m_ShotList.end()) return 0;
  g_lpStageScene->EraseShot(it);
  return 1;
}
void SceneRemoveFactionShots(int faction, int onScreenOnly) {
  if (!g_lpStageScene) return;
  std::vector<cShot*> leaving;
  for (cShot* s : g_lpStageScene->m_vShotGroupIndex.At(faction))
    if (s && s->m_bActive && (!onScreenOnly || s->m_bOnScreen)) leaving.push_back(s);
  for (cShot* s : leaving) SceneRemoveShot(*s);
}

// ---- Player 1's hero -----------------------------------------------------------------------

// Replaced by the hero's flight state (cHero::SetFlightState with rescale).
void HeroSetFlying(cChara&, int) {}
// Replaced by the hero's size-dependent state.
void HeroRebuildSize(cChara&) {}
