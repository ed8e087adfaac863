// The replay save service under Wine: the dialog offers the default name, and
// the file chosen there becomes the replay.
#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/file_io.h"
#include "game/shell/save_data.h"
#include "game/stage/replay.h"
#include "game/stage/stage_snapshot.h"
#include "game/stage/tests/stage_links_double.h"
#include "tools/testing/file_bytes.h"

namespace {

// Answers the save dialog with OK (or Cancel) from a thread of its own and
// keeps the name the dialog offered.
class cDialogAnswer {
 public:
  cDialogAnswer(const char* title, bool ok) : m_strTitle(title), m_bOk(ok) {
    m_hThread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  }
  ~cDialogAnswer() {
    WaitForSingleObject(m_hThread, 10000);
    CloseHandle(m_hThread);
  }
  bool Found() const { return m_bFound; }
  const std::string& Offered() const { return m_strOffered; }

 private:
  static DWORD WINAPI Run(void* arg) {
    auto* self = static_cast<cDialogAnswer*>(arg);
    for (int i = 0; i < 5000 && !self->m_bFound; ++i) {
      HWND dlg = FindWindowA("#32770", self->m_strTitle.c_str());
      if (!dlg) {
        Sleep(2);
        continue;
      }
      self->m_bFound = true;
      Sleep(50);  // let the dialog finish its start-up
      char name[MAX_PATH] = {};
      if (!GetDlgItemTextA(dlg, edt1, name, MAX_PATH)) GetDlgItemTextA(dlg, cmb13, name, MAX_PATH);
      self->m_strOffered = name;
      PostMessageA(dlg, WM_COMMAND, self->m_bOk ? IDOK : IDCANCEL, 0);
    }
    return 0;
  }
  std::string m_strTitle;
  bool m_bOk;
  volatile bool m_bFound = false;
  std::string m_strOffered;
  HANDLE m_hThread = nullptr;
};

TEST(ReplayDialog, OffersTheNextFreeNameAndSavesThePlayThere) {
  links_double::Reset();
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(testing_util::ScratchDir("replay_dialog"));
  std::filesystem::create_directories("user_data/recq");
  ASSERT_TRUE(testing_util::WriteAll("user_data\\recq\\c01_00.recq_776", testing_util::Bytes{}));

  g_Stage = cStage();
  g_Stage.m_TimeLimit = 55;
  TakeStageSnapshot(g_Stage, g_StageSnapshot);
  g_KeyLog.Reset();
  g_KeyLog.Record(2, 1);
  g_PlayStart.ResetProgress();
  g_Progress.ResetProgress();
  g_Progress.SetCurrentStage("data\\mapq\\c01-1.mapq", 0, 0, 0);

  {
    cDialogAnswer answer("リプレイファイルの保存", false);
    EXPECT_EQ(0, SaveReplayService(0));
    EXPECT_TRUE(answer.Found());
  }
  EXPECT_FALSE(FileExists("user_data\\recq\\c01_01.recq_776"));
  {
    cDialogAnswer answer("リプレイファイルの保存", true);
    EXPECT_EQ(1, SaveReplayService(0));
    EXPECT_TRUE(answer.Found());
    EXPECT_EQ("c01_01.recq_776", answer.Offered());
  }
  cStage stage, snapshot;
  cKeyLog log;
  cSaveData progress;
  ASSERT_EQ(1, LoadReplay(log, "user_data\\recq\\c01_01.recq_776", stage, snapshot, progress));
  EXPECT_EQ(55, snapshot.m_TimeLimit);
  EXPECT_EQ(g_KeyLog.m_vDirValues, log.m_vDirValues);

  g_KeyLog.Reset();
  g_Progress.ResetProgress();
  std::filesystem::current_path(old);
}

}  // namespace
