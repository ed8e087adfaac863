#pragma once
// A music channel watched by a test: the watch stands in the channel's place
// and passes every call on to the player it took the place of, keeping the
// frames that player had written when each play began (0: the piece played
// from its start, as a restart has it). Whether music started again is then
// known from what was asked of the player, not from how much of the piece a
// busy machine let it play before the test looked.
#include <cstdint>
#include <vector>

#include "media/bgm_base.h"
#include "media/vox.h"

namespace testing_util {

class cVoxWatch final : public IVoxPlayer {
 public:
  cVoxWatch(cVox& vox, int channel) : m_Vox(vox), m_nChannel(channel), m_lpPlayer(vox.Player(channel)) {
    if (m_lpPlayer) m_Vox.m_lplpPlayer[m_nChannel] = this;
  }
  ~cVoxWatch() {
    if (m_lpPlayer && m_Vox.Player(m_nChannel) == this) m_Vox.m_lplpPlayer[m_nChannel] = m_lpPlayer;
  }
  cVoxWatch(const cVoxWatch&) = delete;
  cVoxWatch& operator=(const cVoxWatch&) = delete;

  // The watched player; null when the channel had none or has gone.
  IVoxPlayer* Player() const { return m_lpPlayer; }
  // The frames written when each play began, in order.
  std::vector<uint32_t> m_FramesAtPlay;

  int32_t VOXAPI Open(const char* lpszPath) override { return m_lpPlayer->Open(lpszPath); }
  void VOXAPI Play() override {
    m_FramesAtPlay.push_back(m_lpPlayer->GetFramesWritten());
    m_lpPlayer->Play();
  }
  void VOXAPI Stop() override { m_lpPlayer->Stop(); }
  void VOXAPI Reset() override { m_lpPlayer->Reset(); }
  void VOXAPI SetLoop(int32_t nCount) override { m_lpPlayer->SetLoop(nCount); }
  int32_t VOXAPI IsPlaying() override { return m_lpPlayer->IsPlaying(); }
  int32_t VOXAPI GetLoopsDone() override { return m_lpPlayer->GetLoopsDone(); }
  uint32_t VOXAPI GetFramesWritten() override { return m_lpPlayer->GetFramesWritten(); }
  void VOXAPI SetVolume(int32_t nVolume) override { m_lpPlayer->SetVolume(nVolume); }
  // The channel's player goes with its channel; the watch stays with the test.
  void VOXAPI Destroy() override {
    m_lpPlayer->Destroy();
    m_lpPlayer = nullptr;
  }

 private:
  cVox& m_Vox;
  int m_nChannel;
  IVoxPlayer* m_lpPlayer;
};

}  // namespace testing_util
