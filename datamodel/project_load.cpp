#include "datamodel/project_load.h"

#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "datamodel/stage_file.h"
#include "datamodel/stage_recovery.h"
#include "datamodel/system_data.h"
#include "datamodel/var_names.h"
#include "foundation/file_io.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/safe_save.h"
#include "foundation/saved_file.h"
#include "foundation/str.h"

namespace {
const char* Path(int entry) { return ProjectPaths[entry].c_str(); }

// Copies a file byte for byte, as every save is made; never over an
// existing one.
int CopyNewFile(const char* from, const char* to) {
  if (FileExists(to)) return 0;
  return CopyFileSafely(from, to, StageFileCheck);
}

}  // namespace

void CopyDefaultStageTemplate() {
  const char* ext = FileExtensions[kExtStage].c_str();
  std::string found;
  if (FindNewestNumberedFile(found, Path(kPathFirstStage), ext)) return;
  if (!FindNewestNumberedFile(found, Path(kPathFirstStageDefault), ext)) return;
  std::string dest = Path(kPathFirstStage);
  dest = dest.substr(0, FileNameStart(dest)) + found.substr(FileNameStart(found));
  CopyNewFile(found.c_str(), dest.c_str());
}

void ReportLoadError(const char* path) {
  ErrorBoxF(
      "%s の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから「data」フォルダへ同名のファイルをコピーして下さい。",
      path ? path : "");
}

namespace {
// A project file that did not load whole: `instead`, what the program does
// rather than work on what it could not read; `mend`, how the file is put
// right.
std::string DamagedText(const char* path, const char* instead, const char* mend) {
  return FormatString("%s が破損しています！\n読み込めない部分があるため、%s。このファイルは変更していません。\n%s",
                      path ? path : "", instead, mend);
}

// A file that is there but was not read: held by another program, not to
// be read, or the disk did not answer.
std::string UnreadText(const char* path) {
  const char* why = OpenFailureReason(path);
  return FormatString("%s を読み込めません。\n%s\nファイルは変更していません。", path ? path : "",
                      why ? why : kReadFailedText);
}

// The editor stands in a folder that holds the template; a game is handed to
// its players without it.
const char kEditorMend[] = "バックアップから元に戻すか、「default」フォルダから「data」フォルダへ同名のファイルをコピーして下さい。";
const char kGameMend[] = "バックアップから元に戻すか、ゲームをインストールし直して下さい。";
}  // namespace

void ReportDamagedProjectFile(const char* path) {
  ErrorBoxF("%s", DamagedText(path, "プロジェクトを開きません", kEditorMend).c_str());
}

void ReportUnreadProjectFile(const char* path) {
  // Copying the template over a file that may read next time is no advice.
  ErrorBoxF("%s", UnreadText(path).c_str());
}

std::string GameProjectFileText(const char* path, int read) {
  if (read == LOAD_DAMAGED || read == LOAD_UNREADABLE) return DamagedText(path, "ゲームを終了します", kGameMend);
  if (read == LOAD_FAILED) {
    // The settle step's refusal names the file and says why itself.
    const std::string settle = LastSettleFailure();
    return (settle.empty() ? UnreadText(path) : settle) + "ゲームを終了します。\n原因を取り除いてから、ゲームをもう一度起動して下さい。";
  }
  return FormatString("%s がありません！\nゲームを終了します。\n%s", path ? path : "", kGameMend);
}

void ReportProjectFile(const char* path, int result) {
  if (result == LOAD_WHOLE) return;
  // A file that could not be read is not called damaged: it may read next time.
  if (result == LOAD_DAMAGED || result == LOAD_UNREADABLE)
    ReportDamagedProjectFile(path);
  else if (result == LOAD_FAILED && !LastSettleFailure().empty())
    ErrorBox(LastSettleFailure().c_str());
  else if (result == LOAD_FAILED)
    ReportUnreadProjectFile(path);
  else
    ReportLoadError(path);
}

int LoadProjectData() {
  int result = LoadSavedVarNameFile(CommonVarNames, Path(kPathVarNames));
  if (result != LOAD_WHOLE) {
    ReportProjectFile(Path(kPathVarNames), result);
    return result;
  }
  CommonVarNames.resize(kCommonVarCount);
  SetDatabaseLoadErrorHandler(ReportProjectFile);
  result = Database.LoadAll();
  if (result != LOAD_WHOLE) return result;
  struct {
    int (*load)(const char* path);
    int entry;
  } files[] = {{[](const char* p) { return LoadSavedRecord(g_SystemData, p); }, kPathSystem},
               {[](const char* p) { return LoadSavedRecord(CommonPalette, p); }, kPathCommonPalette},
               {[](const char* p) { return LoadSavedRecord(PrjOption, p); }, kPathPrjOption},
               {[](const char* p) { return LoadSavedRecord(WorldMap, p); }, kPathWorldMap}};
  for (auto& f : files) {
    result = f.load(Path(f.entry));
    if (result == LOAD_WHOLE) continue;
    ReportProjectFile(Path(f.entry), result);
    return result;
  }
  return LOAD_WHOLE;
}

int OpenLastStage(const std::string& path, cStageOpening* told) {
  if (path.empty()) return LOAD_MISSING;
  cStageOpening opening;
  const int read = ReadStageRecovering(Stage, path, &opening);
  if (told)
    *told = opening;
  else
    ShowStageOpening(opening);
  if (read == LOAD_WHOLE || read == LOAD_DAMAGED) return read;
  Stage.Clear();
  Stage.SetSize(32, 32, 0, 0);
  return read;
}
