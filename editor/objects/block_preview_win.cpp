/*
 * Paints one 32 x 32 preview: black first, then the graphic cell, then the mark over it. Cell
 * numbers run down the columns of a sheet, so dividing by the rows per column gives the column and
 * the remainder gives the row.
 */
#include "editor/objects/block_preview_win.h"

#include <algorithm>

#include "datamodel/database.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/objects/graphic_picker.h"

namespace {
constexpr int kCell = 32;
constexpr int kRows = 15;
// A character sheet is 20 columns wide; frames from 20 on are the mirrored copy's.
constexpr int kSheetColumns = 20;

void DrawCharaExc(cGdiBitmap& target, int cell, int frame) {
  const cCheckedVector<cDbBmpCharaExc>& table = Database.m_BmpCharaExc;
  if (cell <= 0 || static_cast<size_t>(cell) >= table.size()) return;
  const size_t index = 2 * static_cast<size_t>(cell);
  if (index >= g_CharaExcBitmaps.size()) return;
  const cDbBmpCharaExc& r = table.At(cell);
  // A giant entry's frame is several cells square and is shrunk into one. At size 4 a row holds 16
  // / 4 = 4 frames of 128 pixels, so frame 5 is read from (128, 128).
  const int size = r.m_bGiant ? std::clamp(r.m_GiantSize, 1, 16) : 1;
  const int perRow = std::max(1, 16 / size), side = size * kCell;
  const int e = std::max(0, frame);
  target.StretchBlt(0, 0, kCell, kCell, g_CharaExcBitmaps[index], e % perRow * side, e / perRow * side, side, side, 0);
}
}  // namespace

void DrawBlockPreview(cGdiBitmap& target, int kind, int cell, int frame, int markShown, int mark) {
  if (!target.GetDC()) return;
  target.Fill(RGB(0, 0, 0));
  if (cell > 0) {
    const int column = cell / kRows, row = cell % kRows;
    switch (kind) {
      case GRAPHIC_BLOCK:
        target.Blt(0, 0, kCell, kCell, g_ToolBitmaps[TOOLBMP_PALETTE_BLOCK], column * kCell, row * kCell, 0);
        break;
      case GRAPHIC_CHARA: {
        // Columns past the eighth sheet use the last one. Frame 23 gives x = 736, which the
        // mirrored bitmap reads at 736 - 640 = 96.
        const int sheet = std::min(column, 7), x = std::max(0, frame) * kCell;
        if (frame < kSheetColumns)
          target.Blt(0, 0, kCell, kCell, g_ToolBitmaps[TOOLBMP_CHARA + 2 * sheet], x, row * kCell, 0);
        else
          target.Blt(0, 0, kCell, kCell, g_ToolBitmaps[TOOLBMP_CHARA + 2 * sheet + 1], x - kSheetColumns * kCell,
                     row * kCell, 0);
        break;
      }
      case GRAPHIC_ITEM:
        target.Blt(0, 0, kCell, kCell, g_ToolBitmaps[TOOLBMP_ITEM], column * 2 * kCell, row * kCell, 0);
        break;
      case GRAPHIC_SHOT:
        // Shots are 16 x 16, so an inset of 8 centres them; their columns hold 30 cells and lie 32
        // pixels apart.
        target.Blt(8, 8, 16, 16, g_ToolBitmaps[TOOLBMP_SHOT], cell / 30 * kCell, cell % 30 * 16, 0);
        break;
      case GRAPHIC_CHARA_EXC:
        DrawCharaExc(target, cell, frame);
        break;
      default:
        break;
    }
  }
  if (markShown && mark >= 0 && mark < kPickerCellCount)
    target.Blt(0, 0, kCell, kCell, g_ToolBitmaps[TOOLBMP_PALETTE_MARK], mark / kRows * kCell, mark % kRows * kCell, 0);
}
