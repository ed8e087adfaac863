#include "game/shell/player_files.h"

#include "foundation/safe_save.h"
#include "foundation/saved_file.h"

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
  if (read != LOAD_WHOLE && read != LOAD_DAMAGED) return 0;
  return 1;
}

int SaveGameWindowPos(cGameWindowPos& pos, const char* path) {
  return SaveRecordFileSafely(pos, path, RecordFileCheck<cGameWindowPos>);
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

int SaveBootData(cBootData& boot, const char* path) { return SaveRecordFileSafely(boot, path, RecordFileCheck<cBootData>); }
