// The menu scenes' entries of stage play (stage_links.h): the menu sounds, the
// options' ranking entry and the rankings of the stage being played.
#include "game/shell/option_data.h"
#include "game/shell/ranking.h"
#include "game/shell/save_data.h"
#include "game/shell/scene.h"
#include "game/shell/shell_hooks.h"
#include "game/shell/shell_requests.h"
#include "game/shell/title_scene.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_scene.h"

cString* NameEntryTarget() {
  if (g_SceneManager.m_nPlayMode == TITLE_OPTIONS) return &g_OptionData.m_strRankingName;
  return g_lpStageScene ? &g_lpStageScene->m_strRankName : nullptr;
}

void InstallMenuLinks() {
  cMenuLinks links;
  links.lpfnPlaySe = SendPlaySe;
  links.lpfnRankingEntryKind = [] { return g_OptionData.m_nRankingEntryKind; };
  links.lpfnRankingEntryName = [] { return g_OptionData.m_strRankingName.c_str(); };
  links.lpfnInsertRankingResult = [](int kind, const char* name, int value) {
    // A ranking whose file could not be read takes no entry.
    if (!g_Ranking.m_strUnread.empty() || kind < 0 || static_cast<size_t>(kind) >= g_Ranking.m_Tables.size()) return;
    g_Ranking.m_Tables.At(kind).Insert(name, value);
  };
  links.lpfnSaveStageRanking = [](int recordKind, const cSaveData& progress) {
    return SaveRanking(g_Ranking, recordKind, progress.m_strStage.c_str(), progress.m_bVariation,
                       progress.m_nVariationVar, progress.m_nVariationValue);
  };
  SetMenuLinks(links);
}
