// The editor's files that are there but cannot be read for a moment (the
// stat, the opening or the first read of the file failing) at its start:
// the records keep what they held, and the saves the editor makes by itself
// as it ends (the configuration, the project options) leave the files alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datamodel/default_data.h"
#include "datamodel/globals.h"
#include "datamodel/project_load.h"
#include "datamodel/project_paths.h"
#include "datamodel/system_data.h"
#include "datamodel/tests/stage_test_util.h"
#include "foundation/saved_file.h"
#include "tools/testing/file_bytes.h"
#include "tools/testing/unread_file_cases.h"

using namespace stage_test;
using namespace unread_file_cases;
using testing_util::Bytes;

namespace {

// A record's bytes as a file holds them.
Bytes StoredBytes(cSerialRecord& record) {
  EXPECT_EQ(record.SaveFile("stored.probe"), 1);
  const Bytes b = testing_util::ReadAll("stored.probe");
  DeleteFileAt("stored.probe");
  return b;
}

// A project file of the editor's start: `edit` gives the file bytes of its
// own; the start stops at it, the record keeps what it held, and `save` is
// what the editor's end would write of it (nothing for most: the editor did
// not start).
cUnreadCase ProjectFileRow(const char* name, int entry, cSerialRecord& record, void (*edit)(), void (*save)(),
                           Bytes* held) {
  const std::string path = ProjectPaths[entry];
  return {name, path,
          [&record, edit, path] {
            edit();
            ASSERT_EQ(record.SaveFile(path.c_str()), 1);
          },
          [&record, held] { *held = StoredBytes(record); },
          [] { return LoadProjectData() == LOAD_WHOLE; },
          [&record, held] { return StoredBytes(record) == *held; },
          save,
          false,
          true};
}

// The program's records as they were, given back at the end of a test.
class cHeldGlobals {
 public:
  ~cHeldGlobals() {
    EditConfig = m_EditConfig;
    PrjOption = m_PrjOption;
    g_SystemData = m_System;
    CommonPalette = m_Palette;
    WorldMap = m_WorldMap;
  }

 private:
  cEditConfig m_EditConfig = EditConfig;
  cPrjOption m_PrjOption = PrjOption;
  cSystemData m_System = g_SystemData;
  cPalette m_Palette = CommonPalette;
  cWorldMap m_WorldMap = WorldMap;
};

TEST(UnreadEditorFiles, NothingTheEditorSavesAtItsEndGoesOverAFileItCouldNotRead) {
  const cHeldGlobals held;
  cProjectFolder dir("unread_editor_files");
  std::filesystem::remove_all("data");
  ASSERT_EQ(WriteDefaultProject(), 1);
  SetMessageBoxHandler([](const char*, const char*, unsigned int) { return 6; });
  ASSERT_EQ(CreateDefaultData(nullptr), 1);
  SetMessageBoxHandler(RecordBox);
  std::filesystem::create_directories("e_data");
  ASSERT_EQ(LoadProjectData(), LOAD_WHOLE);
  Bytes stored;
  std::vector<cUnreadCase> rows;
  // Read at the start; saved by every window that moves and at the end.
  rows.push_back({"editor configuration, saved at the end", ProjectPaths[kPathEditConfig],
                  [] {
                    cEditConfig c;
                    c.m_LastStage = "data\\mapq\\w1-1.mapq_776";
                    c.m_Windows[kWinMain].Set(50, 60, 500, 400);
                    ASSERT_EQ(c.SaveFile(ProjectPaths[kPathEditConfig].c_str()), 1);
                  },
                  [&stored] {
                    EditConfig.SetDefault();
                    stored = StoredBytes(EditConfig);
                  },
                  [] { return LoadEditConfig() == LOAD_WHOLE; }, [&stored] { return StoredBytes(EditConfig) == stored; },
                  [] {
                    HoldEditConfigSaves();
                    EditConfig.m_Windows[kWinMain].Set(10, 20, 640, 480);
                    SaveEditConfig();
                    EditConfig.m_LastStage = "data\\mapq\\Default.mapq_776";
                    ReleaseEditConfigSaves(1);
                  }});
  rows.push_back(ProjectFileRow(
      "project options, saved as the main window goes", kPathPrjOption, PrjOption,
      [] { PrjOption.m_OldStageFiles = 2; }, [] { SavePrjOptionOfWindow(); }, &stored));
  rows.push_back(ProjectFileRow("system data", kPathSystem, g_SystemData, [] { g_SystemData.m_GameTitle = "題名"; },
                                [] {}, &stored));
  rows.push_back(ProjectFileRow("common palette", kPathCommonPalette, CommonPalette,
                                [] { CommonPalette.m_Items.push_back(cEdItem()); }, [] {}, &stored));
  rows.push_back(ProjectFileRow("world map", kPathWorldMap, WorldMap, [] { WorldMap.m_MapName = "島"; }, [] {}, &stored));
  for (const cUnreadCase& row : rows) {
    RunUnreadCase(row);
    ASSERT_EQ(LoadProjectData(), LOAD_WHOLE);
  }
}

// A configuration that could not be read is named in the start-up box, once,
// and kept as it is for the whole run.
TEST(UnreadEditorFiles, AConfigurationThatCouldNotBeReadIsToldAndKept) {
  const cHeldGlobals held;
  cProjectFolder dir("unread_edit_config");
  std::filesystem::create_directories("e_data");
  const char* path = ProjectPaths[kPathEditConfig].c_str();
  cEditConfig c;
  c.m_LastStage = "data\\mapq\\w1-1.mapq_776";
  ASSERT_EQ(c.SaveFile(path), 1);
  const Bytes old = testing_util::ReadAll(path);
  EditConfig.SetDefault();
  TakeSettledNotices();
  cFileFaults faults;
  faults.lpFlaky = path;
  faults.nFailOpenAt = 0;
  SetFileFaults(&faults);
  EXPECT_EQ(LoadEditConfig(), LOAD_FAILED);
  SetFileFaults(nullptr);
  const std::vector<std::string> told = TakeSettledNotices();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("e_data\\EditConfig.dat を読み込めませんでした"), std::string::npos) << told[0];
  EditConfig.m_LastStage = "data\\mapq\\Default.mapq_776";
  EXPECT_EQ(SaveEditConfig(), 1);
  EXPECT_EQ(testing_util::ReadAll(path), old);
  EXPECT_TRUE(Boxes().empty());
  // Read at the next start, it is written again.
  ASSERT_EQ(LoadEditConfig(), LOAD_WHOLE);
  EditConfig.m_LastStage = "data\\mapq\\Default.mapq_776";
  EXPECT_EQ(SaveEditConfig(), 1);
  EXPECT_NE(testing_util::ReadAll(path), old);
}

}  // namespace
