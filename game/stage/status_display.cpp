// The status window along the top of the screen and the remaining time.
#include <algorithm>

#include "datamodel/system_data.h"
#include "foundation/frame_clock.h"
#include "foundation/text.h"
#include "game/shell/menu_cmd.h"
#include "game/shell/save_data.h"
#include "game/stage/stage_frame.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_scene.h"
#include "media/dd_fx_base.h"
#include "media/font_base.h"

namespace {
// These are positions in m_StatusItems and also columns of the symbol row, 16 pixels apart:
// ITEM_HP, 2, takes its symbol from x 32. Reordering them means reordering the sheet and the
// stored items.
enum { ITEM_WORLD_SCORE = 0, ITEM_SCORE, ITEM_HP, ITEM_SP, ITEM_LIVES };
constexpr int kSysAccessory = 49;
constexpr int kSysWord = 51;
constexpr int kStatusFont = 1, kGaugeFont = 0;
constexpr int kGaugeWidth = 50;
constexpr int kSymbolRow = 32, kGaugeFrameRow = 128, kGaugeFillRow = 144, kGaugeLowRow = 160;
constexpr int kTimeDigitsRow = 160;
constexpr int kWarningSe = 13;  // 警告カウント

DDSURFACEDATA* Accessory() { return &g_SysSD[kSysAccessory]; }

bool IsGauge(int index) { return index == ITEM_HP || index == ITEM_SP; }

// Symbol or label at x; the x where the value starts.
int DrawLead(DDSURFACEDATA* target, const cStatusItem& item, int index, int x) {
  if (item.m_ShowSymbol) {
    DDBlt(target, x, 3, 16, 16, Accessory(), 16 * index, kSymbolRow, 1);
    return x + 16;
  }
  g_Fonts[kStatusFont].Draw(target, x, 3, item.m_Label.c_str());
  return x + CountChars(item.m_Label.c_str()) * 16;
}

void DrawNumber(DDSURFACEDATA* target, const cStatusItem& item, int index, int x, int value) {
  if (item.m_ShowSymbol) {
    DDBlt(target, x, 3, 16, 16, Accessory(), 16 * index, kSymbolRow, 1);
    g_Fonts[kStatusFont].DrawF(target, x + 16, 3, "%d", value);
  } else {
    // Label and value go out as one string, so the value follows the label without measuring it.
    g_Fonts[kStatusFont].DrawF(target, x, 3, "%s%d", item.m_Label.c_str(), value);
  }
}

// The layers are drawn in order: frame, fill, then the optional number on top. The fill is cut to
// value * 50 / maximum pixels in whole numbers, so 30 of 120 gives 12; a maximum of 0 draws no
// fill and avoids the division.
void DrawGauge(DDSURFACEDATA* target, const cStatusItem& item, int index, int x, int value, int maximum) {
  const int gx = DrawLead(target, item, index, x);
  const int column = index == ITEM_HP ? 0 : 64;
  DDBlt(target, gx, 3, kGaugeWidth, 16, Accessory(), column, kGaugeFrameRow, 1);
  // A value past the maximum or below 0 fills the whole frame or none of it,
  // never a neighbouring piece of the sheet.
  const int fill = maximum != 0 ? std::clamp(value * kGaugeWidth / maximum, 0, kGaugeWidth) : 0;
  const int row = CheckGaugeThreshold(index, value, maximum) ? kGaugeLowRow : kGaugeFillRow;
  if (fill > 0) DDBlt(target, gx, 3, fill, 16, Accessory(), column, row, 1);
  if (item.m_ShowNumber) g_Fonts[kGaugeFont].DrawF(target, gx, 6, "%d", value);
}
}  // namespace

// The width is the room reserved, not the room used: a number takes m_Digits places of 16 pixels
// whatever its value, so entries don't shift as scores grow. A symbol with 7 digits reserves 16 +
// 112 = 128, a gauge with a symbol 16 + 50 = 66.
int StatusEntryWidth(const cStatusItem& item, int index) {
  const int lead = item.m_ShowSymbol ? 16 : CountChars(item.m_Label.c_str()) * 16;
  return lead + (IsGauge(index) ? kGaugeWidth : item.m_Digits * 16);
}

// Spreads the free width evenly, with one gap before each shown entry and one after the last. Two
// gauges with symbols take 132, leaving (638 - 132) / 3 = 168 per gap. With nothing shown the
// result is 0.
int StatusGap(const cCheckedVector<cStatusItem>& items) {
  int shown = 0, sum = 0;
  for (int i = 0; i < static_cast<int>(items.size()) && i < kStatusItemCount; ++i) {
    if (!items.At(i).m_Show) continue;
    ++shown;
    sum += StatusEntryWidth(items.At(i), i);
  }
  return shown ? (638 - sum) / (shown + 1) : 0;
}

void cStageScene::DrawStatusWindow(DDSURFACEDATA* target) {
  if (!m_bShowStatus) return;
  const cCheckedVector<cStatusItem>& items = g_SystemData.m_StatusItems;
  const int count = std::min<int>(static_cast<int>(items.size()), kStatusItemCount);
  int shown = 0;
  for (int i = 0; i < count; ++i) shown += items.At(i).m_Show ? 1 : 0;
  if (!shown) return;
  const int gap = StatusGap(items);
  DDBlt(target, 0, 0, 640, 20, &g_SysSD[SYSSD_STATUSWINDOW], 0, 0, 1);
  // Without a hero the two gauges are left out, but x still moves past their places, so the other
  // entries stay where they were.
  const cHero* hero = Player.empty() ? nullptr : &Player.At(P1);
  int x = gap;
  for (int i = 0; i < count; ++i) {
    const cStatusItem& item = items.At(i);
    if (!item.m_Show) continue;
    switch (i) {
      case ITEM_WORLD_SCORE: DrawNumber(target, item, i, x, g_Progress.m_nTotalScore); break;
      case ITEM_SCORE: DrawNumber(target, item, i, x, g_Progress.m_nStageScore); break;
      case ITEM_HP:
        if (hero) DrawGauge(target, item, i, x, hero->m_nHp, hero->m_Data.m_Hp);
        break;
      case ITEM_SP:
        if (hero) DrawGauge(target, item, i, x, hero->m_nSp, hero->m_Data.m_Sp);
        break;
      default:
        if (g_Progress.m_nRestLives != kInfiniteLives) {
          DrawNumber(target, item, i, x, g_Progress.m_nRestLives);
        } else if (item.m_ShowSymbol) {
          DDBlt(target, x, 3, 16, 16, Accessory(), 16 * i, kSymbolRow, 1);
          g_Fonts[kStatusFont].Draw(target, x + 16, 3, "-");
        } else {
          g_Fonts[kStatusFont].DrawF(target, x, 3, "%s-", item.m_Label.c_str());
        }
        break;
    }
    // Must add the same width StatusGap summed. In the two-gauge example the entries start at 168
    // and 168 + 66 + 168 = 402.
    x += StatusEntryWidth(item, i) + gap;
  }
}

// The digits are drawn whatever hud holds; hud only allows the warning sound. That sounds from the
// stage's warning time down to 1, so 0 is silent and a warning time of 0 gives no sound at all.
void cStageScene::DrawTimeLimit(DDSURFACEDATA* target, int hud) {
  if (m_bNoTimeLimit) return;
  DDDrawNumber(target, 272, 24, 32, 32, &g_SysSD[kSysWord], 0, kTimeDigitsRow, 1, m_nTimeLeft, 3, 0);
  // The count of the remaining time has just restarted: one warning a second.
  if (hud && m_nTimeLeft >= 1 && m_nTimeLeft <= g_Stage.m_WarnTime && FrameDivider(2, 0)) MenuSe(kWarningSe);
}
