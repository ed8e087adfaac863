/*
 * Copies the settings over the target, then empties the snapshot's three grids and three palettes,
 * so nothing left from an earlier snapshot survives in them.
 */
#include "game/stage/stage_snapshot.h"

void CopyStageSettings(const cStage& from, cStage& to) {
  to.cSerialRecord::CopyFrom(from);
  to.m_RankItems = from.m_RankItems;
  to.m_AutoVanish = from.m_AutoVanish;
  to.m_Backs = from.m_Backs;
  to.m_VarNames = from.m_VarNames;
}

void TakeStageSnapshot(const cStage& stage, cStage& snapshot) {
  CopyStageSettings(stage, snapshot);
  snapshot.m_BlockGrid.clear();
  snapshot.m_CharaGrid.clear();
  snapshot.m_ItemGrid.clear();
  snapshot.m_PalBlocks.clear();
  snapshot.m_PalCharas.clear();
  snapshot.m_PalItems.clear();
}
