// The range display of distance conditions on each back end in a window: one
// character's horizontal range, and circles of several radii. DirectDraw
// draws a circle wider than 64 on a 129 x 129 work surface and scales it up;
// the figures set that against drawing the same circle point by point (the
// work surface taken away). Prints microseconds per range.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "bench/bench_util.h"
#include "game/shell/game_globals.h"
#include "game/stage/distance_ranges.h"
#include "game/stage/stage_frame.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"
#include "media/draw.h"
#include "tools/testing/screen_shot.h"

namespace {

constexpr int kDraws = 200;
constexpr int kRuns = 5;

cCond Range(int direction, int halfCells) {
  cCond c;
  c.m_Kind = 7;
  c.m_Direction = static_cast<int8_t>(direction);
  c.m_Value = halfCells;
  c.m_LeftKind = 1;
  c.m_RightKind = c.m_RightObject = 1;
  return c;
}

// Microseconds per range: the best of kRuns runs of kDraws draws, each run
// ending with the frame shown so that the drawing has really been done.
double PerRange(cChara& chara, const cCond& cond) {
  const double ms = BestMs(kRuns, [&] {
    for (int i = 0; i < kDraws; ++i) DrawDistanceRange(&BackBuffer, chara, cond, i & 31);
    DDFlip(0, 0, nullptr);
  });
  return ms * 1000.0 / kDraws;
}

void RunBackEnd(HWND hWnd, int bUseD3D) {
  const char* name = bUseD3D ? "Direct3D" : "DirectDraw";
  ResetPlayGlobals();
  if (!testing_util::StartScreen(bUseD3D, hWnd)) {
    printf("%s: the layer did not start\n", name);
    DDEnd();
    return;
  }
  {
    cStageScene scene;
    g_lpStageScene = &scene;
    cStagePasses p;
    InstallFramePasses(p);
    SetStagePasses(p);
    cStage s = MakeStage(40, 15, 4, 12);
    PlaceEnemy(s, 10, 7);
    UseStage(s);
    if (!EnterStageSurfaces(scene, 0)) printf("%s: the stage's pictures did not load\n", name);
    scene.SetStage(0, 1);
    cStageChara& chara = g_CharaList.front();
    chara.m_bActive = 1;
    printf("%s: horizontal range %.1f us\n", name, PerRange(chara, Range(0, 3)));
    for (int halfCells : {3, 10, 20, 40}) {
      const double scaled = PerRange(chara, Range(6, halfCells));
      if (bUseD3D) {
        printf("%s: circle of radius %d %.1f us\n", name, halfCells * 16, scaled);
        continue;
      }
      // The same circle point by point: without the work surface.
      DDSURFACEDATA kept = g_SysSD[SYSSD_CIRCLE_WORK];
      memset(&g_SysSD[SYSSD_CIRCLE_WORK], 0, sizeof(DDSURFACEDATA));
      const double direct = PerRange(chara, Range(6, halfCells));
      g_SysSD[SYSSD_CIRCLE_WORK] = kept;
      printf("%s: circle of radius %d %.1f us as drawn, %.1f us point by point\n", name, halfCells * 16, scaled,
             direct);
    }
    g_lpStageScene = nullptr;
  }
  SetStagePasses(cStagePasses());
  testing_util::EndScreen();
}

}  // namespace

int main() {
  SetCurrentDirectoryA(TESSALY_PROJECT_DIR);
  HWND hWnd = testing_util::CreateScreenWindow("TessalyRangeBench");
  RunBackEnd(hWnd, 1);
  RunBackEnd(hWnd, 0);
  DestroyWindow(hWnd);
  return 0;
}
