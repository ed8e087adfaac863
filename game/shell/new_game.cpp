/*
 * Prepares the progress record for a new story or for a single stage file. Both paths reset the
 * record first, because the reset would wipe values set before it.
 */
#include "game/shell/new_game.h"

#include <string>

#include "datamodel/globals.h"
#include "datamodel/system_data.h"
#include "foundation/path.h"
#include "foundation/win/path_win.h"
#include "game/shell/progress_access.h"
#include "game/shell/shell_requests.h"

void SetStartLives(int mode, int infinite) {
  if (infinite || g_SystemData.m_InfiniteLives.At(mode)) {
    ProgressStartingLives() = kInfiniteLives;
    ProgressRestLives() = kInfiniteLives;
    return;
  }
  ProgressStartingLives() = g_SystemData.m_InitialLives.At(mode);
  // One life is already in use: 3 starting lives leave 2.
  ProgressRestLives() = ProgressStartingLives() - 1;
}

void StartNewStory() {
  ResetProgressRecord();
  ProgressMapX() = WorldMap.m_StartX;
  ProgressMapY() = WorldMap.m_StartY;
  ProgressGameClears() = 0;
  SetStartLives(0, 0);
}

int StartFromStageFile(const char* path, int newest) {
  std::string p = path ? path : "";
  // Leaves room for the terminating null within kMaxPath.
  if (p.size() >= static_cast<size_t>(kMaxPath)) p.resize(kMaxPath - 1);
  ResetProgressRecord();
  // On failure the record has already been reset.
  if (!LoadStageForPlay(p.c_str(), newest, &g_StageSnapshot)) return 0;
  ProgressWorldNo() = 1;
  ProgressStageNo() = 1;
  SetStartLives(2, IsTestPlay());
  // Loading used the path as given; only the recorded one is made relative.
  MakeRelativePath(p);
  ProgressSetCurrentStage(p.c_str(), 0, 0, 0);
  return 1;
}
