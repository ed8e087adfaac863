#include "datamodel/stage_recovery.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "datamodel/project_paths.h"
#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/safe_save.h"
#include "foundation/text.h"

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
const char kTempEnding[] = ".tmp";

// Why a stage file could not be moved or written over, when the system does
// not say.
const char kNotWritable[] = "他のプログラムが使用しているか、書き込みが許可されていない可能性があります。";

// A read that failed is no sign of damage: the file may read next time.
const char kReadFailed[] =
    "ファイルを読み込めませんでした。他のプログラムが一時的に使用しているか、ディスクが応答しなかった可能性があります。"
    "もう一度開いて下さい。";

// The size of a file; -1 when it cannot be opened.
int64_t FileBytes(const char* path) {
  FILE* fp = OpenFile(path, "rb");
  if (!fp) return -1;
  const int64_t n = BytesLeft(fp);
  fclose(fp);
  return n;
}

bool Readable(int result) { return result == LOAD_WHOLE || result == LOAD_DAMAGED; }

void AddNotice(std::string* notice, const std::string& text) {
  if (!notice->empty()) *notice += "\n\n";
  *notice += text;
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

// A file name as Windows compares them: letters of either case are one.
std::string NameKey(const std::string& name) {
  std::string key = name;
  for (size_t i = 0; i < key.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(key[i]);
    if (IsLeadByte(c))
      ++i;
    else if (c >= 'A' && c <= 'Z')
      key[i] = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

// ".mapq_": what comes before the version in a stage file's name.
std::string StageEnding() { return std::string(".") + FileExtensions[kExtStage].c_str() + "_"; }

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The files of data\mapq\ and of the folders below it, listed once for a
// look however many names are asked for: each file name with the paths that
// hold it, and the temporary files that saves left.
class cStageListing {
 public:
  cStageListing() { Walk(kStageFolder, 0); }
  const std::vector<std::string>& Named(const std::string& name) const {
    static const std::vector<std::string> none;
    const auto it = m_Named.find(NameKey(name));
    return it == m_Named.end() ? none : it->second;
  }
  const std::vector<std::string>& TempFiles() const { return m_Temps; }
  // A file that the look put in place.
  void Add(const std::string& path) { m_Named[NameKey(path.substr(FileNameStart(path)))].push_back(path); }

 private:
  void Walk(const std::string& folder, int depth) {
    for (const std::string& name : ListFolderFiles(folder.c_str())) {
      Add(folder + name);
      if (EndsWith(NameKey(name), kTempEnding)) m_Temps.push_back(folder + name);
    }
    if (depth >= 8) return;  // a folder that contains itself through a link
    for (const std::string& sub : ListFolderFolders(folder.c_str())) Walk(folder + sub + "\\", depth + 1);
  }
  std::map<std::string, std::vector<std::string>> m_Named;
  std::vector<std::string> m_Temps;
};

// Backups in data\work\ carry only the file name: any other stage of that
// name in data\mapq\ may be the one a backup belongs to.
std::vector<std::string> OtherStagesNamedAs(const std::string& path, const cStageListing& listing) {
  std::vector<std::string> others;
  for (const std::string& stage : listing.Named(path.substr(FileNameStart(path))))
    if (!IsSameFile(stage.c_str(), path.c_str())) others.push_back(stage);
  return others;
}

// "<name>_damaged<n><.ext>" beside a stage "<name><.ext>" that is there: a
// copy of that stage which its first save was making.
bool IsCopyOfStageThere(const std::string& path) {
  const size_t name = FileNameStart(path);
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < name) return false;
  const std::string base = path.substr(0, dot);
  const size_t word = base.rfind("_damaged");
  if (word == std::string::npos || word < name) return false;
  for (size_t i = word + 8; i < base.size(); ++i)
    if (base[i] < '0' || base[i] > '9') return false;
  return FileExists((base.substr(0, word) + path.substr(dot)).c_str()) != 0;
}

// "<name>.mapq_<three digits>": what a stage's save writes beside it, before
// ".tmp".
bool IsStageFileName(const std::string& path) {
  const std::string key = NameKey(path.substr(FileNameStart(path)));
  const std::string ending = StageEnding();
  const size_t at = key.rfind(ending);
  if (at == std::string::npos || at == 0 || key.size() != at + ending.size() + 3) return false;
  for (size_t i = at + ending.size(); i < key.size(); ++i)
    if (key[i] < '0' || key[i] > '9') return false;
  return true;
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
    const std::string left = copy + kTempEnding;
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
// keeps it, unless that save has kept its bytes already; one that could not
// be read is not known to be whole or damaged, and stays as it is. Null when
// the new stage is in place; otherwise why not.
const char* CompleteReplace(const std::string& path, const std::string& temp, std::string* aside) {
  // A stage the author made read-only meanwhile is refused, as its save
  // would be (the system's move would replace it under Wine).
  if (UnwritableReason(path.c_str()))
    return IsReadOnlyFile(path.c_str()) ? "ステージファイルが読み取り専用です。読み取り専用を解除してから開き直して下さい。"
                                        : kNotWritable;
  if (FileExists(path.c_str()) && FileBytes(path.c_str()) != 0) {
    cStage old;
    const int read = old.LoadFile(path.c_str());
    if (read == LOAD_FAILED) return kReadFailed;
    if (read != LOAD_WHOLE && read != LOAD_MISSING && KeptDamagedCopy(path.c_str()).empty()) {
      *aside = KeepDamagedFile(path.c_str());
      if (aside->empty()) return kNotWritable;
    }
  }
  if (ReplaceFileWith(temp.c_str(), path.c_str())) return nullptr;
  if (!aside->empty() && MoveFileTo(aside->c_str(), path.c_str())) aside->clear();
  return kNotWritable;
}

enum ePendingSave { kNoPendingSave, kPendingCompleted, kPendingRefused, kPendingCut };

// A save writes the stage to "<stage>.tmp", puts it on the disk and only then
// moves it over the stage; a kill or a power cut between the two (under Wine
// the move is not on the disk when the save returns) leaves the new stage
// there. One that reads whole and is not older than the stage's file is the
// last save: the move is done now, and `read` holds the stage (a damaged old
// stage set aside is named in `aside`). One that does not read whole is a
// cut save, which its caller settles once it knows the stage beside it.
ePendingSave SettlePendingSave(const std::string& path, cStage& read, std::string* aside, cStageOpening* opening) {
  const std::string temp = path + kTempEnding;
  if (!FileExists(temp.c_str()) || IsFolder(temp.c_str())) return kNoPendingSave;
  // Maybe the last save, whether its opening or its read failed: nothing is
  // opened without it (a save would then take its place).
  const char* unread = UnreadableReason(temp.c_str());
  const int tempRead = unread ? LOAD_FAILED : read.LoadFile(temp.c_str());
  if (tempRead == LOAD_MISSING) return kNoPendingSave;
  if (tempRead == LOAD_FAILED) {
    opening->strFailure = FormatString(
        "ステージファイル %s の前回の保存が完了していません。最後に保存したステージは %s にありますが、"
        "読み込めませんでした。\n%s\nファイルは変更していません。",
        path.c_str(), temp.c_str(), unread ? unread : kReadFailed);
    return kPendingRefused;
  }
  if (tempRead != LOAD_WHOLE) return kPendingCut;
  if (FileExists(path.c_str()) && FileModifiedTime(temp.c_str()) < FileModifiedTime(path.c_str())) {
    // Not the last save, but a stage all the same: it stays, under a name
    // that no save removes.
    std::string older;
    for (int n = 1; n < 100 && older.empty(); ++n) {
      older = AsideFileName(path.c_str(), "_older", n);
      if (FileExists(older.c_str())) older.clear();
    }
    if (!older.empty() && MoveFileTo(temp.c_str(), older.c_str()))
      AddNotice(&opening->strNotice,
                FormatString("ステージファイル %s より古い保存の一時ファイルが残っていたため、%s として残しました。",
                             path.c_str(), older.c_str()));
    return kNoPendingSave;
  }
  if (const char* reason = CompleteReplace(path, temp, aside)) {
    opening->strFailure = FormatString(
        "ステージファイル %s の前回の保存が完了していません。最後に保存したステージは %s にありますが、"
        "ステージファイルを置き換えられません。\n%s\nファイルは変更していません。",
        path.c_str(), temp.c_str(), reason);
    return kPendingRefused;
  }
  return kPendingCompleted;
}

std::string DamagedKeptText(const std::string& aside) {
  return aside.empty() ? std::string()
                       : FormatString("\n保存する前の破損したファイルは %s として残しました。", aside.c_str());
}

// The last save, completed as the stage opens: it becomes the stage.
ePendingSave TakePendingSave(cStage& stage, const std::string& path, cStageOpening* opening) {
  cStage read;
  std::string aside;
  const ePendingSave pending = SettlePendingSave(path, read, &aside, opening);
  if (pending != kPendingCompleted) return pending;
  AddNotice(&opening->strNotice,
            FormatString("ステージファイル %s の前回の保存が完了していなかったため、開くときに完了させました。\n"
                         "最後に保存したステージを開きました。",
                         path.c_str()) +
                DamagedKeptText(aside));
  TakeRead(stage, read);
  return kPendingCompleted;
}

// What a save cut off before its new stage was whole left: nothing of the
// new stage beside an old one that reads whole; beside a damaged or missing
// stage it may hold what no other file does, and is kept like a damaged
// stage (only an empty one goes).
void ClearCutSave(const std::string& path, int read, cStageOpening* opening) {
  const std::string temp = path + kTempEnding;
  if (read != LOAD_WHOLE && FileBytes(temp.c_str()) != 0) {
    const std::string aside = DamagedFileName(path.c_str());
    if (!aside.empty() && MoveFileTo(temp.c_str(), aside.c_str()))
      AddNotice(&opening->strNotice, FormatString("ステージファイル %s の前回の保存は完了していませんでした。\n"
                                                  "途中まで書き込まれたステージは %s として残しました。",
                                                  path.c_str(), aside.c_str()));
    return;
  }
  if (!RemoveLeftover(temp.c_str())) return;
  if (read == LOAD_WHOLE)
    AddNotice(&opening->strNotice,
              FormatString("ステージファイル %s の前回の保存は完了していませんでした。\n保存する前のステージを開きました。",
                           path.c_str()));
}

std::string RestoreFailureText(const std::string& path, const std::string& backup, const char* reason) {
  return FormatString("ステージファイル %s をバックアップ %s から復旧できませんでした。\n%s\nバックアップはそのまま残っています。",
                      path.c_str(), backup.c_str(), reason);
}

// The stage's own file is damaged or gone and its backup reads whole: the
// backup takes its place, what the damaged file holds stays beside it under
// another name (unless it holds nothing). A backup that another stage of its
// name may own is copied, not moved. 1 when the backup is in place; 0 with
// the reason in the opening's failure.
int RestoreFromBackup(const std::string& path, const std::string& backup, const std::vector<std::string>& others,
                      cStageOpening* opening) {
  const bool copy = !others.empty();
  // A copy is written beside the stage first: a temporary file there that
  // the opening left alone is not the copy's to remove.
  const std::string temp = path + kTempEnding;
  if (copy && FileExists(temp.c_str())) {
    opening->strFailure = RestoreFailureText(
        path, backup, FormatString("一時ファイル %s が残っているため、ステージファイルを書き込めません。", temp.c_str()).c_str());
    return 0;
  }
  std::string aside;
  const bool existed = FileExists(path.c_str()) != 0;
  if (existed) {
    if (FileBytes(path.c_str()) == 0) {
      // Nothing to keep; a copy replaces the file as it is.
      if (!copy && !DeleteFileAt(path.c_str())) {
        opening->strFailure = RestoreFailureText(path, backup, kNotWritable);
        return 0;
      }
    } else {
      aside = KeepDamagedFile(path.c_str());
      if (aside.empty()) {
        opening->strFailure = RestoreFailureText(path, backup, kNotWritable);
        return 0;
      }
    }
  }
  const int placed = copy ? CopyFileSafely(backup.c_str(), path.c_str(), StageFileCheck) : MoveFileTo(backup.c_str(), path.c_str());
  if (!placed) {
    WriteReportAndLog("%s : the backup %s could not be put back", path.c_str(), backup.c_str());
    if (!aside.empty()) MoveFileTo(aside.c_str(), path.c_str());
    opening->strFailure = RestoreFailureText(path, backup, copy ? SaveFailureReason() : kNotWritable);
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
  if (copy)
    text += FormatString(
        "\n使ったバックアップ %s は、同じ名前のステージ %s%s のものかもしれないため、移動せずにコピーしました。", backup.c_str(),
        others[0].c_str(), others.size() > 1 ? " など" : "");
  AddNotice(&opening->strNotice, text);
  return 1;
}

// A stage that does not read whole (or is gone), and its backup in
// data\work\.
int RepairFromBackup(cStage& stage, const std::string& path, int read, cStageOpening* opening) {
  const std::string backup = StageBackupPath(path.c_str());
  if (!FileExists(backup.c_str())) return read;
  // Never taken for an empty or damaged file: nothing is known of it.
  if (const char* reason = UnreadableReason(backup.c_str())) {
    AddNotice(&opening->strNotice,
              FormatString("バックアップ %s を読み込めないため、使いませんでした。\n%s\nファイルは変更していません。",
                           backup.c_str(), reason));
    return read;
  }
  const std::vector<std::string> others = OtherStagesNamedAs(path, cStageListing());
  opening->bBackupShared = !others.empty();
  cStage probe;
  const int backupRead = probe.LoadFile(backup.c_str());
  if (backupRead == LOAD_FAILED) {
    opening->strFailure =
        FormatString("ステージファイル %s のバックアップ %s を読み込めませんでした。\n%s\nファイルは変更していません。",
                     path.c_str(), backup.c_str(), kReadFailed);
    return STAGE_LOAD_REFUSED;
  }
  // A backup that reads whole replaces the damaged or missing stage; one
  // that is damaged too only replaces a stage that is not there at all.
  if (backupRead == LOAD_WHOLE || (Readable(backupRead) && read == LOAD_MISSING)) {
    if (!RestoreFromBackup(path, backup, others, opening)) return STAGE_LOAD_REFUSED;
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

std::string CannotReadText(const std::string& path, const char* reason) {
  return FormatString("ステージファイル %s を読み込めません。\n%s\nファイルは変更していません。", path.c_str(), reason);
}

int ReadRepairing(cStage& stage, const std::string& path, cStageOpening* opening) {
  // A file that is there but cannot be read is neither empty nor damaged:
  // nothing is known of it, so nothing is done to it or for it.
  if (const char* reason = UnreadableReason(path.c_str())) {
    opening->strFailure = CannotReadText(path, reason);
    return STAGE_LOAD_REFUSED;
  }
  ClearCopyLeftovers(path);
  const ePendingSave pending = TakePendingSave(stage, path, opening);
  if (pending == kPendingCompleted) return LOAD_WHOLE;
  if (pending == kPendingRefused) return STAGE_LOAD_REFUSED;
  const int read = stage.LoadFile(path.c_str());
  // Once more, as for a file that could not be opened at all: a read that
  // failed is no damage, and nothing beside the stage may take its place.
  if (read == LOAD_FAILED) {
    const char* reason = UnreadableReason(path.c_str());
    opening->strFailure = CannotReadText(path, reason ? reason : kReadFailed);
    return STAGE_LOAD_REFUSED;
  }
  if (pending == kPendingCut) ClearCutSave(path, read, opening);
  if (read == LOAD_WHOLE) return read;
  // Judged by reading it whole, not by its end: a power cut can damage the
  // inside of a file whose end is intact.
  return RepairFromBackup(stage, path, read, opening);
}

// A temporary file under data\mapq\ with no stage beside it that reads whole:
// a new stage's first save, or a save under a new name, cut by a kill or a
// power cut. Settled at once as the stage's opening would settle it, so that
// the stage is there to be chosen and no save of its name removes it.
void SettleTempLeftAlone(const std::string& temp, cStageListing* listing, std::string* notice) {
  const std::string path = temp.substr(0, temp.size() - strlen(kTempEnding));
  // What other saves leave, and copies of a stage there, are its opening's.
  if (!IsStageFileName(path) || IsCopyOfStageThere(path)) return;
  int read = LOAD_MISSING;
  if (FileExists(path.c_str())) {
    // Nothing is known of a stage that cannot be read: nothing is done for it.
    if (IsFolder(path.c_str()) || UnreadableReason(path.c_str())) return;
    cStage stage;
    read = stage.LoadFile(path.c_str());
    if (read == LOAD_WHOLE || read == LOAD_FAILED) return;
  }
  cStage pending;
  std::string aside;
  cStageOpening opening;
  switch (SettlePendingSave(path, pending, &aside, &opening)) {
    case kPendingCompleted:
      AddNotice(&opening.strNotice,
                FormatString("ステージファイル %s の前回の保存が完了していなかったため、保存を完了させました。", path.c_str()) +
                    DamagedKeptText(aside));
      listing->Add(path);
      break;
    case kPendingCut:
      ClearCutSave(path, read, &opening);
      break;
    case kPendingRefused:
      AddNotice(&opening.strNotice, opening.strFailure);
      break;
    default:
      break;
  }
  if (!opening.strNotice.empty()) AddNotice(notice, opening.strNotice);
}

// Stage files that a save of an older version left only in data\work\ (no
// stage of their file name is left in any folder of data\mapq\) move back to
// data\mapq\.
std::vector<std::string> RestoreStagesLeftInWork(const cStageListing& listing) {
  std::vector<std::string> restored;
  const std::string work = ProjectPaths[kPathWork].c_str();
  const std::string stages = kStageFolder;
  const std::string ending = StageEnding();
  for (const std::string& name : ListFolderFiles(work.c_str())) {
    // Only what an interrupted save left: a stage file's name, not a
    // temporary file or a damaged copy kept aside.
    if (name.find(ending) == std::string::npos || name.find("_damaged") != std::string::npos) continue;
    if (EndsWith(name, kTempEnding)) continue;
    // A stage of that name in any folder of data\mapq\ may own the backup:
    // it is used only when that stage is opened, never made a stage of its own.
    if (!listing.Named(name).empty()) continue;
    const std::string path = stages + name;
    const std::string backup = work + name;
    cStage probe;
    if (!Readable(probe.LoadFile(backup.c_str()))) continue;
    if (!MakeFolder(stages.c_str()) && !IsFolder(stages.c_str())) continue;
    if (FileExists(path.c_str()) || !MoveFileTo(backup.c_str(), path.c_str())) {
      WriteReportAndLog("%s : could not be moved back to %s", backup.c_str(), path.c_str());
      continue;
    }
    restored.push_back(path);
  }
  return restored;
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

cStagesLeftBehind FindStagesLeftBehind() {
  cStagesLeftBehind found;
  cStageListing listing;
  // A copy: settling one may add to the listing.
  const std::vector<std::string> temps = listing.TempFiles();
  for (const std::string& temp : temps) SettleTempLeftAlone(temp, &listing, &found.strNotice);
  found.vFromWork = RestoreStagesLeftInWork(listing);
  return found;
}
