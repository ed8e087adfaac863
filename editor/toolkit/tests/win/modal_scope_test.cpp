// The holds of the editor's windows around every modal window (the hooks
// the editor installs): what they leave when the memory runs out as a modal
// window begins.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <new>
#include <optional>

#include "editor/toolkit/modal_scope_win.h"
#include "foundation/win/modal_hooks.h"
#include "tools/testing/failing_new.h"

namespace {

// Modal windows nested, each begun over a window that was shown just
// before it, so that each has a window of its own to hold: whichever
// allocation fails, once the modal windows that began have ended, no window
// is left disabled.
TEST(ModalHolds, AFailedAllocationAsAModalWindowBeginsLeavesNoWindowDisabled) {
  // Deep enough for the list of the modal windows to grow several times.
  constexpr int kDepth = 5;
  HWND windows[kDepth] = {};
  // Windows of the system's own class: their messages allocate nothing of ours.
  for (int i = 0; i < kDepth; ++i)
    windows[i] = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "held", WS_POPUP, 20 * i, 0, 16, 16, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  InstallModalHolds();
  bool everyOne = false;
  for (uint64_t n = 1; n < 2000 && !everyOne; ++n) {
    std::optional<cModalHooksScope> scopes[kDepth];
    int begun = 0;
    {
      // Every allocation from the nth on fails, as when the memory is gone:
      // the list of modal windows grows only in the rounds that get further.
      testing_util::cFailingAllocation fail(n, true);
      try {
        for (; begun < kDepth; ++begun) {
          ShowWindow(windows[begun], SW_SHOWNA);
          scopes[begun].emplace(nullptr);
        }
      } catch (const std::bad_alloc&) {
      }
      // No allocation left to fail: every one was tried.
      everyOne = !fail.Failed();
    }
    for (int i = begun - 1; i >= 0; --i) scopes[i].reset();
    int disabled = 0;
    for (HWND w : windows) {
      disabled += IsWindowEnabled(w) ? 0 : 1;
      EnableWindow(w, TRUE);
      ShowWindow(w, SW_HIDE);
    }
    EXPECT_EQ(disabled, 0) << "allocation " << n << " failed";
  }
  SetModalHooks(ModalHooks());
  EXPECT_TRUE(everyOne);
  for (HWND w : windows) DestroyWindow(w);
}

}  // namespace
