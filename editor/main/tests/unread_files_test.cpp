// The editor's files that are there but cannot be read for a moment (the
// stat, the opening or the first read of the file failing), then every step
// of the editor that writes them: what the editor saves by itself (the
// configuration as windows move, a new stage's choices, the resize
// directions, the end; the project options as the main window goes; the
// variable names at the end) leaves the file as it is, and the last stage
// that the start could not open stays the last stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "datamodel/default_data.h"
#include "datamodel/globals.h"
#include "datamodel/project_load.h"
#include "datamodel/project_paths.h"
#include "datamodel/system_data.h"
#include "datamodel/var_names.h"
#include "editor/main/editor_end.h"
#include "editor/main/new_stage.h"
#include "editor/main/stage_files.h"
#include "editor/main/stage_settings.h"
#include "editor/main/tests/editor_test_util.h"
#include "foundation/saved_file.h"
#include "tools/testing/file_bytes.h"
#include "tools/testing/unread_file_cases.h"

using namespace editor_test;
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

// The program's records and the end's state as they were, given back at the
// end of a test.
class cHeldEditorState {
 public:
  ~cHeldEditorState() {
    EditConfig = m_EditConfig;
    PrjOption = m_PrjOption;
    g_SystemData = m_System;
    CommonPalette = m_Palette;
    WorldMap = m_WorldMap;
    CommonVarNames = m_VarNames;
    g_bStartupDone = m_bStartupDone;
    LeaveUnopenedLastStage();
  }

 private:
  cEditConfig m_EditConfig = EditConfig;
  cPrjOption m_PrjOption = PrjOption;
  cSystemData m_System = g_SystemData;
  cPalette m_Palette = CommonPalette;
  cWorldMap m_WorldMap = WorldMap;
  cCheckedVector<cVarName> m_VarNames = CommonVarNames;
  bool m_bStartupDone = g_bStartupDone;
};

// The end of a run whose start was done (g_bStartupDone), the main window
// going first with the saves held.
void EndTheEditor() {
  HoldEditConfigSaves();
  EditConfig.m_Windows[kWinMain].Set(10, 20, 640, 480);
  SaveEditConfig();
  g_bStartupDone = true;
  SaveAtEditorEnd();
}

// e_data\EditConfig.dat read at the start, then a step that saves it.
cUnreadCase ConfigRow(const char* name, Bytes& stored, std::function<void()> save) {
  const std::string path = ProjectPaths[kPathEditConfig];
  return {name, path,
          [path] {
            cEditConfig c;
            c.m_LastStage = "data\\mapq\\w1-1.mapq_776";
            c.m_Windows[kWinMain].Set(50, 60, 500, 400);
            c.m_NewStagePalette = NEWPAL_COMMON;
            ASSERT_EQ(c.SaveFile(path.c_str()), 1);
          },
          [&stored] {
            EditConfig.SetDefault();
            stored = StoredBytes(EditConfig);
          },
          [] { return LoadEditConfig() == LOAD_WHOLE; }, [&stored] { return StoredBytes(EditConfig) == stored; },
          std::move(save)};
}

TEST(UnreadEditorFiles, NothingTheEditorSavesByItselfGoesOverTheConfigurationItCouldNotRead) {
  cEditorFixture f("unread_edit_config");
  const cHeldEditorState held;
  Bytes stored;
  const std::vector<cUnreadCase> rows = {
      ConfigRow("a window that moves", stored,
                [] {
                  EditConfig.m_Windows[kWinStageBlocks].Set(10, 20, 200, 300);
                  SaveEditConfig();
                }),
      ConfigRow("a new stage, the dialog's choices kept", stored,
                [] {
                  EditConfig.m_NewStageTemplate = "";
                  EditConfig.m_NewStagePalette = NEWPAL_EMPTY;
                  EXPECT_EQ(MakeNewStage(EditConfig), 1);
                }),
      ConfigRow("the stage settings' size, its resize directions kept", stored,
                [] {
                  Stage.SetSize(20, 15, 0, 0);
                  EditConfig.m_ResizeDirX = 2;
                  StoreStageSizeOfPage(Stage, 30, 15, 1);
                }),
      ConfigRow("the end", stored,
                [] {
                  g_EditHistory.m_StagePath = "data\\mapq\\Default.mapq_776";
                  EndTheEditor();
                }),
  };
  for (const cUnreadCase& row : rows) RunUnreadCase(row);
  EXPECT_TRUE(Boxes().shown.empty()) << Boxes().shown[0];
}

// A project file of the editor's start: `edit` gives the file bytes of its
// own; the start stops at it, the record keeps what it held, and `save` is
// what the editor would write of it (the end of a start that was not done).
cUnreadCase ProjectFileRow(const char* name, int entry, cSerialRecord& record, void (*edit)(),
                           std::function<void()> save, Bytes* held) {
  const std::string path = ProjectPaths[entry];
  return {name, path,
          [&record, edit, path] {
            edit();
            ASSERT_EQ(record.SaveFile(path.c_str()), 1);
          },
          [&record, held] { *held = StoredBytes(record); },
          [] { return LoadProjectData() == LOAD_WHOLE; },
          [&record, held] { return StoredBytes(record) == *held; },
          std::move(save),
          false,
          true};
}

void EndARefusedStart() {
  HoldEditConfigSaves();
  g_bStartupDone = false;
  SaveAtEditorEnd();
}

TEST(UnreadEditorFiles, NothingTheEditorSavesByItselfGoesOverAProjectFileItCouldNotRead) {
  cEditorFixture f("unread_project_files");
  const cHeldEditorState held;
  std::filesystem::remove_all("data");
  ASSERT_EQ(WriteDefaultProject(), 1);
  Boxes().answers.push_back(kYes);
  ASSERT_EQ(CreateDefaultData(nullptr), 1);
  ASSERT_EQ(LoadProjectData(), LOAD_WHOLE);
  Bytes stored;
  std::vector<cUnreadCase> rows;
  // Saved as the main window goes, and by the options sheet's OK.
  rows.push_back(ProjectFileRow(
      "project options, saved as the main window goes", kPathPrjOption, PrjOption,
      [] { PrjOption.m_OldStageFiles = 2; }, [] { SavePrjOptionOfWindow(); }, &stored));
  rows.push_back(ProjectFileRow("system data", kPathSystem, g_SystemData, [] { g_SystemData.m_GameTitle = "題名"; },
                                EndARefusedStart, &stored));
  rows.push_back(ProjectFileRow("common palette", kPathCommonPalette, CommonPalette,
                                [] { CommonPalette.m_Items.push_back(cEdItem()); }, EndARefusedStart, &stored));
  rows.push_back(ProjectFileRow("world map", kPathWorldMap, WorldMap, [] { WorldMap.m_MapName = "島"; },
                                EndARefusedStart, &stored));
  // Read first of the project, written back at the end of a start that was done.
  const std::string names = ProjectPaths[kPathVarNames];
  const auto namesHeld = [] {
    std::vector<std::string> v;
    for (const cVarName& n : CommonVarNames) v.push_back(n.m_VarName);
    return v;
  };
  std::vector<std::string> heldNames;
  rows.push_back({"variable names, saved at the end", names,
                  [&names] {
                    CommonVarNames.At(1).m_VarName = "残り時間";
                    ASSERT_EQ(SaveVarNameFile(CommonVarNames, names.c_str()), 1);
                  },
                  [&] { heldNames = namesHeld(); }, [] { return LoadProjectData() == LOAD_WHOLE; },
                  [&] { return namesHeld() == heldNames; }, EndARefusedStart, false, true});
  for (const cUnreadCase& row : rows) {
    RunUnreadCase(row);
    ASSERT_EQ(LoadProjectData(), LOAD_WHOLE);
  }
}

// The last stage of the configuration is there, but its opening at the start
// failed (its stat, opening or first read): it stays the last stage at the
// end, for the next start, until the author opens or makes another, or
// saves one under a new name.
TEST(UnreadEditorFiles, ALastStageThatCouldNotBeOpenedStaysTheLastStage) {
  cEditorFixture f("unread_last_stage");
  const cHeldEditorState held;
  const std::string path = "data\\mapq\\w1-1.mapq_776";
  const char* config = ProjectPaths[kPathEditConfig].c_str();
  const auto lastStageAtTheEnd = [config] {
    cEditConfig back;
    EXPECT_EQ(back.LoadFile(config), LOAD_WHOLE);
    return std::string(back.m_LastStage);
  };
  cUnreadCase row = {"the last stage, opened at the start", path,
                     [&path] {
                       cStage s;
                       s.SetSize(30, 15, 0, 0);
                       s.Normalize();
                       ASSERT_EQ(s.SaveFile(path.c_str()), 1);
                     },
                     [&path] {
                       EditConfig.SetDefault();
                       EditConfig.m_LastStage = path;
                     },
                     [&path] { return ReopenLastStage(path) == 1; },
                     [] { return g_EditHistory.m_bStageOpen == 0; },
                     [&] {
                       EndTheEditor();
                       EXPECT_EQ(lastStageAtTheEnd(), path);
                     }};
  row.bManyStats = true;
  RunUnreadCase(row);

  // Every step that gives the editor a stage of its own takes its place; a
  // stage that is gone does not stay.
  const auto failedStart = [&] {
    row.place();
    row.before();
    cFileFaults faults;
    faults.lpFlaky = path.c_str();
    faults.nFailOpenAt = 0;
    SetFileFaults(&faults);
    EXPECT_EQ(ReopenLastStage(path), 0);
    SetFileFaults(nullptr);
  };
  ASSERT_EQ(Stage.SaveFile("data\\mapq\\other.mapq_776"), 1);
  const auto newStage = [] {
    EditConfig.m_NewStageTemplate = "";
    EditConfig.m_NewStagePalette = NEWPAL_EMPTY;
    EXPECT_EQ(MakeNewStage(EditConfig), 1);
  };
  struct cStep {
    const char* name;
    std::function<void()> take;
    std::string last;
  };
  const std::vector<cStep> steps = {
      {"a new stage that was not saved", newStage, ""},
      {"another stage opened",
       [] {
         Ports().openAnswers.push_back("data\\mapq\\other.mapq_776");
         EXPECT_EQ(OpenStage(), 1);
       },
       "data\\mapq\\other.mapq_776"},
      {"the untitled stage saved (Ctrl+S)",
       [] {
         g_EditHistory.m_bModified = 1;
         Ports().saveAnswers.push_back("data\\mapq\\mine.mapq_776");
         EXPECT_EQ(SaveStage(1), 1);
       },
       "data\\mapq\\mine.mapq_776"},
      {"the stage saved under a new name (新規保存)",
       [] {
         Ports().saveAnswers.push_back("data\\mapq\\made.mapq_776");
         EXPECT_EQ(SaveStage(0), 1);
       },
       "data\\mapq\\made.mapq_776"},
      {"the last stage gone",
       [&path] {
         DeleteFileAt(path.c_str());
         EXPECT_EQ(ReopenLastStage(path), 0);
       },
       ""},
  };
  for (const cStep& step : steps) {
    failedStart();
    step.take();
    EndTheEditor();
    EXPECT_EQ(lastStageAtTheEnd(), step.last) << step.name;
  }
}

// A configuration that could not be read is named in the start-up box, once,
// with what the editor will do: nothing is written over it for the whole
// run, at the end neither.
TEST(UnreadEditorFiles, AConfigurationThatCouldNotBeReadIsToldAndKept) {
  cEditorFixture f("unread_config_told");
  const cHeldEditorState held;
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
  EXPECT_NE(told[0].find("e_data\\EditConfig.dat を読み込めませんでした。エディターの設定は標準のまま始めます。"
                         "このファイルは終了時にも変更しないため、今回の設定の変更は保存されません。"
                         "次回の起動時にもう一度読み込みます。"),
            std::string::npos)
      << told[0];
  EXPECT_EQ(SaveEditConfig(), 1);
  g_EditHistory.m_StagePath = "data\\mapq\\Default.mapq_776";
  EndTheEditor();
  EXPECT_EQ(testing_util::ReadAll(path), old);
  EXPECT_TRUE(Boxes().shown.empty());
  // Read at the next start, it is written again.
  ASSERT_EQ(LoadEditConfig(), LOAD_WHOLE);
  EditConfig.m_LastStage = "data\\mapq\\Default.mapq_776";
  EXPECT_EQ(SaveEditConfig(), 1);
  EXPECT_NE(testing_util::ReadAll(path), old);
}

}  // namespace
