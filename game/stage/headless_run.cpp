#include "game/stage/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <sstream>

#include "foundation/random.h"
#include "game/objects/input.h"
#include "game/shell/game_globals.h"
#include "game/shell/save_data.h"
#include "game/stage/stage_jobs.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_scene.h"

namespace {
// The seed of the headless plays, fixed so that a run repeats.
uint32_t s_nSeed = 1;
uint32_t FixedSeed() { return s_nSeed; }

// The recorded words, one per shown frame: the scene's frames and the frames
// a pause job shows both take the next one, as a player's keys would.
const std::vector<cHeadlessInput>* s_lpInput = nullptr;
size_t s_nNextInput = 0;
int s_nShown = 0;
int s_nFrameBudget = 0;
void (*s_lpfnAfterFrame)(cStageScene&) = nullptr;
int s_nJobAsks = 0;  // inputs a job asked for in this scene frame

void TakeInput(cInput& in) {
  const cHeadlessInput k = s_nNextInput < s_lpInput->size() ? (*s_lpInput)[s_nNextInput] : cHeadlessInput{};
  ++s_nNextInput;
  ++s_nShown;
  in.m_wDir = k.wDir;
  in.m_wButton = k.wButton;
  in.m_nKeypad = KeypadFromDirection(k.wDir);
}

// A job still waiting when the run's frames are spent ends with the run.
int TakeJobInput(cInput& in) {
  // Every ask after a job's first follows a frame the job showed.
  if (s_nJobAsks++ > 0 && s_lpfnAfterFrame && g_lpStageScene) s_lpfnAfterFrame(*g_lpStageScene);
  if (s_nShown >= s_nFrameBudget) return 1;
  TakeInput(in);
  return 0;
}

// FNV-1a over the stage variables: one number for 1000 values.
uint32_t HashVars(const cCheckedVector<int32_t>& v) {
  uint32_t h = 2166136261u;
  for (int32_t x : v) {
    for (int i = 0; i < 4; ++i) {
      h ^= static_cast<uint8_t>(static_cast<uint32_t>(x) >> (8 * i));
      h *= 16777619u;
    }
  }
  return h;
}

void Append(std::string& s, const char* fmt, double a, double b, int hp, int sp) {
  char buf[96];
  snprintf(buf, sizeof buf, fmt, a, b, hp, sp);
  s += buf;
}
}  // namespace

std::string DigestPlayState() {
  cStageScene* scene = g_lpStageScene;
  std::string s;
  char buf[160];
  snprintf(buf, sizeof buf, "step=%d sub=%d frame=%d", scene ? scene->m_nStep : -1, scene ? scene->m_nSubStep : 0,
           scene ? scene->m_nFrame : 0);
  s += buf;
  for (const cHero& h : Player) Append(s, " hero=(%.3f,%.3f hp%d sp%d)", h.m_dX, h.m_dY, h.m_nHp, h.m_nSp);
  for (const cStageChara& c : g_CharaList) {
    snprintf(buf, sizeof buf, " c%d=(%.3f,%.3f hp%d%s)", c.m_nSerial, c.m_dX, c.m_dY, c.m_nHp, c.m_bDead ? " dead" : "");
    s += buf;
  }
  snprintf(buf, sizeof buf, " items=%d shots=%d score=%d total=%d lives=%d time=%d", static_cast<int>(g_ItemList.size()),
           scene ? static_cast<int>(scene->m_ShotList.size()) : 0, g_Progress.m_nStageScore, g_Progress.m_nTotalScore,
           g_Progress.m_nRestLives, scene ? scene->m_nTimeLeft : 0);
  s += buf;
  snprintf(buf, sizeof buf, " svars=%08x cvars=%08x rand=%08x scroll=(%.3f,%.3f)",
           scene ? HashVars(scene->m_vStageVar) : 0u, HashVars(g_Progress.m_vCommonVar), RandomState(),
           scene ? scene->m_ScrollX.m_dPos : 0.0, scene ? scene->m_ScrollY.m_dPos : 0.0);
  s += buf;
  return s;
}

std::vector<std::string> RunStageHeadless(const cHeadlessRun& run, const std::vector<cHeadlessInput>& input) {
  std::vector<std::string> digests;
  s_nSeed = run.nSeed;
  SetStageSeedSource(FixedSeed);
  g_bTestPlay = run.bTestPlay;
  g_bStartedByEditor = run.bTestPlay;
  g_SceneManager.m_nPlayMode = 3;
  g_SceneManager.m_nRecordKind = RECORD_FREE;
  g_SceneManager.m_nPrevScene = SCENE_TITLE;
  g_SceneManager.m_nScene = SCENE_STAGE;
  g_SceneManager.m_nFadeSpeed = 255;
  if (g_Progress.m_vCommonVar.size() < kCommonVarCount) g_Progress.m_vCommonVar.resize(kCommonVarCount, 0);

  cStageScene* scene = new cStageScene();
  if (run.lpfnAdjustPasses) run.lpfnAdjustPasses(StagePasses());
  g_SceneManager.m_pStageScene = scene;
  g_lpStageScene = scene;
  s_lpInput = &input;
  s_nNextInput = 0;
  s_nShown = 0;
  s_nFrameBudget = run.nFrames;
  s_lpfnAfterFrame = run.lpfnAfterFrame;
  SetJobInputReader(TakeJobInput);
  while (s_nShown < run.nFrames) {
    TakeInput(g_Inputs.At(0));
    s_nJobAsks = 0;
    scene->RunFrame();
    if (run.lpfnAfterFrame) run.lpfnAfterFrame(*scene);
    digests.push_back(DigestPlayState());
    // The scene left for another one: the play is over.
    if (g_SceneManager.m_nScene != SCENE_STAGE) break;
  }
  g_lpStageScene = nullptr;
  g_SceneManager.m_pStageScene = nullptr;
  delete scene;
  SetJobInputReader(nullptr);
  s_lpInput = nullptr;
  s_lpfnAfterFrame = nullptr;
  SetStageSeedSource(nullptr);
  return digests;
}

std::vector<cHeadlessInput> ParseKeyLogText(const std::string& text) {
  std::vector<cHeadlessInput> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int64_t dir = 0, buttons = 0, repeat = 1;
    fields >> std::setbase(0) >> dir >> buttons;
    if (!fields) continue;
    if (!(fields >> repeat)) repeat = 1;
    // A line never stands for more than an hour of frames.
    repeat = std::clamp<int64_t>(repeat, 0, 216000);
    for (int64_t i = 0; i < repeat; ++i)
      out.push_back(cHeadlessInput{static_cast<uint16_t>(dir), static_cast<uint16_t>(buttons)});
  }
  return out;
}
