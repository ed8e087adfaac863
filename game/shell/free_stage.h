#pragma once
// The stage to play at once (test play): System.ini's FreeStage, replaced by
// the program's command line. The editor passes the stage's path relative to
// the project folder.
#include "game/shell/system_ini.h"

// A command line that is not empty becomes FreeStage. One pair of quotes
// around it is removed (a path with spaces arrives quoted); a line that does
// not fit the path buffer is refused with a report line and FreeStage stays.
// 1 when FreeStage was replaced.
int ApplyCommandLine(cSystemIni* settings, const char* commandLine);

// FreeStage becomes the newest existing version of its stage ("name.mapq_NNN");
// when none exists it stays. 1 when a file of the resulting name exists;
// otherwise the failure is reported to both logs, FreeStage is emptied and
// the game starts normally.
int ResolveFreeStage(cSystemIni* settings);
