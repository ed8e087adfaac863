#pragma once
// The game's main objects as globals: built before WinMain, destroyed after it
// returns, in the order of the definitions in game_globals.cpp. Objects of the
// foundation, data model and drawing layer that both programs share keep
// their own homes and are listed there by name:
//   g_MenuCursor (media/menu_cursor.h); g_SysSD, the 71+1 system bitmap
//   surfaces, and g_SysSDInfo, their table (media/draw.h); g_Fonts, g_FontInfo
//   and g_DigitCache (media/font.h); g_Bgm (media/bgm.h); CommonPalette,
//   WorldMap and Stage (datamodel/globals.h); g_SystemData
//   (datamodel/system_data.h); Database (datamodel/database.h).
// The objects of the window thread live in game_window.h.
#include "datamodel/stage.h"
#include "game/objects/input.h"
#include "game/shell/fps_display.h"
#include "game/shell/palette_anim.h"
#include "game/shell/player_files.h"
#include "game/shell/scene.h"
#include "game/shell/startup_tables.h"
#include "game/shell/system_ini.h"
#include "media/bgm_base.h"
#include "media/draw_base.h"
#include "media/ds_sound_base.h"
#include "media/font_base.h"

// The players' input records; element 0 is player 1, the only one the frame
// step reads.
extern cCheckedVector<cInput> g_Inputs;
// The program was started by the editor (show state SW_SHOW), and it plays a
// stage named on its command line: the stage scene's test-play rules.
extern int32_t g_bStartedByEditor;
extern int32_t g_bTestPlay;
// The stage being played and its copy taken right after loading.
extern cStage g_Stage;
extern cStage g_StageSnapshot;

// Surfaces loaded per stage or scene, each with the creation entries it was
// made from (restored in this order after a loss).
extern cSurfaceVector g_CharaSpSurfaces;  // special character bitmaps
extern cSurfaceInfoVector g_CharaSpInfos;
extern cSurfaceVector g_SwordSurfaces;
extern cSurfaceInfoVector g_SwordInfos;
extern cSurfaceVector g_EffectSurfaces;
extern cSurfaceInfoVector g_EffectInfos;
extern cSurfaceVector g_SceneSurfaces;  // pages of the menu scenes
extern cSurfaceInfoVector g_SceneInfos;
extern cSurfaceList g_PictureSurfaces;  // pictures of the picture command
extern cSurfaceInfoList g_PictureInfos;
extern cSurfaceList Off_Msg;  // message windows
extern cSurfaceInfoList Off_MsgInfos;
// Releases every table above. The drawing layer counts what is left when it
// ends, so this runs before it does.
void ReleasePlaySurfaces();

// Creation entries of the three digit caches of the fonts.
extern DDSURFACEINFO g_DigitCacheInfos[kFontCount];

// The sound list: 17 system sounds, then the Sound database entries from 1.
extern cSoundVector g_Sounds;
extern cSoundInfoVector g_SoundFiles;

// The five music slots: title, world map, challenge, options, stage.
constexpr int kBgmSlotCount = 5;
extern char g_BgmOggNames[kBgmSlotCount][kOggNameSize];
extern char g_BgmMidiNames[kBgmSlotCount][kMidiNameSize];
// The slots' default files (the options scene restarts the music with them).
void SetDefaultBgmNames();
