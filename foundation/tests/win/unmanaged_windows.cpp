// Under Wine on Xvfb no window manager runs, and Wine waits two seconds for
// one each time a managed window hides or closes. This program tells Wine (for
// itself only) to leave its windows unmanaged; the display driver reads that
// when a process starts, so ctest runs it once beforehand without tests.
// On Windows this does nothing.
#include "tools/testing/wine_app.h"

namespace {
int LeaveWindowsUnmanaged() {
  if (!testing_util::RunningUnderWine()) return 0;
  return testing_util::SetUserString(testing_util::AppDefaultsKey("X11 Driver"), "Managed", "N") ? 1 : 0;
}

const int s_bUnmanaged = LeaveWindowsUnmanaged();
}  // namespace
