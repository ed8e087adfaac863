// Where the pictures of blocks, characters and items come from: which system
// bitmap, which of its two sets, which cell.
#include "game/objects/graphic_source.h"

#include "datamodel/database.h"
#include "game/objects/game_obj.h"

namespace {

// System bitmap entries of the start-up table. Each picture has a video-memory
// set (A) and a system-memory set (B).
enum {
  kSysBlockA = SYSSD_BLOCK,  // 2, B at 3
  kSysCharaA = SYSSD_CHARACTER,  // 4 + 2 x file (left facing), 5 + 2 x file (right facing)
  kSysCharaB = 22,               // the same for set B
  kSysItemA = SYSSD_ITEM,        // 40, B at 41
  kSysItemMini = SYSSD_ITEM_MINI,
  kSysWorkLeft = SYSSD_WORK,  // 63 and 64: the 256 x 960 work surfaces
  kSysWorkRight = SYSSD_WORK + 1,
  kSysAltOffset = 18,  // system-memory copies of the sheets
};
constexpr int kCharaFiles = 8;
constexpr int kCellsPerColumn = 15;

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
  const bool a = UseSheetSetA();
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
  Choose(g);
}

bool CellInside(const DDSURFACEDATA* s, int x, int y) {
  return s && x >= 0 && y >= 0 && x < s->nWidth && y < s->nHeight;
}

// Cells of the sheets (docs/bitmaps.md): graphics run down the columns, 15 to
// a column of 32-pixel cells; character frames and item frames run across.
struct cCell {
  int x, y;
};
cCell BlockCell(int n) { return {n / kCellsPerColumn * 32, n % kCellsPerColumn * 32}; }
cCell CharaCell(int n, int frame) { return {frame * 32, n % kCellsPerColumn * 32}; }
cCell ItemCell(int n, int frame) { return {n / kCellsPerColumn * 64 + frame * 32, n % kCellsPerColumn * 32}; }
cCell ItemMiniCell(int n) { return {n / kCellsPerColumn * 32, n % kCellsPerColumn * 16}; }
cCell WorkCell(int n) { return {n / 30 * 64, n % 30 * 32}; }
// Frame e of a special bitmap: rows of 16 cells, or of 16 / s cells of s x s
// for a giant entry.
cCell SpecialCell(int e, int size) {
  const int perRow = 16 / size;
  return {e % perRow * 32 * size, e / perRow * 32 * size};
}

bool SpecialEntryValid(int n) {
  return n >= 1 && static_cast<int64_t>(4) * n - 1 < static_cast<int64_t>(g_CharaSpSurfaces.size()) &&
         n < static_cast<int>(Database.m_BmpCharaExc.size());
}

// Cells per side of a special bitmap entry: 1, or 2 or 4 for a giant one.
int SpecialSize(const cDbBmpCharaExc& e) {
  return e.m_bGiant && (e.m_GiantSize == 2 || e.m_GiantSize == 4) ? e.m_GiantSize : 1;
}

}  // namespace

bool UseSheetSetA() { return DDIsDirectDraw() && g_nDDVideoStretch; }

void SetGraphicSource(cGraphicSource& g, int owner, int kind, int n, int row, const cGameObj* obj, int rowOffset) {
  g.bGiant = 0;
  g.nSize = 1;
  const int file = n / kCellsPerColumn;
  const int right = obj && obj->m_bRight ? 1 : 0;
  const bool live = owner == GRAPHIC_OWNER_CHARA && obj;
  cCell cell{0, 0};
  switch (kind) {
    case GRAPHIC_BLOCK:
      SetPair(g, kSysBlockA, kSysBlockA + 1, kSysBlockA, kSysBlockA + 1);
      cell = BlockCell(n);
      break;
    case GRAPHIC_CHARA: {
      if (n < 0 || file >= kCharaFiles) {
        FirstCharacter(g);
        return;
      }
      int face = right;
      int frame = row + rowOffset;
      if (!live) {
        // A view without a character: frames 20..39 are the right-facing 0..19.
        face = row >= 20 ? 1 : 0;
        frame = row >= 20 ? row - 20 : row;
      }
      const int a = kSysCharaA + 2 * file;
      const int b = kSysCharaB + 2 * file;
      SetPair(g, a + face, b + face, a + 1 - face, b + 1 - face);
      cell = CharaCell(n, frame);
      break;
    }
    case GRAPHIC_ITEM:
      SetPair(g, kSysItemA, kSysItemA + 1, kSysItemA, kSysItemA + 1);
      cell = ItemCell(n, owner == GRAPHIC_OWNER_ITEM ? rowOffset : 0);
      break;
    case GRAPHIC_WORK: {
      const int a = live && right ? kSysWorkRight : kSysWorkLeft;
      const int m = a == kSysWorkLeft ? kSysWorkRight : kSysWorkLeft;
      SetPair(g, a, a, m, m);
      cell = WorkCell(n);
      break;
    }
    case GRAPHIC_SPECIAL: {
      if (!SpecialEntryValid(n)) {
        FirstCharacter(g);
        return;
      }
      const int face = live ? right : 0;
      const int a = 4 * n - 4;
      SetSpecialPair(g, a + face, a + 2 + face, a + 1 - face, a + 3 - face);
      const cDbBmpCharaExc& e = Database.m_BmpCharaExc.At(n);
      const int size = SpecialSize(e);
      if (e.m_bGiant) {
        g.bGiant = 1;
        g.nSize = static_cast<uint8_t>(size);
      }
      cell = SpecialCell(live ? row + rowOffset : row, size);
      break;
    }
    default:
      break;
  }
  g.nSrcX = cell.x;
  g.nSrcY = cell.y;
  Choose(g);
  if ((kind == GRAPHIC_CHARA || kind == GRAPHIC_SPECIAL) && !CellInside(g.lpSurface, g.nSrcX, g.nSrcY))
    FirstCharacter(g);
}

void DrawGraphicIcon(DDSURFACEDATA* target, int x, int y, int kind, int n, int row) {
  const int file = n / kCellsPerColumn;
  const bool a = UseSheetSetA();
  DDSURFACEDATA* src = nullptr;
  cCell cell{0, 0};
  int size = 32;
  switch (kind) {
    case GRAPHIC_BLOCK:
      src = Sys(a ? kSysBlockA : kSysBlockA + 1);
      cell = BlockCell(n);
      break;
    case GRAPHIC_CHARA:
      if (n < 0 || file >= kCharaFiles) return;
      src = Sys((a ? kSysCharaA : kSysCharaB) + 2 * file);
      cell = CharaCell(n, row);
      break;
    case GRAPHIC_ITEM:
      src = Sys(kSysItemMini);
      cell = ItemMiniCell(n);
      size = 16;
      break;
    case GRAPHIC_WORK:
      src = Sys(kSysWorkLeft);
      cell = WorkCell(n);
      break;
    case GRAPHIC_SPECIAL: {
      if (!SpecialEntryValid(n)) return;
      src = &g_CharaSpSurfaces.At(4 * n - 4 + (a ? 0 : 2));
      const int s = SpecialSize(Database.m_BmpCharaExc.At(n));
      cell = SpecialCell(row, s);
      size = 32 * s;
      break;
    }
    default:
      return;
  }
  DDBltEx(target, x, y, 16, 16, src, cell.x, cell.y, size, size, 1);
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
