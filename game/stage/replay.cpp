#include "game/stage/replay.h"

#include <utility>

#include "datamodel/system_data.h"
#include "foundation/file_io.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/safe_save.h"
#include "foundation/saved_file.h"
#include "foundation/str.h"
#include "game/objects/input.h"
#include "game/shell/save_data.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_snapshot.h"

int32_t g_nReplayKeyCoolDown = 0;

namespace {

const char kReplayFolder[] = "user_data\\recq\\";
// Replays older than this hold no play-start progress.
constexpr uint32_t kFirstReplayWithProgress = 173;

constexpr int kVkF1 = 0x70;
constexpr int kVkF2 = 0x71;
constexpr int kEmptyLogSoundFrames = 60;

enum { SE_DECIDE = 1, SE_ERROR = 3 };

// A replay file as the replay mode reads it: the stage, the key log and,
// from the version that holds it, the progress at the start of the play.
// LOAD_WHOLE only when every part read whole.
int ReadReplayFile(const char* path, cStage& stage, cKeyLog& log, cSaveData& progress, bool* hasProgress) {
  return ReadDataFile(path, [&](FILE* fp) {
    *hasProgress = g_dwFileVersion >= kFirstReplayWithProgress;
    stage.LoadForPlay(fp);
    log.Load(fp);
    if (*hasProgress) progress.Load(fp);
    if (stage.LoadError() || (*hasProgress && !progress.LoadedWhole())) NoteLoadFault();
  });
}

// How a replay is judged, by the settle step of its load and by a later save.
int ReplayFileCheck(const char* path) {
  cStage stage;
  cKeyLog log;
  cSaveData progress;
  bool hasProgress = false;
  return ReadReplayFile(path, stage, log, progress, &hasProgress);
}

}  // namespace

std::string ReplayExtension() { return "recq_" + std::to_string(kDataVersion); }

int SaveReplay(cKeyLog& log, const char* path, cStage& stage, cStage& snapshot, cSaveData& playStart) {
  return SaveDataFileSafely(path, ReplayFileCheck, [&](FILE* fp) {
    stage.SaveForReplay(fp, snapshot);
    log.Save(fp);
    playStart.Save(fp);
    return 1;
  });
}

void SettleReplaysLeftBehind() {
  SettleSavedFilesIn("user_data\\recq", ("." + ReplayExtension()).c_str(), ReplayFileCheck);
  // The game completes quietly: the report has said what was done.
  TakeSettledNotices();
}

int LoadReplay(cKeyLog& log, const char* path, cStage& stage, cStage& snapshot, cSaveData& progress) {
  cStage readStage;
  cKeyLog readLog;
  cSaveData readProgress(progress);
  bool hasProgress = false;
  const int read = SettleSavedFile(path, ReplayFileCheck)
                       ? ReadReplayFile(path, readStage, readLog, readProgress, &hasProgress)
                       : LOAD_FAILED;
  if (read == LOAD_MISSING) return 0;
  // A read that failed is no damage: the file may read next time.
  if (read == LOAD_FAILED) {
    std::string text = FormatString("リプレイファイル %s の読み込みに失敗しました！", path);
    text += SettleFailureLine(read);
    ErrorBox(text.c_str());
    return 0;
  }
  if (read != LOAD_WHOLE) {
    ErrorBoxF("リプレイファイル %s が破損しています！", path);
    return 0;
  }
  stage = std::move(readStage);
  TakeStageSnapshot(stage, snapshot);
  log = readLog;
  if (hasProgress) progress = readProgress;
  return 1;
}

std::string DefaultReplayName(const char* stageName, int variation, int variable, int value) {
  if (!stageName || !*stageName) return std::string();
  std::string name = stageName;
  GetFileNamePart(name);
  std::string base = kReplayFolder + name;
  AppendVariationSuffix(base, variation, variable, value);
  std::string path;
  ChangeExtension(path, base.c_str(), ReplayExtension().c_str());
  // Room for the "_nn" of the number suffix in a 260-byte path.
  if (path.size() + 3 >= static_cast<size_t>(kMaxPath)) return std::string();
  char candidate[kMaxPath] = {};
  // Suffixes never hold a 9: 00 .. 08, 10 .. 88.
  bool found = false;
  for (int d1 = 0; d1 <= 8 && !found; ++d1) {
    for (int d2 = 0; d2 <= 8 && !found; ++d2) {
      InsertNumberSuffix(candidate, path.c_str(), d1, d2);
      found = !FileExists(candidate);
    }
  }
  std::string result = candidate;
  GetFileNamePart(result);
  return result;
}

int SaveReplayOfPlay(const char* path, int previousPlay) {
  cKeyLog& log = previousPlay ? g_KeyLogPrev : g_KeyLog;
  cSaveData& start = previousPlay ? g_PlayStartPrev : g_PlayStart;
  if (SaveReplay(log, path, g_Stage, g_StageSnapshot, start)) return 1;
  // The play goes on: losing a replay is no reason to lose the game too.
  ErrorBoxF("リプレイファイル %s の保存に失敗しました！\n%s", path, SaveFailureReason());
  return 0;
}

int LoadReplayOfPlay(const char* path) {
  if (!LoadReplay(g_KeyLog, path, g_Stage, g_StageSnapshot, g_Progress)) return 0;
  SetCurrentStagePath(path);
  return 1;
}

int CheckReplayKeys() {
  if (GetPlayMode() == PLAYMODE_REPLAY || !g_SystemData.m_AllowReplaySave) return 0;
  if (g_nReplayKeyCoolDown > 0) --g_nReplayKeyCoolDown;
  int previous = 0;
  cInputSource& keys = GetInputSource();
  if (keys.IsKeyDown(kVkF1)) {
    previous = 0;
  } else if (keys.IsKeyDown(kVkF2)) {
    previous = 1;
  } else {
    return 0;
  }
  const cKeyLog& log = previous ? g_KeyLogPrev : g_KeyLog;
  if (log.IsEmpty()) {
    if (g_nReplayKeyCoolDown <= 0) {
      MenuSe(SE_ERROR);
      g_nReplayKeyCoolDown = kEmptyLogSoundFrames;
    }
    return 0;
  }
  MenuSe(SE_DECIDE);
  RequestWindowService(SERVICE_SAVE_REPLAY, previous);
  return 1;
}

int RequestLoadReplay() { return RequestWindowService(SERVICE_LOAD_REPLAY, 0); }
