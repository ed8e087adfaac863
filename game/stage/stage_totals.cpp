// The totals of a cleared stage: the play's running totals, extra lives for
// every step of score crossed, and where the results would rank.
#include <algorithm>

#include "datamodel/system_data.h"
#include "game/objects/cmd_hooks.h"
#include "game/shell/game_globals.h"
#include "game/shell/ranking.h"
#include "game/shell/save_data.h"
#include "game/stage/msg_window_list.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"

namespace {
enum { SE_STAGE_CLEAR = 14, SE_EXTRA_LIFE = 15 };
constexpr int kMaxLives = 99;
}  // namespace

void cStageScene::EndStageTotals() {
  MenuSe(SE_STAGE_CLEAR);
  AddStageTotals();
  m_bRankRegistered = 0;
  m_bNewRecord = 0;
  std::fill(m_vRankPos.begin(), m_vRankPos.end(), -1);
  if (!g_bTestPlay && !(IsRankingOn() && IsLastStage(m_nNextStageNo))) return;
  const cSaveData& p = g_Progress;
  const int32_t values[kRankingKinds] = {p.m_nTotalScore, p.m_nTotalTime, p.m_nTotalClearTime, p.m_nTotalHp,
                                         p.m_nTotalSp};
  for (int i = 0; i < kRankingKinds; ++i) m_vRankValue.At(i) = values[i];
  if (g_bStartedByEditor) return;
  const cRankSetting& kinds = g_SystemData.m_Rankings.At(GetRecordKind());
  bool ranked = false;
  for (int i = 0; i < kRankingKinds; ++i) ranked = ranked || (kinds.m_Items.At(i) && g_Stage.m_RankItems.At(i));
  // A ranking whose file could not be read takes no entry (the player is
  // told): its file is never written over.
  if (ranked && !RankingTakesEntries(g_Ranking)) return;
  for (int i = 0; i < kRankingKinds; ++i) {
    if (!kinds.m_Items.At(i) || !g_Stage.m_RankItems.At(i)) continue;
    m_vRankPos.At(i) = g_Ranking.m_Tables.At(i).FindRank(values[i]);
    if (m_vRankPos.At(i) != -1) m_bNewRecord = 1;
  }
}

void cStageScene::AddStageTotals() {
  cSaveData& p = g_Progress;
  const int32_t old = p.m_nTotalScore;
  p.m_nTotalScore += p.m_nStageScore;
  if (!m_bNoTimeLimit) p.m_nTotalTime += m_nTimeLeft;
  p.m_nTotalClearTime += m_nPlayTime;
  const cHero& hero = Player.At(P1);
  p.m_nTotalHp += hero.m_nHp;
  p.m_nTotalSp += hero.m_nSp;

  const int32_t step = g_SystemData.m_ScorePerLife;
  if (p.m_nRestLives == kInfiniteLives || !g_SystemData.m_ClearBonusLife || step == 0) return;
  for (int32_t k = p.m_nTotalScore / step - old / step; k > 0; --k) {
    p.m_nRestLives = std::min(p.m_nRestLives + 1, kMaxLives);
    MenuSe(SE_EXTRA_LIFE);
    ShowExtraLifeIcon();
    // The next display's job waits itself while the application is inactive.
    if (m_bQuit) {
      CloseMainWindow(CLOSE_POST);
      return;
    }
  }
}
