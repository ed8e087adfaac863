// The music manager's slots and channels, the same on every back end: the
// players (cVox, cMidiList) are the back end's.
#include <cstring>
#include <string>

#include "foundation/log.h"
#include "foundation/path.h"
#include "media/bgm_base.h"

cBgm g_Bgm;

namespace {

// Copies at most size - 1 bytes and always ends them with a zero, so size must be at least 1. A
// path of 300 bytes put into an Ogg name of 260 keeps its first 259.
void CopyCut(char* dst, size_t size, const char* src) {
  size_t n = strlen(src);
  if (n > size - 1) n = size - 1;
  memcpy(dst, src, n);
  dst[n] = 0;
}

}  // namespace

const char* MusicFileExtension(const char* path) {
  std::string s(path);
  size_t start = FileNameStart(s);
  size_t dot = s.rfind('.');
  // A dot in a folder name does not count: with the dot at 5 and the file name starting at 8 there
  // is no extension. The result points into path and lives only as long as it does.
  if (dot == std::string::npos || dot < start) return nullptr;
  return path + dot + 1;
}

// ---- cBgm ----

int cBgm::Init(int nChannels, char (*lpOggNames)[kOggNameSize], char (*lpMidiNames)[kMidiNameSize], int nSlots) {
  if (m_bInit) UnInit();
  m_Midi.DeleteAll();
  m_Midi.clear();
  if (!m_Vox.Init()) {
    WriteLog("m_Vox.Init失敗！");
    return 0;
  }
  // Comes after m_Vox.Init, because without the factory function cVox makes no players.
  SetChannels(nChannels);
  // Both name tables stay the caller's: they must have nSlots rows and outlive their use here, and
  // UnInit does not free them.
  m_lpOggNames = lpOggNames;
  m_lpMidiNames = lpMidiNames;
  m_SlotType.assign(nSlots > 0 ? nSlots : 0, 0);
  m_nCurSlot = -1;
  m_bInit = 1;
  return 1;
}

void cBgm::SetChannels(int n) {
  if (n < 0) n = 0;
  m_Midi.SetChannels(n);
  m_Vox.SetChannels(n);
  m_ChannelState.assign(n, 0);
}

int cBgm::SetFile(int nSlot, const char* lpszPath) {
  if (!m_bInit || !lpszPath || !m_lpOggNames || !m_lpMidiNames) return 0;
  if (nSlot < 0 || nSlot >= static_cast<int>(m_SlotType.size())) {
    m_SlotType.At(nSlot);  // reports the bad index
    return 0;
  }
  char* ogg = m_lpOggNames[nSlot];
  char* midi = m_lpMidiNames[nSlot];
  int32_t& type = m_SlotType.At(nSlot);
  const char* ext = MusicFileExtension(lpszPath);
  if (!ext) {
    ogg[0] = 0;
    midi[0] = 0;
    type = 0;
    return 0;
  }
  if (strcmp(ext, "mid") == 0 || strcmp(ext, "MID") == 0) {
    std::string name;
    ChangeExtension(name, lpszPath, "mid");
    CopyCut(midi, kMidiNameSize, name.c_str());
    type = 2;
    return 1;
  }
  if (strcmp(ext, "ogg") == 0 || strcmp(ext, "OGG") == 0) {
    CopyCut(ogg, kOggNameSize, lpszPath);
    type = 1;
    return 1;
  }
  // The extension names neither kind, so both tables get the path and Play tries one player after
  // the other. The slot can be played although the result is 0.
  CopyCut(ogg, kOggNameSize, lpszPath);
  CopyCut(midi, kMidiNameSize, lpszPath);
  type = 0;
  return 0;
}

int cBgm::Play(int nChannel, int nSlot, int bLoop, int nMidiStopMode, int bForce) {
  if (!m_bInit) return 0;
  if (nSlot == m_nCurSlot && !bForce) return 1;
  if (nSlot < 0 || nSlot >= static_cast<int>(m_SlotType.size()) || nChannel < 0 ||
      nChannel >= static_cast<int>(m_ChannelState.size())) {
    m_SlotType.At(nSlot);
    m_ChannelState.At(nChannel);
    return 0;
  }
  m_nCurSlot = nSlot;
  const char* ogg = m_lpOggNames ? m_lpOggNames[nSlot] : nullptr;
  const char* midi = m_lpMidiNames ? m_lpMidiNames[nSlot] : nullptr;
  int32_t& state = m_ChannelState.At(nChannel);
  switch (m_SlotType.At(nSlot)) {
    case 0:
      // Ogg is tried before MIDI, and whichever starts silences the other set. Only this branch
      // uses nMidiStopMode; a slot of known type stops MIDI with 0.
      if (m_Vox.Play(nChannel, ogg, bLoop)) {
        state = 1;
        m_Midi.StopAll(nMidiStopMode);
        return 1;
      }
      if (m_Midi.Play(nChannel, midi, bLoop)) {
        state = 2;
        m_Vox.Stop();
        return 1;
      }
      break;
    case 1:
      if (m_Vox.Play(nChannel, ogg, bLoop)) {
        state = 1;
        m_Midi.StopAll(0);
        return 1;
      }
      break;
    case 2:
      if (m_Midi.Play(nChannel, midi, bLoop)) {
        state = 2;
        m_Vox.Stop();
        return 1;
      }
      break;
  }
  // Nothing started: the current slot is forgotten, so that asking for it again tries anew instead
  // of returning 1 at the top.
  state = 0;
  m_nCurSlot = -1;
  m_Vox.Stop();
  m_Midi.StopAll(0);
  return 0;
}

void cBgm::Stop() {
  if (!m_bInit) return;
  m_Midi.StopAll(0);
  m_Vox.Stop();
}

void cBgm::UnInit() {
  // Makes a second call harmless, as when the destructor runs after an explicit UnInit.
  if (!m_bInit) return;
  m_Vox.UnInit();
  m_Midi.DeleteAll();
  m_Midi.clear();
  m_SlotType.clear();
  m_ChannelState.clear();
  m_nCurSlot = -1;
  m_bInit = 0;
}
