// What a modal window does to the editor's other windows and who takes the
// activation, on a model of the windows: numbers, front first, each shown or
// hidden, enabled or disabled.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "editor/toolkit/modal_rules.h"

namespace {

enum : int { kMain = 1, kCommonPalette, kStagePalette, kBox, kSheet, kFrame };

struct cModel {
  std::set<int> hidden, disabled;
  bool Open(int w) const { return !hidden.count(w) && !disabled.count(w); }
};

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
      {"none had it", {kFrame, kStagePalette, kMain}, {}, 0, kStagePalette},
      // A minimised editor: nothing shown, the main window is asked anyway.
      {"none can take it", {kFrame, kMain}, {{kMain}, {}}, kMain, kMain},
  };
  for (const auto& c : cases) {
    const cModel& m = c.model;
    auto canTake = [&m, &noCaption](int w) { return m.Open(w) && !noCaption.count(w); };
    EXPECT_EQ(WindowToActivate(c.frontToBack, c.wanted, canTake), c.activated) << c.name;
  }
}

}  // namespace
