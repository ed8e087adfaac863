// The summon commands' volleys: the scene's object creation at each point of
// the formation of the command's shot record. Summons take the formation's
// points only: their speed, angles and clones play no part.
#include "datamodel/globals.h"
#include "datamodel/shot.h"
#include "game/objects/play_hooks.h"
#include "game/stage/shot_formation.h"
#include "game/stage/stage_scene.h"

namespace {

// The user's screen box is refreshed and the formation runs once.
template <class Place>
void RunSummon(cChara& user, const cEdShot& shot, int w, int h, Place place) {
  user.RefreshScreenRect();
  SHOTSPAWN spawn = SummonSpawn(user, shot, w, h);
  RunShotFormation(user, shot, spawn, [&](const SHOTSPAWN& s) { place(s.nX, s.nY); });
}

// The summoned definition of the record's palette; null past the end.
template <class T>
const T* Definition(const cCheckedVector<T>& stage, const cCheckedVector<T>& common, const cEdShot& shot) {
  const cCheckedVector<T>& list = shot.m_SummonPalette == 1 ? stage : common;
  const int index = shot.m_SummonEntry;
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void SummonBlocks(cChara& user, cCmdRun&, const cEdShot& shot) {
  cStageScene* scene = g_lpStageScene;
  const cEdBlock* def = Definition(g_Stage.m_PalBlocks, CommonPalette.m_Blocks, shot);
  if (!scene || !def) return;
  if (shot.m_BlockSummonType == 2) scene->m_vToggledCells.clear();
  RunSummon(user, shot, 32, 32, [&](int x, int y) { scene->SummonBlock(x, y, shot, *def); });
}

void SummonCharas(cChara& user, cCmdRun&, const cEdShot& shot) {
  cStageScene* scene = g_lpStageScene;
  const cEdChara* def = Definition(g_Stage.m_PalCharas, CommonPalette.m_Charas, shot);
  if (!scene || !def || def->m_Operator != 1) return;
  const int facing = shot.m_ReverseFacing ? !user.m_bRight : user.m_bRight ? 1 : 0;
  const int faction = shot.m_FactionMode == 1 ? user.m_nFaction : shot.m_FactionMode == 2 ? shot.m_Faction : def->m_Faction;
  const int size = 32 * def->m_Giant;
  RunSummon(user, shot, size, size, [&](int x, int y) {
    scene->SummonChara(g_CharaList, x, y, faction, facing, shot, *def, scene->m_nNextCharaId, &user);
  });
}

void SummonItems(cChara& user, cCmdRun&, const cEdShot& shot) {
  cStageScene* scene = g_lpStageScene;
  const cEdItem* def = Definition(g_Stage.m_PalItems, CommonPalette.m_Items, shot);
  if (!scene || !def) return;
  const int size = 32 * def->m_Giant;
  RunSummon(user, shot, size, size, [&](int x, int y) {
    scene->SummonItem(g_ItemList, x, y, shot, *def, scene->m_nNextItemId);
  });
}
