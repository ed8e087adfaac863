// Until the character data sheet joins the editor: its two entry points as
// the action page's tests need them (no sheet to hand work to, no palette
// copy to step through).
#include "editor/objects/chara_sheet_link.h"

void CharaSheetSetRecord(cCharaDataSheet*, const cEdChara&) {}
std::vector<cEdChara>* CharaSheetPaletteCopy() { return nullptr; }
