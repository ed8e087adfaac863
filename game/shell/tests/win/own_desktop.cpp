// Real key presses go to the foreground window of a Wine desktop, and every
// test program of the build shares one Wine server: two programs typing at
// once would type into each other's windows. This program asks Wine (for
// itself only) to run in a virtual desktop of its own, read when a process
// starts, so ctest runs it once beforehand without tests. On Windows this
// does nothing.
#include "tools/testing/wine_app.h"

namespace {
int RunInADesktopOfItsOwn() {
  if (!testing_util::RunningUnderWine()) return 0;
  return testing_util::SetUserString("Software\\Wine\\Explorer\\Desktops", "TessalyShell", "1024x768") &&
                 testing_util::SetUserString(testing_util::AppDefaultsKey("Explorer"), "Desktop", "TessalyShell")
             ? 1
             : 0;
}

const int s_bOwnDesktop = RunInADesktopOfItsOwn();
}  // namespace
