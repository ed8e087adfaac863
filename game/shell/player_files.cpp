#include "game/shell/player_files.h"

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

void cGameWindowPos::ClampTo(int maxX, int maxY) {
  if (m_nX < 0) m_nX = 0;
  if (m_nX > maxX) m_nX = maxX;
  if (m_nY < 0) m_nY = 0;
  if (m_nY > maxY) m_nY = maxY;
}

int LoadGameWindowPos(cGameWindowPos* pos, const char* path, int maxX, int maxY) {
  if (!pos->LoadFile(path)) return 0;
  pos->ClampTo(maxX, maxY);
  return 1;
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

cOptionData::cOptionData() { SetDefault(); }

void cOptionData::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_nMenuColor);
  AddField(&m_bBgm);
  AddField(&m_nSeLevel);
  AddField(&m_nRankingEntryKind);
  AddStringField(&m_strRankingName);
}

void cOptionData::SetDefault() {
  Clear();
  m_bBgm = 1;
  m_nSeLevel = 7;
  m_strRankingName = "aaa";
}

const int32_t SeVolumeTable[kSeLevelCount] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};

int32_t SeVolumeForLevel(int level) {
  if (level < 0) level = 0;
  if (level >= kSeLevelCount) level = kSeLevelCount - 1;
  return SeVolumeTable[level];
}
