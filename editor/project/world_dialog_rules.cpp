/*
 * Works out what the map editor's palettes and dialogs show and accept, from plain values and
 * without a window. The functions keep no state between calls. Only NormalizeWorldPage and
 * ApplyWorldMapSettings change the page or map they are given.
 */
#include "editor/project/world_dialog_rules.h"

#include <algorithm>

int ChipPaletteRows(int kindCount) {
  // Rounds up so that a part-filled row counts: 6 kinds give (6 + 4) / 5 = 2 rows.
  return kindCount > 0 ? (kindCount + kChipPaletteColumns - 1) / kChipPaletteColumns : 0;
}

int ChipPaletteKindAt(int x, int y, int firstRow, int kindCount) {
  // Integer division truncates toward zero, so without this test a point at -5 would land in cell
  // 0.
  if (x < 0 || y < 0) return -1;
  const int column = x / kWorldCell;
  if (column >= kChipPaletteColumns) return -1;
  // With firstRow 2, the point (70, 40) lies in column 2 of palette row 3, which is kind 2 + 5 * 3
  // = 17.
  const int kind = column + kChipPaletteColumns * (std::max(firstRow, 0) + y / kWorldCell);
  return kind < kindCount ? kind : -1;
}

cString ChipPaletteStatus(int selected, const cCheckedVector<cWorldChip>& chips) {
  cString text;
  if (selected >= 0 && selected < static_cast<int>(chips.size()))
    text.Format("%d : %s", selected, chips[static_cast<size_t>(selected)].m_ChipName.c_str());
  return text;
}

int WorldEventColumn(int32_t worldNo) { return worldNo != 0 ? 0 : 1; }

int WorldNumberOffset(int32_t worldNo) {
  // A minus sign takes the room of a digit: -5 starts where 10 does, and -10 where 100 does.
  if (worldNo >= 100 || worldNo <= -10) return -8;
  if (worldNo >= 10 || worldNo < 0) return 0;
  return 4;
}

void WorldTemplateRowText(cString& text, int, const cWorldEvent* e) {
  if (e) text.Format("%s", e->m_EvName.c_str());
}

void WorldPageRowText(cString& text, int, const cWorldEventEntry* page) {
  if (page) text.Format("ワールド番号 %d", page->m_WorldNo);
}

void MakeWorldGraphicLines(std::vector<cString>& lines, int sheetHeight) {
  lines.clear();
  for (int i = 1; i <= sheetHeight / kWorldCell; ++i) lines.push_back(FormatString("%d", i));
}

void MakeWorldVariableLines(std::vector<cString>& condition, std::vector<cString>& variation,
                            const cCheckedVector<cVarName>& names) {
  MakeVarNameList(variation, names);
  condition.clear();
  condition.push_back("変数条件なし");
  condition.insert(condition.end(), variation.begin(), variation.end());
}

cWorldPageEnables WorldPageEnables(const cWorldEventEntry& page) {
  cWorldPageEnables e;
  e.bCondValue = page.m_CondVar != 0;
  const int world = page.m_EntryType == 0;
  e.bWorldFields = world;
  e.bVariation = world && page.m_Variation;
  e.bClearFields = world;
  return e;
}

int NormalizeWorldPage(cWorldEventEntry& page) {
  if (page.m_EntryType == 0 || page.m_WorldNo == 0) return 0;
  page.m_WorldNo = 0;
  return 1;
}

int ApplyWorldMapSettings(cWorldMap& map, int32_t width, int32_t height) {
  map.SetSize(std::clamp(width, kWorldMinWidth, kWorldMaxWidth), std::clamp(height, kWorldMinHeight, kWorldMaxHeight));
  return map.m_BgImage.empty() ? 0 : 1;
}
