// The sound list of the options tests, apart from the System data's
// declarations (both name the count of system sounds).
#include <string>
#include <vector>

#include "media/ds_sound_base.h"

namespace {
cSoundVector s_Sounds;
cSoundInfoVector s_Infos;
}  // namespace

void StartTestSounds(int count) {
  DS_Init(nullptr, 22050, 8, 1);
  std::vector<std::string> system(static_cast<size_t>(count), "wave\\Cursor.wav");
  BuildSoundInfos(s_Infos, system, {""});
  DS_SetSoundList(&s_Sounds, &s_Infos, 0);
}

int TestSoundVolume(int n) { return DS_GetVolume(&s_Sounds.At(n), 0); }

void StopTestSounds() {
  DS_UnInit();
  s_Sounds.clear();
  s_Infos.clear();
}
