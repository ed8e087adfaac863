#pragma once
// Sound effects as their callers see them: the sound table, each sound with
// one or more buffers that play in turn. Portable declarations: the DirectSound
// back end (media/ds_sound.h) and the null back end implement them.
#include <cstdint>

#include "foundation/checked.h"
#include "foundation/window_handle.h"
#include "media/menu_cursor.h"
#include "media/sound_table.h"

struct IDirectSoundBuffer;

struct DSSOUND {
  char szFile[260];
  IDirectSoundBuffer** lplpBuffer;  // [0] loaded from the file, [1..] duplicates
  int32_t nBuffers;
  int32_t nNext;
};

typedef cCheckedVector<DSSOUND> cSoundVector;

struct cSoundList {
  cSoundVector* lpSounds = nullptr;
  cSoundInfoVector* lpInfos = nullptr;
};

bool DS_Init(WNDHANDLE hWnd, int nSamplesPerSec, int nBitsPerSample, int nChannels);
void DS_UnInit();
int DS_SetSoundList(cSoundVector* lpSounds, cSoundInfoVector* lpInfos, int nOverrideVolume);
// One sound from a .wav file with nBuffers buffers (at least 1) at a start
// volume (0 leaves the buffers' own); true without a started layer.
bool DS_CreateSound(DSSOUND* lpSound, const char* lpszFile, int nBuffers, int nVolume);
// Safe from any thread: plays of the window and game threads are serialised.
void DS_Play(DSSOUND* lpSound, uint32_t dwFlags);
// Volumes in hundredths of a decibel, clamped to -10000..0.
int DS_SetVolume(DSSOUND* lpSound, int nBuffer, int nVolume, int bRelative);
int DS_GetVolume(DSSOUND* lpSound, int nBuffer);
void DS_ReleaseSound(DSSOUND* lpSound);

// Plays sound `nSound` of the registered table for menu input (mode bit 1:
// left/right, bit 2: up/down).
void PlayCursorSe(int nDir, int nMode, int nSound);

// The registered sound table, for the game's services and the tests.
const cSoundList& DS_GetSoundList();
