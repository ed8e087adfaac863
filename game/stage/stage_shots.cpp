// The scene's side of shots and swords: its shot list and faction index, the
// shot and sword commands' entries, and the passes that move, test and draw
// the shots.
#include <algorithm>
#include <iterator>
#include <vector>

#include "datamodel/command.h"
#include "game/objects/cmd_hooks.h"
#include "game/stage/shot_formation.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/stage_shots.h"

// The index holds pointers to the list's own nodes, which std::list never moves, so an entry stays
// good until EraseShot takes it out. m_nFaction picks the group here and again on removal, so
// changing it in between would leave a dangling pointer behind.
cShot& cStageScene::AddShot(const cShot& shot) {
  m_ShotList.push_back(shot);
  cShot& stored = m_ShotList.back();
  m_vShotGroupIndex.At(stored.m_nFaction).push_back(&stored);
  return stored;
}

// The index entry goes first, because the faction and the address are read from the node that the
// list erase destroys.
std::list<cShot>::iterator cStageScene::EraseShot(std::list<cShot>::iterator it) {
  std::list<cShot*>& group = m_vShotGroupIndex.At(it->m_nFaction);
  const auto entry = std::find(group.begin(), group.end(), &*it);
  if (entry != group.end()) group.erase(entry);
  return m_ShotList.erase(it);
}

cChara* FindCharaBySerial(int serial) {
  for (cHero& hero : Player)
    if (hero.m_nSerial == serial) return &hero;
  for (cStageChara& c : g_CharaList)
    if (c.m_nSerial == serial) return &c;
  return nullptr;
}

void SceneFireShots(cChara& user, cCmdRun& rc, const cEdShot& shot) { FireShots(user, rc, shot); }

// The sword is built locally, but its owner is linked only through the stored copy, since the
// local one ends with this call.
void SceneAddSword(cChara& owner, const cEdCommand& command, int width, int height) {
  cStageScene* scene = g_lpStageScene;
  const cEdShot* record = command.GetShot();
  if (!scene || !record) return;
  SHOTSPAWN spawn;
  spawn.nW = width;
  spawn.nH = height;
  cShot sword;
  sword.Init(scene->m_nNextShotId, owner, kCmdKindSword, *record, spawn);
  cShot& stored = scene->AddShot(sword);
  ++scene->m_nNextShotId;
  stored.m_lpTarget = nullptr;
  stored.LinkOwner();
}

int ShotIsActive(const cShot& shot) { return shot.m_bActive; }

// Returns 1 only when the shot was really destroyed; the reference is then dead. During the
// contact pass the shot is just marked spent and 0 comes back, so the lists being walked keep
// their nodes.
int SceneRemoveShot(cShot& shot) {
  cStageScene* scene = g_lpStageScene;
  if (!scene) return 0;
  if (scene->m_bInContactPass) {
    shot.m_bSpent = 1;
    return 0;
  }
  for (auto it = scene->m_ShotList.begin(); it != scene->m_ShotList.end(); ++it) {
    if (&*it != &shot) continue;
    scene->EraseShot(it);
    return 1;
  }
  return 0;
}

void SceneRemoveFactionShots(int faction, int onScreenOnly) {
  cStageScene* scene = g_lpStageScene;
  if (!scene) return;
  // Collected first, because SceneRemoveShot can erase entries from the very group list this loop
  // walks.
  std::vector<cShot*> leaving;
  for (cShot* s : scene->m_vShotGroupIndex.At(faction))
    if (s && s->m_bActive && (!onScreenOnly || s->m_bOnScreen)) leaving.push_back(s);
  for (cShot* s : leaving) SceneRemoveShot(*s);
}

namespace {
int ShotUpdatePass(cShot& shot) { return shot.Update(); }
void ShotMovePass(cShot& shot) {
  shot.MoveY();
  shot.MoveX();
}
int ShotHitsBlockPass(cShot& shot) { return shot.HitsBlock(); }
void DrawShotPass(cShot& shot, int freeze) { shot.Draw(&BackBuffer, freeze); }
}  // namespace

void InstallShotPasses(cStagePasses& passes) {
  passes.lpfnShotUpdate = ShotUpdatePass;
  passes.lpfnShotMove = ShotMovePass;
  passes.lpfnShotHitsBlock = ShotHitsBlockPass;
  passes.lpfnDrawShot = DrawShotPass;
}
