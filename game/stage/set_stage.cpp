// SetStage: the runtime of a play built from the loaded stage, at the first
// entry and at every restart (retry, death, replay loop).
#include <new>

#include "datamodel/system_data.h"
#include "foundation/frame_clock.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/random.h"
#include "game/objects/arrange_run.h"
#include "game/objects/input.h"
#include "game/shell/game_globals.h"
#include "game/shell/save_data.h"
#include "game/stage/key_log.h"
#include "game/stage/msg_window_list.h"
#include "game/stage/replay.h"
#include "game/stage/stage_cond.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_load.h"
#include "game/stage/stage_snapshot.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "media/draw_base.h"
#include "media/menu_cursor.h"

namespace {
constexpr int kCell = 32;
constexpr int kTriggerBeforeStart = 21;

// Bits needed for v: 39 needs 6.
int BitsOf(int v) {
  // Zero and negative values give 0, as the loop does not run for them.
  int n = 0;
  while (v > 0) {
    ++n;
    v >>= 1;
  }
  return n;
}

void SetUpAxis(cScrollAxis& a, int axis, int cells, int pixels) {
  a.m_nAxis = axis;
  a.m_nView = axis == 0 ? 640 : 480;
  a.m_nMargin = 10;
  // The grid has ten extra cells on each side of the stage, 640 pixels in all at 32 a cell, and
  // m_nBase is where stage cell 0 begins. For 20 cells: m_nCells 40, m_nWorld 1280, m_nFull 960.
  a.m_nCells = cells + 20;
  a.m_nWorld = pixels + 640;
  a.m_nBase = 320;
  a.m_nFull = (a.m_nCells - 10) * 32;
  if (a.m_nFull < 0) a.m_nFull = 0;
  if (axis == 0) {
    // cells + 19 is the highest column index, so the pitch becomes a power of two that holds every
    // column, and a row can be reached by shifting. For 20 cells, index 39 needs 6 bits and the
    // pitch is 64.
    a.m_nShift = BitsOf(cells + 19);
    a.m_nPitch = 1 << a.m_nShift;
  } else {
    a.m_nShift = 0;
    a.m_nPitch = a.m_nCells;
  }
}

uint32_t ClockSeed() { return GetClockMs(); }
SeedFn s_SeedSource = ClockSeed;
}  // namespace

// A null fn puts the clock back, so SetStage can call the source without a test.
void SetStageSeedSource(SeedFn fn) { s_SeedSource = fn ? fn : ClockSeed; }

// Sets p of the n entries to 1, spread evenly. With n 10 and p 4 the step is 2.5, and entries 0,
// 2, 5 and 7 are set. When p exceeds n, several steps fall on one entry and the returned count
// includes the repeats.
int ShotCheckSubsteps(cCheckedVector<int32_t>& out, int n, int p) {
  out.assign(n > 0 ? static_cast<size_t>(n) : 0, 0);
  if (n <= 0) return 0;
  if (p <= 0) {
    std::fill(out.begin(), out.end(), 1);
    return n;
  }
  const double step = static_cast<double>(n) / p;
  int set = 0;
  for (double t = 0; static_cast<int>(t) < n; t += step) {
    out.At(static_cast<int>(t)) = 1;
    ++set;
  }
  if (set < p) out.At(n - 1) = 1;
  return set;
}

// A nonzero restore puts the stage's settings back from the snapshot; newEntry decides nothing but
// how the music is treated.
void cStageScene::SetStage(int restore, int newEntry) {
  try {
    WriteLog("In SetStage");
    m_nFrame = 0;
    // Palette records changed by arranges go back to the stage as loaded.
    RestoreArrangedItems();

    // The groups hold raw pointers to shots, so they are emptied before the shots go; resize alone
    // would keep the old lists.
    for (std::list<cShot*>& l : m_vShotGroupIndex) l.clear();
    m_vShotGroupIndex.resize(kGroupCount);
    m_ShotList.clear();
    m_vCharaGroupIndex.assign(kGroupCount, std::list<cChara*>());
    g_CharaList.clear();
    g_ItemList.clear();

    const int replay = g_SceneManager.m_nPlayMode == kPlayModeReplay;
    if (restore) {
      if (replay) {
        // The replay is loaded again on a restart, and scratch is dropped at the end of this
        // block. A failed load has no early return: the close is requested and the setup runs on.
        cStage scratch;
        if (!LoadReplay(g_KeyLog, CurrentStagePath(), g_Stage, scratch, g_Progress)) CloseMainWindow(CLOSE_POST);
      }
      // The snapshot holds no palettes or placements: play never changes them.
      CopyStageSettings(g_StageSnapshot, g_Stage);
    }

    // A replay must draw the same random numbers as the recorded play, so it takes its seed from
    // the log. In live play with replay saving off, neither branch runs and m_nSeed keeps its
    // value.
    if (replay) {
      g_KeyLog.Rewind();
      m_nSeed = static_cast<uint32_t>(g_KeyLog.m_nSeed);
    } else if (g_SystemData.m_AllowReplaySave) {
      // The last start and key log are kept before they are overwritten. g_PlayStart takes the
      // progress here, ahead of ApplyStock and the score resets further down.
      g_PlayStartPrev = g_PlayStart;
      g_PlayStart = g_Progress;
      g_KeyLogPrev.CopyFrom(g_KeyLog);
      g_KeyLog.Reset();
      m_nSeed = s_SeedSource();
      g_KeyLog.m_nSeed = static_cast<int32_t>(m_nSeed);
    }
    SeedRandom(m_nSeed);

    const int player = FindPlacedPlayer(g_Stage);
    if (g_Stage.m_StockIn) g_Progress.ApplyStock(0, g_Stage.m_CharaGrid.At(player));

    const int bgm = g_Stage.m_Bgm, loop = g_Stage.m_BgmLoop, current = g_Progress.m_nStageBgm;
    if (newEntry) {
      // On a new entry with m_BgmKeep, a track that is already current is left alone, except that
      // track 0 is sent again. A restart sends music only if the current track differs from the
      // stage's.
      if (g_Stage.m_BgmKeep && current == bgm) {
        if (bgm == 0) PlayStageBgm(0, loop);
      } else {
        PlayStageBgm(bgm, loop);
      }
    } else if (current != bgm) {
      PlayStageBgm(bgm, loop);
    }
    g_SceneManager.m_nSystemBgm = 0;
    m_nNextCharaId = m_nNextItemId = 0;

    g_Stage.SetHitLevel(g_Stage.m_HitLevel);

    SetUpAxis(m_ScrollX, 0, g_Stage.m_Width, g_Stage.m_Width * kCell);
    m_ScrollX.SetAutoScroll(g_Stage.m_ScrollTypeX == 1, g_Stage.m_AutoSpeedX);
    m_ScrollX.SetRange(g_Stage.m_ScrollMinX, g_Stage.m_ScrollMaxX, g_Stage.m_UseScrollMinX, g_Stage.m_UseScrollMaxX);
    SetUpAxis(m_ScrollY, 1, g_Stage.m_Height, g_Stage.m_Height * kCell);
    m_ScrollY.SetAutoScroll(g_Stage.m_ScrollTypeY == 1, g_Stage.m_AutoSpeedY);
    m_ScrollY.SetRange(g_Stage.m_ScrollMinY, g_Stage.m_ScrollMaxY, g_Stage.m_UseScrollMinY, g_Stage.m_UseScrollMaxY);

    cBlockCell empty;
    empty.Place(EmptyBlock());
    // The pitch comes from SetUpAxis, so the X axis has to be ready by now. Every cell starts
    // empty, then the placed blocks go in, shifted by the ten-cell border: at shift 6, block (3,
    // 2) lands at (12 << 6) + 13 = 781.
    g_BlockGrid.assign(static_cast<size_t>(g_Stage.m_Height + 20) * m_ScrollX.m_nPitch, empty);
    for (const cEdBlock& b : g_Stage.m_BlockGrid)
      g_BlockGrid.At(((b.m_Y + 10) << m_ScrollX.m_nShift) + b.m_X + 10).Place(b);

    m_nHeroCount = 1;
    Player.resize(1);
    WriteLog("A");
    for (int i = 0; i < m_nHeroCount; ++i) {
      cEdChara& p = g_Stage.m_CharaGrid.At(player);
      // p refers to the record in g_Stage itself, so the overrides are written there. The facing
      // has to be in before Init gets the record; the start cell is written after Init and takes
      // effect through PlaceAtCell.
      if (g_Progress.m_bStartOverride) p.m_FaceRight = static_cast<int8_t>(g_Progress.m_nStartDir);
      cHero& hero = Player.At(i);
      const int id = m_nNextCharaId++;
      hero.Init(id, p, (p.m_X + 10) * kCell + 16, (p.m_Y + 10) * kCell + 16);
      if (g_Progress.m_bStartOverride) {
        p.m_X = static_cast<int16_t>(g_Progress.m_nStartX);
        p.m_Y = static_cast<int16_t>(g_Progress.m_nStartY);
      }
      hero.PlaceAtCell(p.m_X, p.m_Y);
      int dx = p.m_OffsetX, dy = p.m_OffsetY;
      // Offsets are mirrored only for a right-facing hero with the matching flip flag. Both edges
      // of an axis then move by the same amount, so the hero's size stays.
      if (p.m_FaceRight == 1 && p.m_FlipOffsetX) dx = -dx;
      if (p.m_FaceRight == 1 && p.m_FlipOffsetY) dy = -dy;
      hero.m_dX += dx;
      hero.m_dRight += dx;
      hero.m_dY += dy;
      hero.m_dBottom += dy;
      if (g_Stage.m_StockIn) g_Progress.ApplyStockHpSp(i, hero.m_nHp, hero.m_nSp);
      hero.RestartAnime();
    }

    WriteLog("B");
    cHero& hero = Player.At(P1);
    // Puts the hero's middle in the middle of the 640 x 480 view: at x 432 and width 32 the
    // position is 128 before Clamp.
    m_ScrollX.m_dPos = hero.m_dX - 320 + hero.m_nWidth / 2;
    m_ScrollX.Clamp();
    m_ScrollY.m_dPos = hero.m_dY - 240 + hero.m_nHeight / 2;
    m_ScrollY.Clamp();
    hero.CalcScreenRect();
    if (hero.m_Data.m_Sight && StagePasses().lpfnBuildSightMask) StagePasses().lpfnBuildSightMask(hero);

    m_vStageVar.assign(kStageVarCount, 0);

    WriteLog("C");
    // Marks the items carried by characters, so that the second loop does not lay them in the
    // stage as well.
    cCheckedVector<int32_t> used(g_Stage.m_ItemGrid.size(), 0);
    for (const cEdChara& r : g_Stage.m_CharaGrid) {
      if (r.m_Operator != 1 || !r.IsUsed()) continue;
      const int k = r.m_ItemOrdinal;
      if (k < 0) {
        CreatePlacedChara(g_CharaList, r.m_X, r.m_Y, m_nNextCharaId, r, nullptr);
        continue;
      }
      const cEdItem& placed = g_Stage.m_ItemGrid.At(k);
      // carried lives only to the end of this pass, so its address must not be kept by
      // CreatePlacedChara.
      cItemObj carried;
      carried.Init(m_nNextItemId++, placed, 1);
      CreatePlacedChara(g_CharaList, r.m_X, r.m_Y, m_nNextCharaId, r, &carried);
      used.At(k) = 1;
    }
    for (size_t k = 0; k < g_Stage.m_ItemGrid.size(); ++k) {
      if (used[k]) continue;
      const cEdItem& r = g_Stage.m_ItemGrid[k];
      CreatePlacedItem(g_ItemList, r.m_X, r.m_Y, m_nNextItemId, r);
    }

    WriteLog("D");
    WriteLog("E");
    WriteLog("F");
    WriteLog("G");
    // The groups hold pointers into Player and g_CharaList, so Player must not be resized while
    // they are in use.
    m_vCharaGroupIndex.At(hero.m_nFaction).push_back(&hero);
    for (cStageChara& c : g_CharaList) m_vCharaGroupIndex.At(c.m_nFaction).push_back(&c);

    auto anySide = [](const cAutoVanish& a) {
      return a.m_VanishLeft || a.m_VanishRight || a.m_VanishTop || a.m_VanishBottom ? 1 : 0;
    };
    m_bVanishEnemy = anySide(g_Stage.m_AutoVanish.At(VANISH_ENEMY));
    m_bVanishBlockEnemy = anySide(g_Stage.m_AutoVanish.At(VANISH_ENEMY_BLOCK));
    m_bVanishItem = anySide(g_Stage.m_AutoVanish.At(VANISH_ITEM));

    ClearMsgWindows(m_MsgWindowList);
    m_EffectList.clear();
    m_ScrEffect.Reset();
    m_ScreenColour.Reset();
    m_PictureList.clear();
    if (StagePasses().lpfnClearDisplaySurfaces) StagePasses().lpfnClearDisplaySurfaces();

    ShotCheckSubsteps(m_vShotCheck, g_Stage.m_SubSteps, g_Stage.m_ShotPrecision);

    m_nStageEndRequest = 0;
    m_nBannerTick = m_nBannerTick2 = 0;
    if (g_Stage.m_UseTimeLimit) {
      m_bNoTimeLimit = 0;
      m_nTimeLeft = g_Stage.m_TimeLimit;
    } else {
      m_nTimeLeft = 999;
      m_bNoTimeLimit = 1;
    }
    m_nPlayFrames = m_nPlayTime = 0;

    m_vActivationGroup.assign(kActivationGroups, 0);
    m_nSubstep = 0;
    m_nSubstepTotal = 0;
    g_Progress.m_nStageScore = 0;

    if (replay || (g_bTestPlay && g_bStartedByEditor)) {
      g_Progress.m_nTotalScore = 0;
      g_Progress.m_nTotalTime = g_Progress.m_nTotalClearTime = 0;
      g_Progress.m_nTotalHp = g_Progress.m_nTotalSp = 0;
    }
    g_Progress.SaveStageStart();

    for (cInput& in : g_Inputs) {
      in.ClearHistory();
      in.ResetKeyLogs();
    }
    g_MenuCursor.Reset();
    FrameDivider(0, 0);

    for (cStageBack& b : g_Stage.m_Backs) b.m_AutoPosX = b.m_AutoPosY = 0;
    if (StagePasses().lpfnRestorePalette) StagePasses().lpfnRestorePalette();
    g_SceneManager.m_nFrameRate = g_Stage.m_FrameRate;

    hero.InitLinks(nullptr);
    for (cStageChara& c : g_CharaList) c.InitLinks(nullptr);

    const int everyone = g_SystemData.m_CompatPreStartFlows;
    // With m_CompatPreStartFlows off, objects are activated first and inactive characters miss the
    // trigger. With it on, inactive ones get it too, and activation waits until after the loop.
    if (!everyone) ActivateObjects();
    hero.RaiseTrigger(kTriggerBeforeStart);
    for (auto it = g_CharaList.begin(); it != g_CharaList.end();) {
      cStageChara& c = *it;
      if (!everyone && !c.m_bActive) {
        ++it;
        continue;
      }
      c.RaiseTrigger(kTriggerBeforeStart);
      // A vanished character goes without the death pass; one with no HP left gets it first, while
      // c still refers to a live element. The iterator comes from EraseChara, which is why the for
      // header has no increment.
      if (c.m_bVanishNoDeath) {
        it = EraseChara(it);
      } else if (c.m_nHp <= 0) {
        if (StagePasses().lpfnCharaDeath) StagePasses().lpfnCharaDeath(c);
        it = EraseChara(it);
      } else {
        ++it;
      }
    }

    ActivateObjects();
    m_bShowStatus = g_Stage.m_ShowStatus;
    DDSetVirtualBackBuffer(0);
    WriteLog("Out SetStage");
  } catch (const std::bad_alloc&) {
    MessageBoxSafe("メモリ不足により、ステージの初期設定に失敗しました！", "エラー", 0);
    CloseMainWindow(CLOSE_POST);
  }
}
