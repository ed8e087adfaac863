#include "editor/main/new_stage.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "datamodel/globals.h"
#include "datamodel/inherit.h"
#include "datamodel/project_paths.h"
#include "datamodel/stage_file.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_ports.h"
#include "editor/main/stage_files.h"
#include "foundation/file_io.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/safe_save.h"

namespace {
constexpr unsigned kMbYesNo = 0x4;
constexpr int kIdYes = 6;

// Each entry i >= 1 of the copy inherits from common entry i as the project
// options set for stage palette entries; entry 0 is blank.
template <class T>
void CopyCommonList(cCheckedVector<T>& to, const cCheckedVector<T>& common, int8_t type, int kind) {
  to = common;
  if (to.empty()) return;
  to.At(0).SetDefault();
  const cCheckedVector<int8_t>& flags = PrjOption.m_DefInheritCheck[0][kind];
  const std::vector<int8_t> defaults(flags.begin(), flags.end());
  const auto source = static_cast<int8_t>(PrjOption.m_DefInheritKind[0][kind]);
  for (size_t i = 1; i < to.size(); ++i) SetInheritSource(to.At(i), type, source, static_cast<int16_t>(i), defaults);
}

// LOAD_WHOLE, or the result of the palette file that could not be read whole
// (the caller names it once its wait window is closed).
int ApplyPaletteChoice(cStage& stage, int choice, const std::string& paletteFile) {
  switch (choice) {
    case NEWPAL_EMPTY:
      stage.m_PalBlocks.assign(1, cEdBlock());
      stage.m_PalCharas.assign(1, cEdChara());
      stage.m_PalItems.assign(1, cEdItem());
      return 1;
    case NEWPAL_COMMON: {
      // The copy's entries are checked against this stage's own palette.
      cCurrentPaletteScope scope(INHERIT_STAGE, stage.Lists());
      CopyCommonList(stage.m_PalBlocks, CommonPalette.m_Blocks, RECORD_BLOCK, 0);
      CopyCommonList(stage.m_PalCharas, CommonPalette.m_Charas, RECORD_CHARA, 1);
      CopyCommonList(stage.m_PalItems, CommonPalette.m_Items, RECORD_ITEM, 2);
      return 1;
    }
    case NEWPAL_FILE:
      return LoadSavedStagePalette(stage, paletteFile.c_str(), 0);
    default:
      return 1;
  }
}
}  // namespace

int ConfirmDiscardStage() {
  if (!g_EditHistory.m_bStageOpen) return 1;
  return MessageBoxOwned(g_EditHistory.View().GetOwnerWindow(), "現在のステージは破棄されます。\n新規作成しますか？\n",
                         "新規作成の確認", kMbYesNo) == kIdYes
             ? 1
             : 0;
}

int MakeNewStage(const cEditConfig& config) {
  const std::string templatePath = config.m_NewStageTemplate;
  const std::string paletteFile = config.m_NewStagePalFile;
  const int choice = config.m_NewStagePalette;
  cWaitScope wait("ステージを作成しています...", "ステージの新規作成");
  if (choice == NEWPAL_FILE && !FileExists(paletteFile.c_str())) {
    wait.Close();
    ErrorBoxF("ステージパレットファイル %s が見つかりません！", paletteFile.c_str());
    return 0;
  }
  std::unique_ptr<cStage> fresh(new (std::nothrow) cStage);
  if (!fresh) {
    wait.Close();
    OutOfMemory();
    return 0;
  }
  if (templatePath.empty()) {
    fresh->Clear();
  } else {
    std::string found;
    if (!FindNewestNumberedFile(found, templatePath.c_str(), FileExtensions[kExtStage].c_str())) {
      wait.Close();
      ErrorBoxF("ステージファイル %s が見つかりません！", templatePath.c_str());
      return 0;
    }
    // A damaged template is refused: a new stage is made from a whole one.
    const int read = LoadStageFileInto(*fresh, found.c_str(), 0, nullptr);
    if (read != LOAD_WHOLE) {
      wait.Close();
      ReportStageLoadFailure(found.c_str(), read == LOAD_DAMAGED ? LOAD_UNREADABLE : read);
      return 0;
    }
  }
  const int palette = ApplyPaletteChoice(*fresh, choice, paletteFile);
  if (palette != LOAD_WHOLE) {
    wait.Close();
    ReportStagePaletteFailure(paletteFile.c_str(), palette);
    return 0;
  }
  fresh->Normalize();

  cEditHistory& h = g_EditHistory;
  h.ClearHistory();
  Stage = std::move(*fresh);
  fresh.reset();
  h.m_bStageOpen = 1;
  h.m_StagePath.clear();
  h.m_DamagedFile.clear();
  LeaveUnopenedLastStage();
  // The dialog's choices are kept for the next new stage: the editor's own
  // save, not one the author asked for.
  if (!WriteEditConfig()) {
    wait.Close();
    ErrorBox(SaveFailureText(ProjectPaths[kPathEditConfig].c_str()).c_str());
  }
  return 1;
}
