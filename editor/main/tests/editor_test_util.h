#pragma once
// The native tests of the editor's rules: a project folder of their own,
// message boxes answered from a script, the editor's ports replaced by
// scripted ones, and a view that records what the rules asked of the windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <utility>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "datamodel/globals.h"
#include "datamodel/tests/stage_test_util.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_globals.h"
#include "editor/main/editor_ports.h"
#include "editor/toolkit/enable_rules.h"
#include "foundation/frame_clock.h"
#include "foundation/msgbox.h"
#include "foundation/safe_save.h"

namespace editor_test {

// Every message box shown, as "caption|text", and whether the wait window
// was up meanwhile; the answers come from the front of Answers() (IDOK when
// it is empty).
struct cBoxScript {
  std::vector<std::string> shown;
  std::vector<int> overWait;
  std::deque<int> answers;
};
inline cBoxScript& Boxes() {
  static cBoxScript s_Script;
  return s_Script;
}
constexpr int kYes = 6, kNo = 7, kCancel = 2;
// Whether a box whose "caption|text" holds `part` was shown.
inline bool Shown(const std::string& part) {
  for (const std::string& s : Boxes().shown)
    if (s.find(part) != std::string::npos) return true;
  return false;
}

// What the scripted ports saw and answer.
struct cPortScript {
  std::deque<std::string> openAnswers;  // empty text: cancel
  std::deque<std::string> saveAnswers;
  std::vector<std::string> offeredNames;
  int waitOpen = 0;
  int waitOpenedTimes = 0;
  struct Start {
    std::string program;
    std::string argument;
    bool hasArgument;
  };
  std::vector<Start> starts;
  intptr_t startResult = 42;
  // The processes of the starts are 1, 2, ... in order; those that ended,
  // and those let go of, in the order they were.
  std::vector<uintptr_t> ended, released;
  std::vector<cString> programs;
  std::map<std::string, std::u16string> strings;
  int64_t freeMemory = int64_t{1} << 40;
  int stageWrites = 0, paletteWrites = 0;
  bool failStageWrite = false, failPaletteWrite = false;
  bool relative = true;
};
inline cPortScript& Ports() {
  static cPortScript s_Ports;
  return s_Ports;
}

inline int AnswerFrom(std::deque<std::string>& queue, std::string* path) {
  if (queue.empty()) return 0;
  std::string a = queue.front();
  queue.pop_front();
  if (a.empty()) return 0;
  *path = a;
  return 1;
}

inline int ScriptedBox(const char* text, const char* caption, unsigned int) {
  Boxes().shown.push_back(std::string(caption ? caption : "") + "|" + (text ? text : ""));
  Boxes().overWait.push_back(Ports().waitOpen);
  if (Boxes().answers.empty()) return 1;
  int a = Boxes().answers.front();
  Boxes().answers.pop_front();
  return a;
}

inline void InstallScriptedPorts() {
  cEditorPorts& p = EditorPorts();
  p.FreeMemory = [] { return Ports().freeMemory; };
  p.ChooseOpenFile = [](void*, std::string* path, const char*, const char*, const char*, const char*) {
    return AnswerFrom(Ports().openAnswers, path);
  };
  p.ChooseSaveFile = [](void*, std::string* path, const char*, const char*, const char*, const char*) {
    Ports().offeredNames.push_back(*path);
    return AnswerFrom(Ports().saveAnswers, path);
  };
  p.OpenWait = [](const char*, const char*) {
    ++Ports().waitOpen;
    ++Ports().waitOpenedTimes;
  };
  p.CloseWait = [] { --Ports().waitOpen; };
  p.MakeRelative = [](std::string*) { return Ports().relative ? 1 : 0; };
  p.StartProgram = [](void*, const char* program, const char* argument, void** process) -> intptr_t {
    Ports().starts.push_back({program, argument ? argument : "", argument != nullptr});
    if (Ports().startResult > 32) *process = reinterpret_cast<void*>(static_cast<uintptr_t>(Ports().starts.size()));
    return Ports().startResult;
  };
  p.ProgramEnded = [](void* process) {
    const std::vector<uintptr_t>& ended = Ports().ended;
    return std::find(ended.begin(), ended.end(), reinterpret_cast<uintptr_t>(process)) != ended.end() ? 1 : 0;
  };
  p.ReleaseProgram = [](void* process) { Ports().released.push_back(reinterpret_cast<uintptr_t>(process)); };
  p.ListProgramFiles = [](std::vector<cString>* names) {
    *names = Ports().programs;
    return names->empty() ? 0 : 1;
  };
  p.ReadProgramString = [](const char* program, int number, std::u16string* text) {
    auto it = Ports().strings.find(program);
    if (number != 1 || it == Ports().strings.end()) return 0;
    *text = it->second;
    return 1;
  };
  p.WriteStage = [](cStage& stage, FILE* fp) {
    ++Ports().stageWrites;
    if (Ports().failStageWrite) return 0;
    stage.Save(fp);
    return 1;
  };
  p.WriteCommonPalette = [](const char* path) {
    ++Ports().paletteWrites;
    return Ports().failPaletteWrite ? 0 : SaveRecordFileSafely(CommonPalette, path, RecordFileCheck<cPalette>);
  };
}

// What the rules asked of the windows.
class cRecordingView : public cMainEditorView {
 public:
  void* GetOwnerWindow() override { return nullptr; }
  void ShowLayer(int layer) override { shownLayers.push_back(layer); }
  void RefreshUndoRedo() override { ++refreshes; }
  void UpdateTitle() override { ++titles; }
  void RedrawPalettes() override { ++paletteRedraws; }
  void ActivateMain() override { ++activations; }
  void RequestRebuild() override { ++rebuilds; }
  void SetMenuCheck(int command, int check) override { checks[command] = check; }
  void ShowToolWindow(int window, int show) override { toolWindows[window] = show; }
  void HoldWindowsForSheet() override { sheetHold = 1; }
  void GiveSheetHoldBack() override { sheetHold = 0; }
  void NoteTestPlayWindow() override { ++notes; }
  void ActivateAfterTestPlay() override { ++activations; }
  void ActivatePaletteWindow(int scope, int kind) override { activePalette = scope * 10 + kind; }
  int RunNewStageDialog() override { return newStageResult; }
  int OpenObjectDataSheet(int kind) override {
    sheets.push_back(kind);
    return sheetResult;
  }
  void ShowWaitCursor(int on) override { waitCursor += on ? 1 : -1; }

  std::vector<int> shownLayers, sheets;
  int sheetResult = 1, waitCursor = 0;
  int refreshes = 0, titles = 0, paletteRedraws = 0, activations = 0, rebuilds = 0, notes = 0;
  std::map<int, int> checks, toolWindows;
  int sheetHold = -1, activePalette = -1, newStageResult = 0;
};

// A test inside a fresh project folder of its own, with the editor's global
// state, boxes and ports reset and a recording view installed.
class cEditorFixture {
 public:
  explicit cEditorFixture(const std::string& name) : m_Old(std::filesystem::current_path()) {
    std::filesystem::path dir = m_Old / ("scratch_" + name);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    for (const char* sub : {"data/work", "data/mapq/old_ver", "data/setq", "e_data"})
      std::filesystem::create_directories(dir / sub);
    std::filesystem::current_path(dir);
    Boxes() = cBoxScript();
    Ports() = cPortScript();
    SetMessageBoxHandler(ScriptedBox);
    ResetEditorPorts();
    InstallScriptedPorts();
    g_EditHistory.Reset();
    g_EditHistory.ClearHistory();
    g_EditHistory.SetView(&m_View);
    g_bGameRunning = 0;
    g_bAppActive = 1;
    Stage.Clear();
    CommonPalette.SetDefault();
    PrjOption.SetDefault();
  }
  ~cEditorFixture() {
    g_EditHistory.SetView(nullptr);
    g_EditHistory.Reset();
    g_EditHistory.ClearHistory();
    SetMessageBoxHandler(nullptr);
    ResetEditorPorts();
    SetClock(nullptr, nullptr);
    std::filesystem::current_path(m_Old);
  }
  cEditorFixture(const cEditorFixture&) = delete;
  cEditorFixture& operator=(const cEditorFixture&) = delete;

  cRecordingView m_View;

 private:
  std::filesystem::path m_Old;
};

// The enable rules of a table for the given control states (0 where none
// is given), by target.
template <size_t N>
std::map<int, ENABLESTATE> Evaluate(const ENABLERULE (&rules)[N], std::map<int, int> states) {
  std::map<int, ENABLESTATE> out;
  for (const ENABLESTATE& s : EvaluateEnableRules(rules, N, [&](int id) { return states[id]; })) out[s.wTarget] = s;
  return out;
}

// Each control's enabled state in an evaluation against the table of
// (control, enabled) pairs.
inline void ExpectEnabled(std::map<int, ENABLESTATE> states, std::initializer_list<std::pair<int, int>> expected) {
  for (const auto& [id, enabled] : expected) EXPECT_EQ(states[id].bEnabled, enabled) << "control " << id;
}

// Builders of placed records.
using stage_test::Block;
using stage_test::Chara;
using stage_test::Item;

// The graphic of a cell of the open stage's block or character layer.
inline int BlockAt(int x, int y) { return Stage.m_BlockGrid.At(Stage.CellIndex(x, y)).m_GraphicNo; }
inline int CharaAt(int x, int y) { return Stage.m_CharaGrid.At(Stage.CellIndex(x, y)).m_GraphicNo; }

}  // namespace editor_test
