// Until the character data sheet joins the editor: its two entry points as
// the action page's tests need them. The tests read what a page handed over
// and give the palette copy that ← and → step through.
#include "editor/objects/chara_sheet_link.h"

#include "editor/objects/tests/win/chara_sheet_link_stub.h"

namespace objects_test {
cHandOver& HandOver() {
  static cHandOver s_HandOver;
  return s_HandOver;
}
}  // namespace objects_test

void CharaSheetSetRecord(cCharaDataSheet* sheet, const cEdChara& record) {
  objects_test::cHandOver& h = objects_test::HandOver();
  ++h.nCount;
  h.lpSheet = sheet;
  h.Record = record;
}

std::vector<cEdChara>* CharaSheetPaletteCopy() { return objects_test::HandOver().lpPalette; }
