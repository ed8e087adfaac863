#pragma once
// Path helpers. Paths are Windows paths (backslashes, Shift-JIS), at most 259
// characters in the fixed 260-byte buffers of the callers.
#include <string>

constexpr int kMaxPath = 260;

// Index of the first byte of the file-name part (after the last backslash that
// is not the trail byte of a double-byte character).
size_t FileNameStart(const std::string& path);

// Replaces the text after the last dot of the file-name part by `extension`
// (the dot kept). 0, and `out` a plain copy, when the name has no dot.
int ChangeExtension(std::string& out, const char* path, const char* extension);
int ChangeExtension(char* out, const char* path, const char* extension);

// Tries "<path with extension>_999" down to "_000"; the first name that exists
// (a file or a folder) goes to `out` and the answer is 1. 0 leaves `out` alone.
int FindNewestNumberedFile(std::string& out, const char* path, const char* extension);
int FindNewestNumberedFile(char* out, const char* path, const char* extension);
