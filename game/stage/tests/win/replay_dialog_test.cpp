// The replay save service under Wine: the dialog offers the default name, and
// the file chosen there becomes the replay.
#include <windows.h>

#include <gtest/gtest.h>

#include "foundation/file_io.h"
#include "game/shell/save_data.h"
#include "game/stage/replay.h"
#include "game/stage/stage_snapshot.h"
#include "game/stage/tests/stage_links_double.h"
#include "tools/testing/dialog_answer.h"
#include "tools/testing/file_bytes.h"

namespace {

using testing_util::cDialogAnswer;

TEST(ReplayDialog, OffersTheNextFreeNameAndSavesThePlayThere) {
  links_double::Reset();
  testing_util::cScratchWork work("replay_dialog", {"user_data/recq"});
  // An empty file is enough to take the name c01_00, so the next one the dialog can offer for this
  // stage is c01_01.
  ASSERT_TRUE(testing_util::WriteAll("user_data\\recq\\c01_00.recq_776", testing_util::Bytes{}));

  g_Stage = cStage();
  g_Stage.m_TimeLimit = 55;
  // The snapshot has to follow the time limit, since the 55 checked after loading is read from the
  // snapshot.
  TakeStageSnapshot(g_Stage, g_StageSnapshot);
  g_KeyLog.Reset();
  g_KeyLog.Record(2, 1);
  g_PlayStart.ResetProgress();
  g_Progress.ResetProgress();
  g_Progress.SetCurrentStage("data\\mapq\\c01-1.mapq", 0, 0, 0);

  {
    // Each answer lives in its own block, so this one is gone before the second dialog with the
    // same title opens.
    cDialogAnswer answer("リプレイファイルの保存", nullptr);
    EXPECT_EQ(0, SaveReplayService(0));
    EXPECT_TRUE(answer.Found());
  }
  EXPECT_FALSE(FileExists("user_data\\recq\\c01_01.recq_776"));
  {
    cDialogAnswer answer("リプレイファイルの保存", "", false);
    EXPECT_EQ(1, SaveReplayService(0));
    EXPECT_TRUE(answer.Found());
    EXPECT_EQ("c01_01.recq_776", answer.Offered());
  }
  // Loading into fresh objects instead of the globals means the 55 and the direction values can
  // only come from the saved file.
  cStage stage, snapshot;
  cKeyLog log;
  cSaveData progress;
  ASSERT_EQ(1, LoadReplay(log, "user_data\\recq\\c01_01.recq_776", stage, snapshot, progress));
  EXPECT_EQ(55, snapshot.m_TimeLimit);
  EXPECT_EQ(g_KeyLog.m_vDirValues, log.m_vDirValues);

  g_KeyLog.Reset();
  g_Progress.ResetProgress();
}

}  // namespace
