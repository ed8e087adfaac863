#pragma once
// Player files (save slots, challenge record, options, rankings, replays) are
// written beside their old copy: the new bytes go to "<name>.tmp" and replace
// the file only once they were all written and closed without an error. A full
// disk, a missing folder or a crash in the middle therefore leaves the old
// file as it was.
#include <cstdio>
#include <functional>
#include <string>

class cSerialRecord;

// Creates "<path>.tmp" as a data file (version header first), lets `write`
// fill it (a 0 from it counts as a failure), then moves it over `path`.
// 1 when the file at `path` now holds the new bytes; 0 leaves it untouched and
// removes what was written of the temporary file.
int SaveDataFileSafely(const char* path, const std::function<int(FILE*)>& write);

// The same for a file of other bytes: no version header.
int SaveFileSafely(const char* path, const std::function<int(FILE*)>& write);

// cSerialRecord::SaveFile through SaveDataFileSafely.
int SaveRecordFileSafely(cSerialRecord& record, const char* path);

// Moves `from` over `to`, also where the system refuses to rename onto an
// existing file: the old file steps aside first and comes back when the move
// fails. 1 on success.
int ReplaceFileWith(const char* from, const char* to);

// A damaged file that is to be replaced steps aside, so that what could not be
// read is never lost: to "<name>_damaged<.ext>" beside it, or "_damaged2" to
// "_damaged99" when that is taken. The name it would get now (empty when all
// are taken), and the move itself (the new name; empty when it failed).
std::string DamagedFileName(const char* path);
std::string KeepDamagedFile(const char* path);
