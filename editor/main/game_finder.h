#pragma once
// Finding the game program for a test play: the path set in the project
// options, or the first program of the project folder whose string resource
// 1 reads "GAME".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/str.h"

// 1 and the program's path in `path` (260 bytes), or 0 and an empty buffer.
int FindGameProgram(char* path);
// The automatic search alone.
int FindGameProgramInFolder(char* path);
// The program files of the current folder, in listing order; 0 when none.
int ListProgramFiles(std::vector<cString>* names);

// Entry `entry` (0..15) of a string-table block as programs store it: 16
// texts, each a 16-bit length and that many 16-bit characters. 0 when the
// block ends before it or the text is empty (a string that is not there).
int ReadStringTableEntry(const uint16_t* block, size_t words, int entry, std::u16string* text);
