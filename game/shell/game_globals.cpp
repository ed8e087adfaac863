// The game's globals, in order of construction (destroyed in reverse). The
// scene manager comes first, so that its scenes are deleted after everything
// they use; UnInitGame has released the drawing, sound and music objects by
// then. Nothing here refers to another global while it is built, so the order
// against the other files' globals does not matter.
#include <cstdio>

#include "game/objects/play_hooks.h"
#include "game/shell/frame_present.h"
#include "game/shell/game_globals.h"
#include "game/stage/stage_links.h"

cSceneManager g_SceneManager;
cStageScene* g_lpStageScene = nullptr;

cCheckedVector<cInput> g_Inputs(1);

// What stage play reads of the scene manager (stage_links.h); here, beside the
// manager itself, so that every program with the manager has them.
int GetPlayMode() { return g_SceneManager.m_nPlayMode; }
int GetRecordKind() { return g_SceneManager.m_nRecordKind; }
int IsRankingOn() { return g_SceneManager.m_bRanking; }

int32_t g_bStartedByEditor = 0;
int32_t g_bTestPlay = 0;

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

void ReleasePlaySurfaces() {
  for (cSurfaceVector* v : {&g_CharaSpSurfaces, &g_SwordSurfaces, &g_EffectSurfaces, &g_SceneSurfaces}) {
    DDReleaseSurfaceVector(*v);
    v->clear();
  }
  for (cSurfaceList* l : {&g_PictureSurfaces, &Off_Msg}) {
    DDReleaseSurfaceList(*l);
    l->clear();
  }
  g_CharaSpInfos.clear();
  g_SwordInfos.clear();
  g_EffectInfos.clear();
  g_SceneInfos.clear();
  g_PictureInfos.clear();
  Off_MsgInfos.clear();
}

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

int g_bPresentByBlit = 0;

cStage g_Stage;
cStage g_StageSnapshot;

cSystemIni g_SystemIni;
cGameWindowPos g_WindowPos;
cBootData g_BootData;
cOptionData g_OptionData;

cAnimPatternTable g_AnimePatterns;
cAnimPatternTable g_EffectPatterns;
// The flows' lookup of a command animation's pattern (play_hooks.h), beside
// the table so that every program with the shell has it.
const AnimPatternSteps& AnimePatternOf(int id) { return g_AnimePatterns.At(id); }

cFlashColor g_FlashColors[kFlashColorCount];

uint32_t g_FpsSamples[kFpsSampleCount];
int32_t g_nFpsSampleIndex = 0;
int32_t g_nFpsAverage = 0;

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

cInput& PlayerInput(int n) { return g_Inputs.At(n); }
