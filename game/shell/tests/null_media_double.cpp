// The null drawing layer of the native scene tests.
#include "datamodel/system_data.h"
#include "game/shell/tests/shell_double.h"
#include "media/font_base.h"
#include "media/null/null_media.h"

// Brings up a 640 by 480 null device and records drawing calls from an empty log. StopNullMedia
// undoes it, deleting the scenes before the surfaces and the device they draw with.
void StartNullMedia(int d3d) {
  InitSurfaceTable();
  DDInit(d3d, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount);
  SetDefaultFontInfo(g_FontInfo);
  CreateFonts(g_Fonts, g_FontInfo, kFontCount);
  g_NullLog.Clear();
  g_NullLog.m_bRecord = 1;
}

void StopNullMedia() {
  g_SceneManager.DeleteScenes();
  for (DDSURFACEDATA& sd : g_SysSD) DDReleaseSurface(&sd);
  DDEnd();
  g_NullLog.m_bRecord = 0;
  g_NullLog.Clear();
}

