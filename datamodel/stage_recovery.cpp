#include "datamodel/stage_recovery.h"

#include <utility>
#include <vector>

#include "datamodel/project_paths.h"
#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/safe_save.h"

std::string StageBackupPath(const char* path) {
  std::string p = path ? path : "";
  return std::string(ProjectPaths[kPathWork].c_str()) + p.substr(FileNameStart(p));
}

std::string KeptDamagedCopy(const char* path) {
  // Copies take the first free number: the first that is free ends them.
  for (int n = 1; n < 100; ++n) {
    const std::string aside = AsideFileName(path, "_damaged", n);
    if (!FileExists(aside.c_str())) break;
    if (FileBytesBegin(aside.c_str(), path, true)) return aside;
  }
  return std::string();
}

namespace {
cStageOpening s_LastOpening;
const char kStageFolder[] = "data\\mapq\\";

// The size of a file; -1 when it cannot be opened.
int64_t FileBytes(const char* path) {
  FILE* fp = OpenFile(path, "rb");
  if (!fp) return -1;
  const int64_t n = BytesLeft(fp);
  fclose(fp);
  return n;
}

bool Readable(int result) { return result == LOAD_WHOLE || result == LOAD_DAMAGED; }

void AddNotice(cStageOpening* opening, const std::string& text) {
  if (!opening->strNotice.empty()) opening->strNotice += "\n\n";
  opening->strNotice += text;
}

// What was read into `read` becomes the stage without a second reading; the
// stage keeps the path it is edited under.
void TakeRead(cStage& stage, cStage& read) {
  const cString loadPath = stage.m_LoadPath;
  const int32_t newest = stage.m_LoadNewest;
  stage = std::move(read);
  stage.m_LoadPath = loadPath;
  stage.m_LoadNewest = newest;
}

// The files of that name in `folder` and the folders below it.
void FindStagesNamed(const std::string& folder, const std::string& name, int depth, std::vector<std::string>* found) {
  const std::string file = folder + name;
  if (FileExists(file.c_str()) && !IsFolder(file.c_str())) found->push_back(file);
  if (depth >= 8) return;  // a folder that contains itself through a link
  for (const std::string& sub : ListFolderFolders(folder.c_str()))
    FindStagesNamed(folder + sub + "\\", name, depth + 1, found);
}

std::vector<std::string> StagesNamed(const std::string& name) {
  std::vector<std::string> found;
  FindStagesNamed(kStageFolder, name, 0, &found);
  return found;
}

// Backups in data\work\ carry only the file name: any other stage of that
// name in data\mapq\ may be the one a backup belongs to.
std::vector<std::string> OtherStagesNamedAs(const std::string& path) {
  std::vector<std::string> others;
  for (const std::string& stage : StagesNamed(path.substr(FileNameStart(path))))
    if (!IsSameFile(stage.c_str(), path.c_str())) others.push_back(stage);
  return others;
}

// A copy of a damaged stage that its first save made went to
// "<name>_damaged.mapq_776.tmp" before its move: what a cut copy left is
// still in the stage's file or in a copy kept before, and goes; bytes held
// nowhere else take the name the copy was to have.
void ClearCopyLeftovers(const std::string& path) {
  // A copy goes to the first free number: past the last one kept, no copy
  // was begun.
  for (int n = 1; n < 100; ++n) {
    const std::string copy = AsideFileName(path.c_str(), "_damaged", n);
    const std::string left = copy + ".tmp";
    if (!FileExists(left.c_str())) {
      if (!FileExists(copy.c_str())) break;
      continue;
    }
    if (IsFolder(left.c_str()) || UnreadableReason(left.c_str())) continue;
    bool held = FileBytesBegin(path.c_str(), left.c_str(), false) != 0;
    for (int k = 1; k < 100 && !held; ++k) {
      const std::string kept = AsideFileName(path.c_str(), "_damaged", k);
      if (!FileExists(kept.c_str())) break;
      held = FileBytesBegin(kept.c_str(), left.c_str(), false) != 0;
    }
    if (held) {
      RemoveLeftover(left.c_str());
      continue;
    }
    const std::string aside = FileExists(copy.c_str()) ? DamagedFileName(path.c_str()) : copy;
    if (!aside.empty() && MoveFileTo(left.c_str(), aside.c_str())) WriteReport("%s -> %s", left.c_str(), aside.c_str());
  }
}

// The old stage gives way to the new one that its save had put on the disk.
// A damaged one stays beside it, as the first save of a recovered stage
// keeps it, unless that save has kept its bytes already. 1 when the new
// stage is in place.
int CompleteReplace(const std::string& path, const std::string& temp, std::string* aside) {
  if (FileExists(path.c_str()) && FileBytes(path.c_str()) > 0) {
    cStage old;
    if (old.LoadFile(path.c_str()) != LOAD_WHOLE && KeptDamagedCopy(path.c_str()).empty()) {
      *aside = KeepDamagedFile(path.c_str());
      if (aside->empty()) return 0;
    }
  }
  if (ReplaceFileWith(temp.c_str(), path.c_str())) return 1;
  if (!aside->empty() && MoveFileTo(aside->c_str(), path.c_str())) aside->clear();
  return 0;
}

enum ePendingSave { kNoPendingSave, kPendingCompleted, kPendingRefused, kPendingCut };

// A save writes the stage to "<stage>.tmp", puts it on the disk and only then
// moves it over the stage; a kill or a power cut between the two (under Wine
// the move is not on the disk when the save returns) leaves the new stage
// there. One that reads whole and is not older than the stage's file is the
// last save: the move is done now and the stage read from it.
ePendingSave TakePendingSave(cStage& stage, const std::string& path, cStageOpening* opening) {
  const std::string temp = path + ".tmp";
  if (!FileExists(temp.c_str()) || IsFolder(temp.c_str())) return kNoPendingSave;
  if (const char* reason = UnreadableReason(temp.c_str())) {
    AddNotice(opening, FormatString("一時ファイル %s を読み込めないため、そのままにしました。\n%s", temp.c_str(), reason));
    return kNoPendingSave;
  }
  cStage read;
  if (read.LoadFile(temp.c_str()) != LOAD_WHOLE) return kPendingCut;
  if (FileExists(path.c_str()) && FileModifiedTime(temp.c_str()) < FileModifiedTime(path.c_str())) {
    // Not the last save, but a stage all the same: it stays, under a name
    // that no save removes.
    std::string older;
    for (int n = 1; n < 100 && older.empty(); ++n) {
      older = AsideFileName(path.c_str(), "_older", n);
      if (FileExists(older.c_str())) older.clear();
    }
    if (!older.empty() && MoveFileTo(temp.c_str(), older.c_str()))
      AddNotice(opening, FormatString("ステージファイル %s より古い保存の一時ファイルが残っていたため、%s として残しました。",
                                      path.c_str(), older.c_str()));
    return kNoPendingSave;
  }
  // A stage the author made read-only meanwhile is refused, as its save
  // would be (the system's move would replace it under Wine).
  std::string aside;
  if (UnwritableReason(path.c_str()) || !CompleteReplace(path, temp, &aside)) {
    const char* reason = IsReadOnlyFile(path.c_str())
                             ? "ステージファイルが読み取り専用です。読み取り専用を解除してから開き直して下さい。"
                             : "他のプログラムが使用しているか、書き込みが許可されていない可能性があります。";
    opening->strFailure = FormatString(
        "ステージファイル %s の前回の保存が完了していません。最後に保存したステージは %s にありますが、"
        "ステージファイルを置き換えられません。\n%s\nファイルは変更していません。",
        path.c_str(), temp.c_str(), reason);
    return kPendingRefused;
  }
  std::string text = FormatString(
      "ステージファイル %s の前回の保存が完了していなかったため、開くときに完了させました。\n最後に保存したステージを開きました。",
      path.c_str());
  if (!aside.empty()) text += FormatString("\n保存する前の破損したファイルは %s として残しました。", aside.c_str());
  AddNotice(opening, text);
  TakeRead(stage, read);
  return kPendingCompleted;
}

// What a save cut off before its new stage was whole left: nothing of the
// new stage beside an old one that reads whole; beside a damaged or missing
// stage, what it holds is kept like a damaged stage.
void ClearCutSave(const std::string& path, int read, cStageOpening* opening) {
  const std::string temp = path + ".tmp";
  if (read != LOAD_WHOLE) {
    cStage probe;
    if (Readable(probe.LoadFile(temp.c_str()))) {
      const std::string aside = DamagedFileName(path.c_str());
      if (!aside.empty() && MoveFileTo(temp.c_str(), aside.c_str())) {
        AddNotice(opening, FormatString("ステージファイル %s の前回の保存は完了していませんでした。\n"
                                        "途中まで書き込まれたステージは %s として残しました。",
                                        path.c_str(), aside.c_str()));
        return;
      }
    }
  }
  if (!RemoveLeftover(temp.c_str())) return;
  if (read == LOAD_WHOLE)
    AddNotice(opening, FormatString("ステージファイル %s の前回の保存は完了していませんでした。\n保存する前のステージを開きました。",
                                    path.c_str()));
}

// The stage's own file is damaged or gone and its backup reads whole: the
// backup takes its place, what the damaged file holds stays beside it under
// another name (unless it holds nothing). A backup that another stage of its
// name may own is copied, not moved. 1 when the backup is in place.
int RestoreFromBackup(const std::string& path, const std::string& backup, const std::vector<std::string>& others,
                      cStageOpening* opening) {
  std::string aside;
  const bool existed = FileExists(path.c_str()) != 0;
  if (existed) {
    if (FileBytes(path.c_str()) == 0) {
      if (!DeleteFileAt(path.c_str())) {
        WriteReportAndLog("%s : the empty file could not be deleted", path.c_str());
        return 0;
      }
    } else {
      aside = KeepDamagedFile(path.c_str());
      if (aside.empty()) {
        WriteReportAndLog("%s : could not be moved aside; the backup %s stays", path.c_str(), backup.c_str());
        return 0;
      }
    }
  }
  const int placed = others.empty() ? MoveFileTo(backup.c_str(), path.c_str()) : CopyFileSafely(backup.c_str(), path.c_str());
  if (!placed) {
    WriteReportAndLog("%s : the backup %s could not be put back", path.c_str(), backup.c_str());
    if (!aside.empty()) MoveFileTo(aside.c_str(), path.c_str());
    return 0;
  }
  std::string text;
  if (!existed) {
    text = FormatString(
        "ステージファイル %s が見つからなかったため、バックアップ %s から復旧しました！\n"
        "※ただし、前回の更新内容が保存されていない可能性があります…",
        path.c_str(), backup.c_str());
  } else {
    text = FormatString(
        "破損ファイル %s を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…", path.c_str());
    if (!aside.empty()) text += FormatString("\n破損したファイルは %s として残しました。", aside.c_str());
  }
  if (!others.empty())
    text += FormatString(
        "\n使ったバックアップ %s は、同じ名前のステージ %s%s のものかもしれないため、移動せずにコピーしました。", backup.c_str(),
        others[0].c_str(), others.size() > 1 ? " など" : "");
  AddNotice(opening, text);
  return 1;
}

// A stage that does not read whole (or is gone), and its backup in
// data\work\.
int RepairFromBackup(cStage& stage, const std::string& path, int read, cStageOpening* opening) {
  const std::string backup = StageBackupPath(path.c_str());
  if (!FileExists(backup.c_str())) return read;
  // Never taken for an empty or damaged file: nothing is known of it.
  if (const char* reason = UnreadableReason(backup.c_str())) {
    AddNotice(opening, FormatString("バックアップ %s を読み込めないため、使いませんでした。\n%s\nファイルは変更していません。",
                                    backup.c_str(), reason));
    return read;
  }
  const std::vector<std::string> others = OtherStagesNamedAs(path);
  opening->bBackupShared = !others.empty();
  cStage probe;
  const int backupRead = probe.LoadFile(backup.c_str());
  // A backup that reads whole replaces the damaged or missing stage; one
  // that is damaged too only replaces a stage that is not there at all.
  if ((backupRead == LOAD_WHOLE || (Readable(backupRead) && read == LOAD_MISSING)) &&
      RestoreFromBackup(path, backup, others, opening)) {
    TakeRead(stage, probe);
    return backupRead;
  }
  opening->bBackupDamaged = true;
  if (!Readable(backupRead)) return read;
  // Both damaged: the one that reads at all, and of two that read, the one
  // that holds more; the stage's own file when they hold as much.
  if (!Readable(read) || FileBytes(backup.c_str()) > FileBytes(path.c_str())) {
    opening->strFrom = backup;
    TakeRead(stage, probe);
    return LOAD_DAMAGED;
  }
  return read;
}

int ReadRepairing(cStage& stage, const std::string& path, cStageOpening* opening) {
  // A file that is there but cannot be read is neither empty nor damaged:
  // nothing is known of it, so nothing is done to it or for it.
  if (const char* reason = UnreadableReason(path.c_str())) {
    opening->strFailure =
        FormatString("ステージファイル %s を読み込めません。\n%s\nファイルは変更していません。", path.c_str(), reason);
    return STAGE_LOAD_REFUSED;
  }
  ClearCopyLeftovers(path);
  const ePendingSave pending = TakePendingSave(stage, path, opening);
  if (pending == kPendingCompleted) return LOAD_WHOLE;
  if (pending == kPendingRefused) return STAGE_LOAD_REFUSED;
  const int read = stage.LoadFile(path.c_str());
  if (pending == kPendingCut) ClearCutSave(path, read, opening);
  if (read == LOAD_WHOLE) return read;
  // Judged by reading it whole, not by its end: a power cut can damage the
  // inside of a file whose end is intact.
  return RepairFromBackup(stage, path, read, opening);
}
}  // namespace

int ReadStageRecovering(cStage& stage, const std::string& path, cStageOpening* opening) {
  cStageOpening none;
  if (!opening) opening = &none;
  *opening = cStageOpening();
  opening->strFrom = path;
  const int read = path.empty() ? stage.LoadFile(path.c_str()) : ReadRepairing(stage, path, opening);
  s_LastOpening = *opening;
  return read;
}

const cStageOpening& LastStageOpening() { return s_LastOpening; }

void ShowStageOpening(const cStageOpening& opening) {
  if (!opening.strNotice.empty()) MessageBoxSafe(opening.strNotice.c_str(), "ファイルの復旧", 0);
}

std::vector<std::string> RestoreStagesLeftInWork() {
  std::vector<std::string> restored;
  const std::string work = ProjectPaths[kPathWork].c_str();
  const std::string stages = kStageFolder;
  const std::string ending = std::string(".") + FileExtensions[kExtStage].c_str() + "_";
  for (const std::string& name : ListFolderFiles(work.c_str())) {
    // Only what an interrupted save left: a stage file's name, not a
    // temporary file or a damaged copy kept aside.
    if (name.find(ending) == std::string::npos || name.find("_damaged") != std::string::npos) continue;
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) continue;
    // A stage of that name in any folder of data\mapq\ may own the backup:
    // it is used only when that stage is opened, never made a stage of its own.
    if (!StagesNamed(name).empty()) continue;
    const std::string path = stages + name;
    const std::string backup = work + name;
    cStage probe;
    if (!Readable(probe.LoadFile(backup.c_str()))) continue;
    if (!MakeFolder(stages.c_str()) && !IsFolder(stages.c_str())) continue;
    if (!MoveFileTo(backup.c_str(), path.c_str())) {
      WriteReportAndLog("%s : could not be moved back to %s", backup.c_str(), path.c_str());
      continue;
    }
    restored.push_back(path);
  }
  return restored;
}
