// Doubles of the parts the menu scenes call but do not own. Each follows the
// contract its declaration states, as simply as a test can check against.
#include "game/shell/tests/shell_double.h"

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <new>

#include "datamodel/globals.h"
#include "datamodel/system_data.h"
#include "datamodel/world_map.h"
#include "foundation/checked.h"
#include "foundation/file_io.h"
#include "foundation/msgbox.h"
#include "foundation/text.h"
#include "foundation/win/path_win.h"
#include "game/shell/challenge_scene.h"
#include "game/shell/menu_scene.h"
#include "game/shell/option_data.h"
#include "game/shell/option_scene.h"
#include "game/shell/progress_access.h"
#include "game/shell/ranking.h"
#include "game/shell/shell_requests.h"
#include "game/shell/title_scene.h"
#include "game/shell/world_map_scene.h"
#include "game/shell/world_menu_scene.h"
#include "media/bgm_base.h"
#include "media/dd_fx_base.h"
#include "media/font_base.h"
#include "media/menu_cursor.h"

cFakeProgress g_FakeProgress;
cFakeShell g_FakeShell;

// ---- Main window services, input, stage loading --------------------------------------

void SendPlaySe(int n) { g_FakeShell.vSe.push_back(n); }
void SendPlaySystemBgm(int slot) { g_FakeShell.vBgmSlots.push_back(slot); }
void RequestNameEntry() { ++g_FakeShell.nNameEntries; }
int RequestFreeStage() { return g_FakeShell.bFreeStageResult; }
int RequestLoadReplay() { return g_FakeShell.bReplayResult; }
int IsTestPlay() { return g_FakeShell.bTestPlay; }
int IsEnglishMode() { return g_FakeShell.bEnglish; }

void ReadMenuInput(int, int* dir, int* buttons) {
  *dir = 0;
  *buttons = 0;
  if (g_FakeShell.vInput.empty()) return;
  *dir = g_FakeShell.vInput.front().first;
  *buttons = g_FakeShell.vInput.front().second;
  g_FakeShell.vInput.pop_front();
}

int LoadStageForPlay(const char* path, int) {
  g_FakeShell.vStageLoads.push_back(path);
  for (const std::string& s : g_FakeShell.vLoadableStages) {
    if (s == path) {
      g_FakeShell.strLoadedStage = path;
      return 1;
    }
  }
  return 0;
}
const char* LoadedStagePath() { return g_FakeShell.strLoadedStage.c_str(); }
int StageRecordsRankKind(int kind) { return g_FakeShell.nStageRankKinds[kind]; }

#ifndef _WIN32
// The native build has no shell path functions; the tests pass relative paths.
int MakeRelativePath(std::string&) { return 1; }
int MakeRelativePath(char*) { return 1; }
#endif

// ---- Progress record --------------------------------------------------------------------

namespace {
cFakeProgress& P() { return g_FakeProgress; }
int ListValue(const std::vector<int32_t>& v, int i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0;
}
}  // namespace

int32_t& ProgressMapX() { return P().nMapX; }
int32_t& ProgressMapY() { return P().nMapY; }
int32_t& ProgressMapDir() { return P().nMapDir; }
int32_t& ProgressSavedMapX() { return P().nSavedMapX; }
int32_t& ProgressSavedMapY() { return P().nSavedMapY; }
int32_t& ProgressBackFromStage() { return P().bBackFromStage; }
int32_t& ProgressGameClears() { return P().nGameClears; }
int32_t& ProgressWorldNo() { return P().nWorldNo; }
int32_t& ProgressStageNo() { return P().nStageNo; }
int32_t& ProgressLives() { return P().nLives; }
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

void ResetProgressRecord() {
  cFakeProgress fresh;
  fresh.nResets = P().nResets + 1;
  fresh.bChallengeFileExists = P().bChallengeFileExists;
  fresh.vWorldCleared.assign(1000, 0);
  fresh.vWorldCleared[0] = 1;
  fresh.vCommonVar.assign(1001, 0);
  fresh.nLastSlot = -1;
  P() = fresh;
}
void ProgressSetChallengeWorlds(int n) {
  P().vChallengeCleared.assign(static_cast<size_t>(n), 0);
  P().vChallengeBest.assign(static_cast<size_t>(n), 0);
}

void AppendVariationSuffix(std::string& name, int variation, int variable, int value) {
  if (!variation) return;
  const bool dot = !name.empty() && name.back() == '.';
  if (dot) name.pop_back();
  std::string var;
  FormatNumber(&var, variable, 3, 1, 0);
  name += "_c" + var + "_" + std::to_string(value);
  if (dot) name += '.';
}

void ProgressSetCurrentStage(const char* path, int variation, int variable, int value) {
  std::string s = path ? path : "";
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
  P().strStageKey = s;
  AppendVariationSuffix(P().strStageKey, variation, variable, value);
}
void ProgressSetPage(const cWorldEventEntry* page) { P().lpPage = page; }
int ProgressStageBest(const char* key) {
  for (auto& c : P().vClears)
    if (c.first == key) return c.second;
  return 0;
}
void ProgressRecountScoreSum() { ++P().nRecounts; }
void ProgressSelectRankingKind(int recordKind, int steps) {
  const cRankSetting& r = g_SystemData.m_Rankings.At(recordKind);
  auto on = [&](int k) { return r.m_Items.At(k) != 0; };
  bool any = false;
  for (int k = 0; k < 5; ++k) any = any || on(k);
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
void ProgressLoadFromSlot(int slot) { P().nLoadedSlot = slot; }
void ProgressSaveToSlot(int slot) {
  P().vSavedSlots.push_back(slot);
  if (slot >= 0 && static_cast<size_t>(slot) < g_FakeShell.vSlotHasData.size())
    g_FakeShell.vSlotHasData[static_cast<size_t>(slot)] = 1;
}

void ScanSaveSlots() { ++g_FakeShell.nSlotScans; }
int SaveSlotCount() { return g_FakeShell.nSlots; }
int SaveSlotHasData(int slot) {
  return slot >= 0 && static_cast<size_t>(slot) < g_FakeShell.vSlotHasData.size() &&
         g_FakeShell.vSlotHasData[static_cast<size_t>(slot)];
}
void DrawSlotList(DDSURFACEDATA*, int, int, int, int) {}

// ---- The scene base and the program's globals ---------------------------------------------

cSceneManager g_SceneManager;
cStageScene* g_lpStageScene = nullptr;
cSurfaceVector g_SceneSurfaces;
cSurfaceInfoVector g_SceneInfos;
char g_BgmOggNames[5][kOggNameSize];
char g_BgmMidiNames[5][kMidiNameSize];

void SetDefaultBgmNames() {
  static const char* const kSlotNames[5] = {"Title", "WorldMap", "Challenge", "Option", "Stage"};
  for (int i = 0; i < 5; ++i) {
    snprintf(g_BgmOggNames[i], kOggNameSize, "bgm\\%s.ogg", kSlotNames[i]);
    snprintf(g_BgmMidiNames[i], kMidiNameSize, "bgm\\%s.mid", kSlotNames[i]);
  }
}

cScene::cScene(int id) : m_nId(id) { SetSteps({}); }

void cScene::SetSteps(std::initializer_list<StepFn> ownSteps) {
  m_StepTable.clear();
  m_StepTable.push_back(&cScene::StepFadeIn);
  for (StepFn f : ownSteps) m_StepTable.push_back(f);
  m_StepTable.push_back(&cScene::StepExit);
}

void cScene::RunFrame() {
  if (m_nStep == -1) {
    Enter();
    m_nStep = 0;
  }
  StepFn step = m_StepTable.At(m_nStep);
  (this->*step)();
}

void cScene::FadeIn() {
  if (DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, g_SceneManager.m_nFadeSpeed, g_LoadedPalette, false)) m_nStep = 1;
}

void cScene::Exit() {
  if (!DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, g_SceneManager.m_nFadeSpeed, g_LoadedPalette, false)) return;
  g_SceneManager.m_nPrevScene = m_nId;
  g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
}

namespace {
// The stage scene's place: a scene that only waits.
class cWaitScene : public cScene {
 public:
  cWaitScene() : cScene(SCENE_STAGE) {}
  void FadeIn() override {}
};
}  // namespace

cScene* CreateScene(int id) {
  switch (id) {
    case SCENE_TITLE: return new cTitleScene;
    case SCENE_WORLDMAP: return new cWorldMapScene;
    case SCENE_WORLDMENU: return new cWorldMenuScene;
    case SCENE_CHALLENGE: return new cChallengeScene;
    case SCENE_OPTION: return new cOptionScene;
    case SCENE_STAGE: return new cWaitScene;
    default: return nullptr;
  }
}

cScene** cSceneManager::Slot(int id) {
  switch (id) {
    case SCENE_TITLE: return &m_pTitleScene;
    case SCENE_WORLDMAP: return &m_pWorldMapScene;
    case SCENE_WORLDMENU: return &m_pWorldMenuScene;
    case SCENE_CHALLENGE: return &m_pChallengeScene;
    case SCENE_STAGE: return &m_pStageScene;
    case SCENE_OPTION: return &m_pOptionScene;
    default: return nullptr;
  }
}

void cSceneManager::SwitchScene(int id) {
  for (int other = 0; other < kSceneCount; ++other) {
    cScene** slot = Slot(other);
    if (other == id || !*slot) continue;
    delete *slot;
    *slot = nullptr;
  }
  cScene** slot = Slot(id);
  if (slot && !*slot) *slot = CreateScene(id);
}

void cSceneManager::DeleteScenes() { SwitchScene(-1); }

void AnimatePalette() {}
int SetPaletteVariant(int n) {
  g_FakeShell.vPaletteVariants.push_back(n);
  return 1;
}

// ---- Test helpers ------------------------------------------------------------------------------

namespace {
int RecordBox(const char* text, const char*, unsigned int) {
  g_FakeShell.vBoxes.push_back(text);
  return 1;
}
void RecordClose() { ++g_FakeShell.nCloseRequests; }
}  // namespace

void ResetShellDoubles() {
  g_SceneManager.DeleteScenes();
  g_SceneManager = cSceneManager{};
  g_SceneManager.m_nFadeSpeed = 10;
  g_SceneManager.m_nFrameRate = 60;
  g_FakeProgress = cFakeProgress{};
  g_FakeProgress.vWorldCleared.assign(1000, 0);
  g_FakeProgress.vWorldCleared[0] = 1;
  g_FakeProgress.vCommonVar.assign(1001, 0);
  g_FakeShell = cFakeShell{};
  g_FakeShell.vSlotHasData.assign(99, 0);
  g_MenuCursor.Reset();
  g_SystemData.SetDefault();
  WorldMap.SetDefault();
  g_OptionData.SetDefault();
  g_Ranking.Reset();
  cTitleScene::m_nTitleMenuX = 192;
  cWorldMapScene::s_nDrawnViewX = cWorldMapScene::s_nDrawnViewY = -1;
  SetMessageBoxHandler(RecordBox);
  SetCloseMainWindowAction(CLOSE_POST, RecordClose);
}

cScene* CurrentScene() { return g_SceneManager.GetScene(g_SceneManager.m_nScene); }

void RunFrame(int dir, int buttons) {
  g_FakeShell.vInput.push_back({dir, buttons});
  g_SceneManager.SwitchScene(g_SceneManager.m_nScene);
  if (cScene* s = CurrentScene()) s->RunFrame();
  g_FakeShell.vInput.clear();
}

void RunSceneFrames(int extra) {
  while (!g_FakeShell.vInput.empty()) {
    g_SceneManager.SwitchScene(g_SceneManager.m_nScene);
    if (cScene* s = CurrentScene()) s->RunFrame();
  }
  for (int i = 0; i < extra; ++i) RunFrame(0, 0);
}

bool RunUntilStep(int step, int limit) {
  for (int i = 0; i < limit; ++i) {
    cScene* s = CurrentScene();
    if (s && s->m_nStep == step) return true;
    RunFrame(0, 0);
  }
  cScene* s = CurrentScene();
  return s && s->m_nStep == step;
}

cSceneFolder::cSceneFolder() {
  namespace fs = std::filesystem;
  m_strOld = fs::current_path().string();
  static int s_nFolder = 0;
  const fs::path dir = fs::temp_directory_path() /
                       ("tessaly_shell_" + std::to_string(getpid()) + "_" + std::to_string(s_nFolder++));
  fs::remove_all(dir);
  fs::create_directories(dir / "user_data" / "story");
  fs::create_directories(dir / "user_data" / "challenge");
  fs::create_directories(dir / "user_data" / "free");
  fs::create_directory_symlink(fs::path(TESSALY_PROJECT_DIR) / "bmp", dir / "bmp");
  fs::create_directory_symlink(fs::path(TESSALY_PROJECT_DIR) / "wave", dir / "wave");
  fs::create_directory_symlink(fs::path(TESSALY_PROJECT_DIR) / "bgm", dir / "bgm");
  fs::current_path(dir);
  m_strPath = dir.string();
}

cSceneFolder::~cSceneFolder() {
  namespace fs = std::filesystem;
  g_SceneManager.DeleteScenes();
  fs::current_path(m_strOld);
  std::error_code ec;
  fs::remove_all(m_strPath, ec);
}
