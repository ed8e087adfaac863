// What holds the game's memory at its first frame, for the start-up trace:
// the pixels of each table of surfaces (textures or DirectDraw surfaces, with
// their palette-index maps) and the sound buffers.
#include <dsound.h>

#include "foundation/win/startup_trace.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_start.h"
#include "media/draw.h"
#include "media/ds_sound.h"
#include "media/font.h"

namespace {

// Works from the surface's sides and pixel depth rather than asking the driver, so the result is
// an estimate. A side of zero or less counts as 0, because casting a negative number to unsigned
// would give a huge product.
uint64_t SurfaceBytes(const DDSURFACEDATA& sd) {
  const uint64_t pixels = static_cast<uint64_t>(sd.nTexWidth > 0 ? sd.nTexWidth : 0) *
                          static_cast<uint64_t>(sd.nTexHeight > 0 ? sd.nTexHeight : 0);
  uint64_t bytes = 0;
  if (sd.lpDT && (sd.lpDT->lpTexture || sd.lpDT->lpSurface)) {
    // The two 16-bit formats take 2 bytes a pixel and any other is counted as 4. A 256 x 256
    // A1R5G5B5 texture gives 131072 bytes, or 393216 when it also has a system surface, which is
    // counted at 4 bytes a pixel whatever the texture's format.
    bytes += pixels * (sd.lpDT->Desc.Format == D3DFMT_A1R5G5B5 || sd.lpDT->Desc.Format == D3DFMT_R5G6B5 ? 2 : 4);
    if (sd.lpDT->lpSystemSurface) bytes += pixels * 4;
    if (sd.lpDT->lpPalIndex) bytes += pixels;
  }
  if (sd.lpDD && sd.lpDD->lpDDSurface) {
    // A depth that is not positive counts as 1 byte, so an existing surface does not show up as 0.
    bytes += pixels * static_cast<uint64_t>(g_nBytePerPixel > 0 ? g_nBytePerPixel : 1);
    if (sd.lpDD->lpPalIndex) bytes += pixels;
  }
  return bytes;
}

template <class Table>
uint64_t TableBytes(Table& table) {
  uint64_t bytes = 0;
  for (const DDSURFACEDATA& sd : table) bytes += SurfaceBytes(sd);
  return bytes;
}

uint64_t FontBytes() {
  uint64_t bytes = 0;
  for (cFont& font : g_Fonts) {
    bytes += SurfaceBytes(font.m_WorkSD);
    if (font.m_lpFastFont_Half) bytes += SurfaceBytes(font.m_lpFastFont_Half->m_SheetSD);
    if (font.m_lpFastFont_FullAdd) bytes += SurfaceBytes(font.m_lpFastFont_FullAdd->m_SheetSD);
  }
  for (const DDSURFACEDATA& sd : g_DigitCache) bytes += SurfaceBytes(sd);
  return bytes;
}

// Duplicates share the first buffer's memory.
uint64_t SoundBytes() {
  uint64_t bytes = 0;
  for (const DSSOUND& sound : g_Sounds) {
    if (!sound.lplpBuffer || !sound.lplpBuffer[0]) continue;
    DSBCAPS caps = {};
    // DirectSound requires dwSize to be filled in before GetCaps. A sound whose query fails is
    // left out of the sum.
    caps.dwSize = sizeof(caps);
    if (SUCCEEDED(sound.lplpBuffer[0]->GetCaps(&caps))) bytes += caps.dwBufferBytes;
  }
  return bytes;
}

}  // namespace

// Sums are taken entry by entry without looking for shared surfaces, so one reachable from two
// tables would be counted in both.
void MarkStartupMemory() {
  uint64_t system = 0;
  for (int i = 0; i < kSysSurfaceCount; ++i) system += SurfaceBytes(g_SysSD[i]);
  MarkStartupBytes("surfaces: system bitmaps", system);
  MarkStartupBytes("surfaces: screen and back buffers",
                   SurfaceBytes(BackBuffer) + SurfaceBytes(VirBackBuffer) + SurfaceBytes(WorkSD) +
                       SurfaceBytes(PrimarySD) + SurfaceBytes(FadeSD));
  MarkStartupBytes("surfaces: fonts and digit caches", FontBytes());
  MarkStartupBytes("surfaces: scene pages", TableBytes(g_SceneSurfaces));
  MarkStartupBytes("surfaces: characters, swords, effects",
                   TableBytes(g_CharaSpSurfaces) + TableBytes(g_SwordSurfaces) + TableBytes(g_EffectSurfaces));
  MarkStartupBytes("surfaces: pictures and message windows", TableBytes(g_PictureSurfaces) + TableBytes(Off_Msg));
  MarkStartupBytes("sound buffers", SoundBytes());
}
