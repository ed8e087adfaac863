// bmp\Character1.bmp to Character8.bmp (only the first drawn) and the boss's
// special character bitmap. A character
// sheet holds 15 characters, one per 32-pixel row, facing left; the columns are
// the animation frames (see docs/bitmaps.md for what each column holds).
#include <array>
#include <string>
#include <vector>

#include "assets.h"
#include "pixel_art.h"

namespace assets {
namespace {

typedef std::vector<std::string_view> Grid;

// Stacks b's rows under a's, so one head can sit on many bodies. The parts must add up to the 16
// rows of a picture, such as 9 for a hero's head and 7 for his body.
Grid Join(const Grid& a, const Grid& b) {
  Grid g = a;
  g.insert(g.end(), b.begin(), b.end());
  return g;
}

// Frames of one character, in sheet columns 0-7 and 16-19; columns 8-15 are
// the brightened (invincible) copies of 0-7.
struct Frames {
  // The order of these members matters: Recolored, Creature, Hopper and Cannon fill the struct by
  // position, so a member moved or inserted here would silently shift their pictures to other
  // columns.
  cImage stand, blink, walkA, walkB, jump, fall, flyA, flyB, attack, hurt, down, extra;
};

// A quarter turn clockwise: the source's left edge becomes the top and its bottom row becomes the
// left column. Width and height swap, which matters for pictures that aren't square.
cImage RotateCW(const cImage& s) {
  cImage o(s.Height(), s.Width());
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) o.Set(s.Height() - 1 - y, x, s.Get(x, y));
  return o;
}

// A lying pose: the standing picture turned on its back, resting on the ground.
cImage Lying(const cImage& half) {
  // The art faces left, so this turn leaves the face pointing up and the back of the head at the
  // bottom.
  cImage r = RotateCW(half);
  int bottom = 0;
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x)
      if (r.Get(x, y) != kClear) bottom = y;
  cImage o(r.Width(), r.Height());
  // Moves the lowest drawn row to the last row but one, the same ground line that the standing
  // pictures use. For the hurt hero the lowest row after the turn is 13, so the picture moves down
  // by 16 - 2 - 13 = 1.
  o.Blit(r, 0, 0, r.Width(), r.Height(), 0, r.Height() - 2 - bottom, kClear);
  return o;
}

// Flattened to the lower half: the defeat of a creature that is stomped.
cImage Squashed(const cImage& half) {
  cImage o(half.Width(), half.Height());
  int top = half.Height(), bottom = 0;
  for (int y = 0; y < half.Height(); ++y)
    for (int x = 0; x < half.Width(); ++x)
      if (half.Get(x, y) != kClear) {
        top = y < top ? y : top;
        bottom = y;
      }
  // The squashed height is a third of the drawn height but at least 2 rows. Puni is drawn on rows
  // 7 to 14, so h is 8 and nh is 2; the ghost has h 12 and nh 4.
  const int h = bottom - top + 1, nh = h / 3 > 2 ? h / 3 : 2;
  // Keeps the bottom row where it was and picks source rows at even steps instead of blending
  // them, since palette indices can't be averaged. For Puni, rows 13 and 14 are taken from rows 7
  // and 11.
  for (int y = 0; y < nh; ++y)
    for (int x = 0; x < half.Width(); ++x) o.Set(x, bottom - nh + 1 + y, half.Get(x, top + y * h / nh));
  return o;
}

// Upside down on the ground: the classic defeat of a creature.
cImage Flipped(const cImage& half) {
  cImage o(half.Width(), half.Height());
  int top = half.Height();
  for (int y = 0; y < half.Height(); ++y)
    for (int x = 0; x < half.Width(); ++x)
      if (half.Get(x, y) != kClear && y < top) top = y;
  // Reverses the rows so that the topmost drawn one lands on the last row but one, whatever height
  // the creature had. The sitting Hopper fills rows 6 to 14: row 6 goes to 14 and row 14 to 6.
  // Clear rows above the top fall on the last row or below the picture, where Set drops them. Left
  // and right stay as they were.
  for (int y = 0; y < half.Height(); ++y)
    for (int x = 0; x < half.Width(); ++x) o.Set(x, half.Height() - 2 - y + top, half.Get(x, y));
  return o;
}

// Works on a copy, so the base can be used again, as the jump picture is for both flying frames.
// Overlay pixels that aren't kClear cover the base.
cImage With(const cImage& base, const cImage& overlay) {
  cImage o = base;
  o.BlitAll(overlay, 0, 0, kClear);
  return o;
}

// ---- The hero -------------------------------------------------------------------

const Grid kHeroHead = {
    "................",
    "......RRRRR.....",
    ".....Rrrrrrrr...",
    "....Rrrrrrrrrr..",
    "..rrrrrrrrrrrb..",
    "....sssssbbbbb..",
    "...sskssssbbbb..",
    "...ssssssSbbb...",
    "....ssssSSbb....",
};
// Differs from kHeroHead in the eye row alone, where the dark k gives way to SS. A change to the
// cap, hair or face must be made in all three heads, or the hero will flicker between frames.
const Grid kHeroHeadBlink = {
    "................",
    "......RRRRR.....",
    ".....Rrrrrrrr...",
    "....Rrrrrrrrrr..",
    "..rrrrrrrrrrrb..",
    "....sssssbbbbb..",
    "...ssSSssssbbb..",
    "...ssssssSbbb...",
    "....ssssSSbb....",
};
const Grid kHeroHeadHurt = {
    "................",
    "......RRRRR.....",
    ".....Rrrrrrrr...",
    "....Rrrrrrrrrr..",
    "..rrrrrrrrrrrb..",
    "....sksssbbbbb..",
    "...sskksssbbbb..",
    "...ssksssSbbb...",
    "....ssssSSbb....",
};
// The hero's bodies each have 7 rows and end in an empty one, which keeps the shoes on row 14. The
// poses differ in arms and legs, and the neck must stay at the same columns to meet the shared
// head.
const Grid kBodyStand = {
    ".....uuuuuu.....",
    "....suuyuuuus...",
    "....suuyuuuus...",
    ".....UUUUUU.....",
    ".....bb..bb.....",
    "....BBB..BBB....",
    "................",
};
const Grid kBodyWalkA = {
    ".....uuuuuu.....",
    "....suuyuuuu....",
    ".....uuyuuuus...",
    ".....UUUUUU.....",
    "....bb....bb....",
    "...BBB.....BB...",
    "................",
};
const Grid kBodyWalkB = {
    ".....uuuuuu.....",
    ".....uuyuuus....",
    "....suuyuuu.....",
    ".....UUUUUU.....",
    "......bbbb......",
    ".....BBBBB......",
    "................",
};
const Grid kBodyJump = {
    "...suuuuuuu.....",
    "....uuyuuuus....",
    ".....uuyuuu.....",
    ".....UUUUUU.....",
    "....bbb.bbb.....",
    "...BB....BB.....",
    "................",
};
const Grid kBodyFall = {
    "....suuuuuus....",
    "...s.uuyuuu.s...",
    ".....uuyuuu.....",
    ".....UUUUUU.....",
    ".....bb..bb.....",
    ".....BB..BB.....",
    "................",
};
const Grid kBodyAttack = {
    ".....uuuuuu.....",
    "sssuuuuyuuuu....",
    ".....uuyuuus....",
    ".....UUUUUU.....",
    "....bb...bb.....",
    "...BBB...BBB....",
    "................",
};
const Grid kBodyHurt = {
    "...s.uuuuuu.s...",
    ".....uuyuuu.....",
    ".....uuyuuu.....",
    ".....UUUUUU.....",
    "......bb.bb.....",
    ".....BB..BBB....",
    "................",
};
const Grid kBodyCheer = {
    "...s.uuuuuu.s...",
    "...s.uuyuuu.s...",
    ".....uuyuuu.....",
    ".....UUUUUU.....",
    ".....bb..bb.....",
    "....BBB..BBB....",
    "................",
};
// An overlay for a whole hero picture, laid from its top left corner. Its 7 rows put the raised
// wing on rows 2 to 6, on the right, because the hero faces left.
const Grid kWingsUp = {
    "................",
    "................",
    "............w...",
    "...........wwW..",
    "..........wwwW..",
    "..........wwWW..",
    "...........wW...",
};
// Blank rows push the lowered wing down to rows 10 to 14. They are needed, as the overlay is
// placed from row 0 like kWingsUp.
const Grid kWingsDown = {
    "................", "................", "................", "................", "................",
    "................", "................", "................", "................", "................",
    "...........wW...", "..........wwWW..", "..........wwwW..", "...........wwW..", "............W...",
};

Frames Hero() {
  Frames f;
  f.stand = FromGrid(Join(kHeroHead, kBodyStand));
  f.blink = FromGrid(Join(kHeroHeadBlink, kBodyStand));
  f.walkA = FromGrid(Join(kHeroHead, kBodyWalkA));
  f.walkB = FromGrid(Join(kHeroHead, kBodyWalkB));
  f.jump = FromGrid(Join(kHeroHead, kBodyJump));
  f.fall = FromGrid(Join(kHeroHead, kBodyFall));
  // The flying frames reuse the finished jump picture, so f.jump has to be set before them.
  f.flyA = With(f.jump, FromGrid(kWingsUp));
  f.flyB = With(f.jump, FromGrid(kWingsDown));
  f.attack = FromGrid(Join(kHeroHead, kBodyAttack));
  f.hurt = FromGrid(Join(kHeroHeadHurt, kBodyHurt));
  // The defeated hero is made from the hurt picture, so f.hurt must come first; a change to the
  // hurt face or arms shows up here too.
  f.down = Lying(f.hurt);
  f.extra = FromGrid(Join(kHeroHead, kBodyCheer));
  return f;
}

// Passes all twelve pictures through one map and leaves f unchanged. The list follows the order of
// the members in Frames, and a new member needs an entry here, or it would stay an empty picture
// in each recoloured character.
Frames Recolored(const Frames& f, const cColorMap& m) {
  return {m.Apply(f.stand), m.Apply(f.blink), m.Apply(f.walkA), m.Apply(f.walkB), m.Apply(f.jump), m.Apply(f.fall),
          m.Apply(f.flyA),  m.Apply(f.flyB),  m.Apply(f.attack), m.Apply(f.hurt), m.Apply(f.down), m.Apply(f.extra)};
}

// A creature with two moving pictures, a hurt and a defeated one; the other
// columns repeat them.
Frames Creature(const cImage& a, const cImage& b, const cImage& hurt, const cImage& down) {
  // Picture b goes to walkB, jump, flyB and attack, and a to the rest, so the walking and flying
  // pairs each alternate a and b. Creatures that need another arrangement change single members
  // afterwards or fill Frames themselves.
  return {a, a, a, b, b, a, a, b, b, hurt, down, a};
}

// ---- Creatures --------------------------------------------------------------------

Frames Puni() {
  const cImage a = FromGrid({
      "................", "................", "................", "................", "................",
      "................", "................",
      "......eeee......",
      "....eeeeeeee....",
      "...eiieeeeeee...",
      "..eiieeeeeeeee..",
      "..ekweekweeeee..",
      "..ekkeekkeeeee..",
      "..EeeeeeeeeeeE..",
      "...EEEEEEEEEE...",
      "................"});
  // The low half of the bounce: two rows shorter than a and two columns wider, with its base still
  // on row 14, so the creature seems to spread without leaving the ground.
  const cImage b = FromGrid({
      "................", "................", "................", "................", "................",
      "................", "................", "................", "................",
      ".....eeeeee.....",
      "...eeiieeeeee...",
      ".eeiieeeeeeeeee.",
      ".eekweekweeeeee.",
      ".eekkeekkeeeeee.",
      "..EEEEEEEEEEEE..",
      "................"});
  const cImage hurt = FromGrid({
      "................", "................", "................", "................", "................",
      "................", "................",
      "......eeee......",
      "....eeeeeeee....",
      "...eiieeeeeee...",
      "..eiieeeeeeeee..",
      "..ekeeekeeeeee..",
      "..eekeeekeeeee..",
      "..EeeRRReeeeeE..",
      "...EEEEEEEEEE...",
      "................"});
  return Creature(a, b, hurt, Squashed(a));
}

Frames Hopper() {
  const cImage sit = FromGrid({
      "................", "................", "................", "................", "................",
      "................",
      "...ff...ff......",
      "..fwkf.fwkf.....",
      "..ffffffffff....",
      ".fffffffffffff..",
      ".fRRRRRffffffff.",
      "..ffllllffffff..",
      "..FflllllfffF...",
      ".FFF.FFFF..FFF..",
      "FFF........FFF..",
      "................"});
  // The leap is drawn higher in the cell than the sitting picture: the eyes start on row 2 instead
  // of 6, and the feet end on row 12 instead of 14.
  const cImage jump = FromGrid({
      "................", "................",
      "...ff...ff......",
      "..fwkf.fwkf.....",
      "..ffffffffff....",
      ".fffffffffffff..",
      ".fRRRRRffffffff.",
      "..ffllllffffff..",
      "...FllllffffF...",
      "....FF....FF....",
      "....FF.....FF...",
      "...FF.......FF..",
      "..FF.........F..",
      "................", "................", "................"});
  const cImage hurt = cColorMap().Ramp(kLime, kOrange).Apply(sit);
  // Filled by hand because Creature would put the sitting picture in flyA. Here both flying
  // frames, like walkB, jump and attack, show the leap, and only fall goes back to sitting.
  return {sit, sit, sit, jump, jump, sit, jump, jump, jump, hurt, Flipped(sit), sit};
}

Frames Bat() {
  const cImage up = FromGrid({
      "................", "................", "................",
      ".V............V.",
      ".vV..........Vv.",
      ".vvV..v..v..Vvv.",
      ".vvvV.vvvv.Vvvv.",
      "..vvvvvvvvvvvv..",
      "...vvvrvvrvvv...",
      ".....vvvvvv.....",
      "......wvvw......",
      "................", "................", "................", "................", "................"});
  const cImage down = FromGrid({
      "................", "................", "................", "................", "................",
      "......v..v......",
      "......vvvv......",
      "....vvvvvvvv....",
      "..vvvvrvvrvvvv..",
      ".vvvVvvvvvvVvvv.",
      ".vvV.vvvvvv.Vvv.",
      ".vV...wvvw...Vv.",
      ".V............V.",
      "................", "................", "................"});
  const cImage hurt = cColorMap().Ramp(kPurple, kRed).Apply(up);
  // The defeat is made from the lowered wings, which Flipped brings to the ground although the bat
  // is drawn in the air: rows 5 to 12 become rows 14 to 7.
  Frames f = Creature(up, down, hurt, Flipped(down));
  f.stand = up;
  // Creature put the raised wings in both stand and blink. With the lowered ones here, the bat's
  // wings change in columns 0 and 1 as well.
  f.blink = down;
  return f;
}

Frames Spiky() {
  // These 14 rows are shared by both steps, and the two rows joined below complete the 16. Only
  // the feet differ between a and b, shifted by one column, so the shell stays still while
  // walking.
  const Grid top = {
      "................", "................", "................", "................",
      "................",
      "......W.W.W.....",
      ".....WoWoWoW....",
      "....WoooooooW...",
      "...WoooooooooW..",
      "..WooooooooooooW",
      ".ssoooooooooooW.",
      "skwsoooooooooo..",
      "sssssoooooooooW.",
      ".ssssooooooooo.."};
  const cImage a = FromGrid(Join(top, {"..bb..bb..bb....", "................"}));
  const cImage b = FromGrid(Join(top, {"...bb..bb..bb...", "................"}));
  const cImage hurt = cColorMap().Ramp(kOrange, kRed).Apply(a);
  return Creature(a, b, hurt, Flipped(a));
}

Frames Wizard() {
  // The 9 rows of hat and head are common to both poses. The 7 rows added below hold the robe and
  // the staff, and in the casting pose the arm is stretched out to the left edge.
  const Grid hat = {
      "................",
      "........V.......",
      ".......VVV......",
      "......VVvVV.....",
      ".....VVVVVVV....",
      "...VVVVVVVVVVV..",
      ".....sssssW.....",
      "....skssssWW....",
      ".....ssssWWW...."};
  const cImage stand = FromGrid(Join(hat, {
      "..c..vvvvvvv....",
      "..b.svvyvvvvv...",
      "..b..vvyvvvvv...",
      "..b.vvvvvvvvvv..",
      "..b.vvvvvvvvvv..",
      "..b..BB...BB....",
      "................"}));
  const cImage cast = FromGrid(Join(hat, {
      "lc...vvvvvvv....",
      "bsssvvvyvvvvv...",
      ".....vvyvvvvv...",
      "....vvvvvvvvvv..",
      "....vvvvvvvvvv..",
      ".....BB...BB....",
      "................"}));
  const cImage hurt = cColorMap().Ramp(kPurple, kPink).Apply(stand);
  Frames f = Creature(stand, cast, hurt, Flipped(stand));
  f.walkA = stand;
  // Creature had placed the casting pose in walkB, which would make the wizard cast at every other
  // step. The pose remains in jump, flyB and attack.
  f.walkB = stand;
  f.attack = cast;
  return f;
}

Frames Ghost() {
  // The ghost's drawing ends on row 13, one row above the ground line of the walking creatures.
  // Squashed keeps that lowest row, so its defeat stays at the same height.
  const Grid body = {
      "................",
      "................",
      ".....wwwwww.....",
      "....wwwwwwwww...",
      "...wwwwwwwwwww..",
      "...wkkwwkkwwww..",
      "...wkkwwkkwwww..",
      "..wwwwwwwwwwwww.",
      "..wwwwRRwwwwwww.",
      "..wwwwwwwwwwwww.",
      "..wwwwwwwwwwwWw.",
      "..wwwwwwwwwwwWW."};
  const cImage a = FromGrid(Join(body, {"..wWwwWwwWwwWW..", "..W.WW.WW.WW....", "................", "................"}));
  const cImage b = FromGrid(Join(body, {"..wwWwwWwwWwWW..", "...W.WW.WW.WW...", "................", "................"}));
  // Names two single greys and the sky shades they turn into, where the other creatures move a
  // whole ramp.
  const cImage hurt = cColorMap({{R(kGrey, 15), R(kSky, 13)}, {R(kGrey, 11), R(kSky, 9)}}).Apply(a);
  Frames f = Creature(a, b, hurt, Squashed(a));
  f.flyA = a;
  f.flyB = b;
  return f;
}

const Grid kDrake = {
    "................",
    "..........RR....",
    ".........RrrR...",
    "...y.....rrrrR..",
    "..yy....rrrrrrR.",
    ".rrrrrrrrkwrrrR.",
    "rrrrrrrrrrrrrrR.",
    "rwrwrRRrrrrrrR..",
    ".......Rrrrrr...",
    ".....llrrrrrrrR.",
    "....llllrrrrrrrR",
    "....llllrrrrrrrR",
    ".....llrrrrrrrR.",
    "......RrR..RrR..",
    ".....RRR..RRR...",
    "................"};

Frames Drake() {
  const cImage a = FromGrid(kDrake);
  // Starts from a full copy, because the grid drawn next holds only rows 6 to 8, the ones around
  // the mouth. The rest of the body is the same in both pictures.
  cImage b = a;
  DrawGrid(b, 0, 6, {"rrrrrrrrrrrrrrR.", "r..rrRRrrrrrrR..", "rwrw............"});
  // The hurt picture comes from a, with the mouth as in the resting pose, and BossSheet gets the
  // same colours when it calls Drake.
  const cImage hurt = cColorMap().Ramp(kRed, kPurple).Apply(a);
  Frames f = Creature(a, b, hurt, Flipped(a));
  f.attack = b;
  return f;
}

Frames Villager() {
  const cImage a = FromGrid({
      "................",
      "................",
      "......WWWW......",
      ".....WWWWWW.....",
      "....sssssWWW....",
      "...skssssWWW....",
      "...ssssssWW.....",
      "....WWWWWW......",
      ".....WWWW.......",
      ".....eeeeeee....",
      "....seeeyeeee...",
      "....seeeyeeees..",
      ".....eeeeeeee.b.",
      ".....eeeeeeee.b.",
      ".....BB...BB..b.",
      "................"});
  cImage b = a;
  // Covers columns 3 to 7 of row 5, where the eye is, so the villager's second picture is a blink
  // and not a step.
  DrawGrid(b, 3, 5, {"sSSss"});
  // The plain picture also serves as the hurt one, so a villager shows no change in the hurt
  // column.
  return Creature(a, b, a, Flipped(a));
}

Frames Platform() {
  const cImage a = FromGrid({
      "................", "................", "................", "................", "................",
      "................", "................", "................", "................", "................",
      "gWWWWWWWWWWWWWWg",
      "GggggggggggggggG",
      "GyGGGGGGGGGGGGyG",
      ".GGGGGGGGGGGGGG.",
      "..G..........G..",
      "................"});
  // One picture for everything, the defeat included: a platform is neither flipped nor squashed.
  return Creature(a, a, a, a);
}

Frames Cannon() {
  const cImage a = FromGrid({
      "................", "................", "................", "................",
      "................",
      ".....GGGGG......",
      "..GGGgggggGG....",
      "xGgggwwggggG....",
      "xGgggggggggG....",
      "..GGGggggggGG...",
      ".....GGggggG....",
      "....bbbbbbbbb...",
      "...bBBBBBBBBBb..",
      "...bBBbbbbBBBb..",
      "...bbbbbbbbbbb..",
      "................"});
  cImage fire = a;
  // Puts the flash over the muzzle at the left edge, on rows 6 to 9.
  DrawGrid(fire, 0, 6, {"o", "ly", "ly", "o"});
  // Creature isn't used here, as it would show the flash in walkB, jump and flyB too. Only the
  // attack column has it.
  return {a, a, a, a, a, a, a, a, fire, a, a, a};
}

Frames Unknown() {
  const cImage a = FromGrid({
      "................",
      "................",
      "...wwwwwwwwww...",
      "...wggggggggw...",
      "...wggGGGGggw...",
      "...wgGggggGgw...",
      "...wggggggGgw...",
      "...wgggggGggw...",
      "...wggggGgggw...",
      "...wggggggggw...",
      "...wggggGgggw...",
      "...wggggggggw...",
      "...wwwwwwwwww...",
      "................", "................", "................"});
  // Row 0 shows this same framed mark in each column, apart from the brightening in columns 8 to
  // 15.
  return Creature(a, a, a, a);
}

// Rows of Character1.bmp; the order is the sample game's and the document's.
std::vector<Frames> SheetRows() {
  // The hero is drawn once and serves both his own row and the recoloured row 2. The place in this
  // list is the row number on the sheet, so an entry put in the middle would renumber those after
  // it; WriteEditorBitmaps, for one, asks for the hero as row 1.
  const Frames hero = Hero();
  return {Unknown(),
          hero,
          Recolored(hero, cColorMap().Ramp(kRed, kGreen).Ramp(kBlue, kGold)),
          Puni(),
          Hopper(),
          Bat(),
          Spiky(),
          Wizard(),
          Ghost(),
          Drake(),
          Villager(),
          Platform(),
          Cannon(),
          Recolored(Puni(), cColorMap().Ramp(kGreen, kSky)),
          Recolored(Bat(), cColorMap().Ramp(kPurple, kGreen))};
}

// Takes columns 0 to 19 and checks nothing, so other values would read past the tables. Column 13
// gives a brightened fall (13 - 8 = 5) and column 18 gives down (18 - 16 = 2).
cImage FrameOf(const Frames& f, int column) {
  const cImage* order[8] = {&f.stand, &f.blink, &f.walkA, &f.walkB, &f.jump, &f.fall, &f.flyA, &f.flyB};
  if (column < 8) return Sprite(*order[column]);
  // Brightening comes after Sprite, so it works on the finished cell and not on the small drawing.
  if (column < 16) return Brightened(Sprite(*order[column - 8]));
  const cImage* rest[4] = {&f.attack, &f.hurt, &f.down, &f.extra};
  return Sprite(*rest[column - 16]);
}

// The boss as a giant special character: 64 x 64 cells, eight to a row.
cImage BossSheet() {
  const Frames d = Drake();
  // The boss has its own column order, unlike that of FrameOf, and leaves out the brightened
  // copies. Columns 1 and 3 repeat walkB, and column 7 repeats stand.
  const cImage* order[8] = {&d.stand, &d.walkB, &d.walkA, &d.walkB, &d.attack, &d.hurt, &d.down, &d.stand};
  cImage sheet(512, 64, kClear);
  for (int i = 0; i < 8; ++i) {
    // The 16-pixel drawing is doubled, outlined, then doubled again to 64. Outlining between the
    // two steps makes each outline pixel a 2 by 2 block, finer than the 4 by 4 blocks of the
    // drawing itself.
    cImage half = order[i]->Scaled(2);
    AddOutline(half, kOutline);
    sheet.BlitAll(half.Scaled(2), 64 * i, 0, kClear);
  }
  return sheet;
}

}  // namespace

// Gives the same picture that the sheet holds at this row and column. Row must be 0 to 14 and
// frame 0 to 19. Each call draws all the characters again, so a caller that needs many frames does
// better to keep the rows, as WriteCharacters does.
cImage CharacterFrame(int row, int frame) {
  const std::vector<Frames> rows = SheetRows();
  return FrameOf(rows[size_t(row)], frame);
}

void WriteCharacters(cOutput& out) {
  const std::vector<Frames> rows = SheetRows();
  // 20 columns and 15 rows of 32 pixels fill this size exactly, so a sixteenth character would be
  // cut off without any error.
  cImage sheet(640, 480, kClear);
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < 20; ++c) sheet.BlitAll(FrameOf(rows[size_t(r)], c), 32 * c, 32 * r, kClear);
  out.WriteBmp("bmp\\Character1.bmp", sheet);
  // The sheets an author fills: the editor reads all eight, and draws
  // nothing from these yet.
  for (int k = 2; k <= 8; ++k)
    out.WriteBmp("bmp\\Character" + std::to_string(k) + ".bmp", cImage(640, 480, kClear));
  out.WriteBmp("bmp\\chara_sp\\Boss.bmp", BossSheet());
}

}  // namespace assets
