// stage_runner: plays a stage of a project headless and prints one digest
// line per frame, or plays a replay as the game's replay mode does and prints
// one digest line per frame of play, up to the end of the recorded play.
//   stage_runner <project folder> <stage file> <frames> [key log text]
//   stage_runner <project folder> <replay file (.recq_776)> [frames]
#include <cstdio>

#include "game/stage/stage_runner.h"

int main(int argc, char** argv) { return RunStageRunner(argc, argv, stdout); }
