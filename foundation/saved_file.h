#pragma once
// What a save cut off by a kill or a power cut leaves of a file, and how a
// load finds the last save again. A save writes "<name>.tmp", puts it on the
// disk and only then moves it over the file: a cut between the two (under
// Wine the move reaches the disk later) leaves the new file whole beside the
// old one, a cut before leaves it half written.
//
// The rules are decided in one place, from facts taken once of each
// candidate (there or not, its size and time, and whether the file's own
// loader read it whole, found it damaged or could not read it), so that the
// stage's opening and every other load settle alike:
// - a "<name>.tmp" that reads whole is the last save and becomes the file (a
//   damaged file is kept beside as "<name>_damaged" first); one older than a
//   file that reads whole is kept as "<name>_older";
// - one cut before it was whole is removed beside a file that reads whole,
//   and kept as "<name>_damaged" beside one that does not (or none); an
//   empty one holds nothing and is removed;
// - whatever could not be read or found out is left as it is, with
//   everything beside it: the load is refused and says why.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/record.h"
#include "foundation/unread_files.h"

// One candidate as it was found.
enum eSeen { SEEN_ABSENT, SEEN_EMPTY, SEEN_WHOLE, SEEN_DAMAGED, SEEN_FAILED, SEEN_NOT_A_FILE };
struct cSeenFile {
  int nSeen = SEEN_ABSENT;
  int64_t nBytes = -1;
  int64_t nModified = -1;
  std::string strWhy;  // SEEN_FAILED: why, one line for the author
};
// What `facts` and the result of the file's loader (LOAD_*) make of `path`;
// the loader is not asked of a file that is not there or holds nothing.
cSeenFile SeenFile(const char* path, const cFileFacts& facts, int read);
// The facts of `path`, and its read by `judge` (the file's own loader into
// a record of its own: LOAD_*) when there is a file to read.
cSeenFile SeeFile(const char* path, const FileCheckFn& judge);
// Why a read failed when nothing more is known.
extern const char* const kReadFailedText;
// Why a cut save was not completed: its new bytes could not be put on the
// disk before they replace the file.
extern const char* const kTempNotOnDiskText;
// Puts the new bytes that a cut save left at `temp` on the disk, as they
// must be before they replace its file: null when they are there; otherwise
// why not, one line for the author: the temporary file is read-only, or
// could not be opened to be written (another program holds it, no right to
// write), or the disk did not take them (kTempNotOnDiskText).
const char* CommitCutSave(const char* temp);

enum eSettleStep { SETTLE_NONE, SETTLE_REFUSE, SETTLE_COMPLETE, SETTLE_KEEP_OLDER, SETTLE_REMOVE, SETTLE_KEEP_CUT };
struct cSettlePlan {
  int nStep = SETTLE_NONE;
  bool bOldAside = false;  // SETTLE_COMPLETE: the file is damaged and holds bytes: it is kept first
  std::string strWhy;      // SETTLE_REFUSE: why nothing may move
};
// The rules above, for a file and its temporary file as they were found.
cSettlePlan PlanSettle(const cSeenFile& file, const cSeenFile& temp);

// The first free "<name><word><.ext>", "<name><word>2<.ext>", ... beside
// `path`: neither it nor its temporary file stands there. Empty when none of
// 99 is free, or when a name could not be asked after.
std::string FreeAsideName(const char* path, const char* word);

// The settle step of a load: "<path>.tmp" is settled by the rules above,
// judged by the file's own loader. 1 when the file may be read now; 0 when
// the load is refused (LastSettleFailure says why; nothing moved). What was
// done is written to the report and kept for the author (TakeSettledNotices).
int SettleSavedFile(const char* path, const FileCheckFn& judge);
// Why the last settle step of this thread refused its load; empty when it did not.
std::string LastSettleFailure();
// That reason on a line of its own, to follow the text of a load that failed
// (LOAD_FAILED) on it; empty for any other load.
std::string SettleFailureLine(int read);
// Why a load that failed (LOAD_FAILED) failed, on a line of its own: the
// settle step's reason when it refused the load, else that the file could
// not be read (kReadFailedText); empty for any other load.
std::string FailedLoadLine(int read);
// What the settle steps did since the last call, one entry for each file,
// for the program that shows it.
std::vector<std::string> TakeSettledNotices();
void AddSettledNotice(const std::string& text);

// Settles the file, then reads it (LoadWholeFile) into a record of its own,
// a copy of `record` (members the file's version lacks keep what `record`
// holds): `record` takes it only when the file was read whole or damaged, and
// is left exactly as it was otherwise. LOAD_FAILED when the settle step
// refused the load. The result is noted (NoteLoadResult): a file that could
// not be read is not saved over by the program's own saves.
template <class T>
int LoadSavedRecord(T& record, const char* path) {
  T read(record);
  const int result = SettleSavedFile(path, RecordFileCheck<T>) ? read.LoadWholeFile(path) : LOAD_FAILED;
  NoteLoadResult(path, result);
  if (result == LOAD_WHOLE || result == LOAD_DAMAGED) record = std::move(read);
  return result;
}

// The settle step for every "<name><ending>.tmp" directly in `folder`
// (ending ".setq": what a save of "<name>.setq" left), listed once: for a
// folder whose files are chosen by the author or the player from a list,
// which shows only the files themselves. What it could not settle is told
// (TakeSettledNotices) and left as it is.
void SettleSavedFilesIn(const char* folder, const char* ending, const FileCheckFn& judge);
