/*
 * Turns the command line into one headless run. The order is fixed: the arguments are checked, the
 * project is loaded and its startup tables are built, and then the stage or replay is loaded on
 * top of them. RunStageHeadless plays it and hands back the lines, which are printed with frame
 * numbers counted from 1. A failure on the way returns a nonzero code before a digest line is
 * printed.
 */
#include "game/stage/stage_runner.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

int RunStageRunner(int argc, char** argv, FILE* out) {
  const bool replay = argc >= 3 && strstr(argv[2], ".recq_") != nullptr;
  if (argc < (replay ? 3 : 4)) {
    fprintf(stderr,
            "usage: %s <project folder> <stage file> <frames> [key log text]\n"
            "       %s <project folder> <replay file> [frames]\n",
            argv[0], argv[0]);
    return 2;
  }
  std::vector<cHeadlessInput> keys;
  // Read before the working folder changes, so a relative key log path counts from the starting
  // folder, while the stage or replay path counts from the project's.
  if (!replay && argc > 4) {
    std::ifstream in(argv[4]);
    std::stringstream text;
    text << in.rdbuf();
    keys = ParseKeyLogText(text.str());
  }
  std::error_code ec;
  std::filesystem::current_path(argv[1], ec);
  if (ec) {
    fprintf(stderr, "cannot enter %s\n", argv[1]);
    return 1;
  }
  // As the game and the editor, never on a project that did not load whole:
  // the load has said why.
  if (LoadProjectData() != LOAD_WHOLE) return 1;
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
  for (const std::string& line : RunStageHeadless(run, keys)) fprintf(out, "%d %s\n", ++frame, line.c_str());
  return 0;
}
