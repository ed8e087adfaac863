// The 14 screen-effect handlers: each takes the finished frame into a work
// surface, clears the back buffer to the background colour and draws the
// copy back transformed; unless frozen it also steps the value.
#include <algorithm>
#include <cmath>

#include "datamodel/database.h"
#include "game/stage/scr_effect.h"
#include "game/stage/stage_scene.h"
#include "media/dd_fx_base.h"
#include "media/draw_base.h"

namespace {
// Draws the running screen effect over the finished frame and advances it. StepScreenEffect picks
// a handler by the entry's kind; the handler draws from the state in m_ScrEffect, then steps that
// state unless frozen. A handler's 1 ends the effect, while a repeat or a ping-pong turn restarts
// inside Step and answers 0. Stepping comes last, because a restart overwrites the whole running
// state, including the counters the handlers keep in m_nA and m_nB.
constexpr int kW = 640, kH = 480;
constexpr uint32_t kBackColour = 16;
constexpr int kWork1 = SYSSD_WORK + 2;       // 65: full-screen work surface
constexpr int kWork2 = SYSSD_WORK + 3;       // 66: the second one
constexpr int kEffectWork = SYSSD_WORK + 4;  // 67: the effect work surface

cScrEffectRun& Run(cStageScene& scene) { return scene.m_ScrEffect; }
DDSURFACEDATA* Work(int row) { return &g_SysSD[row]; }

// The frame into a work surface and the back buffer cleared.
DDSURFACEDATA* TakeFrame(int row, int fill = 1) {
  // The copy must come before the fill, which wipes the back buffer. Callers pass fill 0 when they
  // cover or clear the exposed area themselves.
  DDSURFACEDATA* work = Work(row);
  DDBlt(work, 0, 0, kW, kH, &BackBuffer, 0, 0, 0);
  if (fill) DDFillRect(&BackBuffer, 0, 0, kW, kH, kBackColour);
  return work;
}

// Draws with the opaque copy: the frame's own transparent pixels stay.
template <class F>
void Opaque(F draw) {
  DDSetAlphaOp(1);
  draw();
  DDResetAlphaOp();
}

// Runs the value from parameter 2 to parameter 3. Step takes the direction from their order, so
// m_dStep is a positive size: 0 to 640 over 10 tenths gives 640 / 60, about 10.7 a frame.
int StepFromTo(cScrEffectRun& r, int frozen) {
  if (frozen) return 0;
  return r.Step(r.Param(2), r.Param(3), r.m_dStep);
}
// Here the value is elapsed time in tenths, growing by 1/6 a frame. Step finishes once its whole
// part exceeds m_nTime.
int StepOverTime(cScrEffectRun& r, int frozen) {
  if (frozen) return 0;
  return r.Step(0, r.m_nTime, r.m_dStep);
}

int V(const cScrEffectRun& r) { return static_cast<int>(r.m_dValue); }
// Rounds up so that b stripes cover all of a: 640 in 3 gives 214, where 213 would leave a pixel
// over.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// The first hero's centre on the screen.
void HeroCentre(int& cx, int& cy) {
  // Without a hero the effects centre on the middle of the screen.
  cx = kW / 2;
  cy = kH / 2;
  if (Player.empty()) return;
  const cHero& h = Player.At(P1);
  cx = h.ImageCentreX();
  cy = h.ImageCentreY();
}
// Distance from c to the farther screen edge: with half 320, c = 100 gives 540 and c = 400 gives
// 400.
int FarHalf(int c, int half) { return c >= half ? c : 2 * half - c; }

// Answers 0 every time, so an entry of this kind keeps running until another start replaces or
// stops it.
int FxNone(cStageScene&, int) {
  if (DDIsDirect3D() && DDIsVirtualBackBuffer()) DDSetVirtualBackBuffer(0);
  return 0;
}

int FxMove(cStageScene& scene, int frozen) {
  cScrEffectRun& r = Run(scene);
  DDSURFACEDATA* work = TakeFrame(kWork1);
  Opaque([&] { DDBlt(&BackBuffer, r.m_nA, r.m_nB, kW, kH, work, 0, 0, 0); });
  if (frozen) return 0;
  const double t = r.m_nTime > 0 ? r.m_nTime : 1;
  // The position worked out here is drawn next frame; the first frame uses the start that
  // PrecomputeScrEffect stored. From x 0 to 640 over 10 tenths, value 5 gives 320.
  r.m_nA = static_cast<int>((r.Param(4) - r.Param(2)) / t * r.m_dValue + r.Param(2));
  r.m_nB = static_cast<int>((r.Param(5) - r.Param(3)) / t * r.m_dValue + r.Param(3));
  return StepOverTime(r, frozen);
}

// One frame of a shake: back and forth across the amplitude "count" times
// within the time.
void ShakeStep(cScrEffectRun& r) {
  const double amp = r.Param(2);
  const double t = r.m_nTime > 0 ? r.m_nTime : 1;
  // One full swing covers four amplitudes. With amplitude 10, count 3 and 10 tenths, c is 10 * 3 *
  // 4 / 60 = 2 pixels a frame, so a swing of 40 pixels takes 20 frames and three fit in 60.
  const double c = amp * r.Param(3) * 4 / (t * 6);
  if (r.m_nA) {
    r.m_dOffset -= c;
    // Clamping at the amplitude before turning keeps the overshoot of a step from adding up.
    if (r.m_dOffset <= -amp) {
      r.m_dOffset = -amp;
      r.m_nA = 0;
    }
  } else {
    r.m_dOffset += c;
    if (r.m_dOffset >= amp) {
      r.m_dOffset = amp;
      r.m_nA = 1;
    }
  }
}

int FxShakeX(cStageScene& scene, int frozen) {
  cScrEffectRun& r = Run(scene);
  DDSURFACEDATA* work = TakeFrame(kWork1, 0);
  const int off = static_cast<int>(r.m_dOffset);
  // Only the strip the shifted picture uncovers is filled, one pixel wider than the gap: at off =
  // 5 it is 6 wide, and the copy then covers the overlap.
  if (off > 0) DDFillRect(&BackBuffer, 0, 0, off + 1, kH, kBackColour);
  if (off < 0) DDFillRect(&BackBuffer, off + kW, 0, 1 - off, kH, kBackColour);
  Opaque([&] { DDBlt(&BackBuffer, off, 0, kW, kH, work, 0, 0, 0); });
  if (frozen) return 0;
  ShakeStep(r);
  return StepOverTime(r, frozen);
}

int FxShakeY(cStageScene& scene, int frozen) {
  cScrEffectRun& r = Run(scene);
  DDSURFACEDATA* work = TakeFrame(kWork1);
  Opaque([&] { DDBlt(&BackBuffer, 0, static_cast<int>(r.m_dOffset), kW, kH, work, 0, 0, 0); });
  if (frozen) return 0;
  ShakeStep(r);
  return StepOverTime(r, frozen);
}

int Split(cStageScene& scene, int frozen, int columns) {
  cScrEffectRun& r = Run(scene);
  DDSURFACEDATA* work = TakeFrame(kWork1);
  // Parameter 4 is the number of stripes; at least 1 is used.
  const int stripe = CeilDiv(columns ? kW : kH, std::max(1, r.Param(4)));
  Opaque([&] { DDBltSplit(&BackBuffer, 0, 0, kW, kH, stripe, V(r), work, 0, 0, 0, columns); });
  return StepFromTo(r, frozen);
}
int FxSplitX(cStageScene& scene, int frozen) { return Split(scene, frozen, 0); }
int FxSplitY(cStageScene& scene, int frozen) { return Split(scene, frozen, 1); }

int Wave(cStageScene& scene, int frozen, int columns) {
  cScrEffectRun& r = Run(scene);
  DDSURFACEDATA* work = TakeFrame(kWork1);
  Opaque([&] {
    DDBltWave(&BackBuffer, 0, 0, kW, kH, r.Param(4), r.m_dValue, r.m_nA, r.Param(5), work, 0, 0, 0, columns);
  });
  if (frozen) return 0;
  // The phase moves before the step, so that a restart inside Step leaves it at 0.
  if (++r.m_nA >= 360) r.m_nA = 0;
  return StepFromTo(r, frozen);
}
int FxWaveX(cStageScene& scene, int frozen) { return Wave(scene, frozen, 0); }
int FxWaveY(cStageScene& scene, int frozen) { return Wave(scene, frozen, 1); }

int FxBlink(cStageScene& scene, int frozen) {
  cScrEffectRun& r = Run(scene);
  // The backgrounds again over the frame hide every object.
  if (!r.m_nB) {
    scene.DrawBackgrounds(&BackBuffer, 0);
    scene.DrawBackgrounds(&BackBuffer, 1);
  }
  // The switch follows the drawing and takes effect next frame. With parameter 2 at 10, objects
  // are hidden in frames 1 to 11, shown in 12 to 21, then alternate every 10 frames.
  if (r.m_nA >= r.Param(2)) {
    r.m_nA = 0;
    r.m_nB = !r.m_nB;
  }
  if (frozen) return 0;
  ++r.m_nA;
  return StepOverTime(r, frozen);
}

int FxRotate(cStageScene& scene, int frozen) {
  cScrEffectRun& r = Run(scene);
  DDSURFACEDATA* work = TakeFrame(kWork2);
  Opaque([&] { DDBltRotate(&BackBuffer, kW / 2, kH / 2, kW, kH, kW / 2, kH / 2, V(r), work, 0, 0, 0); });
  return StepFromTo(r, frozen);
}

int FxCircle(cStageScene& scene, int frozen) {
  cScrEffectRun& r = Run(scene);
  int cx, cy;
  HeroCentre(cx, cy);
  DDSURFACEDATA* work = TakeFrame(kWork1);
  Opaque([&] {
    // The half extents reach the farther edges, so an off-centre hero still gets a shape spanning
    // the screen. Source and target centres are equal, which keeps the picture in place.
    DDBltCircle(&BackBuffer, cx, cy, FarHalf(cx, kW / 2), FarHalf(cy, kH / 2), V(r), std::max(1, r.Param(4)), work,
                cx, cy, 0);
  });
  return StepFromTo(r, frozen);
}

int FxZoom(cStageScene& scene, int frozen) {
  cScrEffectRun& r = Run(scene);
  // The value is the width in pixels that the whole frame is scaled to: 1280 doubles it, 320
  // halves it.
  const double f = r.m_dValue / kW;
  if (f >= 1) {
    DDSURFACEDATA* work = TakeFrame(kEffectWork, 0);
    int cx, cy;
    HeroCentre(cx, cy);
    const int sw = static_cast<int>(kW / f), sh = static_cast<int>(kH / f);
    // The source window follows the hero but stays inside the frame. At f = 2 it is 320 by 240,
    // and a hero at x = 100 gives -60, clamped to 0. As f >= 1, the upper bounds cannot be
    // negative.
    const int sx = std::clamp(cx - sw / 2, 0, kW - sw), sy = std::clamp(cy - sh / 2, 0, kH - sh);
    Opaque([&] { DDBltEx(&BackBuffer, 0, 0, kW, kH, work, sx, sy, sw, sh, 0); });
  } else {
    DDSURFACEDATA* work = TakeFrame(kEffectWork);
    const int w = static_cast<int>(kW * f), h = static_cast<int>(kH * f);
    // A size that truncates to 0 draws nothing and leaves the background colour.
    if (w > 0 && h > 0) Opaque([&] { DDBltEx(&BackBuffer, (kW - w) / 2, (kH - h) / 2, w, h, work, 0, 0, kW, kH, 0); });
  }
  return StepFromTo(r, frozen);
}

int FxLens(cStageScene& scene, int frozen) {
  cScrEffectRun& r = Run(scene);
  int ex, ey;
  HeroCentre(ex, ey);
  ex += r.Param(4);
  ey += r.Param(5);
  // The root of 2 times the larger edge distance reaches even the farthest corner: a centre of
  // 320, 240 gives 452.
  const int radius = static_cast<int>(std::sqrt(2.0) * std::max(FarHalf(ex, kW / 2), FarHalf(ey, kH / 2)));
  const int clear = (g_nBpp == 16 ? 4 : 2) * radius;
  // This has to precede TakeFrame, which puts the frame into the same surface.
  DDFillRect(Work(kWork2), 0, 0, std::min(clear, kW), std::min(clear, kH), 0);
  DDSURFACEDATA* work = TakeFrame(kWork2);
  Opaque([&] { DDBltLens(&BackBuffer, ex, ey, radius, V(r), work, ex, ey, 0, 0); });
  return StepFromTo(r, frozen);
}

int FxMosaic(cStageScene& scene, int frozen) {
  cScrEffectRun& r = Run(scene);
  DDSURFACEDATA* work = TakeFrame(kWork2);
  Opaque([&] { DDBltMosaic(&BackBuffer, 0, 0, kW, kH, std::max(1, V(r)), work, 0, 0, 0); });
  return StepFromTo(r, frozen);
}
}  // namespace

// Indexed by eScrEffectKind, so the order here must match the enum.
const ScrEffectFunc ScrEffectFuncs[SCREFFECT_KINDS] = {
    FxNone,  FxMove, FxShakeX, FxShakeY, FxSplitX, FxSplitY, FxWaveX,
    FxWaveY, FxBlink, FxRotate, FxCircle, FxZoom,   FxLens,   FxMosaic,
};

void cStageScene::StepScreenEffect(int freeze) {
  if (!m_ScrEffect.IsRunning()) return;
  const int kind = Database.m_ScrEffect.At(m_ScrEffect.m_sId).m_Kind;
  if (kind < 0 || kind >= SCREFFECT_KINDS) return;
  if (!ScrEffectFuncs[kind](*this, freeze)) return;
  // Clearing the id alone stops the effect; the other fields stay until the next start overwrites
  // them.
  m_ScrEffect.m_sId = 0;
  DDSetVirtualBackBuffer(0);
}

// The command's start: 1 when an effect runs afterwards.
int SceneStartScrEffect(int id, int mode, int loop) {
  if (!g_lpStageScene) return 0;
  g_lpStageScene->m_ScrEffect.Start(id, mode, loop);
  // Starting id 0 stops the running effect, so it answers 0.
  return g_lpStageScene->m_ScrEffect.IsRunning() ? 1 : 0;
}
