// Wine changes display modes only inside a virtual desktop of its own. This
// program asks Wine (for itself only) to run in one; Wine reads that when a
// process starts, so ctest runs it once beforehand without tests. On Windows
// this does nothing.
#include "tools/testing/wine_app.h"

namespace {
int RunInAVirtualDesktop() {
  if (!testing_util::RunningUnderWine()) return 0;
  return testing_util::SetUserString("Software\\Wine\\Explorer\\Desktops", "Tessaly", "1024x768") &&
                 testing_util::SetUserString(testing_util::AppDefaultsKey("Explorer"), "Desktop", "Tessaly")
             ? 1
             : 0;
}

const int s_bVirtualDesktop = RunInAVirtualDesktop();
}  // namespace
