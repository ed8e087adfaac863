#pragma once
// The sound previews of the editor's dialogs, through the media control
// interface: a small array of devices (slots), of which the editor uses slot
// 0 for every preview. Music is previewed through the music player instead.
#include <windows.h>

#include <mmsystem.h>

#include <string>

class cMciPlayer {
 public:
  struct SLOT {
    MCI_OPEN_PARMSA Parms = {};  // wDeviceID 0: no open device
    std::string strType;
    std::string strFile;
  };

  // Enabled, nothing playing. While disabled every operation does nothing
  // and reports success.
  void Init();
  // One slot per name of a null-terminated list, each opened as the device
  // type; a slot whose file cannot be opened stays without a device.
  bool Open(const char* deviceType, const char* const* fileNames);
  void CloseAll();
  void Close();
  // Puts another file into a slot; a MIDI sequencer closes every slot's
  // device first.
  bool ChangeSound(int slot, const char* deviceType, const char* fileName);
  void Play(HWND window, int slot, int notify, int fromCurrent, DWORD position);
  // Stops (and rewinds) or pauses what plays.
  void Stop(int pause);

  int IsValidSlot(int slot) const { return slot >= 0 && slot < m_nSlotCount && m_lpSlots; }

  bool m_bEnabled = false;
  SLOT* m_lpSlots = nullptr;
  int m_nCurrent = -1;
  int m_nSlotCount = 0;

 private:
  void CloseSlot(int slot);
};

extern cMciPlayer g_MciPlayer;

// Plays a wav or WAV file as waveaudio, a mid or MID file as a sequencer
// (notifying the window when it ends); 0 for any other extension, without
// stopping what plays, and for a slot the player does not have. The caller's
// file name is left as it is.
int MciPlayFile(HWND window, cMciPlayer* player, int slot, const char* fileName, DWORD position);
