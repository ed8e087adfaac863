/*
 * Decides where play goes after a clear and records what the clear earned. In story, challenge and
 * free runs AdvanceAfterClear first tries LoadNextStage, which gets its file from NextStagePath;
 * when that fails, the run counts as finished and the mode decides what is stored and which scene
 * follows. RegisterRanking is a separate path: it takes the places and values left in m_vRankPos
 * and m_vRankValue and writes them into the rankings. Both paths read and change the shared
 * g_Progress.
 */
#include "game/stage/stage_progress.h"

#include <algorithm>
#include <string>

#include "datamodel/project_paths.h"
#include "datamodel/system_data.h"
#include "datamodel/world_map.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "game/shell/save_data.h"
#include "game/stage/key_log.h"
#include "game/stage/stage_links.h"
#include "media/menu_cursor.h"

namespace {

constexpr int kRankKinds = 5;
enum { SE_RANKING_ENTRY = 16 };

}  // namespace

cStageProgress::cStageProgress() : m_vRankPos(kRankKinds, -1), m_vRankValue(kRankKinds, 0) {}

int cStageProgress::NextStagePath(cString& result, int n) {
  result.clear();
  if (!g_Progress.m_bStageRun || m_nNextStageNo == 0) return 0;
  // Both names end in the "." that stands for the extension.
  const std::string& extension = FileExtensions[kExtStage];
  std::string path;
  if (!m_strNextStage.empty()) {
    path = m_strNextStage.substr(0, m_strNextStage.size() - 1) + "." + extension;
  } else {
    const std::string& stage = g_Progress.m_strStage;
    // With m_strStage "a." and n 2 this gives "a-2." plus the extension. The empty test keeps
    // size() - 1 from wrapping around.
    path = stage.substr(0, stage.empty() ? 0 : stage.size() - 1) + "-" + std::to_string(n) + "." + extension;
  }
  // Room for "_nnn" of the version within a 260-byte path.
  if (path.size() + 4 >= static_cast<size_t>(kMaxPath)) {
    ErrorBoxF("ステージファイル名が長すぎます！\n%s", path.c_str());
    return 0;
  }
  std::string found;
  if (!FindNewestNumberedFile(found, path.c_str(), extension.c_str())) return 0;
  result = found;
  return 1;
}

int cStageProgress::IsLastStage(int n) {
  cString path;
  return NextStagePath(path, n) ? 0 : 1;
}

bool cStageProgress::LoadNextStage() {
  if (!g_Progress.m_bStageRun || m_nNextStageNo == 0) return false;
  // Set before the file is looked for, so a failed attempt leaves it changed; AdvanceAfterClear
  // keeps the old number in stageNo to put it back.
  g_Progress.m_nStageNo = m_nNextStageNo;
  cString path;
  if (!NextStagePath(path, m_nNextStageNo)) return false;
  if (!LoadStageForPlay(path.c_str(), 0, &g_StageSnapshot)) return false;
  g_KeyLog.Reset();
  g_KeyLogPrev.Reset();
  return true;
}

int cStageProgress::AdvanceAfterClear() {
  if (g_Stage.m_StockOut) StoreHeroStocks();
  cSaveData& p = g_Progress;
  const int32_t stageNo = p.m_nStageNo;
  switch (GetPlayMode()) {
    case PLAYMODE_NEWSTORY:
    case PLAYMODE_STORY: {
      if (LoadNextStage()) return CLEAR_TO_STAGE;
      p.m_vWorldCleared.At(p.m_nWorldNo) = 1;
      p.RecordStageClear(p.m_strStage.c_str(), p.m_strStageKey.c_str(), p.m_bVariation, p.m_nVariationVar,
                         p.m_nVariationValue, p.m_nTotalScore);
      const int gameClear = p.m_pPage ? p.m_pPage->m_GameClear : 0;
      if (gameClear == 2) {
        g_MenuCursor.m_lpCur->nRow = GetPlayMode();
        return CLEAR_TO_TITLE;
      }
      if (gameClear == 1) p.CountGameClear();
      p.m_nStageNo = stageNo;
      return CLEAR_TO_WORLDMAP;
    }
    case PLAYMODE_CHALLENGE: {
      if (LoadNextStage()) return CLEAR_TO_STAGE;
      cChallengeWorld& world = p.m_vChallengeWorlds.At(p.m_nWorldNo - 1);
      world.m_bCleared = 1;
      if (p.m_nTotalScore > world.m_nBest) {
        // Adding just the gain keeps m_nScoreSum in step with the best scores: a best of 300
        // beaten by 500 adds 200.
        p.m_nScoreSum += p.m_nTotalScore - world.m_nBest;
        world.m_nBest = p.m_nTotalScore;
      }
      // Clearing world 3 with 3 reached moves the mark to 4, capped at m_ChallengeWorlds; clearing
      // world 2 again leaves it alone.
      if (p.m_nWorldNo >= p.m_nChallengeReached)
        p.m_nChallengeReached = std::min(p.m_nWorldNo + 1, g_SystemData.m_ChallengeWorlds);
      p.SaveChallenge();
      p.m_nStageNo = stageNo;
      return CLEAR_TO_CHALLENGE;
    }
    case PLAYMODE_FREE:
      if (!p.m_bStageRun || g_bTestPlay) {
        // The single stage is played again, from its own start position.
        p.m_bStartOverride = 0;
        return CLEAR_TO_STAGE;
      }
      if (LoadNextStage()) return CLEAR_TO_STAGE;
      p.m_nStageNo = stageNo;
      return CLEAR_TO_TITLE;
    case PLAYMODE_REPLAY:
      p.RestoreStageStart(1);
      return CLEAR_TO_STAGE;
    default:
      return CLEAR_TO_CHALLENGE;
  }
}

void cStageProgress::RegisterRanking() {
  // m_bRankRegistered, set near the end, turns repeated calls into no-ops; StepClear calls this on
  // each frame its key is held.
  if (!IsRankingOn() || !m_bNewRecord || m_bRankRegistered) return;
  const int kind = RankingEntryKind();
  if (kind == 1 || kind == 3) {
    m_strRankName = RankingEntryName();
  } else {
    m_strRankName = g_Progress.m_strLastName;
    RequestWindowService(SERVICE_NAME_ENTRY, 0);
    // The name as the dialog left it becomes the one offered next time.
    g_Progress.m_strLastName = m_strRankName;
  }
  MenuSe(SE_RANKING_ENTRY);
  for (int i = 0; i < kRankKinds; ++i)
    if (m_vRankPos.At(i) != -1) InsertRanking(i, m_strRankName.c_str(), m_vRankValue.At(i));
  SaveRankingOfStage(GetRecordKind(), g_Progress);
  m_bRankRegistered = 1;
  ShowRegisteredNotice();
}
