// Loads arbitrary bytes as a save slot (the title's "つづきから" and the slot
// list's scan) and as the challenge record, and saves what was loaded.
#include <cstdint>
#include <filesystem>

#include "foundation/msgbox.h"
#include "game/shell/save_data.h"
#include "tools/fuzz/alloc_guard.h"
#include "tools/fuzz/fuzz_seed.h"
#include "tools/testing/file_bytes.h"

namespace {
// Answers a box with 1 at once, so that a message about a damaged file does not hold up the run.
int NoBox(const char*, const char*, unsigned int) { return 1; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The seed is a record written by SaveFile itself, with a cleared stage, a challenge best and
  // common variables, so that mutation starts from bytes in the real layout.
  WriteCorpusSeed(argc, argv, "Story01.dat", [](const char* path) {
    cSaveData r;
    r.ResetProgress();
    r.SetCurrentStage("data\\mapq\\w01-1.mapq", 1, 5, 2);
    r.RecordStageClear("data\\mapq\\w01.", "data\\mapq\\w01_c005_2.", 1, 5, 2, 300);
    r.m_vChallengeWorlds.resize(2);
    r.m_vChallengeWorlds.At(1).m_nBest = 900;
    r.m_vCommonVar.resize(8);
    r.SaveFile(path);
  });
  SetMessageBoxHandler(NoBox);
  std::filesystem::create_directories("fuzz_save_data_work/user_data/story");
  std::filesystem::create_directories("fuzz_save_data_work/user_data/challenge");
  std::filesystem::current_path("fuzz_save_data_work");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const testing_util::Bytes bytes(data, data + size);
  testing_util::WriteAll("user_data\\story\\Story01.dat", bytes);
  // One input goes to both places, so that the slot and the challenge loaders each meet the same
  // bytes.
  testing_util::WriteAll("user_data\\challenge\\Challenge.dat", bytes);
  SetAllocLimitForInput(size);
  {
    cSaveData slot;
    // The copy is saved under index 1, not over the slot just read, so that the scan below still
    // meets the input.
    if (slot.LoadFromSlot(0)) slot.SaveToSlot(1);
    cCheckedVector<cSaveSlot> list(1);
    ScanSaveSlots(list);
    cSaveData challenge;
    if (challenge.LoadChallenge()) challenge.SaveChallenge();
  }
  ClearAllocLimit();
  return 0;
}
