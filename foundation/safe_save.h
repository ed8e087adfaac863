#pragma once
// Project and player files are written beside their old copy: the new bytes
// are compared with the old file as they are made, go to "<name>.tmp" from
// the first one that differs, are put on the disk and replace the file in one
// step only once they were all written, flushed and closed without an error. A full disk, a missing folder, a kill or a power cut in
// the middle therefore leaves the old file or the new one whole; a file whose
// new bytes are its old ones is not written at all.
#include <cstdio>
#include <functional>
#include <string>

#include "foundation/file_io.h"
#include "foundation/record.h"

// Creates "<path>.tmp" as a data file (version header first), lets `write`
// fill it (a 0 from it, or an exception, counts as a failure), then moves it
// over `path`. 1 when the file at `path` holds the new bytes; 0 leaves it
// untouched, removes what was written of the temporary file and keeps the
// reason (SaveFailureReason). A read-only or locked file is refused, unless
// the new bytes are the ones it holds. Another program that rewrites, cuts or
// replaces the file during the save fails it: 1 only when the file holds
// exactly the writer's bytes. A "<path>.tmp" left by an earlier save gives
// way only when `check` read it to its end and found no whole file in it
// (a save cut before it was complete): one that reads whole, or that could
// not be opened or read (even for a moment), may be the only copy of that
// save; it stays, and a save that would write fails naming it.
int SaveDataFileSafely(const char* path, const FileCheckFn& check, const std::function<int(FILE*)>& write);

// The same for a file of other bytes: no version header.
int SaveFileSafely(const char* path, const FileCheckFn& check, const std::function<int(FILE*)>& write);

// A copy of a file, made the same way; `check` judges the files of `to`. A
// "<to>.tmp" that holds exactly the bytes of `from` (an earlier copy cut
// before its move) gives way too: this copy writes all it holds.
int CopyFileSafely(const char* from, const char* to, const FileCheckFn& check);

// cSerialRecord::SaveFile through SaveDataFileSafely.
int SaveRecordFileSafely(cSerialRecord& record, const char* path, const FileCheckFn& check);

// Why the last failed save of this thread failed, one line for the author
// (the disk may be full, the file is read-only, ...).
const char* SaveFailureReason();
// 1 when that save wrote nothing: the file may not be written over, or its
// temporary file could not be created.
int SaveFailedToOpen();
// "<path> の保存に失敗しました！" and the reason on the next line.
std::string SaveFailureText(const char* path);

// Why the existing file at `path` cannot be written over (read-only, or held
// by another program); null when it can, or when there is no file. Asked
// before anything moves.
const char* UnwritableReason(const char* path);

// A file that an earlier save left behind (a temporary file, a backup) is
// older than what is being saved: it gives way, even when it is read-only.
// 1 when nothing is left at `path`.
int RemoveLeftover(const char* path);

// The reason of a write, flush or close that failed: the disk may be full.
// `keptOld`: the old file is still there.
const char* WriteFailureReason(bool keptOld);

// The n-th name of a file set aside beside `path` under `word`:
// "<name><word><.ext>" for 1, "<name><word>2<.ext>" for 2, and so on.
std::string AsideFileName(const char* path, const char* word, int n);
// A damaged file that is to be replaced steps aside, so that what could not be
// read is never lost: to the first free of "<name>_damaged<.ext>",
// "_damaged2" to "_damaged99" (FreeAsideName, foundation/saved_file.h). The
// new name; empty when none was free or the move failed.
std::string KeepDamagedFile(const char* path);
