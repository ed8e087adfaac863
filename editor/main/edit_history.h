#pragma once
// cEditHistory: the state of the stage editor (the open stage's path and
// flags, layer, pen, stamp, palette selection and clipboard, drag state) and
// the undo and redo history of the three placement layers. The history keeps
// whole-layer snapshots of the stage's grids, as many as the stage's undo
// count allows and free memory bears; none is taken while a test play runs.
#include <cstdint>
#include <vector>

#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/item.h"
#include "foundation/checked.h"
#include "editor/main/main_view.h"
#include "foundation/str.h"
#include "media/menu_cursor.h"

class cStage;

enum eEditLayer { LAYER_BLOCK = 0, LAYER_CHARA = 1, LAYER_ITEM = 2, LAYER_COUNT = 3 };

// Which layers a snapshot holds.
enum eUndoFlags { UNDO_BLOCKS = 1, UNDO_CHARAS = 2, UNDO_ITEMS = 4, UNDO_ALL = 7 };

// One snapshot of all three layers is counted as this many bytes per grid
// element (a block record 459, a character 1413, an item 453) when the
// history decides how many snapshots free memory bears.
constexpr int64_t kSnapshotBytesPerCell = 2325;

// The palette selection and stamp size that a layer had when it was left.
struct cLayerSelection {
  int nIndex = 0;
  int nStampWidth = 1;
  int nStampHeight = 1;
};

// The palette clipboard: the entry cut or copied in a palette window, one
// record per kind, and where it was taken from.
struct cPaletteClipboard {
  cEdBlock m_CopyBlock;
  cEdChara m_CopyChara;
  cEdItem m_CopyItem;
  int m_bHasCopy = 0;
  int m_nCopyIndex = 0;
  int m_bCopyStage = 0;  // taken from the stage palette (1) or the common one (0)
  int m_bCut = 0;        // the source entry goes when the record is inserted
  int m_nCopyKind = 0;   // the kind whose record holds it (0 block, 1 character, 2 item)
  void Clear() { m_bHasCopy = m_bCut = 0; }
  // 1 when a record of that kind is held.
  int Holds(int kind) const { return m_bHasCopy && m_nCopyKind == kind ? 1 : 0; }
};

template <class T>
using cSnapshotSlots = std::vector<cCheckedVector<T>>;

// Snapshots of the three layers and the flags of each slot; slot 0 is the newest.
struct cSnapshotLists {
  cSnapshotSlots<cEdBlock> m_Blocks;
  cSnapshotSlots<cEdChara> m_Charas;
  cSnapshotSlots<cEdItem> m_Items;
  cCheckedVector<int> m_Flags;
  void Clear();
};

class cEditHistory {
 public:
  cString m_StagePath;
  // The damaged file the open stage was recovered from, until the first save
  // moves it aside; empty for a stage read whole.
  cString m_DamagedFile;
  int m_bStageOpen = 0;
  int m_bModified = 0;
  int m_bCommonModified = 0;
  int m_nLayer = LAYER_BLOCK;
  int m_nPrevLayer = LAYER_BLOCK;
  // Set while a data sheet that switched the layer is open.
  int m_bLayerSwitched = 0;
  int m_nPen = 0, m_nDrawMode = 0, m_nRightClickMode = 0;
  cCheckedVector<cEdBlock> m_PenBlock;
  cCheckedVector<cEdChara> m_PenChara;
  cCheckedVector<cEdItem> m_PenItem;
  cPaletteClipboard m_Clipboard;
  int m_nSelectX = -1, m_nSelectY = -1;
  int m_nStampWidth = 1, m_nStampHeight = 1;
  int m_bDragging = 0;
  int m_nLineX = 0, m_nLineY = 0;
  int m_nRectX = 0, m_nRectY = 0, m_nRectW = 0, m_nRectH = 0;
  cLayerSelection m_LayerSelection[LAYER_COUNT];
  cSnapshotLists m_Undo;
  cSnapshotLists m_Redo;
  int m_nUndoLevel = 0, m_nRedoLevel = 0;

  cEditHistory();

  // The edit state as after start-up, with no stage; the history stays.
  void Reset();
  void SetLayer(int layer);
  // Also remembers the current layer, to return to after a data sheet.
  void SetLayerKeepPrevious(int layer);
  // Block -> character -> item -> block.
  void NextLayer();
  void SetPen(int pen);
  // A change of mode empties the palette clipboard, as a change of layer does.
  void SetRightClickMode(int mode) {
    m_nRightClickMode = mode;
    ClearPaletteClipboard();
  }
  void ClearPaletteClipboard() { m_Clipboard.Clear(); }

  // How many snapshots the history keeps for this undo count on a grid of
  // pitch x height elements: the count itself while 2n + 1 snapshots fit
  // into free memory, else as many as do (never below 0). Empties the lists
  // and sizes them; answers the count it took.
  int InitHistory(int undoCount, int pitch, int height);
  // The same for the stage: a lowered count stays in the stage's record.
  int InitHistory(cStage& stage);
  void ClearHistory();

  // A snapshot of the named layers (UNDO_BLOCKS ...) into the undo lists; the
  // redo history ends. Nothing while the history is off or a test play runs.
  void PushUndo(cStage& stage, int flags);
  // 1 when a snapshot was restored; the layers it held get their inheritance
  // again from the palettes as they are now.
  int Undo(cStage& stage);
  int Redo(cStage& stage);

  // The number of snapshots kept; 0 while the history is off.
  int GetUndoCount() const { return static_cast<int>(m_Undo.m_Flags.size()); }

  void SetView(cMainEditorView* view) { m_lpView = view; }
  cMainEditorView* GetView() const { return m_lpView; }
  // The installed view, or one that does nothing.
  cMainEditorView& View() const;

 private:
  void PushSnapshot(cStage& stage, int flags, cSnapshotLists& lists, int& level);
  int Restore(cStage& stage, cSnapshotLists& from, int& fromLevel, cSnapshotLists& to, int& toLevel);
  int ActiveCount(const cStage& stage) const;

  cMainEditorView* m_lpView = nullptr;
};

// The one edit state of the editor.
extern cEditHistory g_EditHistory;
// The map cell under the mouse, shared by the stage map and the world map.
extern cMenuCursor g_MapCursor;
