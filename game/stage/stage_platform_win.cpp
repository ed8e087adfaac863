#include "game/stage/stage_platform_win.h"

#include <windows.h>

#include "foundation/win/path_win.h"
#include "game/stage/stage_load.h"

namespace {

// Takes every waiting message of the calling thread; 0 when WM_QUIT was one.
// With nothing waiting it gives the loader the processor for a millisecond.
int PumpLoaderMessages() {
  MSG msg;
  bool any = false;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return 0;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    any = true;
  }
  if (!any) Sleep(1);
  return 1;
}

void MakeStagePathRelative(std::string& path) { MakeRelativePath(path); }

}  // namespace

void InstallStagePlayPlatform() { SetStagePlayPlatform(PumpLoaderMessages, MakeStagePathRelative); }
