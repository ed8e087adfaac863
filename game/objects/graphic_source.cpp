// Where the pictures of blocks, characters and items come from: which system
// bitmap, which of its two sets, which cell.
#include "datamodel/database.h"
#include "game/objects/chara.h"
#include "game/objects/game_obj.h"
#include "game/objects/play_hooks.h"
#include "media/draw_base.h"

// The stage's special character bitmaps, four per Bmp_CharaExc entry (left
// and right facing in sets A and B): a game global of the shell.
extern cSurfaceVector g_CharaSpSurfaces;

namespace {

// System bitmap entries of the start-up table. Each picture has a video-memory
// set (A) and a system-memory set (B).
enum {
  kSysBlockA = SYSSD_BLOCK,  // 2, B at 3
  kSysCharaA = SYSSD_CHARACTER,  // 4 + 2 x file (left facing), 5 + 2 x file (right facing)
  kSysCharaB = 22,               // the same for set B
  kSysItemA = SYSSD_ITEM,        // 40, B at 41
  kSysItemMini = SYSSD_ITEM_MINI,
  kSysWorkLeft = SYSSD_WORK,  // 63 and 64: the 960 x 256 work surfaces
  kSysWorkRight = SYSSD_WORK + 1,
  kSysAltOffset = 18,  // system-memory copies of the sheets
};
constexpr int kCharaFiles = 8;
constexpr int kCellsPerRow = 15;

// The A set draws when DirectDraw stretches from video memory.
bool UseSetA() { return DDIsDirectDraw() && g_nDDVideoStretch; }

DDSURFACEDATA* Sys(int entry) { return &g_SysSD[entry]; }

void SetPair(cGraphicSource& g, int a, int b, int mirrorA, int mirrorB) {
  g.lpSurfaceA = Sys(a);
  g.lpSurfaceB = Sys(b);
  g.lpMirrorA = Sys(mirrorA);
  g.lpMirrorB = Sys(mirrorB);
}

void SetSpecialPair(cGraphicSource& g, int a, int b, int mirrorA, int mirrorB) {
  g.lpSurfaceA = &g_CharaSpSurfaces.At(a);
  g.lpSurfaceB = &g_CharaSpSurfaces.At(b);
  g.lpMirrorA = &g_CharaSpSurfaces.At(mirrorA);
  g.lpMirrorB = &g_CharaSpSurfaces.At(mirrorB);
}

void Choose(cGraphicSource& g) {
  const bool a = UseSetA();
  g.lpSurface = a ? g.lpSurfaceA : g.lpSurfaceB;
  g.lpMirror = a ? g.lpMirrorA : g.lpMirrorB;
}

// A picture beyond the loaded sheets shows the first character.
void FirstCharacter(cGraphicSource& g) {
  SetPair(g, kSysCharaA, kSysCharaB, kSysCharaA + 1, kSysCharaB + 1);
  g.bGiant = 0;
  g.nSize = 1;
  g.nSrcX = 0;
  g.nSrcY = 0;
}

bool CellInside(const DDSURFACEDATA* s, int x, int y) {
  return s && x >= 0 && y >= 0 && x < s->nWidth && y < s->nHeight;
}

// Cell position of a special bitmap's frame `row`: columns of 16 cells, or of
// 16 / s cells of s x s for a giant entry.
void SpecialCell(int row, int giant, int size, int& x, int& y) {
  const int cell = giant ? 32 * size : 32;
  const int perColumn = giant ? 16 / size : 16;
  x = row / perColumn * cell;
  y = row % perColumn * cell;
}

bool SpecialEntryValid(int n) {
  return n >= 1 && static_cast<int64_t>(4) * n - 1 < static_cast<int64_t>(g_CharaSpSurfaces.size()) &&
         n < static_cast<int>(Database.m_BmpCharaExc.size());
}

}  // namespace

void SetGraphicSource(cGraphicSource& g, int owner, int kind, int n, int row, const cGameObj* obj, int rowOffset) {
  g.bGiant = 0;
  g.nSize = 1;
  const int col = n % kCellsPerRow;
  const int file = n / kCellsPerRow;
  const int right = obj && obj->m_bRight ? 1 : 0;
  const bool live = owner == GRAPHIC_OWNER_CHARA && obj;
  switch (kind) {
    case GRAPHIC_BLOCK:
      SetPair(g, kSysBlockA, kSysBlockA + 1, kSysBlockA, kSysBlockA + 1);
      g.nSrcY = file * 32;
      g.nSrcX = col * 32;
      break;
    case GRAPHIC_CHARA: {
      if (n < 0 || file >= kCharaFiles) {
        FirstCharacter(g);
        break;
      }
      int face = right;
      int r = row + rowOffset;
      if (!live) {
        // A view without a character: rows 20..39 are the right-facing sheet.
        face = row >= 20 ? 1 : 0;
        r = row >= 20 ? row - 20 : row;
      }
      const int a = kSysCharaA + 2 * file;
      const int b = kSysCharaB + 2 * file;
      SetPair(g, a + face, b + face, a + 1 - face, b + 1 - face);
      g.nSrcY = r * 32;
      g.nSrcX = col * 32;
      break;
    }
    case GRAPHIC_ITEM:
      SetPair(g, kSysItemA, kSysItemA + 1, kSysItemA, kSysItemA + 1);
      g.nSrcY = file * 64 + (owner == GRAPHIC_OWNER_ITEM ? rowOffset * 32 : 0);
      g.nSrcX = col * 32;
      break;
    case GRAPHIC_WORK: {
      const int a = live && right ? kSysWorkRight : kSysWorkLeft;
      const int m = a == kSysWorkLeft ? kSysWorkRight : kSysWorkLeft;
      SetPair(g, a, a, m, m);
      g.nSrcY = n / 30 * 64;
      g.nSrcX = n % 30 * 32;
      break;
    }
    case GRAPHIC_SPECIAL: {
      if (!SpecialEntryValid(n)) {
        FirstCharacter(g);
        break;
      }
      const int face = live ? right : 0;
      const int a = 4 * n - 4;
      SetSpecialPair(g, a + face, a + 2 + face, a + 1 - face, a + 3 - face);
      const cDbBmpCharaExc& e = Database.m_BmpCharaExc.At(n);
      const int r = live ? row + rowOffset : row;
      int size = 1;
      if (e.m_bGiant) {
        g.bGiant = 1;
        size = e.m_GiantSize == 2 || e.m_GiantSize == 4 ? e.m_GiantSize : 1;
        g.nSize = static_cast<uint8_t>(size);
      }
      SpecialCell(r, e.m_bGiant, size, g.nSrcX, g.nSrcY);
      break;
    }
    default:
      break;
  }
  Choose(g);
  if ((kind == GRAPHIC_CHARA || kind == GRAPHIC_SPECIAL) && !CellInside(g.lpSurface, g.nSrcX, g.nSrcY)) {
    FirstCharacter(g);
    Choose(g);
  }
}

void DrawGraphicIcon(DDSURFACEDATA* target, int x, int y, int kind, int n, int row) {
  const int col = n % kCellsPerRow;
  const int file = n / kCellsPerRow;
  const bool a = UseSetA();
  DDSURFACEDATA* src = nullptr;
  int sx = 0, sy = 0, cell = 32;
  switch (kind) {
    case GRAPHIC_BLOCK:
      // Block rows are 32 pixels high, as where the block is drawn in full.
      src = Sys(a ? kSysBlockA : kSysBlockA + 1);
      sx = col * 32;
      sy = file * 32;
      break;
    case GRAPHIC_CHARA:
      if (n < 0 || file >= kCharaFiles) return;
      src = Sys((a ? kSysCharaA : kSysCharaB) + 2 * file);
      sx = col * 32;
      sy = row * 32;
      break;
    case GRAPHIC_ITEM:
      src = Sys(kSysItemMini);
      sx = col * 16;
      sy = file * 32;
      cell = 16;
      break;
    case GRAPHIC_WORK:
      src = Sys(kSysWorkLeft);
      sx = n % 30 * 32;
      sy = n / 30 * 64;
      break;
    case GRAPHIC_SPECIAL: {
      if (!SpecialEntryValid(n)) return;
      src = &g_CharaSpSurfaces.At(4 * n - 4 + (a ? 0 : 2));
      const cDbBmpCharaExc& e = Database.m_BmpCharaExc.At(n);
      const int size = e.m_bGiant && (e.m_GiantSize == 2 || e.m_GiantSize == 4) ? e.m_GiantSize : 1;
      SpecialCell(row, e.m_bGiant, size, sx, sy);
      cell = 32 * (e.m_bGiant ? size : 1);
      break;
    }
    default:
      return;
  }
  DDBltEx(target, x, y, 16, 16, src, sx, sy, cell, cell, 1);
}

namespace {

// A DirectDraw record keeps its back-end part after a failed creation; only a
// created surface has a size.
bool HasSurface(const DDSURFACEDATA& s) { return s.lpDD != nullptr && s.nWidth > 0; }

}  // namespace

int AltSurfaceIndex(int index, int preferAlternative) {
  if (!DDIsDirectDraw() || index < 0 || index + kSysAltOffset >= kSysSurfaceCount) return index;
  if (!preferAlternative) return HasSurface(g_SysSD[index]) ? index : index + kSysAltOffset;
  return HasSurface(g_SysSD[index + kSysAltOffset]) ? index + kSysAltOffset : index;
}
