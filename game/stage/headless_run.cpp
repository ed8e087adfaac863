#include "game/stage/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <sstream>

#include "game/objects/input.h"
#include "game/shell/game_globals.h"
#include "game/shell/save_data.h"
#include "game/stage/stage_jobs.h"
#include "game/stage/stage_passes.h"
#include "game/stage/play_digest.h"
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

}  // namespace

std::vector<std::string> RunStageHeadless(const cHeadlessRun& run, const std::vector<cHeadlessInput>& input) {
  std::vector<std::string> digests;
  cSceneManager& sm = g_SceneManager;
  if (run.bReplay) {
    // As the title's replay mode plays it: the recorded seed and input.
    g_bTestPlay = g_bStartedByEditor = 0;
    sm.m_nPlayMode = kPlayModeReplay;
    sm.m_nRecordKind = RECORD_REPLAY;
  } else {
    s_nSeed = run.nSeed;
    SetStageSeedSource(FixedSeed);
    g_bTestPlay = run.bTestPlay;
    g_bStartedByEditor = run.bTestPlay;
    sm.m_nPlayMode = run.nPlayMode;
    sm.m_nRecordKind = run.nRecordKind;
  }
  sm.m_nPrevScene = SCENE_TITLE;
  sm.m_nScene = SCENE_STAGE;
  sm.m_nFadeSpeed = 255;
  if (g_Progress.m_vCommonVar.size() < kCommonVarCount) g_Progress.m_vCommonVar.resize(kCommonVarCount, 0);

  cStageScene* scene = new cStageScene();
  if (run.lpfnAdjustPasses) run.lpfnAdjustPasses(StagePasses());
  sm.m_pStageScene = scene;
  g_lpStageScene = scene;
  static const std::vector<cHeadlessInput> kNoInput;
  s_lpInput = run.bReplay ? &kNoInput : &input;
  s_nNextInput = 0;
  s_nShown = 0;
  s_nFrameBudget = run.nFrames;
  s_lpfnAfterFrame = run.lpfnAfterFrame;
  SetJobInputReader(TakeJobInput);
  bool played = false;
  while (s_nShown < run.nFrames) {
    TakeInput(g_Inputs.At(0));
    s_nJobAsks = 0;
    const uint32_t before = PlayFrameCount();
    scene->RunFrame();
    if (run.lpfnAfterFrame) run.lpfnAfterFrame(*scene);
    const bool playFrame = PlayFrameCount() != before;
    if (!run.bReplay || EndedInPlay(before)) digests.push_back(DigestPlayState());
    played = played || playFrame;
    // The scene left for another one: the play is over.
    if (sm.m_nScene != SCENE_STAGE) break;
    // A replay's play ends where the stage starts again: at the hero's death
    // or at the end of the recorded input.
    if (run.bReplay && played && scene->m_nStep == 1) break;
  }
  g_lpStageScene = nullptr;
  sm.m_pStageScene = nullptr;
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
