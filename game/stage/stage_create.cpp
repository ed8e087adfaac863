// Characters, items and blocks entering the stage: from the stage's
// placements and from the summon commands. A new object that would lie
// outside the stage, or on a blocked place, is not created and uses no id.
#include <algorithm>

#include "datamodel/shot.h"
#include "datamodel/system_data.h"
#include "game/objects/play_hooks.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"

namespace {
constexpr int kCell = 32;
constexpr int kMargin = 10;

// The offset of copy `clone` of a record, x negated for a record that faces
// right and mirrors its offset.
void CloneOffset(const cEdChara& r, int clone, int facing, int& dx, int& dy) {
  dx = r.m_OffsetX + clone * r.m_OffsetXPerClone;
  dy = r.m_OffsetY + clone * r.m_OffsetYPerClone;
  if (facing == 1 && r.m_FlipOffsetX) dx = -dx;
  if (facing == 1 && r.m_FlipOffsetY) dy = -dy;
}

void MoveBox(cGameObj& o, double dx, double dy) {
  o.m_dX += dx;
  o.m_dRight += dx;
  o.m_dY += dy;
  o.m_dBottom += dy;
}

int LifeSubsteps(int tenths) { return tenths * g_Stage.m_SubSteps * 6; }

int GroupOf(const cGameObj& o) { return o.m_nFaction; }
}  // namespace

void cStageScene::CreatePlacedChara(std::list<cStageChara>& list, int cellX, int cellY, int& id,
                                    const cEdChara& record, const cItemObj* carried) {
  const cEdChara copy = record;
  for (int i = 0; i <= copy.m_CloneCount; ++i) {
    cStageChara c;
    c.Init(id, copy, carried, (cellX + kMargin) * kCell + 16, (cellY + kMargin) * kCell + 16, i, nullptr);
    c.m_nCellX = cellX;
    c.m_nCellY = cellY;
    int dx = 0, dy = 0;
    CloneOffset(copy, i, copy.m_FaceRight, dx, dy);
    MoveBox(c, dx, dy);
    if (!g_SystemData.m_CompatRelativeMove) {
      c.m_dPlaceX += dx;
      c.m_dPlaceY += dy;
    }
    if (!c.IsInArea(1)) continue;
    c.UpdateX();
    c.UpdateY();
    list.push_back(c);
    // The copy's running flows still point into the local's definition.
    list.back().RelinkFlows();
    list.back().CalcScreenRect();
    ++id;
  }
}

void cStageScene::CreatePlacedItem(std::list<cItemObj>& list, int cellX, int cellY, int& id, const cEdItem& record) {
  const cEdItem copy = record;
  cItemObj item;
  item.Init(id, copy, 0);
  item.PlaceAtCell(cellX, cellY);
  MoveBox(item, copy.m_OffsetX, copy.m_OffsetY);
  if (!item.IsInArea(1)) return;
  item.ClampX(2);
  item.ClampY(2);
  list.push_back(item);
  list.back().CalcScreenRect();
  ++id;
}

void cStageScene::SummonChara(std::list<cStageChara>& list, double x, double y, int faction, int facing,
                              const cEdShot& param, const cEdChara& definition, int& id, cChara* summoner) {
  cEdChara copy = definition;
  copy.m_FaceRight = static_cast<int8_t>(facing);
  // The editor offers the summon's faction number one value past the eight
  // factions (0..8), while the same field arranged is held to 0..7: a number
  // past the last faction stands for the last one, so that every summoned
  // character has its faction's list.
  copy.m_Faction = static_cast<int8_t>(std::clamp(faction, 0, kGroupCount - 1));
  if (param.m_NoScore) copy.m_Score = 0;
  for (int i = 0; i <= copy.m_CloneCount; ++i) {
    cStageChara c;
    c.Init(id, copy, nullptr, x + 16, y + 16, i, summoner);
    int dx = 0, dy = 0;
    CloneOffset(copy, i, copy.m_FaceRight, dx, dy);
    MoveBox(c, dx, dy);
    if (!g_SystemData.m_CompatRelativeMove) {
      c.m_dPlaceX += dx;
      c.m_dPlaceY += dy;
    }
    if (!c.IsInArea(1)) continue;
    c.UpdateX();
    c.UpdateY();
    list.push_back(c);
    cStageChara& added = list.back();
    added.RelinkFlows();
    added.CalcScreenRect();
    if (StagePasses().lpfnIsPlaceBlocked && StagePasses().lpfnIsPlaceBlocked(added)) {
      list.pop_back();
      continue;
    }
    added.InitLinks(summoner);
    if (param.m_UseRange) added.m_nLife = LifeSubsteps(param.m_Range);
    added.m_bOwnerAttack = param.m_Attack;
    added.m_nAttackFlowId = static_cast<uint8_t>(param.m_ValidFlowId);
    m_vCharaGroupIndex.At(GroupOf(added)).push_back(&added);
    ++id;
  }
}

void cStageScene::SummonItem(std::list<cItemObj>& list, double x, double y, const cEdShot& param,
                             const cEdItem& definition, int& id) {
  cItemObj item;
  item.Init(id, definition, 0);
  // The box at the spawn point as it sits in its cell.
  item.m_dX = x + item.m_nImageOfsX;
  item.m_dY = y + item.m_nImageOfsY;
  item.m_dRight = item.m_dX + item.m_nWidth - 1;
  item.m_dBottom = item.m_dY + item.m_nHeight - 1;
  MoveBox(item, definition.m_OffsetX, definition.m_OffsetY);
  if (!item.IsInArea(1)) return;
  item.ClampX(2);
  item.ClampY(2);
  // Item summons keep their life in the record's range fields, as character
  // summons do; the life fields are the shots'.
  if (param.m_UseRange) item.m_nLife = LifeSubsteps(param.m_Range);
  list.push_back(item);
  ++id;
}

int cStageScene::SummonBlock(double x, double y, const cEdShot& param, const cEdBlock& definition) {
  const int column = static_cast<int>(x + 16.5) >> 5;
  const int row = static_cast<int>(y + 16.5) >> 5;
  const int c = (row << m_ScrollX.m_nShift) + column;
  cBlockCell& cell = g_BlockGrid.At(c);
  if (g_SystemData.m_CompatBlockSummon) {
    if (cell.m_NoBlockSummon) return 1;
  } else if (cell.m_GraphicNo != 0 && cell.m_NoBlockSummon && CheckBlockCond(cell)) {
    return 1;
  }
  auto place = [&]() {
    if (!param.m_FailOnHero && !param.m_FailOnEnemy) {
      cell.Place(definition);
      BlockSummonOverlap(c, column, row, param);
      return;
    }
    const cBlockCell old = cell;
    cell.Place(definition);
    if (BlockSummonOverlap(c, column, row, param) == 1) cell = old;
  };
  switch (param.m_BlockSummonType) {
    case 1: cell.Place(EmptyBlock()); break;
    case 2:
      if (std::find(m_vToggledCells.begin(), m_vToggledCells.end(), c) != m_vToggledCells.end()) break;
      if (cell.m_GraphicNo != 0 && CheckBlockCond(cell)) cell.Place(EmptyBlock());
      else place();
      m_vToggledCells.push_back(c);
      break;
    default: place(); break;
  }
  return 0;
}

int cStageScene::BlockSummonOverlap(int index, int column, int row, const cEdShot& param) {
  const double left = column * 32.0, top = row * 32.0;
  const double right = left + 31.9, bottom = top + 31.9;
  auto overlaps = [&](const cChara& c) {
    return c.m_dX <= right && c.m_dRight >= left && c.m_dY <= bottom && c.m_dBottom >= top;
  };
  for (cHero& h : Player) {
    if (h.m_bDead) continue;
    if (BlockHitKindAt(index, h.m_nFaction) != 0 && overlaps(h)) {
      h.m_nCrushGrace = 2;
      if (param.m_FailOnHero) return 1;
    }
  }
  for (cStageChara& c : g_CharaList) {
    if (c.m_bDead || !c.m_bActive) continue;
    if (BlockHitKindAt(index, c.m_nFaction) != 0 && overlaps(c)) {
      c.m_nCrushGrace = 2;
      if (param.m_FailOnEnemy) return 1;
    }
  }
  return 0;
}
