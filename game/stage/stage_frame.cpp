// The layers of a stage frame that the scene draws itself: backgrounds with
// parallax and auto-scroll, the block layer, the picture instances, the
// padded shot sheets, and the stage's surfaces loaded on entry.
#include "game/stage/stage_frame.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/startup_mark.h"
#include "game/shell/game_globals.h"
#include "game/stage/distance_ranges.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "media/draw_base.h"

namespace {
constexpr int kW = 640, kH = 480;
constexpr int kMargin = 320;  // the world's border of 10 cells
constexpr int kMaxTiles = 1000;
constexpr uint32_t kBackColour = 16;
constexpr int kBlockRows = 16, kBlockColumns = 21;
constexpr int kShotSheetLeft = SYSSD_WORK, kShotSheetRight = SYSSD_WORK + 1;
constexpr int kShotColumns = 8, kShotRows = 30;

DDSURFACEDATA* BackSurface(int layer) { return &g_SysSD[SYSSD_BACK + layer]; }

// The layer's picture, or null when it has none to tile.
DDSURFACEDATA* LayerImage(int layer) {
  if (layer >= kBackLayers) return nullptr;
  DDSURFACEDATA* sd = BackSurface(layer);
  if (sd->nWidth <= 0 || sd->nHeight <= 0 || !DDHasSurface(sd)) return nullptr;
  return sd;
}

int Wrap(int v, int size) {
  v %= size;
  return v < 0 ? v + size : v;
}
}  // namespace

int BackgroundSourceOffset(double camera, double autoOffset, int autoScroll, double factor, int rounded) {
  if (autoScroll) return static_cast<int>(autoOffset + camera - kMargin);
  return static_cast<int>((static_cast<int>(rounded ? camera + 0.5 : camera) - kMargin) * factor);
}

void cStageScene::ScrollBackgrounds() {
  const int n = static_cast<int>(g_Stage.m_Backs.size());
  for (int i = 0; i < n; ++i) {
    cStageBack& b = g_Stage.m_Backs.At(i);
    const DDSURFACEDATA* image = LayerImage(i);
    if (b.m_AutoScrollX) {
      b.m_AutoPosX -= b.m_ScrollSpeedX;
      if (image) b.m_AutoPosX -= std::floor(b.m_AutoPosX / image->nWidth) * image->nWidth;
    }
    if (b.m_AutoScrollY) {
      b.m_AutoPosY -= b.m_ScrollSpeedY;
      if (image) b.m_AutoPosY -= std::floor(b.m_AutoPosY / image->nHeight) * image->nHeight;
    }
  }
}

void cStageScene::DrawBackgrounds(DDSURFACEDATA* target, int key) {
  int drawn = 0;
  const int n = static_cast<int>(g_Stage.m_Backs.size());
  for (int i = 0; i < n; ++i) {
    const cStageBack& b = g_Stage.m_Backs.At(i);
    if (!b.m_ShowAtStart || b.m_InFront != key) continue;
    if (b.m_UseColor) {
      DDFillRect(target, 0, 0, kW, kH, static_cast<uint32_t>(b.m_ColorNo));
      drawn = 1;
      continue;
    }
    DDSURFACEDATA* image = LayerImage(i);
    if (!image) continue;
    const int w = image->nWidth, h = image->nHeight;
    // The y axis has the same border as the x axis.
    const int sx = Wrap(BackgroundSourceOffset(m_ScrollX.m_dPos, b.m_AutoPosX, b.m_AutoScrollX, b.m_ScrollSpeedX, 1), w);
    const int sy = Wrap(BackgroundSourceOffset(m_ScrollY.m_dPos, b.m_AutoPosY, b.m_AutoScrollY, b.m_ScrollSpeedY, 0), h);
    int rows = 0;
    for (int y = -sy; y < kH && rows < kMaxTiles; y += h, ++rows) {
      int columns = 0;
      for (int x = -sx; x <= kW - 1 && columns < kMaxTiles; x += w, ++columns)
        DDBlt(target, x, y, w, h, image, 0, 0, 1);
    }
    drawn = 1;
  }
  if (key == 0 && !drawn) DDFillRect(target, 0, 0, kW, kH, kBackColour);
}

void cStageScene::DrawBlocks(DDSURFACEDATA* target, int front) {
  const int camX = static_cast<int>(m_ScrollX.m_dPos), camY = static_cast<int>(m_ScrollY.m_dPos);
  const int c0 = camX >> 5, r0 = camY >> 5;
  const int ox = camX & 31, oy = camY & 31;
  for (int row = 0; row < kBlockRows; ++row) {
    const int cy = r0 + row;
    if (cy < 0 || cy >= m_ScrollY.m_nCells) continue;
    for (int column = 0; column < kBlockColumns; ++column) {
      const int cx = c0 + column;
      if (cx < 0 || cx >= m_ScrollX.m_nCells) continue;
      const size_t index = static_cast<size_t>(cx) + (static_cast<size_t>(cy) << m_ScrollX.m_nShift);
      if (index >= g_BlockGrid.size()) continue;
      cBlockCell& cell = g_BlockGrid.At(static_cast<int>(index));
      if (cell.m_GraphicNo == 0 || cell.m_DrawInFront != front || cell.m_Transparent) continue;
      if (!cell.m_AppearConds.empty() && !CheckBlockCond(cell)) continue;
      cell.Draw(target, column * 32 - ox, row * 32 - oy);
    }
  }
}

void cStageScene::DrawPictures(DDSURFACEDATA* target, int front, int freeze) {
  int pos = 0;
  for (auto it = m_PictureList.begin(); it != m_PictureList.end();) {
    DDSURFACEDATA* surface = nullptr;
    if (static_cast<size_t>(pos) < g_PictureSurfaces.size()) surface = &g_PictureSurfaces.At(pos);
    const auto draw = StagePasses().lpfnDrawPicture;
    if (it->m_bFront != front || !draw || !draw(*it, target, surface, freeze)) {
      ++it;
      ++pos;
      continue;
    }
    it = m_PictureList.erase(it);
    if (surface) DDRemoveSurface(g_PictureSurfaces, g_PictureInfos, surface);
  }
}

void cStageScene::ClearPictures() {
  DDReleaseSurfaceList(g_PictureSurfaces);
  g_PictureSurfaces.clear();
  g_PictureInfos.clear();
  m_PictureList.clear();
}

void cStageScene::BuildShotSheets() {
  // Left-facing shots as drawn, right-facing from the mirrored record.
  const int sheets[2][2] = {{kShotSheetLeft, SYSSD_SHOT}, {kShotSheetRight, SYSSD_SHOT + 1}};
  for (const auto& s : sheets) {
    DDSURFACEDATA* sheet = &g_SysSD[s[0]];
    DDSURFACEDATA* shots = &g_SysSD[s[1]];
    DDFillSurface(sheet, 0);
    // One draw for the sheet's cells instead of one each: the cells do not
    // overlap, so the pixels are those of the single blits.
    DDBeginBatch(0);
    for (int column = 0; column < kShotColumns; ++column)
      for (int row = 0; row < kShotRows; ++row)
        DDBlt(sheet, 8 + 32 * column, 8 + 32 * row, 16, 16, shots, 16 * column, 16 * row, 0);
    DDEndBatch();
    sheet->bLost = 0;
  }
}

int ShotSheetsLost() { return g_SysSD[kShotSheetLeft].bLost || g_SysSD[kShotSheetRight].bLost; }

int EnterStageSurfaces(cStageScene& scene, int again) {
  // The backgrounds' pictures: a colour layer or a missing layer has none.
  std::vector<int> rows;
  for (int i = 0; i < kBackLayers; ++i) {
    DDSURFACEINFO& info = g_SysSDInfo[SYSSD_BACK + i];
    const cStageBack* b = static_cast<size_t>(i) < g_Stage.m_Backs.size() ? &g_Stage.m_Backs.At(i) : nullptr;
    const char* file = b && !b->m_UseColor ? b->m_Image.c_str() : "";
    memset(info.szFileName, 0, sizeof(info.szFileName));
    strncpy(info.szFileName, file, sizeof(info.szFileName) - 1);
    if (*file) rows.push_back(SYSSD_BACK + i);
    else DDReleaseSurface(BackSurface(i));
  }
  if (!again) {
    // Every system bitmap of stage play; the menu pages and the world map's
    // pictures are the other scenes'.
    for (int row = SYSSD_DEBUG; row <= SYSSD_CIRCLE_WORK; ++row) {
      const bool menus = row == SYSSD_TITLE || row == SYSSD_GAMEMODE || (row >= 52 && row <= SYSSD_WORLDBACK);
      if (!menus && (row < SYSSD_BACK || row >= SYSSD_WORK)) rows.push_back(row);
    }
  }
  if (!LoadSystemBitmaps(g_SysSD, rows.data(), static_cast<int>(rows.size()))) return 0;
  LinkSurfaceAliases();
  if (again) return 1;
  scene.LoadCharaSpBitmaps();
  scene.LoadSwordBitmaps();
  scene.LoadEffectBitmaps();
  MarkStartupStep("stage pictures");
  // Under Wine the sheets' batch, the first textured draw of a test play,
  // pays for building the renderer's pipeline: the bench shows it apart.
  scene.BuildShotSheets();
  MarkStartupStep("shot sheets");
  return 1;
}

void InstallFramePasses(cStagePasses& p) {
  p.lpfnEnterStage = EnterStageSurfaces;
  p.lpfnReloadStageImages = [] {
    if (g_lpStageScene && ShotSheetsLost()) g_lpStageScene->BuildShotSheets();
  };
  p.lpfnDrawBackgrounds = [](cStageScene& s, int key) { s.DrawBackgrounds(&BackBuffer, key); };
  p.lpfnDrawBlocks = [](cStageScene& s, int front) { s.DrawBlocks(&BackBuffer, front); };
  p.lpfnDrawDistanceRanges = [](cStageScene& s) { DrawDistanceRanges(s, &BackBuffer); };
  p.lpfnDrawScreenEffect = [](cStageScene& s, int freeze) { s.StepScreenEffect(freeze); };
  p.lpfnDrawStatus = [](cStageScene& s, int hud) {
    s.DrawStatusWindow(&BackBuffer);
    s.DrawTimeLimit(&BackBuffer, hud);
  };
  p.lpfnClearDisplaySurfaces = [] {
    if (!g_lpStageScene) return;
    // The message windows' pool went with the scene's windows.
    g_lpStageScene->ClearPictures();
  };
  p.lpfnBuildSightMask = [](cChara&) { BuildSightMask(&g_SightMaskSD, &g_SightCircleSD); };
}
