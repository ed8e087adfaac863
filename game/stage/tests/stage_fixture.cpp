#include "game/stage/tests/stage_fixture.h"

#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "foundation/record.h"
#include "game/objects/input.h"
#include "game/shell/game_globals.h"
#include "game/shell/save_data.h"
#include "game/shell/startup_tables.h"
#include "game/stage/stage_load.h"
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

cStage MakeStage(int w, int h, int hx, int hy) {
  cStage s;
  s.m_BlockGrid.clear();
  s.m_CharaGrid.clear();
  s.m_ItemGrid.clear();
  s.m_Width = w;
  s.m_Height = h;
  s.m_PixelWidth = w * 32;
  s.m_PixelHeight = h * 32;
  s.m_Gravity = 0;
  s.m_HitLevel = 1;
  s.SetHitLevel(1);
  s.m_RankItems.assign(kRankItemCount, 0);
  s.m_AutoVanish.resize(5);
  cEdChara hero;
  hero.m_GraphicNo = 1;
  hero.m_Operator = 0;
  hero.m_X = static_cast<int16_t>(hx);
  hero.m_Y = static_cast<int16_t>(hy);
  hero.m_ItemOrdinal = -1;
  s.m_CharaGrid.push_back(hero);
  return s;
}

cEdChara& PlaceEnemy(cStage& stage, int x, int y) {
  cEdChara c;
  c.m_GraphicNo = 2;
  c.m_Operator = 1;
  c.m_X = static_cast<int16_t>(x);
  c.m_Y = static_cast<int16_t>(y);
  c.m_ItemOrdinal = -1;
  stage.m_CharaGrid.push_back(c);
  return stage.m_CharaGrid.back();
}

void UseStage(const cStage& stage) {
  g_Stage = stage;
  CopyStageSettings(g_Stage, g_StageSnapshot);
}

int WriteStageFile(cStage& stage, const std::string& path, uint32_t version) {
  const uint32_t saved = g_dwDataVersion;
  g_dwDataVersion = version;
  FILE* fp = CreateDataFile(path.c_str());
  g_dwDataVersion = saved;
  if (!fp) return 0;
  stage.SaveForPlay(fp);
  fclose(fp);
  return 1;
}
