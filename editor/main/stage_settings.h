#pragma once
// The rules of the stage settings sheet (basic page 144, advanced pages 241
// and 242, background dialog 136): the tables that bind the pages' controls
// to the open stage, their enable rules, the hidden widths of the scroll
// limits, the memory figures of a new size, the store of a new size, and the
// rows of the background list. The windows (stage_settings_sheet.h) build
// their controls from these tables and call these rules.
#include <cstdint>
#include <string>

#include "datamodel/edit_config.h"
#include "datamodel/stage.h"
#include "editor/main/bind_tables.h"
#include "editor/toolkit/enable_rules.h"

template <class T, size_t N>
constexpr size_t CountOf(const T (&)[N]) {
  return N;
}

// ---- Basic page (dialog 144)

enum eStageBasicIds : uint16_t {
  IDC_SB_NAME = 1002,
  IDC_SB_WIDTH = 11210,
  IDC_SB_WIDTH_SPIN = 11212,
  IDC_SB_HEIGHT = 11211,
  IDC_SB_HEIGHT_SPIN = 11166,
  IDC_SB_RESIZE_X = 1286,
  IDC_SB_RESIZE_Y = 1287,
  IDC_SB_USE_MIN_X = 1265,
  IDC_SB_USE_MAX_X = 1266,
  IDC_SB_USE_MIN_Y = 1267,
  IDC_SB_USE_MAX_Y = 1268,
  IDC_SB_MIN_X = 11214,
  IDC_SB_MAX_X = 11216,
  IDC_SB_MIN_Y = 11218,
  IDC_SB_MAX_Y = 11220,
  IDC_SB_HIDDEN_MIN_X = 1429,
  IDC_SB_HIDDEN_MAX_X = 1430,
  IDC_SB_HIDDEN_MIN_Y = 1431,
  IDC_SB_HIDDEN_MAX_Y = 1432,
  IDC_SB_USE_TIME = 1269,
  IDC_SB_TIME = 1258,
  IDC_SB_WARN_TIME = 1262,
  IDC_SB_NO_CLEAR_WAIT = 1285,
  IDC_SB_BGM = 11222,
  IDC_SB_PLAY = 1217,
  IDC_SB_BACKS = 1222,
  IDC_SB_BACK_INSERT = 1219,
  IDC_SB_BACK_EDIT = 1220,
  IDC_SB_BACK_DELETE = 1221,
  IDC_SB_MEMORY = 1427,
  IDC_SB_UNDO_WARNING = 1428,
};

extern const cStringBind<cStage> kStageNameBind;
extern const cEditBind<cStage, int32_t> kStageBasicEdits[12];
extern const cEditBind<cStage, double> kStageGravityBind;
extern const cFieldBind<cStage, int32_t> kStageBasicChecks[15];
extern const cComboBind<cStage> kStageScrollCombos[2];
extern const cComboBind<cEditConfig> kStageResizeCombos[2];
// The ranking boxes, elements 0 to 4 of the stage's ranking vector.
extern const uint16_t kStageRankBoxes[kRankItemCount];
extern const ENABLERULE kStageBasicRules[15];

// The layers of the background list.
constexpr int kMaxStageBacks = 8;

// Columns or rows outside each scroll limit ("隠れる幅"), for the width and
// height in the edits and the limits as typed: each limit is first kept
// within the stage (a screen is 20 x 15 cells).
struct cHiddenWidths {
  int nLeft, nRight, nTop, nBottom;
};
cHiddenWidths HiddenWidths(int width, int height, int left, int right, int top, int bottom);
std::string HiddenWidthText(int hidden);

// The memory figures of the basic page for a new size, in bytes: two edit
// snapshots of the new size in use; the limit, the snapshot of the current
// size and the free memory; the undo steps that fit beside them (never
// below 0).
struct cStageMemory {
  int64_t nUsed;
  int64_t nLimit;
  int64_t nPossible;
};
// Bytes of one edit snapshot of a stage of that size (its grids' pitch is
// the width's power of two).
int64_t StageSnapshotBytes(int width, int height);
cStageMemory StageMemoryFigures(int newWidth, int newHeight, int width, int height, int64_t freeMemory);
// "%9u KB\r\n%9u KB\r\n" of the used size and the limit.
std::string StageMemoryText(const cStageMemory& memory);
// "※元に戻せる回数 %d → %d" when fewer steps fit than the undo count, else "".
std::string UndoWarningText(int undoCount, int64_t possible);

// The stage's new size from the basic page (at least 20 x 15), resized
// toward the configured directions. A larger stage needs twice its new
// snapshot in free memory; a refused or failed resize leaves the stage as it
// was and is reported when `report` is set.
enum eSizeStore { SIZE_UNCHANGED = 0, SIZE_CHANGED, SIZE_NO_MEMORY, SIZE_FAILED };
int StoreStageSize(cStage& stage, int width, int height, int directionX, int directionY, int report);
// The basic page's store of a size: the resize directions it shows are the
// editor configuration's and are kept in it first (the editor's own save: a
// failure told when `report` is set), then StoreStageSize with them.
int StoreStageSizeOfPage(cStage& stage, int width, int height, int report);

// A row of the background list: "○" shown from the start or "‐", then the
// colour number or the image file.
void StageBackRowText(cString& text, int index, const cStageBack* back);

// ---- Background layer dialog (dialog 136)

enum eBackIds : uint16_t {
  IDC_BK_SHOW = 1182,
  IDC_BK_IMAGE = 1253,
  IDC_BK_BROWSE = 1254,
  IDC_BK_USE_COLOR = 1250,
  IDC_BK_COLOR = 1251,
  IDC_BK_COLOR_SPIN = 1252,
  IDC_BK_SWATCH = 1255,
  IDC_BK_FRONT = 1181,
  IDC_BK_SPEED_X = 1256,
  IDC_BK_SPEED_X_SPIN = 1257,
  IDC_BK_AUTO_X = 1258,
  IDC_BK_SPEED_Y = 1259,
  IDC_BK_SPEED_Y_SPIN = 1260,
  IDC_BK_AUTO_Y = 1261,
};
extern const cFieldBind<cStageBack, int32_t> kBackChecks[5];
extern const cEditBind<cStageBack, double> kBackSpeeds[2];
extern const ENABLERULE kBackRules[7];

// ---- Advanced page (dialog 241)

extern const cEditBind<cStage, int32_t> kStageFrameRateBind;
extern const cComboBind<cStage> kStageAdvancedCombos[2];
extern const cFieldBind<cStage, int32_t> kStageAdvancedChecks[2];
// One group of automatic removal: the switches, margins and up-downs of its
// left, right, top and bottom edges.
struct cVanishRow {
  uint16_t awSwitch[4];
  uint16_t awMargin[4];
  uint16_t awSpin[4];
};
extern const cVanishRow kVanishRows[5];
extern int32_t cAutoVanish::* const kVanishSwitches[4];
extern int32_t cAutoVanish::* const kVanishMargins[4];
extern const ENABLERULE kStageAdvancedRules[20];

// ---- Advanced page 2 (dialog 242)

// One hit range: its label, width and height edits with their up-downs and
// the position combobox (0: the range is centred).
struct cHitRangeRow {
  uint16_t wLabel;
  uint16_t wWidth, wWidthSpin, wHeight, wHeightSpin, wPos;
  int32_t cStage::*lpWidth;
  int32_t cStage::*lpHeight;
  int32_t cStage::*lpPos;
  int32_t nMax;
};
extern const cHitRangeRow kHitRangeRows[16];
// The display mode and colour comboboxes of the hero's ranges.
extern const cComboBind<cStage> kHitDisplayCombos[8];
extern const ENABLERULE kStageAdvanced2Rules[4];
// The label's text with the row's default appended: " (%d,%d,%s)" or " (%d,%d)".
std::string HitRangeLabel(const std::string& label, const cHitRangeRow& row, const cStage& defaults);
