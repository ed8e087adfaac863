#pragma once
// Stage files (data\mapq\<name>.mapq_776): loading on a worker thread while
// the user interface waits (the repair of what a cut save left is in
// stage_recovery.h), and the in-place save that replaces the file only once
// the new one is on the disk.
#include <cstdio>
#include <string>
#include <vector>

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
// LOAD_UNREADABLE), STAGE_LOAD_NONE when no numbered file was found or the
// program was asked to quit meanwhile, or STAGE_LOAD_REFUSED when the file is
// there but could not be read or repaired (nothing changed; the opening's
// strFailure says why). With a receiver, the receiver gets the loaded
// settings. Nothing is shown but the repair's notice: the caller closes its
// wait window first, then reports.
enum { STAGE_LOAD_NONE = -3, STAGE_LOAD_REFUSED = -4 };
int LoadStageFile(const char* path, int newest, cStage* receiver);
int LoadStageFileInto(cStage& stage, const char* path, int newest, cStage* receiver);
// cStage::LoadPalette after the settle step of what a cut save of the
// palette left (foundation/saved_file.h): LOAD_FAILED when that refused the
// load (LastSettleFailure says why).
int LoadSavedStagePalette(cStage& stage, const char* path, int stripCR);
// The settle step for every stage palette that a cut save left in the
// palette folder, data\setq (listed once), so that its chooser lists it;
// what was done is told (TakeSettledNotices).
void SettleStagePalettesLeftBehind();

// The error box for a stage file that could not be opened or read (nothing
// for LOAD_WHOLE and STAGE_LOAD_NONE; a damaged file refused counts as
// unreadable; STAGE_LOAD_REFUSED gives the last opening's reason).
void ReportStageLoadFailure(const char* path, int result);

// Writes the stage over its existing file: beside it first, put on the disk,
// then in its place in one step, so that the old file stays whole until then.
// A file that cannot be written (read-only, locked) is refused with the
// reason; an unchanged one is not written. 1 on success.
int SaveStageInPlace(cStage& stage, const char* path);
// The same with the writer given (the tests make it fail); with `failure`
// the text of a failure is stored there instead of shown, for a caller that
// shows it once its wait window is down.
typedef int (*StageWriterFn)(cStage& stage, FILE* fp);
int SaveStageInPlaceWith(cStage& stage, const char* path, StageWriterFn write, std::string* failure = nullptr);
// How a save of a stage file judges what an earlier save left beside it: read
// as a stage opens (foundation/safe_save.h).
int StageFileCheck(const char* path);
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
