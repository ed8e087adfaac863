// The colour animation and menu-colour variants as the drawing layer shows
// them: the arithmetic of game/shell/palette_anim.h on the layer's palettes.
#include <cstring>
#include <string>

#include "datamodel/system_data.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/text.h"
#include "game/shell/palette_anim.h"
#include "game/shell/scene.h"
#include "media/dd_fx_base.h"

static_assert(sizeof(DDPALENTRY) == sizeof(FxPalEntry), "palette entries share one layout");

namespace {
cFlashAnimator s_FlashAnimator;
cPaletteCycler s_PaletteCycler;

FxPalEntry* Fx(DDPALENTRY* p) { return reinterpret_cast<FxPalEntry*>(p); }
}  // namespace

void AnimatePalette() {
  if (DDIsDirect3D()) {
    s_FlashAnimator.Step(g_SystemData.m_InvincibleSpeed, g_FlashColors);
    return;
  }
  if (!DDIsDirectDraw() || g_nBpp != 8 || !g_SystemData.m_ColorAnim8Bit) return;
  if (!s_PaletteCycler.Step(Fx(g_LoadedPalette))) return;
  // Fades start from the loaded palette, so the turn is kept there as well.
  memcpy(&g_ScreenPalette[208], &g_LoadedPalette[208], 32 * sizeof(DDPALENTRY));
  DDSetPaletteEntries(g_ScreenPalette, 208, 239);
}

void ResetPaletteAnimation() {
  s_FlashAnimator.Reset();
  s_PaletteCycler.Reset();
}

void RestoreScreenPalette() {
  if (!DDIsDirectDraw() || g_nBpp != 8) return;
  memcpy(g_ScreenPalette, g_LoadedPalette, sizeof(g_ScreenPalette));
  // The last entry belongs to the system and keeps its colour.
  DDSetPaletteEntries(g_ScreenPalette, 0, 254);
}

int SetPaletteVariant(int n) {
  if (!DDIsDirectDraw() || g_nBpp != 8) return 1;
  n = ClampPaletteVariant(n);
  std::string name;
  FormatNumber(&name, n, 2, 1, 0);
  std::string path = "bmp\\hbt\\hbt" + name + ".dat";
  if (!DDLoadRawFile(g_BlendTable, path.c_str())) {
    ErrorBoxF("%s の読み込みに失敗！", path.c_str());
    return 0;
  }
  if (!DDLoadPaletteFromFile(g_LoadedPalette, g_SysSDInfo[SYSSD_PALETTE].szFileName, g_nWindowMode)) {
    WriteLog("DDLoadPaletteFromFile失敗");
    return 0;
  }
  MakePaletteVariant(Fx(g_LoadedPalette), n);
  RestoreScreenPalette();
  return 1;
}
