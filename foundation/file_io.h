#pragma once
// One door to the file system for portable code. Paths are Windows paths with
// backslashes ("data\database\Anime.dat"); the native build maps them to slashes
// so that the same code and tests run on both systems.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// fopen with the path mapped for the running system.
FILE* OpenFile(const char* path, const char* mode);

// 1 when something of that name exists (a file or a folder).
int FileExists(const char* path);
int IsFolder(const char* path);
int MakeFolder(const char* path);
int DeleteFileAt(const char* path);
int MoveFileTo(const char* from, const char* to);

// The path as the running system spells it.
std::string NativePath(const char* path);

// fread without the per-call stream lock: record loading reads many small fields.
size_t ReadBytes(FILE* fp, void* dst, size_t size);
size_t WriteBytes(FILE* fp, const void* src, size_t size);

// Bytes between the read position and the end of the file; 0 when unknown.
// Loaders bound counts read from a file with it, so that a damaged file never
// makes them allocate more than the file could hold.
int64_t BytesLeft(FILE* fp);
