#include "game/stage/stage_load.h"

#include "game/stage/stage_snapshot.h"

#include <atomic>
#include <thread>

#include "datamodel/project_paths.h"
#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/checked.h"
#include "game/objects/arrange_run.h"
#include "game/shell/shell_requests.h"

namespace {
std::string s_strPath;
int32_t s_bNewest = 0;
std::atomic<int32_t> s_bLoaded{0};
StageLoaderRunFn s_RunLoader = nullptr;
StagePathFn s_Relative = nullptr;

// Without a platform runner the caller has no messages to take: it waits.
int RunStageLoader() {
  if (s_RunLoader) return s_RunLoader(StageLoaderThread);
  std::thread loader(StageLoaderThread);
  loader.join();
  return 1;
}
}  // namespace

const char* CurrentStagePath() { return s_strPath.c_str(); }
int StageRecordsRankKind(int kind) { return g_Stage.m_RankItems.At(kind); }
void SetCurrentStagePath(const char* path) { s_strPath = path ? path : ""; }
int StageLoadedFlag() { return s_bLoaded; }
int StageNewestFlag() { return s_bNewest; }
void SetStagePlayPlatform(StageLoaderRunFn runLoader, StagePathFn relative) {
  s_RunLoader = runLoader;
  s_Relative = relative;
}

int FindPlacedPlayer(const cStage& stage) {
  for (size_t i = 0; i < stage.m_CharaGrid.size(); ++i) {
    const cEdChara& c = stage.m_CharaGrid.Shared(i);
    if (c.IsUsed() && c.m_Operator == 0) return static_cast<int>(i);
  }
  return -1;
}

int CheckStageEndValue(const char* path) {
  const unsigned failures = StreamQueryFailures();
  FILE* fp = OpenDataFile(path);
  if (!fp) {
    // Not there: the load says so. There but not opened, or its version not
    // read: its end could not be checked, and it is not played.
    if (LoadOpenFailure(path) != LOAD_FAILED) return 1;
    ErrorBoxF("ステージファイル %s の読み込みに失敗しました！", path);
    return 0;
  }
  const bool before174 = !StreamFailed(fp) && g_dwFileVersion < 174;
  uint32_t end = 0;
  // The file's size and its end as the file layer reaches them: a size or a
  // move that could not be had is no short file.
  const int64_t left = before174 ? 0 : BytesLeft(fp);
  const bool read = !before174 && left >= 4 && SeekStream(fp, -4, SEEK_END) && ReadValue(fp, end);
  const bool failed = StreamFailed(fp) || StreamQueryFailures() != failures;
  CloseDataFile(fp);
  // A read that failed says nothing of the file: it is not played, and not
  // called damaged (another program may have held it for a moment).
  if (failed) {
    ErrorBoxF("ステージファイル %s の読み込みに失敗しました！", path);
    return 0;
  }
  if (before174 || (read && end == kStageEndMarker)) return 1;
  ErrorBoxF("ステージファイル %s が破損しています！", path);
  CloseMainWindow(CLOSE_POST);
  return 0;
}

void StageLoaderThread() {
  const int read = ReadDataFile(s_strPath.c_str(), [](FILE* fp) { g_Stage.LoadForPlay(fp); });
  // Not opened, or a read that failed: the stage was not read (s_bLoaded
  // stays 0). A file read to its end that was not whole is damaged: it is
  // not played.
  if (read == LOAD_MISSING || read == LOAD_FAILED) return;
  s_bLoaded = read == LOAD_WHOLE && !g_Stage.LoadError() ? 1 : -1;
}

int LoadStageForPlay(const char* path, int newest, cStage* snapshot) {
  s_bNewest = newest;
  std::string chosen = path ? path : "";
  if (newest) {
    std::string found;
    if (!FindNewestNumberedFile(found, chosen.c_str(), FileExtensions[kExtStage].c_str())) return 0;
    chosen = found;
  }
  if (s_Relative) s_Relative(chosen);
  s_strPath = chosen;
  if (!CheckStageEndValue(s_strPath.c_str())) return 0;

  s_bLoaded = 0;
  if (!RunStageLoader()) return 0;
  // Arranged palette records were noted against the stage that is now gone.
  ForgetStageArrangedItems();
  if (s_bLoaded != 1) {
    if (s_bLoaded < 0)
      ErrorBoxF("ステージファイル %s が破損しています！", s_strPath.c_str());
    else
      ErrorBoxF("ステージファイル %s の読み込みに失敗しました！", s_strPath.c_str());
    return 0;
  }
  if (FindPlacedPlayer(g_Stage) < 0) {
    ErrorBoxF("主人公が配置されていないのでプレイできません！");
    CloseMainWindow(CLOSE_POST);
    return 0;
  }
  if (snapshot) TakeStageSnapshot(g_Stage, *snapshot);
  return 1;
}
