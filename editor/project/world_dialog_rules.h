#pragma once
// The rules of the world map's palettes and dialogs: which chip a click on
// the chip palette picks, the rows of the template and page lists, the lines
// of the event dialog's graphic and variable lists, which page controls a
// page's type enables, the event picture's column, and the settings dialog's
// ranges. Portable; the windows in world_palettes_win.h and
// world_dialogs_win.h bind them.
#include <cstdint>
#include <vector>

#include "datamodel/var_names.h"
#include "datamodel/world_map.h"
#include "foundation/str.h"

// ---- chip palette

constexpr int kChipPaletteColumns = 5;
constexpr int kWorldCell = 32;

// Rows of five that the chip kinds fill.
int ChipPaletteRows(int kindCount);
// The chip kind under a point of the palette's canvas whose top row shows
// palette row `firstRow`; -1 beyond the five columns or the kinds.
int ChipPaletteKindAt(int x, int y, int firstRow, int kindCount);
// The status text: "%d : %s" for a chip kind, else empty.
cString ChipPaletteStatus(int selected, const cCheckedVector<cWorldChip>& chips);

// ---- the event picture

// bmp\WorldEvent.bmp holds each picture as a row of two 32 x 32 cells: the
// world not yet cleared, and cleared (a world number of 0 counts as cleared).
int WorldEventColumn(int32_t worldNo);
// Where the number of a world page starts, from the small icon's left: a
// number of 1, 2 or 3 digits is centred over it.
int WorldNumberOffset(int32_t worldNo);

// ---- list rows

// A template row: its name.
void WorldTemplateRowText(cString& text, int index, const cWorldEvent* e);
// A page row: "ワールド番号 %d".
void WorldPageRowText(cString& text, int index, const cWorldEventEntry* page);

// ---- event dialog

// "1" to "n", one line per 32-pixel row of a sheet that high.
void MakeWorldGraphicLines(std::vector<cString>& lines, int sheetHeight);
// The condition variable's lines ("変数条件なし", then one per common
// variable from 1) and the variation variable's (the same without the
// first line: its line p stands for variable p + 1).
void MakeWorldVariableLines(std::vector<cString>& condition, std::vector<cString>& variation,
                            const cCheckedVector<cVarName>& names);

// Which page controls are in use for the page as it stands.
struct cWorldPageEnables {
  int bCondValue = 0;     // value and comparison: a condition variable is chosen
  int bWorldFields = 0;   // world number, name, start stage, variation switch
  int bVariation = 0;     // the variation's variable, rename button and value
  int bClearFields = 0;   // the two pass switches and the game clear
};
cWorldPageEnables WorldPageEnables(const cWorldEventEntry& page);
// Roads and walls carry no world number: 1 when the page's number became 0.
int NormalizeWorldPage(cWorldEventEntry& page);

// Ranges of the page's numbers.
constexpr int32_t kWorldNoMax = 999;
constexpr int32_t kWorldValueMin = -999999;
constexpr int32_t kWorldValueMax = 999999;
constexpr int kWorldPageMax = 99;
constexpr int kWorldTemplateMax = 99;
constexpr int kWorldNameBytes = 20;
constexpr int kWorldPathBytes = 259;  // a path buffer of 260 with its terminator

// ---- settings dialog

constexpr int32_t kWorldMinWidth = 20, kWorldMaxWidth = 200;
constexpr int32_t kWorldMinHeight = 15, kWorldMaxHeight = 150;
constexpr int32_t kWorldBgColorMin = 16, kWorldBgColorMax = 207;

// What the settings dialog's OK stores beyond its bound fields: the size
// (the chips of the overlapping area kept) and, when not empty, the
// background path. 1 when the background picture must be read again.
int ApplyWorldMapSettings(cWorldMap& map, int32_t width, int32_t height);
