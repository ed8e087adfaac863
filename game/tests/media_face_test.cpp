// Game code links against game_media: every function of the portable media
// headers must exist in the back end of the configuration (the real layers on
// Windows, the null layer natively), or game code would fail to link only once
// it first calls the missing one.
#include <gtest/gtest.h>

#include "media/bgm_base.h"
#include "media/dd_fx_base.h"
#include "media/draw_base.h"
#include "media/ds_sound_base.h"
#include "media/font_base.h"

namespace {

// The check is the link itself; taking each address makes the linker resolve it.
template <class... Fn>
bool AllLinked(Fn... fns) {
  return ((fns != nullptr) && ...);
}

TEST(GameMedia, EveryDeclaredFunctionIsLinked) {
  EXPECT_TRUE(AllLinked(
      &DDInit, &DDEnd, &DDFlip, &DDPresentAgain, &DDSetVirtualBackBuffer, &DDIsDirect3D, &DDIsDirectDraw, &DDIsVirtualBackBuffer,
      &DDSetTextureErrorText, &DDCreateSurface, &DDCreateSurfaceFromFile, &DDCheckSurfaceResult, &LoadSystemBitmaps,
      &DDAddSurface, &DDAddSurfaceToList, &DDInsertSurface, &DDRemoveSurface, &DDReleaseSurface,
      &DDReleaseSurfaceVector, &DDReleaseSurfaceList, &InitSurfaceTable, &LinkSurfaceAliases, &DDBlt, &DDBltEx,
      &DDBltTint, &DDBltExTint, &DDSetVertexColor, &DDResetVertexColor, &DDSetColorOp, &DDResetColorOp,
      &DDSetAlphaOp, &DDResetAlphaOp, &DDBeginBatch, &DDEndBatch, &DDFillRect, &DDFillSurface, &DDFillRectD3D,
      &DDFillSurfaceD3D, &DDBeginFillBatch, &DDEndFillBatch, &DDSetPixel, &DDDrawCircle, &DDDrawDebugText,
      &DDDrawDebugTextF, &DDRestoreSurface, &DDRestore, &DDDialogMode, &DDMesBox, &DDBitmapExceeds,
      &DDLoadPaletteFromFile, static_cast<void (*)(uint8_t, uint8_t, uint8_t)>(&DDSetTransmit),
      static_cast<int (*)(const char*)>(&DDSetTransmit), &PalNumToRGB, &DDSetPaletteEntries));

  EXPECT_TRUE(AllLinked(
      &DDFadeOut, &DDFadeIn, &DDBlendPalette, &DDRotatePalette, &DDLoadRawFile,
      static_cast<int (*)(DDSURFACEDATA*, int, int, int, int, int, uint8_t, uint8_t, uint8_t)>(&DDChangeColor),
      static_cast<int (*)(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, uint8_t, uint8_t, uint8_t)>(
          &DDChangeColor),
      &DDDrawFrame, &DDBltFramed, &DDDrawNumber, &DDBltWave, &DDBltSplit, &DDBltTurn, &DDBltBurst, &DDBltCircle,
      &DDBltColorChange, &DDBltAlpha, &DDBltHalfAlpha, &DDBltBlur, &DDBltMosaic, &DDBltLens, &DDBltRotate));

  EXPECT_TRUE(AllLinked(&cFont::Create, &cFont::Release, &cFont::Restore, &cFont::OnLostDevice,
                               &cFont::Draw, &cFont::DrawF, &cFont::DrawWindow, &cFont::DrawInWindow,
                               &cFont::DrawInWindowF, &cFont::MeasureFixed, &cFont::Measure, &cFont::DrawIcons,
                               &cFont::CachedFullCount, &SetDefaultFontInfo, &CreateFonts, &CreateDigitCaches,
                               &DrawDigitCache));

  EXPECT_TRUE(AllLinked(&DS_Init, &DS_UnInit, &DS_SetSoundList, &DS_Play, &DS_SetVolume, &DS_GetVolume,
                                &DS_ReleaseSound, &PlayCursorSe, &DS_GetSoundList, &cBgm::Init, &cBgm::SetChannels,
                                &cBgm::SetFile, &cBgm::Play, &cBgm::Stop, &cBgm::UnInit, &MusicFileExtension));
}

}  // namespace
