#pragma once
// Sound effects on DirectSound: PCM .wav files loaded whole into static
// buffers, each sound with one or more buffers that play in turn.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include "foundation/checked.h"
#include "media/menu_cursor.h"
#include "media/sound_table.h"
#include "media/wave.h"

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

// Buffer flags: static, frequency, pan and volume control, current-position reporting.
constexpr DWORD kSoundBufferFlags = 0x100E2;
constexpr DWORD kPrimaryBufferFlags = 0xC1;

bool DS_Init(HWND hWnd, int nSamplesPerSec, int nBitsPerSample, int nChannels);
void DS_UnInit();
int DS_SetSoundList(cSoundVector* lpSounds, cSoundInfoVector* lpInfos, int nOverrideVolume);
bool DS_CreateSound(DSSOUND* lpSound, const char* lpszFile, int nBuffers, int nVolume);
bool DS_LoadSoundBuffer(IDirectSoundBuffer** lplpBuffer, const char* lpszFile);
// Safe from any thread: plays of the window and game threads are serialised.
void DS_Play(DSSOUND* lpSound, DWORD dwFlags);
int DS_SetVolume(DSSOUND* lpSound, int nBuffer, int nVolume, int bRelative);
int DS_GetVolume(DSSOUND* lpSound, int nBuffer);
void DS_ReleaseSound(DSSOUND* lpSound);

// Plays sound `nSound` of the registered table for menu input (mode bit 1:
// left/right, bit 2: up/down).
void PlayCursorSe(int nDir, int nMode, int nSound);

// The layer's state, for the game's services and the tests.
IDirectSound* DS_GetDirectSound();
const cSoundList& DS_GetSoundList();
