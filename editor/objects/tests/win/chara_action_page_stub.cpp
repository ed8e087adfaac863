// Until the flows page joins the character data sheet: no fourth page, so
// that the sheet's own three pages can be tested.
#include "editor/objects/chara_sheet_link.h"

cPropPage* CreateCharaActionPage(cCharaDataSheet*, cWindow*, cWindowList*) { return nullptr; }
