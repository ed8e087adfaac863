#include "game/stage/stage_jobs.h"

#include <atomic>
#include <thread>

#include "foundation/checked.h"
#include "foundation/frame_clock.h"
#include "game/objects/input.h"
#include "game/shell/frame_present.h"
#include "game/shell/game_globals.h"
#include "game/shell/menu_cmd.h"
#include "game/shell/save_data.h"
#include "game/shell/scene.h"
#include "game/stage/replay.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"

namespace {

enum { BUTTON_DECIDE = 1, BUTTON_GENRE = 8 };
enum { JOB_MESSAGE = 1 };
// A closing game that still finds a job running ends it after this long.
constexpr uint32_t kQuitGraceMs = 2000;

StageJobRunFn s_lpfnRunner = nullptr;

int ReadDevices(cInput& input) {
  if (g_KeyConfig.bUseBind)
    input.ReadConfigured(1, 60);
  else
    input.ReadBuiltIn(0, 3, 60);
  return 0;
}
JobInputFn s_lpfnReadInput = ReadDevices;

// The loop both jobs share: messages first, frames only while the
// application is active and not closing. frame() answers 1 when the job
// ends.
template <class Frame>
void JobLoop(cStageScene& scene, cJobHost& host, Frame frame) {
  int quitSeen = 0;
  uint32_t quitSince = 0;
  for (;;) {
    const int msg = host.TakeMessage();
    if (msg == JOBMSG_QUIT) return;
    if (msg == JOBMSG_OTHER) continue;
    if (!host.IsActive()) {
      ShowAskedRepaint();
      SleepMs(1);
      continue;
    }
    if (scene.m_bQuit) {
      // The main window has asked the thread to quit; should that message be
      // lost, the job ends by itself.
      if (!quitSeen) {
        quitSeen = 1;
        quitSince = GetClockMs();
      } else if (GetClockMs() - quitSince >= kQuitGraceMs) {
        host.PostQuit();
      }
      SleepMs(1);
      continue;
    }
    g_SceneManager.WaitFrame();
    if (!g_SceneManager.RestoreLost()) {
      CloseMainWindow(CLOSE_POST);
      return;
    }
    if (frame()) return;
  }
}

void Present(cStageScene& scene) {
  scene.Draw(0, 1, 0, 1);
  g_SceneManager.Present();
}

// A thread of the C++ library with a one-flag queue: only the quit message
// can arrive.
class cLocalJobHost : public cJobHost {
 public:
  int TakeMessage() override { return m_bQuit.exchange(0) ? JOBMSG_QUIT : JOBMSG_NONE; }
  void PostQuit() override { m_bQuit = 1; }
  int IsActive() override { return 1; }

 private:
  std::atomic<int> m_bQuit{0};
};

void RunOnLocalThread(cStageScene& scene, int ranking) {
  cLocalJobHost host;
  std::thread job([&scene, &host, ranking] {
    if (ranking)
      RankingViewJob(scene, host);
    else
      MsgWindowJob(scene, host);
  });
  job.join();
}

}  // namespace

int MsgWindowJob(cStageScene& scene, cJobHost& host) {
  if (scene.m_bQuit) return 0;
  // The job reads the keys into a copy of its own: play's histories and key
  // logs stay as play left them.
  cInput input = g_Inputs.At(0);
  input.m_wDir = input.m_wButton = 0;
  input.ClearHistory();
  input.ResetKeyLogs();
  // A button still held from play does not count as a press.
  input.m_bButtonLatch = 1;
  cJobWait& wait = scene.m_JobWait;
  JobLoop(scene, host, [&] {
    if (s_lpfnReadInput(input)) return 1;
    input.ApplyButtonTrigger(BUTTON_DECIDE);
    if (CheckReplayKeys()) return 0;
    if (wait.nDelay > 0) {
      --wait.nDelay;
    } else if (wait.bWaitKey) {
      if (input.m_wButton & BUTTON_DECIDE) {
        PlaySe(wait.nKind == JOB_MESSAGE ? SE_MESSAGE_NEXT : SE_DECIDE);
        scene.m_bReleaseButtons = 1;
        return 1;
      }
    } else if (--wait.nFrames < 0) {
      return 1;
    }
    Present(scene);
    return 0;
  });
  return 1;
}

int RankingViewJob(cStageScene& scene, cJobHost& host) {
  const int recordKind = g_SceneManager.m_nRecordKind;
  g_Progress.SelectRankingKind(recordKind, 0);
  cInput& input = g_Inputs.At(0);
  JobLoop(scene, host, [&] {
    if (s_lpfnReadInput(input)) return 1;
    input.ApplyButtonTrigger(BUTTON_DECIDE | BUTTON_GENRE);
    input.ApplyKeyRepeat();
    if (input.m_wButton & BUTTON_DECIDE) {
      PlaySe(SE_DECIDE);
      return 1;
    }
    if ((input.m_wButton & BUTTON_GENRE) && CountRankingKinds(recordKind) > 1) {
      PlaySe(SE_PAGE);
      g_Progress.SelectRankingKind(recordKind, 1);
    }
    scene.Draw(0, 1, 0, 1);
    if (StagePasses().lpfnDrawRankingTable)
      StagePasses().lpfnDrawRankingTable(scene, g_Progress.m_nRankingKind, g_RankingViewPos.x, g_RankingViewPos.y);
    g_SceneManager.Present();
    return 0;
  });
  return 1;
}

void RunStageJob(cStageScene& scene, int ranking) {
  if (s_lpfnRunner)
    s_lpfnRunner(scene, ranking);
  else
    RunOnLocalThread(scene, ranking);
}

void SetStageJobRunner(StageJobRunFn fn) { s_lpfnRunner = fn; }
void SetJobInputReader(JobInputFn fn) { s_lpfnReadInput = fn ? fn : ReadDevices; }
