#include "editor/objects/object_sheet_win.h"

#include "editor/commands/name_lists.h"

cObjectDataSheet* cObjectDataSheet::s_lpOpen = nullptr;

cObjectDataSheet::cObjectDataSheet(cDialog* parent, cWindowList* windowList) : cPropSheet(1, parent, windowList) {
  s_lpOpen = this;
}

cObjectDataSheet::~cObjectDataSheet() {
  if (s_lpOpen == this) s_lpOpen = nullptr;
}

void SetComboBlockNames(cCombo16Groups& groups, WORD id, std::vector<cString>& list,
                        const cCheckedVector<cEdBlock>& blocks) {
  MakeBlockNameList(list, blocks);
  if (cComboCtrl<int16_t>* combo = FindCtrl(groups, id)) combo->SetStringVector(&list);
}

void SetComboItemNames(cCombo16Groups& groups, WORD id, std::vector<cString>& list,
                       const cCheckedVector<cEdItem>& items) {
  MakeItemNameList(list, items);
  if (cComboCtrl<int16_t>* combo = FindCtrl(groups, id)) combo->SetStringVector(&list);
}

void SetNumberText(cStaticCtrl& number, int index) { number.SetText(FormatString("No.%d", index).c_str()); }
