#include "game/stage/stage_platform_win.h"

#include <windows.h>

#include "foundation/log.h"
#include "foundation/win/path_win.h"
#include "foundation/win/thread.h"
#include "game/stage/stage_load.h"

extern cThread thStageLoad;

namespace {

void (*s_lpfnLoad)() = nullptr;

unsigned __stdcall LoaderProc(void*) {
  s_lpfnLoad();
  return 0;
}

// The loader runs on thStageLoad while this thread takes its messages, one
// per millisecond as the window thread's own loop does: a window whose
// Direct3D frames leave WM_PAINT unvalidated never runs out of messages. A
// WM_QUIT gives the load up, but only once the read has ended.
int RunLoaderWithMessages(void (*load)()) {
  s_lpfnLoad = load;
  if (!thStageLoad.Start(LoaderProc, nullptr)) return 0;
  int quit = 0;
  while (!quit && WaitForSingleObject(thStageLoad.GetHandle(), 1) == WAIT_TIMEOUT) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) continue;
    if (msg.message == WM_QUIT) {
      WriteLog("msg.message == WM_QUIT");
      quit = 1;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  thStageLoad.Wait();
  return quit ? 0 : 1;
}

void MakeStagePathRelative(std::string& path) { MakeRelativePath(path); }

}  // namespace

void InstallStagePlayPlatform() { SetStagePlayPlatform(RunLoaderWithMessages, MakeStagePathRelative); }
