// Block characters: other objects collide with them as with blocks, stand on
// them and ride along. Boxes are compared with inclusive edges throughout.
#include <cstdint>

#include "foundation/log.h"
#include "game/objects/play_hooks.h"
#include "game/stage/block_collision.h"
#include "game/stage/stage_scene.h"

namespace {
// A box from 0 to 31 is 32 pixels wide, and two boxes that share one edge coordinate already
// overlap.
struct cBox {
  double l, t, r, b;
};

cBox BoxOf(const cGameObj& o) { return {o.m_dX, o.m_dY, o.m_dRight, o.m_dBottom}; }
// The saved edges are ordered left, top, right, bottom. ResolveBlockCharas compares them with the
// current boxes to tell from which side a contact came.
cBox SavedBoxOf(const cChara& o) { return {o.m_dSaved[0], o.m_dSaved[1], o.m_dSaved[2], o.m_dSaved[3]}; }

int Overlaps(const cBox& a, const cBox& b) { return a.l <= b.r && a.r >= b.l && a.t <= b.b && a.b >= b.t; }

// How far box a reaches into box b on each axis; 0 and 0 apart.
struct cDepth {
  double x = 0, y = 0;
  int Any() const { return x != 0 || y != 0; }
};
cDepth Depths(const cBox& a, const cBox& b) {
  cDepth d;
  if (!Overlaps(a, b)) return d;
  // Measured from the side on which b starts: a from 0 to 31 and b from 20 to 51 give 31 - 20 + 1
  // = 12. An overlap gives at least 1 on both axes, so Any() also answers whether the boxes touch.
  d.x = b.l > a.l ? a.r - b.l + 1 : b.r - a.l + 1;
  d.y = b.t > a.t ? a.b - b.t + 1 : b.b - a.t + 1;
  return d;
}

// The serial test keeps an object from colliding with itself when it is in the list it is checked
// against.
int TakesPart(const cStageChara& c, const cChara& obj) {
  return c.IsBlockChara() && c.m_bActive && !c.m_bDead && c.m_nSerial != obj.m_nSerial;
}

// One side's correction: the one that moves the object farthest out wins
// (the largest value when `largest`).
struct cCandidate {
  int bSet = 0;
  double dValue = 0;
  double dSpeed = 0;  // the character's speed along the correction
  cStageChara* lpFrom = nullptr;
  // 1 when this offer became the candidate.
  int Offer(double value, double speed, cStageChara* from, int largest) {
    // Equal values keep the earlier offer. Left and up corrections use the largest position, right
    // and down the smallest: foot offers of y 168 and 164 leave 164.
    if (bSet && (largest ? value <= dValue : value >= dValue)) return 0;
    bSet = 1;
    dValue = value;
    dSpeed = speed;
    lpFrom = from;
    return 1;
  }
};

// Remembers where the carrier is now. CarryRider takes the carrier's movement as the difference
// from this point, so the link must be renewed as the ride goes on, or the same distance would be
// added again.
void SetRideLink(cChara& obj, const cChara& carrier) {
  obj.m_nRideId = carrier.m_nSerial;
  obj.m_dRideX = carrier.m_dX;
  obj.m_dRideY = carrier.m_dY;
}

// An x correction of a side contact; a push by the ridden character is the ride.
void ApplySide(cChara& obj, const cCandidate& side) {
  if (!(obj.m_bRiding && side.lpFrom && side.lpFrom->m_nSerial == obj.m_nRideId)) obj.m_bPushed = 1;
  obj.m_dX = side.dValue;
  obj.UpdateX();
}

// The strips along an edge of a box, inset one pixel at both ends.
cBox TopStrip(const cBox& o) { return {o.l + 1, o.t, o.r - 1, o.t}; }
// Without the inset, a neighbour that only touches the outermost column would count as floor or
// ceiling as well as wall.
cBox BottomStrip(const cBox& o) { return {o.l + 1, o.b, o.r - 1, o.b}; }
cBox LeftStrip(const cBox& o) { return {o.l, o.t + 1, o.l, o.b - 1}; }
cBox RightStrip(const cBox& o) { return {o.r, o.t + 1, o.r, o.b - 1}; }

// The exclusion lets a caller ask about a place next to one character without that character
// itself being the obstacle.
int BoxTouchesBlockChara(const cBox& box, const cChara& obj, std::list<cStageChara>& list, const cChara* excluded) {
  for (cStageChara& c : list)
    if (TakesPart(c, obj) && &c != excluded && Overlaps(BoxOf(c), box)) return 1;
  return 0;
}

// Left, right, head (up) and foot (down) corrections of one pass.
struct cSides {
  cCandidate left, right, up, down;
};
}  // namespace

// Turns the carrier's movement since the last ride link into speed: a carrier gone from x 100 to
// 103 adds 3 to m_dVx. Flying objects, and objects whose ride serial is not in the list, are left
// alone. The result is 0 in every case.
int cStageScene::CarryRider(cChara& obj, std::list<cStageChara>& list) {
  if (obj.m_bFlying) return 0;
  cStageChara* carrier = nullptr;
  for (cStageChara& c : list)
    if (c.m_nSerial == obj.m_nRideId) carrier = &c;
  if (!carrier) return 0;
  obj.m_dVx += carrier->m_dX - obj.m_dRideX;
  // Vertical movement replaces the object's speed instead of adding to it, and comes only from a
  // carrier that flies or is in the air.
  if (carrier->m_bFlying || carrier->m_bInAir) obj.m_dVy = carrier->m_dY - obj.m_dRideY;
  if (IsPlayerControlled(obj)) carrier->FireFlows(TRIGGER_RIDDEN_BY_HERO, &obj, 0);
  carrier->FireFlows(TRIGGER_RIDDEN, &obj, 0);
  return 0;
}

// Corrects one axis only. Every character is compared with the box as it was on entry, so an
// earlier contact does not change how a later one is measured. ResolveFlying calls this for the
// remaining axis when a carrier moves away.
void cStageScene::PushOutOfBlockCharas(cChara& obj, std::list<cStageChara>& list, int vertical) {
  cSides s;
  const cBox box = BoxOf(obj);
  for (cStageChara& c : list) {
    if (!TakesPart(c, obj)) continue;
    const cBox cb = BoxOf(c);
    if (!Depths(box, cb).Any()) continue;
    if (vertical) {
      // A touched edge sets its contact flag even if another character's offer wins. The up offer
      // puts the top one pixel past the character's bottom, because equal edges would still
      // overlap.
      if (Overlaps(TopStrip(box), cb)) obj.LRUD[LRUD_UP] = 1, s.up.Offer(cb.b + 1, c.m_dVy, &c, 1);
      if (Overlaps(BottomStrip(box), cb)) obj.LRUD[LRUD_DOWN] = 1, s.down.Offer(cb.t - obj.m_nHeight, c.m_dVy, &c, 0);
    } else {
      if (Overlaps(LeftStrip(box), cb)) obj.LRUD[LRUD_LEFT] = 1, s.left.Offer(cb.r + 1, c.m_dVx, &c, 1);
      if (Overlaps(RightStrip(box), cb)) obj.LRUD[LRUD_RIGHT] = 1, s.right.Offer(cb.l - obj.m_nWidth, c.m_dVx, &c, 0);
    }
  }
  // Down is applied after up, so the place on top of a character wins when both are set.
  for (const cCandidate* v : {&s.up, &s.down}) {
    if (!v->bSet) continue;
    obj.m_dY = v->dValue;
    obj.UpdateY();
  }
  for (const cCandidate* h : {&s.left, &s.right})
    if (h->bSet) ApplySide(obj, *h);
}

// The strip reaches 5 pixels below the feet, so a small gap to the carrier does not end the ride.
int cStageScene::IsOnRiddenBlockChara(cChara& obj) {
  const cBox strip{obj.m_dX, obj.m_dBottom, obj.m_dRight, obj.m_dBottom + 5};
  for (cStageChara& c : g_CharaList)
    if (c.m_nSerial == obj.m_nRideId && TakesPart(c, obj) && Overlaps(BoxOf(c), strip)) return 1;
  return 0;
}

// Uses the same reach as IsOnRiddenBlockChara but accepts another character too; the first in list
// order is taken.
cStageChara* cStageScene::FindBlockCharaUnderFeet(cChara& obj) {
  const cBox strip{obj.m_dX, obj.m_dBottom, obj.m_dRight, obj.m_dBottom + 5};
  for (cStageChara& c : g_CharaList)
    if (TakesPart(c, obj) && Overlaps(BoxOf(c), strip)) return &c;
  return nullptr;
}

int cStageScene::TouchesBlockChara(cChara& obj, std::list<cStageChara>& list, const cChara* excluded) {
  if (PassesBlocks(obj)) return 0;
  return BoxTouchesBlockChara(BoxOf(obj), obj, list, excluded);
}

// Enclosed means that each of the four corners lies inside some block character, either now or at
// the earlier place. Different characters may cover different corners, and one free corner is
// enough for 0.
int cStageScene::IsEnclosedByBlockCharas(cChara& obj, const double earlier[4]) {
  if (PassesBlocks(obj)) return 0;
  const cBox now = BoxOf(obj);
  const cBox before{earlier[0], earlier[1], earlier[2], earlier[3]};
  // Bit 0 of i picks the right edge and bit 1 the bottom. The bottom is tested one pixel higher,
  // so a character whose top just meets the feet does not count: bottom 131 is asked at 130.
  auto corners = [](const cBox& b, int i) {
    const double x = (i & 1) ? b.r : b.l;
    const double y = (i & 2) ? b.b - 1 : b.t;
    return cBox{x, y, x, y};
  };
  for (int i = 0; i < 4; ++i) {
    const cBox a = corners(now, i), e = corners(before, i);
    int found = 0;
    for (cStageChara& c : g_CharaList) {
      if (!TakesPart(c, obj)) continue;
      const cBox cb = BoxOf(c);
      if (Overlaps(cb, a) || Overlaps(cb, e)) {
        found = 1;
        break;
      }
    }
    if (!found) return 0;
  }
  return 1;
}

namespace {
// Flying objects are pushed straight out and never ride.
int ResolveFlying(cStageScene& scene, cChara& obj, std::list<cStageChara>& list) {
  cSides s;
  int contact = 0;
  const cBox box = BoxOf(obj);
  for (cStageChara& c : list) {
    if (!TakesPart(c, obj)) continue;
    const cBox cb = BoxOf(c);
    if (!Overlaps(box, cb)) continue;
    contact = 1;
    const cDepth d = Depths(box, cb);
    // The shallower axis is the way out: 20 pixels across and 3 down is a contact from above or
    // below. Equal depths count as a side contact.
    if (d.x > d.y) {
      if (Overlaps(TopStrip(box), cb)) obj.LRUD[LRUD_UP] = 1, s.up.Offer(cb.b + 1, c.m_dVy, &c, 1);
      if (Overlaps(BottomStrip(box), cb)) obj.LRUD[LRUD_DOWN] = 1, s.down.Offer(cb.t - obj.m_nHeight, c.m_dVy, &c, 0);
    } else {
      if (Overlaps(LeftStrip(box), cb)) obj.LRUD[LRUD_LEFT] = 1, s.left.Offer(cb.r + 1, c.m_dVx, &c, 1);
      if (Overlaps(RightStrip(box), cb)) obj.LRUD[LRUD_RIGHT] = 1, s.right.Offer(cb.l - obj.m_nWidth, c.m_dVx, &c, 0);
    }
  }
  if (contact) obj.RaiseTrigger(TRIGGER_BLOCK_CHARA);
  // Such an object is not moved. It survives a contact in which none of the tested edge strips was
  // touched, though the trigger above has been raised by then.
  if (DiesOnBlocks(obj)) return s.left.bSet || s.right.bSet || s.up.bSet || s.down.bSet ? 2 : 0;
  // A carrier moving away from an object that does not follow leaves it; the
  // object is still pushed out along the other axis.
  const struct {
    const cCandidate& side;
    int lrud, vertical;
    double away;  // the sign of a speed away from the object
  } order[] = {{s.left, LRUD_LEFT, 0, -1}, {s.right, LRUD_RIGHT, 0, 1}, {s.up, LRUD_UP, 1, -1}, {s.down, LRUD_DOWN, 1, 1}};
  for (const auto& o : order) {
    if (!o.side.bSet) continue;
    (o.vertical ? obj.m_dInertiaY : obj.m_dInertiaX) = 0;
    const double own = o.vertical ? obj.m_dVy : obj.m_dVx;
    // A character on the left with speed -2 gives -2 * -1 = 2, so it is moving away. If the object
    // is not moving that way itself, the contact flag is dropped and the correction is made on the
    // other axis.
    if (o.side.dSpeed * o.away > 0 && own * o.away <= 0) {
      obj.LRUD[o.lrud] = 0;
      scene.PushOutOfBlockCharas(obj, list, !o.vertical);
    } else if (o.vertical) {
      obj.m_dY = o.side.dValue;
      obj.UpdateY();
    } else {
      obj.m_dX = o.side.dValue;
      obj.m_bPushed = 1;
      obj.UpdateX();
    }
  }
  return 0;
}

// A block character above the object stops it as a ceiling: the first whose
// box the upper half reaches into sideways.
void HitCeiling(cChara& obj, std::list<cStageChara>& list, const cBox& upper, int flagUp) {
  // The object takes over the character's vertical speed and is placed just under it. The up flag
  // needs both flagUp and a character coming down, because together with the down flag it counts
  // as a crush.
  for (cStageChara& c : list) {
    if (!TakesPart(c, obj) || Depths(upper, BoxOf(c)).x == 0) continue;
    if (flagUp && c.m_dVy > 0) obj.LRUD[LRUD_UP] = 1;
    obj.m_dInertiaY = 0;
    obj.m_bJumpTop = obj.m_bJumping = obj.m_bHeadHit = 1;
    obj.m_dVy = c.m_dVy;
    obj.m_dY = c.m_dBottom + 1;
    obj.UpdateY();
    return;
  }
}
}  // namespace

int cStageScene::ResolveBlockCharas(cChara& obj, std::list<cStageChara>& list) {
  // The corrections of all touching characters are collected first, then applied case by case, and
  // the ride is settled last. The result is 2 when the object is crushed or, if flying, dies on
  // the contact, otherwise 0.
  if (PassesBlocks(obj)) return 0;
  if (obj.m_bFlying) return ResolveFlying(*this, obj, list);

  // Both thresholds shrink with the substep: an m_SubStepsF of 4 gives 0.5 and 0.1.
  const double fall = 2 / g_Stage.m_SubStepsF;
  const double slant = 0.4 / g_Stage.m_SubStepsF;
  const cBox pass = BoxOf(obj);
  const cBox upper{obj.m_dX, obj.m_dY, obj.m_dRight, obj.m_dY + obj.m_nHeight / 2};
  const cBox feet{obj.m_dX + 1, obj.m_dBottom - obj.m_nHeight / 3, obj.m_dRight - 1, obj.m_dBottom};
  const cBox start = SavedBoxOf(obj);
  const int moving = obj.m_dVx < 0;
  cSides s;
  int contact = 0, stood = 0;

  auto footCandidate = [&](cStageChara& c) {
    // A rising character presses from below; if something also presses from above, the two flags
    // make a crush.
    if (c.m_dVy < 0) obj.LRUD[LRUD_DOWN] = 1;
    // The smallest y wins, so of two characters the one with the higher top is ridden, and the
    // link changes only with a winning offer.
    if (s.down.Offer(c.m_dY - obj.m_nHeight, c.m_dVy, &c, 0)) SetRideLink(obj, c);
  };
  // A side strip touched: the object goes beside the character.
  auto sideStrip = [&](const cBox& strip, cStageChara& c, int right) {
    if (!Overlaps(strip, BoxOf(c))) return 0;
    if (right) {
      obj.LRUD[LRUD_RIGHT] = 1;
      // Leaves half a pixel more room than the flying case: a character starting at 200 and a
      // width of 32 give x 167.5. On the other side a right edge of 131 gives 132.5.
      s.right.Offer(c.m_dX - obj.m_nWidth - 0.5, c.m_dVx, &c, 0);
    } else {
      obj.LRUD[LRUD_LEFT] = 1;
      s.left.Offer(c.m_dRight + 1.5, c.m_dVx, &c, 1);
    }
    return 1;
  };

  for (cStageChara& c : list) {
    if (!TakesPart(c, obj)) continue;
    const cBox cb = BoxOf(c);
    if (!Overlaps(pass, cb)) continue;
    contact = 1;
    if (Overlaps(upper, cb)) {
      const cBox cStart = SavedBoxOf(c);
      const cDepth d1 = Depths(upper, cb);
      const cDepth d2 = Depths(start, cb);
      // Combines the saved horizontal span with the present vertical one, against the character's
      // saved box. It shows whether the two meet through vertical movement alone.
      const cDepth d3 = Depths({start.l, obj.m_dY, start.r, obj.m_dBottom}, cStart);
      // A fast fall can carry even the upper half into the character; it is still a landing if the
      // object started out higher.
      if (obj.m_dVy > fall && d3.Any() && start.t < cStart.t) {
        WriteLog("D Hit");
        footCandidate(c);
      } else if ((d1.x > d1.y + slant && obj.m_dBottom > cb.b) || (d3.Any() && start.t > cStart.t && !d2.Any())) {
        // Met from below: either the overlap is clearly wider than deep and the object reaches
        // lower than the character, or the object started lower and its saved box was clear of the
        // character.
        if (c.m_dVy > 0) obj.LRUD[LRUD_UP] = 1;
        s.up.Offer(cb.b + 1, c.m_dVy, &c, 1);
        // A rider moving up is also held from below, so a ceiling that comes down on it makes a
        // crush.
        if (obj.m_bRiding && obj.m_dVy < 0) obj.LRUD[LRUD_DOWN] = 1;
      } else {
        const double half = obj.m_dY + obj.m_nHeight / 2;
        const cBox leftStrip{obj.m_dX, obj.m_dY, obj.m_dX, half};
        const cBox rightStrip{obj.m_dRight, obj.m_dY, obj.m_dRight, half};
        // The side the object moves towards is asked first and the other only if that misses, so
        // one character gives one side here.
        if (moving) {
          if (!sideStrip(leftStrip, c, 0)) sideStrip(rightStrip, c, 1);
        } else if (!sideStrip(rightStrip, c, 1)) {
          sideStrip(leftStrip, c, 0);
        }
      }
    } else {
      const cDepth dF = Depths(pass, cb);
      // Only the lower part is touched. Deeper than wide is a wall; otherwise it is a floor,
      // provided the feet box is reached.
      if (dF.y > dF.x) {
        sideStrip({obj.m_dRight, obj.m_dY, obj.m_dRight, obj.m_dBottom}, c, 1);
        sideStrip({obj.m_dX, obj.m_dY, obj.m_dX, obj.m_dBottom}, c, 0);
      } else if (Overlaps(feet, cb)) {
        footCandidate(c);
      }
    }
  }

  auto sides = [&] {
    for (const cCandidate* side : {&s.left, &s.right}) {
      if (!side->bSet) continue;
      obj.m_dInertiaX = 0;
      ApplySide(obj, *side);
    }
  };
  const int bothSides = s.left.bSet && s.right.bSet;
  if (s.up.bSet && !s.down.bSet) {
    cStageChara* carrier = s.up.lpFrom;
    // A rising carrier above pushes the head down only where the object can go.
    int head = 1;
    if (carrier->m_dVy < 0) {
      // Only the top edge moves in this box, so it covers the room left between the carrier and
      // the object's present bottom.
      const cBox moved{obj.m_dX, s.up.dValue, obj.m_dRight, obj.m_dBottom};
      head = !obj.TouchesBlock() && !BoxTouchesBlockChara(moved, obj, list, carrier);
    }
    if (head) {
      obj.m_dVy = carrier->m_dVy;
      obj.m_dY = s.up.dValue;
      obj.m_dInertiaY = 0;
      obj.m_bJumpTop = obj.m_bJumping = obj.m_bHeadHit = 1;
      obj.UpdateY();
      // The new y can bring the object into blocks, so the grid is looked at again.
      RecheckBlocksY(obj);
    }
    sides();
    if (bothSides) {
      // Held from both sides under a ceiling: x returns to its value on entry, and the side flags
      // are cleared so that the crush test below does not see them.
      obj.m_dX = pass.l;
      obj.UpdateX();
      HitCeiling(obj, list, upper, 1);
      obj.LRUD[LRUD_LEFT] = obj.LRUD[LRUD_RIGHT] = 0;
    }
  } else if (bothSides && !s.down.bSet) {
    // Caught from both sides with nothing under it: no side wins.
    HitCeiling(obj, list, upper, 0);
    obj.LRUD[LRUD_LEFT] = obj.LRUD[LRUD_RIGHT] = 0;
  } else {
    // With a floor character and both sides caught there is no landing, and the side flags stay
    // set, so the crush test returns 2.
    if (s.down.bSet && !bothSides) {
      cStageChara* carrier = s.down.lpFrom;
      // A sinking carrier loses its rider once the object touches a grid block.
      if (carrier->m_dVy > 0 && obj.TouchesBlock()) {
        obj.m_bRiding = 0;
      } else {
        obj.m_dInertiaY = 0;
        stood = 1;
        // These triggers fire here on boarding; during the ride CarryRider fires them.
        if (!obj.m_bRiding) {
          obj.m_bRiding = 1;
          if (IsPlayerControlled(obj)) carrier->FireFlows(TRIGGER_RIDDEN_BY_HERO, &obj, 0);
          carrier->FireFlows(TRIGGER_RIDDEN, &obj, 0);
        }
        obj.m_dY = s.down.dValue;
        obj.UpdateY();
        obj.m_dVy = 0;
        obj.m_nAirCount = 0;
        obj.m_bInAir = 0;
        obj.m_bJumpTop = obj.m_bJumping = 0;
        if (!IsPlayerControlled(obj)) obj.m_bHeadHit = 0;
        if (IsPlayerControlled(obj) && !Player.empty()) Player.At(P1).m_bNoJump = 0;
      }
    }
    sides();
  }

  if (contact || obj.m_bRiding) {
    obj.RaiseTrigger(TRIGGER_BLOCK_CHARA);
    if (obj.m_bRiding) obj.RaiseTrigger(TRIGGER_ON_BLOCK_CHARA);
  }

  const double before[4] = {pass.l, pass.t, pass.r, pass.b};
  // Opposite flags mean a crush. The enclosure test is given the box from before the corrections,
  // so corners covered before or after the push both count.
  if ((obj.LRUD[LRUD_LEFT] && obj.LRUD[LRUD_RIGHT]) || (obj.LRUD[LRUD_UP] && obj.LRUD[LRUD_DOWN]) ||
      IsEnclosedByBlockCharas(obj, before))
    return 2;

  // Out of the cells a push left it in, a tenth of a pixel at a time.
  static const double kNudge[4][2] = {{-0.1, 0}, {0.1, 0}, {0, -0.1}, {0, 0.1}};
  // The flag's number is the row in kNudge, so the order left, right, up, down from 0 must hold.
  // The nudge goes towards the flagged side, and 15 tries limit it to about 1.5 pixels.
  for (int side = LRUD_LEFT; side <= LRUD_DOWN; ++side) {
    if (!obj.LRUD[side]) continue;
    for (int i = 0; i < 15 && obj.TouchesBlock(); ++i) {
      if (kNudge[side][0] != 0) {
        obj.m_dX += kNudge[side][0];
        obj.UpdateX();
      } else {
        obj.m_dY += kNudge[side][1];
        obj.UpdateY();
      }
    }
  }

  // No landing was made in this pass, yet the ride may go on. An upward knock ends it; otherwise
  // the link is renewed for a carrier still within reach or passed to another character under the
  // feet.
  if (obj.m_bRiding && !stood) {
    if (obj.m_dKnockY < 0) {
      obj.LeaveRide(1);
    } else if (IsOnRiddenBlockChara(obj)) {
      if (cChara* carrier = SceneCharaBySerial(obj.m_nRideId)) SetRideLink(obj, *carrier);
      // Keeps the count of floorless looks in CheckBelow from making a carried object airborne.
      obj.m_nAirCount = 0;
    } else if (cStageChara* under = FindBlockCharaUnderFeet(obj)) {
      SetRideLink(obj, *under);
      obj.m_nAirCount = 0;
    } else {
      obj.LeaveRide(1);
    }
  }
  return 0;
}
