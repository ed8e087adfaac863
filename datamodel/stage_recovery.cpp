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
#include "foundation/saved_file.h"
#include "foundation/text.h"

std::string StageBackupPath(const char* path) {
  std::string p = path ? path : "";
  return std::string(ProjectPaths[kPathWork].c_str()) + p.substr(FileNameStart(p));
}

std::string KeptDamagedCopy(const char* path, bool* known) {
  if (known) *known = true;
  // Copies take the first free number: the first that is free ends them.
  for (int n = 1; n < 100; ++n) {
    const std::string aside = AsideFileName(path, "_damaged", n);
    const cFileFacts facts = FileFacts(aside.c_str());
    if (facts.nKind == kFileAbsent) break;
    const int same = facts.Known() ? FileBytesBegin(aside.c_str(), path, true) : -1;
    if (same == 1) return aside;
    if (same < 0 && known) *known = false;
  }
  return std::string();
}

namespace {
cStageOpening s_LastOpening;
const char kStageFolder[] = "data\\mapq\\";
const char kTempEnding[] = ".tmp";
const char kDamagedWord[] = "_damaged";

// Why a stage file could not be moved or written over, when the system does
// not say.
const char kNotWritable[] = "他のプログラムが使用しているか、書き込みが許可されていない可能性があります。";

// No free name could be found, or asked after, for the damaged file.
const char kNoAside[] = "破損したファイルを別の名前で残せませんでした。";

// A question to the file system that failed decides nothing.
const char kCannotTell[] =
    "ファイルの状態を確かめられませんでした。他のプログラムが一時的に使用しているか、ディスクが応答しなかった可能性があります。"
    "もう一度開いて下さい。";

// A read that failed is no sign of damage: the file may read next time.
const std::string kReadFailed = std::string(kReadFailedText) + "もう一度開いて下さい。";

bool Readable(int result) { return result == LOAD_WHOLE || result == LOAD_DAMAGED; }

// Why a file seen as failed failed, as the opening words it.
std::string FailedWhy(const cSeenFile& seen) { return seen.strWhy == kReadFailedText ? kReadFailed : seen.strWhy; }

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

// ".mapq_": what comes before the version in a stage file's name.
std::string StageEnding() { return std::string(".") + FileExtensions[kExtStage].c_str() + "_"; }

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string FolderOf(const std::string& path) { return path.substr(0, FileNameStart(path)); }

// The version of a stage file's name ("<name>.mapq_<three digits>"), -1 for
// any other name.
int StageFileVersion(const std::string& path) {
  const std::string key = FileNameKey(path.substr(FileNameStart(path)));
  const std::string ending = StageEnding();
  const size_t at = key.rfind(ending);
  if (at == std::string::npos || at == 0 || key.size() != at + ending.size() + 3) return -1;
  int version = 0;
  for (size_t i = at + ending.size(); i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return -1;
    version = version * 10 + (key[i] - '0');
  }
  return version;
}

// The stage whose kept copy `path` is named as ("<name>_damaged<n><.ext>"
// beside "<name><.ext>"); empty for any other name.
std::string CopiedStage(const std::string& path) {
  const size_t name = FileNameStart(path);
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < name) return std::string();
  const std::string base = path.substr(0, dot);
  const size_t word = base.rfind(kDamagedWord);
  if (word == std::string::npos || word <= name) return std::string();
  for (size_t i = word + strlen(kDamagedWord); i < base.size(); ++i)
    if (base[i] < '0' || base[i] > '9') return std::string();
  return base.substr(0, word) + path.substr(dot);
}

// CopiedStage of a file name, as a key; empty for a name that is no copy's.
std::string CopiedStageKey(const std::string& name) { return FileNameKey(CopiedStage(name)); }

// The files of data\mapq\ and of the folders below it, listed once for a
// look however many names are asked for: each file name with the paths that
// hold it, the names in each folder, and the temporary files that saves
// left. A folder that could not be listed leaves the listing short: nothing
// may be decided from a name missing in it.
class cStageListing {
 public:
  cStageListing() { Walk(kStageFolder, 0); }
  bool Whole() const { return m_bWhole; }
  const std::vector<std::string>& Named(const std::string& name) const {
    static const std::vector<std::string> none;
    const auto it = m_Named.find(FileNameKey(name));
    return it == m_Named.end() ? none : it->second;
  }
  const std::vector<std::string>& TempFiles() const { return m_Temps; }
  const std::vector<std::string>& InFolder(const std::string& folder) const {
    static const std::vector<std::string> none;
    const auto it = m_Folders.find(FileNameKey(folder));
    return it == m_Folders.end() ? none : it->second;
  }
  // A file that the look put in place.
  void Add(const std::string& path) {
    m_Named[FileNameKey(path.substr(FileNameStart(path)))].push_back(path);
    m_Folders[FileNameKey(FolderOf(path))].push_back(path.substr(FileNameStart(path)));
  }

 private:
  void Walk(const std::string& folder, int depth) {
    std::vector<std::string> files, folders;
    if (ListFolder(folder.c_str(), &files, &folders) < 0) m_bWhole = false;
    for (const std::string& name : files) {
      Add(folder + name);
      if (EndsWith(FileNameKey(name), kTempEnding)) m_Temps.push_back(folder + name);
    }
    if (depth >= 8) return;  // a folder that contains itself through a link
    for (const std::string& sub : folders) Walk(folder + sub + "\\", depth + 1);
  }
  std::map<std::string, std::vector<std::string>> m_Named;
  std::map<std::string, std::vector<std::string>> m_Folders;
  std::vector<std::string> m_Temps;
  bool m_bWhole = true;
};

// Backups in data\work\ carry only the file name: any other stage of that
// name in data\mapq\ may be the one a backup belongs to. False when that
// could not be found out.
bool OtherStagesNamedAs(const std::string& path, const cStageListing& listing, std::vector<std::string>* others) {
  if (!listing.Whole()) return false;
  for (const std::string& stage : listing.Named(path.substr(FileNameStart(path)))) {
    const int same = IsSameFile(stage.c_str(), path.c_str());
    if (same < 0) return false;
    if (!same) others->push_back(stage);
  }
  return true;
}

// A copy of a damaged stage is written to "<name>_damaged<n><.ext>.tmp"
// before its move: what a cut copy left holds only bytes that the stage it
// copies, or a copy kept before, holds from its start (`holders`), and goes.
// Anything else there is a save of the kept copy itself, the author's,
// settled as any stage's. 1 when it went, 0 when it is no such leftover, -1
// when that could not be found out (it is then left as it is).
int RemoveCopyLeftover(const std::string& temp, const std::vector<std::string>& holders) {
  int held = 0;
  for (const std::string& holder : holders) {
    const int begins = FileBytesBegin(holder.c_str(), temp.c_str(), false);
    if (begins > 0) {
      held = 1;
      break;
    }
    if (begins < 0) held = -1;
  }
  if (held <= 0) return held;
  if (!RemoveLeftover(temp.c_str())) return -1;
  WriteReport("一時ファイル %s は途中で切れたコピーの残りだったため、削除しました。", temp.c_str());
  return 1;
}

// The stage that the kept copy at `copy` copies and the copies of it kept
// beside it, as far as `names` (the files of their folder) show them.
std::vector<std::string> CopyHolders(const std::string& copy, const std::vector<std::string>& names) {
  std::vector<std::string> holders;
  const std::string stage = CopiedStage(copy);
  if (stage.empty()) return holders;
  const std::string folder = FolderOf(stage);
  const std::string stageKey = FileNameKey(stage.substr(folder.size()));
  for (const std::string& name : names)
    if (FileNameKey(name) == stageKey || CopiedStageKey(name) == stageKey) holders.push_back(folder + name);
  return holders;
}

// What the copies of the stage at `path` left of their saves, before the
// stage is opened. Copies take the first free number: past the first number
// that holds neither a copy nor its temporary file, no copy was begun.
void ClearCopyLeftovers(const std::string& path) {
  std::vector<std::string> holders = {path}, leftovers;
  for (int n = 1; n < 100; ++n) {
    const std::string copy = AsideFileName(path.c_str(), kDamagedWord, n);
    const cFileFacts kept = FileFacts(copy.c_str()), left = FileFacts((copy + kTempEnding).c_str());
    // Nothing is decided on a question that failed.
    if (!kept.Known() || !left.Known()) return;
    if (kept.Exists()) holders.push_back(copy);
    if (left.nKind == kFileRegular) leftovers.push_back(copy + kTempEnding);
    if (!kept.Exists() && !left.Exists()) break;
  }
  for (const std::string& leftover : leftovers) RemoveCopyLeftover(leftover, holders);
}

// A save under the current version's ending of a stage of an older version
// moves, keeps or deletes the older file once its own file is in place
// (TreatOldStageFile): a save of that kind completed now does the same, for
// the newest older version beside it. That file, found before the save is
// completed (empty for none); false when the folder could not be listed.
bool OlderVersionOf(const std::string& path, std::string* older) {
  older->clear();
  const int version = StageFileVersion(path);
  if (version < 0) return true;
  const std::string folder = FolderOf(path);
  const std::string name = path.substr(folder.size());
  const std::string base = FileNameKey(name.substr(0, name.size() - 3));
  std::vector<std::string> names;
  if (ListFolder(folder.c_str(), &names, nullptr) < 0) return false;
  int newest = -1;
  for (const std::string& other : names) {
    const int v = StageFileVersion(folder + other);
    if (v < 0 || v >= version || v <= newest || FileNameKey(other.substr(0, other.size() - 3)) != base) continue;
    newest = v;
    *older = folder + other;
  }
  return true;
}

// The old stage gives way to the new one that its save had put on the disk.
// A damaged one stays beside it, as the first save of a recovered stage
// keeps it, unless that save has kept its bytes already. Null when the new
// stage is in place; otherwise why not.
const char* CompleteReplace(const std::string& path, const std::string& temp, const cSettlePlan& plan,
                            std::string* aside) {
  // A stage the author made read-only meanwhile is refused, as its save
  // would be (the system's move would replace it under Wine).
  if (UnwritableReason(path.c_str()))
    return IsReadOnlyFile(path.c_str()) ? "ステージファイルが読み取り専用です。読み取り専用を解除してから開き直して下さい。"
                                        : kNotWritable;
  // The cut save may have ended before it put the new stage on the disk: a
  // power cut after the move would leave neither file.
  if (const char* why = CommitCutSave(temp.c_str())) return why;
  bool known = true;
  if (plan.bOldAside && KeptDamagedCopy(path.c_str(), &known).empty()) {
    // Whether its bytes are kept already could not be found out: they are
    // not given up on a guess.
    if (!known) return kCannotTell;
    *aside = FreeAsideName(path.c_str(), kDamagedWord);
    if (aside->empty()) return kNoAside;
    if (!MoveFileTo(path.c_str(), aside->c_str())) {
      aside->clear();
      return kNotWritable;
    }
  }
  if (ReplaceFileWith(temp.c_str(), path.c_str())) return nullptr;
  if (!aside->empty() && MoveFileTo(aside->c_str(), path.c_str())) aside->clear();
  return kNotWritable;
}

std::string DamagedKeptText(const std::string& aside) {
  return aside.empty() ? std::string()
                       : FormatString("\n保存する前の破損したファイルは %s として残しました。", aside.c_str());
}

std::string CannotReadText(const std::string& path, const std::string& reason) {
  return FormatString("ステージファイル %s を読み込めません。\n%s\nファイルは変更していません。", path.c_str(),
                      reason.c_str());
}

std::string TempLeftAloneText(const std::string& temp, const std::string& reason) {
  return FormatString("一時ファイル %s を読み込めないため、そのままにしました。\n%s", temp.c_str(), reason.c_str());
}

// What a stage's last save left beside it, as the opening or the look found
// them (the stage's own file and "<stage>.tmp", each read once): settled by
// the rules every saved file shares. `opening` tells whose words are used:
// the opening refuses what it cannot settle (strFailure), the look tells
// it and goes on. 1 when the temporary file became the stage.
int SettleStageSave(const std::string& path, const cSeenFile& own, const cSeenFile& temp, int read, bool opening,
                    cStageOpening* result) {
  const std::string tempPath = path + kTempEnding;
  const cSettlePlan plan = PlanSettle(own, temp);
  // What could not be settled: the opening is refused with it, the look
  // tells it and goes on.
  auto refuse = [opening, result](const std::string& text) {
    if (opening)
      result->strFailure = text;
    else
      AddNotice(&result->strNotice, text);
    return 0;
  };
  switch (plan.nStep) {
    case SETTLE_REFUSE: {
      std::string text;
      if (temp.nSeen == SEEN_FAILED)
        text = opening ? FormatString("ステージファイル %s の前回の保存が完了していません。最後に保存したステージは %s に"
                                      "ありますが、読み込めませんでした。\n%s\nファイルは変更していません。",
                                      path.c_str(), tempPath.c_str(), FailedWhy(temp).c_str())
                       : TempLeftAloneText(tempPath, FailedWhy(temp));
      else
        text = CannotReadText(path, own.nSeen == SEEN_FAILED ? FailedWhy(own) : plan.strWhy);
      return refuse(text);
    }
    case SETTLE_COMPLETE: {
      std::string aside, older;
      const char* reason = OlderVersionOf(path, &older) ? CompleteReplace(path, tempPath, plan, &aside) : kCannotTell;
      if (reason)
        return refuse(FormatString("ステージファイル %s の前回の保存が完了していません。最後に保存したステージは %s にありますが、"
                                   "ステージファイルを置き換えられません。\n%s\nファイルは変更していません。",
                                   path.c_str(), tempPath.c_str(), reason));
      AddNotice(&result->strNotice,
                FormatString(opening ? "ステージファイル %s の前回の保存が完了していなかったため、開くときに完了させました。\n"
                                       "最後に保存したステージを開きました。"
                                     : "ステージファイル %s の前回の保存が完了していなかったため、保存を完了させました。",
                             path.c_str()) +
                    DamagedKeptText(aside));
      // A first save under the current version's ending: what the save
      // would have done after its move.
      if (own.nSeen == SEEN_ABSENT && !older.empty() && TreatOldStageFile(older, path))
        WriteReport("古いバージョンのステージファイル %s を、保存のときと同じように扱いました。", older.c_str());
      return 1;
    }
    case SETTLE_KEEP_OLDER:
    case SETTLE_KEEP_CUT: {
      // Not the last save, but a stage all the same: it stays, under a name
      // that no save removes. Beside a damaged or missing stage a cut save
      // may hold what no other file does: it is kept like a damaged stage.
      const bool older = plan.nStep == SETTLE_KEEP_OLDER;
      const std::string aside = FreeAsideName(path.c_str(), older ? "_older" : kDamagedWord);
      // Left as it is, and not opened beside it: its next save would take it
      // for its own leftover.
      if (aside.empty() || !MoveFileTo(tempPath.c_str(), aside.c_str()))
        return refuse(FormatString(
            "ステージファイル %s の一時ファイル %s を別の名前で残せませんでした。\n%s\nファイルは変更していません。",
            path.c_str(), tempPath.c_str(), aside.empty() ? kCannotTell : kNotWritable));
      AddNotice(&result->strNotice,
                older ? FormatString("ステージファイル %s より古い保存の一時ファイルが残っていたため、%s として残しました。",
                                     path.c_str(), aside.c_str())
                      : FormatString("ステージファイル %s の前回の保存は完了していませんでした。\n"
                                     "途中まで書き込まれたステージは %s として残しました。",
                                     path.c_str(), aside.c_str()));
      return 0;
    }
    case SETTLE_REMOVE:
      // Nothing of the new stage beside an old one that reads whole.
      if (RemoveLeftover(tempPath.c_str()) && read == LOAD_WHOLE)
        AddNotice(&result->strNotice,
                  FormatString("ステージファイル %s の前回の保存は完了していませんでした。\n保存する前のステージを開きました。",
                               path.c_str()));
      return 0;
    default:
      return 0;
  }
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
int RestoreFromBackup(const std::string& path, const cFileFacts& own, const std::string& backup,
                      const std::vector<std::string>& others, cStageOpening* opening) {
  const bool copy = !others.empty();
  // A copy is written beside the stage first: a temporary file there that
  // the opening left alone is not the copy's to remove.
  const std::string temp = path + kTempEnding;
  if (copy && FileFacts(temp.c_str()).nKind != kFileAbsent) {
    opening->strFailure = RestoreFailureText(
        path, backup, FormatString("一時ファイル %s が残っているため、ステージファイルを書き込めません。", temp.c_str()).c_str());
    return 0;
  }
  std::string aside;
  const bool existed = own.Exists();
  if (existed) {
    if (own.nBytes == 0) {
      // Nothing to keep; a copy replaces the file as it is.
      if (!copy && !DeleteFileAt(path.c_str())) {
        opening->strFailure = RestoreFailureText(path, backup, kNotWritable);
        return 0;
      }
    } else {
      aside = FreeAsideName(path.c_str(), kDamagedWord);
      if (aside.empty() || !MoveFileTo(path.c_str(), aside.c_str())) {
        opening->strFailure = RestoreFailureText(path, backup, kNotWritable);
        return 0;
      }
    }
  }
  const int placed = copy ? CopyFileSafely(backup.c_str(), path.c_str(), StageFileCheck) : MoveFileTo(backup.c_str(), path.c_str());
  if (!placed) {
    WriteReportAndLog("%s : バックアップ %s を元に戻せませんでした。", path.c_str(), backup.c_str());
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

std::string BackupFailureText(const std::string& path, const std::string& backup, const std::string& why) {
  return FormatString("ステージファイル %s のバックアップ %s を読み込めませんでした。\n%s\nファイルは変更していません。",
                      path.c_str(), backup.c_str(), why.c_str());
}

// A stage that does not read whole (or is gone), and its backup in
// data\work\.
int RepairFromBackup(cStage& stage, const std::string& path, const cFileFacts& own, int read,
                     cStageOpening* opening) {
  const std::string backup = StageBackupPath(path.c_str());
  const cFileFacts facts = FileFacts(backup.c_str());
  // Never taken for an empty or damaged file, nor for none: nothing is known
  // of it.
  if (!facts.Known()) {
    opening->strFailure = BackupFailureText(path, backup, FactsFailureReason(facts));
    return STAGE_LOAD_REFUSED;
  }
  if (facts.nKind != kFileRegular) return read;
  std::vector<std::string> others;
  if (!OtherStagesNamedAs(path, cStageListing(), &others)) {
    opening->strFailure = RestoreFailureText(
        path, backup, "同じ名前のステージがほかのフォルダーにあるかどうかを確かめられません。ディスクが応答しなかった可能性があります。");
    return STAGE_LOAD_REFUSED;
  }
  opening->bBackupShared = !others.empty();
  cStage probe;
  const cSeenFile seen = SeenFile(backup.c_str(), facts, facts.nBytes > 0 ? probe.LoadFile(backup.c_str()) : LOAD_MISSING);
  if (seen.nSeen == SEEN_FAILED) {
    opening->strFailure = BackupFailureText(path, backup, FailedWhy(seen));
    return STAGE_LOAD_REFUSED;
  }
  if (seen.nSeen == SEEN_ABSENT) return read;
  const int backupRead = seen.nSeen == SEEN_WHOLE ? LOAD_WHOLE : LOAD_DAMAGED;
  // A backup that reads whole replaces the damaged or missing stage; one
  // that is damaged too only replaces a stage that is not there at all.
  if (seen.nSeen == SEEN_WHOLE || (seen.nSeen == SEEN_DAMAGED && read == LOAD_MISSING)) {
    if (!RestoreFromBackup(path, own, backup, others, opening)) return STAGE_LOAD_REFUSED;
    TakeRead(stage, probe);
    return backupRead;
  }
  opening->bBackupDamaged = true;
  if (seen.nSeen != SEEN_DAMAGED) return read;
  // Both damaged: the one that reads at all, and of two that read, the one
  // that holds more; the stage's own file when they hold as much.
  if (!Readable(read) || facts.nBytes > own.nBytes) {
    opening->strFrom = backup;
    TakeRead(stage, probe);
    return LOAD_DAMAGED;
  }
  return read;
}

// The stage's file and its temporary file, each asked and read once.
int ReadRepairing(cStage& stage, const std::string& path, cStageOpening* opening) {
  const cFileFacts own = FileFacts(path.c_str());
  // A file that is there but cannot be read, or of which nothing could be
  // found out, is neither empty nor damaged: nothing is done to it or for it.
  if (!own.Known()) {
    opening->strFailure = CannotReadText(path, FactsFailureReason(own));
    return STAGE_LOAD_REFUSED;
  }
  if (own.nKind == kFileFolder || own.nKind == kFileOther) {
    opening->strFailure = CannotReadText(path, "ステージファイルの場所に、ファイルではないもの（フォルダーなど）があります。");
    return STAGE_LOAD_REFUSED;
  }
  ClearCopyLeftovers(path);
  cStage pending;
  const cSeenFile seenTemp = SeeFile((path + kTempEnding).c_str(), [&pending](const char* temp) { return pending.LoadFile(temp); });
  // Maybe the last save: nothing is opened without it.
  if (seenTemp.nSeen == SEEN_FAILED) {
    SettleStageSave(path, cSeenFile(), seenTemp, LOAD_MISSING, true, opening);
    return STAGE_LOAD_REFUSED;
  }
  const int read = own.Exists() ? stage.LoadFile(path.c_str()) : LOAD_MISSING;
  const cSeenFile seenOwn = SeenFile(path.c_str(), own, own.nBytes == 0 ? LOAD_DAMAGED : read);
  if (seenOwn.nSeen == SEEN_FAILED) {
    // A read that failed is no damage, and nothing beside the stage may
    // take its place.
    opening->strFailure = CannotReadText(path, FailedWhy(seenOwn));
    return STAGE_LOAD_REFUSED;
  }
  if (SettleStageSave(path, seenOwn, seenTemp, read, true, opening)) {
    TakeRead(stage, pending);
    return LOAD_WHOLE;
  }
  if (!opening->strFailure.empty()) return STAGE_LOAD_REFUSED;
  if (read == LOAD_WHOLE) return read;
  // Judged by reading it whole, not by its end: a power cut can damage the
  // inside of a file whose end is intact.
  return RepairFromBackup(stage, path, own, read, opening);
}

// A temporary file under data\mapq\ with no stage beside it that reads whole:
// a new stage's first save, or a save under a new name, cut by a kill or a
// power cut; or a save of a kept copy. Settled at once as the stage's opening
// would settle it, so that the stage is there to be chosen and no save of its
// name removes it.
void SettleTempLeftAlone(const std::string& temp, cStageListing* listing, std::vector<std::string>* notices) {
  const std::string path = temp.substr(0, temp.size() - strlen(kTempEnding));
  // What other saves leave is theirs.
  if (StageFileVersion(path) < 0) return;
  const std::vector<std::string> holders = CopyHolders(path, listing->InFolder(FolderOf(path)));
  if (!holders.empty() && RemoveCopyLeftover(temp, holders) != 0) return;
  cStageOpening result;
  const cFileFacts own = FileFacts(path.c_str());
  int read = LOAD_MISSING;
  cSeenFile seenOwn;
  if (!own.Known()) {
    seenOwn = SeenFile(path.c_str(), own, LOAD_MISSING);
  } else if (own.nKind == kFileRegular) {
    // A stage that reads whole, or that cannot be read, is its opening's.
    cStage stage;
    read = own.nBytes > 0 ? stage.LoadFile(path.c_str()) : LOAD_DAMAGED;
    if (read == LOAD_WHOLE || read == LOAD_FAILED) return;
    seenOwn = SeenFile(path.c_str(), own, read);
  } else if (own.nKind != kFileAbsent) {
    return;
  }
  cStage pending;
  const cSeenFile seenTemp = SeeFile(temp.c_str(), [&pending](const char* file) { return pending.LoadFile(file); });
  if (SettleStageSave(path, seenOwn, seenTemp, read, false, &result)) listing->Add(path);
  if (!result.strNotice.empty()) notices->push_back(result.strNotice);
}

// Stage files that a save of an older version left only in data\work\ (no
// stage of their file name is left in any folder of data\mapq\) move back
// to data\mapq\. Not while a folder of data\mapq\ could not be listed: the
// stage that owns a backup may be there.
std::vector<std::string> RestoreStagesLeftInWork(const cStageListing& listing) {
  std::vector<std::string> restored;
  if (!listing.Whole()) return restored;
  const std::string work = ProjectPaths[kPathWork].c_str();
  const std::string stages = kStageFolder;
  const std::string ending = StageEnding();
  std::vector<std::string> names;
  if (ListFolder(work.c_str(), &names, nullptr) < 0) return restored;
  for (const std::string& name : names) {
    // Only what an interrupted save left: a stage file's name, not a
    // temporary file or a damaged copy kept aside.
    if (name.find(ending) == std::string::npos || name.find(kDamagedWord) != std::string::npos) continue;
    if (EndsWith(name, kTempEnding)) continue;
    // A stage of that name in any folder of data\mapq\ may own the backup:
    // it is used only when that stage is opened, never made a stage of its own.
    if (!listing.Named(name).empty()) continue;
    const std::string path = stages + name;
    const std::string backup = work + name;
    cStage probe;
    if (!Readable(probe.LoadFile(backup.c_str()))) continue;
    if (!MakeFolder(stages.c_str()) && IsFolder(stages.c_str()) != 1) continue;
    if (!MoveFileTo(backup.c_str(), path.c_str())) {
      WriteReportAndLog("%s を %s に戻せませんでした。", backup.c_str(), path.c_str());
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
  for (const std::string& temp : temps) SettleTempLeftAlone(temp, &listing, &found.vNotices);
  found.vFromWork = RestoreStagesLeftInWork(listing);
  return found;
}

std::string cStagesLeftBehind::Notice() const {
  std::string all;
  for (const std::string& notice : vNotices) AddNotice(&all, notice);
  return all;
}
