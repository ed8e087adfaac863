#include "media/bgm.h"

#include <cstring>
#include <new>
#include <string>

#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"

cBgm g_Bgm;

namespace {

void CopyCut(char* dst, size_t size, const char* src) {
  size_t n = strlen(src);
  if (n > size - 1) n = size - 1;
  memcpy(dst, src, n);
  dst[n] = 0;
}

// Text after the last dot of the file-name part; null when there is none.
const char* Extension(const char* path) {
  std::string s(path);
  size_t start = FileNameStart(s);
  size_t dot = s.rfind('.');
  if (dot == std::string::npos || dot < start) return nullptr;
  return path + dot + 1;
}

}  // namespace

// ---- cVox ----

int cVox::Init() {
  m_hVoxDll = LoadLibraryA("Vox.dll");
  if (m_hVoxDll) m_lpCreateVox = reinterpret_cast<LPCREATEVOX>(GetProcAddress(m_hVoxDll, "CreateVox"));
  if (!m_lpCreateVox) {
    if (m_hVoxDll) FreeLibrary(m_hVoxDll);
    m_hVoxDll = nullptr;
    ErrorBox("oggの初期化に失敗！");
    return 0;
  }
  return 1;
}

IVoxPlayer* cVox::Player(int nChannel) const {
  if (!m_lplpPlayer || nChannel < 0 || nChannel >= m_nChannels) return nullptr;
  return m_lplpPlayer[nChannel];
}

int cVox::SetChannels(int n) {
  // The old players are destroyed, not only forgotten: each holds a thread and
  // a sound buffer.
  for (int i = 0; i < m_nChannels; ++i) {
    if (m_lplpPlayer && m_lplpPlayer[i]) m_lplpPlayer[i]->Destroy();
  }
  delete[] m_lplpPlayer;
  m_lplpPlayer = nullptr;
  m_nChannels = 0;
  m_nPlaying = -1;
  if (n <= 0 || !m_lpCreateVox) return 1;
  m_lplpPlayer = new (std::nothrow) IVoxPlayer*[n]();
  if (!m_lplpPlayer) {
    OutOfMemory();
    return 0;
  }
  m_nChannels = n;
  for (int i = 0; i < n; ++i) {
    m_lplpPlayer[i] = m_lpCreateVox();
    if (!m_lplpPlayer[i]) {
      OutOfMemory();
      return 0;
    }
  }
  return 1;
}

int cVox::Play(int nChannel, const char* lpszPath, int bLoop) {
  if (!lpszPath || !*lpszPath) return 0;
  Stop();
  IVoxPlayer* p = Player(nChannel);
  if (!p) return 0;
  p->Reset();
  if ((p->Open(lpszPath) & 0xFF) == 0) {
    m_nPlaying = -1;
    return 0;
  }
  p->SetLoop(bLoop ? kVoxLoopForever : 0);
  p->Play();
  m_nPlaying = nChannel;
  return 1;
}

void cVox::Stop() {
  IVoxPlayer* p = Player(m_nPlaying);
  if (p) p->Stop();
  m_nPlaying = -1;
}

void cVox::UnInit() {
  for (int i = 0; i < m_nChannels; ++i) {
    if (m_lplpPlayer && m_lplpPlayer[i]) m_lplpPlayer[i]->Destroy();
  }
  delete[] m_lplpPlayer;
  m_lplpPlayer = nullptr;
  m_nChannels = 0;
  m_nPlaying = -1;
  if (m_hVoxDll) FreeLibrary(m_hVoxDll);
  m_hVoxDll = nullptr;
  m_lpCreateVox = nullptr;
}

// ---- cMidiList ----

void cMidiList::StopAll(int nMode) {
  for (cMidiStream* p : *this) {
    if (p) p->Stop(nMode);
  }
}

void cMidiList::DeleteAll() {
  for (cMidiStream*& p : *this) {
    delete p;
    p = nullptr;
  }
}

int cMidiList::Play(int nChannel, const char* lpszPath, int bLoop) {
  StopAll(1);
  DeleteAll();
  const char* ext = lpszPath ? Extension(lpszPath) : nullptr;
  if (!ext || strcmp(ext, "mid") != 0) return 0;
  if (nChannel < 0 || nChannel >= static_cast<int>(size())) return 0;
  cMidiStream* p = new (std::nothrow) cMidiStream(lpszPath);
  if (!p) return 0;
  At(nChannel) = p;
  if (!p->m_lpImage) return 0;
  p->Restart(bLoop);
  return 1;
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
  SetChannels(nChannels);
  m_lpOggNames = lpOggNames;
  m_lpMidiNames = lpMidiNames;
  m_SlotType.assign(nSlots > 0 ? nSlots : 0, 0);
  m_nCurSlot = -1;
  m_bInit = 1;
  return 1;
}

void cBgm::SetChannels(int n) {
  if (n < 0) n = 0;
  // Players of channels that go away are deleted with them.
  for (size_t i = n; i < m_Midi.size(); ++i) delete m_Midi[i];
  m_Midi.resize(n, nullptr);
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
  const char* ext = Extension(lpszPath);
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
  if (!m_bInit) return;
  m_Vox.UnInit();
  m_Midi.DeleteAll();
  m_Midi.clear();
  m_SlotType.clear();
  m_ChannelState.clear();
  m_nCurSlot = -1;
  m_bInit = 0;
}
