#pragma once
// The command line of the headless runner (stage_runner): plays a stage of a
// project and prints one digest line per frame, or plays a replay as the
// game's replay mode does, up to the end of its recorded play.
//   stage_runner <project folder> <stage file> <frames> [key log text]
//   stage_runner <project folder> <replay file (.recq_776)> [frames]
#include <cstdio>

// Runs it with the program's arguments, the digest lines going to `out`:
// 0 when it played, 1 when the project folder, its project or the stage
// could not be loaded (a project that loaded damaged, or whose files could
// not be read, is not played: the reason goes where the program's boxes
// go), 2 for a wrong command line. The working folder becomes the project's.
int RunStageRunner(int argc, char** argv, FILE* out);
