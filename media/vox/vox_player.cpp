// Vox.dll: Ogg Vorbis files decoded with stb_vorbis and streamed into a
// DirectSound ring buffer by a thread of each player's own.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstring>
#include <new>

#include "media/vox.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace {

// Ring buffer length and how often the thread tops it up.
constexpr DWORD kRingMs = 1000;
constexpr DWORD kPollMs = 15;

// One player: a decoder, a looping ring buffer and, while a piece plays, a worker thread that
// refills the ring. Play fills the ring before the worker exists and Stop waits for the worker to
// end, so decoding happens on one thread at a time.
class cVoxPlayer final : public IVoxPlayer {
 public:
  cVoxPlayer() = default;

  // Closes the previous file first, so one player can open many in turn. On failure neither a
  // decoder nor a buffer is left, and Play then does nothing.
  int32_t VOXAPI Open(const char* lpszPath) override {
    Reset();
    if (!lpszPath || !*lpszPath) return 0;
    int err = 0;
    m_lpVorbis = stb_vorbis_open_filename(lpszPath, &err, nullptr);
    if (!m_lpVorbis) return 0;
    stb_vorbis_info info = stb_vorbis_get_info(m_lpVorbis);
    // Anything beyond stereo is mixed down to two channels by the decoder.
    m_nChannels = info.channels >= 2 ? 2 : 1;
    m_nRate = info.sample_rate;
    // Needs m_nChannels and m_nRate set above, since the buffer's format and size come from them.
    if (!CreateBuffer()) {
      Reset();
      return 0;
    }
    return 1;
  }

  void VOXAPI Play() override {
    if (!m_lpBuffer) return;
    // A thread handle with m_bPlaying at 0 means that the worker left by itself; its handle is
    // still to be closed.
    if (m_hThread) {
      if (m_bPlaying) return;
      Stop();  // the piece ended on its own: collect the thread first
    }
    m_nWritePos = 0;
    m_qwQueued = 0;
    m_qwPlayed = 0;
    m_dwLastPlay = 0;
    m_bDecodeDone = 0;
    m_lpBuffer->Stop();
    m_lpBuffer->SetCurrentPosition(0);
    // Fills the whole ring from offset 0 before the sound starts, so the first pass of the play
    // cursor meets decoded data.
    Fill(m_dwRingBytes);
    m_lpBuffer->Play(0, 0, DSBPLAY_LOOPING);
    // Set before the thread starts, so that the 0 Run stores at its end cannot be overwritten by
    // this 1.
    m_bPlaying = 1;
    // The event is manual-reset and stays set after Stop; without this the new worker would leave
    // at its first wait.
    ResetEvent(m_hStop);
    m_hThread = CreateThread(nullptr, 0, &cVoxPlayer::ThreadProc, this, 0, nullptr);
  }

  void VOXAPI Stop() override {
    if (m_hThread) {
      SetEvent(m_hStop);
      // The worker sees the event at its next wait, after finishing any refill in hand. Only after
      // this wait may the buffer and the decoder be released.
      WaitForSingleObject(m_hThread, INFINITE);
      CloseHandle(m_hThread);
      m_hThread = nullptr;
    }
    if (m_lpBuffer) m_lpBuffer->Stop();
    m_bPlaying = 0;
  }

  void VOXAPI Reset() override {
    // The worker uses both the buffer and the decoder, so it must have ended before either is
    // freed.
    Stop();
    if (m_lpBuffer) m_lpBuffer->Release();
    m_lpBuffer = nullptr;
    if (m_lpVorbis) stb_vorbis_close(m_lpVorbis);
    m_lpVorbis = nullptr;
    m_nLoopsDone = 0;
    m_dwFrames = 0;
  }

  // Decode counts this value down as the piece restarts: 2 gives three passes in all, and 0 or a
  // negative count gives one.
  void VOXAPI SetLoop(int32_t nCount) override { m_nLoop = nCount < 0 ? 0 : nCount; }
  int32_t VOXAPI IsPlaying() override { return m_bPlaying; }
  int32_t VOXAPI GetLoopsDone() override { return m_nLoopsDone; }
  uint32_t VOXAPI GetFramesWritten() override { return m_dwFrames; }

  void VOXAPI SetVolume(int32_t nVolume) override {
    if (nVolume < DSBVOLUME_MIN) nVolume = DSBVOLUME_MIN;
    if (nVolume > DSBVOLUME_MAX) nVolume = DSBVOLUME_MAX;
    // Kept as well as applied, because each Open makes a new buffer and CreateBuffer gives it this
    // volume.
    m_nVolume = nVolume;
    if (m_lpBuffer) m_lpBuffer->SetVolume(m_nVolume);
  }

  void VOXAPI Destroy() override {
    // Reset ends the worker, which waits on m_hStop and uses this object, before the event is
    // closed and the object deleted.
    Reset();
    if (m_lpDS) m_lpDS->Release();
    if (m_hStop) CloseHandle(m_hStop);
    delete this;
  }

 private:
  ~cVoxPlayer() = default;

  // The stop event and the DirectSound object are made once and kept across files; only the sound
  // buffer is made anew for each Open.
  bool CreateBuffer() {
    if (!m_hStop) m_hStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!m_hStop) return false;
    if (!m_lpDS) {
      if (FAILED(DirectSoundCreate(nullptr, &m_lpDS, nullptr))) {
        m_lpDS = nullptr;
        return false;
      }
      m_lpDS->SetCooperativeLevel(GetDesktopWindow(), DSSCL_NORMAL);
    }
    WAVEFORMATEX wf{};
    wf.wFormatTag = WAVE_FORMAT_PCM;
    wf.nChannels = static_cast<WORD>(m_nChannels);
    wf.nSamplesPerSec = m_nRate;
    wf.wBitsPerSample = 16;
    wf.nBlockAlign = static_cast<WORD>(m_nChannels * 2);
    wf.nAvgBytesPerSec = wf.nSamplesPerSec * wf.nBlockAlign;
    m_nBlockAlign = wf.nBlockAlign;
    // Cut to whole frames so that a frame never straddles the ring's end. Stereo at 44,100 Hz
    // gives 176,400 bytes, one second.
    m_dwRingBytes = (wf.nAvgBytesPerSec * kRingMs / 1000) / m_nBlockAlign * m_nBlockAlign;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(desc);
    // Music goes on while another window has the focus (the editor's previews).
    desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLVOLUME;
    desc.dwBufferBytes = m_dwRingBytes;
    desc.lpwfxFormat = &wf;
    if (FAILED(m_lpDS->CreateSoundBuffer(&desc, &m_lpBuffer, nullptr))) {
      m_lpBuffer = nullptr;
      return false;
    }
    m_lpBuffer->SetVolume(m_nVolume);
    return true;
  }

  // Decodes `bytes` bytes (whole frames) into dst; past the end of the piece
  // it starts again while loops remain, then pads with silence.
  void Decode(short* dst, DWORD bytes) {
    int frames = static_cast<int>(bytes / m_nBlockAlign);
    int done = 0;
    while (done < frames && !m_bDecodeDone) {
      int got = stb_vorbis_get_samples_short_interleaved(m_lpVorbis, m_nChannels, dst + done * m_nChannels,
                                                         (frames - done) * m_nChannels);
      if (got > 0) {
        done += got;
        m_dwFrames = m_dwFrames + static_cast<uint32_t>(got);
        // Counts music only, not the silence added below, so that Run can tell when the last real
        // sample has been heard.
        m_qwQueued += static_cast<uint64_t>(got) * m_nBlockAlign;
        continue;
      }
      // No more samples: rewind if a repeat is left. With none left, or if the rewind fails,
      // decoding is marked as done and later refills are pure silence.
      if (m_nLoop > 0 && stb_vorbis_seek_start(m_lpVorbis)) {
        if (m_nLoop != kVoxLoopForever) --m_nLoop;
        InterlockedIncrement(&m_nLoopsDone);
        continue;
      }
      m_bDecodeDone = 1;
    }
    if (done < frames) memset(dst + done * m_nChannels, 0, static_cast<size_t>(frames - done) * m_nBlockAlign);
  }

  // Lock returns two parts when the range crosses the ring's end. In a ring of 176,400 bytes,
  // 10,000 bytes from offset 170,000 come as 6,400 and 3,600, and the next write position is
  // 3,600.
  void Fill(DWORD bytes) {
    void* p1 = nullptr;
    void* p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    if (FAILED(m_lpBuffer->Lock(m_nWritePos, bytes, &p1, &n1, &p2, &n2, 0))) return;
    if (p1) Decode(static_cast<short*>(p1), n1);
    if (p2) Decode(static_cast<short*>(p2), n2);
    m_lpBuffer->Unlock(p1, n1, p2, n2);
    m_nWritePos = (m_nWritePos + n1 + n2) % m_dwRingBytes;
  }

  void Run() {
    // The wait is both the polling delay and the stop check: a timeout means go on, a set event
    // ends the loop.
    while (WaitForSingleObject(m_hStop, kPollMs) == WAIT_TIMEOUT) {
      DWORD play = 0, write = 0;
      if (FAILED(m_lpBuffer->GetCurrentPosition(&play, &write))) continue;
      // Distance since the last poll, across the wrap: from 176,000 to 1,000 in a ring of 176,400
      // is 1,400. A full lap between two polls would go uncounted, so the poll must stay well
      // shorter than the ring.
      m_qwPlayed += (play + m_dwRingBytes - m_dwLastPlay) % m_dwRingBytes;
      m_dwLastPlay = play;
      // Everything decoded has been heard: the piece is over.
      if (m_bDecodeDone && m_qwPlayed >= m_qwQueued) break;
      // The space already played runs from the write position up to the play cursor. Equal
      // positions give 0 and count as a full ring, as they do right after Play has filled it.
      DWORD freeBytes = (play + m_dwRingBytes - m_nWritePos) % m_dwRingBytes;
      freeBytes = freeBytes / m_nBlockAlign * m_nBlockAlign;
      if (freeBytes) Fill(freeBytes);
    }
    // Reached on a stop request and at the natural end alike. The thread handle stays open for
    // Stop to close.
    m_lpBuffer->Stop();
    m_bPlaying = 0;
  }

  static DWORD WINAPI ThreadProc(LPVOID p) {
    static_cast<cVoxPlayer*>(p)->Run();
    return 0;
  }

  stb_vorbis* m_lpVorbis = nullptr;
  IDirectSound* m_lpDS = nullptr;
  IDirectSoundBuffer* m_lpBuffer = nullptr;
  HANDLE m_hThread = nullptr;
  HANDLE m_hStop = nullptr;
  int m_nChannels = 2;
  unsigned m_nRate = 44100;
  int m_nBlockAlign = 4;
  DWORD m_dwRingBytes = 0;
  DWORD m_nWritePos = 0;
  DWORD m_dwLastPlay = 0;
  uint64_t m_qwQueued = 0;  // bytes of music written to the ring
  uint64_t m_qwPlayed = 0;  // bytes the play cursor has passed
  int32_t m_nLoop = 0;
  int32_t m_nVolume = 0;
  // The volatile fields below are written by the worker while the caller's thread may read them
  // through the getters or in Play.
  volatile LONG m_nLoopsDone = 0;
  volatile LONG m_bPlaying = 0;
  volatile LONG m_bDecodeDone = 0;
  volatile uint32_t m_dwFrames = 0;
};

}  // namespace

// Gives null when memory runs out. The caller ends the object with Destroy, as the destructor is
// not public.
extern "C" __declspec(dllexport) IVoxPlayer* VOXAPI CreateVox() { return new (std::nothrow) cVoxPlayer(); }
