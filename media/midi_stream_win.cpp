#include <cstring>
#include <new>

#include "foundation/log.h"
#include "media/midi_stream.h"

namespace {
// Messages of the stream to the playback thread: a buffer came back, and an
// event with the callback flag was played.
constexpr UINT kMomDone = 969;
constexpr UINT kMomPositionCb = 970;
}  // namespace

cMidiStream::cMidiStream(const char* file) : cMidiFile(file) {
  InitializeCriticalSection(&m_Lock);
  if (m_lpImage) Open();
}

cMidiStream::~cMidiStream() {
  Close();
  DeleteCriticalSection(&m_Lock);
}

void cMidiStream::Close() {
  // The playback thread goes first: it must never touch a stream or buffer
  // that is being closed, nor an object that is gone.
  if (m_hThread) {
    while (!PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0)) {
      if (WaitForSingleObject(m_hThread, 1) == WAIT_OBJECT_0) break;
    }
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_dwThreadId = 0;
  }
  if (m_hStream) {
    MMRESULT r = midiOutReset(reinterpret_cast<HMIDIOUT>(m_hStream));
    if (r) Fail("Reset", r);
    for (int i = 0; i < m_nBuffers && m_lpHeaders; ++i) {
      if (!(m_lpHeaders[i].dwFlags & MHDR_PREPARED)) continue;
      r = midiOutUnprepareHeader(reinterpret_cast<HMIDIOUT>(m_hStream), &m_lpHeaders[i], sizeof(MIDIHDR));
      if (r) Fail("Unprepare", r);
    }
    r = midiStreamClose(m_hStream);
    if (r) Fail("Close", r);
    m_hStream = nullptr;
  }
  for (uint8_t*& p : m_lpBufMem) {
    delete[] p;
    p = nullptr;
  }
  delete[] m_lpHeaders;
  m_lpHeaders = nullptr;
  m_nState = 0;
}

const char* cMidiStream::ErrorText(MMRESULT code) {
  static char s_szText[512] = "";
  if (code == 0) return s_szText;
  if (!mciGetErrorStringA(code, s_szText, sizeof(s_szText)) &&
      midiOutGetErrorTextA(code, s_szText, sizeof(s_szText)) != MMSYSERR_NOERROR)
    snprintf(s_szText, sizeof(s_szText), "MMRESULT %u", static_cast<unsigned>(code));
  return s_szText;
}

MMRESULT cMidiStream::MapperError() {
  HMIDIOUT out = nullptr;
  MMRESULT r = midiOutOpen(&out, MIDI_MAPPER, 0, 0, CALLBACK_NULL);
  if (r == MMSYSERR_NOERROR) midiOutClose(out);
  return r;
}

void cMidiStream::Fail(const char* what, MMRESULT code) {
  WriteReportAndLog("Midi %s %s %s", m_strFile.c_str(), what, ErrorText(code));
}

int cMidiStream::Open() {
  // A stream is opened only on a mapper that opens now. A failed stream open
  // is not harmless everywhere: Wine keeps the freed stream in its table of
  // streams, and every later stream open of the program reads and writes that
  // memory; a failed plain output open leaves nothing behind.
  MMRESULT r = MapperError();
  if (r) {
    Fail("Open", r);
    return 0;
  }
  m_nCurBuf = 0;
  m_lpHeaders = new (std::nothrow) MIDIHDR[m_nBuffers]();
  if (!m_lpHeaders) return 0;
  for (int i = 0; i < m_nBuffers; ++i) {
    m_lpBufMem[i] = new (std::nothrow) uint8_t[m_nBufSize]();
    if (!m_lpBufMem[i]) {
      Close();
      return 0;
    }
    m_lpHeaders[i].lpData = reinterpret_cast<LPSTR>(m_lpBufMem[i]);
    m_lpHeaders[i].dwBufferLength = static_cast<DWORD>(m_nBufSize);
    m_lpHeaders[i].dwUser = static_cast<DWORD_PTR>(i);
  }
  m_hThread = CreateThread(nullptr, 0, &cMidiStream::MidiThreadProc, this, 0, &m_dwThreadId);
  if (!m_hThread) {
    Close();
    return 0;
  }
  // The post succeeds once the thread has its message queue.
  while (!PostThreadMessageA(m_dwThreadId, WM_APP, 0, 0)) Sleep(1);
  UINT device = MIDI_MAPPER;
  HMIDISTRM stream = nullptr;
  r = midiStreamOpen(&stream, &device, 1, m_dwThreadId, reinterpret_cast<DWORD_PTR>(this), CALLBACK_THREAD);
  if (r) {
    // Nothing is left half-made: the player stays silent, and the music
    // manager reports the piece as not started.
    Fail("Open", r);
    Close();
    return 0;
  }
  m_hStream = stream;
  MIDIPROPTIMEDIV prop{};
  prop.cbStruct = sizeof(prop);
  prop.dwTimeDiv = TimeDivision();
  r = midiStreamProperty(m_hStream, reinterpret_cast<LPBYTE>(&prop), MIDIPROP_SET | MIDIPROP_TIMEDIV);
  if (r) Fail("Property", r);
  m_nPos = kMidiImageFirstEvent;
  m_nState = 0;
  QueueNext();
  return 1;
}

void cMidiStream::QueueNext() {
  EnterCriticalSection(&m_Lock);
  MIDIHDR* hdr = m_lpHeaders ? &m_lpHeaders[m_nCurBuf] : nullptr;
  if (!hdr || AtEnd() || (hdr->dwFlags & MHDR_INQUEUE)) {
    LeaveCriticalSection(&m_Lock);
    return;
  }
  HMIDIOUT out = reinterpret_cast<HMIDIOUT>(m_hStream);
  if (hdr->dwFlags & MHDR_PREPARED) midiOutUnprepareHeader(out, hdr, sizeof(MIDIHDR));
  uint32_t recorded = 0;
  m_nPos += FillStreamBuffer(m_lpImage, ImageEnd(), m_nPos, m_lpBufMem[m_nCurBuf], m_nBufSize, &recorded);
  DWORD_PTR user = hdr->dwUser;
  memset(hdr, 0, sizeof(*hdr));
  hdr->lpData = reinterpret_cast<LPSTR>(m_lpBufMem[m_nCurBuf]);
  hdr->dwBufferLength = static_cast<DWORD>(m_nBufSize);
  hdr->dwBytesRecorded = recorded;
  hdr->dwUser = user;
  MMRESULT r = midiOutPrepareHeader(out, hdr, sizeof(MIDIHDR));
  if (r) Fail("Prepare", r);
  r = midiStreamOut(m_hStream, hdr, sizeof(MIDIHDR));
  if (r) Fail("Out", r);
  m_nCurBuf = (m_nCurBuf + 1) % m_nBuffers;
  LeaveCriticalSection(&m_Lock);
}

void cMidiStream::Restart(int bLoop) {
  if (!m_hStream) return;
  EnterCriticalSection(&m_Lock);
  m_bLoop = bLoop;
  if (m_nState != 1) {
    MMRESULT r = midiStreamRestart(m_hStream);
    if (r) Fail("Restart", r);
    int wasPaused = m_nState == 2;
    m_nState = 1;
    if (!wasPaused && !AtEnd()) QueueNext();
  }
  LeaveCriticalSection(&m_Lock);
}

void cMidiStream::Stop(int bPause) {
  if (!m_hStream) return;
  EnterCriticalSection(&m_Lock);
  if (bPause == 0) {
    MMRESULT r = midiStreamStop(m_hStream);
    if (r) Fail("Stop", r);
    m_nState = 0;
    m_nPos = kMidiImageFirstEvent;
    QueueNext();
  } else if (m_nState == 1) {
    MMRESULT r = midiStreamPause(m_hStream);
    if (r) Fail("Pause", r);
    m_nState = 2;
  }
  LeaveCriticalSection(&m_Lock);
}

void cMidiStream::OnPositionCallback(MIDIHDR* lpHeader) {
  if (!lpHeader || !lpHeader->lpData || lpHeader->dwOffset + kMevtHeadSize > lpHeader->dwBytesRecorded) return;
  uint32_t word = 0;
  memcpy(&word, lpHeader->lpData + lpHeader->dwOffset + 8, 4);
  if (word == (kMevtStreamEnd | kMevtCallback)) {
    InterlockedIncrement(&m_nEnds);
    Stop(0);
    if (m_bLoop) Restart(1);
    return;
  }
  if (!AtEnd()) QueueNext();
}

DWORD WINAPI cMidiStream::MidiThreadProc(LPVOID p) {
  cMidiStream* self = static_cast<cMidiStream*>(p);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == kMomPositionCb) self->OnPositionCallback(reinterpret_cast<MIDIHDR*>(msg.lParam));
    // A returned buffer is refilled at once; the position callback alone can
    // come while its buffer is still queued, which would leave a gap.
    if (msg.message == kMomDone && self->m_nState == 1 && !self->AtEnd()) self->QueueNext();
  }
  return 0;
}
