#pragma once
// The native tests of the world map editor's rules: the editor fixture of
// the main window's tests (a project folder, scripted boxes and ports), the
// world map and its edit state fresh, and a view that records what the rules
// asked of the windows and answers the event dialog from a script.
#include <deque>
#include <functional>
#include <vector>

#include "datamodel/globals.h"
#include "editor/main/tests/editor_test_util.h"
#include "editor/project/world_map_rules.h"

namespace world_test {

using namespace editor_test;

class cRecordingWorldView : public cWorldMapView {
 public:
  void ShowPaletteMode(int mode) override { modes.push_back(mode); }
  void RefreshPalette() override { ++paletteRefreshes; }
  void UpdateUndoButtons() override { ++undoRefreshes; }
  void FocusMap() override { ++focuses; }
  void ApplyMapSize() override { ++sizeApplies; }
  void ReloadBackground() override { ++backgroundReloads; }
  void CloseWindow() override { ++closes; }
  // The dialog as the author answers it: the edit runs on the working copy,
  // OK commits it as the dialog's OK does, cancel leaves the event.
  int EditEvent(cWorldEvent* event) override {
    edited.push_back(*event);
    int ok = eventAnswers.empty() ? 0 : eventAnswers.front();
    if (!eventAnswers.empty()) eventAnswers.pop_front();
    if (!ok) return 0;
    cWorldEvent working = *event;
    if (onEdit) onEdit(working);
    CommitWorldEvent(working, event);
    return 1;
  }
  int RunSettingsDialog() override {
    ++settingsRuns;
    if (!settingsAnswer) return 0;
    if (onSettings) onSettings();
    return 1;
  }

  std::vector<int> modes;
  std::vector<cWorldEvent> edited;
  std::deque<int> eventAnswers;
  std::function<void(cWorldEvent&)> onEdit;
  int settingsAnswer = 0;
  std::function<void()> onSettings;
  int paletteRefreshes = 0, undoRefreshes = 0, focuses = 0, sizeApplies = 0, backgroundReloads = 0, closes = 0,
      settingsRuns = 0;
};

// A test in a project folder of its own with a default world map saved as
// data\WorldMap.dat and the edit state as the window opens it.
class cWorldFixture : public cEditorFixture {
 public:
  explicit cWorldFixture(const std::string& name) : cEditorFixture(name) {
    WorldMap.SetDefault();
    WorldMap.SaveFile("data\\WorldMap.dat");
    EditConfig.SetDefault();
    g_WorldEditState.Reset();
    g_WorldEditState.m_TemplateClipboard.clear();
    g_bWorldMapModified = 0;
    SetWorldMapView(&m_World);
  }
  ~cWorldFixture() {
    SetWorldMapView(nullptr);
    g_WorldEditState.Reset();
    g_bWorldMapModified = 0;
    WorldMap.SetDefault();
    EditConfig.SetDefault();
  }

  cRecordingWorldView m_World;
};

inline int32_t Chip(int x, int y) { return WorldMap.m_Cells.At(WorldMap.CellIndex(x, y)); }
inline void SetChip(int x, int y, int32_t kind) { WorldMap.m_Cells.At(WorldMap.CellIndex(x, y)) = kind; }

// A left click of the pen at a cell: press, release.
inline void Click(int x, int y) {
  WorldMapMouse(WORLD_MOUSE_LDOWN, 1, x, y);
  WorldMapMouse(WORLD_MOUSE_LUP, 0, x, y);
}
// A right-button range from one cell to another.
inline void RightDrag(int x0, int y0, int x1, int y1) {
  WorldMapMouse(WORLD_MOUSE_RDOWN, 0, x0, y0);
  WorldMapMouse(WORLD_MOUSE_MOVE, 0, x1, y1);
  WorldMapMouse(WORLD_MOUSE_RUP, 0, x1, y1);
}

// An event with one page of that type and world number.
inline cWorldEvent Event(const char* name, int32_t worldNo, int32_t type = 0) {
  cWorldEvent e;
  e.m_EvName = name;
  e.m_Pages.At(0).m_WorldNo = worldNo;
  e.m_Pages.At(0).m_EntryType = type;
  return e;
}

}  // namespace world_test
