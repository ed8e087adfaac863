/*
 * Rebuilds the sound table with a system block of fixed length, padded with nameless entries, so
 * that database record 1 lands at index 17 however many system files are given.
 */
#include "media/sound_table.h"

#include <cstring>

namespace {
DSSOUNDINFO MakeInfo(const std::string& file) {
  DSSOUNDINFO info{};
  size_t n = file.size() < sizeof(info.szFile) - 1 ? file.size() : sizeof(info.szFile) - 1;
  // The zeroed info{} supplies the terminator.
  memcpy(info.szFile, file.data(), n);
  info.nBuffers = 1;
  info.nVolume = 0;
  info.nFlag = file.empty() ? 0 : 1;
  return info;
}
}  // namespace

void BuildSoundInfos(cSoundInfoVector& infos, const std::vector<std::string>& systemFiles,
                     const std::vector<std::string>& databaseFiles) {
  infos.clear();
  for (int i = 0; i < kSoundListSystemCount; ++i)
    infos.push_back(MakeInfo(i < static_cast<int>(systemFiles.size()) ? systemFiles[i] : std::string()));
  for (size_t i = 1; i < databaseFiles.size(); ++i) infos.push_back(MakeInfo(databaseFiles[i]));
}
