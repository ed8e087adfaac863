// stage_runner: plays a stage of a project headless and prints one digest
// line per frame.
//   stage_runner <project folder> <stage file> <frames> [key log text]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "datamodel/project_load.h"
#include "foundation/record.h"
#include "game/shell/startup_tables.h"
#include "game/stage/headless_run.h"
#include "game/stage/stage_load.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: %s <project folder> <stage file> <frames> [key log text]\n", argv[0]);
    return 2;
  }
  std::vector<cHeadlessInput> keys;
  if (argc > 4) {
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
  if (!LoadStageForPlay(argv[2], 1, &g_StageSnapshot)) return 1;
  cHeadlessRun run;
  run.nFrames = atoi(argv[3]);
  int frame = 0;
  for (const std::string& line : RunStageHeadless(run, keys)) printf("%d %s\n", ++frame, line.c_str());
  return 0;
}
