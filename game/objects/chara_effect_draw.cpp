#include "game/objects/chara_effect_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "datamodel/database.h"
#include "media/dd_fx_base.h"

namespace {

constexpr double kSqrt2 = 1.4142135623730951;
constexpr uint32_t kKeyed = 1;
constexpr uint8_t kBlurFallbackColour = 31;

// A tinted image carries its flashing colour into every blit between these.
class cTintScope {
 public:
  cTintScope(int on, const DDTINT& tint) : m_bOn(on) {
    if (!m_bOn) return;
    DDSetVertexColor(tint.dwVertexColor);
    DDSetColorOp(tint.dwColorOp);
  }
  ~cTintScope() {
    if (!m_bOn) return;
    DDResetVertexColor();
    DDResetColorOp();
  }
  cTintScope(const cTintScope&) = delete;
  cTintScope& operator=(const cTintScope&) = delete;

 private:
  int m_bOn;
};

// Where a picture of the image can be read from.
struct cPicture {
  DDSURFACEDATA* lpSurface;
  int sx, sy;
};

int Value(const cCharaImage& m) { return static_cast<int>(m.lpRun->m_State.m_dValue); }
int Param(const cCharaImage& m, int n) { return m.lpEntry ? m.lpEntry->m_Param[n - 1] : 0; }
int Tinted(const cCharaImage& m) { return m.lpSrc->bTint; }
int Drawing(const cCharaImage& m) { return m.lpTarget != nullptr; }
int CentreX(const cCharaImage& m) { return m.x + m.w / 2; }
int CentreY(const cCharaImage& m) { return m.y + m.h / 2; }
// The source cell's side: 32 pixels per cell of a giant picture.
int SourceSide(const cCharaImage& m) { return 32 * m.lpSrc->nSize; }
DDSURFACEDATA* Work(int row) { return &g_SysSD[row]; }

// The draw size differs from the source cell: the image is stretched first.
int Enlarged(const cCharaImage& m) {
  return m.lpSrc->bGiant ? m.nScale != m.lpSrc->nSize : m.nScale > 1;
}
// Distances of an enlarged image grow with it.
int Scaled(const cCharaImage& m, int v) { return Enlarged(m) ? v * m.nScale : v; }

cPicture Cell(const cCharaImage& m) { return {m.lpSrc->lpSurface, m.lpSrc->nSrcX, m.lpSrc->nSrcY}; }

// The image at its draw size at (0, 0) of a work surface, stretched from its
// cell and tinted when the record asks.
cPicture ToWork(const cCharaImage& m, int row, int tint) {
  DDSURFACEDATA* work = Work(row);
  const cGraphicSource& g = *m.lpSrc;
  const int side = SourceSide(m);
  if (tint && Tinted(m)) DDBltExTint(work, 0, 0, m.w, m.h, g.lpSurface, g.nSrcX, g.nSrcY, side, side, 0, g.Tint);
  else DDBltEx(work, 0, 0, m.w, m.h, g.lpSurface, g.nSrcX, g.nSrcY, side, side, 0);
  return {work, 0, 0};
}

// The image as the effects read it: the cell itself, or its stretched copy,
// which already carries the tint.
cPicture Image(const cCharaImage& m) { return Enlarged(m) ? ToWork(m, kCharaFxWork, 1) : Cell(m); }
// The tint that the effect's own blit still has to put on the image.
int TintLeft(const cCharaImage& m) { return Tinted(m) && !Enlarged(m); }

// To the transparent colour: Direct3D's palette number 0 is transparent, while
// DirectDraw's is the palette's first colour, which need not be the colour key
// (a project may name its own transparent colour).
void Clear(int row, int w, int h) {
  if (DDIsDirectDraw()) DDFillRectD3D(Work(row), 0, 0, w, h, g_dwTransPixel);
  else DDFillRect(Work(row), 0, 0, w, h, 0);
}

// What every handler but the plain one ends with.
int Advance(cCharaImage& m) { return m.bFrozen ? 0 : m.lpRun->Step(); }

// Blinks count unfrozen frames and turn their flag at each interval.
void StepBlink(cCharaImage& m) {
  if (m.bFrozen) return;
  cCharaEffectState& s = m.lpRun->m_State;
  if (++s.m_nFrame < Param(m, 2)) return;
  s.m_nFrame = 0;
  s.m_bToggle = !s.m_bToggle;
}

void DrawPlain(cCharaImage& m) {
  const cGraphicSource& g = *m.lpSrc;
  if (!Enlarged(m)) {
    if (Tinted(m)) DDBltTint(m.lpTarget, m.x, m.y, m.w, m.h, g.lpSurface, g.nSrcX, g.nSrcY, kKeyed, g.Tint);
    else DDBlt(m.lpTarget, m.x, m.y, m.w, m.h, g.lpSurface, g.nSrcX, g.nSrcY, kKeyed);
    return;
  }
  const int side = SourceSide(m);
  if (Tinted(m)) DDBltExTint(m.lpTarget, m.x, m.y, m.w, m.h, g.lpSurface, g.nSrcX, g.nSrcY, side, side, kKeyed, g.Tint);
  else DDBltEx(m.lpTarget, m.x, m.y, m.w, m.h, g.lpSurface, g.nSrcX, g.nSrcY, side, side, kKeyed);
}

// ---- Handlers ----------------------------------------------------------------------

int None(cCharaImage& m) {
  if (Drawing(m)) DrawPlain(m);
  return 0;
}

int Burst(cCharaImage& m) {
  if (Drawing(m)) {
    const cPicture p = Image(m);
    cTintScope tint(TintLeft(m), m.lpSrc->Tint);
    DDBltBurst(m.lpTarget, m.x, m.y, m.w, m.h, p.lpSurface, p.sx, p.sy, Scaled(m, Value(m)), kKeyed);
  }
  return Advance(m);
}

int Split(cCharaImage& m, int columns) {
  if (Drawing(m)) {
    const int count = std::max(1, Param(m, 4));
    const int stripe = (m.h + count - 1) / count;  // a character image is square
    const cPicture p = Image(m);
    cTintScope tint(TintLeft(m), m.lpSrc->Tint);
    DDBltSplit(m.lpTarget, m.x, m.y, m.w, m.h, stripe, Scaled(m, Value(m)), p.lpSurface, p.sx, p.sy, kKeyed, columns);
  }
  return Advance(m);
}
int SplitRows(cCharaImage& m) { return Split(m, 0); }
int SplitColumns(cCharaImage& m) { return Split(m, 1); }

int Wave(cCharaImage& m, int columns) {
  cCharaEffectState& s = m.lpRun->m_State;
  if (Drawing(m)) {
    const double amplitude = Enlarged(m) ? s.m_dValue * m.nScale : s.m_dValue;
    const cPicture p = Image(m);
    cTintScope tint(TintLeft(m), m.lpSrc->Tint);
    DDBltWave(m.lpTarget, m.x, m.y, m.w, m.h, Param(m, 4), amplitude, s.m_nFrame, Scaled(m, Param(m, 5)), p.lpSurface,
              p.sx, p.sy, kKeyed, columns);
  }
  if (!m.bFrozen && ++s.m_nFrame >= 360) s.m_nFrame = 0;
  return Advance(m);
}
int WaveRows(cCharaImage& m) { return Wave(m, 0); }
int WaveColumns(cCharaImage& m) { return Wave(m, 1); }

int Blink(cCharaImage& m) {
  if (Drawing(m) && m.lpRun->m_State.m_bToggle) DrawPlain(m);
  StepBlink(m);
  return Advance(m);
}

// About the image centre, from the cell or the stretched copy.
void RotateAboutCentre(cCharaImage& m) {
  const cPicture p = Image(m);
  cTintScope tint(TintLeft(m) && DDIsDirect3D(), m.lpSrc->Tint);
  DDBltRotate(m.lpTarget, CentreX(m), CentreY(m), m.w, m.h, m.w / 2, m.h / 2, Value(m), p.lpSurface, p.sx, p.sy,
              kKeyed);
}

int RotateB(cCharaImage& m) {
  if (Drawing(m)) RotateAboutCentre(m);
  return Advance(m);
}

// DirectDraw turns an enlarged image at its own size inside a square that
// holds every angle, then stretches the square. The stretch reads the square
// as the character sheets are read: from system memory, copied pixel for
// pixel, unless DD_VideoStretch hands it to the video card, which may smooth
// it and so reads one pixel past the right and bottom edges; that pixel is
// cleared with the square.
int RotateA(cCharaImage& m) {
  if (!Drawing(m)) return Advance(m);
  if (DDIsDirect3D() || !Enlarged(m)) {
    RotateAboutCentre(m);
    return Advance(m);
  }
  const int row = g_nDDVideoStretch ? kCharaFxWork : kCharaLensWork;
  const int side = SourceSide(m);
  const int square = static_cast<int>(side * kSqrt2);
  const int shown = static_cast<int>(kSqrt2 * m.w);
  Clear(row, square + 1, square + 1);
  const cGraphicSource& g = *m.lpSrc;
  DDBltRotate(Work(row), square / 2, square / 2, side, side, side / 2, side / 2, Value(m), g.lpSurface, g.nSrcX,
              g.nSrcY, kKeyed);
  DDBltEx(m.lpTarget, CentreX(m) - shown / 2, CentreY(m) - shown / 2, shown, shown, Work(row), 0, 0, square, square,
          kKeyed);
  return Advance(m);
}

int Turn(cCharaImage& m) {
  if (Drawing(m)) {
    const cGraphicSource& g = *m.lpSrc;
    const int side = SourceSide(m);
    cTintScope tint(Tinted(m), g.Tint);
    DDBltTurn(m.lpTarget, m.x, m.y, m.w, m.h, g.lpSurface, g.nSrcX, g.nSrcY, g.lpMirror, g.nSrcX, g.nSrcY, side, side,
              kKeyed, Value(m), 0);
  }
  return Advance(m);
}

int Circle(cCharaImage& m) {
  if (Drawing(m)) {
    const int roughness = Param(m, 4);
    if (DDIsDirectDraw() && !Enlarged(m)) {
      const cGraphicSource& g = *m.lpSrc;
      DDBltCircle(m.lpTarget, CentreX(m), CentreY(m), m.w / 2, m.h / 2, Value(m), roughness, g.lpSurface,
                  g.nSrcX + m.w / 2, g.nSrcY + m.h / 2, kKeyed);
    } else {
      const cPicture p = ToWork(m, kCharaFxWork, 1);
      const int radius = static_cast<int>(m.lpRun->m_State.m_dValue * m.nScale);
      DDBltCircle(m.lpTarget, CentreX(m), CentreY(m), m.w / 2, m.h / 2, radius, roughness * m.nScale, p.lpSurface,
                  m.w / 2, m.h / 2, kKeyed);
    }
  }
  return Advance(m);
}

int Enlarge(cCharaImage& m) {
  if (Drawing(m)) {
    const cGraphicSource& g = *m.lpSrc;
    const int side = SourceSide(m);
    const int e = Enlarged(m) ? static_cast<int>((Value(m) - 32) * m.nScale) / 2 : Value(m) - 32;
    const int x = m.x - e / 2, y = m.y - e / 2;
    if (Tinted(m)) DDBltExTint(m.lpTarget, x, y, m.w + e, m.h + e, g.lpSurface, g.nSrcX, g.nSrcY, side, side, kKeyed, g.Tint);
    else DDBltEx(m.lpTarget, x, y, m.w + e, m.h + e, g.lpSurface, g.nSrcX, g.nSrcY, side, side, kKeyed);
  }
  return Advance(m);
}

int Lens(cCharaImage& m) {
  if (!Drawing(m)) return Advance(m);
  const int s = m.nScale;
  const int dx = Param(m, 4) * s, dy = Param(m, 5) * s;
  const int g = static_cast<int>(kSqrt2 * (std::max(std::abs(dx), std::abs(dy)) + m.w / 2));
  const int side = DDIsDirectDraw() && g_nBpp != 16 ? 2 * g : 4 * g;
  Clear(kCharaLensWork, side, side);
  const cPicture p = ToWork(m, kCharaLensWork, 1);
  const int distance = Scaled(m, Value(m));
  const int cx = m.w / 2 + dx, cy = m.h / 2 + dy;
  if (DDIsDirect3D() && (Tinted(m) || DDIsVirtualBackBuffer())) {
    Clear(kCharaFxWork2, 4 * g, 4 * g);
    DDBltLens(Work(kCharaFxWork2), g, g, g, distance, p.lpSurface, cx, cy, kKeyed, 0);
    const int x = m.x + cx - g, y = m.y + cy - g;
    if (Tinted(m)) DDBltTint(m.lpTarget, x, y, 2 * g, 2 * g, Work(kCharaFxWork2), 0, 0, kKeyed, m.lpSrc->Tint);
    else DDBlt(m.lpTarget, x, y, 2 * g, 2 * g, Work(kCharaFxWork2), 0, 0, kKeyed);
  } else {
    DDBltLens(m.lpTarget, m.x + cx, m.y + cy, g, distance, p.lpSurface, cx, cy, kKeyed, 0);
  }
  return Advance(m);
}

int ColourChange(cCharaImage& m) {
  if (Drawing(m)) {
    const cPicture p = Enlarged(m) || Tinted(m) ? ToWork(m, kCharaFxWork, 1) : Cell(m);
    DDBltColorChange(m.lpTarget, m.x, m.y, m.w, m.h, p.lpSurface, p.sx, p.sy, kKeyed, g_ScreenPalette, g_BlendTable,
                     static_cast<uint8_t>(Param(m, 4)), Value(m));
  }
  return Advance(m);
}

int HalfAlpha(cCharaImage& m) {
  if (Drawing(m) && !m.lpRun->m_State.m_bToggle) {
    const cPicture p = Enlarged(m) || (Tinted(m) && DDIsDirect3D()) ? ToWork(m, kCharaFxWork, 1) : Cell(m);
    DDBltHalfAlpha(m.lpTarget, m.x, m.y, m.w, m.h, p.lpSurface, p.sx, p.sy, kKeyed, g_BlendTable);
  }
  StepBlink(m);
  return Advance(m);
}

// Mosaic and blur share their routes through the work surfaces: DirectDraw
// reads the cell or the stretched image; Direct3D builds the effect in a
// second work surface and draws that, unless an untinted enlarged image can
// go straight to a target that is the real back buffer.
typedef void (*PixelEffect)(DDSURFACEDATA* target, int x, int y, int w, int h, int v, const cPicture& from);

void Pixelate(cCharaImage& m, PixelEffect effect) {
  const int v = Value(m);
  if (!DDIsDirect3D()) {
    const cPicture p = Enlarged(m) ? ToWork(m, kCharaLensWork, 0) : Cell(m);
    effect(m.lpTarget, m.x, m.y, m.w, m.h, v, p);
    return;
  }
  if (Enlarged(m) && !Tinted(m) && !DDIsVirtualBackBuffer()) {
    effect(m.lpTarget, m.x, m.y, m.w, m.h, v, ToWork(m, kCharaLensWork, 0));
    return;
  }
  const cPicture p = ToWork(m, kCharaLensWork, 1);
  Clear(kCharaFxWork2, 2 * m.w, 2 * m.h);
  effect(Work(kCharaFxWork2), 0, 0, m.w, m.h, v, p);
  if (Tinted(m)) DDBltTint(m.lpTarget, m.x, m.y, m.w, m.h, Work(kCharaFxWork2), 0, 0, kKeyed, m.lpSrc->Tint);
  else DDBlt(m.lpTarget, m.x, m.y, m.w, m.h, Work(kCharaFxWork2), 0, 0, kKeyed);
}

void MosaicBlit(DDSURFACEDATA* t, int x, int y, int w, int h, int v, const cPicture& p) {
  DDBltMosaic(t, x, y, w, h, v, p.lpSurface, p.sx, p.sy, kKeyed);
}
void BlurBlit(DDSURFACEDATA* t, int x, int y, int w, int h, int v, const cPicture& p) {
  DDBltBlur(t, x, y, w, h, v, v, p.lpSurface, p.sx, p.sy, kKeyed);
}

int Mosaic(cCharaImage& m) {
  if (Drawing(m)) Pixelate(m, MosaicBlit);
  return Advance(m);
}

// 256-colour screens cannot blur: the image takes a colour instead.
int Blur(cCharaImage& m) {
  if (!Drawing(m)) return Advance(m);
  if (g_nBpp == 8) {
    const cPicture p = Enlarged(m) ? ToWork(m, kCharaLensWork, 0) : Cell(m);
    DDBltColorChange(m.lpTarget, m.x, m.y, m.w, m.h, p.lpSurface, p.sx, p.sy, kKeyed, g_ScreenPalette, g_BlendTable,
                     kBlurFallbackColour, Value(m));
  } else {
    Pixelate(m, BlurBlit);
  }
  return Advance(m);
}

}  // namespace

const CharaEffectHandler CharaEffectHandlerTable[kCharaEffectKindCount] = {
    None,  Burst,  SplitRows, SplitColumns, WaveRows,     WaveColumns, Blink,  RotateA, RotateB,
    Turn,  Circle, Enlarge,   Lens,         ColourChange, HalfAlpha,   Mosaic, Blur,
};

CharaEffectHandler CharaEffectHandlerOf(int kind) {
  return kind >= 0 && kind < kCharaEffectKindCount ? CharaEffectHandlerTable[kind] : None;
}

int CharaEffectKindOf(int id) { return id == 0 ? 0 : Database.m_CharaEffect.At(id).m_Kind; }
