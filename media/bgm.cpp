/*
 * Plays background music through two sets of per-channel players: Ogg players made by a factory
 * function fetched from Vox.dll, and MIDI stream players built anew for each piece. cVox::Init
 * must load the DLL before SetChannels can make Ogg players, and UnInit destroys them before it
 * frees the DLL that made them. Starting a piece first stops the earlier one of the same set;
 * silencing the other set is left to the caller.
 */
#include "media/bgm.h"

#include <cstring>
#include <new>
#include <string>

#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"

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
  // The -1 in m_nPlaying fails this range check, so Stop with nothing playing gets null and does
  // nothing.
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
  // The count is set before the players are made and the array starts zeroed, so after a failure
  // halfway UnInit still destroys the players made so far.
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

// n must not be negative, since it turns into a size_t; cBgm::SetChannels clamps it first.
void cMidiList::SetChannels(int n) {
  // Players of channels that go away are deleted with them.
  for (size_t i = n; i < size(); ++i) delete (*this)[i];
  resize(n, nullptr);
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
  const char* ext = lpszPath ? MusicFileExtension(lpszPath) : nullptr;
  if (!ext || strcmp(ext, "mid") != 0) return 0;
  if (nChannel < 0 || nChannel >= static_cast<int>(size())) return 0;
  cMidiStream* p = new (std::nothrow) cMidiStream(lpszPath);
  if (!p) return 0;
  // The list owns the player before it is tested, so one that cannot play is deleted by the next
  // Play or DeleteAll.
  At(nChannel) = p;
  // A piece that no device plays is not started: the caller says so.
  if (!p->m_lpImage || !p->IsOpen()) return 0;
  p->Restart(bLoop);
  return 1;
}
