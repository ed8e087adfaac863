#pragma once
// The editor's helpers that ask the system: free memory, files of one
// extension in a folder, the folder browser, the exit question and the wait
// cursor. The pure path helpers are in file_helpers.h.
#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <vector>

#include "foundation/str.h"

// The free physical memory in bytes (0 when the system cannot tell).
uint64_t GetAvailPhysMemory();

// Appends "folder\name" for every entry of the folder matching "*.extension",
// in the order of the search; names that do not fit a path buffer are passed
// over. 0, the vector unchanged, when the search finds nothing.
int ListFilesByExtension(std::vector<cString>* files, const char* folder, const char* extension);

// The names of the files of a drop (WM_DROPFILES), appended in the drop's
// order; the drop is finished with. The count of names.
int GetDroppedFiles(HDROP drop, std::vector<cString>* files);

// The folder browser opened on the initial folder; the chosen folder into a
// 260-byte output. 0 when the author cancels.
int BrowseForFolder(HWND owner, char* output, const char* initialFolder, const char* title);

// "終了しますか？" with Yes and No; 1 for Yes.
int ConfirmExit(HWND window);

void SetWaitCursor();
void SetArrowCursor();
