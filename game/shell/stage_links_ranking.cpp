// The options' and the rankings' part of what stage play links to
// (stage_links.h): the ranking entry of a cleared stage.
#include "game/shell/option_data.h"
#include "game/shell/ranking.h"
#include "game/shell/save_data.h"
#include "game/stage/stage_links.h"

int GetRankingEntryKind() { return g_OptionData.m_nRankingEntryKind; }
const char* GetRankingEntryName() { return g_OptionData.m_strRankingName.c_str(); }

void InsertRankingResult(int kind, const char* name, int value) {
  if (kind < 0 || static_cast<size_t>(kind) >= g_Ranking.m_Tables.size()) return;
  g_Ranking.m_Tables.At(kind).Insert(name, value);
}

int SaveStageRanking(int recordKind, const cSaveData& progress) {
  return SaveRanking(g_Ranking, recordKind, progress.m_strStage.c_str(), progress.m_bVariation,
                     progress.m_nVariationVar, progress.m_nVariationValue);
}
