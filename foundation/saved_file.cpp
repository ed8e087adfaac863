#include "foundation/saved_file.h"

#include <cstring>
#include <mutex>

#include "foundation/lasting.h"
#include "foundation/log.h"
#include "foundation/path.h"
#include "foundation/safe_save.h"
#include "foundation/str.h"
#include "foundation/text.h"

const char* const kTempNotOnDiskText = "最後に保存した内容をディスクに書き込めませんでした。ディスクが応答しなかった可能性があります。";
const char* const kReadFailedText =
    "ファイルを読み込めませんでした。他のプログラムが一時的に使用しているか、ディスクが応答しなかった可能性があります。";

namespace {
const char kTempEnding[] = ".tmp";

// Why a cut save's new bytes could not be put on the disk, beside
// kTempNotOnDiskText: its temporary file could not be opened to be written,
// which that takes.
const char kTempReadOnlyText[] =
    "一時ファイルが読み取り専用のため、最後に保存した内容をディスクに書き込めませんでした。読み取り専用を解除してから開き直して下さい。";
const char kTempNotWritableText[] =
    "一時ファイルを書き込み用に開けないため、最後に保存した内容をディスクに書き込めませんでした。"
    "他のプログラムが使用しているか、書き込みが許可されていない可能性があります。";

// Why the thread's last settle step refused its load. Plain bytes: a load or
// a save may come as the program ends, after the C++ runtime may already
// have destroyed the thread's objects.
thread_local char t_szFailure[4096];

std::mutex s_NoticeLock;
std::vector<std::string>& Notices() { return Lasting<std::vector<std::string>, struct cNoticesTag>(); }
}  // namespace

cSeenFile SeenFile(const char* path, const cFileFacts& facts, int read) {
  cSeenFile seen;
  seen.nBytes = facts.nBytes;
  seen.nModified = facts.nModified;
  if (!facts.Known()) {
    seen.nSeen = SEEN_FAILED;
    seen.strWhy = FactsFailureReason(facts);
    return seen;
  }
  if (facts.nKind == kFileAbsent) return seen;
  if (facts.nKind != kFileRegular) {
    seen.nSeen = SEEN_NOT_A_FILE;
    return seen;
  }
  if (facts.nBytes == 0) {
    seen.nSeen = SEEN_EMPTY;
    return seen;
  }
  switch (read) {
    case LOAD_WHOLE:
      seen.nSeen = SEEN_WHOLE;
      break;
    case LOAD_DAMAGED:
    case LOAD_UNREADABLE:
      seen.nSeen = SEEN_DAMAGED;
      break;
    case LOAD_MISSING:
      // Gone since it was asked after: nothing is there now.
      seen.nSeen = SEEN_ABSENT;
      break;
    default: {
      seen.nSeen = SEEN_FAILED;
      const char* why = OpenFailureReason(path);
      seen.strWhy = why ? why : kReadFailedText;
      break;
    }
  }
  return seen;
}

cSeenFile SeeFile(const char* path, const FileCheckFn& judge) {
  const cFileFacts facts = FileFacts(path);
  const bool readable = facts.nKind == kFileRegular && facts.nBytes > 0;
  return SeenFile(path, facts, readable ? judge(path) : LOAD_MISSING);
}

cSettlePlan PlanSettle(const cSeenFile& file, const cSeenFile& temp) {
  cSettlePlan plan;
  if (temp.nSeen == SEEN_ABSENT || temp.nSeen == SEEN_NOT_A_FILE) return plan;
  // Nothing is decided on what could not be read or found out: the next
  // try may read it, and what it holds may be the last save.
  if (temp.nSeen == SEEN_FAILED || file.nSeen == SEEN_FAILED) {
    plan.nStep = SETTLE_REFUSE;
    plan.strWhy = temp.nSeen == SEEN_FAILED ? temp.strWhy : file.strWhy;
    return plan;
  }
  if (file.nSeen == SEEN_NOT_A_FILE) {
    plan.nStep = SETTLE_REFUSE;
    plan.strWhy = "ファイルの場所に、ファイルではないもの（フォルダーなど）があります。";
    return plan;
  }
  if (temp.nSeen == SEEN_EMPTY) {
    plan.nStep = SETTLE_REMOVE;
    return plan;
  }
  if (temp.nSeen == SEEN_DAMAGED) {
    plan.nStep = file.nSeen == SEEN_WHOLE ? SETTLE_REMOVE : SETTLE_KEEP_CUT;
    return plan;
  }
  // Whole: the last save, unless a whole file was written after it.
  if (file.nSeen == SEEN_WHOLE && temp.nModified < file.nModified) {
    plan.nStep = SETTLE_KEEP_OLDER;
    return plan;
  }
  plan.nStep = SETTLE_COMPLETE;
  plan.bOldAside = file.nSeen == SEEN_DAMAGED;
  return plan;
}

const char* CommitCutSave(const char* temp) {
  bool opened = false;
  if (CommitFileAt(temp, &opened)) return nullptr;
  if (opened) return kTempNotOnDiskText;
  return IsReadOnlyFile(temp) == 1 ? kTempReadOnlyText : kTempNotWritableText;
}

std::string FreeAsideName(const char* path, const char* word) {
  for (int n = 1; n < 100; ++n) {
    const std::string aside = AsideFileName(path, word, n);
    const cFileFacts name = FileFacts(aside.c_str()), temp = FileFacts((aside + kTempEnding).c_str());
    // A name that could not be asked after is neither free nor taken: the
    // next one is not chosen in its place.
    if (!name.Known() || !temp.Known()) return std::string();
    if (name.nKind == kFileAbsent && temp.nKind == kFileAbsent) return aside;
  }
  return std::string();
}

std::string LastSettleFailure() { return t_szFailure; }

std::string SettleFailureLine(int read) {
  return read == LOAD_FAILED && t_szFailure[0] ? "\n" + std::string(t_szFailure) : std::string();
}

std::string FailedLoadLine(int read) {
  if (read != LOAD_FAILED) return std::string();
  const std::string settle = SettleFailureLine(read);
  return settle.empty() ? "\n" + std::string(kReadFailedText) : settle;
}

void AddSettledNotice(const std::string& text) {
  std::lock_guard<std::mutex> hold(s_NoticeLock);
  Notices().push_back(text);
}

std::vector<std::string> TakeSettledNotices() {
  std::lock_guard<std::mutex> hold(s_NoticeLock);
  std::vector<std::string> taken;
  taken.swap(Notices());
  return taken;
}

namespace {
// Told to the author and written to the report.
void Tell(const std::string& text) {
  WriteReport("%s", text.c_str());
  AddSettledNotice(text);
}

int Refuse(const std::string& text) {
  WriteReport("%s", text.c_str());
  CopyTextCut(t_szFailure, sizeof(t_szFailure), text.c_str());
  return 0;
}

const char kNotChanged[] = "\nファイルは変更していません。";

// The temporary file becomes the file; a damaged file steps aside first.
int Complete(const char* path, const std::string& temp, const cSettlePlan& plan) {
  // `after`: what the failed step left of the files.
  auto refuse = [&](const char* why, const std::string& after = kNotChanged) {
    return Refuse(FormatString("%s の前回の保存が完了していません。最後に保存した内容は %s にありますが、"
                               "ファイルを置き換えられません。\n%s",
                               path, temp.c_str(), why) +
                  after);
  };
  // Told as a load tells it: the author has nothing to save yet.
  if (const char* why = UnwritableReason(path))
    return refuse(IsReadOnlyFile(path) == 1 ? "ファイルが読み取り専用です。読み取り専用を解除してから開き直して下さい。" : why);
  // The cut save may have ended before it put the new bytes on the disk: a
  // power cut after the move would leave neither file.
  if (const char* why = CommitCutSave(temp.c_str())) return refuse(why);
  std::string aside;
  if (plan.bOldAside) {
    aside = FreeAsideName(path, "_damaged");
    if (aside.empty() || !MoveFileTo(path, aside.c_str()))
      return refuse("破損したファイルを別の名前で残せませんでした。");
  }
  if (!ReplaceFileWith(temp.c_str(), path)) {
    const char* why = "他のプログラムが使用しているか、書き込みが許可されていない可能性があります。";
    if (!aside.empty() && !MoveFileTo(aside.c_str(), path))
      return refuse(why, FormatString("\n破損したファイルは %s に移したままです。", aside.c_str()));
    return refuse(why);
  }
  std::string text = FormatString("%s の前回の保存が完了していなかったため、保存を完了させました。", path);
  if (!aside.empty()) text += FormatString("\n保存する前の破損したファイルは %s として残しました。", aside.c_str());
  Tell(text);
  return 1;
}
}  // namespace

int SettleSavedFile(const char* path, const FileCheckFn& judge) {
  t_szFailure[0] = '\0';
  if (!path || !*path) return 1;
  const std::string temp = std::string(path) + kTempEnding;
  // The usual load: one question, and nothing there.
  const cSeenFile seenTemp = SeeFile(temp.c_str(), judge);
  if (seenTemp.nSeen == SEEN_ABSENT || seenTemp.nSeen == SEEN_NOT_A_FILE) return 1;
  const cSeenFile seenFile = SeeFile(path, judge);
  const cSettlePlan plan = PlanSettle(seenFile, seenTemp);
  switch (plan.nStep) {
    case SETTLE_REFUSE:
      if (seenTemp.nSeen == SEEN_FAILED)
        return Refuse(FormatString("一時ファイル %s を読み込めないため、%s を読み込まずにそのままにしました"
                                   "（前回の保存の内容が入っている可能性があります）。\n%s",
                                   temp.c_str(), path, plan.strWhy.c_str()) +
                      kNotChanged);
      return Refuse(FormatString("%s を読み込めません。\n%s", path, plan.strWhy.c_str()) + kNotChanged);
    case SETTLE_COMPLETE:
      return Complete(path, temp, plan);
    case SETTLE_KEEP_OLDER:
    case SETTLE_KEEP_CUT: {
      const bool older = plan.nStep == SETTLE_KEEP_OLDER;
      const std::string aside = FreeAsideName(path, older ? "_older" : "_damaged");
      // Left as it is, and not read beside: the file's next save would take
      // it for its own leftover.
      if (aside.empty() || !MoveFileTo(temp.c_str(), aside.c_str()))
        return Refuse(FormatString("一時ファイル %s を別の名前で残せなかったため、%s を読み込まずにそのままにしました。", temp.c_str(),
                                   path) +
                      kNotChanged);
      Tell(older ? FormatString("%s より古い保存の一時ファイルが残っていたため、%s として残しました。", path, aside.c_str())
                 : FormatString("%s の前回の保存は完了していませんでした。\n途中まで書き込まれたファイルは %s として残しました。",
                                path, aside.c_str()));
      return 1;
    }
    case SETTLE_REMOVE:
      if (!DeleteFileAt(temp.c_str())) return 1;
      if (seenTemp.nSeen == SEEN_EMPTY)
        WriteReport("一時ファイル %s は空だったため、削除しました。", temp.c_str());
      else
        Tell(FormatString("%s の前回の保存は完了していませんでした。保存する前の内容を読み込みました。", path));
      return 1;
    default:
      return 1;
  }
}

void SettleSavedFilesIn(const char* folder, const char* ending, const FileCheckFn& judge) {
  std::vector<std::string> names;
  if (!folder || ListFolder(folder, &names, nullptr) <= 0) return;
  std::string prefix = folder;
  if (!prefix.empty() && prefix.back() != '\\') prefix += '\\';
  const std::string end = std::string(ending ? ending : "") + kTempEnding;
  for (const std::string& name : names) {
    if (name.size() <= end.size() || !SameFileName(name.substr(name.size() - end.size()), end)) continue;
    const std::string path = prefix + name.substr(0, name.size() - strlen(kTempEnding));
    if (!SettleSavedFile(path.c_str(), judge)) AddSettledNotice(t_szFailure);
  }
}
