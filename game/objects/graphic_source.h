#pragma once
// The pictures of blocks, characters and items: which system bitmap (or
// special character bitmap) and which of its cells, in the layouts of
// docs/bitmaps.md.
#include <cstdint>

#include "media/draw_base.h"

class cGameObj;

// Where a block, character or item picture comes from.
struct cGraphicSource {
  DDSURFACEDATA* lpSurfaceA;
  DDSURFACEDATA* lpSurfaceB;
  DDSURFACEDATA* lpMirrorA;
  DDSURFACEDATA* lpMirrorB;
  DDSURFACEDATA* lpSurface;  // the chosen pair
  DDSURFACEDATA* lpMirror;
  int32_t bGiant;
  uint8_t nSize;  // cells per side
  int32_t nSrcY;
  int32_t nSrcX;
  // A live character's flashing colour while it is invincible (cChara::GetCell).
  int32_t bTint;
  DDTINT Tint;
};

// Graphic kinds and who asks for a picture.
enum eGraphicKind { GRAPHIC_BLOCK = 0, GRAPHIC_CHARA = 1, GRAPHIC_ITEM = 2, GRAPHIC_WORK = 3, GRAPHIC_SPECIAL = 4 };
enum eGraphicOwner { GRAPHIC_OWNER_VIEW = 0, GRAPHIC_OWNER_CHARA = 1, GRAPHIC_OWNER_ITEM = 2 };

// The stage's special character bitmaps, four per Bmp_CharaExc entry n from
// 4n - 4: left and right facing in set A, then in set B. A game global of the shell.
extern cSurfaceVector g_CharaSpSurfaces;

// The A set of a system sheet (video memory) draws when DirectDraw stretches
// from video memory; else the B set.
bool UseSheetSetA();

// owner: who asks (eGraphicOwner); obj: the live character or item (its
// facing), or null; rowOffset: a live object's animation frame offset.
void SetGraphicSource(cGraphicSource& src, int owner, int kind, int graphic, int row, const cGameObj* obj,
                      int rowOffset);
// A 16 x 16 icon halved from the picture's cell.
void DrawGraphicIcon(DDSURFACEDATA* target, int x, int y, int kind, int graphic, int row);
// The system-memory copy (index + 18) of a system bitmap when DirectDraw
// should draw from it.
int AltSurfaceIndex(int index, int preferAlternative);
