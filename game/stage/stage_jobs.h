#pragma once
// The stage scene's two jobs: MsgWindowJob (message windows, game waits and
// the extra-life display keep the frozen scene on the screen until their
// time or the advance key) and RankingViewJob (the ranking table after a
// ranking entry). Each runs on a thread of its own, started afresh for the
// job, while the game thread waits for its end: the job alone touches the
// scene meanwhile.
class cInput;
class cStageScene;

// The thread a job runs on, as the job sees it.
class cJobHost {
 public:
  virtual ~cJobHost() = default;
  // Takes the next message of the thread's queue: 0 none waiting, 1 the quit
  // message, 2 any other.
  virtual int TakeMessage() = 0;
  // Puts the quit message on the thread's own queue.
  virtual void PostQuit() = 0;
  // The application is active: jobs run frames only then.
  virtual int IsActive() = 0;
};

enum eJobMessage { JOBMSG_NONE = 0, JOBMSG_QUIT = 1, JOBMSG_OTHER = 2 };

// Both return 1 when they ran (MsgWindowJob 0 when the game was closing).
int MsgWindowJob(cStageScene& scene, cJobHost& host);
int RankingViewJob(cStageScene& scene, cJobHost& host);

// Runs a job (ranking 0 MsgWindowJob, 1 RankingViewJob) on its thread and
// returns when it has ended.
void RunStageJob(cStageScene& scene, int ranking);

// The Windows game installs its job threads (the pause and ranking thread
// objects of the main window); without them a job runs on a thread of the
// C++ library with a queue of its own and the application always active.
typedef void (*StageJobRunFn)(cStageScene& scene, int ranking);
void SetStageJobRunner(StageJobRunFn fn);

// How a job frame reads player 1: the keyboard and joysticks by default; the
// headless runner gives its recorded words instead, and answers 1 when they
// are spent (the job then ends at once). Null restores the default.
typedef int (*JobInputFn)(cInput& input);
void SetJobInputReader(JobInputFn fn);
