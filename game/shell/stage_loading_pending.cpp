// Stage loading as Game.exe needs it until the stage scene joins: the stage
// file is loaded into g_Stage with its snapshot on the calling thread, the
// path kept for the progress record and the rankings, and no stage result
// exists yet. The stage scene replaces this file with its own definitions of
// the stage loading group of shell_requests.h, LoadStageForPlay and
// SetCurrentStagePath of game/stage/stage_links.h, and ProgressResultValue
// (its results of the cleared stage).
#include <string>

#include "datamodel/stage_file.h"
#include "game/shell/game_globals.h"
#include "game/shell/progress_access.h"
#include "game/shell/shell_requests.h"
#include "game/stage/stage_links.h"

namespace {
std::string s_strLoadedStage;
}  // namespace

int LoadStageForPlay(const char* path, int newest, cStage* snapshot) {
  if (!LoadStageFileInto(g_Stage, path, newest, nullptr)) return 0;
  if (snapshot) *snapshot = g_Stage;
  s_strLoadedStage = path;
  return 1;
}
int LoadStageForPlay(const char* path, int newest) { return LoadStageForPlay(path, newest, &g_StageSnapshot); }
void SetCurrentStagePath(const char* path) { s_strLoadedStage = path ? path : ""; }
const char* LoadedStagePath() { return s_strLoadedStage.c_str(); }
int StageRecordsRankKind(int kind) { return g_Stage.m_RankItems.At(kind); }
int ProgressResultValue(int) { return 0; }
