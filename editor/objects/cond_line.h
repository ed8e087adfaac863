#pragma once
// The one-line text of a condition in every condition list of the editor,
// and the target names that the condition dialogs and the line share.
#include <vector>

#include "datamodel/cond.h"
#include "foundation/str.h"

// Set while the item data sheet's "フローの変更" dialog edits its flows: their
// conditions belong to a character, which then comes first as "自分".
extern int g_bFlowOperationOpen;

// 1 when the open data sheet edits a character's conditions (the character
// sheet, or the item sheet's flow-operation dialog): target 0 is "自分",
// otherwise "主人公".
int IsSelfFirstTarget();
// "自分" or "主人公", "ターゲット1" .. "ターゲット4", and "システム" as target 5
// when asked for.
void MakeTargetNameList(std::vector<cString>& out, int withSystem);

// Entry `index` of a list closed by an empty string, or "?" outside it: what
// every list line shows of a stored number.
const char* ListName(const char* const* list, int index);

// Appends the line of a condition: the kind's name, then its details. Every
// name is looked up within its table; a stored number outside it shows "?".
void FormatConditionLine(cString& out, const cCond& cond);
// The row text of the condition lists (ListItemTextFn).
void CondListRowText(cString& text, int index, const cCond* cond);
