// The menu scenes' entries of stage play, empty until they install them.
#include "game/stage/stage_links.h"

namespace {
cMenuLinks s_Links;
}  // namespace

// Replaces the whole set, so an entry left null in the new one falls back to its default below.
void SetMenuLinks(const cMenuLinks& links) { s_Links = links; }

void MenuSe(int n) {
  if (s_Links.lpfnPlaySe) s_Links.lpfnPlaySe(n);
}

int RankingEntryKind() { return s_Links.lpfnRankingEntryKind ? s_Links.lpfnRankingEntryKind() : 0; }

// A missing entry and an entry that returns null both give an empty string, so callers need no
// null test.
const char* RankingEntryName() {
  const char* name = s_Links.lpfnRankingEntryName ? s_Links.lpfnRankingEntryName() : nullptr;
  return name ? name : "";
}

void InsertRanking(int kind, const char* name, int value) {
  if (s_Links.lpfnInsertRankingResult) s_Links.lpfnInsertRankingResult(kind, name, value);
}

// Without an entry nothing is saved and the result is 0.
int SaveRankingOfStage(int recordKind, const cSaveData& progress) {
  return s_Links.lpfnSaveStageRanking ? s_Links.lpfnSaveStageRanking(recordKind, progress) : 0;
}
