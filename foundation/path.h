#pragma once
// Path helpers. Paths are Windows paths (backslashes, Shift-JIS), at most 259
// characters in the fixed 260-byte buffers of the callers. Extensions are
// looked for in the file-name part only, so that a dot in a folder name
// ("data.old\stage") is never taken for one. The shell-backed helpers
// (relative and absolute paths) are in foundation/win/path_win.h.
#include <string>

constexpr int kMaxPath = 260;

// Index of the first byte of the file-name part (after the last backslash that
// is not the trail byte of a double-byte character).
size_t FileNameStart(const std::string& path);

// A file name or path as Windows compares names: letters of either case are
// one (the bytes of double-byte characters as they stand). Two names are the
// same file's when their keys are equal.
std::string FileNameKey(const std::string& name);
bool SameFileName(const std::string& a, const std::string& b);

// Keeps only the file-name part.
void GetFileNamePart(char* path);
void GetFileNamePart(std::string& path);

// Replaces the text after the last dot of the file-name part by `extension`
// (the dot kept); null removes the dot too. 0, and `out` a plain copy, when the
// name has no dot.
int ChangeExtension(std::string& out, const char* path, const char* extension);
int ChangeExtension(char* out, const char* path, const char* extension);

// Removes the extension and its dot in place; 0 when there is none.
int RemoveExtension(char* path);
int RemoveExtension(std::string& path);

// The text after the last dot; 0 (and `out` empty) when there is none.
int GetExtension(char* out, const char* path);
int GetExtension(std::string& out, const char* path);

// "name.ext" becomes "name_<d1><d2>.ext" (digits 0-9); 0 without an extension,
// `out` then a plain copy. Extensions are at most 29 characters.
int InsertNumberSuffix(char* out, const char* path, int d1, int d2);

// Tries "<path with extension>_999" down to "_000"; the first name that exists
// (a file or a folder) goes to `out` and the answer is 1. 0 leaves `out` alone.
int FindNewestNumberedFile(std::string& out, const char* path, const char* extension);
int FindNewestNumberedFile(char* out, const char* path, const char* extension);
