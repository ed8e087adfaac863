/*
 * Holds the tables that tie each inherit box to its controls, and the helpers that keep an item's
 * inherit flags long enough for the boxes.
 */
#include "editor/objects/item_rules.h"

#include "editor/commands/command_summary.h"

// The row index is the flag index. Unused slots are 0, but the appearance row fills all six and
// has no closing 0, so a reader must also stop at the array's end.
const ITEMINHERITGROUP ItemBasicInheritCtrls[kItemBasicGroupCount] = {
    {1024, {1002}},                                // name
    {1025, {1044, 1041, 1042, 1043, 1255, 1051}},  // appearance conditions
    {1026, {1040}},                                // start offset X
    {1027, {1048}},                                // start offset Y
    {1028, {1254, 1036, 1446, 1038}},              // graphic
    {1029, {1256}},                                // Z
    {1030, {1258}},                                // transparent
    {1031, {1260, 11040, 1445}},                   // mark
};

const ITEMINHERITGROUP ItemEffectInheritCtrls[kItemEffectGroupCount] = {
    {1024, {1266}},                    // giant size
    {1025, {1265}},                    // pickup type
    {1026, {1177}},                    // shown above the taker
    {1027, {1131}},                    // pickup sound
    {1028, {1068, 1070, 1069, 1095}},  // effects
};

void ItemEffectRowText(cString& text, int, const cEdCommand* command) {
  if (!command || command->m_Kind <= 0 || command->m_Kind >= kItemCommandKindCount) return;
  const CommandSummaryFn summary = ItemCommandSummaryTable[command->m_Kind];
  if (summary) summary(text, *command);
}

// Only grows the vector: existing flags keep their values. Growing may move the elements, so take
// their addresses afterwards.
void FitItemInheritFlags(cEdItem& item) {
  if (item.m_bbInherit.size() < static_cast<size_t>(kItemGroupCount)) item.m_bbInherit.resize(kItemGroupCount, 0);
}

// m_InheritIndex keeps its old value.
void ClearItemInheritance(cEdItem& item) {
  item.m_InheritKind = INHERIT_NONE;
  FitItemInheritFlags(item);
  for (auto& flag : item.m_bbInherit) flag = 0;
}
