// Real key presses go to the foreground window of a Wine desktop, which every
// test program of the build shares. This program, and the copies of
// Editor.exe it starts (named TestEditor.exe, so that the editor a person
// runs in the same Wine prefix keeps the shared desktop), ask Wine to run in a virtual desktop of their own, read when a
// process starts, so ctest runs the program once beforehand without tests.
// On Windows this does nothing.
#include <string>

#include "tools/testing/wine_app.h"

namespace {
int RunInADesktopOfItsOwn() {
  if (!testing_util::RunningUnderWine()) return 0;
  const char kDesktop[] = "TessalyEditor";
  return testing_util::SetUserString("Software\\Wine\\Explorer\\Desktops", kDesktop, "1024x768") &&
                 testing_util::SetUserString(testing_util::AppDefaultsKey("Explorer"), "Desktop", kDesktop) &&
                 testing_util::SetUserString("Software\\Wine\\AppDefaults\\TestEditor.exe\\Explorer", "Desktop", kDesktop)
             ? 1
             : 0;
}

const int s_bOwnDesktop = RunInADesktopOfItsOwn();
}  // namespace
