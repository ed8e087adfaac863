/*
 * Keeps a stage's settings, cell grids and stage palette consistent while they are defaulted,
 * resized, edited, checked and copied. Clear builds a fresh stage and ends by sizing it through
 * SetSize, which replaces the grids together with the width, height and pitch that index them.
 * Normalize then brings values into range, derives the physics steps, fills short palettes and
 * validates the records with this stage's palette as the current one. Cells may share a record, so
 * scans read through Shared while changes go through At. A stage is meant to hold one player at
 * most, and SetSize, PlaceChara and RemoveExtraPlayers work to that rule.
 */
#include "datamodel/stage.h"

#include <algorithm>
#include <new>
#include <utility>

#include "datamodel/db_refs.h"
#include "datamodel/grid_math.h"
#include "datamodel/prj_option.h"
#include "foundation/msgbox.h"
#include "foundation/log.h"


const char* const ScrollTypeNames[] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
const char* const ExpandXNames[] = {"右方向へ拡張（または右を削除）", "左方向へ拡張（または左を削除）", ""};
const char* const ExpandYNames[] = {"下方向へ拡張（または下を削除）", "上方向へ拡張（または上を削除）", ""};
// The rows match SetHitLevel when row i is read as level i + 1: row 9 is level 10, and row 10 is
// level 11, which goes back to one step but keeps the highest limit. The printed limits are ten
// times m_SpeedLimit, 60 for the 6.0 of level 1.
const char* const HitLevelNames[] = {
    "レベル1 (速度制限=60)",  "レベル2 (速度制限=120)", "レベル3 (速度制限=180)", "レベル4 (速度制限=240)",
    "レベル5 (速度制限=300)", "レベル6 (速度制限=360)", "レベル7 (速度制限=420)", "レベル8 (速度制限=480)",
    "レベル9 (速度制限=540)", "レベル10 (速度制限=600)", "レベル1 (速度制限=600)", "レベル2 (速度制限=600)",
    "レベル3 (速度制限=600)", "レベル4 (速度制限=600)", "レベル5 (速度制限=600)", "レベル6 (速度制限=600)",
    "レベル7 (速度制限=600)", "レベル8 (速度制限=600)", "レベル9 (速度制限=600)", ""};
const char* const ShotPrecisionNames[] = {"最大 (当たり判定レベルと同じ)", "1 (対応速度=60)",
                                          "2 (対応速度=最大120)",         "3 (対応速度=最大180)",
                                          "4 (対応速度=最大240)",         "5 (対応速度=最大300)",
                                          ""};
const char* const BoxPosNames[] = {"中央", "下", ""};
const char* const BoxPosShortNames[] = {"中", "下", ""};
const char* const BoxShowNames[] = {"表示しない", "表示する", "枠のみ表示", ""};
const char* const RangeColorNames[] = {"赤", "緑", "青", "黄", "赤紫", "青紫", "黒", "虹", ""};
const char* const WheelDirNames[] = {"水平方向", "垂直方向", ""};

// --------------------------------------------------------------- cAutoVanish

cAutoVanish::cAutoVanish() {
  RegisterFields(kDataVersion);
  SetDefault();
}

// Before version 125 a record holds a single vanish value, which is read into m_VanishLeft; the
// four margins are present in every version.
void cAutoVanish::RegisterFields(uint32_t version) {
  ClearFields();
  AddField(&m_VanishLeft);
  if (version >= 125) {
    AddField(&m_VanishRight);
    AddField(&m_VanishTop);
    AddField(&m_VanishBottom);
  }
  AddField(&m_MarginLeft);
  AddField(&m_MarginRight);
  AddField(&m_MarginTop);
  AddField(&m_MarginBottom);
}

void cAutoVanish::Set(int32_t vanish, int32_t margin) {
  m_VanishLeft = m_VanishRight = m_VanishTop = m_VanishBottom = vanish;
  m_MarginLeft = m_MarginRight = m_MarginTop = m_MarginBottom = margin;
}

// ---------------------------------------------------------------- cStageBack

cStageBack::cStageBack() {
  RegisterFields(kDataVersion);
  SetDefault();
}

// There are three layouts: before 61 an old pair stands in place of the four scroll fields,
// version 61 has those fields and an old pair for the offsets, and from 62 the offsets are doubles
// and m_ShowAtStart leads the record.
void cStageBack::RegisterFields(uint32_t version) {
  ClearFields();
  if (version >= 62) AddField(&m_ShowAtStart);
  AddField(&m_UseColor);
  AddField(&m_ColorNo);
  AddField(&m_InFront);
  if (version >= 61) {
    AddField(&m_ScrollSpeedX);
    AddField(&m_ScrollSpeedY);
    AddField(&m_AutoScrollX);
    AddField(&m_AutoScrollY);
  } else {
    // Two 32-bit scroll speeds, each a field of its own, dropped.
    AddField(&m_nOldPair[0]);
    AddField(&m_nOldPair[1]);
  }
  if (version >= 62) {
    AddField(&m_AutoPosX);
    AddField(&m_AutoPosY);
  } else if (version == 61) {
    // Two 32-bit offsets, dropped.
    AddField(&m_nOldPair[0]);
    AddField(&m_nOldPair[1]);
  }
  // The image comes last in every layout, so the dropped values before it must still be registered
  // at their full size, or the string would be read from the wrong place.
  AddStringField(&m_Image);
}

void cStageBack::SetDefault() {
  Clear();
  m_ShowAtStart = 1;
  m_ColorNo = 16;
  m_ScrollSpeedX = 0.1;
  m_ScrollSpeedY = 0.1;
}

void cStageBack::Load(FILE* fp) { cSerialRecord::Load(fp); }

// -------------------------------------------------------------------- cStage

cStage::cStage() {
  RegisterFields(kDataVersion);
  Clear();
}

// Registers the plain settings and the name in file order. The grids, palettes, backgrounds,
// vanishing rules, ranking items and variable names are not fields, so code that copies or clears
// a stage has to handle them separately.
void cStage::RegisterFields(uint32_t v) {
  ClearFields();
  for (int32_t* p : {&m_Width, &m_Pitch, &m_PitchShift, &m_Height, &m_UseScrollMinX, &m_UseScrollMaxX,
                     &m_UseScrollMinY, &m_UseScrollMaxY, &m_ScrollMinX, &m_ScrollMaxX, &m_ScrollMinY,
                     &m_ScrollMaxY, &m_FrameRate, &m_UseTimeLimit, &m_TimeLimit, &m_WarnTime, &m_ScrollTypeX,
                     &m_ScrollTypeY, &m_AutoSpeedX, &m_AutoSpeedY})
    AddField(p);
  AddField(&m_Gravity);
  AddField(&m_HitLevel);
  AddField(&m_ShotPrecision);
  AddField(&m_Bgm);
  if (v >= 166) AddField(&m_BgmLoop);
  if (v >= 199) AddField(&m_BgmKeep);
  AddField(&m_UseZ);
  AddField(&m_StockIn);
  AddField(&m_StockOut);
  if (v >= 183) AddField(&m_ShowStatus);
  if (v >= 184) AddField(&m_NoClearWait);
  AddField(&m_ShowStageBanner);
  if (v >= 225) AddField(&m_ShowReady);
  AddField(&m_ShowClear);
  AddField(&m_ShowGameOver);
  if (v >= 200)
    for (int32_t* p : {&m_HeroWalkBlockW, &m_HeroWalkBlockH, &m_HeroFlyBlockW, &m_HeroFlyBlockH}) AddField(p);
  AddField(&m_HeroWalkCharaW);
  AddField(&m_HeroWalkCharaH);
  // The comma keeps both calls under the one version check.
  if (v >= 155) AddField(&m_HeroFlyCharaW), AddField(&m_HeroFlyCharaH);
  for (int32_t* p : {&m_HeroShotW, &m_HeroShotH, &m_HeroItemW, &m_HeroItemH}) AddField(p);
  if (v >= 200) AddField(&m_HeroWalkBlockPos), AddField(&m_HeroFlyBlockPos);
  if (v >= 155) AddField(&m_HeroWalkCharaPos), AddField(&m_HeroFlyCharaPos);
  if (v >= 200) AddField(&m_HeroBlockBoxShow);
  for (int32_t* p : {&m_HeroCharaBoxShow, &m_HeroShotBoxShow, &m_HeroItemBoxShow}) AddField(p);
  if (v >= 200) AddField(&m_HeroBlockBoxColor);
  for (int32_t* p : {&m_HeroCharaBoxColor, &m_HeroShotBoxColor, &m_HeroItemBoxColor}) AddField(p);
  if (v >= 200)
    for (int32_t* p : {&m_EnemyWalkBlockW, &m_EnemyWalkBlockH, &m_EnemyFlyBlockW, &m_EnemyFlyBlockH}) AddField(p);
  AddField(&m_EnemyWalkCharaW);
  AddField(&m_EnemyWalkCharaH);
  if (v >= 155) AddField(&m_EnemyFlyCharaW), AddField(&m_EnemyFlyCharaH);
  AddField(&m_EnemyShotW);
  AddField(&m_EnemyShotH);
  if (v >= 200) AddField(&m_EnemyWalkBlockPos), AddField(&m_EnemyFlyBlockPos);
  if (v >= 155) AddField(&m_EnemyWalkCharaPos), AddField(&m_EnemyFlyCharaPos);
  for (int32_t* p : {&m_ItemCharaW, &m_ItemCharaH, &m_HeroShotCharaW, &m_HeroShotCharaH, &m_HeroShotShotW,
                     &m_HeroShotShotH, &m_EnemyShotCharaW, &m_EnemyShotCharaH, &m_EnemyShotShotW,
                     &m_EnemyShotShotH, &m_UndoCount, &m_PixelWidth, &m_PixelHeight, &m_SubSteps})
    AddField(p);
  // These step values are part of the record although SetHitLevel derives them again from
  // m_HitLevel and m_Gravity, so they must stay here to keep the layout.
  for (double* p : {&m_SubStepsF, &m_SubStepsSq, &m_SpeedLimit, &m_StepGravity, &m_StepSpeedLimit}) AddField(p);
  for (int32_t* p : {&m_SubSteps8, &m_NoDamageOffScreen, &m_HeroSameInvTime, &m_HeroInvTime, &m_EnemySameInvTime,
                     &m_EnemyInvTime})
    AddField(p);
  AddStringField(&m_Name);
}

// The base clears the registered fields first, then the defaults go in. The grids are emptied
// before SetSize runs, so it finds no old cells to carry over and no player to rescue, and can
// reuse their memory.
void cStage::Clear() {
  cSerialRecord::Clear();
  m_BlockGrid.clear();
  m_CharaGrid.clear();
  m_ItemGrid.clear();
  m_PalBlocks.assign(1, cEdBlock());
  m_PalCharas.assign(1, cEdChara());
  m_PalItems.assign(1, cEdItem());
  m_UseTimeLimit = 0;
  m_TimeLimit = 200;
  m_WarnTime = 20;
  m_Gravity = 0.4;
  m_FrameRate = 60;
  // This sets the level alone; the step values that depend on it are computed by SetHitLevel,
  // which Normalize calls.
  m_HitLevel = 10;
  m_ShotPrecision = 0;
  m_UseZ = 1;
  m_NoDamageOffScreen = 1;
  m_ShowStatus = 1;
  m_NoClearWait = 0;
  m_ShowStageBanner = 0;
  m_ShowReady = 1;
  m_ShowClear = 1;
  m_ShowGameOver = 1;
  m_HeroInvTime = 0;
  m_HeroSameInvTime = 30;
  m_EnemyInvTime = 0;
  m_EnemySameInvTime = 30;
  m_Backs.assign(1, cStageBack());
  m_Backs.At(0).m_UseColor = 1;
  m_RankItems.assign(kRankItemCount, 1);
  m_AutoVanish.assign(5, cAutoVanish());
  // Both shot groups vanish on all four sides, hero shots with a margin of 0 cells and enemy shots
  // with 10. The other three groups keep the cleared record.
  m_AutoVanish.At(VANISH_HERO_SHOT).Set(1, 0);
  m_AutoVanish.At(VANISH_ENEMY_SHOT).Set(1, 10);
  // Hit boxes: width, height and position of the table of defaults.
  struct Box {
    int32_t *w, *h, *pos;
    int32_t dw, dh, dpos;
  } boxes[] = {
      {&m_HeroWalkBlockW, &m_HeroWalkBlockH, &m_HeroWalkBlockPos, 16, 24, 1},
      {&m_HeroFlyBlockW, &m_HeroFlyBlockH, &m_HeroFlyBlockPos, 16, 16, 0},
      {&m_HeroWalkCharaW, &m_HeroWalkCharaH, &m_HeroWalkCharaPos, 16, 24, 1},
      {&m_HeroFlyCharaW, &m_HeroFlyCharaH, &m_HeroFlyCharaPos, 16, 16, 0},
      {&m_HeroShotW, &m_HeroShotH, nullptr, 12, 8, 0},
      {&m_HeroItemW, &m_HeroItemH, nullptr, 16, 16, 0},
      {&m_EnemyWalkBlockW, &m_EnemyWalkBlockH, &m_EnemyWalkBlockPos, 16, 24, 1},
      {&m_EnemyFlyBlockW, &m_EnemyFlyBlockH, &m_EnemyFlyBlockPos, 16, 16, 0},
      {&m_EnemyWalkCharaW, &m_EnemyWalkCharaH, &m_EnemyWalkCharaPos, 12, 24, 1},
      {&m_EnemyFlyCharaW, &m_EnemyFlyCharaH, &m_EnemyFlyCharaPos, 12, 16, 0},
      {&m_EnemyShotW, &m_EnemyShotH, nullptr, 30, 30, 0},
      {&m_ItemCharaW, &m_ItemCharaH, nullptr, 28, 28, 0},
      {&m_HeroShotCharaW, &m_HeroShotCharaH, nullptr, 16, 16, 0},
      {&m_HeroShotShotW, &m_HeroShotShotH, nullptr, 16, 16, 0},
      {&m_EnemyShotCharaW, &m_EnemyShotCharaH, nullptr, 16, 16, 0},
      {&m_EnemyShotShotW, &m_EnemyShotShotH, nullptr, 16, 16, 0},
  };
  for (const Box& b : boxes) {
    *b.w = b.dw;
    *b.h = b.dh;
    // Shot and item boxes have no position setting and carry null here.
    if (b.pos) *b.pos = b.dpos;
  }
  m_UndoCount = 1;
  SetSize(20, 15, 0, 0);
  m_VarNames.assign(kStageVarCount, cVarName());
}

namespace {
// The hit level divides by its step count, so it stays within the levels of
// the editor's list.
int32_t ClampHitLevel(int32_t level) { return std::clamp(level, 1, 19); }
}  // namespace

// Levels 1 to 10 use that many steps per frame and a limit of 6 per step; levels 11 to 19 use 1 to
// 9 steps under the full limit of 60. Level 10 gives 10 steps of at most 6, level 13 gives 3 steps
// of at most 20.
void cStage::SetHitLevel(int32_t level) {
  const int32_t a = ClampHitLevel(level);
  m_HitLevel = a;
  const int32_t b = a <= 10 ? a : a - 10;
  m_SubSteps = b;
  m_SubStepsF = b;
  m_SubStepsSq = static_cast<double>(b) * b;
  m_SubSteps6 = b * 6;
  m_SpeedLimit = a <= 10 ? b * 6.0 : 60.0;
  m_StepSpeedLimit = m_SpeedLimit / m_SubStepsF;
  // Gravity is divided by the square of the step count because it is added once a step to a speed
  // that is itself per step. With 0.4 and 10 steps that is 0.004 a step, 0.04 after a frame, which
  // is 0.4 per frame again. A change of m_Gravity needs SetHitLevel to run again.
  m_StepGravity = m_Gravity / m_SubStepsSq;
  m_SubSteps8 = b * 8;
}

// Limits are only lowered. The minimum leaves room for a view of 20 by 15 cells: a width of 30
// caps m_ScrollMinX at 10 and m_ScrollMaxX at 29.
void cStage::ClampScrollLimits() {
  m_ScrollMinX = std::min(m_ScrollMinX, m_Width - 20);
  m_ScrollMaxX = std::min(m_ScrollMaxX, m_Width - 1);
  m_ScrollMinY = std::min(m_ScrollMinY, m_Height - 15);
  m_ScrollMaxY = std::min(m_ScrollMaxY, m_Height - 1);
}

namespace {
// A stage palette list shorter than 2 gets entry 1 from the project's default
// record, inheriting as the project says a new stage palette entry does.
template <class T>
void FillPaletteList(cCheckedVector<T>& list, const T& def, int8_t type, int kindIndex) {
  if (list.size() >= 2) return;
  // An existing entry 0 is kept; an empty list gets a default one, so entries 0 and 1 both exist
  // afterwards.
  list.resize(2);
  list.At(1) = def;
  const cPrjOption& opt = GetPrjOption();
  std::vector<int8_t> flags(opt.m_DefInheritCheck[0][kindIndex].begin(), opt.m_DefInheritCheck[0][kindIndex].end());
  SetInheritSource(list.At(1), type, static_cast<int8_t>(opt.m_DefInheritKind[0][kindIndex]), int16_t{1}, flags);
}

template <class T>
void ValidateList(cCheckedVector<T>& list, int withRefs) {
  // Two passes, so that the list's own values are in range before any palette reference in it is
  // checked.
  for (T& r : list) r.Validate();
  if (!withRefs) return;
  for (T& r : list) r.ValidatePaletteRefs();
}

// A record shared by cells is checked once for them all.
template <class T>
void ValidateList(cRecordGrid<T>& grid, int withRefs) {
  grid.ForEachRecord([withRefs](T& r) {
    r.Validate();
    if (withRefs) r.ValidatePaletteRefs();
  });
}
}  // namespace

// The palettes are validated before the grids, so placed records are checked against entries that
// are already repaired. The scope makes references resolve in this stage's palette.
void cStage::ValidateAll(int withRefs) {
  cCurrentPaletteScope scope(INHERIT_STAGE, Lists());
  ValidateList(m_PalBlocks, withRefs);
  ValidateList(m_PalCharas, withRefs);
  ValidateList(m_PalItems, withRefs);
  ValidateList(m_BlockGrid, withRefs);
  ValidateList(m_CharaGrid, withRefs);
  ValidateList(m_ItemGrid, withRefs);
}

void cStage::Normalize() {
  ClampScrollLimits();
  // Passing the level back in clamps it and replaces the derived step values that came from a
  // file.
  SetHitLevel(m_HitLevel);
  // As unsigned, -1 becomes 4294967295 and fails the test like any index past the table, so the
  // music falls back to entry 0.
  if (static_cast<uint32_t>(m_Bgm) >= static_cast<uint32_t>(DbCount(DB_BGM))) m_Bgm = 0;
  cCurrentPaletteScope scope(INHERIT_STAGE, Lists());
  const cPrjOption& opt = GetPrjOption();
  // Missing entries are added before ValidateAll, so that they are validated too and exist when
  // references are checked.
  FillPaletteList(m_PalBlocks, opt.m_DefBlock, RECORD_BLOCK, 0);
  FillPaletteList(m_PalCharas, opt.m_DefChara, RECORD_CHARA, 1);
  FillPaletteList(m_PalItems, opt.m_DefItem, RECORD_ITEM, 2);
  ValidateAll(1);
}

// An anchor of 1 adds or removes cells at the left or top edge, other values at the right or
// bottom. Everything that can fail is done before the first member is replaced for good, so a
// return of 0 leaves the stage as it was.
int cStage::SetSize(int32_t w, int32_t h, int32_t anchorX, int32_t anchorY) {
  WriteLog("SetSize In");
  if (w <= 0 || h <= 0 || w > kStageMaxSize || h > kStageMaxSize) {
    DebugErrorBoxF("SetSize()で 0 を指定しました！");
    return 0;
  }
  const int32_t oldW = m_Width, oldH = m_Height, oldShift = m_PitchShift;
  const bool hadGrid = !m_BlockGrid.empty();
  // The cells that survive: the kept part of the old grid starts at (sx, sy)
  // and lands at (dx, dy) of the new one.
  int32_t dx = 0, dy = 0, sx = 0, sy = 0;
  // The conditional picks which offset to set. Growing from 15 to 20 rows gives dy = 5, so old row
  // 0 lands on row 5; shrinking from 20 to 15 gives sy = 5, so the top five rows are dropped.
  if (anchorY == 1) (h > oldH ? dy : sy) = std::abs(h - oldH);
  if (anchorX == 1) (w > oldW ? dx : sx) = std::abs(w - oldW);
  const int32_t rows = std::min(oldH, h), cols = std::min(oldW, w);
  // A player in a part that is cut off moves to the first cell that survives
  // the cut and holds no character, so that it neither is lost nor replaces
  // another character.
  int32_t rescueFrom = -1;
  if (!m_CharaGrid.empty()) {
    const cCellPos p = FindPlayer();
    // The position is tested against the kept window. Cutting the width from 30 to 20 at the left
    // gives sx = 10: a player at x = 4 is cut off, one at x = 12 moves to column 2.
    if (p.x >= 0 && (p.x < sx || p.y < sy || p.x - sx >= w || p.y - sy >= h)) {
      // The player needs a free cell among those that survive or are new.
      int64_t taken = 0;
      // CellIndex still uses the old pitch here, as the members change only at the end.
      for (int32_t y = sy; y < sy + rows; ++y)
        for (int32_t x = sx; x < sx + cols; ++x) taken += m_CharaGrid.Shared(CellIndex(x, y)).IsUsed();
      if (taken >= int64_t{w} * h) {
        DebugErrorBoxF("SetSize() : no free cell for the player");
        return 0;
      }
      rescueFrom = CellIndex(p.x, p.y);
    }
  }
  const int32_t shift = GridShiftFor(w);
  // Rows are padded to a power of two, so the grid has more cells than w * h when w is not one:
  // with a shift of 5, 15 rows of width 20 take 480 cells.
  const size_t cells = (size_t{1} << shift) * static_cast<size_t>(h);
  // The new grids are complete before they replace the old ones: a size the
  // memory cannot hold leaves the stage as it was. Grids that hold nothing
  // (a load empties them first) are made where they are, in the memory they
  // already have: a reload then neither touches fresh memory nor holds two
  // stages' grids at once.
  cRecordGrid<cEdBlock> blocks;
  cRecordGrid<cEdChara> charas;
  cRecordGrid<cEdItem> items;
  const bool inPlace = !hadGrid && m_CharaGrid.empty() && m_ItemGrid.empty();
  if (inPlace) {
    blocks.swap(m_BlockGrid);
    charas.swap(m_CharaGrid);
    items.swap(m_ItemGrid);
  }
  try {
    blocks.assign(cells, cEdBlock());
    charas.assign(cells, cEdChara());
    items.assign(cells, cEdItem());
    // The moves below allocate nothing: a failure can only come before the
    // first of them, while the old grids are whole.
    blocks.PrepareToTake(m_BlockGrid);
    charas.PrepareToTake(m_CharaGrid);
    items.PrepareToTake(m_ItemGrid);
  } catch (const std::bad_alloc&) {
    if (inPlace) {
      // Empty again, as they were; the memory they had stays theirs.
      blocks.clear();
      charas.clear();
      items.clear();
      m_BlockGrid.swap(blocks);
      m_CharaGrid.swap(charas);
      m_ItemGrid.swap(items);
    }
    DebugErrorBoxF("SetSize() : out of memory");
    return 0;
  }
  if (hadGrid) {
    for (int32_t i = 0; i < rows; ++i) {
      for (int32_t j = 0; j < cols; ++j) {
        // Each index needs the pitch of its own grid. If the shift goes from 5 to 6 without
        // offsets, the cell at column 3, row 2 moves from 67 to 131.
        const int32_t from = ((i + sy) << oldShift) + sx + j;
        const int32_t to = ((dy + i) << shift) + dx + j;
        const size_t f = static_cast<size_t>(from), t = static_cast<size_t>(to);
        if (f < m_BlockGrid.size()) blocks.TakeCell(t, m_BlockGrid, f);
        if (f < m_CharaGrid.size() && from != rescueFrom) charas.TakeCell(t, m_CharaGrid, f);
        if (f < m_ItemGrid.size()) items.TakeCell(t, m_ItemGrid, f);
      }
    }
  }
  // The search waits until the kept characters are in place, so that it sees which cells they
  // take. The count made earlier ensures that one is free.
  if (rescueFrom >= 0) {
    int32_t cell = -1;
    for (int32_t y = 0; y < h && cell < 0; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (!charas.Shared((y << shift) + x).IsUsed()) {
          cell = (y << shift) + x;
          break;
        }
    if (cell >= 0) charas.TakeCell(static_cast<size_t>(cell), m_CharaGrid, static_cast<size_t>(rescueFrom));
  }
  // From here on nothing fails. Grids and pitch have to change together, since CellIndex would
  // address the wrong cells with one of them still old.
  m_BlockGrid.swap(blocks);
  m_CharaGrid.swap(charas);
  m_ItemGrid.swap(items);
  m_Width = w;
  m_Height = h;
  m_PixelWidth = w * 32;
  m_PixelHeight = h * 32;
  m_PitchShift = shift;
  m_Pitch = int32_t{1} << shift;
  // The limits are clamped last because they depend on the new width and height.
  ClampScrollLimits();
  return 1;
}

cCellPos cStage::FindPlayer() const {
  for (int32_t y = 0; y < m_Height; ++y) {
    for (int32_t x = 0; x < m_Width; ++x) {
      const int32_t i = CellIndex(x, y);
      // The grid can be empty while the size is set, as after CopySettingsFrom with empty; the
      // stage then has no player.
      if (static_cast<size_t>(i) >= m_CharaGrid.size()) return {-1, -1};
      const cEdChara& c = m_CharaGrid.Shared(static_cast<size_t>(i));
      if (c.IsUsed() && c.m_Operator == 0) return {x, y};
    }
  }
  return {-1, -1};
}

int cStage::HasPlayer() const { return FindPlayer().x >= 0 ? 1 : 0; }

// Keeps the stage to one player: a player about to be covered moves away, and a newly placed one
// replaces the old. The caller's record is changed as well, since its inherit flag for group 1 is
// cleared.
void cStage::PlaceChara(int32_t cell, cEdChara& r) {
  // Group 1 holds the operator: a placed player is never one by inheritance.
  if (r.m_bbInherit.size() > 1) r.m_bbInherit[1] = 0;
  cEdChara& target = m_CharaGrid.At(cell);
  const bool targetIsPlayer = target.IsUsed() && target.m_Operator == 0;
  const bool placingPlayer = r.m_Operator == 0;
  if (targetIsPlayer && !placingPlayer) {
    // The player moves to the first free cell, whatever is placed over it
    // (also a record not in use). With no cell free it stays where it is and
    // nothing is placed: copying it to cell 0 would overwrite the character
    // there, or lose the player when cell 0 is the target.
    for (int32_t y = 0; y < m_Height; ++y)
      for (int32_t x = 0; x < m_Width; ++x) {
        const int32_t i = CellIndex(x, y);
        if (i == cell || m_CharaGrid.Shared(i).IsUsed()) continue;
        // The player is copied out before its own cell is overwritten.
        m_CharaGrid.At(i) = target;
        m_CharaGrid.At(cell) = r;
        return;
      }
    return;
  }
  // The old player's cell turns into palette entry 0 before r is written, so placing a player onto
  // the present one still ends with r in the cell.
  if (placingPlayer && r.IsUsed()) {
    const cCellPos p = FindPlayer();
    if (p.x >= 0) m_CharaGrid.At(CellIndex(p.x, p.y)) = m_PalCharas.empty() ? cEdChara() : m_PalCharas.At(0);
  }
  m_CharaGrid.At(cell) = r;
}

// The last player in row order stays. Each earlier one is reset when the next is found: with
// players in cells 5, 40 and 70, finding 40 resets 5 and finding 70 resets 40.
void cStage::RemoveExtraPlayers() {
  int32_t last = -1;
  for (int32_t y = 0; y < m_Height; ++y)
    for (int32_t x = 0; x < m_Width; ++x) {
      const cEdChara& c = m_CharaGrid.Shared(CellIndex(x, y));
      if (!c.IsUsed() || c.m_Operator != 0) continue;
      if (last >= 0) m_CharaGrid.At(last).SetDefault();
      last = CellIndex(x, y);
    }
}

void cStage::CopySettingsFrom(const cStage& src, int empty) {
  // This carries over the registered fields, size and pitch included. The four lists after it are
  // not fields and are assigned one by one; grids and palettes are not taken from src.
  CopyFrom(src);
  m_Backs = src.m_Backs;
  m_VarNames = src.m_VarNames;
  m_AutoVanish = src.m_AutoVanish;
  m_RankItems = src.m_RankItems;
  if (!empty) return;
  m_BlockGrid.clear();
  m_CharaGrid.clear();
  m_ItemGrid.clear();
  m_PalBlocks.clear();
  m_PalCharas.clear();
  m_PalItems.clear();
}

// The result points at this stage's own lists, so it follows later changes to them but must not be
// used after the stage is gone.
cPaletteLists cStage::Lists() {
  cPaletteLists lists;
  lists.lpBlocks = &m_PalBlocks;
  lists.lpCharas = &m_PalCharas;
  lists.lpItems = &m_PalItems;
  return lists;
}

void cStage::MakeCurrent() { SetCurrentPalette(INHERIT_STAGE, Lists()); }
