#pragma once
// The definitions of the sound-effect table as the game registers them:
// the 17 system sounds first, then the Sound database records from 1 on.
// Portable.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/checked.h"

struct DSSOUNDINFO {
  char szFile[260];
  int32_t nBuffers;
  int32_t nVolume;  // hundredths of a decibel; 0 = leave the buffers' volume
  int32_t nFlag;    // 1 when the entry names a file; not read by the sound layer
};
static_assert(sizeof(DSSOUNDINFO) == 272, "DSSOUNDINFO layout");

typedef cCheckedVector<DSSOUNDINFO> cSoundInfoVector;

constexpr int kSoundListSystemCount = 17;

// `systemFiles`: the 17 system sound paths of the system data; `databaseFiles`:
// the file of every Sound database record, entry 0 (none) included. Each entry
// gets one buffer, volume 0 and flag 1 (0 when it names no file). Paths are cut to 259 bytes.
void BuildSoundInfos(cSoundInfoVector& infos, const std::vector<std::string>& systemFiles,
                     const std::vector<std::string>& databaseFiles);
