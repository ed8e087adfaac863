/*
 * Plays sound effects through DirectSound, giving each sound several buffers so that it can
 * overlap itself. DS_Init must run first; DS_CreateSound then loads the wave into buffer 0 and
 * duplicates it, and DS_Play rotates through the buffers. The device pointer in g_DS doubles as
 * the on/off switch: while it is null, creating reports success and playing does nothing, so the
 * program runs on without sound.
 */
#include "media/ds_sound.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include "foundation/log.h"
#include "media/media_backend.h"

namespace {

struct DSState {
  IDirectSound* lpDS = nullptr;
  IDirectSoundBuffer* lpPrimary = nullptr;
  HWND hWnd = nullptr;
};
DSState g_DS;

// The window thread (message 1029) and the game thread (PlayCursorSe) may play
// the same sound at once; stop, rewind, play and the rotation are one step.
std::mutex& PlayLock() {
  // A function-local static is constructed on first use, and C++ guarantees that once even when
  // two threads arrive together.
  static std::mutex s_Lock;
  return s_Lock;
}

// Common gate for playing and volume: a missing device, sound or buffer array, or an index outside
// nBuffers, gives null, which callers take as nothing to do.
IDirectSoundBuffer* BufferAt(DSSOUND* lpSound, int nBuffer) {
  if (!g_DS.lpDS || !lpSound || !lpSound->lplpBuffer) return nullptr;
  if (nBuffer < 0 || nBuffer >= lpSound->nBuffers) return nullptr;
  return lpSound->lplpBuffer[nBuffer];
}

// dst needs room for 260 bytes; longer names are cut.
void CopyName(char* dst, const char* src) {
  size_t n = std::min<size_t>(strlen(src), 259);
  memcpy(dst, src, n);
  dst[n] = 0;
}

}  // namespace

IDirectSound* DS_GetDirectSound() { return g_DS.lpDS; }

// Each failing step releases what the earlier ones made and leaves lpDS null, so the other
// functions see sound as switched off.
bool DS_Init(HWND hWnd, int nSamplesPerSec, int nBitsPerSample, int nChannels) {
  if (FAILED(DirectSoundCreate(nullptr, &g_DS.lpDS, nullptr))) {
    g_DS.lpDS = nullptr;
    WriteLog("DIRECTSOUNDCREATE_ERR!");
    return false;
  }
  if (FAILED(g_DS.lpDS->SetCooperativeLevel(hWnd, DSSCL_PRIORITY))) {
    WriteLog("SETCOOPERATIVELEVEL_ERR!");
    g_DS.lpDS->Release();
    g_DS.lpDS = nullptr;
    return false;
  }
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof(desc);
  desc.dwFlags = kPrimaryBufferFlags;
  if (FAILED(g_DS.lpDS->CreateSoundBuffer(&desc, &g_DS.lpPrimary, nullptr))) {
    WriteLog("CREATESOUNDBUFFER_ERR!");
    g_DS.lpPrimary = nullptr;
    g_DS.lpDS->Release();
    g_DS.lpDS = nullptr;
    return false;
  }
  WAVEFORMATEX wf{};
  wf.wFormatTag = WAVE_FORMAT_PCM;
  wf.nChannels = static_cast<WORD>(nChannels);
  wf.nSamplesPerSec = static_cast<DWORD>(nSamplesPerSec);
  wf.wBitsPerSample = static_cast<WORD>(nBitsPerSample);
  // Bytes per sample frame: 2 channels of 16 bits give 4, and at 44100 frames a second 176400
  // bytes.
  wf.nBlockAlign = static_cast<WORD>(nChannels * nBitsPerSample / 8);
  wf.nAvgBytesPerSec = wf.nSamplesPerSec * wf.nBlockAlign;
  g_DS.lpPrimary->SetFormat(&wf);  // a refused format leaves the device's own
  g_DS.hWnd = hWnd;
  DS_ForgetSoundList();
  return true;
}

void DS_UnInit() {
  if (!g_DS.lpDS) return;
  // Sounds go before the primary buffer and the device they were created from.
  DS_ReleaseSoundList();
  if (g_DS.lpPrimary) g_DS.lpPrimary->Release();
  g_DS.lpPrimary = nullptr;
  g_DS.lpDS->Release();
  g_DS.lpDS = nullptr;
}

bool DS_CreateSound(DSSOUND* lpSound, const char* lpszFile, int nBuffers, int nVolume) {
  if (!g_DS.lpDS) return true;
  memset(lpSound, 0, sizeof(*lpSound));
  if (nBuffers < 1) nBuffers = 1;  // a sound always has its loaded buffer
  // The trailing parentheses set every pointer to null, so a partly filled array can be released.
  lpSound->lplpBuffer = new (std::nothrow) IDirectSoundBuffer*[nBuffers]();
  if (!lpSound->lplpBuffer) {
    WriteReportAndLog("%sのメモリ確保失敗！", lpszFile);
    return false;
  }
  if (!DS_LoadSoundBuffer(&lpSound->lplpBuffer[0], lpszFile)) {
    delete[] lpSound->lplpBuffer;
    lpSound->lplpBuffer = nullptr;
    return false;
  }
  for (int i = 1; i < nBuffers; ++i) {
    // Duplicates share the sample memory of buffer 0 but have their own play position, which lets
    // the same sound overlap itself.
    if (FAILED(g_DS.lpDS->DuplicateSoundBuffer(lpSound->lplpBuffer[0], &lpSound->lplpBuffer[i]))) {
      WriteReportAndLog("%sのメモリ共用バッファの生成失敗！", lpszFile);
      lpSound->lplpBuffer[i] = nullptr;
      // The count is set to the buffers made so far, because DS_ReleaseSound relies on it. A
      // failure at i = 2 releases buffers 1 and 0.
      lpSound->nBuffers = i;
      DS_ReleaseSound(lpSound);
      return false;
    }
  }
  // Must precede the volume loop: BufferAt refuses any index while nBuffers is still 0.
  lpSound->nBuffers = nBuffers;
  lpSound->nNext = 0;
  CopyName(lpSound->szFile, lpszFile);
  if (nVolume != 0) {
    for (int i = 0; i < nBuffers; ++i) DS_SetVolume(lpSound, i, nVolume, 0);
  }
  return true;
}

bool DS_LoadSoundBuffer(IDirectSoundBuffer** lplpBuffer, const char* lpszFile) {
  *lplpBuffer = nullptr;
  if (!g_DS.lpDS) return true;
  WAVEDATA wd;
  if (!DS_LoadWave(lpszFile, &wd)) {
    WriteReportAndLog("%s の読み込みに失敗しました！", lpszFile);
    return false;
  }
  WAVEFORMATEX wf;
  // Only the basic format is copied, so cbSize is cleared to announce no extra bytes behind it.
  memcpy(&wf, &wd.Format, sizeof(wf));
  wf.cbSize = 0;
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof(desc);
  desc.dwFlags = kSoundBufferFlags;
  desc.dwBufferBytes = wd.dwDataSize;
  desc.lpwfxFormat = &wf;
  if (FAILED(g_DS.lpDS->CreateSoundBuffer(&desc, lplpBuffer, nullptr))) {
    *lplpBuffer = nullptr;
    WriteReportAndLog("%s生成失敗！", lpszFile);
    FreeWave(&wd);
    return false;
  }
  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD n1 = 0, n2 = 0;
  // The lock starts at 0 and spans the whole buffer, so nothing wraps and the data belongs in the
  // first part.
  if (SUCCEEDED((*lplpBuffer)->Lock(0, wd.dwDataSize, &p1, &n1, &p2, &n2, 0))) {
    memcpy(p1, wd.lpData, std::min<DWORD>(n1, wd.dwDataSize));
    (*lplpBuffer)->Unlock(p1, n1, p2, n2);
  }
  FreeWave(&wd);
  return true;
}

void DS_Play(DSSOUND* lpSound, uint32_t dwFlags) {
  std::lock_guard<std::mutex> lock(PlayLock());
  IDirectSoundBuffer* lpBuf = BufferAt(lpSound, lpSound ? lpSound->nNext : 0);
  if (!lpBuf) return;
  // The buffer may still be sounding from an earlier round, and Play alone would not restart it.
  // With three buffers the order is 0, 1, 2, 0, so the longest-running one is cut off.
  lpBuf->Stop();
  lpBuf->SetCurrentPosition(0);
  lpBuf->Play(0, 0, dwFlags);
  if (++lpSound->nNext >= lpSound->nBuffers) lpSound->nNext = 0;
}

int DS_SetVolume(DSSOUND* lpSound, int nBuffer, int nVolume, int bRelative) {
  IDirectSoundBuffer* lpBuf = BufferAt(lpSound, nBuffer);
  if (!lpBuf) return 0;
  if (bRelative) {
    LONG cur = 0;
    lpBuf->GetVolume(&cur);
    nVolume += cur;
  }
  // DirectSound counts in hundredths of a decibel from -10000 (silent) to 0 (unchanged), so it
  // only attenuates. A relative step of -600 from -9800 stops at -10000. The clamped value is
  // returned.
  nVolume = std::clamp(nVolume, DSBVOLUME_MIN, DSBVOLUME_MAX);
  lpBuf->SetVolume(nVolume);
  return nVolume;
}

int DS_GetVolume(DSSOUND* lpSound, int nBuffer) {
  IDirectSoundBuffer* lpBuf = BufferAt(lpSound, nBuffer);
  // 0 also means full volume, so the result does not tell a missing buffer apart.
  if (!lpBuf) return 0;
  LONG cur = 0;
  lpBuf->GetVolume(&cur);
  return cur;
}

void DS_ReleaseSound(DSSOUND* lpSound) {
  if (!lpSound || !lpSound->lplpBuffer) return;
  // Waits for a DS_Play in progress. The mutex is not recursive, so callers must not already hold
  // it.
  std::lock_guard<std::mutex> lock(PlayLock());
  for (int i = lpSound->nBuffers - 1; i >= 1; --i) {
    if (lpSound->lplpBuffer[i]) lpSound->lplpBuffer[i]->Release();
  }
  // The loaded buffer goes last, after its duplicates. Clearing the fields afterwards makes a
  // second release return at once.
  if (lpSound->nBuffers >= 1 && lpSound->lplpBuffer[0]) lpSound->lplpBuffer[0]->Release();
  delete[] lpSound->lplpBuffer;
  lpSound->lplpBuffer = nullptr;
  lpSound->nBuffers = 0;
  lpSound->nNext = 0;
}
