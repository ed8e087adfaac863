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

// The editor's close: each of its windows stores its placement and saves
// the configuration as it goes, and on a full disk each said so. Held, the
// saves are one at the release, and the failure one box; a scope inside the
// hold (a window that closes its palettes) leaves it to the outer one.
TEST(EditorSaveFaults, TheWindowsOfOneCloseSaveTheConfigurationOnce) {
  cEditorFixture f("config_once");
  const char* path = "e_data\\EditConfig.dat";
  EditConfig.SetDefault();
  ASSERT_EQ(SaveEditConfig(), 1);
  const testing_util::Bytes old = testing_util::ReadAll(path);
  // A replace that fails, as a full disk fails the write (the one fault of
  // the file layer under Wine too).
  cFileFaults refused;
  refused.bFailMove = true;
  SetFileFaults(&refused);
  ASSERT_EQ(HoldEditConfigSaves(), 1);
  EXPECT_EQ(HoldEditConfigSaves(), 0) << "held already";
  for (int window = 0; window < 9; ++window) {
    EditConfig.m_Windows[window].Set(window, 2 * window, 300, 200);
    EXPECT_EQ(SaveEditConfig(), 1);
    cEditConfigSaveScope inner;
    EXPECT_EQ(SaveEditConfig(), 1);
  }
  EXPECT_TRUE(Boxes().shown.empty());
  EXPECT_EQ(ReleaseEditConfigSaves(1), 0);
  ASSERT_EQ(Boxes().shown.size(), 1u);
  EXPECT_NE(Boxes().shown[0].find("e_data\\EditConfig.dat"), std::string::npos) << Boxes().shown[0];
  EXPECT_EQ(testing_util::ReadAll(path), old);

  // A scope of its own is one save and one box; once it is over, each save
  // is its own again.
  Boxes().shown.clear();
  {
    cEditConfigSaveScope scope;
    EXPECT_EQ(SaveEditConfig(), 1);
    EXPECT_EQ(SaveEditConfig(), 1);
  }
  EXPECT_EQ(Boxes().shown.size(), 1u);
  EXPECT_EQ(SaveEditConfig(), 0);
  EXPECT_EQ(Boxes().shown.size(), 2u);
  SetFileFaults(nullptr);

  // With room on the disk the one save writes what the windows stored last;
  // a release that nothing asked of writes nothing.
  Boxes().shown.clear();
  HoldEditConfigSaves();
  EditConfig.m_LastStage = "data\\mapq\\w1-1.mapq_776";
  EXPECT_EQ(ReleaseEditConfigSaves(1), 1);
  cEditConfig back;
  ASSERT_EQ(back.LoadFile(path), 1);
  EXPECT_TRUE(back == EditConfig);
  EXPECT_EQ(back.m_Windows[8].m_X, 8);
  ASSERT_EQ(DeleteFileAt(path), 1);
  HoldEditConfigSaves();
  EXPECT_EQ(ReleaseEditConfigSaves(0), 1);
  EXPECT_FALSE(FileExists(path));
  EXPECT_TRUE(Boxes().shown.empty());
}

}  // namespace
