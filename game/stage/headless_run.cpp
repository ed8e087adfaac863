#include "game/stage/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <sstream>

#include "game/objects/input.h"
#include "game/shell/game_globals.h"
#include "game/shell/save_data.h"
#include "game/stage/play_digest.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_scene.h"

namespace {
// The seed of the headless plays, fixed so that a run repeats.
uint32_t s_nSeed = 1;
uint32_t FixedSeed() { return s_nSeed; }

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
    sm.m_nPlayMode = 3;
    sm.m_nRecordKind = RECORD_FREE;
  }
  sm.m_nPrevScene = SCENE_TITLE;
  sm.m_nScene = SCENE_STAGE;
  sm.m_nFadeSpeed = 255;
  if (g_Progress.m_vCommonVar.size() < kCommonVarCount) g_Progress.m_vCommonVar.resize(kCommonVarCount, 0);

  cStageScene* scene = new cStageScene();
  sm.m_pStageScene = scene;
  g_lpStageScene = scene;
  bool played = false;
  for (int f = 0; f < run.nFrames; ++f) {
    cInput& in = g_Inputs.At(0);
    const cHeadlessInput k =
        !run.bReplay && static_cast<size_t>(f) < input.size() ? input[static_cast<size_t>(f)] : cHeadlessInput{};
    in.m_wDir = k.wDir;
    in.m_wButton = k.wButton;
    in.m_nKeypad = KeypadFromDirection(k.wDir);
    const uint32_t before = PlayFrameCount();
    scene->RunFrame();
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
