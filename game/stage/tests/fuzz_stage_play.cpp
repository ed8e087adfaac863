// A stage file for play and a few hundred frames of it with arbitrary input:
// the first half of the data is the file, the rest the input words.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/stage/headless_run.h"
#include "game/stage/stage_load.h"
#include "game/stage/tests/stage_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool s_Once = [] {
    ResetPlayGlobals();
    return true;
  }();
  (void)s_Once;
  if (size < 8) return 0;
  const size_t cut = size / 2;
  const std::string path = "fuzz_stage_play.mapq_776";
  FILE* fp = fopen(path.c_str(), "wb");
  if (!fp) return 0;
  const uint32_t version = 776;
  fwrite(&version, 4, 1, fp);
  fwrite(data, 1, cut, fp);
  fclose(fp);
  ResetPlayGlobals();
  if (!LoadStageForPlay(path.c_str(), 0, &g_StageSnapshot)) return 0;
  std::vector<cHeadlessInput> keys;
  for (size_t i = cut; i + 1 < size; i += 2) keys.push_back(cHeadlessInput{data[i], data[i + 1]});
  cHeadlessRun run;
  run.nFrames = 300;
  RunStageHeadless(run, keys);
  return 0;
}
