// Loads arbitrary bytes as the challenge record and writes it back.
#include <cstdint>
#include <filesystem>

#include "foundation/msgbox.h"
#include "game/shell/save_data.h"
#include "tools/fuzz/alloc_guard.h"
#include "tools/fuzz/fuzz_seed.h"
#include "tools/testing/file_bytes.h"

namespace {
// Installed as the message box handler, it answers 1 at once, so that a box raised while loading
// or saving cannot leave the run waiting for a key.
int NoBox(const char*, const char*, unsigned int) { return 1; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  WriteCorpusSeed(argc, argv, "Challenge.dat", [](const char* path) {
    cSaveData r;
    r.ResetProgress();
    r.SetCurrentStage("data\\mapq\\c02-1.mapq", 0, 0, 0);
    r.m_vChallengeWorlds.resize(3);
    r.m_vChallengeWorlds.At(1).m_nBest = 900;
    r.m_nChallengeReached = 2;
    r.m_vCommonVar.resize(4);
    r.SaveFile(path);
  });
  SetMessageBoxHandler(NoBox);
  std::filesystem::create_directories("fuzz_challenge_work/user_data/challenge");
  // The directory changes last: the seed and the new folders are placed from the starting
  // directory, and the inputs from this one.
  std::filesystem::current_path("fuzz_challenge_work");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testing_util::WriteAll("user_data\\challenge\\Challenge.dat", testing_util::Bytes(data, data + size));
  SetAllocLimitForInput(size);
  {
    // The record lives in its own block, so that its memory is freed before the limit is lifted.
    cSaveData r;
    if (r.LoadChallenge()) r.SaveChallenge();
  }
  ClearAllocLimit();
  return 0;
}
