#pragma once
// Path helpers of the editor on top of the framework's (foundation/path.h);
// the helpers that ask the system (file search, folder browser, cursors,
// memory, exit question) are in file_helpers_win.h.
#include <string>

// Cuts everything after the last backslash and keeps the backslash; the
// second byte of a double-byte character is no backslash. A text without
// one becomes empty.
void GetFolderPart(char* path);
void GetFolderPart(std::string& path);

// 1 when the text after the path's last dot equals the extension exactly
// (letter case counts).
int HasExtension(const char* path, const char* extension);

// "folder\name" into out when it fits a 260-byte path buffer; 0 otherwise.
int JoinFolderPath(std::string* out, const char* folder, const char* name);
