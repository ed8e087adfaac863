// Doubles of the parts the menu scenes call but do not own: the main
// window's services, input, stage loading, the progress record and the save
// slots. Each follows the contract its declaration states, as simply as a
// test can check against. Every test and fuzz target of the shell links
// them, since the scene manager brings in every scene.
#include <string>

#include "datamodel/system_data.h"
#include "foundation/text.h"
#include "foundation/win/path_win.h"
#include "game/shell/progress_access.h"
#include "game/shell/shell_requests.h"
#include "game/shell/tests/shell_double.h"

// The functions below share these two objects. A test sets fields in them to choose the answers,
// runs a scene, and then reads what the scene asked for from the lists and counters.
cFakeProgress g_FakeProgress;
cFakeShell g_FakeShell;

// ---- Main window services, input, stage loading --------------------------------------

void SendPlaySe(int n) { g_FakeShell.vSe.push_back(n); }
// Requests are kept in the order they came, repeats included, so a test can check both.
void SendPlaySystemBgm(int slot) { g_FakeShell.vBgmSlots.push_back(slot); }
void SendPlayStageBgm(int music) { g_FakeShell.vStageBgm.push_back(music); }
void RequestNameEntry() { ++g_FakeShell.nNameEntries; }
int RequestFreeStage() { return g_FakeShell.bFreeStageResult; }
int RequestLoadReplay() { return g_FakeShell.bReplayResult; }
int IsTestPlay() { return g_FakeShell.bTestPlay; }

// Each call uses up one queued pair of direction and buttons, so a test queues one pair for each
// read it expects. An empty queue reads as no input, and the first argument makes no difference.
void ReadMenuInput(int, int* dir, int* buttons) {
  *dir = 0;
  *buttons = 0;
  if (g_FakeShell.vInput.empty()) return;
  *dir = g_FakeShell.vInput.front().first;
  *buttons = g_FakeShell.vInput.front().second;
  g_FakeShell.vInput.pop_front();
}

// The path is noted before it is looked up, so failed loads can be checked too. Only an exact
// match with a loadable path succeeds; otherwise the stage loaded before stays the current one and
// the cStage is not touched in either case.
int LoadStageForPlay(const char* path, int, cStage*) {
  g_FakeShell.vStageLoads.push_back(path);
  for (const std::string& s : g_FakeShell.vLoadableStages) {
    if (s == path) {
      g_FakeShell.strLoadedStage = path;
      return 1;
    }
  }
  return 0;
}
// The pointer goes into the stored string, so it must not be kept across another successful load.
const char* CurrentStagePath() { return g_FakeShell.strLoadedStage.c_str(); }
int StageRecordsRankKind(int kind) { return g_FakeShell.nStageRankKinds[kind]; }

#ifndef _WIN32
// The native build has no shell path functions; the tests pass relative paths.
int MakeRelativePath(std::string&) { return 1; }
int MakeRelativePath(char*) { return 1; }
#endif

// ---- Progress record --------------------------------------------------------------------

namespace {
cFakeProgress& P() { return g_FakeProgress; }
// An index below 0 or past the end reads as 0, so a list that was never filled answers as not
// cleared.
int ListValue(const std::vector<int32_t>& v, int i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0;
}
}  // namespace

// These return references into g_FakeProgress, so a scene's writes land where the test reads them.
// They stay valid over ResetProgressRecord, which assigns to the same object.
int32_t& ProgressMapX() { return P().nMapX; }
int32_t& ProgressMapY() { return P().nMapY; }
int32_t& ProgressMapDir() { return P().nMapDir; }
int32_t& ProgressSavedMapX() { return P().nSavedMapX; }
int32_t& ProgressSavedMapY() { return P().nSavedMapY; }
int32_t& ProgressBackFromStage() { return P().bBackFromStage; }
int32_t& ProgressGameClears() { return P().nGameClears; }
int32_t& ProgressWorldNo() { return P().nWorldNo; }
int32_t& ProgressStageNo() { return P().nStageNo; }
int32_t& ProgressStartingLives() { return P().nLives; }
int32_t& ProgressRestLives() { return P().nRestLives; }
int32_t& ProgressScoreSum() { return P().nScoreSum; }
int32_t& ProgressStageRun() { return P().bStageRun; }
int32_t& ProgressAutoSave() { return P().bAutoSave; }
int32_t& ProgressLastSlot() { return P().nLastSlot; }
int32_t& ProgressShowRanking() { return P().bShowRanking; }
int32_t& ProgressRankingKind() { return P().nRankingKind; }
int32_t& ProgressChallengeReached() { return P().nChallengeReached; }
const std::string& ProgressStageName() { return P().strStage; }
const std::string& ProgressStageKey() { return P().strStageKey; }
int ProgressWorldCleared(int world) { return ListValue(P().vWorldCleared, world); }
int ProgressCommonVar(int n) { return ListValue(P().vCommonVar, n); }
int ProgressChallengeCleared(int w) { return ListValue(P().vChallengeCleared, w); }
int ProgressChallengeBest(int w) { return ListValue(P().vChallengeBest, w); }
int ProgressResultValue(int kind) { return P().nResultValues[kind]; }

// Builds the new record aside, because the reset count and the challenge file flag must be carried
// over from the old one before it is overwritten. Other fields fall back to their defaults,
// including the lists of saves, so a test sets those after the reset.
void ResetProgressRecord() {
  cFakeProgress fresh;
  fresh.nResets = P().nResets + 1;
  fresh.bChallengeFileExists = P().bChallengeFileExists;
  fresh.vWorldCleared.assign(1000, 0);
  // World 0 counts as cleared from the start.
  fresh.vWorldCleared[0] = 1;
  fresh.vCommonVar.assign(1001, 0);
  fresh.nLastSlot = -1;
  P() = fresh;
}
void ProgressSetChallengeWorlds(int n) {
  P().vChallengeCleared.assign(static_cast<size_t>(n), 0);
  P().vChallengeBest.assign(static_cast<size_t>(n), 0);
}

// The suffix goes before a closing dot: "w1." with variable 5 and value 2 becomes "w1_c005_2.".
// Without a variation the name stays as it is.
void AppendVariationSuffix(std::string& name, int variation, int variable, int value) {
  if (!variation) return;
  const bool dot = !name.empty() && name.back() == '.';
  if (dot) name.pop_back();
  std::string var;
  FormatNumber(&var, variable, 3, 1, 0);
  name += "_c" + var + "_" + std::to_string(value);
  if (dot) name += '.';
}

// Cuts the path down to a name that ends in a dot. "w1-1.map" is cut at its last "-1" to "w1." and
// counts as a stage run; "w1.map" also gives "w1." but is no run. A null path gives an empty name.
void ProgressSetCurrentStage(const char* path, int variation, int variable, int value) {
  std::string s = path ? path : "";
  // Cleared first, since the stage set before may have been a run.
  P().bStageRun = 0;
  P().bVariation = variation;
  P().nVariationVar = variable;
  P().nVariationValue = value;
  size_t run = std::string::npos;
  for (size_t i = s.size(); i-- > 0;)
    if (s[i] == '-' && i + 1 < s.size() && s[i + 1] == '1') {
      run = i;
      break;
    }
  if (run != std::string::npos) {
    P().bStageRun = 1;
    s = s.substr(0, run) + ".";
  } else if (size_t dot = s.rfind('.'); dot != std::string::npos) {
    s.resize(dot + 1);
  }
  P().strStage = s;
  // The key differs from the name only by the variation suffix, so it can be added only once the
  // name has been cut.
  P().strStageKey = s;
  AppendVariationSuffix(P().strStageKey, variation, variable, value);
}
// Keeps the pointer alone, so the page must live as long as the record is read.
void ProgressSetPage(const cWorldEventEntry* page) { P().lpPage = page; }
int ProgressStageBest(const char* key) {
  for (auto& c : P().vClears)
    if (c.first == key) return c.second;
  return 0;
}
void ProgressRecountScoreSum() { ++P().nRecounts; }
// Moves the shown kind over those switched on, wrapping from 4 to 0. With kinds 0, 2 and 4 on, one
// step from 2 gives 4 and two give 0. No steps keeps a kind that is on and otherwise goes to the
// next one: 1 becomes 2.
void ProgressSelectRankingKind(int recordKind, int steps) {
  const cRankSetting& r = g_SystemData.m_Rankings.At(recordKind);
  auto on = [&](int k) { return r.m_Items.At(k) != 0; };
  bool any = false;
  for (int k = 0; k < 5; ++k) any = any || on(k);
  // With no kind switched on the loops below would never end.
  if (!any) return;
  int& kind = P().nRankingKind;
  if (steps == 0) {
    while (!on(kind)) kind = (kind + 1) % 5;
    return;
  }
  for (int s = 0; s < steps; ++s) {
    do kind = (kind + 1) % 5;
    while (!on(kind));
  }
}
int ProgressLoadChallenge() {
  if (!P().bChallengeFileExists) return 0;
  P().nChallengeReached = 3;
  return 1;
}
// Only the slot number is kept; the rest of the record does not change. A failed load leaves the
// last loaded slot as it was.
int ProgressLoadFromSlot(int slot) {
  if (P().bSlotLoadFails) return 0;
  P().nLoadedSlot = slot;
  return 1;
}
// Adds one entry to each of three lists, so the same index describes the same save. A slot out of
// range is still noted but marks no slot as filled.
void ProgressSaveToSlot(int slot) {
  P().vSavedSlots.push_back(slot);
  P().vSavedAutoSave.push_back(P().bAutoSave);
  P().vSavedByItself.push_back(0);
  if (slot >= 0 && static_cast<size_t>(slot) < g_FakeShell.vSlotHasData.size())
    g_FakeShell.vSlotHasData[static_cast<size_t>(slot)] = 1;
}
void ProgressAutoSaveToSlot(int slot) {
  ProgressSaveToSlot(slot);
  // The plain save has just added a 0 here; changing that entry keeps the three lists the same
  // length.
  P().vSavedByItself.back() = 1;
}

void ScanSaveSlots() { ++g_FakeShell.nSlotScans; }
int SaveSlotCount() { return g_FakeShell.nSlots; }
int SaveSlotHasData(int slot) {
  return slot >= 0 && static_cast<size_t>(slot) < g_FakeShell.vSlotHasData.size() &&
         g_FakeShell.vSlotHasData[static_cast<size_t>(slot)];
}
void DrawSlotList(DDSURFACEDATA*, int, int, int, int) {}
