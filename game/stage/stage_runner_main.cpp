// stage_runner: plays a stage of a project headless and prints one digest
// line per frame, or plays a replay as the game's replay mode does and prints
// one digest line per frame of play, up to the end of the recorded play.
//   stage_runner <project folder> <stage file> <frames> [key log text]
//   stage_runner <project folder> <replay file (.recq_776)> [frames]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "datamodel/project_load.h"
#include "foundation/record.h"
#include "game/shell/startup_tables.h"
#include "game/stage/headless_run.h"
#include "game/stage/replay.h"
#include "game/stage/stage_load.h"

namespace {
// A replay is never played for longer than an hour.
constexpr int kReplayFrameCap = 216000;
}  // namespace

int main(int argc, char** argv) {
  const bool replay = argc >= 3 && strstr(argv[2], ".recq_") != nullptr;
  if (argc < (replay ? 3 : 4)) {
    fprintf(stderr,
            "usage: %s <project folder> <stage file> <frames> [key log text]\n"
            "       %s <project folder> <replay file> [frames]\n",
            argv[0], argv[0]);
    return 2;
  }
  std::vector<cHeadlessInput> keys;
  if (!replay && argc > 4) {
    std::ifstream in(argv[4]);
    std::stringstream text;
    text << in.rdbuf();
    keys = ParseKeyLogText(text.str());
  }
  if (chdir(argv[1]) != 0) {
    fprintf(stderr, "cannot enter %s\n", argv[1]);
    return 1;
  }
  if (!LoadProjectData()) return 1;
  BuildStartupTables(Database);
  cHeadlessRun run;
  if (replay) {
    if (!LoadReplayOfPlay(argv[2])) return 1;
    run.bReplay = 1;
    run.nFrames = argc > 3 ? atoi(argv[3]) : kReplayFrameCap;
  } else {
    if (!LoadStageForPlay(argv[2], 1, &g_StageSnapshot)) return 1;
    run.nFrames = atoi(argv[3]);
  }
  int frame = 0;
  for (const std::string& line : RunStageHeadless(run, keys)) printf("%d %s\n", ++frame, line.c_str());
  return 0;
}
