#pragma once
// Files that were there but could not be read in this run (LOAD_FAILED: not
// opened, or a read of them failed before their end; another program held
// them for a moment, the disk answered with an error). What the program
// holds in their place is not what they hold, so nothing that the program
// saves by itself (a setting kept as it ends, a window's placement, a
// ranking after a clear) may go over them: only a save that the user chose.
// A later load that reads the file, or any save that writes it
// (foundation/safe_save.h), forgets it; nothing else does while the program
// runs, however many files fail.
//
// Files are named as the program names them; two names of one file are one
// (separators as the system maps them, letters of either case alike).
#include "foundation/record.h"

// Notes what a load of `path` found: LOAD_FAILED marks it unread, any other
// result forgets it.
void NoteLoadResult(const char* path, int read);
// 1 when the last load of `path` in this run failed; kUnreadMarksLost for
// every other file once a mark could not be kept for want of memory (also
// for one that was read: which file lost its mark is not known); 0 else.
constexpr int kUnreadMarksLost = 2;
int IsUnreadFile(const char* path);
// Why a save of the program's own wrote nothing over a file it read, when
// IsUnreadFile answered kUnreadMarksLost: one line for the user.
extern const char* const kUnreadMarksLostText;
void ForgetUnreadFile(const char* path);

// A save that the program makes by itself: -1, writing nothing, for a file
// whose load failed (IsUnreadFile); otherwise SaveRecordFileSafely's result
// (1 written, 0 failed, SaveFailureReason says why). A save that the user
// chose is SaveRecordFileSafely itself.
int AutoSaveRecordFile(cSerialRecord& record, const char* path, const FileCheckFn& check);
