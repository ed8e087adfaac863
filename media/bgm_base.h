#pragma once
// The music manager as its callers see it: slots naming music files, channels
// playing them as Ogg Vorbis (through Vox.dll) or as standard MIDI files
// (through cMidiStream). Portable declarations: the Windows back end
// (media/bgm.h) and the null back end implement the players.
#include <cstdint>

#include "foundation/checked.h"
#include "media/vox.h"

struct HINSTANCE__;
class cMidiStream;

constexpr int kOggNameSize = 260;
constexpr int kMidiNameSize = 264;

class cVox {
 public:
  IVoxPlayer** m_lplpPlayer = nullptr;
  int m_nChannels = 0;
  int m_nPlaying = -1;
  HINSTANCE__* m_hVoxDll = nullptr;
  LPCREATEVOX m_lpCreateVox = nullptr;

  int Init();
  int SetChannels(int n);
  int Play(int nChannel, const char* lpszPath, int bLoop);
  void Stop();
  void UnInit();
  IVoxPlayer* Player(int nChannel) const;
};

class cMidiList : public cCheckedVector<cMidiStream*> {
 public:
  void StopAll(int nMode);
  int Play(int nChannel, const char* lpszPath, int bLoop);
  void DeleteAll();
  void SetChannels(int n);
};

class cBgm {
 public:
  int m_bInit = 0;
  cVox m_Vox;
  char (*m_lpOggNames)[kOggNameSize] = nullptr;
  cMidiList m_Midi;
  char (*m_lpMidiNames)[kMidiNameSize] = nullptr;
  int m_nCurSlot = -1;
  cCheckedVector<int32_t> m_SlotType;      // 0 undecided, 1 Ogg, 2 MIDI
  cCheckedVector<int32_t> m_ChannelState;  // 0 nothing, 1 Ogg, 2 MIDI

  ~cBgm() { UnInit(); }
  int Init(int nChannels, char (*lpOggNames)[kOggNameSize], char (*lpMidiNames)[kMidiNameSize], int nSlots);
  void SetChannels(int n);
  int SetFile(int nSlot, const char* lpszPath);
  int Play(int nChannel, int nSlot, int bLoop, int nMidiStopMode, int bForce);
  void Stop();
  void UnInit();
};

extern cBgm g_Bgm;

// Text after the last dot of the file-name part; null when there is none. The
// slots and the MIDI players choose by it.
const char* MusicFileExtension(const char* path);
