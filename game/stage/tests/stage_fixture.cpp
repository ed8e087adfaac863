#include "game/stage/tests/stage_fixture.h"

#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "foundation/record.h"
#include "game/objects/input.h"
#include "game/shell/game_globals.h"
#include "game/shell/save_data.h"
#include "game/shell/startup_tables.h"
#include "game/stage/stage_load.h"
#include "game/stage/stage_snapshot.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_scene.h"

void ResetPlayGlobals() {
  g_Stage = cStage();
  g_StageSnapshot = cStage();
  g_Progress = cSaveData();
  g_Progress.m_vCommonVar.assign(kCommonVarCount, 0);
  g_SystemData = cSystemData();
  Database.m_AnimeSet.resize(1);
  BuildStartupTables(Database);
  SetStagePasses(cStagePasses());
  g_Inputs.assign(1, cInput());
  g_CharaList.clear();
  g_ItemList.clear();
  Player.clear();
  g_SceneManager.m_nPlayMode = 3;
  g_SceneManager.m_nRecordKind = RECORD_FREE;
  g_bTestPlay = 1;
  g_bStartedByEditor = 1;
}

void UseStage(const cStage& stage) {
  g_Stage = stage;
  TakeStageSnapshot(g_Stage, g_StageSnapshot);
}
