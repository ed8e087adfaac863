#include "editor/main/music_preview.h"

#include "datamodel/database.h"
#include "foundation/msgbox.h"
#include "media/bgm_base.h"
#include "media/midi_stream.h"

namespace {
// A MIDI file is taken even when no MIDI device opens for it (the stream
// has written its report line then): the author hears nothing.
bool SilentMidi() {
  if (g_Bgm.m_ChannelState.empty() || g_Bgm.m_ChannelState.At(0) != 2 || g_Bgm.m_Midi.empty()) return false;
  const cMidiStream* stream = g_Bgm.m_Midi.At(0);
  return !stream || !stream->IsOpen();
}
}  // namespace

int PlayMusicPreview(int index) {
  if (index <= 0 || index >= static_cast<int>(Database.m_Bgm.size())) return MUSIC_NONE;
  g_Bgm.SetFile(0, Database.m_Bgm.At(index).m_File.c_str());
  if (!g_Bgm.Play(0, 0, 1, 0, 1) || SilentMidi()) {
    g_Bgm.Stop();
    ErrorBox("読み込み失敗！");
    return MUSIC_FAILED;
  }
  return MUSIC_PLAYED;
}

void StopMusicPreview() { g_Bgm.Stop(); }
