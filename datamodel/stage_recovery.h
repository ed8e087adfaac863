#pragma once
// What a save cut off by a kill or a power cut may leave of a stage, and how
// the editor finds it again: the new stage beside the old one ("<name>.tmp"),
// copies kept aside, and backups that an older version's save left in
// data\work\.
#include <string>
#include <vector>

#include "datamodel/stage.h"
#include "datamodel/stage_file.h"

// What opening a stage found and did: the file read (the stage's own, or its
// backup in data\work\ when both are damaged and the backup holds more),
// whether a backup there is damaged or may be another stage's of the same
// file name, what the author is to be told (a stage restored from its
// backup, a save that was cut off or completed), and why nothing was opened;
// empty when all was in order.
struct cStageOpening {
  std::string strFrom;
  bool bBackupDamaged = false;
  bool bBackupShared = false;
  std::string strNotice;
  std::string strFailure;
};
// Reads the stage at `path`, repairing first what a cut-off save left. Each
// file that decides (the stage's, its temporary file, its backup) is asked
// and read once, and the rules every saved file shares decide
// (foundation/saved_file.h):
// - a stage file, temporary file or backup that exists but cannot be opened
//   or read, or of which the file system's answers failed, is left as it is,
//   with everything beside it (STAGE_LOAD_REFUSED): only a file read to its
//   end and found wrong is damaged;
// - its temporary file "<path>.tmp" that reads whole and is not older than
//   a stage file that reads whole is the last save, cut between its commit
//   and its move: the move is completed (a damaged old file is kept beside it
//   as "<name>_damaged" unless a copy of it is kept already) and the stage
//   read from it, or, when the stage's file cannot be written over
//   (read-only, held), nothing changes (STAGE_LOAD_REFUSED); one that is
//   older is kept as "<name>_older"; one that does not read whole is removed
//   beside a stage that reads whole, and kept as "<name>_damaged" beside one
//   that does not (unless it is empty);
// - what a cut copy of the stage ("<name>_damaged<n>.tmp") left is removed
//   when its bytes are all held by the stage or a copy kept before; anything
//   else there is the kept copy's own save, not the stage's;
// - a stage that is missing or does not read whole is replaced by its backup
//   in data\work\ when that reads whole (a damaged file is kept beside it as
//   "<name>_damaged", deleted only when empty); a backup that a stage of the
//   same name in another folder of data\mapq\ may own is copied, not moved;
//   a backup that cannot be put in place changes nothing
//   (STAGE_LOAD_REFUSED); when both are damaged the better is read and
//   nothing moves.
// The stage's LoadFile result (LOAD_DAMAGED for what was read from a damaged
// backup). Shows nothing.
int ReadStageRecovering(cStage& stage, const std::string& path, cStageOpening* opening);
// What the last ReadStageRecovering found.
const cStageOpening& LastStageOpening();
// The notice of an opening, if it has one.
void ShowStageOpening(const cStageOpening& opening);

// What the look for stages left behind found: the stages that came back from
// data\work\, and what the author is to be told of the rest (a save
// completed, a cut one kept, a file left as it is); empty when there was
// nothing.
struct cStagesLeftBehind {
  std::vector<std::string> vFromWork;
  std::vector<std::string> vNotices;  // one for each stage
  std::string Notice() const;         // all of them
};
// The look, made where the author is about to choose a stage or a stage's
// name (start-up, the open and save choosers), over one listing of
// data\mapq\ and its folders:
// - every "<stage>.tmp" with no stage beside it that reads whole (a first
//   save, a save under a new name or a save of a kept copy, cut by a kill or
//   a power cut) is settled as the stage's opening would settle it: one that
//   reads whole becomes the stage (a save under the current version's ending
//   of an older version's stage then moves, keeps or deletes the older file
//   as the save would have), one that does not is kept as "<name>_damaged",
//   one that cannot be read is left as it is; what a cut copy of a damaged
//   stage left, whose bytes a stage or kept copy holds, is removed;
// - stage files that a save of an older version left only in data\work\ (no
//   stage of their file name is left in any folder of data\mapq\) move back
//   to data\mapq\; none while a folder of data\mapq\ could not be listed.
cStagesLeftBehind FindStagesLeftBehind();

// The backup of a stage file that a save of an older version kept:
// data\work\ and its file name part.
std::string StageBackupPath(const char* path);

// The copy of the damaged stage file at `path` that an earlier save kept
// beside it ("<name>_damaged", "_damaged2", ...) with the same bytes; empty
// when there is none, or none that could be compared (`known` false then).
std::string KeptDamagedCopy(const char* path, bool* known = nullptr);
