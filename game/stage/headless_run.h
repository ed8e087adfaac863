#pragma once
// The headless stage runner: plays a loaded stage frame by frame on the null
// back end from a list of recorded input words, and describes the play state
// after every frame in one line (positions, HP, scores, variables, random
// state). Two runs of the same stage and input give the same lines.
#include <cstdint>
#include <string>
#include <vector>

class cStageScene;
struct cStagePasses;
#include "game/stage/play_digest.h"

struct cHeadlessInput {
  uint16_t wDir = 0;
  uint16_t wButton = 0;
};

struct cHeadlessRun {
  int nFrames = 0;
  uint32_t nSeed = 1;  // the random seed of the play
  int bTestPlay = 1;   // play as the editor's test play: no banner, no life lost
  // The play mode and record kind of a live play: a free play by default;
  // PLAYMODE_STORY with RECORD_STORY plays a story stage as the world map
  // starts it (the progress record prepared as it prepares it).
  int nPlayMode = 3;
  int nRecordKind = 2;
  // Play the replay loaded into the live records (LoadReplayOfPlay) as the
  // title's replay mode does, with its own seed and input: one digest per
  // frame of play, up to the end of the play (the stage starting again at
  // the hero's death or at the end of the recorded input) or nFrames frames.
  int bReplay = 0;
  // Called after every frame the play showed (the scene's and a job's), for
  // tests that watch the play.
  void (*lpfnAfterFrame)(cStageScene& scene) = nullptr;
  // Called once the scene has installed its passes, for tests that replace
  // some (a test stage without a project folder has no pictures to load).
  void (*lpfnAdjustPasses)(cStagePasses& passes) = nullptr;
};

// Plays g_Stage (loaded, with g_StageSnapshot taken) for run.nFrames shown
// frames; every shown frame, the scene's and those of a pause job, reads the
// next input (no input past the end). One digest per frame of the scene.
// A replay ignores `input`.
std::vector<std::string> RunStageHeadless(const cHeadlessRun& run, const std::vector<cHeadlessInput>& input);

// Every sound a headless play asks for (system sounds 0-16, the database's
// from 17 on) goes to this function when one is set; none is heard.
extern void (*g_lpfnHeadlessPlaySe)(int n);

// Text key logs of the command line: one frame per line, "dir buttons"
// (decimal or 0x hex), an optional third number repeats the line.
std::vector<cHeadlessInput> ParseKeyLogText(const std::string& text);
