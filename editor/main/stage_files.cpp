#include "editor/main/stage_files.h"

#include "datamodel/globals.h"
#include "datamodel/project_load.h"
#include "datamodel/project_paths.h"
#include "datamodel/stage_file.h"
#include "datamodel/stage_recovery.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_ports.h"
#include "editor/main/startup_refusal.h"
#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/long_list.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/safe_save.h"
#include "foundation/saved_file.h"

namespace {
constexpr unsigned kMbOk = 0x0, kMbYesNoCancel = 0x3, kMbIconWarning = 0x30;
constexpr int kIdYes = 6, kIdCancel = 2;

// Stage files of every data version, and not what their saves leave beside
// them ("w1-1.mapq_776.tmp").
const char kStageOpenFilter[] = "StageFile ( *.mapq_ )\0*.mapq_???\0";
const char kPaletteFilter[] = "StagePaletteFile ( *.setq )\0*.setq\0";

cMainEditorView& View() { return g_EditHistory.View(); }
void* Owner() { return View().GetOwnerWindow(); }

int Warn(const char* text) { return MessageBoxOwned(Owner(), text, "警告", kMbOk | kMbIconWarning); }

// "StageFile ( *.mapq_776 )" and "*.mapq_776", each ended by a zero byte.
std::string StageSaveFilter(const std::string& ext) {
  std::string f = "StageFile ( *." + ext + " )";
  f.push_back('\0');
  f += "*." + ext;
  f.push_back('\0');
  return f;
}

// The chosen path relative to the project folder; one on another drive keeps
// its absolute form after a warning.
std::string RelativeStagePath(const std::string& chosen) {
  std::string path = chosen;
  if (!EditorPorts().MakeRelative(&path)) {
    ErrorBox(
        "Tessaly本体が存在するドライブとステージファイルが存在するドライブとが異なります！\n"
        "Tessalyにおける全てのデータファイルは同一ドライブに保存することを推奨します。");
    return chosen;
  }
  return path;
}

// Shown at once, or handed to a caller that shows it once its own wait is over.
int SaveFailed(const std::string& text, std::string* failure, cWaitScope& wait) {
  if (failure) {
    *failure = text;
    return 0;
  }
  wait.Close();
  ErrorBox(text.c_str());
  return 0;
}

// Writes the stage to `path` as in-place saving does; 1 when written. The
// first save of a stage recovered from a damaged file keeps a copy of that
// file first ("_damaged"): the author keeps what the editor could not read,
// and the file itself stays in place until the new stage replaces it. A
// failure is told once the save's wait window is down, so that the box is not
// hidden under it, or handed to the caller through `failure`.
int WriteStageKeepingDamaged(const std::string& path, cWaitScope& wait, std::string* failure) {
  std::string text;
  const cString& damaged = g_EditHistory.m_DamagedFile;
  std::string copy;
  if (!damaged.empty() && FileExists(damaged.c_str()) == 1) {
    // A file that cannot be written over is refused before anything is copied.
    if (const char* reason = UnwritableReason(path.c_str()))
      return SaveFailed(StageSaveFailureText(path.c_str(), reason), failure, wait);
    // A save of it that was cut off after its copy had kept these bytes.
    if (KeptDamagedCopy(damaged.c_str()).empty()) {
      // Never a name whose own save is left beside it: that is another
      // stage's, the kept copy's.
      copy = FreeAsideName(damaged.c_str(), "_damaged");
      if (copy.empty() || !CopyFileSafely(damaged.c_str(), copy.c_str(), StageFileCheck))
        return SaveFailed(StageSaveFailureText(damaged.c_str(), "破損したファイルを別の名前で残せませんでした。"),
                          failure, wait);
      WriteReport("%s -> %s", damaged.c_str(), copy.c_str());
    }
  }
  if (!SaveStageInPlaceWith(Stage, path.c_str(), EditorPorts().WriteStage, &text)) {
    if (!copy.empty()) DeleteFileAt(copy.c_str());
    return SaveFailed(text, failure, wait);
  }
  // A damaged backup beside the stage, as its opening found it, is set aside
  // too, so that no later opening takes it for a stage; not one that another
  // stage of that name may own.
  if (!damaged.empty() && LastStageOpening().bBackupDamaged && !LastStageOpening().bBackupShared) {
    const std::string backup = StageBackupPath(damaged.c_str());
    if (FileExists(backup.c_str()) == 1) {
      const std::string aside = KeepDamagedFile(backup.c_str());
      if (!aside.empty()) WriteReport("%s -> %s", backup.c_str(), aside.c_str());
    }
  }
  g_EditHistory.m_DamagedFile.clear();
  return 1;
}

int SaveStageUnderNewName(int inPlace, std::string* failure) {
  cEditHistory& h = g_EditHistory;
  const std::string ext = CurrentStageExtension();
  const std::string oldPath = h.m_StagePath;
  std::string chosen;
  if (inPlace && !oldPath.empty()) ChangeExtension(chosen, oldPath.c_str(), ext.c_str());
  const std::string filter = StageSaveFilter(ext);
  // A stage that only a cut save holds is back before the author names the
  // file: the chooser then asks before a save of its name replaces it.
  RestoreStagesLeftBehind();
  if (!EditorPorts().ChooseSaveFile(Owner(), &chosen, "data\\mapq\\", "保存先のファイルの選択", filter.c_str(),
                                    ext.c_str())) {
    CheckStageFileExists();
    return 0;
  }
  cWaitScope wait("ステージを保存しています...", "ステージの保存");
  // Written as in place: a file chosen for overwriting keeps its old bytes
  // when the write fails.
  if (!WriteStageKeepingDamaged(chosen, wait, failure)) return 0;
  const std::string newPath = RelativeStagePath(chosen);
  h.m_StagePath = newPath;
  // The stage the author saved is the one the next start opens, not a last
  // stage that this start could not open.
  LeaveUnopenedLastStage();
  // The same stage now saved in the current version: its older file is
  // moved, kept or deleted as the project options say.
  if (inPlace && !oldPath.empty()) TreatOldStageFile(oldPath, newPath);
  wait.Close();
  h.m_bModified = 0;
  return 1;
}
}  // namespace

std::string CurrentStageExtension() {
  return FormatString("%s_%03u", FileExtensions[kExtStage].c_str(), static_cast<unsigned>(kDataVersion));
}

int SaveCommonPalette() {
  const char* path = ProjectPaths[kPathCommonPalette].c_str();
  if (!EditorPorts().WriteCommonPalette(path)) {
    ErrorBox(SaveFailureText(path).c_str());
    return 0;
  }
  g_EditHistory.m_bCommonModified = 0;
  return 1;
}

void CheckStageFileExists() {
  const cString& path = g_EditHistory.m_StagePath;
  if (path.empty() || FileExists(path.c_str())) return;
  Warn(
      "現在編集中のステージのファイル名が変更された可能性があります。\n"
      "ステージファイルを開き直さないとデータの上書き保存やテストプレイに失敗する可能性があります。");
}

void ReportRecoveredStage(const char* path) {
  // A save cut off after its copy of the file had kept it already.
  const std::string kept = KeptDamagedCopy(path);
  const std::string aside = kept.empty() ? FreeAsideName(path, "_damaged") : kept;
  const std::string backup = StageBackupPath(path);
  const cStageOpening& opening = LastStageOpening();
  if (FileExists(backup.c_str()) != 1 || !opening.bBackupDamaged) {
    ErrorBoxF(
        "ステージファイル %s が破損しています！\n読み込めた部分だけを開きました。失われたデータがある可能性があります。\n"
        "保存するときに、元のファイルは %s として残します。",
        path, aside.c_str());
    return;
  }
  const std::string fate =
      opening.bBackupShared
          ? FormatString("元のファイルは %s として残します。バックアップは同じ名前の別のステージのものかもしれないため、"
                         "そのまま残します。",
                         aside.c_str())
          : FormatString("元のファイルは %s として、バックアップは %s として残します。", aside.c_str(),
                         FreeAsideName(backup.c_str(), "_damaged").c_str());
  ErrorBoxF(
      "ステージファイル %s が破損しています！\nバックアップ %s も破損しているため、読み込める部分が多い%sから、"
      "読み込めた部分だけを開きました。失われたデータがある可能性があります。\n保存するときに、%s",
      path, backup.c_str(), opening.strFrom != path ? "バックアップ" : "ステージファイル", fate.c_str());
}

std::string StageTitleText() {
  const cEditHistory& h = g_EditHistory;
  if (h.m_StagePath.empty()) return std::string();
  if (h.m_DamagedFile.empty()) return h.m_StagePath;
  return h.m_StagePath + "  ［破損ファイルから復旧・未保存］";
}

const char kRecoveryCaption[] = "ファイルの復旧";

namespace {

// The configuration's last stage that the start could not open although it
// is there (held by another program, or the disk failed for a moment): it
// stays the last stage until the author opens or makes another, so that the
// next start opens it again.
std::string s_UnopenedLastStage;

// What the look for stages left behind did, and what the settle steps of
// the loads since the last box did to other files: one entry for each file
// (the stages back from data\work\ one entry together).
std::vector<std::string> LeftBehindEntries() {
  const cStagesLeftBehind found = FindStagesLeftBehind();
  std::vector<std::string> entries = TakeSettledNotices();
  if (!found.vFromWork.empty())
    entries.push_back("前回の保存が完了していなかったステージファイルを、バックアップから復旧しました！\n" +
                      BoxListText(found.vFromWork, "\n", "バックアップから復旧したステージファイル") +
                      "\n※ただし、前回の更新内容が保存されていない可能性があります…");
  entries.insert(entries.end(), found.vNotices.begin(), found.vNotices.end());
  return entries;
}

// One box, however many files: the first of them and how many more.
void ShowRecoveryBox(const std::vector<std::string>& entries) {
  if (entries.empty()) return;
  MessageBoxOwned(Owner(), BoxListText(entries, "\n\n", kRecoveryCaption).c_str(), kRecoveryCaption, kMbOk);
}
}  // namespace

void RestoreStagesLeftBehind() { ShowRecoveryBox(LeftBehindEntries()); }

int OpenStage() {
  cEditHistory& h = g_EditHistory;
  std::string chosen;
  // A stage that only its backup or a cut save holds is back in place before
  // the author chooses, so that the list shows it.
  RestoreStagesLeftBehind();
  if (!EditorPorts().ChooseOpenFile(Owner(), &chosen, "data\\mapq", "読み込むファイルの選択", kStageOpenFilter,
                                    "mapq_*")) {
    CheckStageFileExists();
    return 0;
  }
  h.ClearHistory();
  View().RefreshUndoRedo();
  cWaitScope wait("ステージを読み込んでいます...", "ステージの読み込み");
  const std::string path = RelativeStagePath(chosen);
  // What the opening tells (a save it completed) waits for the wait window to go.
  std::vector<cHeldBox> told;
  int read = 0;
  {
    cHeldBoxes hold;
    read = LoadStageFile(path.c_str(), 0, nullptr);
    told = hold.Held();
  }
  wait.Close();
  ShowHeldBoxes(told);
  if (read != LOAD_WHOLE && read != LOAD_DAMAGED) {
    ReportStageLoadFailure(path.c_str(), read);
    // What the loader left of the stage is no stage.
    Stage.Clear();
    Stage.SetSize(32, 32, 0, 0);
    h.m_bStageOpen = 0;
    h.m_StagePath.clear();
    h.m_DamagedFile.clear();
    h.m_bModified = 0;
    return -1;
  }
  h.m_bStageOpen = 1;
  h.m_StagePath = path;
  h.m_DamagedFile = read == LOAD_DAMAGED ? path : std::string();
  LeaveUnopenedLastStage();
  if (read == LOAD_DAMAGED) ReportRecoveredStage(path.c_str());
  return 1;
}

int SaveStage(int inPlace, std::string* failure) {
  cEditHistory& h = g_EditHistory;
  if (!Stage.HasPlayer()) Warn("まだプレイヤーが配置されていないので遊ぶことはできません！");
  Stage.RemoveExtraPlayers();
  std::string ext;
  GetExtension(ext, h.m_StagePath.c_str());
  if (!inPlace || h.m_StagePath.empty() || ext != CurrentStageExtension())
    return SaveStageUnderNewName(inPlace, failure);
  if (!h.m_bModified) return 1;
  cWaitScope wait("ステージを保存しています...", "ステージの保存");
  if (!WriteStageKeepingDamaged(h.m_StagePath, wait, failure)) return 0;
  wait.Close();
  h.m_bModified = 0;
  return 1;
}

int LoadStagePalette() {
  std::string chosen;
  // A palette that only a cut save holds is back before the author chooses.
  SettleStagePalettesLeftBehind();
  ShowRecoveryBox(TakeSettledNotices());
  if (!EditorPorts().ChooseOpenFile(Owner(), &chosen, "data\\setq", "読み込むファイルの選択", kPaletteFilter, "setq"))
    return 0;
  // Read beside the stage: a file that cannot be read whole leaves the
  // stage's palette as it was.
  cStage read;
  const int result = LoadSavedStagePalette(read, chosen.c_str(), 0);
  ShowRecoveryBox(TakeSettledNotices());
  if (result != LOAD_WHOLE) {
    ReportStagePaletteFailure(chosen.c_str(), result);
    return 0;
  }
  Stage.m_PalBlocks.swap(read.m_PalBlocks);
  Stage.m_PalCharas.swap(read.m_PalCharas);
  Stage.m_PalItems.swap(read.m_PalItems);
  Stage.ReapplyPlacedInheritBlocks();
  Stage.ReapplyPlacedInheritCharas();
  Stage.ReapplyPlacedInheritItems();
  g_EditHistory.m_bModified = 0;
  return 1;
}

int SaveStagePalette() {
  std::string chosen;
  const char* ext = FileExtensions[kExtStagePalette].c_str();
  if (!EditorPorts().ChooseSaveFile(Owner(), &chosen, "data\\setq\\", "保存先のファイルの選択", kPaletteFilter, ext))
    return 0;
  if (!Stage.SavePalette(chosen.c_str())) {
    ErrorBox(SaveFailureText(chosen.c_str()).c_str());
    return 0;
  }
  return 1;
}

int AskSaveStageBeforeClose() {
  cEditHistory& h = g_EditHistory;
  if (h.m_bStageOpen && h.m_bModified) {
    const int answer = MessageBoxOwned(Owner(), "ステージが変更された可能性があります。\n保存しますか？", "保存確認",
                                       kMbYesNoCancel);
    if (answer == kIdCancel) return 0;
    if (answer == kIdYes) {
      // A stage that could not be saved keeps the editor open.
      const int saved = SaveStage(1);
      View().UpdateTitle();
      if (!saved) return 0;
    }
  }
  return 1;
}

int AskSaveBeforeClose() {
  if (!AskSaveStageBeforeClose()) return 0;
  if (g_EditHistory.m_bCommonModified) {
    const int answer = MessageBoxOwned(Owner(), "コモンパレットが変更された可能性があります。\n保存しますか？",
                                       "保存確認", kMbYesNoCancel);
    if (answer == kIdCancel) return 0;
    if (answer == kIdYes && !SaveCommonPalette()) return 0;
  }
  return 1;
}

int ReopenLastStage(const std::string& path) {
  cEditHistory& h = g_EditHistory;
  // What cut saves left is settled before the last stage opens, and told in
  // one box with the project files that the start-up completed and the
  // stage's own opening.
  SettleStagePalettesLeftBehind();
  std::vector<std::string> entries = LeftBehindEntries();
  cStageOpening opening;
  const int read = path.empty() ? LOAD_MISSING : OpenLastStage(path, &opening);
  if (!opening.strNotice.empty()) entries.push_back(opening.strNotice);
  ShowRecoveryBox(entries);
  const int opened = read == LOAD_WHOLE || read == LOAD_DAMAGED ? 1 : 0;
  // A stage that is gone is the last stage no more.
  s_UnopenedLastStage = opened || read == LOAD_MISSING ? std::string() : path;
  h.m_bStageOpen = opened;
  h.m_StagePath = opened ? path : std::string();
  h.m_DamagedFile = read == LOAD_DAMAGED ? path : std::string();
  h.m_bModified = read == LOAD_DAMAGED ? 1 : 0;
  h.InitHistory(Stage);
  // A stage that is gone is forgotten without a word; a damaged one is named.
  if (read == LOAD_DAMAGED) ReportRecoveredStage(path.c_str());
  if (read == LOAD_UNREADABLE || read == STAGE_LOAD_REFUSED) ReportStageLoadFailure(path.c_str(), read);
  return opened;
}

void LeaveUnopenedLastStage() { s_UnopenedLastStage.clear(); }

std::string LastStageToKeep() {
  return s_UnopenedLastStage.empty() ? std::string(g_EditHistory.m_StagePath) : s_UnopenedLastStage;
}

void ReportStagePaletteFailure(const char* path, int result) {
  if (result == LOAD_FAILED && !LastSettleFailure().empty())
    ErrorBox(LastSettleFailure().c_str());
  else if (result == LOAD_DAMAGED || result == LOAD_UNREADABLE)
    ErrorBoxF("ステージパレット %s が破損しているため読み込めません！\nファイルは変更していません。", path);
  else
    ErrorBoxF("ステージパレット %s の読み込みに失敗しました！", path);
}
