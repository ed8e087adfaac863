#pragma once
// Sound effects on DirectSound (media/ds_sound_base.h): PCM .wav files loaded
// whole into static buffers.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include "media/ds_sound_base.h"
#include "media/wave.h"

// Buffer flags: static, frequency, pan and volume control, current-position reporting.
constexpr DWORD kSoundBufferFlags = 0x100E2;
constexpr DWORD kPrimaryBufferFlags = 0xC1;

bool DS_LoadSoundBuffer(IDirectSoundBuffer** lplpBuffer, const char* lpszFile);

// The layer's DirectSound object, for the tests.
IDirectSound* DS_GetDirectSound();
