#pragma once
// The data side of the editor's start-up: loading the project's files into the
// global records, and reopening the stage that was open when the editor closed.
#include <string>

// "%s の読み込みに失敗しました！..." in the error box, with the path.
void ReportLoadError(const char* path);

// Variable names, database, system data, common palette, project options and
// world map, in this order; the first file that fails is reported and the
// answer is 0. Afterwards data\mapq\ gets the newest default stage template
// when it holds none. The bitmaps are the editor's part.
int LoadProjectData();

// Reopens the stage of the last session: 1 when `path` was loaded; an empty
// path leaves the stage as it is (0); a failed load leaves an empty 32 x 32 stage (0).
int OpenLastStage(const std::string& path);
