#pragma once
// Native tests: a save run in a child process that the file layer ends at
// one of its disk steps, as a kill or a power cut would end it there.
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "foundation/file_io.h"

namespace testing_util {

// Runs `save` (1 when it saved) in a child whose file layer ends it before
// its disk step `step` (counted from 0). The child's exit code: 0 saved,
// 1 failed, kKilledByFileFaults ended at the step; -1 when it could not be
// run or ended otherwise (a crash).
inline int SaveKilledAtStep(int step, const std::function<int()>& save) {
  fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    cFileFaults faults;
    faults.nKillAfterSteps = step;
    SetFileFaults(&faults);
    _exit(save() ? 0 : 1);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace testing_util
#endif
