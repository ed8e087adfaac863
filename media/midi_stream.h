#pragma once
// A standard MIDI file played through the Windows MIDI stream interface on the
// MIDI mapper, two stream buffers queued in turn by a playback thread of its own.
#include <windows.h>
#include <mmsystem.h>

#include "media/midi.h"

class cMidiStream : public cMidiFile {
 public:
  int m_nCurBuf = 0;
  HMIDISTRM m_hStream = nullptr;
  MIDIHDR* m_lpHeaders = nullptr;
  int m_nBuffers = 2;
  int m_nBufSize = static_cast<int>(kMidiStreamBufSize);
  uint32_t m_nPos = kMidiImageFirstEvent;
  volatile LONG m_nState = 0;  // 0 stopped, 1 playing, 2 paused
  HANDLE m_hThread = nullptr;
  DWORD m_dwThreadId = 0;
  volatile LONG m_bLoop = 0;

  explicit cMidiStream(const char* file);
  ~cMidiStream() override;

  int Open();
  void QueueNext();
  void Restart(int bLoop);
  void Stop(int bPause);
  // Stream end events seen by the playback thread (for tools and tests).
  LONG EndsSeen() const { return m_nEnds; }
  int IsOpen() const { return m_hStream != nullptr; }

  static const char* ErrorText(MMRESULT code);
  // What the MIDI mapper answers to an output open now: MMSYSERR_NOERROR when
  // a stream on it can be opened.
  static MMRESULT MapperError();

 private:
  int AtEnd() const { return m_nPos >= ImageEnd(); }
  // Ends the playback thread, closes the stream and frees the buffers.
  void Close();
  void OnPositionCallback(MIDIHDR* lpHeader);
  void Fail(const char* what, MMRESULT code);
  static DWORD WINAPI MidiThreadProc(LPVOID p);

  uint8_t* m_lpBufMem[2] = {nullptr, nullptr};
  // The owner's thread and the playback thread both queue and stop.
  CRITICAL_SECTION m_Lock;
  volatile LONG m_nEnds = 0;
};
