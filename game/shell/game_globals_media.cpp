// The game's globals that hold drawing, sound and scene objects, in order of
// construction (destroyed in reverse). The scene manager comes first so that
// its scenes are deleted after everything they use has been released by
// UnInitGame; the surface and sound tables are empty until a scene fills them.
#include <cstring>

#include "game/shell/game_globals.h"

cSurfaceVector g_CharaSpSurfaces;
cSurfaceInfoVector g_CharaSpInfos;
cSurfaceVector g_SwordSurfaces;
cSurfaceInfoVector g_SwordInfos;
cSurfaceVector g_EffectSurfaces;
cSurfaceInfoVector g_EffectInfos;
cSurfaceVector g_SceneSurfaces;
cSurfaceInfoVector g_SceneInfos;
cSurfaceList g_PictureSurfaces;
cSurfaceInfoList g_PictureInfos;
cSurfaceList Off_Msg;
cSurfaceInfoList Off_MsgInfos;

// Empty name and colour key: blank surfaces sized by CreateDigitCaches.
DDSURFACEINFO g_DigitCacheInfos[kFontCount] = {
    {{}, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {{}, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {{}, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

cSoundVector g_Sounds;
cSoundInfoVector g_SoundFiles;

char g_BgmOggNames[kBgmSlotCount][kOggNameSize];
char g_BgmMidiNames[kBgmSlotCount][kMidiNameSize];

void SetDefaultBgmNames() {
  static const char* const kSlotNames[kBgmSlotCount] = {"Title", "WorldMap", "Challenge", "Option", "Stage"};
  for (int i = 0; i < kBgmSlotCount; ++i) {
    snprintf(g_BgmOggNames[i], kOggNameSize, "bgm\\%s.ogg", kSlotNames[i]);
    snprintf(g_BgmMidiNames[i], kMidiNameSize, "bgm\\%s.mid", kSlotNames[i]);
  }
}

namespace {
// The tables hold their defaults from the start, as every global record does.
struct cDefaultTables {
  cDefaultTables() {
    SetDefaultBgmNames();
    InitSurfaceTable();
    SetDefaultFontInfo(g_FontInfo);
  }
} s_DefaultTables;
}  // namespace
