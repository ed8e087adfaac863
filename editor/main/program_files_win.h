#pragma once
// The program files of the project folder and their string resources, read
// as data: no code of the program runs.
#include <windows.h>

// String `number` of the module's string table (block number / 16 + 1, entry
// number % 16) in the user's default language, else in any language; a new
// 16-bit text the caller deletes with delete[], or null when there is none.
wchar_t* LoadStringResource(HMODULE module, int number);
