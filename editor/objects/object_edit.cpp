/*
 * Holds the condition clipboard the data sheets share and picks the palette names offered in each
 * edit mode.
 */
#include "editor/objects/object_edit.h"

#include "datamodel/option_lists.h"

cEdVector<cCond> g_CondClipboard;

const char* const* InheritChoicesOfMode(int mode) {
  switch (mode) {
    case EDITMODE_PLACED: return InheritNames3;
    case EDITMODE_STAGE_PALETTE: return InheritNamesCommon;
    // An unknown mode is treated like modes 2 and 3.
    default: return InheritNamesNone;
  }
}

const char* const* ItemSourceChoicesOfMode(int mode) {
  return mode == EDITMODE_PLACED || mode == EDITMODE_STAGE_PALETTE ? ItemSourceNames3 : ItemSourceNamesCommon;
}
