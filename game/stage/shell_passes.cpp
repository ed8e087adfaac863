/*
 * Connects the shell's ranking, palette, music and free-play start functions to the callback slots
 * of cStagePasses. InstallShellPasses assigns the slots it names and leaves the rest as they are.
 * Where a slot's signature differs from the shell function, a small adapter supplies the other
 * arguments from g_Progress, BackBuffer or the scene's m_vRankPos.
 */
#include "game/stage/shell_passes.h"

#include "game/objects/status_ops.h"
#include "game/shell/new_game.h"
#include "game/shell/ranking.h"
#include "game/shell/save_data.h"
#include "game/shell/scene.h"
#include "game/shell/shell_requests.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "media/draw_base.h"

namespace {

void LoadStageRanking() {
  const cSaveData& p = g_Progress;
  LoadRanking(g_Ranking, GetRecordKind(), p.m_strStage.c_str(), p.m_bVariation, p.m_nVariationVar,
              p.m_nVariationValue);
}

void DrawClearRanking(cStageScene& scene, int x, int y) {
  int ranks[5];
  // Kinds beyond the end of m_vRankPos get -1: two entries give two positions and three times -1.
  for (int k = 0; k < 5; ++k)
    ranks[k] = static_cast<size_t>(k) < scene.m_vRankPos.size() ? scene.m_vRankPos[static_cast<size_t>(k)] : -1;
  DrawStageResult(&BackBuffer, x, y, ranks);
}

void DrawRankingTable(cStageScene& scene, int kind, int x, int y) {
  // The sign is tested before the cast, which would turn a negative kind into a huge index.
  const int row =
      kind >= 0 && static_cast<size_t>(kind) < scene.m_vRankPos.size() ? scene.m_vRankPos[static_cast<size_t>(kind)] : -1;
  DrawRanking(g_Ranking, &BackBuffer, x, y, kind, row);
}

int RestartFreeStage(const char* path) { return StartFromStageFile(path, 0); }

}  // namespace

void InstallShellPasses(cStagePasses& p) {
  p.lpfnStatusCond = TestStatusCond;
  p.lpfnLoadStageRanking = LoadStageRanking;
  p.lpfnDrawClearRanking = DrawClearRanking;
  p.lpfnDrawRankingTable = DrawRankingTable;
  p.lpfnRestartFreeStage = RestartFreeStage;
  p.lpfnAnimatePalette = AnimatePalette;
  p.lpfnRestorePalette = RestoreScreenPalette;
  p.lpfnPlayStageMusic = SendPlayStageBgm;
}
