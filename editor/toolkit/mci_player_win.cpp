/*
 * Turns a file name into playing sound by sending command messages to MCI devices, one device per
 * slot. MciPlayFile picks the device type from the extension, has ChangeSound open the file in the
 * slot, then calls Play. The methods share the slot array and m_nCurrent, the slot last started,
 * which Stop uses to find its device and then sets to -1. A slot must be opened before it is
 * played, and Init must run before any of it has an effect.
 */
#include "editor/toolkit/mci_player.h"

#include <cstring>
#include <new>

#include "foundation/log.h"
#include "foundation/path.h"

cMciPlayer g_MciPlayer;

namespace {
MCIERROR SendMci(MCIDEVICEID id, UINT message, DWORD_PTR flags, void* parms) {
  return mciSendCommandA(id, message, flags, reinterpret_cast<DWORD_PTR>(parms));
}
}  // namespace

void cMciPlayer::Init() {
  m_bEnabled = true;
  m_nCurrent = -1;
}

bool cMciPlayer::Open(const char* deviceType, const char* const* fileNames) {
  if (!m_bEnabled) return true;
  // Leaves the array null and the count 0, so a failed allocation below still leaves a consistent,
  // empty player.
  CloseAll();
  int count = 0;
  while (fileNames && fileNames[count]) ++count;
  if (count) {
    m_lpSlots = new (std::nothrow) SLOT[count];
    if (!m_lpSlots) return false;
  }
  m_nSlotCount = count;
  for (int i = 0; i < count; ++i) {
    SLOT& s = m_lpSlots[i];
    s.strType = deviceType ? deviceType : "";
    s.strFile = fileNames[i];
    // MCI gets pointers into the slot's own strings, so both strings must be set before these are
    // taken.
    s.Parms.lpstrDeviceType = s.strType.c_str();
    s.Parms.lpstrElementName = s.strFile.c_str();
    // A failed open resets the slot to device id 0, which CloseSlot takes as nothing to close; the
    // loop goes on with the other files.
    if (SendMci(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, &s.Parms)) s = SLOT();
  }
  m_nCurrent = -1;
  return true;
}

void cMciPlayer::CloseSlot(int slot) {
  SLOT& s = m_lpSlots[slot];
  MCI_GENERIC_PARMS generic = {};
  if (s.Parms.wDeviceID) SendMci(s.Parms.wDeviceID, MCI_CLOSE, 0, &generic);
  s = SLOT();
}

void cMciPlayer::CloseAll() {
  if (!m_bEnabled) return;
  for (int i = 0; i < m_nSlotCount && m_lpSlots; ++i) CloseSlot(i);
  delete[] m_lpSlots;
  m_lpSlots = nullptr;
  m_nSlotCount = 0;
  m_nCurrent = -1;
}

void cMciPlayer::Close() {
  // Must come before the flag is cleared: CloseAll returns at once while disabled.
  CloseAll();
  m_bEnabled = false;
}

bool cMciPlayer::ChangeSound(int slot, const char* deviceType, const char* fileName) {
  if (!m_bEnabled) return true;
  if (!IsValidSlot(slot) || !deviceType || !fileName) return false;
  // Stop needs the device id still held in the slot, so it runs before any device is closed.
  Stop(0);
  if (strcmp(deviceType, "sequencer") == 0) {
    // A sequencer is the one MIDI device: every slot lets go of its device,
    // and none keeps the id of a closed one.
    for (int i = 0; i < m_nSlotCount; ++i) CloseSlot(i);
  } else if (m_lpSlots[slot].Parms.wDeviceID) {
    MCI_GENERIC_PARMS generic = {};
    if (SendMci(m_lpSlots[slot].Parms.wDeviceID, MCI_CLOSE, 0, &generic)) WriteLogF("MCI_CLOSE失敗！ %d", slot);
    m_lpSlots[slot] = SLOT();
  }
  SLOT& s = m_lpSlots[slot];
  s = SLOT();
  s.strType = deviceType;
  s.strFile = fileName;
  s.Parms.lpstrDeviceType = s.strType.c_str();
  s.Parms.lpstrElementName = s.strFile.c_str();
  if (SendMci(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, &s.Parms)) {
    WriteLogF("ChangeSound失敗！ %s", fileName);
    s = SLOT();
    return false;
  }
  return true;
}

void cMciPlayer::Play(HWND window, int slot, int notify, int fromCurrent, DWORD position) {
  if (!m_bEnabled || !IsValidSlot(slot)) return;
  if (m_nCurrent >= 0) Stop(0);
  MCI_PLAY_PARMS play = {};
  if (notify) play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
  if (!fromCurrent) play.dwFrom = position;
  // dwFrom counts only with MCI_FROM: notify 1 and fromCurrent 0 give MCI_NOTIFY | MCI_FROM,
  // starting at position.
  DWORD flags = (notify ? MCI_NOTIFY : 0) | (fromCurrent ? 0 : MCI_FROM);
  SendMci(m_lpSlots[slot].Parms.wDeviceID, MCI_PLAY, flags, &play);
  m_nCurrent = slot;
}

void cMciPlayer::Stop(int pause) {
  if (!m_bEnabled || !IsValidSlot(m_nCurrent)) {
    m_nCurrent = -1;
    return;
  }
  MCIDEVICEID id = m_lpSlots[m_nCurrent].Parms.wDeviceID;
  // The devices refuse these commands without a parameter block.
  MCI_GENERIC_PARMS generic = {};
  if (!pause) {
    MCIERROR mr = SendMci(id, MCI_STOP, 0, &generic);
    if (mr)
      WriteLogF("Stop失敗！ mr = %8x stop =%d", static_cast<unsigned>(mr), m_nCurrent);
    else
      WriteLogF("Stop成功！ mr = %8x stop =%d", 0u, m_nCurrent);
    MCI_SEEK_PARMS seek = {};
    mr = SendMci(id, MCI_SEEK, MCI_SEEK_TO_START, &seek);
    if (mr) WriteLogF("Seek失敗！ mr = %8x stop =%d", static_cast<unsigned>(mr), m_nCurrent);
  } else {
    SendMci(id, MCI_PAUSE, 0, &generic);
  }
  // Cleared after a pause too, so a following Play with fromCurrent set sends no stop and rewind
  // and goes on from where the device stands.
  m_nCurrent = -1;
}

int MciPlayFile(HWND window, cMciPlayer* player, int slot, const char* fileName, DWORD position) {
  if (!player || !player->m_bEnabled) return 1;
  if (!player->IsValidSlot(slot) || !fileName) return 0;
  std::string extension;
  if (!GetExtension(extension, fileName)) return 0;
  // Only these two spellings match; "Mid" falls through to the final return 0.
  if (extension == "mid" || extension == "MID") {
    // The sequencer opens the file by its lower-case name; the caller's
    // text stays as it was.
    std::string midi;
    ChangeExtension(midi, fileName, "mid");
    if (!player->ChangeSound(slot, "sequencer", midi.c_str())) return 0;
    player->Play(window, slot, 1, 0, position);
    return 1;
  }
  if (extension == "wav" || extension == "WAV") {
    if (!player->ChangeSound(slot, "waveaudio", fileName)) return 0;
    player->Play(window, slot, 0, 0, position);
    return 1;
  }
  return 0;
}
