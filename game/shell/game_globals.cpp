// The game's globals of plain records and tables, in order of construction.
// Nothing here refers to another global while it is built or destroyed, so
// the order against the other files' globals does not matter.
#include "game/shell/fps_display.h"
#include "game/shell/palette_anim.h"
#include "game/shell/player_files.h"
#include "game/shell/startup_tables.h"
#include "game/shell/system_ini.h"

cSystemIni g_SystemIni;
cGameWindowPos g_WindowPos;
cBootData g_BootData;
cOptionData g_OptionData;

cAnimPatternTable g_AnimePatterns;
cAnimPatternTable g_EffectPatterns;

cFlashColor g_FlashColors[kFlashColorCount];

uint32_t g_FpsSamples[kFpsSampleCount];
int32_t g_nFpsSampleIndex = 0;
int32_t g_nFpsAverage = 0;
