/*
 * Builds small stages in memory, 32 pixels to a cell, and writes them to disk. MakeStage puts the
 * hero first in m_CharaGrid, and PlaceEnemy appends behind it.
 */
#include "game/stage/tests/stage_build.h"

#include "foundation/record.h"

cStage MakeStage(int w, int h, int hx, int hy) {
  cStage s;
  s.m_BlockGrid.clear();
  s.m_CharaGrid.clear();
  s.m_ItemGrid.clear();
  s.m_Width = w;
  s.m_Height = h;
  s.m_PixelWidth = w * 32;
  s.m_PixelHeight = h * 32;
  s.m_Gravity = 0;
  s.m_HitLevel = 1;
  s.SetHitLevel(1);
  s.m_RankItems.assign(kRankItemCount, 0);
  s.m_AutoVanish.resize(5);
  cEdChara hero;
  hero.m_GraphicNo = 1;
  hero.m_Operator = 0;
  hero.m_X = static_cast<int16_t>(hx);
  hero.m_Y = static_cast<int16_t>(hy);
  hero.m_ItemOrdinal = -1;
  s.m_CharaGrid.push_back(hero);
  return s;
}

cEdChara& PlaceEnemy(cStage& stage, int x, int y) {
  cEdChara c;
  c.m_GraphicNo = 2;
  c.m_Operator = 1;
  c.m_X = static_cast<int16_t>(x);
  c.m_Y = static_cast<int16_t>(y);
  c.m_ItemOrdinal = -1;
  stage.m_CharaGrid.push_back(c);
  // Refers to the stage's own element, so edits through it change the stage.
  return stage.m_CharaGrid.back();
}

int WriteStageFile(cStage& stage, const std::string& path, uint32_t version) {
  const uint32_t saved = g_dwDataVersion;
  g_dwDataVersion = version;
  FILE* fp = CreateDataFile(path.c_str());
  // Put back before the null check, so a failed open also leaves the global as it was.
  g_dwDataVersion = saved;
  if (!fp) return 0;
  stage.SaveForPlay(fp);
  fclose(fp);
  return 1;
}
