#pragma once
// Stage files (data\mapq\<name>.mapq_776): loading on a worker thread while
// the user interface waits, the repair of a file whose save was cut off, and
// the in-place save that keeps a backup in data\work\ until the new file is
// complete.
#include <string>

#include "datamodel/stage.h"

// The editor's stage being edited (one global object).
cStage& GetStage();

// Called over and over while a stage loads on the worker thread: the program
// empties its message queue there. 0 means that the program was asked to quit.
typedef int (*StageLoadPumpFn)();
void SetStageLoadPump(StageLoadPumpFn fn);

// Loads the editor's stage from `path` (with `newest`, from the newest numbered
// file of that name) on the worker: the stage's LoadFile result (LOAD_WHOLE,
// LOAD_DAMAGED: the stage holds what could be read; LOAD_MISSING,
// LOAD_UNREADABLE), or STAGE_LOAD_NONE when no numbered file was found or the
// program was asked to quit meanwhile. With a receiver, the receiver gets the
// loaded settings. Nothing is shown but the repair's message: the caller
// closes its wait window first, then reports.
enum { STAGE_LOAD_NONE = -3 };
int LoadStageFile(const char* path, int newest, cStage* receiver);
int LoadStageFileInto(cStage& stage, const char* path, int newest, cStage* receiver);
// The error box for a stage file that could not be opened or read (nothing
// for LOAD_WHOLE and STAGE_LOAD_NONE; a damaged file refused counts as
// unreadable).
void ReportStageLoadFailure(const char* path, int result);

// 1 when the file ends as a save that was not cut off ends: with the end
// marker, or in a version that has none; also when there is no file. A file
// too short for its version word is cut off.
int StageFileEndsWhole(const char* path);
// Tests the end marker and restores a damaged file from data\work\ when the
// backup there reads whole; the damaged file is kept as "<name>_damaged"
// beside it (deleted only when it is empty). A backup that is damaged too
// replaces nothing: both stay. Always 1.
int RecoverDamagedStage(const char* path);
// The file to read for the stage at `path` once RecoverDamagedStage has run:
// the stage's own, or, when it and its backup are both damaged, the backup
// if only it can be read or it holds more. Nothing moves.
std::string StageFileToRead(const char* path);

// Writes the stage over its existing file: the old file moves to the work
// folder first and is deleted only once the new one is complete; when the write
// fails, the old file is put back and the failure reported. A file that cannot
// be written (read-only, locked) is refused with the reason before anything
// moves. 1 on success.
int SaveStageInPlace(cStage& stage, const char* path);
// The same with the writer given (the tests make it fail); with `failure`
// the text of a failure is stored there instead of shown, for a caller that
// shows it once its wait window is down.
typedef int (*StageWriterFn)(cStage& stage, const char* path);
int SaveStageInPlaceWith(cStage& stage, const char* path, StageWriterFn write, std::string* failure = nullptr);
// "ステージファイル %s の保存に失敗しました！" with the reason on the next line.
std::string StageSaveFailureText(const char* path, const char* reason);

// After a stage was saved under the current version's ending: when `oldPath`
// is the same stage under an older ending, it is moved to data\mapq\old_ver
// (never over a file there: it then stays), kept or deleted as the project
// options say. 1 when the old file was moved or deleted.
int TreatOldStageFile(const std::string& oldPath, const std::string& newPath);

// The part of `text` from `start` with `length` characters (bytes); see the
// definition for negative values.
std::string MidStr(const std::string& text, int32_t start, int32_t length);

// The backup of a stage file: data\work\ and its file name part.
std::string StageBackupPath(const char* path);
