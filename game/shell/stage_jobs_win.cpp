// The stage scene's jobs on the pause and ranking threads of the main
// window: started afresh for each job, their message queues made before
// anyone can post the quit message, and waited for by the game thread.
#include <windows.h>

#include "foundation/checked.h"
#include "foundation/log.h"
#include "game/shell/game_window.h"
#include "game/stage/stage_jobs.h"
#include "game/stage/stage_scene.h"

namespace {

class cWinJobHost : public cJobHost {
 public:
  int TakeMessage() override {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return JOBMSG_NONE;
    return msg.message == WM_QUIT ? JOBMSG_QUIT : JOBMSG_OTHER;
  }
  void PostQuit() override { PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, 0, 0); }
  int IsActive() override { return g_bActive ? 1 : 0; }
};

unsigned __stdcall PauseThread(void* argument) {
  cWinJobHost host;
  MsgWindowJob(*static_cast<cStageScene*>(argument), host);
  return 1;
}

unsigned __stdcall RankingThread(void* argument) {
  cWinJobHost host;
  RankingViewJob(*static_cast<cStageScene*>(argument), host);
  return 1;
}

void RunOnWorker(cStageScene& scene, int ranking) {
  cThread& thread = ranking ? thRanking : thPause;
  if (!StartWorker(thread, ranking ? RankingThread : PauseThread, &scene, 1)) {
    WriteLog(ranking ? "thRanking Start failed" : "thPause Start failed");
    return;
  }
  WriteLog(ranking ? "thRanking Start" : "thPause Start");
  thread.Wait();
  WriteLog(ranking ? "thRanking End" : "thPause End");
  if (ranking) return;
  // A close asked for during the job is passed on. Play resumes only in an
  // active application: the game loop holds the next frame until then, and
  // still takes the quit message, which a wait here would not.
  if (scene.m_bQuit) CloseMainWindow(CLOSE_POST);
}

}  // namespace

void InstallStageJobThreads() { SetStageJobRunner(RunOnWorker); }
