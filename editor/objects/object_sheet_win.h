#pragma once
// What the object data sheets (block, character, item) share on the window
// side: their base, which knows the one open sheet and the condition list
// that the condition dialogs open beside, and the helpers of their pages.
#include <windows.h>

#include <vector>

#include "datamodel/block.h"
#include "datamodel/item.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/combo_ctrl.h"
#include "editor/toolkit/prop_sheet.h"
#include "foundation/str.h"

class cObjectDataSheet : public cPropSheet {
 public:
  // Becomes the open data sheet.
  cObjectDataSheet(cDialog* parent, cWindowList* windowList);
  ~cObjectDataSheet() override;

  // The condition list the author works on now (the page in front's), which
  // the condition dialogs open beside; null when it has none.
  virtual cCtrl* GetCondListCtrl() = 0;

  // The open data sheet; null while none is.
  static cObjectDataSheet* GetOpen() { return s_lpOpen; }

 private:
  static cObjectDataSheet* s_lpOpen;
};

using cCombo16Groups = cCtrlGroups<cComboCtrl<int16_t>, COMBODATA<int16_t>>;

// The names of a palette's entries from entry 1 on ("001 name") into `list`,
// loaded into the 16-bit combobox with that id (row p is entry p + 1).
void SetComboBlockNames(cCombo16Groups& groups, WORD id, std::vector<cString>& list,
                        const cCheckedVector<cEdBlock>& blocks);
void SetComboItemNames(cCombo16Groups& groups, WORD id, std::vector<cString>& list,
                       const cCheckedVector<cEdItem>& items);
// "No.%d" of a palette index.
void SetNumberText(cStaticCtrl& number, int index);
