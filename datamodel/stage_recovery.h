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
// Reads the stage at `path`, repairing first what a cut-off save left:
// - a stage file that exists but cannot be opened for reading is left as it
//   is, with everything beside it (STAGE_LOAD_REFUSED);
// - its temporary file "<path>.tmp" that reads whole and is not older than
//   the stage's file is the last save, cut between its commit and its move:
//   the move is completed (a damaged old file is kept beside it as
//   "<name>_damaged" unless a copy of it is kept already) and the stage read
//   from it, or, when the stage's file cannot be written over (read-only,
//   held), nothing changes (STAGE_LOAD_REFUSED); one that is older is kept as
//   "<name>_older"; one that does not read whole is removed (kept as
//   "<name>_damaged" beside a stage that does not read whole either);
// - a stage that is missing or does not read whole is replaced by its backup
//   in data\work\ when that reads whole (a damaged file is kept beside it as
//   "<name>_damaged", deleted only when empty); a backup that a stage of the
//   same name in another folder of data\mapq\ may own is copied, not moved;
//   when both are damaged the better is read and nothing moves.
// The stage's LoadFile result (LOAD_DAMAGED for what was read from a damaged
// backup). Shows nothing.
int ReadStageRecovering(cStage& stage, const std::string& path, cStageOpening* opening);
// What the last ReadStageRecovering found.
const cStageOpening& LastStageOpening();
// The notice of an opening, if it has one.
void ShowStageOpening(const cStageOpening& opening);
// Stage files that a save of an older version left only in data\work\ (no
// stage of their file name is left in any folder of data\mapq\) move back to
// data\mapq\; the paths that came back.
std::vector<std::string> RestoreStagesLeftInWork();

// The backup of a stage file that a save of an older version kept:
// data\work\ and its file name part.
std::string StageBackupPath(const char* path);

// The copy of the damaged stage file at `path` that an earlier save kept
// beside it ("<name>_damaged", "_damaged2", ...) with the same bytes; empty
// when there is none.
std::string KeptDamagedCopy(const char* path);
