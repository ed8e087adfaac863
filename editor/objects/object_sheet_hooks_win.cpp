// The main window's hooks of the object data sheets (window_hooks.h): the
// sheet of each record kind, in the slot of the palette window that owns it.
#include "editor/main/edit_history.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/palette_window.h"
#include "editor/main/window_hooks.h"
#include "datamodel/globals.h"
#include "editor/objects/block_sheet_win.h"
#include "editor/objects/chara_sheet_win.h"
#include "editor/objects/item_sheet_win.h"
#include "editor/objects/object_sheet_win.h"

// The caller must have set g_nEditMode, the kind's edited record and, for a palette entry,
// g_nEditIndex beforehand. Returns 0 for a null window, another kind or a sheet that could not be
// built.
int OpenPaletteDataSheet(cPaletteWindow* window, int, int kind, int) {
  if (!window) return 0;
  switch (kind) {
    case LAYER_BLOCK: return BuildBlockDataSheet(window, &window->m_pBlockSheet) ? 1 : 0;
    case LAYER_CHARA: return BuildCharaDataSheet(window, &window->m_pCharaSheet) ? 1 : 0;
    case LAYER_ITEM: return BuildItemDataSheet(window, &window->m_pItemSheet) ? 1 : 0;
    default: return 0;
  }
}

int OpenPlacedObjectDataSheet(cMainEditWindow* main, cPaletteWindow* stageWindow, int kind) {
  // The stage palette window of the kind owns a placed object's sheet.
  cDialog* owner = stageWindow ? static_cast<cDialog*>(stageWindow) : main;
  switch (kind) {
    // Without a stage palette window there is no slot to pass; the null makes the builder keep the
    // sheet in a pointer of its own.
    case LAYER_BLOCK: return BuildBlockDataSheet(owner, stageWindow ? &stageWindow->m_pBlockSheet : nullptr) ? 1 : 0;
    case LAYER_CHARA: return BuildCharaDataSheet(owner, stageWindow ? &stageWindow->m_pCharaSheet : nullptr) ? 1 : 0;
    case LAYER_ITEM: return BuildItemDataSheet(owner, stageWindow ? &stageWindow->m_pItemSheet : nullptr) ? 1 : 0;
    default: return 0;
  }
}

// Unlike the two functions above, this one needs nothing set beforehand: the Open functions set
// the mode and the record themselves. The index 0 is only a filler, since g_nEditIndex is written
// in the palette modes alone.
int OpenDefaultDataSheet(cDialog* owner, int kind, cPropSheet** slot) {
  switch (kind) {
    case LAYER_BLOCK: return OpenBlockDataSheet(EDITMODE_DEFAULT, &PrjOption.m_DefBlock, 0, owner, slot) ? 1 : 0;
    case LAYER_CHARA: return OpenCharaDataSheet(EDITMODE_DEFAULT, &PrjOption.m_DefChara, 0, owner, slot) ? 1 : 0;
    case LAYER_ITEM: return OpenItemDataSheet(EDITMODE_DEFAULT, &PrjOption.m_DefItem, 0, owner, slot) ? 1 : 0;
    default: return 0;
  }
}

void RedrawDataSheetPages(cMainEditWindow*) {
  // GetOpen is null while no data sheet is open, and then nothing is redrawn.
  if (cObjectDataSheet* sheet = cObjectDataSheet::GetOpen()) sheet->RedrawCurrentPage();
}
