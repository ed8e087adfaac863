/*
 * Turns mouse messages, keys and polled buttons into edits of the stage at the map cursor.
 * RouteMapMouse hands a message to the current pen unless a selection is being dragged, then to
 * the selection or, on a right double click, to the data sheet. Line, rectangle and selection
 * drags keep their start cell and m_bDragging in the shared edit history, so a button press has to
 * come before the moves and the release. ContinueMapDrag feeds polled buttons through the same
 * handlers. Undo is pushed before the stage is changed.
 */
#include "editor/main/map_mouse.h"

#include <cstdlib>

#include "datamodel/globals.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_globals.h"
#include "editor/main/main_commands.h"
#include "editor/main/map_edit.h"

namespace {

cEditHistory& H() { return g_EditHistory; }
cMainEditorView& View() { return g_EditHistory.View(); }
int CursorX() { return g_MapCursor.m_lpCur->nCol; }
int CursorY() { return g_MapCursor.m_lpCur->nRow; }

// A long operation shows the wait cursor.
class cWaitCursor {
 public:
  cWaitCursor() { View().ShowWaitCursor(1); }
  ~cWaitCursor() { View().ShowWaitCursor(0); }
  cWaitCursor(const cWaitCursor&) = delete;
  cWaitCursor& operator=(const cWaitCursor&) = delete;
};

void PenNormal(const cMapMouse& m) {
  // Undo is pushed at the press alone, so the moves of a held stroke add no further steps.
  if (m.nMessage == MAP_LBUTTON_DOWN) PushUndo(UNDO_ALL);
  if (m.nMessage != MAP_LBUTTON_DOWN && !(m.nMessage == MAP_MOUSE_MOVE && m.bLeftHeld)) return;
  PaintStamp(Stage, H(), CursorX(), CursorY(), EditLayers(H().m_nLayer, m.bShift));
  View().RedrawPalettes();
}

void PenLine(const cMapMouse& m) {
  cEditHistory& h = H();
  if (m.nMessage == MAP_LBUTTON_DOWN) {
    h.m_nLineX = CursorX();
    h.m_nLineY = CursorY();
    h.m_bDragging = 1;
    return;
  }
  // A release without a press in this mode finds m_bDragging at 0 and paints nothing.
  if (m.nMessage != MAP_LBUTTON_UP || !h.m_bDragging) return;
  cWaitCursor wait;
  PushUndoForEdit(m.bShift);
  PaintLine(Stage, h, h.m_nLineX, h.m_nLineY, CursorX(), CursorY(), EditLayers(h.m_nLayer, m.bShift));
  View().RedrawPalettes();
  h.m_bDragging = 0;
}

void PenRect(const cMapMouse& m) {
  cEditHistory& h = H();
  switch (m.nMessage) {
    case MAP_LBUTTON_DOWN:
      h.m_nRectX = CursorX();
      h.m_nRectY = CursorY();
      h.m_nRectW = h.m_nRectH = 1;
      h.m_bDragging = 1;
      return;
    case MAP_MOUSE_MOVE:
      if (!m.bLeftHeld || !h.m_bDragging) return;
      // Both end cells count: from column 3 to column 7 the width is 5, and the same when dragged
      // from 7 back to 3.
      h.m_nRectW = std::abs(CursorX() - h.m_nRectX) + 1;
      h.m_nRectH = std::abs(CursorY() - h.m_nRectY) + 1;
      return;
    case MAP_LBUTTON_UP: {
      if (!h.m_bDragging) return;
      cWaitCursor wait;
      PushUndoForEdit(m.bShift);
      // The corners go in as start and cursor, unsorted, so the drag may run in either direction.
      PaintRect(Stage, h, h.m_nRectX, h.m_nRectY, CursorX(), CursorY(), EditLayers(h.m_nLayer, m.bShift));
      View().RedrawPalettes();
      h.m_bDragging = 0;
      return;
    }
    default:
      return;
  }
}

void PenFill(const cMapMouse& m) {
  if (m.nMessage != MAP_LBUTTON_DOWN) return;
  cWaitCursor wait;
  PushUndoForLayer(H().m_nLayer);
  FillArea(Stage, H(), H().m_nLayer, CursorX(), CursorY());
  View().RedrawPalettes();
}

void PenParameters(const cMapMouse& m) {
  if (m.nMessage == MAP_LBUTTON_DOWN) OpenPlacedObjectSheet();
}

void SetSelectionStampSize() {
  cEditHistory& h = H();
  h.m_nStampWidth = std::abs(CursorX() - h.m_nSelectX) + 1;
  h.m_nStampHeight = std::abs(CursorY() - h.m_nSelectY) + 1;
}

// The drag ends with the pen's own draw mode again.
void EndSelection() {
  cEditHistory& h = H();
  h.SetPen(h.m_nPen);
  h.m_bDragging = 0;
}

void ReturnToPreviousLayer() {
  cEditHistory& h = H();
  if (!h.m_bLayerSwitched) return;
  h.m_bLayerSwitched = 0;
  h.SetLayer(h.m_nPrevLayer);
}

}  // namespace

// Indexed by m_nPen; ContinueMapDrag also relies on 1 and 2 being the pens that drag.
const MapMouseHandler kPenHandlers[5] = {PenNormal, PenLine, PenRect, PenFill, PenParameters};

void OnSelectionMouse(const cMapMouse& m) {
  cEditHistory& h = H();
  switch (m.nMessage) {
    case MAP_RBUTTON_DOWN:
      h.m_nSelectX = CursorX();
      h.m_nSelectY = CursorY();
      h.m_nDrawMode = kDrawModeSelect;
      // With a negative index LoadPenRecord returns at once, so a palette refresh does not
      // overwrite the picked-up stamp.
      g_nEditIndex = -1;
      h.m_bDragging = 1;
      SetSelectionStampSize();
      return;
    case MAP_MOUSE_MOVE:
      if (h.m_nDrawMode == kDrawModeSelect && h.m_bDragging) SetSelectionStampSize();
      return;
    case MAP_RBUTTON_UP:
      if (h.m_nDrawMode != kDrawModeSelect || !h.m_bDragging) return;
      PickUpArea(h, Stage, h.m_nSelectX, h.m_nSelectY, CursorX(), CursorY(), EditLayers(h.m_nLayer, m.bShift));
      EndSelection();
      View().RedrawPalettes();
      return;
    default:
      return;
  }
}

void RouteMapMouse(const cMapMouse& m) {
  cEditHistory& h = H();
  if (m.nMessage == MAP_LBUTTON_DOWN) h.m_bModified = 1;
  // A pen number outside 0 to 4 falls back to the normal pen. A right press still reaches the pen
  // here, which ignores it, because the draw mode changes later in OnSelectionMouse.
  if (h.m_nDrawMode != kDrawModeSelect) kPenHandlers[h.m_nPen >= 0 && h.m_nPen < 5 ? h.m_nPen : 0](m);
  if (m.nMessage == MAP_RBUTTON_DBLCLK)
    OpenPlacedObjectSheet();
  else
    OnSelectionMouse(m);
  if (m.nMessage == MAP_LBUTTON_DOWN || m.nMessage == MAP_RBUTTON_DOWN) View().FocusMain();
}

int OnMapKey(int key, int shift) {
  cEditHistory& h = H();
  if (h.m_nDrawMode != kDrawModeSelect || !h.m_bDragging) return 0;
  const int layers = EditLayers(h.m_nLayer, shift);
  const int x0 = h.m_nSelectX, y0 = h.m_nSelectY, x1 = CursorX(), y1 = CursorY();
  switch (key) {
    case 'Q':
      PushUndoForEdit(shift);
      ClearArea(Stage, x0, y0, x1, y1, layers);
      break;
    case 'R':
      PushUndoForEdit(shift);
      FlipArea(Stage, x0, y0, x1, y1, layers);
      break;
    case 'D':
      PushUndoForEdit(shift);
      // The area is picked up before it is cleared; the other way round the pen would receive the
      // emptied cells.
      PickUpArea(h, Stage, x0, y0, x1, y1, layers);
      ClearArea(Stage, x0, y0, x1, y1, layers);
      // The cut is the selection's end: its button's release picks up nothing more.
      EndSelection();
      View().RedrawPalettes();
      break;
    default:
      return 0;
  }
  // Q and R arrive here with the drag still running, so further keys can act on the same
  // selection.
  h.m_bModified = 1;
  return 1;
}

int ContinueMapDrag(const cMapButtons& b) {
  cEditHistory& h = H();
  if (!h.m_bDragging) return 0;
  cMapMouse m;
  m.bLeftHeld = b.bLeftHeld;
  m.bRightHeld = b.bRightHeld;
  m.bShift = b.bShift;
  if (h.m_nDrawMode == kDrawModeSelect) {
    // A fresh right press drops the selection without picking anything up.
    if (b.bRightPressed) {
      EndSelection();
    } else if (b.bRightHeld) {
      m.nMessage = MAP_MOUSE_MOVE;
      OnSelectionMouse(m);
    } else {
      // Released, also when the release itself went unseen: a drag whose
      // button is up is over.
      m.nMessage = MAP_RBUTTON_UP;
      OnSelectionMouse(m);
    }
  } else if (h.m_nPen == 1 || h.m_nPen == 2) {
    if (b.bLeftPressed) {
      h.m_bDragging = 0;
    } else {
      // A button found up is passed on as a release, which paints the line or rectangle and ends
      // the drag.
      m.nMessage = b.bLeftHeld ? MAP_MOUSE_MOVE : MAP_LBUTTON_UP;
      kPenHandlers[h.m_nPen](m);
    }
  }
  return b.bLeftHeld || b.bRightHeld ? 1 : 0;
}

int OpenPlacedObjectSheet() {
  cEditHistory& h = H();
  const int x = CursorX(), y = CursorY();
  const int layer = PlacedObjectLayer(Stage, x, y, h.m_nLayer);
  if (layer < 0) return 0;
  if (layer != h.m_nLayer) h.SetLayerKeepPrevious(layer);
  const size_t cell = static_cast<size_t>(Stage.CellIndex(x, y));
  g_nEditMode = 0;
  // The pointer aims into the stage's own grid, not at a copy, and g_nEditMode 0 marks a placed
  // object where the palettes use 1 and 2.
  if (layer == LAYER_BLOCK) g_pEditBlock = &Stage.m_BlockGrid.At(static_cast<int>(cell));
  if (layer == LAYER_CHARA) g_pEditChara = &Stage.m_CharaGrid.At(static_cast<int>(cell));
  if (layer == LAYER_ITEM) g_pEditItem = &Stage.m_ItemGrid.At(static_cast<int>(cell));
  View().HoldWindowsForSheet();
  if (View().OpenObjectDataSheet(layer)) return 1;
  // No sheet to edit in: the editor stays as it was.
  View().GiveSheetHoldBack();
  ReturnToPreviousLayer();
  return 0;
}
