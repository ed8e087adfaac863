#include "game/stage/stage_snapshot.h"

void TakeStageSnapshot(const cStage& stage, cStage& snapshot) {
  snapshot.cSerialRecord::CopyFrom(stage);
  snapshot.m_RankItems = stage.m_RankItems;
  snapshot.m_AutoVanish = stage.m_AutoVanish;
  snapshot.m_Backs = stage.m_Backs;
  snapshot.m_VarNames = stage.m_VarNames;
  snapshot.m_BlockGrid.clear();
  snapshot.m_CharaGrid.clear();
  snapshot.m_ItemGrid.clear();
  snapshot.m_PalBlocks.clear();
  snapshot.m_PalCharas.clear();
  snapshot.m_PalItems.clear();
}
