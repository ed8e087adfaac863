#pragma once
// The rules of a palette window: one vector of the common palette or of the
// open stage's palette, shown as rows of 8 cells of 32 pixels. Selecting an
// entry loads the stamp that painting places; the entry operations (copy,
// paste, insert, delete, the number of entries) work on the vector in place
// through the palette clipboard of the edit state. The window
// (palette_window.h) derives from this and binds the controls; what only a
// window can do (its size, the data sheet, the input of a number, the data
// move dialog) are the virtual steps below.
#include <cstdint>

#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/item.h"
#include "foundation/checked.h"
#include "foundation/str.h"

// Cells of a palette row, and the cell size.
constexpr int kPaletteColumns = 8;
constexpr int kPaletteCell = 32;
constexpr int kPaletteWidth = kPaletteColumns * kPaletteCell;
// The drawing area's height limits.
constexpr int kPaletteMinHeight = 32;
constexpr int kPaletteMaxHeight = 960;
// Entry commands pass this index for "after the last entry".
constexpr int kPaletteEnd = 999;

// Commands of the palette windows.
enum ePaletteCommand {
  CMD_PEN_NORMAL = 40044,
  CMD_PEN_LINE = 40045,
  CMD_PEN_RECT = 40046,
  CMD_PEN_FILL = 40047,
  CMD_PEN_PARAMETERS = 40087,
  CMD_PALETTE_COUNT = 40088,
  CMD_PALETTE_MOVE = 40089,
  CMD_RCLICK_EDITS = 40139,
  CMD_RCLICK_MENU = 40140,
  CMD_ENTRY_EDIT = 40141,
  CMD_ENTRY_CUT = 40142,
  CMD_ENTRY_COPY = 40143,
  CMD_ENTRY_PASTE = 40144,
  CMD_ENTRY_DELETE = 40145,
  CMD_ENTRY_INSERT = 40146,
  CMD_ENTRY_INSERT_COPY = 40147,
  CMD_ENTRY_APPEND_COPY = 40151,
  CMD_ENTRY_APPEND = 40152,
};

// The pen of a pen button, or -1.
int PenOfCommand(int command);
int PenCommand(int pen);

class cPaletteRules {
 public:
  // scope 0 the common palette, 1 the open stage's; kind 0 block, 1
  // character, 2 item.
  cPaletteRules(int stage, int kind);
  virtual ~cPaletteRules() = default;
  cPaletteRules(const cPaletteRules&) = delete;
  cPaletteRules& operator=(const cPaletteRules&) = delete;

  int m_bStage = 0;
  int m_nKind = 0;
  // The vector shown: only the one of m_nKind is set.
  cCheckedVector<cEdBlock>* m_pBlocks = nullptr;
  cCheckedVector<cEdChara>* m_pCharas = nullptr;
  cCheckedVector<cEdItem>* m_pItems = nullptr;
  // The first entry row shown.
  int m_nTopRow = 0;

  int GetCount() const;
  // The entry under a point of the drawing area (pixels from its top left).
  int IndexAt(int x, int y) const;
  // The entry becomes the selection and the stamp; 1 when it is one of the
  // palette's.
  int SelectIndex(int index);
  // The stamp of the window's kind from the selected entry (a 1 x 1 stamp),
  // inheriting from it as the project options say for objects placed from
  // this palette. A selection beyond the entries becomes entry 0; a
  // selection in the other scope's window is left to that window.
  void LoadPenRecord();
  // The data sheet of entry index; 1 when it opened.
  int OpenDataSheet(int index);

  void CopyEntry(int index);
  // The clipboard record into entry index (the last one when beyond).
  void PasteEntry(int index);
  // A new entry from the project default before index (appended when
  // beyond the end).
  void InsertNewEntry(int index);
  void InsertCopiedEntry(int index);
  void DeleteEntry(int index);
  // The vector holds `count` entries (entry 0 included) afterwards.
  void ChangeCount(int count);
  // After an entry changed: inheritance and references checked over the
  // palettes and the stage, the window fitted, the map repainted, and the
  // stamp loaded again when asked.
  void Refresh(int loadPen);

  // An entry command of the window; 1 when it is one.
  int RunEntryCommand(int command);
  // A right click on entry `index` in the current right-click mode (0 edits
  // the entry).
  void OnRightClick(int index);
  // Whether the right-click menu offers a command for entry `index`.
  int PopupItemEnabled(int command, int index) const;
  // The status bar: "%d : %s" of the selection when it is this window's.
  cString StatusText() const;
  // The last scroll position: the entries' last row.
  int ScrollMax() const;

 protected:
  // The windows' steps (nothing without a window).
  virtual void Refit() {}
  // Asks for the number of entries without entry 0; 1 when confirmed.
  virtual int AskCount(int* /*value*/) { return 0; }
  // Builds the data sheet for the entry g_pEditBlock ... name; 1 when built.
  virtual int BuildDataSheet() { return 0; }
  virtual void RunDataMove() {}
  // The window of the same kind in the other scope, when there is one.
  virtual cPaletteRules* OtherScope() { return nullptr; }

 private:
  void MarkModified(int stage);
};

// The drawing area's highest height for a palette of `count` entries: its
// rows, within the limits and the room that `available` pixels leave.
int PaletteFitHeight(int count, int available);
// Rows of entries a wheel message (its wParam) scrolls by.
int PaletteWheelRows(uintptr_t wParam);
