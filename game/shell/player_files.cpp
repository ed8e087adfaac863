#include "game/shell/player_files.h"

#include "foundation/log.h"
#include "foundation/safe_save.h"
#include "foundation/saved_file.h"
#include "foundation/unread_files.h"

cGameWindowPos::cGameWindowPos() { RegisterFields(kDataVersion); }

void cGameWindowPos::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_nX);
  AddField(&m_nY);
  AddField(&m_nClientWidth);
  AddField(&m_nClientHeight);
  AddField(&m_bMaximized);
}

void cGameWindowPos::Set(int x, int y, int width, int height, int maximized) {
  m_nX = x;
  m_nY = y;
  m_nClientWidth = width;
  m_nClientHeight = height;
  m_bMaximized = maximized;
}

void cGameWindowPos::ClampTo(int windowWidth, int windowHeight, const std::vector<LayoutRect>& workAreas) {
  int x = m_nX, y = m_nY;
  PlaceOnWorkAreas(x, y, windowWidth, windowHeight, workAreas);
  m_nX = x;
  m_nY = y;
}

int LoadGameWindowPos(cGameWindowPos* pos, const char* path) {
  const int read = LoadSavedRecord(*pos, path);
  if (read == LOAD_FAILED) WriteReport("%s を読み込めませんでした。ウィンドウは標準の位置に置き、このファイルは変更しません。", path);
  if (read != LOAD_WHOLE && read != LOAD_DAMAGED) return 0;
  return 1;
}

int SaveGameWindowPos(cGameWindowPos& pos, const char* path) {
  // Kept by the program as it closes, not asked for: a file whose load failed
  // keeps what it holds for a start that reads it.
  return AutoSaveRecordFile(pos, path, RecordFileCheck<cGameWindowPos>) > 0 ? 1 : 0;
}

cBootData::cBootData() { SetDefault(); }

void cBootData::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_nDrawMode);
  AddField(&m_bNoBootDialog);
}

void cBootData::SetDefault() {
  Clear();
  m_nDrawMode = 1;
  m_bNoBootDialog = 0;
}

int SaveBootData(cBootData& boot, const char* path) {
  // The player's answer to the dialog, which holds all the file holds.
  return SaveRecordFileSafely(boot, path, RecordFileCheck<cBootData>);
}
