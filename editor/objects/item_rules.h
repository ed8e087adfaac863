#pragma once
// The rules of the item data sheet apart from its windows: the field groups
// that the "継承→" boxes of its two pages inherit, the line of an effect
// command in the effect list, and what choosing no inheritance does.
#include <cstdint>

#include "datamodel/command.h"
#include "datamodel/inherit.h"
#include "datamodel/item.h"
#include "foundation/str.h"

// One field group of an item: its "継承→" box and the controls it disables
// while ticked (ended by 0). The basic page holds groups 0-7, the effect
// page 8-12; the boxes of each page are numbered from 1024.
struct ITEMINHERITGROUP {
  uint16_t wBox;
  uint16_t awCtrls[6];
};
constexpr int kItemBasicGroupCount = 8;
constexpr int kItemEffectGroupCount = kItemGroupCount - kItemBasicGroupCount;
extern const ITEMINHERITGROUP ItemBasicInheritCtrls[kItemBasicGroupCount];
extern const ITEMINHERITGROUP ItemEffectInheritCtrls[kItemEffectGroupCount];

// The effect list's row text (ListItemTextFn): the summary of the command's
// item-effect kind; nothing for kind 0 or a kind outside the table.
void ItemEffectRowText(cString& text, int index, const cEdCommand* command);

// "継承しない": no source and every one of the 13 flags off, the effect
// page's too. The flag vector keeps its full length for the boxes.
void ClearItemInheritance(cEdItem& item);

// The 13 flags, as long as the boxes need them.
void FitItemInheritFlags(cEdItem& item);
