// Definitions of what stage_links.h declares, for the tests and fuzzers until
// the owning parts join.
#include "game/stage/tests/stage_links_double.h"

#include "foundation/file_io.h"
#include "foundation/msgbox.h"

namespace links_double {
namespace {
// Answers 1 at once, so no test waits on a box; a null text is still recorded, as an empty string.
int RecordBox(const char* text, const char*, unsigned int) {
  State().vBoxes.push_back(text ? text : "");
  return 1;
}
}  // namespace

// Built on the first call, so static initialisers elsewhere can use it whatever order they run in.
cState& State() {
  static cState s_State;
  return s_State;
}
// Assigns over the one object, so references from State() stay valid; the stage globals and menu
// links are left as they are.
void Reset() {
  State() = cState();
  SetMessageBoxHandler(RecordBox);
}
}  // namespace links_double

using links_double::State;

int32_t g_bTestPlay = 0;
cStage g_Stage;
cStage g_StageSnapshot;
cSurfaceVector g_CharaSpSurfaces;
cSurfaceInfoVector g_CharaSpInfos;
cSurfaceVector g_SwordSurfaces;
cSurfaceInfoVector g_SwordInfos;
cSurfaceVector g_EffectSurfaces;
cSurfaceInfoVector g_EffectInfos;

int GetPlayMode() { return State().nPlayMode; }
int GetRecordKind() { return State().nRecordKind; }
int IsRankingOn() { return State().bRanking; }
int IsEnglishMode() { return State().bEnglish; }

int RequestWindowService(int service, int wParam) {
  State().vServices.emplace_back(service, wParam);
  // Runs after the request is recorded and before the result is read, so it can set nServiceResult
  // for this very call.
  if (State().fnService) State().fnService(service, wParam);
  return State().nServiceResult;
}


// Only the file's existence decides: g_Stage stays unchanged, and a failed load leaves the
// snapshot alone.
int LoadStageForPlay(const char* path, int, cStage* snapshot) {
  State().vLoadedStages.push_back(path ? path : "");
  if (!FileExists(path)) return 0;
  if (snapshot) *snapshot = cStage();
  return 1;
}

void SetCurrentStagePath(const char* path) { State().strStagePath = path ? path : ""; }

// The menu entries record what play asks of them.
const bool s_bMenuLinks = [] {
  cMenuLinks links;
  links.lpfnPlaySe = [](int n) { State().vSounds.push_back(n); };
  links.lpfnRankingEntryKind = [] { return State().nRankingEntryKind; };
  // The pointer lasts only until the name changes or Reset runs.
  links.lpfnRankingEntryName = [] { return State().strRankingEntryName.c_str(); };
  links.lpfnInsertRankingResult = [](int kind, const char* name, int value) {
    State().vRankings.push_back({kind, name ? name : "", value});
  };
  links.lpfnSaveStageRanking = [](int, const cSaveData&) {
    ++State().nRankingSaves;
    return 1;
  };
  SetMenuLinks(links);
  return true;
}();
