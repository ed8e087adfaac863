// One busy stage frame drawn by the stage scene on each back end in a window
// (two background layers, 21 x 16 blocks, the hero and 300 characters, 500
// shots, the status window and the time), against the bare layer calls that
// draw the same sprites in the same run. Prints milliseconds per frame and
// the ratio. Characters and shots are drawn by stand-ins here (one cell
// each), so the figure is the frame's own cost around them.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/bench_util.h"
#include "datamodel/system_data.h"
#include "game/shell/game_globals.h"
#include "game/stage/stage_frame.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"
#include "media/dd_fx_base.h"
#include "media/draw.h"
#include "media/font.h"
#include "tools/testing/screen_shot.h"

namespace {

constexpr int kCharas = 300;
constexpr int kShots = 500;
constexpr int kFrames = 20;
constexpr int kRuns = 7;

struct cSprite {
  int x, y, w, h, row;
  DDSURFACEDATA* sheet;
};
std::vector<cSprite> s_Sprites;  // what the stand-ins drew in the last frame
int s_bRecord = 0;

void Put(DDSURFACEDATA* sheet, int x, int y, int w, int h, int sy) {
  DDBlt(&BackBuffer, x, y, w, h, sheet, 0, sy, 1);
  if (s_bRecord) s_Sprites.push_back({x, y, w, h, sy, sheet});
}

int ShotX(int i) { return (i * 37) % (640 - 16); }
int ShotY(int i) { return 24 + (i * 53) % (480 - 40); }

cStage BusyStage() {
  cStage s = MakeStage(40, 30, 2, 2);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      cEdBlock b;
      b.m_GraphicNo = static_cast<int16_t>(1 + (x + y) % 44);
      b.m_X = static_cast<int16_t>(x);
      b.m_Y = static_cast<int16_t>(y);
      s.m_BlockGrid.push_back(b);
    }
  for (int i = 0; i < kCharas; ++i) PlaceEnemy(s, 1 + i % 19, 1 + i / 19);
  s.m_Backs.assign(2, cStageBack());
  s.m_Backs.At(0).m_Image = "bmp\\back\\Sky.bmp";
  s.m_Backs.At(0).m_ScrollSpeedX = 0.5;
  s.m_Backs.At(1).m_Image = "bmp\\back\\Hills.bmp";
  s.m_Backs.At(1).m_AutoScrollX = 1;
  s.m_Backs.At(1).m_ScrollSpeedX = 1.5;
  s.m_UseTimeLimit = 1;
  return s;
}

// Milliseconds per frame of each: the best of kRuns runs of kFrames frames,
// the two taking turns so that a busy machine slows both alike.
void PerFrame(const std::function<void()>& a, const std::function<void()>& b, double& msA, double& msB) {
  a();
  b();
  msA = msB = 1e300;
  for (int r = 0; r < kRuns; ++r) {
    msA = std::min(msA, BestMs(1, [&] {
                     for (int f = 0; f < kFrames; ++f) a();
                   }) / kFrames);
    msB = std::min(msB, BestMs(1, [&] {
                     for (int f = 0; f < kFrames; ++f) b();
                   }) / kFrames);
  }
}

// The same pictures through the layer alone: backgrounds, blocks, sprites,
// the status window and the time, at the places the scene drew them.
void BareFrame(cStageScene& scene) {
  for (int layer = 0; layer < 2; ++layer) {
    const cStageBack& b = g_Stage.m_Backs.At(layer);
    DDSURFACEDATA* image = &g_SysSD[SYSSD_BACK + layer];
    const int w = image->nWidth, h = image->nHeight;
    const int sx = (BackgroundSourceOffset(scene.m_ScrollX.m_dPos, b.m_AutoPosX, b.m_AutoScrollX, b.m_ScrollSpeedX, 1) %
                        w + w) % w;
    const int sy = (BackgroundSourceOffset(scene.m_ScrollY.m_dPos, 0, 0, b.m_ScrollSpeedY, 0) % h + h) % h;
    for (int y = -sy; y < 480; y += h)
      for (int x = -sx; x < 640; x += w) DDBlt(&BackBuffer, x, y, w, h, image, 0, 0, 1);
  }
  const int camX = static_cast<int>(scene.m_ScrollX.m_dPos), camY = static_cast<int>(scene.m_ScrollY.m_dPos);
  for (int row = 0; row < 16; ++row)
    for (int column = 0; column < 21; ++column) {
      const int n = 1 + ((camX >> 5) - 10 + column + (camY >> 5) - 10 + row) % 44;
      DDBlt(&BackBuffer, column * 32 - (camX & 31), row * 32 - (camY & 31), 32, 32, &g_SysSD[SYSSD_BLOCK],
            n / 15 * 32, n % 15 * 32, 1);
    }
  for (const cSprite& s : s_Sprites)
    if (s.w == 32) DDBlt(&BackBuffer, s.x, s.y, s.w, s.h, s.sheet, 0, s.row, 1);
  DDBeginBatch(0);
  for (const cSprite& s : s_Sprites)
    if (s.w == 16) DDBlt(&BackBuffer, s.x, s.y, s.w, s.h, s.sheet, 0, s.row, 1);
  DDEndBatch();
  DDBlt(&BackBuffer, 0, 0, 640, 20, &g_SysSD[SYSSD_STATUSWINDOW], 0, 0, 1);
  for (int i = 0; i < 5; ++i) DDBlt(&BackBuffer, 20 + 120 * i, 3, 16, 16, &g_SysSD[49], 16 * i, 32, 1);
  for (int i : {0, 1, 4}) g_Fonts[1].DrawF(&BackBuffer, 36 + 120 * i, 3, "%d", 0);
  for (int i : {2, 3}) {
    DDBlt(&BackBuffer, 36 + 120 * i, 3, 50, 16, &g_SysSD[49], 0, 128, 1);
    DDBlt(&BackBuffer, 36 + 120 * i, 3, 50, 16, &g_SysSD[49], 0, 144, 1);
    g_Fonts[0].DrawF(&BackBuffer, 36 + 120 * i, 6, "%d", 10);
  }
  DDDrawNumber(&BackBuffer, 272, 24, 32, 32, &g_SysSD[51], 0, 160, 1, 200, 3, 0);
}

void RunBackEnd(HWND hWnd, int bUseD3D) {
  const char* name = bUseD3D ? "Direct3D" : "DirectDraw";
  ResetPlayGlobals();
  if (!testing_util::StartScreen(bUseD3D, hWnd)) {
    printf("%s: the layer did not start\n", name);
    DDEnd();
    return;
  }
  SetDefaultFontInfo(g_FontInfo);
  CreateFonts(g_Fonts, g_FontInfo, kFontCount);
  g_SystemData.m_StatusItems.assign(kStatusItemCount, cStatusItem());
  for (cStatusItem& it : g_SystemData.m_StatusItems) {
    it.m_Show = it.m_ShowSymbol = it.m_ShowNumber = 1;
    it.m_Digits = 6;
  }
  {
    cStageScene scene;
    g_lpStageScene = &scene;
    cStagePasses p;
    InstallFramePasses(p);
    p.lpfnDrawHero = [](cHero& h, int) {
      h.CalcScreenRect();
      Put(&g_SysSD[SYSSD_CHARACTER], h.m_rcImage.left, h.m_rcImage.top, 32, 32, 32);
    };
    p.lpfnDrawChara = [](cStageChara& c, int) {
      c.CalcScreenRect();
      Put(&g_SysSD[SYSSD_CHARACTER], c.m_rcImage.left, c.m_rcImage.top, 32, 32, 96);
      return 0;
    };
    p.lpfnDrawShot = [](cShot& s, int) { Put(&g_SysSD[SYSSD_SHOT], ShotX(s.m_nSerial), ShotY(s.m_nSerial), 16, 16, 0); };
    SetStagePasses(p);
    UseStage(BusyStage());
    if (!EnterStageSurfaces(scene, 0)) printf("%s: the stage's pictures did not load\n", name);
    scene.SetStage(0, 1);
    scene.m_nStep = 2;
    for (int i = 0; i < kShots; ++i) {
      cShot shot;
      shot.m_bOnScreen = 1;
      shot.m_nSerial = i;
      scene.m_ShotList.push_back(shot);
    }
    s_bRecord = 1;
    s_Sprites.clear();
    scene.Draw(1, 0, 1, 0);
    s_bRecord = 0;
    int charas = 0, shots = 0;
    for (const cSprite& s : s_Sprites) (s.w == 32 ? charas : shots) += 1;

    double framed = 0, bare = 0;
    PerFrame(
        [&] {
          scene.Draw(1, 0, 1, 0);
          DDFlip(0, 0, nullptr);
        },
        [&] {
          BareFrame(scene);
          DDFlip(0, 0, nullptr);
        },
        framed, bare);
    printf("%s: %d characters, %d shots, 336 blocks, 2 backgrounds, status and time\n", name, charas, shots);
    printf("%s: stage frame %.3f ms, bare layer calls %.3f ms, ratio %.2f (goal <= 1.30)\n", name, framed, bare,
           bare > 0 ? framed / bare : 0.0);
    g_lpStageScene = nullptr;
  }
  SetStagePasses(cStagePasses());
  for (cFont& f : g_Fonts) f.Release();
  testing_util::EndScreen();
}

}  // namespace

int main() {
  SetCurrentDirectoryA(TESSALY_PROJECT_DIR);
  HWND hWnd = testing_util::CreateScreenWindow("TessalyFrameBench");
  RunBackEnd(hWnd, 1);
  RunBackEnd(hWnd, 0);
  DestroyWindow(hWnd);
  return 0;
}
