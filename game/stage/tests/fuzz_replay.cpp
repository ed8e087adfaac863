// Loads arbitrary bytes as a replay file and writes back what was loaded.
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "foundation/msgbox.h"
#include "game/shell/save_data.h"
#include "game/stage/replay.h"
#include "game/stage/stage_snapshot.h"
#include "tools/fuzz/alloc_guard.h"
#include "tools/fuzz/fuzz_seed.h"

namespace {
int NoBox(const char*, const char*, unsigned int) { return 1; }

int32_t ReadI32(const uint8_t* p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return static_cast<int32_t>(v);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  WriteCorpusSeed(argc, argv, "seed.recq_776", [](const char* path) {
    // A small stage keeps the seed below the fuzzer's input length.
    cStage stage;
    stage.SetSize(2, 2, 0, 0);
    stage.m_Backs.resize(1);
    cStage snapshot;
    TakeStageSnapshot(stage, snapshot);
    cKeyLog log;
    log.m_nSeed = 77;
    for (int i = 0; i < 20; ++i) log.Record(static_cast<uint16_t>(i / 4), static_cast<uint16_t>(i % 3));
    cSaveData start;
    start.ResetProgress();
    start.m_vCommonVar.resize(4);
    SaveReplay(log, path, stage, snapshot, start);
  });
  SetMessageBoxHandler(NoBox);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The grids of a stage cost the same whatever the file holds (the stage
  // file's own fuzzer and benchmark measure them); small ones keep the time
  // on the replay's own reading. Width and height are the first and fourth
  // fields of the stage record.
  if (size >= 24) {
    const int64_t w = ReadI32(data + 8), h = ReadI32(data + 20);
    if (w > 0 && h > 0 && w * h > 32 * 32) return 0;
  }
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  {
    // Built once: a default stage's grids cost more than most inputs.
    static cStage stage, snapshot;
    cKeyLog log;
    cSaveData progress;
    if (LoadReplay(log, path.c_str(), stage, snapshot, progress)) {
      uint16_t dir, button;
      for (int frame = 0; frame < 1000 && !log.Play(dir, button); ++frame) {
      }
      SaveReplay(log, (path + ".back").c_str(), stage, snapshot, progress);
    }
  }
  ClearAllocLimit();
  return 0;
}
