// What a modal window does to the editor's other windows and who takes the
// activation, on a model of the windows: numbers, front first, each shown or
// hidden, enabled or disabled.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "editor/toolkit/modal_rules.h"

namespace {

enum : int {
  kMain = 1,
  kCommonPalette,
  kStagePalette,
  kBox,
  kSheet,
  kFrame,
  kWorldMap,
  kWorldChips,
  kWorldEvents,
  kWorldDialog,
  kNewMain,
};

struct cModel {
  std::set<int> hidden, disabled;
  bool Open(int w) const { return !hidden.count(w) && !disabled.count(w); }
};

// Who owns whom, as the editor makes its windows.
int OwnerOf(int w) {
  static const std::map<int, int> owners = {
      {kMain, kFrame},          {kCommonPalette, kMain}, {kStagePalette, kMain},
      {kBox, kMain},            {kSheet, kMain},         {kWorldMap, kMain},
      {kWorldChips, kWorldMap}, {kWorldEvents, kWorldMap}, {kWorldDialog, kWorldMap},
  };
  const auto it = owners.find(w);
  return it == owners.end() ? 0 : it->second;
}

TEST(ModalRules, AModalWindowHoldsTheShownEnabledWindowsButItsOwner) {
  struct {
    const char* name;
    cModel model;
    int owner;
    std::vector<int> held;
  } cases[] = {
      {"owned by the main window", {}, kMain, {kCommonPalette, kStagePalette, kFrame}},
      {"owned by a palette", {}, kStagePalette, {kMain, kCommonPalette, kFrame}},
      // The wait window has no loop of its own that disables its owner.
      {"no owner", {}, 0, {kMain, kCommonPalette, kStagePalette, kFrame}},
      // Another layer's palette is hidden, one was disabled before: both are
      // left as they are, so that giving back changes neither.
      {"hidden and disabled left alone", {{kCommonPalette}, {kStagePalette}}, kMain, {kFrame}},
  };
  const std::vector<int> windows = {kMain, kCommonPalette, kStagePalette, kFrame};
  for (const auto& c : cases) {
    const cModel& m = c.model;
    EXPECT_EQ(WindowsToHold(windows, c.owner, [&m](int w) { return m.Open(w); }), c.held) << c.name;
  }
}

TEST(ModalRules, TheWindowThatWaitsKeepsTheActivation) {
  // Windows without a caption (tool tips) and the hidden frame take none.
  const std::set<int> noCaption = {kFrame};
  // The world map open over the main window and its palettes, which it hid
  // and disabled.
  const cModel underWorldMap = {{kMain, kCommonPalette, kStagePalette}, {kMain, kCommonPalette, kStagePalette}};
  struct {
    const char* name;
    std::vector<int> frontToBack;
    cModel model;
    int wanted, activated;
  } cases[] = {
      {"the main window when the author can use it", {kCommonPalette, kMain}, {}, kMain, kMain},
      // The game ends under the main window's box: the box, not its
      // disabled owner, comes forward.
      {"the box over the disabled main window", {kFrame, kBox, kMain, kStagePalette},
       {{}, {kMain, kStagePalette, kFrame}}, kMain, kBox},
      {"a disabled window in front is passed over", {kStagePalette, kBox, kMain},
       {{}, {kMain, kStagePalette}}, kMain, kBox},
      // The database window over the hidden, disabled main window.
      {"the sheet over the hidden windows", {kSheet, kMain, kCommonPalette},
       {{kMain, kCommonPalette}, {kMain, kCommonPalette}}, kMain, kSheet},
      // The wait window gone while every other was disabled: the window
      // that had the activation takes it back.
      {"the one that had it", {kMain, kStagePalette}, {}, kStagePalette, kStagePalette},
      // None had it: the palette in front serves the main window, which
      // takes it with its keys.
      {"none had it", {kFrame, kStagePalette, kMain}, {}, 0, kMain},
      // A minimised editor: nothing shown, the main window is asked anyway.
      {"none can take it", {kFrame, kMain}, {{kMain}, {}}, kMain, kMain},
      // A test play ends while the world map is open over the hidden main
      // window: the world map, not its palette in front of it, whose keys
      // are not the map's.
      {"the world map under its chip palette", {kWorldChips, kWorldMap, kMain, kCommonPalette, kStagePalette},
       underWorldMap, kMain, kWorldMap},
      {"the world map under its event palette", {kFrame, kWorldEvents, kWorldMap, kStagePalette, kMain},
       underWorldMap, kMain, kWorldMap},
      {"the world map's palette that had it", {kWorldChips, kWorldMap, kMain}, underWorldMap, kWorldChips,
       kWorldChips},
      // Its event dialog waits over it: the dialog, not the disabled map.
      {"the world map's dialog", {kWorldDialog, kWorldEvents, kWorldMap, kMain},
       {{kMain}, {kMain, kWorldEvents, kWorldMap}}, kMain, kWorldDialog},
  };
  for (const auto& c : cases) {
    const cModel& m = c.model;
    auto canTake = [&m, &noCaption](int w) { return m.Open(w) && !noCaption.count(w); };
    EXPECT_EQ(WindowToActivate(c.frontToBack, c.wanted, canTake, OwnerOf), c.activated) << c.name;
  }
}

// The end of a test play gives the activation back to the window the author
// was in as it started.
TEST(ModalRules, TheWindowThatHadItGetsItBackOrItsOwner) {
  struct {
    const char* name;
    std::set<int> gone;
    int had, hadOwner, activated;
  } cases[] = {
      {"the window that had it", {}, kStagePalette, kMain, kStagePalette},
      // A stage opened during the game built the palettes anew.
      {"its owner when it is gone", {kStagePalette}, kStagePalette, kMain, kMain},
      {"the main window when both are gone", {kStagePalette, kMain}, kStagePalette, kMain, kNewMain},
      {"the main window when none was noted", {}, 0, 0, kNewMain},
  };
  for (const auto& c : cases) {
    auto exists = [&c](int w) { return !c.gone.count(w); };
    EXPECT_EQ(WindowToGiveBack(c.had, c.hadOwner, static_cast<int>(kNewMain), exists), c.activated) << c.name;
  }
}

}  // namespace
