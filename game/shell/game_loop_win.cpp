// The game thread: frames while the application is active, until WM_QUIT.
#include <windows.h>

#include "foundation/log.h"
#include "foundation/win/startup_trace.h"
#include "game/shell/frame_present.h"
#include "game/shell/frame_trace.h"
#include "game/shell/game_start.h"
#include "game/shell/game_window.h"
#include "game/shell/scene.h"

// Takes a frame step only when the message queue is empty and the application is active, so
// WM_QUIT is met between frames. StartWorker launches such thread procedures and returns once they
// can receive posts.
unsigned __stdcall GameLoop(void*) {
  MSG msg;
  int presented = 0;
  for (;;) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        WriteLog("GameLoop WM_QUIT!");
        return 1;
      }
      continue;
    }
    if (!g_bActive) {
      ShowAskedRepaint();
      Sleep(1);
      continue;
    }
    const cTracedFrame start = TracedFrame();
    if (!g_SceneManager.FrameStep()) {
      // Posted, not sent: OnClose waits for this thread to end, so a send would block here until
      // the grace time ran out.
      PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
      return 1;
    }
    TraceFrame(start);
    if (!presented) {
      presented = 1;
      MarkStartup("first present");
      MarkStartupMemory();
    }
  }
}

int StartWorker(cThread& thread, ThreadProc proc, void* argument, int pause) {
  if (!thread.Start(proc, argument)) return 0;
  // Fails until the new thread's first message call has created its queue.
  while (!PostThreadMessageA(thread.GetId(), WM_APP, 0, 0)) {
    if (pause) Sleep(0);
  }
  return 1;
}
