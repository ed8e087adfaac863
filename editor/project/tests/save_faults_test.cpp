// Every file that the editor saves, each through the editor's own saver as a
// command reaches it, put through the faults of save_fault_table.h.
#include <gtest/gtest.h>

#include "datamodel/globals.h"
#include "datamodel/system_data.h"
#include "datamodel/tests/save_fault_table.h"
#include "editor/main/stage_files.h"
#include "editor/main/system_settings.h"
#include "editor/main/tests/editor_test_util.h"
#include "editor/project/prj_option_rules.h"
#include "editor/project/world_map_rules.h"

using namespace editor_test;
using namespace save_faults;

namespace {

TEST(EditorSaveFaults, EveryFileKeepsItsOldBytesWhenItsSaveFails) {
  cEditorFixture f("editor_save_faults");
  // The savers' own ports, not the tests' recording ones.
  ResetEditorPorts();
  g_SystemData.SetDefault();
  WorldMap.SetDefault();
  Stage.Clear();
  Stage.Normalize();
  cEdChara player = Chara(5, 0);
  Stage.PlaceChara(Stage.CellIndex(1, 1), player);
  g_EditHistory.m_bStageOpen = 1;
  g_EditHistory.m_StagePath = "data\\mapq\\s.mapq_776";
  std::string prjError;
  const std::vector<cSaver> savers = {
      {"stage (Ctrl+S)", "data\\mapq\\s.mapq_776", [] { Stage.m_BlockGrid.At(Stage.CellIndex(5, 5)) = Block(9); },
       [] {
         g_EditHistory.m_bModified = 1;
         return SaveStage(1);
       }},
      {"common palette", "data\\CommonPalette.csetq", [] { CommonPalette.m_Items.push_back(cEdItem()); },
       [] { return SaveCommonPalette(); }},
      {"system data", "data\\System.dat", [] { g_SystemData.m_GameTitle = "題名"; }, [] { return SaveSystemData(); }},
      {"project options", "data\\PrjOption.dat", [] { PrjOption.m_OldStageFiles = 2; },
       [&prjError] { return SavePrjOptionFile(PrjOption, "data\\PrjOption.dat", &prjError); }},
      {"world map", "data\\WorldMap.dat", [] { WorldMap.m_MapName = "島"; }, [] { return SaveWorldMap(); }},
      {"editor configuration", "e_data\\EditConfig.dat", [] { EditConfig.m_LastStage = "data\\mapq\\s.mapq_776"; },
       [] { return SaveEditConfig(); }},
  };
  for (const cSaver& s : savers)
    ExpectFaultsKeepTheFile(s, [&prjError] {
      std::string why = prjError;
      for (const std::string& box : Boxes().shown) why += box;
      Boxes().shown.clear();
      Boxes().overWait.clear();
      prjError.clear();
      return why;
    });
}

}  // namespace
