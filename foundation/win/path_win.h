#pragma once
// Relative and absolute paths against the current folder, through the shell's
// path functions. Both programs run with the project folder as current folder
// and store paths relative to it.
#include <string>

// A relative path stays (1). 0, path unchanged, when the current folder cannot
// be read or no relative path exists (another drive). Paths below the current
// folder begin with ".\".
int MakeRelativePath(char* path);
int MakeRelativePath(std::string& path);
// An absolute path stays (1); 0 when the current folder cannot be read.
int MakeAbsolutePath(char* path);
int MakeAbsolutePath(std::string& path);
