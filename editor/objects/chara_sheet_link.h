#pragma once
// The seam between the character data sheet (chara_sheet_win.cpp: the sheet,
// its basic, graphic and ability pages) and its action page
// (chara_action_page_win.cpp), which also serves alone as the flows-only
// dialog of an item effect. Each side defines the other's entry points.
#include <vector>

#include "datamodel/chara.h"

class cCharaDataSheet;
class cPropPage;
class cWindow;
class cWindowList;

// Defined with the action page: the sheet's fourth page, built on what the
// opener set (g_nEditMode, g_pEditChara, g_nEditIndex).
cPropPage* CreateCharaActionPage(cCharaDataSheet* sheet, cWindow* parent, cWindowList* windowList);

// Defined with the sheet: a page that is left hands its working copy of the
// whole record to the other pages.
void CharaSheetSetRecord(cCharaDataSheet* sheet, const cEdChara& record);
// The palette copy that ← and → step through in modes 1 and 2: the one held
// by the basic page of the sheet opened from the stage character palette
// window, else from the common one; null when no such sheet is open.
std::vector<cEdChara>* CharaSheetPaletteCopy();
// The entry a page stepped to, for the basic page of that sheet: the sheet's
// close makes it the palette's selection.
void CharaSheetFollowStep(int index);
