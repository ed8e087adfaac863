#include "datamodel/globals.h"

#include "datamodel/code_check.h"
#include "datamodel/stage_file.h"
#include "datamodel/project_paths.h"
#include "datamodel/system_data.h"
#include "foundation/msgbox.h"
#include "foundation/safe_save.h"
#include "foundation/saved_file.h"
#include "foundation/str.h"
#include "foundation/unread_files.h"

// In the order of the programs' start-up table; destroyed in reverse.
cEditConfig EditConfig;
cPrjOption PrjOption;
cCheckedVector<cVarName> CommonVarNames;
cStage Stage;
cWorldMap WorldMap;
cPalette CommonPalette;

namespace {
// Inheritance reads the palettes through the current-palette registry; the
// program's own palettes are the current ones from the start.
struct cRegisterPalettes {
  cRegisterPalettes() {
    CommonPalette.MakeCurrent();
    Stage.MakeCurrent();
    // The checker follows the project's choice of the old operator order.
    SetCodeOldOrderSource([] { return g_SystemData.m_CompatCodeOperator != 0 ? 1 : 0; });
  }
} s_RegisterPalettes;
}  // namespace

cEditConfig& GetEditConfig() { return EditConfig; }

namespace {
// Saves asked for while held (HoldEditConfigSaves), written once at the
// release.
bool s_bEditConfigHeld = false;
bool s_bEditConfigWanted = false;
}  // namespace

int LoadEditConfig(const std::function<void(const std::string&)>& tell) {
  const char* path = ProjectPaths[kPathEditConfig].c_str();
  const int read = LoadSavedRecord(EditConfig, path);
  if (read == LOAD_FAILED)
    tell(FormatString("%s を読み込めませんでした。エディターの設定は標準のまま始めます。"
                      "このファイルは終了時にも変更しないため、今回の設定の変更は保存されません。"
                      "次回の起動時にもう一度読み込みます。",
                      path) +
         FailedLoadLine(read));
  return read;
}

int WriteEditConfig() {
  if (s_bEditConfigHeld) {
    s_bEditConfigWanted = true;
    return 1;
  }
  return AutoSaveRecordFile(EditConfig, ProjectPaths[kPathEditConfig].c_str(), RecordFileCheck<cEditConfig>) ? 1 : 0;
}

int SaveEditConfig() {
  if (WriteEditConfig()) return 1;
  ErrorBox(SaveFailureText(ProjectPaths[kPathEditConfig].c_str()).c_str());
  return 0;
}

int SavePrjOptionOfWindow() {
  const char* path = ProjectPaths[kPathPrjOption].c_str();
  if (AutoSaveRecordFile(PrjOption, path, RecordFileCheck<cPrjOption>)) return 1;
  ErrorBox(SaveFailureText(path).c_str());
  return 0;
}

int HoldEditConfigSaves() {
  if (s_bEditConfigHeld) return 0;
  s_bEditConfigHeld = true;
  return 1;
}

int ReleaseEditConfigSaves(int save) {
  const bool wanted = s_bEditConfigWanted || save;
  s_bEditConfigHeld = s_bEditConfigWanted = false;
  return wanted ? SaveEditConfig() : 1;
}

cPrjOption& GetPrjOption() { return PrjOption; }
cStage& GetStage() { return Stage; }
cWorldMap& GetWorldMap() { return WorldMap; }
cPalette& GetCommonPalette() { return CommonPalette; }
