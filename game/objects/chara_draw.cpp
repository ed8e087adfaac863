// A character on the screen: its cell, its image through the running
// character effect, its mark, its death display and its HP and SP gauges.
#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "game/objects/chara.h"
#include "game/objects/chara_effect_draw.h"
#include "game/objects/play_hooks.h"

namespace {

constexpr int kMarkCell = 32;
constexpr int kMarksPerColumn = 15;
constexpr uint32_t kKeyed = 1;
constexpr int kSysAccessory = 49;  // bmp\\Accessory.bmp

// The gauges' rows of the accessory sheet: 2-pixel rows from 208 on a sheet
// taller than that, else 16-pixel rows from 128.
struct cGaugeRows {
  int nBase, nStep;
};
cGaugeRows GaugeRows() {
  const DDSURFACEDATA& sheet = g_SysSD[kSysAccessory];
  return sheet.nHeight > 208 ? cGaugeRows{208, 2} : cGaugeRows{128, 16};
}

enum { kStatusItemHp = 2, kStatusItemSp = 3 };

}  // namespace

int cChara::GetCell(int& tinted, DDTINT& tint) const {
  int cell = m_Data.m_GraphicShift;
  const cDbAnimeSet& set = Database.m_AnimeSet.At(m_Data.m_AnimeSet);
  if (m_Data.m_Fly) cell += set.m_FlyShift;
  if (m_Data.m_IsBlock) cell += set.m_BlockShift;
  if (m_Data.m_Invincible) cell += set.m_InvincibleShift;
  const int colour = m_Data.m_InvincibleColor;
  tinted = m_Data.m_Invincible && DDIsDirect3D() && g_SystemData.m_InvincibleEffect && colour > 0 &&
           colour < kFlashColorCount;
  tint = tinted ? g_FlashColors[colour] : DDTINT{};
  return cell;
}

void cChara::RefreshScreenRect() { CalcScreenRect(); }

namespace {

// The draw record and the image of a character as its effect's handler sees it.
struct cCharaDraw {
  cGraphicSource src{};
  cCharaImage image{};
};

void Prepare(cChara& c, cCharaDraw& d, DDSURFACEDATA* target, int frame, int frozen) {
  int tinted = 0;
  DDTINT tint{};
  const int cell = c.GetCell(tinted, tint);
  SetGraphicSource(d.src, GRAPHIC_OWNER_CHARA, c.m_Data.m_GraphicSource, c.m_Data.m_GraphicNo, cell, &c, frame);
  d.src.bTint = tinted;
  d.src.Tint = tint;
  cCharaImage& m = d.image;
  m.lpTarget = target;
  m.lpSrc = &d.src;
  m.lpRun = &c.m_CharaEffect;
  m.lpEntry = c.m_CharaEffect.m_sId != 0 ? &Database.m_CharaEffect.At(c.m_CharaEffect.m_sId) : nullptr;
  m.x = c.m_rcImage.left;
  m.y = c.m_rcImage.top;
  m.w = c.m_nImageW;
  m.h = c.m_nImageH;
  m.nScale = c.m_Data.m_Giant < 1 ? 1 : c.m_Data.m_Giant;
  m.bFrozen = frozen;
}

// The running effect's handler; the effect stops when it reports its end.
// 1 when it ended in this call.
int RunEffect(cChara& c, cCharaImage& m) {
  const int ended = CharaEffectHandlerOf(CharaEffectKindOf(c.m_CharaEffect.m_sId))(m);
  if (ended) c.m_CharaEffect.m_sId = 0;
  return ended;
}

// An effect whose kind draws nothing of its own never ends: a death display
// does not wait for it.
int HasDeathEffect(const cChara& c) {
  if (c.m_CharaEffect.m_sId == 0) return 0;
  const int kind = CharaEffectKindOf(c.m_CharaEffect.m_sId);
  return kind >= 1 && kind < kCharaEffectKindCount;
}

}  // namespace

void cChara::DrawChara(DDSURFACEDATA* target, int frozen) {
  const int frame = ChooseAnimFrame(frozen);
  if (m_Data.m_Transparent || m_bHidden) {
    StepCharaEffect(frozen);
    return;
  }
  RefreshScreenRect();
  if (m_bPinX) {
    m_rcImage.left = m_nPinX;
    m_rcImage.right = m_nPinX + m_nImageW - 1;
  }
  if (m_bPinY) {
    m_rcImage.top = m_nPinY;
    m_rcImage.bottom = m_nPinY + m_nImageH - 1;
  }
  cCharaDraw d;
  Prepare(*this, d, target, frame, frozen);
  RunEffect(*this, d.image);
  if (!m_Data.m_MarkShow) return;
  const int mark = m_Data.m_MarkNo;
  const int mx = mark / kMarksPerColumn * kMarkCell, my = mark % kMarksPerColumn * kMarkCell;
  const int scale = d.image.nScale;
  if (scale <= 1) {
    DDBlt(target, m_rcImage.left, m_rcImage.top, kMarkCell, kMarkCell,
          &g_SysSD[UseSheetSetA() ? SYSSD_MARK : SYSSD_MARK + 1], mx, my, kKeyed);
  } else {
    DDBltEx(target, m_rcImage.left, m_rcImage.top, m_nImageW, m_nImageH, &g_SysSD[SYSSD_MARK + 1], mx, my,
            m_nBaseImageW, m_nBaseImageH, kKeyed);
  }
}

void cChara::StepCharaEffect(int frozen) {
  cCharaDraw d;
  Prepare(*this, d, nullptr, 0, frozen);
  RunEffect(*this, d.image);
}

int cChara::DrawDying(DDSURFACEDATA* target, int frozen) {
  const int effect = HasDeathEffect(*this);
  if (m_Data.m_Operator != 0) {
    if (!effect) return 1;
  } else if (!effect) {
    if (!frozen) ++m_nDeathFrames;
    return m_nDeathFrames > g_Stage.m_FrameRate;
  }
  RefreshScreenRect();
  cCharaDraw d;
  Prepare(*this, d, target, 0, frozen);
  const int ended = RunEffect(*this, d.image);
  // A hero's display goes on without its effect until the wait has passed.
  return m_Data.m_Operator != 0 && ended;
}

namespace {

void DrawGauge(DDSURFACEDATA* target, const cChara& c, cGauge& g, int sourceX, int above, int value, int maximum,
               int item) {
  if (g.m_nTimer <= 0 || c.m_bDead) return;
  const int x = c.ImageCentreX() - 25;
  const int y = c.m_rcImage.top - above;
  const cGaugeRows rows = GaugeRows();
  DDSURFACEDATA* sheet = &g_SysSD[kSysAccessory];
  DDBlt(target, x, y, kGaugeLength, 2, sheet, sourceX, rows.nBase, kKeyed);
  const int low = g_SystemData.m_StatusItems.At(item).AtOrBelowLimit(value, maximum);
  const int length = g.m_nStart;
  DDBlt(target, x, y, length, 2, sheet, sourceX, rows.nBase + (low ? 2 : 1) * rows.nStep, kKeyed);
  // A gain shows at the end of the bar, a loss right after it.
  const int piece = static_cast<int>(g.m_dDelta > 0 ? g.m_dDelta : -g.m_dDelta);
  if (piece > 0 && g.m_dDelta > 0)
    DDBlt(target, x + length - piece, y, piece, 2, sheet, sourceX, rows.nBase + 4 * rows.nStep, kKeyed);
  else if (piece > 0)
    DDBlt(target, x + length, y, piece, 2, sheet, sourceX, rows.nBase + 3 * rows.nStep, kKeyed);
  --g.m_nTimer;
  if (g.m_nTimer < 60) g.m_dDelta = 0;
  else g.m_dDelta -= g.m_dStep;
}

}  // namespace

void cChara::DrawHpGauge(DDSURFACEDATA* target) {
  DrawGauge(target, *this, m_HpGauge, 0, 3, m_nHp, m_Data.m_Hp, kStatusItemHp);
}

void cChara::DrawSpGauge(DDSURFACEDATA* target) {
  DrawGauge(target, *this, m_SpGauge, 64, 7, m_nSp, m_Data.m_Sp, kStatusItemSp);
}
