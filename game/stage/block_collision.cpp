// The block grid's probes, the per-side checks with their pixel corrections
// and triggers, the screen-edge clamps and the free-place test.
#include "game/stage/block_collision.h"

#include <cstdlib>

#include "datamodel/system_data.h"
#include "game/objects/play_hooks.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"

namespace {
int Trunc(double v) { return static_cast<int>(v); }

// The best of the probe points along a horizontal edge: a higher kind wins,
// an equal kind only when strictly nearer the middle (ties keep the earlier).
struct cProbeBest {
  // Starting at -1 lets even an empty cell of kind 0 be taken, so after the first offer nIndex is
  // a probed cell.
  int nKind = -1;
  int nDist = 0;
  int nIndex = 0;
  void Offer(int kind, int dist, int index) {
    if (kind > nKind || (kind == nKind && dist < nDist)) {
      nKind = kind;
      nDist = dist;
      nIndex = index;
    }
  }
};
}  // namespace

// Kind 0 is no contact, 1 is solid and 2 is deadly to a player-controlled object. A cell whose
// conditions fail, or that is disabled for the object's faction, counts as 0 whatever its type.
int cStageScene::BlockHitKind(const cBlockCell& cell, int faction) {
  if (!cell.m_AppearConds.empty() && !CheckBlockCond(const_cast<cBlockCell&>(cell))) return 0;
  if (faction == cell.m_DisabledFaction) return 0;
  return cell.m_BlockType;
}

namespace {
// Cells are 32 pixels wide and high, and a grid row holds 1 << shift of them: x 70, y 100 and
// shift 5 give 2 + (3 << 5) = 98.
int CellIndex(int x, int y, int shift) { return (x >> 5) + ((y >> 5) << shift); }
}  // namespace

// Finds the cell of the highest kind along an upright or level edge; callers ask BlockHitKind
// again for what it is. Probes step from the first point by the base size less one: a base height
// of 32 and a size multiple of 2 look at 0, 31 and 62. The end point only gives the direction and
// the middle.
int cStageScene::FindBlockOnLine(cChara& obj, int x1, int y1, int x2, int y2) {
  if (ProbesNothing(obj)) return 0;
  const int shift = m_ScrollX.m_nShift;
  const int points = SizeMultiple(obj) + 1;
  if (x1 == x2) {
    int best = -1, index = 0;
    for (int k = 0; k < points; ++k) {
      const int i = CellIndex(x1, y1 + k * (obj.m_nBaseHeight - 1), shift);
      const int kind = BlockHitKind(g_BlockGrid.At(i), obj.m_nFaction);
      // Only a higher kind replaces the best, so the uppermost of equal cells is kept.
      if (kind > best) best = kind, index = i;
    }
    return index;
  }
  if (y1 != y2) return 0;
  const int mid = (x1 + x2) >> 1;
  cProbeBest best;
  for (int k = 0; k < points; ++k) {
    const int x = x1 + k * (obj.m_nBaseWidth - 1);
    const int i = CellIndex(x, y1, shift);
    best.Offer(BlockHitKind(g_BlockGrid.At(i), obj.m_nFaction), std::abs(x - mid), i);
  }
  return best.nIndex;
}

int cStageScene::FindBlockUnderFeet(cChara& obj) {
  if (ProbesNothing(obj)) return 0;
  const int m = SizeMultiple(obj);
  // The count is odd so that one probe falls near the middle: multiples 1 and 2 give 3 probes, 3
  // gives 5. The multiple must be at least 1, since count - 1 is a divisor below.
  const int count = (m & 1) ? m + 2 : m + 1;
  const int step = obj.m_nWidth / (count - 1);
  const int left = Trunc(obj.m_dX), right = Trunc(obj.m_dRight), y = Trunc(obj.m_dBottom);
  const int mid = (left + right) >> 1;
  cProbeBest best;
  for (int k = 0; k < count; ++k) {
    // The last probe sits on the right edge itself, as the whole-number step may fall short. With
    // edges 100 and 131 and width 32 the probes are 100, 116 and 131; their distances 15, 1 and 16
    // from the middle let 116 win among equal kinds.
    const int x = k == count - 1 ? right : left + k * step;
    const int i = CellIndex(x, y, m_ScrollX.m_nShift);
    best.Offer(BlockHitKind(g_BlockGrid.At(i), obj.m_nFaction), std::abs(x - mid), i);
  }
  return best.nIndex;
}

// Takes cell coordinates, not pixels, and asks only the four corner cells. Among equal kinds the
// first wins, in the order top left, top right, bottom left, bottom right.
int cStageScene::FindBlockAtCorners(int left, int top, int right, int bottom, int faction) {
  const int shift = m_ScrollX.m_nShift;
  const int cells[4] = {(top << shift) + left, (top << shift) + right, (bottom << shift) + left,
                        (bottom << shift) + right};
  int best = -1, index = 0;
  for (int i : cells) {
    const int kind = BlockHitKind(g_BlockGrid.At(i), faction);
    if (kind > best) best = kind, index = i;
  }
  return index;
}

// ---- Sides ------------------------------------------------------------------------------

namespace {
// A solid cell for this object: kind 1, or a deadly cell for the computer.
int IsSolidFor(const cChara& obj, int kind) { return kind == 1 || (kind == 2 && !IsPlayerControlled(obj)); }
}  // namespace

namespace {
// One vertical edge: a solid cell pushes the object out to the cell boundary
// (a left edge exactly on a boundary moves a whole cell); the speed stays.
int CheckSide(cStageScene& scene, cChara& obj, int right) {
  if (PassesBlocks(obj)) return 0;
  const int x = Trunc(right ? obj.m_dRight : obj.m_dX);
  const int index = scene.FindBlockOnLine(obj, x, Trunc(obj.m_dY), x, Trunc(obj.m_dBottom));
  const int kind = scene.BlockHitKind(g_BlockGrid.At(index), obj.m_nFaction);
  if (IsSolidFor(obj, kind)) {
    // Decided before the push, so a dying object keeps its position and raises no block trigger
    // here.
    if (DiesOnBlocks(obj)) return 2;
    obj.LRUD[right ? LRUD_RIGHT : LRUD_LEFT] = 1;
    // For x 70 the remainder is 6: a right edge goes back 7 to 63, a left edge goes on 26 to 96.
    // Whole numbers are added, so the fraction of m_dX survives.
    obj.m_dX += right ? -(x % 32 + 1) : 32 - x % 32;
    obj.m_dInertiaX = 0;
    obj.UpdateX();
    obj.m_nWallSide = right;
    obj.RaiseTrigger(TRIGGER_HIT_BLOCK);
    obj.RaiseTrigger(TRIGGER_BLOCK_SIDES);
    obj.RaiseTrigger(right ? TRIGGER_BLOCK_RIGHT : TRIGGER_BLOCK_LEFT);
  } else if (kind == 2) {
    // Only a player-controlled object comes here, because IsSolidFor takes kind 2 as solid for the
    // others.
    return 2;
  }
  return 0;
}
}  // namespace

int cStageScene::CheckBlockLeft(cChara& obj) { return CheckSide(*this, obj, 0); }
int cStageScene::CheckBlockRight(cChara& obj) { return CheckSide(*this, obj, 1); }

namespace {
// Two checks in order: a death in the first skips the second.
template <class F, class G>
int InOrder(F first, G second) {
  return first() == 2 ? 2 : second();
}
}  // namespace

int cStageScene::CheckBlocksX(cChara& obj) {
  if (PassesBlocks(obj)) return 0;
  auto left = [&] { return CheckBlockLeft(obj); };
  auto right = [&] { return CheckBlockRight(obj); };
  // The edge facing the movement goes first. Its push may already free the opposite edge, which is
  // then tested at the corrected place.
  if (FliesOntoBlocks(obj) || obj.m_dVx > 0) return InOrder(right, left);
  return InOrder(left, right);
}

int cStageScene::RecheckBlocksX(cChara& obj) {
  if (PassesBlocks(obj)) return 0;
  return InOrder([&] { return CheckBlockRight(obj); }, [&] { return CheckBlockLeft(obj); });
}

// ---- Floor and ceiling ----------------------------------------------------------------------

namespace {
// BELOW_NONE stands for no floor as well as for a finished landing. BELOW_RISING means that a
// floor was there but was passed on the way up.
enum eBelowResult { BELOW_NONE = 0, BELOW_DIES = 2, BELOW_RISING = 3 };
}  // namespace

// The floor under the bottom edge; recheck: the second look of the substep,
// which leaves the airborne state alone and tells when the landing was skipped.
static int CheckBelow(cStageScene& scene, cChara& obj, int recheck) {
  const int index =
      scene.FindBlockOnLine(obj, Trunc(obj.m_dX), Trunc(obj.m_dBottom), Trunc(obj.m_dRight), Trunc(obj.m_dBottom));
  cBlockCell* cell = &g_BlockGrid.At(index);
  const int kind = scene.BlockHitKind(*cell, obj.m_nFaction);
  if (!recheck) obj.m_lpFootCell = cell;
  if (kind == 0) {
    if (recheck) return BELOW_NONE;
    obj.m_lpFootCell = nullptr;
    obj.m_bOnBlock = 0;
    // A missing floor does not make the object airborne at once: with m_SubSteps8 at 8, a count of
    // 7 still leaves the state alone and 8 sets it.
    if (++obj.m_nAirCount >= g_Stage.m_SubSteps8) {
      obj.m_bInAir = 1;
      if (IsPlayerControlled(obj) && !obj.m_bRiding && !Player.empty()) Player.At(P1).m_bJumpTop = 1;
    }
    return BELOW_NONE;
  }
  // The deadly cell is recorded as the foot cell even on a recheck, which otherwise sets it only
  // on landing.
  if (kind == 2 && IsPlayerControlled(obj)) {
    obj.m_lpFootCell = cell;
    obj.m_lpLastFootCell = cell;
    return BELOW_DIES;
  }
  if (DiesOnBlocks(obj)) return BELOW_DIES;
  // Unless the compatibility setting is on, a walker moving up is not caught by the floor it
  // passes.
  if (!g_SystemData.m_CompatBlockRide && !obj.m_bFlying && obj.m_dVy < 0) return BELOW_RISING;
  // The line probe only showed that there is a floor. The player's foot cell is chosen anew with a
  // probe near the middle, so the block under the body's centre is preferred among equal kinds.
  if (IsPlayerControlled(obj)) cell = &g_BlockGrid.At(scene.FindBlockUnderFeet(obj));
  obj.m_lpFootCell = cell;
  obj.m_lpLastFootCell = cell;
  // Kinds other than 0, 1 and 2 also land here, while the side and ceiling checks ignore them, so
  // such blocks hold an object only from above.
  obj.m_bOnBlock = 1;
  obj.HitBlockBelow();
  return BELOW_NONE;
}

int cStageScene::CheckBlockBelow(cChara& obj) {
  if (PassesBlocks(obj)) return 0;
  return CheckBelow(*this, obj, 0) == BELOW_DIES ? 2 : 0;
}

int cStageScene::CheckBlockAbove(cChara& obj) {
  if (PassesBlocks(obj)) return 0;
  const int y = Trunc(obj.m_dY);
  const int kind =
      BlockHitKind(g_BlockGrid.At(FindBlockOnLine(obj, Trunc(obj.m_dX), y, Trunc(obj.m_dRight), y)), obj.m_nFaction);
  if (IsSolidFor(obj, kind)) {
    if (DiesOnBlocks(obj)) return 2;
    obj.HitBlockAbove();
  } else if (kind == 2) {
    return 2;
  }
  return 0;
}

int cStageScene::CheckBlocksY(cChara& obj) {
  if (PassesBlocks(obj)) return 0;
  // Cleared first because a death at the ceiling skips the floor check, which would leave the old
  // foot cell in place.
  obj.m_lpFootCell = nullptr;
  obj.m_bOnBlock = 0;
  auto below = [&] { return CheckBlockBelow(obj); };
  auto above = [&] { return CheckBlockAbove(obj); };
  if (FliesOntoBlocks(obj) || obj.m_dVy > 0) return InOrder(below, above);
  return InOrder(above, below);
}

int cStageScene::RecheckBlocksY(cChara& obj) {
  if (PassesBlocks(obj)) return 0;
  const int below = CheckBelow(*this, obj, 1);
  if (below == BELOW_DIES) return 2;
  // An object rising past a floor skips the ceiling look too.
  if (below == BELOW_RISING) return 0;
  return CheckBlockAbove(obj);
}

// ---- Screen edges ----------------------------------------------------------------------------

namespace {
// The object's left or top edge on the screen, before the image offset.
int ScreenEdge(double pos, const cScrollAxis& axis, int ofs) {
  // An auto-scrolling axis cuts both values before subtracting: 100.2 and 50.6 give 50, where the
  // other way gives 49.
  return (axis.m_bAuto ? Trunc(pos) - Trunc(axis.m_dPos) : Trunc(pos - axis.m_dPos)) - ofs;
}
}  // namespace

void cStageScene::ClampToScreenX(cChara& obj) {
  // On an axis that does not scroll by itself, only flying objects are held to the screen.
  if (!m_ScrollX.m_bAuto && !obj.m_bFlying) return;
  const int left = ScreenEdge(obj.m_dX, m_ScrollX, obj.m_nImageOfsX);
  // These are image edges, and the tests below work the offset back out. With an image width of
  // 48, an offset of 8 and the object at 608 on the screen, left is 600 and right 647, and 647 - 8
  // + 1 = 640 is just too far.
  const int right = left + obj.m_nImageW - 1;
  if (left + obj.m_nImageOfsX < 0) {
    obj.LRUD[LRUD_LEFT] = 1;
    obj.m_dX = m_ScrollX.m_dPos;
  } else if (right - obj.m_nImageOfsX + 1 >= 640) {
    obj.LRUD[LRUD_RIGHT] = 1;
    // A width of 32 puts the object at 607 on the screen, one pixel short of the limit, so the
    // next check leaves it there.
    obj.m_dX = m_ScrollX.m_dPos + 640 - obj.m_nWidth - 1;
  } else {
    return;
  }
  obj.UpdateX();
}

int cStageScene::ClampToScreenY(cChara& obj) {
  if (!m_ScrollY.m_bAuto && !obj.m_bFlying) return 0;
  const int top = ScreenEdge(obj.m_dY, m_ScrollY, obj.m_nImageOfsY);
  const int bottom = top + obj.m_nImageH - 1;
  // The top edge only moves the object; the bottom edge is the one that can return 2.
  if (top + obj.m_nImageOfsY < 0) {
    obj.LRUD[LRUD_UP] = 1;
    obj.m_dY = m_ScrollY.m_dPos;
    obj.UpdateY();
    return 0;
  }
  if (bottom - obj.m_nImageOfsY + 1 >= 480) {
    obj.LRUD[LRUD_DOWN] = 1;
    obj.m_dY = m_ScrollY.m_dPos + 480 - obj.m_nHeight - 1;
    obj.UpdateY();
    // Pushed out of the bottom of an auto-scrolling screen: a walker dies.
    return obj.m_bFlying ? 0 : 2;
  }
  return 0;
}

// ---- Free places ------------------------------------------------------------------------------

int cStageScene::IsPlaceBlocked(cChara& obj) {
  if (PassesBlocks(obj)) return 0;
  // Works from the object's stored cell edges rather than its pixel position, so these must be up
  // to date before the call.
  const int index = FindBlockAtCorners(obj.m_nCellL, obj.m_nCellT, obj.m_nCellR, obj.m_nCellB, obj.m_nFaction);
  // Every nonzero kind blocks the place, deadly cells and those that only hold from above
  // included.
  if (BlockHitKind(g_BlockGrid.At(index), obj.m_nFaction) != 0) return 1;
  return FindBlockCharaAt(obj, g_CharaList);
}

int cStageScene::FindBlockCharaAt(cChara& obj, std::list<cStageChara>& list) {
  if (PassesBlocks(obj)) return 0;
  for (const cStageChara& c : list) {
    // The same conditions as TakesPart among the block characters; the two must change together,
    // or a place could count as free where a collision follows.
    if (!c.IsBlockChara() || !c.m_bActive || c.m_bDead || c.m_nSerial == obj.m_nSerial) continue;
    if (c.m_dX <= obj.m_dRight && c.m_dRight >= obj.m_dX && c.m_dY <= obj.m_dBottom && c.m_dBottom >= obj.m_dY)
      return 1;
  }
  return 0;
}

// ---- The play step's entries ----------------------------------------------------------------

void InstallBlockPasses(cStagePasses& p) {
  // The entries that use StageScene() fetch it on each call, so they follow a change of scene.
  // Apart from lpfnBlockHitKind, which has an answer of its own without one, they need a stage
  // scene to exist.
  p.lpfnCheckBlocksX = [](cChara& c) { return StageScene()->CheckBlocksX(c); };
  p.lpfnCheckBlocksY = [](cChara& c) { return StageScene()->CheckBlocksY(c); };
  p.lpfnRecheckBlocksX = [](cChara& c) { return StageScene()->RecheckBlocksX(c); };
  p.lpfnRecheckBlocksY = [](cChara& c) { return StageScene()->RecheckBlocksY(c); };
  p.lpfnClampToScreenX = [](cChara& c) { return StageScene()->ClampToScreenX(c), 0; };
  p.lpfnClampToScreenY = [](cChara& c) { return StageScene()->ClampToScreenY(c); };
  p.lpfnCarryRider = [](cChara& c) { StageScene()->CarryRider(c, g_CharaList); };
  p.lpfnIsPlaceBlocked = [](cChara& c) { return StageScene()->IsPlaceBlocked(c); };
  p.lpfnBlockHitKind = [](const cBlockCell& cell, int faction) {
    // Without a stage scene no condition can be asked: the block stands.
    if (StageScene()) return StageScene()->BlockHitKind(cell, faction);
    return faction == cell.m_DisabledFaction ? 0 : static_cast<int>(cell.m_BlockType);
  };
  // Null when the last floor check found nothing under the object.
  p.lpfnStandingCell = [](cChara& c) { return c.m_lpFootCell; };
}
