/*
 * Tables that tie the controls of the stage settings pages to members of the stage, a background
 * layer or the editor configuration, and the arithmetic behind the figures shown there. A table
 * row pairs control ids with pointers to members, plus a range where the value is typed. The same
 * id can stand for different controls on different pages (1271 is a check on Basic and a combo on
 * Advanced), so a table fits its own page alone. A new size passes from StoreStageSizeOfPage,
 * which saves the configuration, to StoreStageSize, which drops the undo history, checks memory
 * and resizes. Hidden widths, memory figures and storing raise small sizes to one screen alike, so
 * the figures agree with what is stored.
 */
#include "editor/main/stage_settings.h"

#include <algorithm>

#include "datamodel/globals.h"
#include "datamodel/grid_math.h"
#include "datamodel/project_paths.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_ports.h"
#include "foundation/msgbox.h"
#include "foundation/safe_save.h"

// ---- Basic page

const cStringBind<cStage> kStageNameBind = {IDC_SB_NAME, &cStage::m_Name, 30, 1};

// The scroll limits are cell positions with both ends included. Their ranges leave room for one
// screen at either end of the largest stage: columns 492 to 511 are 20 cells, rows 497 to 511 are
// 15.
const cEditBind<cStage, int32_t> kStageBasicEdits[12] = {
    {IDC_SB_MIN_X, &cStage::m_ScrollMinX, 0, 492, 11215},
    {IDC_SB_MAX_X, &cStage::m_ScrollMaxX, 19, 511, 11217},
    {IDC_SB_MIN_Y, &cStage::m_ScrollMinY, 0, 497, 11219},
    {IDC_SB_MAX_Y, &cStage::m_ScrollMaxY, 14, 511, 11221},
    {1256, &cStage::m_AutoSpeedX, -480, 480, 1257},
    {1259, &cStage::m_AutoSpeedY, -480, 480, 1260},
    {IDC_SB_TIME, &cStage::m_TimeLimit, 1, 999, 1261},
    {IDC_SB_WARN_TIME, &cStage::m_WarnTime, 0, 999, 1270},
    // Frames of invulnerability after damage, in 1/60 s.
    {1273, &cStage::m_HeroInvTime, 0, 9999, 1274},
    {1275, &cStage::m_HeroSameInvTime, 1, 9999, 1276},
    {1277, &cStage::m_EnemyInvTime, 0, 9999, 1278},
    {1279, &cStage::m_EnemySameInvTime, 1, 9999, 1280},
};

// Apart from the table above because its member is a double, and a pointer to member has one fixed
// type.
const cEditBind<cStage, double> kStageGravityBind = {11223, &cStage::m_Gravity, 0.1, 1.0, 11168};

const cFieldBind<cStage, int32_t> kStageBasicChecks[15] = {
    {IDC_SB_USE_MIN_X, &cStage::m_UseScrollMinX},
    {IDC_SB_USE_MAX_X, &cStage::m_UseScrollMaxX},
    {IDC_SB_USE_MIN_Y, &cStage::m_UseScrollMinY},
    {IDC_SB_USE_MAX_Y, &cStage::m_UseScrollMaxY},
    {IDC_SB_USE_TIME, &cStage::m_UseTimeLimit},
    {1284, &cStage::m_ShowStatus},
    {1448, &cStage::m_BgmLoop},
    {1449, &cStage::m_BgmKeep},
    {IDC_SB_NO_CLEAR_WAIT, &cStage::m_NoClearWait},
    {1271, &cStage::m_StockIn},
    {1272, &cStage::m_StockOut},
    {1281, &cStage::m_ShowStageBanner},
    {1288, &cStage::m_ShowReady},
    {1282, &cStage::m_ShowClear},
    {1283, &cStage::m_ShowGameOver},
};

// The last number is the value that the first row stands for: 0 here, 1 for the hit level on the
// Advanced page.
const cComboBind<cStage> kStageScrollCombos[2] = {
    {1263, &cStage::m_ScrollTypeX, ScrollTypeNames, 0},
    {1264, &cStage::m_ScrollTypeY, ScrollTypeNames, 0},
};

// The directions belong to the editor configuration, not to the stage. StoreStageSizeOfPage reads
// them from EditConfig, so these combos must be stored before it is called.
const cComboBind<cEditConfig> kStageResizeCombos[2] = {
    {IDC_SB_RESIZE_X, &cEditConfig::m_ResizeDirX, ExpandXNames, 0},
    {IDC_SB_RESIZE_Y, &cEditConfig::m_ResizeDirY, ExpandYNames, 0},
};

// These five ids are repeated as plain numbers in the last rows of kStageBasicRules; change both
// together.
const uint16_t kStageRankBoxes[kRankItemCount] = {1316, 1317, 1318, 1319, 1320};

const ENABLERULE kStageBasicRules[15] = {
    EnabledWhenOn(IDC_SB_MIN_X, IDC_SB_USE_MIN_X),
    EnabledWhenOn(IDC_SB_HIDDEN_MIN_X, IDC_SB_USE_MIN_X),
    EnabledWhenOn(IDC_SB_MAX_X, IDC_SB_USE_MAX_X),
    EnabledWhenOn(IDC_SB_HIDDEN_MAX_X, IDC_SB_USE_MAX_X),
    EnabledWhenOn(IDC_SB_MIN_Y, IDC_SB_USE_MIN_Y),
    EnabledWhenOn(IDC_SB_HIDDEN_MIN_Y, IDC_SB_USE_MIN_Y),
    EnabledWhenOn(IDC_SB_MAX_Y, IDC_SB_USE_MAX_Y),
    EnabledWhenOn(IDC_SB_HIDDEN_MAX_Y, IDC_SB_USE_MAX_Y),
    EnabledWhenOn(IDC_SB_TIME, IDC_SB_USE_TIME),
    EnabledWhenOn(IDC_SB_WARN_TIME, IDC_SB_USE_TIME),
    // Without the wait after a clear there is no ranking entry.
    EnabledWhenOff(1316, IDC_SB_NO_CLEAR_WAIT),
    EnabledWhenOff(1317, IDC_SB_NO_CLEAR_WAIT),
    EnabledWhenOff(1318, IDC_SB_NO_CLEAR_WAIT),
    EnabledWhenOff(1319, IDC_SB_NO_CLEAR_WAIT),
    EnabledWhenOff(1320, IDC_SB_NO_CLEAR_WAIT),
};

namespace {
// A screen shows 20 x 15 cells.
constexpr int kScreenCellsX = 20, kScreenCellsY = 15;
}  // namespace

// left and top count the cells before the visible area, while right and bottom are its last
// visible cells. Width 100 with left 10 and right 79 hides 10 columns on the left and 100 - 79 - 1
// = 20 on the right.
cHiddenWidths HiddenWidths(int width, int height, int left, int right, int top, int bottom) {
  // The edits take sizes from 1; what is stored is at least a screen.
  const int w = std::max(width, kScreenCellsX), h = std::max(height, kScreenCellsY);
  // The near edge stops where a whole screen still fits: at width 30, a left of 50 becomes 10. At
  // one screen's width it can be nothing but 0.
  left = std::clamp(left, 0, w - kScreenCellsX);
  right = std::min(right, w - 1);
  top = std::clamp(top, 0, h - kScreenCellsY);
  bottom = std::min(bottom, h - 1);
  return {left, std::max(0, w - right - 1), top, std::max(0, h - bottom - 1)};
}

std::string HiddenWidthText(int hidden) { return FormatString("隠れる幅 %d(bl)", hidden); }

int64_t StageSnapshotBytes(int width, int height) {
  const int w = std::clamp(width, 1, static_cast<int>(kStageMaxSize));
  const int h = std::clamp(height, 1, static_cast<int>(kStageMaxSize));
  // Counted by the pitch, not the width, as a row of the grid takes up GridPitchFor(w) cells.
  return kSnapshotBytesPerCell * GridPitchFor(w) * h;
}

// Two snapshots of the new size count as used. The limit is the free memory plus one snapshot of
// the present size, and what lies between is divided into undo steps. With 100 KB per new
// snapshot, 60 KB for the present one and 500 KB free, 200 KB are used of 560 KB, which leaves 360
// / 100 = 3 steps.
cStageMemory StageMemoryFigures(int newWidth, int newHeight, int width, int height, int64_t freeMemory) {
  const int64_t s = StageSnapshotBytes(std::max(newWidth, kScreenCellsX), std::max(newHeight, kScreenCellsY));
  cStageMemory m;
  m.nUsed = 2 * s;
  m.nLimit = StageSnapshotBytes(width, height) + std::max<int64_t>(freeMemory, 0);
  // Signed: a used size above the limit leaves no step, not a huge count.
  m.nPossible = std::max<int64_t>(0, (m.nLimit - m.nUsed) / s);
  return m;
}

namespace {
// Rounds down, so 1535 bytes give 1 KB. The clamp comes before the cast, which would otherwise
// wrap a negative or very large figure.
unsigned KiloBytes(int64_t bytes) {
  return static_cast<unsigned>(std::clamp<int64_t>(bytes / 1024, 0, UINT32_MAX));
}
}  // namespace

std::string StageMemoryText(const cStageMemory& memory) {
  return FormatString("%9u KB\r\n%9u KB\r\n", KiloBytes(memory.nUsed), KiloBytes(memory.nLimit));
}

// Empty when the wanted count fits. A count of 5 with 3 possible shows 5 → 3; at the cast,
// possible is below undoCount, so a figure from StageMemoryFigures fits an int.
std::string UndoWarningText(int undoCount, int64_t possible) {
  if (possible >= undoCount) return std::string();
  return FormatString("※元に戻せる回数 %d → %d", undoCount, static_cast<int>(possible));
}

// With report 0 no box is shown and the SIZE_ result alone tells the outcome. The undo history is
// gone after a failure too, since it is cleared before memory is checked.
int StoreStageSize(cStage& stage, int width, int height, int directionX, int directionY, int report) {
  const int w = std::max(width, kScreenCellsX), h = std::max(height, kScreenCellsY);
  // Compared after the raise to one screen: 10 x 10 asked of a 20 x 15 stage changes nothing and
  // keeps the undo history.
  if (w == stage.m_Width && h == stage.m_Height) return SIZE_UNCHANGED;
  // The snapshots go first, so that their memory counts as free.
  g_EditHistory.ClearHistory();
  g_EditHistory.View().RefreshUndoRedo();
  // Growth in one direction is enough for the check, even if the other shrinks. The need is two
  // snapshots of the new size, the same figure that StageMemoryFigures gives as used.
  const bool grows = w > stage.m_Width || h > stage.m_Height;
  if (grows && EditorPorts().FreeMemory() < 2 * StageSnapshotBytes(w, h)) {
    if (report) ErrorBox("メモリ不足により、サイズの変更に失敗しました！");
    return SIZE_NO_MEMORY;
  }
  EditorPorts().OpenWait("サイズを変更しています...", "ステージサイズの変更");
  const int resized = stage.SetSize(w, h, directionX, directionY);
  // The wait window closes before the result is looked at, so that it is not still up when the
  // error box opens.
  EditorPorts().CloseWait();
  if (!resized) {
    // The stage keeps its size and placements; the author can go on.
    if (report) ErrorBox("サイズの変更に失敗しました！");
    return SIZE_FAILED;
  }
  return SIZE_CHANGED;
}

int StoreStageSizeOfPage(cStage& stage, int width, int height, int report) {
  // A failed write is told but does not stop the resize, which uses the directions in memory. The
  // write happens even when the size turns out unchanged.
  if (!WriteEditConfig() && report) ErrorBox(SaveFailureText(ProjectPaths[kPathEditConfig].c_str()).c_str());
  return StoreStageSize(stage, width, height, EditConfig.m_ResizeDirX, EditConfig.m_ResizeDirY, report);
}

// A null layer leaves the text as it was. The unnamed parameter is not used.
void StageBackRowText(cString& text, int, const cStageBack* back) {
  if (!back) return;
  text = back->m_ShowAtStart ? "○" : "‐";
  // The colour wins when a layer has both: with colour number 5 the row ends in 色番号5 and the image
  // name is left out, just as kBackRules disables the image edit.
  if (back->m_UseColor)
    text += FormatString(" 色番号%d", back->m_ColorNo);
  else
    text += FormatString(" %s", back->m_Image.c_str());
}

// ---- Background layer dialog

const cFieldBind<cStageBack, int32_t> kBackChecks[5] = {
    {IDC_BK_SHOW, &cStageBack::m_ShowAtStart}, {IDC_BK_USE_COLOR, &cStageBack::m_UseColor},
    {IDC_BK_FRONT, &cStageBack::m_InFront},    {IDC_BK_AUTO_X, &cStageBack::m_AutoScrollX},
    {IDC_BK_AUTO_Y, &cStageBack::m_AutoScrollY},
};

// Speed factors: 1.00 moves with the player.
const cEditBind<cStageBack, double> kBackSpeeds[2] = {
    {IDC_BK_SPEED_X, &cStageBack::m_ScrollSpeedX, -640.0, 640.0, IDC_BK_SPEED_X_SPIN},
    {IDC_BK_SPEED_Y, &cStageBack::m_ScrollSpeedY, -480.0, 480.0, IDC_BK_SPEED_Y_SPIN},
};

// A plain colour has no image and does not scroll.
const ENABLERULE kBackRules[7] = {
    EnabledWhenOn(IDC_BK_COLOR, IDC_BK_USE_COLOR),    EnabledWhenOff(IDC_BK_IMAGE, IDC_BK_USE_COLOR),
    EnabledWhenOff(IDC_BK_BROWSE, IDC_BK_USE_COLOR),  EnabledWhenOff(IDC_BK_SPEED_X, IDC_BK_USE_COLOR),
    EnabledWhenOff(IDC_BK_SPEED_Y, IDC_BK_USE_COLOR), EnabledWhenOff(IDC_BK_AUTO_X, IDC_BK_USE_COLOR),
    EnabledWhenOff(IDC_BK_AUTO_Y, IDC_BK_USE_COLOR),
};

// ---- Advanced page

const cEditBind<cStage, int32_t> kStageFrameRateBind = {11222, &cStage::m_FrameRate, 30, 120, 11167};

// The hit level's rows stand for the levels 1 to 19.
const cComboBind<cStage> kStageAdvancedCombos[2] = {
    {1271, &cStage::m_HitLevel, HitLevelNames, 1},
    {1279, &cStage::m_ShotPrecision, ShotPrecisionNames, 0},
};

const cFieldBind<cStage, int32_t> kStageAdvancedChecks[2] = {
    {1272, &cStage::m_UseZ},
    {1273, &cStage::m_NoDamageOffScreen},
};

// Groups in the stage's order: enemies, block enemies, items, hero shots,
// enemy shots.
const cVanishRow kVanishRows[5] = {
    {{1434, 1435, 1436, 1437}, {11223, 11224, 11225, 11226}, {11168, 11169, 11170, 11171}},
    {{1438, 1439, 1440, 1441}, {11227, 11228, 11229, 11230}, {11172, 11173, 11174, 11175}},
    {{1442, 1443, 1444, 1445}, {11231, 11232, 11233, 11234}, {11176, 11177, 11178, 11179}},
    {{1446, 1447, 1448, 1449}, {11235, 11236, 11237, 11238}, {11180, 11181, 11182, 11183}},
    {{1450, 1451, 1452, 1453}, {11239, 11240, 11241, 11242}, {11184, 11185, 11186, 11187}},
};

// Left, right, top, bottom, in step with kVanishMargins and with the four ids in each group of
// kVanishRows. Reordering one list alone would store a switch or margin for the wrong side.
int32_t cAutoVanish::* const kVanishSwitches[4] = {&cAutoVanish::m_VanishLeft, &cAutoVanish::m_VanishRight,
                                                   &cAutoVanish::m_VanishTop, &cAutoVanish::m_VanishBottom};
int32_t cAutoVanish::* const kVanishMargins[4] = {&cAutoVanish::m_MarginLeft, &cAutoVanish::m_MarginRight,
                                                  &cAutoVanish::m_MarginTop, &cAutoVanish::m_MarginBottom};

// Works by arithmetic on the ids of kVanishRows, which run on by four from group to group. For g =
// 2, margin 11223 + 8 = 11231 follows switch 1434 + 8 = 1442, the first pair of the third row. Ids
// changed there must keep this step, or the rules act on other controls.
#define VANISH_RULES(g)                                                                   \
  EnabledWhenOn(11223 + 4 * (g), 1434 + 4 * (g)), EnabledWhenOn(11224 + 4 * (g), 1435 + 4 * (g)), \
      EnabledWhenOn(11225 + 4 * (g), 1436 + 4 * (g)), EnabledWhenOn(11226 + 4 * (g), 1437 + 4 * (g))
const ENABLERULE kStageAdvancedRules[20] = {VANISH_RULES(0), VANISH_RULES(1), VANISH_RULES(2), VANISH_RULES(3),
                                            VANISH_RULES(4)};
#undef VANISH_RULES

// ---- Advanced page 2

const cHitRangeRow kHitRangeRows[16] = {
    {12862, 1312, 13001, 11232, 13002, 1314, &cStage::m_HeroWalkBlockW, &cStage::m_HeroWalkBlockH,
     &cStage::m_HeroWalkBlockPos, 32},
    {12863, 1315, 13003, 11237, 13004, 1317, &cStage::m_HeroFlyBlockW, &cStage::m_HeroFlyBlockH,
     &cStage::m_HeroFlyBlockPos, 32},
    {12860, 1270, 13005, 11224, 13006, 1286, &cStage::m_HeroWalkCharaW, &cStage::m_HeroWalkCharaH,
     &cStage::m_HeroWalkCharaPos, 32},
    {12861, 1304, 13007, 11230, 13008, 1306, &cStage::m_HeroFlyCharaW, &cStage::m_HeroFlyCharaH,
     &cStage::m_HeroFlyCharaPos, 32},
    {1287, 1272, 13009, 11225, 13010, 0, &cStage::m_HeroItemW, &cStage::m_HeroItemH, nullptr, 32},
    {1290, 1276, 13011, 11226, 13012, 0, &cStage::m_HeroShotW, &cStage::m_HeroShotH, nullptr, 32},
    {1326, 1320, 13013, 11238, 13014, 1322, &cStage::m_EnemyWalkBlockW, &cStage::m_EnemyWalkBlockH,
     &cStage::m_EnemyWalkBlockPos, 32},
    {1327, 1323, 13015, 11239, 13016, 1325, &cStage::m_EnemyFlyBlockW, &cStage::m_EnemyFlyBlockH,
     &cStage::m_EnemyFlyBlockPos, 32},
    {1291, 1280, 13017, 11227, 13018, 1310, &cStage::m_EnemyWalkCharaW, &cStage::m_EnemyWalkCharaH,
     &cStage::m_EnemyWalkCharaPos, 32},
    {1308, 1307, 13019, 11231, 13020, 1311, &cStage::m_EnemyFlyCharaW, &cStage::m_EnemyFlyCharaH,
     &cStage::m_EnemyFlyCharaPos, 32},
    {1292, 1288, 13021, 11229, 13022, 0, &cStage::m_EnemyShotW, &cStage::m_EnemyShotH, nullptr, 32},
    {1293, 1282, 13023, 11228, 13024, 0, &cStage::m_ItemCharaW, &cStage::m_ItemCharaH, nullptr, 32},
    {1300, 1284, 13025, 11233, 13026, 0, &cStage::m_HeroShotCharaW, &cStage::m_HeroShotCharaH, nullptr, 16},
    {1301, 1294, 13027, 11234, 13028, 0, &cStage::m_HeroShotShotW, &cStage::m_HeroShotShotH, nullptr, 16},
    {1302, 1296, 13029, 11235, 13030, 0, &cStage::m_EnemyShotCharaW, &cStage::m_EnemyShotCharaH, nullptr, 16},
    {1303, 1298, 13031, 11236, 13032, 0, &cStage::m_EnemyShotShotW, &cStage::m_EnemyShotShotH, nullptr, 16},
};

// Pairs of display mode and colour: against blocks, characters, items, shots.
const cComboBind<cStage> kHitDisplayCombos[8] = {
    {1318, &cStage::m_HeroBlockBoxShow, BoxShowNames, 0},  {1319, &cStage::m_HeroBlockBoxColor, RangeColorNames, 0},
    {1268, &cStage::m_HeroCharaBoxShow, BoxShowNames, 0},  {1269, &cStage::m_HeroCharaBoxColor, RangeColorNames, 0},
    {1274, &cStage::m_HeroItemBoxShow, BoxShowNames, 0},   {1275, &cStage::m_HeroItemBoxColor, RangeColorNames, 0},
    {1278, &cStage::m_HeroShotBoxShow, BoxShowNames, 0},   {1279, &cStage::m_HeroShotBoxColor, RangeColorNames, 0},
};

// A range that is not shown has no colour.
const ENABLERULE kStageAdvanced2Rules[4] = {
    {1319, 1318, 0, 1, 0},
    {1269, 1268, 0, 1, 0},
    {1275, 1274, 0, 1, 0},
    {1279, 1278, 0, 1, 0},
};

// The figures come from the stage passed as defaults, so the label can show standard values beside
// edits that hold others. A row without lpPos, such as those for items and shots, gets the two
// sizes alone.
std::string HitRangeLabel(const std::string& label, const cHitRangeRow& row, const cStage& defaults) {
  const int w = defaults.*row.lpWidth, h = defaults.*row.lpHeight;
  if (!row.lpPos) return label + FormatString(" (%d,%d)", w, h);
  // The clamp keeps the index at 0 or 1 even when the stored position is outside that range.
  const int pos = std::clamp(defaults.*row.lpPos, 0, 1);
  return label + FormatString(" (%d,%d,%s)", w, h, BoxPosShortNames[pos]);
}
