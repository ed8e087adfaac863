/*
 * Puts the play globals into a known state and prepares the data that the stage tests run on.
 * ResetPlayGlobals comes first, since it empties g_Stage and its snapshot, which UseStage then
 * fills together. WatchTriggers gives a character flows that TriggerFired later looks up by
 * timing.
 */
#include "game/stage/tests/stage_fixture.h"

#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "foundation/record.h"
#include "game/objects/chara.h"
#include "game/objects/flow_run.h"
#include "game/objects/input.h"
#include "game/shell/game_globals.h"
#include "game/shell/save_data.h"
#include "game/shell/startup_tables.h"
#include "game/stage/scr_effect.h"
#include "game/stage/stage_load.h"
#include "game/stage/stage_snapshot.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_scene.h"

void ResetPlayGlobals() {
  g_Stage = cStage();
  g_StageSnapshot = cStage();
  g_Progress = cSaveData();
  // Sized after g_Progress is replaced, as that assignment would discard an earlier sizing.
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

void WatchTriggers(cChara& c, std::initializer_list<int> timings) {
  c.m_Data.m_Flows.clear();
  for (int t : timings) {
    cEdFlow f;
    f.m_Timing = static_cast<decltype(f.m_Timing)>(t);
    c.m_Data.m_Flows.push_back(f);
  }
  c.SetFlows(c.m_Data.m_Flows, 0, 0);
}

int TriggerFired(const cChara& c, int timing) {
  for (const cFlowRun& f : c.m_vFlow)
    if (f.m_lpFlow->m_Timing == timing && f.m_bFiredThisFrame) return 1;
  return 0;
}

void UseScrEffect(int kind, const std::vector<int>& params) {
  Database.m_ScrEffect.assign(2, cDbScrEffect());
  Database.m_ScrEffect.At(0).m_Kind = 0;
  Database.m_ScrEffect.At(1).m_Kind = kind;
  // Parameters past the fifth are dropped.
  for (size_t i = 0; i < params.size() && i < 5; ++i) Database.m_ScrEffect.At(1).m_Param[i] = params[i];
  Database.MakeWorkCopies();
  BuildScrEffectStates(g_ScrEffectStates, g_ScrEffectStatesRev);
}

cStage FallingStage() {
  cStage s = MakeStage(20, 15, 3, 13);
  // MakeStage leaves gravity at 0 and adds no blocks, so the hero needs this to fall.
  s.m_Gravity = 1.0;
  return s;
}

std::vector<cHeadlessInput> RetryMenuKeys(int down) {
  std::vector<cHeadlessInput> keys(kRetryMenuFrame);
  for (int i = 0; i < down; ++i) {
    keys.push_back({INPUT_DOWN, 0});
    // The empty entry lets go of Down, so the next one counts as a new press.
    keys.push_back({});
  }
  keys.push_back({0, 1});
  // With down = 2 the list ends up with 300 + 4 + 1 + 120 = 425 entries, Z at index 304.
  keys.resize(keys.size() + 120);
  return keys;
}
