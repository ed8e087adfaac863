#pragma once
// Finding the game program for a test play: the path set in the project
// options, or the first program of the project folder whose string resource
// 1 reads "GAME".
#include <vector>

#include "foundation/str.h"

// 1 and the program's path in `path` (260 bytes), or 0 and an empty buffer.
int FindGameProgram(char* path);
// The automatic search alone.
int FindGameProgramInFolder(char* path);
// The program files of the current folder, in listing order; 0 when none.
int ListProgramFiles(std::vector<cString>* names);
