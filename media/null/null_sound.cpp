// Sound effects and music players of the null layer: sounds load and rotate
// their buffers as on DirectSound, music files are checked as the players
// would open them; every play is recorded, nothing is heard.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/log.h"
#include "media/bgm_base.h"
#include "media/ds_sound_base.h"
#include "media/midi.h"
#include "media/media_backend.h"
#include "media/null/null_internal.h"
#include "media/wave.h"

namespace {

constexpr int kVolumeMin = -10000;  // DSBVOLUME_MIN
constexpr int kVolumeMax = 0;

int s_bInit = 0;
// Volume of every buffer, by the sound's buffer array (which stays put while
// the sound table grows).
std::map<IDirectSoundBuffer**, std::vector<int>> s_Volumes;

std::mutex& PlayLock() {
  static std::mutex s_Lock;
  return s_Lock;
}

std::vector<int>* VolumesOf(DSSOUND* lpSound, int nBuffer) {
  if (!s_bInit || !lpSound || !lpSound->lplpBuffer || nBuffer < 0 || nBuffer >= lpSound->nBuffers) return nullptr;
  auto it = s_Volumes.find(lpSound->lplpBuffer);
  return it == s_Volumes.end() ? nullptr : &it->second;
}

int TableIndex(const DSSOUND* lpSound) {
  const cSoundList& list = DS_GetSoundList();
  if (!list.lpSounds || list.lpSounds->empty()) return -1;
  const DSSOUND* first = list.lpSounds->data();
  for (size_t i = 0; i < list.lpSounds->size(); ++i) {
    if (first + i == lpSound) return static_cast<int>(i);
  }
  return -1;
}

// The one "sound card" the music players share.
void StartMusic(int nKind, int nChannel, int bLoop, const char* lpszFile) {
  g_NullMusic = NULLMUSIC{nKind, nChannel, bLoop, lpszFile};
  NullLogText(NULLCALL_MUSIC, nKind == 1 ? "Ogg" : "MIDI", nullptr, nChannel, 0, 0, 0, static_cast<uint32_t>(bLoop),
              lpszFile);
}

void StopMusic(int nKind) {
  if (g_NullMusic.nKind == nKind) g_NullMusic = NULLMUSIC{0, 0, 0, ""};
}

// What the Ogg player opens: a file that starts as an Ogg stream.
bool IsOggFile(const char* lpszPath) {
  FILE* fp = OpenFile(lpszPath, "rb");
  if (!fp) return false;
  char mark[4] = {};
  const bool ok = ReadBytes(fp, mark, 4) == 4 && memcmp(mark, "OggS", 4) == 0;
  fclose(fp);
  return ok;
}

}  // namespace

// ---- Sound effects ------------------------------------------------------------------

bool DS_Init(WNDHANDLE, int, int, int) {
  s_bInit = 1;
  DS_ForgetSoundList();
  return true;
}

void DS_UnInit() {
  if (!s_bInit) return;
  DS_ReleaseSoundList();
  s_bInit = 0;
}

// As the real loader: a sound is loaded when its wave file reads; the buffers
// exist only as slots.
bool DS_CreateSound(DSSOUND* lpSound, const char* lpszFile, int nBuffers, int nVolume) {
  if (!s_bInit) return true;
  memset(lpSound, 0, sizeof(*lpSound));
  if (nBuffers < 1) nBuffers = 1;
  WAVEDATA wd;
  if (!DS_LoadWave(lpszFile, &wd)) {
    WriteReportAndLog("%s の読み込みに失敗しました！", lpszFile);
    return false;
  }
  FreeWave(&wd);
  lpSound->lplpBuffer = new (std::nothrow) IDirectSoundBuffer*[nBuffers]();
  if (!lpSound->lplpBuffer) {
    WriteReportAndLog("%sのメモリ確保失敗！", lpszFile);
    return false;
  }
  lpSound->nBuffers = nBuffers;
  snprintf(lpSound->szFile, sizeof(lpSound->szFile), "%s", lpszFile);
  s_Volumes[lpSound->lplpBuffer].assign(nBuffers, std::clamp(nVolume, kVolumeMin, kVolumeMax));
  return true;
}

// Recorded with the sound's table index (x) and the buffer that plays (y; -1
// when the sound is silent because it did not load).
void DS_Play(DSSOUND* lpSound, uint32_t dwFlags) {
  std::lock_guard<std::mutex> lock(PlayLock());
  const bool loaded = VolumesOf(lpSound, lpSound ? lpSound->nNext : 0) != nullptr;
  NullLogText(NULLCALL_SOUND, "DS_Play", nullptr, TableIndex(lpSound), loaded ? lpSound->nNext : -1, 0, 0, dwFlags,
              lpSound ? lpSound->szFile : "");
  if (!loaded) return;
  if (++lpSound->nNext >= lpSound->nBuffers) lpSound->nNext = 0;
}

int DS_SetVolume(DSSOUND* lpSound, int nBuffer, int nVolume, int bRelative) {
  std::vector<int>* volumes = VolumesOf(lpSound, nBuffer);
  if (!volumes) return 0;
  int& v = (*volumes)[nBuffer];
  v = std::clamp(bRelative ? nVolume + v : nVolume, kVolumeMin, kVolumeMax);
  return v;
}

int DS_GetVolume(DSSOUND* lpSound, int nBuffer) {
  std::vector<int>* volumes = VolumesOf(lpSound, nBuffer);
  return volumes ? (*volumes)[nBuffer] : 0;
}

void DS_ReleaseSound(DSSOUND* lpSound) {
  if (!lpSound || !lpSound->lplpBuffer) return;
  std::lock_guard<std::mutex> lock(PlayLock());
  s_Volumes.erase(lpSound->lplpBuffer);
  delete[] lpSound->lplpBuffer;
  lpSound->lplpBuffer = nullptr;
  lpSound->nBuffers = 0;
  lpSound->nNext = 0;
}

// ---- Music players -------------------------------------------------------------------

int cVox::Init() { return 1; }

int cVox::SetChannels(int n) {
  Stop();
  m_nChannels = n > 0 ? n : 0;
  return 1;
}

int cVox::Play(int nChannel, const char* lpszPath, int bLoop) {
  if (!lpszPath || !*lpszPath) return 0;
  Stop();
  if (nChannel < 0 || nChannel >= m_nChannels || !IsOggFile(lpszPath)) return 0;
  m_nPlaying = nChannel;
  StartMusic(1, nChannel, bLoop, lpszPath);
  return 1;
}

void cVox::Stop() {
  if (m_nPlaying >= 0) StopMusic(1);
  m_nPlaying = -1;
}

void cVox::UnInit() {
  Stop();
  m_nChannels = 0;
}

IVoxPlayer* cVox::Player(int) const { return nullptr; }

// No stream objects exist here: the list only keeps its channel slots.
void cMidiList::StopAll(int) { StopMusic(2); }

void cMidiList::DeleteAll() {
  for (cMidiStream*& p : *this) p = nullptr;
}

void cMidiList::SetChannels(int n) { resize(n > 0 ? n : 0, nullptr); }

int cMidiList::Play(int nChannel, const char* lpszPath, int bLoop) {
  StopAll(1);
  DeleteAll();
  const char* ext = lpszPath ? MusicFileExtension(lpszPath) : nullptr;
  if (!ext || strcmp(ext, "mid") != 0) return 0;
  if (nChannel < 0 || nChannel >= static_cast<int>(size())) return 0;
  cMidiFile file(lpszPath);
  if (!file.m_lpImage) return 0;
  StartMusic(2, nChannel, bLoop, lpszPath);
  return 1;
}
