#pragma once
// The grid rules of stage map editing, over the stage's three placement
// grids and the stamp of the edit state (cEditHistory's m_PenBlock,
// m_PenChara, m_PenItem of m_nStampWidth x m_nStampHeight records): where a
// mouse point falls, placing the stamp, lines, rectangles, the fill, picking
// up a selection as the stamp, clearing and flipping it, and which layer's
// object a cell shows. Every operation stays inside the stage.
#include <functional>

#include "editor/main/edit_history.h"

class cStage;
struct MENUPOS;

constexpr int kMapCell = 32;

// The map view: its size in pixels and the stage cell at its top left.
struct cMapView {
  int nWidth = 640, nHeight = 480;
  int nScrollX = 0, nScrollY = 0;
};

// The map cursor for a point of the view (pixels from its top left): the
// cell and the view position of its corner, written only for a cell of the
// stage. A point outside the view is first brought into it, and its cell
// into the stage's last column and row.
void PointToCell(MENUPOS& cursor, int x, int y, const cMapView& view, const cStage& stage);

// The layers a step works on (UNDO_BLOCKS ...): all three with Shift, else
// the current one.
int EditLayers(int layer, int shift);

// Stamp record s into cell (x, y) of the named layers, for each layer whose
// stamp has an element s; characters keep exactly one player.
void PlaceStampCell(cStage& stage, cEditHistory& h, int x, int y, int s, int layers);
// The whole stamp with its top left at (x, y) (pen 0).
void PaintStamp(cStage& stage, cEditHistory& h, int x, int y, int layers);

// One step of `speed` from (x, y) toward (tx, ty); 1 when the target is
// reached (the position is then the target).
int StepTowardPoint(double* x, double* y, double tx, double ty, double speed);
// The cells a line from (x0, y0) to (x1, y1) passes, in order, with the
// stamp column each takes (the first stamp row, wrapping at stampWidth):
// the walk from the start cell's middle toward the end cell's middle in
// steps of one cell. It ends on the end cell; cells outside the stage are
// passed over.
void WalkLine(int x0, int y0, int x1, int y1, const cStage& stage, int stampWidth,
              const std::function<void(int x, int y, int column)>& visit);
void PaintLine(cStage& stage, cEditHistory& h, int x0, int y0, int x1, int y1, int layers);
// The stamp tiled over the rectangle of two corners, from its top left.
void PaintRect(cStage& stage, cEditHistory& h, int ax, int ay, int bx, int by, int layers);

// Fills the region of the layer's cells that equal the cell at (x, y) and
// are connected to it, tiling the stamp as a recursion left, right, up, down
// from each cell would (the stamp column steps with x, the row with y). The
// walk keeps its own stack, so a region of any size is filled whole. Filling
// characters leaves one player, the last in row-major order. The number of
// cells filled; -1 when there was no memory for the walk (after the report).
int FillArea(cStage& stage, cEditHistory& h, int layer, int x, int y);

// The rectangle of two corners becomes the stamp of the named layers (its
// cells inside the stage; the rest default records); the stamp size follows.
void PickUpArea(cEditHistory& h, const cStage& stage, int ax, int ay, int bx, int by, int layers);
// The rectangle's cells of the named layers become empty records.
void ClearArea(cStage& stage, int ax, int ay, int bx, int by, int layers);
// Characters of the rectangle whose facing is their own (not inherited)
// turn round; 1 when any did.
int FlipArea(cStage& stage, int ax, int ay, int bx, int by, int layers);

// The layer of the object that a data sheet opens for the cell: the first
// in use in the order of the current layer (blocks: block, character, item;
// characters: character, item, block; items: item, character, block); -1
// when the cell holds nothing or lies outside the stage.
int PlacedObjectLayer(const cStage& stage, int x, int y, int currentLayer);
