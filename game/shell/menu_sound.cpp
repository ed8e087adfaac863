// The sound layer's side of the menus. Kept apart from the System data's
// declarations: both name the count of system sounds.
#include "media/ds_sound_base.h"

void PlayMenuCursorSe(int dir, int mode) { PlayCursorSe(dir, mode, 0); }

void ApplySeVolume(int level) {
  const cSoundList& list = DS_GetSoundList();
  if (!list.lpSounds) return;
  const int volume = SeVolumeOverride(level);
  for (DSSOUND& sound : *list.lpSounds)
    for (int b = 0; b < sound.nBuffers; ++b) DS_SetVolume(&sound, b, volume, 0);
}
