// The registered sound table, the same on every back end: its sounds are made
// by the back end's DS_CreateSound and played by its DS_Play.
#include <cstring>

#include "media/media_backend.h"

namespace {

cSoundList s_List;

}  // namespace

const cSoundList& DS_GetSoundList() { return s_List; }

void DS_ForgetSoundList() { s_List = cSoundList{}; }

void DS_ReleaseSoundList() {
  if (s_List.lpSounds) {
    for (DSSOUND& s : *s_List.lpSounds) DS_ReleaseSound(&s);
  }
  s_List = cSoundList{};
}

int DS_SetSoundList(cSoundVector* lpSounds, cSoundInfoVector* lpInfos, int nOverrideVolume) {
  s_List.lpSounds = lpSounds;
  s_List.lpInfos = lpInfos;
  if (!lpSounds || !lpInfos) return 1;
  // One sound per definition: a table shorter than its definitions grows.
  if (lpSounds->size() < lpInfos->size()) {
    size_t old = lpSounds->size();
    lpSounds->resize(lpInfos->size());
    for (size_t i = old; i < lpSounds->size(); ++i) memset(&(*lpSounds)[i], 0, sizeof(DSSOUND));
  }
  for (int i = 0; i < static_cast<int>(lpInfos->size()); ++i) {
    DSSOUND& s = lpSounds->At(i);
    if (s.lplpBuffer) continue;
    const DSSOUNDINFO& info = lpInfos->At(i);
    // An entry without a file (a system sound the project leaves silent) has nothing to load.
    if (!info.szFile[0]) continue;
    DS_CreateSound(&s, info.szFile, info.nBuffers, nOverrideVolume ? nOverrideVolume : info.nVolume);
  }
  return 1;
}

void PlayCursorSe(int nDir, int nMode, int nSound) {
  if (!s_List.lpSounds) return;
  int n = CursorSeCount(nDir, nMode);
  for (int i = 0; i < n; ++i) DS_Play(&s_List.lpSounds->At(nSound), 0);
}
