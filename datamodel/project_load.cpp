#include "datamodel/project_load.h"

#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "datamodel/stage_file.h"
#include "datamodel/system_data.h"
#include "datamodel/var_names.h"
#include "foundation/file_io.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"

namespace {
const char* Path(int entry) { return ProjectPaths[entry].c_str(); }

// Copies a file byte for byte; never over an existing one.
int CopyNewFile(const char* from, const char* to) {
  if (FileExists(to)) return 0;
  FILE* in = OpenFile(from, "rb");
  if (!in) return 0;
  FILE* out = OpenFile(to, "wb");
  if (!out) {
    fclose(in);
    return 0;
  }
  char buf[65536];
  size_t n;
  int ok = 1;
  while ((n = fread(buf, 1, sizeof(buf), in)) > 0)
    if (fwrite(buf, 1, n, out) != n) ok = 0;
  fclose(in);
  if (fclose(out) != 0) ok = 0;
  if (!ok) DeleteFileAt(to);
  return ok;
}

// When data\mapq\ holds no version of the default stage, the newest template
// version is copied there under its own name.
void CopyDefaultStageTemplate() {
  const char* ext = FileExtensions[kExtStage].c_str();
  std::string found;
  if (FindNewestNumberedFile(found, Path(kPathFirstStage), ext)) return;
  if (!FindNewestNumberedFile(found, Path(kPathFirstStageDefault), ext)) return;
  std::string dest = Path(kPathFirstStage);
  dest = dest.substr(0, FileNameStart(dest)) + found.substr(FileNameStart(found));
  CopyNewFile(found.c_str(), dest.c_str());
}
}  // namespace

void ReportLoadError(const char* path) {
  ErrorBoxF(
      "%s の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから「data」フォルダへ同名のファイルをコピーして下さい。",
      path ? path : "");
}

int LoadProjectData() {
  if (!LoadVarNameFile(CommonVarNames, Path(kPathVarNames))) {
    ReportLoadError(Path(kPathVarNames));
    return 0;
  }
  CommonVarNames.resize(kCommonVarCount);
  SetDatabaseLoadErrorHandler(ReportLoadError);
  if (!Database.LoadAll()) return 0;
  struct {
    cSerialRecord* record;
    int entry;
  } files[] = {{&g_SystemData, kPathSystem},
               {&CommonPalette, kPathCommonPalette},
               {&PrjOption, kPathPrjOption},
               {&WorldMap, kPathWorldMap}};
  for (auto& f : files) {
    if (f.record->LoadFile(Path(f.entry))) continue;
    ReportLoadError(Path(f.entry));
    return 0;
  }
  CopyDefaultStageTemplate();
  return 1;
}

int OpenLastStage(const std::string& path) {
  if (path.empty()) return 0;
  RecoverDamagedStage(path.c_str());
  if (Stage.LoadFile(path.c_str())) return 1;
  Stage.Clear();
  Stage.SetSize(32, 32, 0, 0);
  return 0;
}
