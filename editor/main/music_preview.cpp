/*
 * Turns a database music index into a playing preview, with the outcome as return value.
 */
#include "editor/main/music_preview.h"

#include "datamodel/database.h"
#include "foundation/msgbox.h"
#include "media/bgm_base.h"

int PlayMusicPreview(int index) {
  // An empty table refuses every index here.
  if (index <= 0 || index >= static_cast<int>(Database.m_Bgm.size())) return MUSIC_NONE;
  g_Bgm.SetFile(0, Database.m_Bgm.At(index).m_File.c_str());
  if (!g_Bgm.Play(0, 0, 1, 0, 1)) {
    ErrorBox("読み込み失敗！");
    return MUSIC_FAILED;
  }
  return MUSIC_PLAYED;
}

void StopMusicPreview() { g_Bgm.Stop(); }
