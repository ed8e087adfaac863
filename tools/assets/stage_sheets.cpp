// The sheets of stage play: bmp\Block.bmp, bmp\Item.bmp, bmp\Item_Mini.bmp,
// bmp\Shot.bmp and bmp\Mark.bmp. All run in columns: cell n of a sheet with
// 15 cells per column lies at column n / 15, row n % 15 (docs/bitmaps.md).
#include <string_view>

#include "assets.h"
#include "pixel_art.h"
#include "text_render.h"

namespace assets {
namespace {

// ---- Blocks (32 x 32, drawn procedurally) ------------------------------------------

uint8_t Noisy(int ramp, int shade, int x, int y, uint32_t seed, int amp) {
  // The remainder minus amp lies between -amp and +amp: with amp 1 it is -1, 0 or 1. The sum is
  // clamped below, so a base shade near 0 or 15 stays inside its ramp.
  const int d = int(Hash(x, y, seed) % uint32_t(2 * amp + 1)) - amp;
  int s = shade + d;
  s = s < 0 ? 0 : s > 15 ? 15 : s;
  return R(ramp, s);
}

// Light falls from the top left: shade 9 gets 12 on top, 11 on the left, 6 at the bottom and 7 on
// the right. The strips overlap in the corners and the later one wins, so the right strip owns
// both right corners and the bottom strip the lower left one. The clamps matter for light bases
// such as Ice, where 12 + 3 just reaches 15.
void Bevel(cImage& c, int x, int y, int w, int h, int ramp, int shade) {
  c.FillRect(x, y, w, h, R(ramp, shade));
  c.FillRect(x, y, w, 2, R(ramp, shade + 3 > 15 ? 15 : shade + 3));
  c.FillRect(x, y, 2, h, R(ramp, shade + 2 > 15 ? 15 : shade + 2));
  c.FillRect(x, y + h - 2, w, 2, R(ramp, shade - 3 < 0 ? 0 : shade - 3));
  c.FillRect(x + w - 2, y, 2, h, R(ramp, shade - 2 < 0 ? 0 : shade - 2));
}

cImage Dirt(uint32_t seed) {
  cImage c(32, 32);
  // Halving the coordinates gives grains of 2 x 2 pixels in shades 5 to 7.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) c.Set(x, y, Noisy(kSkin, 6, x / 2, y / 2, seed, 1));
  for (int i = 0; i < 6; ++i) {
    // Pebbles start at 0 to 27 and are 3 x 2 pixels, so they end before the tile's edge and none
    // is cut off. The smaller light patch on top leaves a dark rim below and to the right.
    const int px = int(Hash(i, 1, seed) % 28), py = int(Hash(i, 2, seed) % 28);
    c.FillRect(px, py, 3, 2, R(kSkin, 3));
    c.FillRect(px, py, 2, 1, R(kSkin, 9));
  }
  return c;
}

cImage Grass(bool left, bool right) {
  // Uses the same seed as block 2, so the soil under the grass has the same pattern as the plain
  // dirt tile.
  cImage c = Dirt(11);
  for (int x = 0; x < 32; ++x) {
    // Grass depth is 8 to 10 rows, shared by two neighbouring columns. At depth 9, rows 0 and 1
    // are light, rows 2 to 6 medium and rows 7 and 8 dark, so the ragged lower edge reads as a
    // shadow.
    const int h = 8 + int(Hash(x / 2, 0, 5) % 3);
    for (int y = 0; y < h; ++y) c.Set(x, y, y < 2 ? R(kGreen, 12) : y < h - 2 ? R(kGreen, 9) : R(kGreen, 5));
  }
  // An end tile gets a dark strip two pixels wide. It changes from green to soil colour at row 9,
  // about where the grass stops.
  if (left)
    for (int y = 0; y < 32; ++y) c.FillRect(0, y, 2, 1, y < 9 ? R(kGreen, 5) : R(kSkin, 3));
  if (right)
    for (int y = 0; y < 32; ++y) c.FillRect(30, y, 2, 1, y < 9 ? R(kGreen, 5) : R(kSkin, 3));
  return c;
}

cImage Bricks(int ramp, int shade, uint32_t seed) {
  // The fill shows through as mortar. Shades are not clamped in this function: the mortar uses
  // shade - 4 and the brightest highlight shade + 1 + 3, so shade has to lie between 4 and 11.
  cImage c(32, 32, R(ramp, shade - 4));
  for (int row = 0; row < 4; ++row) {
    const int off = row % 2 ? 8 : 0;
    // Starts at -1 because odd rows are shifted by 8: there the first brick begins at x = -8 and
    // shows its right half, while the last begins at 24 and shows its left half.
    for (int k = -1; k < 2; ++k) {
      const int x = k * 16 + off, y = row * 8;
      // The shade varies by -1, 0 or +1 per brick. Adding 5 to k keeps the hash argument positive.
      const int s = shade + int(Hash(k + 5, row, seed) % 3) - 1;
      // Offset by one pixel and one smaller than the 16 x 8 cell, which leaves a mortar line above
      // and to the left of the brick.
      c.FillRect(x + 1, y + 1, 15, 7, R(ramp, s));
      c.FillRect(x + 1, y + 1, 15, 1, R(ramp, s + 3));
      c.FillRect(x + 1, y + 7, 15, 1, R(ramp, s - 2));
    }
  }
  return c;
}

cImage Stone(int ramp, int shade) {
  cImage c(32, 32);
  Bevel(c, 0, 0, 32, 32, ramp, shade);
  // Leaves the bevel untouched and darkens roughly one pixel in nine. The seed is fixed, so stone
  // blocks of different colours share the same speckles.
  for (int y = 3; y < 29; ++y)
    for (int x = 3; x < 29; ++x)
      if (Hash(x, y, 77) % 9 == 0) c.Set(x, y, R(ramp, shade - 1));
  // Two lines meeting at (14, 16) form one bent crack. They use shade - 3 without a clamp, so
  // shade must be at least 3.
  c.Line(8, 10, 14, 16, R(ramp, shade - 3));
  c.Line(14, 16, 13, 22, R(ramp, shade - 3));
  return c;
}

cImage QuestionBlock() {
  cImage c(32, 32);
  Bevel(c, 0, 0, 32, 32, kGold, 9);
  // Positions 3 and 27 with a size of 2 put the rivets 3 pixels from either edge.
  for (int p : {3, 27}) {
    c.FillRect(p, 3, 2, 2, R(kGold, 4));
    c.FillRect(p, 27, 2, 2, R(kGold, 4));
  }
  // Drawn at full size straight onto the block. DrawGrid neither outlines nor doubles, so the dark
  // border is part of the grid itself.
  DrawGrid(c, 10, 7, {"..kkkk..", ".kwwwwk.", "kwwkkwwk", ".kk.kwwk", "....kwwk", "...kwwk.", "..kwwk..", "..kwwk..",
                      "...kk...", "..kwwk..", "..kwwk..", "...kk..."});
  return c;
}

cImage WoodBridge() {
  // The bridge fills just the upper half of the tile: a 10-row deck and two short posts. What lies
  // below stays transparent.
  cImage c(32, 32, kClear);
  c.FillRect(0, 0, 32, 10, R(kSkin, 8));
  c.FillRect(0, 0, 32, 2, R(kSkin, 11));
  c.FillRect(0, 8, 32, 2, R(kSkin, 4));
  // Joints at 7, 15, 23 and 31 make boards 8 pixels wide; with the last joint in the tile's final
  // column, the rhythm continues into the next tile.
  for (int x = 7; x < 32; x += 8) c.FillRect(x, 2, 1, 6, R(kSkin, 5));
  c.FillRect(3, 10, 2, 6, R(kSkin, 4));
  c.FillRect(27, 10, 2, 6, R(kSkin, 4));
  return c;
}

cImage Cloud() {
  cImage c(32, 32, kClear);
  c.FillEllipse(16, 8, 15, 7, R(kGrey, 15));
  c.FillEllipse(9, 5, 7, 5, R(kGrey, 15));
  c.FillEllipse(22, 4, 8, 4, R(kGrey, 15));
  // Comes last, so the bluish underside lies over the white puffs.
  c.FillRect(2, 12, 28, 2, R(kSky, 13));
  return c;
}

cImage Spikes() {
  cImage c(32, 32, kClear);
  c.FillRect(0, 26, 32, 6, R(kGrey, 5));
  for (int i = 0; i < 4; ++i)
    for (int y = 0; y < 24; ++y) {
      // The half-width grows by one every three rows, from 0 at the tip to 8 at the foot (y = 23),
      // where the spike meets the base at row 26. Spikes stand 8 apart but are up to 17 wide, so a
      // later one covers part of the right side of the one before it.
      const int half = (y + 2) / 3;
      for (int x = -half; x <= half; ++x)
        c.Set(i * 8 + 4 + x, 2 + y, x < 0 ? R(kGrey, 13) : x == 0 ? R(kGrey, 10) : R(kGrey, 7));
    }
  return c;
}

cImage Liquid(uint8_t anim, int ramp) {
  cImage c(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // A value from 0 to 3, added to anim to pick one of four consecutive palette entries. Adding
      // y / 3 slants the stripes: at (5, 6) with a hash of 0 it is (5 + 2) % 4 = 3.
      const int wave = (x + y / 3 + int(Hash(x / 4, y / 4, 3) % 2)) % 4;
      // The top four rows use the anim entries throughout and form the surface. Below that about
      // one pixel in five does, and the rest is a flat shade 7 of the ramp. The four entries from
      // anim on must therefore belong together in the palette.
      c.Set(x, y, y < 4 ? uint8_t(anim + wave) : (Hash(x, y, 9) % 5 ? R(ramp, 7) : uint8_t(anim + wave)));
    }
  return c;
}

cImage Ice() {
  cImage c(32, 32);
  Bevel(c, 0, 0, 32, 32, kSky, 12);
  c.Line(5, 26, 12, 19, R(kGrey, 15));
  c.Line(7, 27, 16, 18, R(kGrey, 15));
  c.Line(20, 10, 25, 5, R(kGrey, 15));
  return c;
}

cImage Metal() {
  cImage c(32, 32);
  Bevel(c, 0, 0, 32, 32, kGrey, 9);
  // As with the question block, the pairs are symmetrical: 5 pixels from the left, and 32 - 27 = 5
  // from the right.
  for (int p : {5, 25}) {
    c.FillRect(p, 5, 2, 2, R(kGrey, 4));
    c.FillRect(p, 25, 2, 2, R(kGrey, 4));
  }
  return c;
}

cImage Crate() {
  cImage c(32, 32);
  Bevel(c, 0, 0, 32, 32, kSkin, 8);
  // The frame lies inside the bevel and covers pixels 3 to 28, so the diagonals from 4 to 27 end
  // just within its corners.
  c.Frame(3, 3, 26, 26, R(kSkin, 4));
  c.Line(4, 4, 27, 27, R(kSkin, 5));
  c.Line(4, 27, 27, 4, R(kSkin, 5));
  return c;
}

cImage Conveyor(bool right) {
  cImage c(32, 32, kClear);
  c.FillRect(0, 0, 32, 16, R(kGrey, 5));
  c.FillRect(0, 0, 32, 3, R(kGrey, 10));
  // An arrowhead every 8 pixels. Its two arms start at rows 7 and 13 and meet at row 10 when k is
  // 3; counting x upwards puts that tip on the right, 3 - k puts it on the left.
  for (int x = 0; x < 32; x += 8)
    for (int k = 0; k < 4; ++k) c.Set(x + (right ? k : 3 - k), 7 + k, R(kGold, 11)), c.Set(x + (right ? k : 3 - k), 13 - k, R(kGold, 11));
  // The wheels are centred on the belt's lower edge and drawn afterwards, so they overlap the belt
  // and also stick out below it.
  c.FillCircle(5, 16, 4, R(kGrey, 8));
  c.FillCircle(26, 16, 4, R(kGrey, 8));
  return c;
}

cImage Spring() {
  cImage c(32, 32, kClear);
  c.FillRect(2, 10, 28, 5, R(kRed, 9));
  c.FillRect(2, 10, 28, 1, R(kRed, 13));
  // Coils at rows 15, 19, 23 and 27. The last one reaches into row 28, which the base plate then
  // covers, so the coils appear to rest on it.
  for (int y = 15; y < 28; y += 4) c.FillRect(8, y, 16, 2, R(kGrey, 11));
  c.FillRect(4, 28, 24, 4, R(kGrey, 6));
  return c;
}

cImage Ladder() {
  cImage c(32, 32, kClear);
  // The rails run the full height of the tile, so ladders stacked on each other join without a
  // gap.
  c.FillRect(5, 0, 3, 32, R(kSkin, 7));
  c.FillRect(24, 0, 3, 32, R(kSkin, 7));
  for (int y = 4; y < 32; y += 9) c.FillRect(5, y, 22, 3, R(kSkin, 9));
  return c;
}

cImage Pipe(bool top) {
  cImage c(32, 32, kClear);
  // The end piece uses the full 32 pixels and the shaft 26, so the rim overhangs by 3 on either
  // side.
  const int x0 = top ? 0 : 3, w = top ? 32 : 26;
  for (int x = 0; x < w; ++x) {
    // Bands of falling brightness make the pipe look round. For the full width they cover columns
    // 0 to 7, 8 to 15, 16 to 27 and 28 to 31; the last band is 4 pixels wide for both widths.
    const int s = x < w / 4 ? 12 : x < w / 2 ? 9 : x < w - 4 ? 7 : 4;
    c.FillRect(x0 + x, 0, 1, 32, R(kGreen, s));
  }
  // A dark band along the bottom of the end piece separates the rim from the shaft below.
  if (top) c.FillRect(0, 28, 32, 4, R(kGreen, 3));
  return c;
}

cImage Door() {
  cImage c(32, 32, kClear);
  c.FillRect(4, 2, 24, 30, R(kSkin, 6));
  c.FillEllipse(16, 8, 12, 7, R(kSkin, 6));
  for (int x = 8; x < 28; x += 6) c.FillRect(x, 4, 1, 28, R(kSkin, 4));
  c.FillCircle(23, 19, 2, R(kGold, 11));
  return c;
}

// Takes a 16 x 16 grid to a 32 x 32 tile. Ink that touches the grid's border gets no outline on
// that side, and several of the grids below depend on this to join the neighbouring tile.
cImage Deco(std::initializer_list<std::string_view> half) {
  cImage s = FromGrid(half);
  AddOutline(s, kOutline);
  return s.Scaled(2);
}

cImage Torch() {
  cImage c = Deco({"................", "................", "................", "................", "................",
                   "................", "................", "................", "......bb........", "......bb........",
                   "......bb........", "......bb........", "......bb........", "......bb........", "................",
                   "................"});
  // The flame is painted after the doubling, so it has full-size detail and no outline. It uses
  // the same run of lava entries as Liquid, with a brighter or darker core two entries further on.
  c.FillEllipse(14, 10, 5, 7, kAnimLava);
  c.FillEllipse(14, 12, 3, 4, uint8_t(kAnimLava + 2));
  return c;
}

cImage BackBrick() {
  // Shade 4 is the lowest Bricks can take: its mortar is then shade 0.
  cImage c = Bricks(kBlue, 4, 33);
  return c;
}

std::vector<cImage> Blocks() {
  // The position in this vector is the cell number in the sheet. 45 entries fill three columns of
  // 15, and entry 0 stays transparent.
  std::vector<cImage> b(45, cImage(32, 32, kClear));
  b[1] = Grass(false, false);
  b[2] = Dirt(11);
  b[3] = Bricks(kRed, 8, 1);
  b[4] = Stone(kGrey, 8);
  b[5] = QuestionBlock();
  b[6] = Stone(kSkin, 6);
  b[7] = WoodBridge();
  b[8] = Cloud();
  b[9] = Spikes();
  b[10] = Liquid(kAnimLava, kRed);
  b[11] = Liquid(kAnimWater, kBlue);
  b[12] = Ice();
  b[13] = Metal();
  b[14] = Crate();
  b[15] = Bricks(kGrey, 8, 2);
  b[16] = Stone(kPurple, 6);
  b[17] = Stone(kSkin, 4);
  b[18] = Bricks(kSkin, 5, 3);
  b[19] = Dirt(19);
  // The soil uses nothing but the skin ramp, so this map recolours the whole tile. The different
  // seed also moves its grains and pebbles.
  b[19].Remap(cColorMap().Ramp(kSkin, kGold).map);
  b[20] = Grass(false, false);
  // Only the green ramp is mapped, so the grass turns grey while the soil under it keeps its
  // colour.
  b[20].Remap(cColorMap().Ramp(kGreen, kGrey).map);
  b[21] = Grass(true, false);
  b[22] = Grass(false, true);
  b[23] = Conveyor(false);
  b[24] = Conveyor(true);
  b[25] = Spring();
  b[26] = Ladder();
  b[27] = Pipe(true);
  b[28] = Pipe(false);
  b[29] = Door();
  // In blocks 30 to 36 the ink reaches the last grid row. No outline is drawn beneath it, so the
  // picture stands directly on the block below.
  b[30] = Deco({"................", "................", "................", "................", "................",
                "................", "................", "................", "................", "....eeee........",
                "..eeiieeee......", ".eiieeeeeee.eee.", "eieeeeeeeeeeieee", "eeeeeeeeEeeeeeee", "EeeeEeeeeeEeeeeE",
                ".EEEEEEEEEEEEEE."});
  b[31] = Deco({"................", "................", "................", "................", "................",
                "................", "................", "......mm........", ".....mlym.......", "......mm........",
                ".......e........", ".....e.e........", "......ee..mm....", ".......e.mlym...", ".......e..me....",
                ".......e...e...."});
  b[32] = Deco({"................", "................", "................", "................", "................",
                "................", "................", "................", ".e.........e....", ".e...e.....e..e.",
                ".ee..e..e..ee.e.", "..e.ee..e...e.e.", "..e.e..ee...eee.", "..eee..e....ee..", "...ee.ee.....e..",
                "...eeeee.....e.."});
  b[33] = Deco({"................", "................", "................", "................", "................",
                "................", "..b....b....b...", ".bbb..bbb..bbb..", ".bbb..bbb..bbb..", "bbbbbbbbbbbbbbbb",
                ".bbb..bbb..bbb..", ".bbb..bbb..bbb..", "bbbbbbbbbbbbbbbb", ".bbb..bbb..bbb..", ".bbb..bbb..bbb..",
                ".bbb..bbb..bbb.."});
  b[34] = Deco({"................", "................", "................", "................", "..bbbbbbbbbbb...",
                "..bssssssssSb...", "..bskkkkkkkSb...", "..bssssssssSb...", "..bskkkkkSssb...", "..bbbbbbbbbbb...",
                "......bb........", "......bb........", "......bb........", "......bb........", "......bb........",
                "......bb........"});
  b[35] = Deco({".....bbbbb......", ".....bBbbb......", ".....bbbBb......", ".....bBbbb......", ".....bbbbb......",
                ".....bbbBb......", ".....bBbbb......", ".....bbbbb......", ".....bbBbb......", ".....bbbbb......",
                ".....bBbbb......", ".....bbbBb......", ".....bbbbb......", "....bbbbbbb.....", "...bbbb.bbbb....",
                "..bbb.....bb...."});
  b[36] = Deco({"................", ".....eeeeee.....", "...eeiiieeeee...", "..eiiieeeeeeee..", ".eiieeeeeeeeeee.",
                ".eieeeeeeeEeeee.", "eeeeeeeeeeeeeeeE", "eeeeEeeeeeeeeeEe", "eeeeeeeeeEeeeeeE", ".eeeeeeEeeeeeeE.",
                ".EeeeeeeeeeeeEE.", "..EEeeeeeeeEEE..", "...EEEEEEEEEE...", "......bbbb......", "......bbbb......",
                "......bbbb......"});
  b[37] = Torch();
  // Clear rows and columns surround this grid, so the outline closes on every side.
  b[38] = Deco({"................", "................", "...GGGGGGGGG....", "..GcccGcccccG...", "..GcwcGcccccG...",
                "..GccCGcccccG...", "..GGGGGGGGGGG...", "..GcccGcccccG...", "..GcccGccccCG...", "..GcccGcccCCG...",
                "..GGGGGGGGGGG...", "................", "................", "................", "................",
                "................"});
  // The pattern touches the top and bottom rows and alternates between one and two pixels, so
  // copies placed above one another continue it without an outline between them.
  b[39] = Deco({".......g........", "......g.g.......", ".......g........", "......g.g.......", ".......g........",
                "......g.g.......", ".......g........", "......g.g.......", ".......g........", "......g.g.......",
                ".......g........", "......g.g.......", ".......g........", "......g.g.......", ".......g........",
                "......g.g......."});
  b[40] = BackBrick();
  b[41] = Deco({"................", "................", "................", ".......y........", "......yly.......",
                ".yyyyyylyyyyy...", "..yllllllllly...", "...ylllllllly...", "....yllllly.....", "....yllyylly....",
                "...ylly..ylly...", "...yy......yy...", "................", "................", "................",
                "................"});
  b[42] = Deco({"................", "................", "................", "..bbbbbbbbb.....", "..bsssssssbb....",
                "..bssksssssbb...", "..bsskkkkkssbb..", "..bssksssssbb...", "..bsssssssbb....", "..bbbbbbbbb.....",
                "......bb........", "......bb........", "......bb........", "......bb........", "......bb........",
                "......bb........"});
  // The last row is left empty for the outline, unlike in the plants above; the same holds for
  // block 44.
  b[43] = Deco({"................", "................", "................", "................", "................",
                "................", "................", ".....rrrrrr.....", "...rrwrrrrwrr...", "..rrwwrrrrrwrr..",
                "..rrrrrrwrrrrr..", "...RRRRRRRRRR...", ".....ssssss.....", ".....sssssS.....", ".....ssssSS.....",
                "................"});
  b[44] = Deco({"................", "................", "................", "................", "................",
                "................", "................", "................", "................", ".....gggg.......",
                "...ggWWgggg.....", "..gWWgggggGg....", ".gggggggggGGg...", ".ggggggggGGGGg..", "GGGGGGGGGGGGGGG.",
                "................"});
  return b;
}

// ---- Items (2 frames, half-size grids) ----------------------------------------------

struct ItemArt {
  // The two frames at half size and without an outline. Sprite adds the outline and the doubling
  // when the art is used.
  cImage a, b;
};

ItemArt Bob(const cImage& half) {
  cImage up(half.Width(), half.Height());
  // Copies one row less than the height, shifted by one row, which becomes two pixels after Sprite
  // doubles it. One edge row is lost on the way, so a grid given to Bob should keep its first and
  // last rows empty, as those below do.
  up.Blit(half, 0, 1, half.Width(), half.Height() - 1, 0, 0, kClear);
  return {half, up};
}

std::vector<ItemArt> Items() {
  // Fifteen slots, indexed by item number. Slot 0 gets no art, and WriteStageSheets starts at 1
  // for that reason.
  std::vector<ItemArt> items(15, {cImage(16, 16), cImage(16, 16)});
  const cImage coin = FromGrid({"................", "................", ".....YYYYYY.....", "....YyyyyyyY....",
                                "...YyylllyyyY...", "...YylYYYyyyY...", "...YylYyyyyyY...", "...YylYyyyyyY...",
                                "...YylYyyyyyY...", "...YylYYYyyyY...", "...YyyyyyyyyY...", "....YyyyyyyY....",
                                ".....YYYYYY.....", "................", "................", "................"});
  const cImage coinEdge = FromGrid({"................", "................", "......YYYY......", ".....YyyyyY.....",
                                    ".....YlyyyY.....", ".....YlYyyY.....", ".....YlYyyY.....", ".....YlYyyY.....",
                                    ".....YlYyyY.....", ".....YlYyyY.....", ".....YyyyyY.....", ".....YyyyyY.....",
                                    "......YYYY......", "................", "................", "................"});
  // The second frame is a narrower drawing, 6 columns instead of 10, so alternating the two looks
  // like a turning coin.
  items[1] = {coin, coinEdge};
  const cImage gem = FromGrid({"................", "................", "................", "......cccc......",
                               ".....cwwccC.....", "....cwccccCC....", "...cccccccCCC...", "....ccccccCC....",
                               ".....ccccCC.....", "......ccCC......", ".......cC.......", "................",
                               "................", "................", "................", "................"});
  items[2] = Bob(gem);
  const cImage heart = FromGrid({"................", "................", "...RRR...RRR....", "..RrprR.RrrrR...",
                                 "..RpprrRrrrrR...", "..RprrrrrrrrR...", "..RrrrrrrrrrR...", "...RrrrrrrrR....",
                                 "....RrrrrrR.....", ".....RrrrR......", "......RrR.......", ".......R........",
                                 "................", "................", "................", "................"});
  items[3] = Bob(heart);
  const cImage flower = FromGrid({"................", "......oooo......", "....ooOllOoo....", "...oOlyyylOo....",
                                  "...oOyyyyyOo....", "....ooOyyOoo....", "......oooo......", ".......ee.......",
                                  "....ee.ee.ee....", ".....eeeeee.....", ".......ee.......", ".......ee.......",
                                  "................", "................", "................", "................"});
  items[4] = Bob(flower);
  const cImage oneUp = FromGrid({"................", "................", "......EEEEE.....", ".....Eeeeeeee...",
                                 "....Eeeeeeeeee..", "..eeeeeeeeeeeb..", "....sssssbbbbb..", "...sskssssbbbb..",
                                 "...ssssssSbbb...", "....ssssSSbb....", "................", "..ww.w.w.www....",
                                 "...w.w.w.w.w....", "...w.w.w.www....", "...w..w..w......", "................"});
  items[5] = Bob(oneUp);
  const cImage star = FromGrid({"................", ".......y........", "......yly.......", "......yly.......",
                                ".yyyyyylyyyyyy..", "..yllllllllly...", "...yllkllkly....", "....ylllllly....",
                                "....yllyylly....", "...ylly..ylly...", "...yly....yly...", "..yy........yy..",
                                "................", "................", "................", "................"});
  // The second frame is the same drawing with two colours replaced: 'l' (gold 14) becomes white
  // and 'y' (gold 10) becomes gold 13. The eyes use 'k', which is not in the map, so they stay
  // dark. The pairs must match the legend's shades or nothing changes.
  items[6] = {star, cColorMap({{R(kGold, 14), R(kGrey, 15)}, {R(kGold, 10), R(kGold, 13)}}).Apply(star)};
  const cImage key = FromGrid({"................", "................", "....YYYY........", "...YyllyY.......",
                               "...Yy..yY.......", "...Yy..yY.......", "....YyyY........", ".....yy.........",
                               ".....yy.........", ".....yyyy.......", ".....yy.........", ".....yyyy.......",
                               "................", "................", "................", "................"});
  items[7] = Bob(key);
  const cImage clock = FromGrid({"................", "................", ".....gggggg.....", "....gwwwwwwg....",
                                 "...gwwwkwwwwg...", "...gwwwkwwwwg...", "...gwwwkwwwwg...", "...gwwwkkkkwg...",
                                 "...gwwwwwwwwg...", "...gwwwwwwwwg...", "....gwwwwwwg....", ".....gggggg.....",
                                 "................", "................", "................", "................"});
  items[8] = Bob(clock);
  const cImage flag = FromGrid({"................", "...yrrrrrr......", "...grrwrrrrr....", "...grwwwrrrrrr..",
                                "...grrwrrrrr....", "...grrrrrr......", "...g............", "...g............",
                                "...g............", "...g............", "...g............", "...g............",
                                "...g............", "..GGG...........", ".GGGGG..........", "................"});
  const cImage flag2 = FromGrid({"................", "...y............", "...grrrrrr......", "...grrwrrrrrr...",
                                 "...grwwwrrrrr...", "...grrwrrrrrrr..", "...grrrrr.......", "...g............",
                                 "...g............", "...g............", "...g............", "...g............",
                                 "...g............", "..GGG...........", ".GGGGG..........", "................"});
  // Pole and base sit in the same columns in both drawings, so just the cloth moves.
  items[9] = {flag, flag2};
  const cImage wings = FromGrid({"................", "................", "................", ".w..........w...",
                                 ".ww........ww...", ".wwW......Www...", "..wwW.yy.Www....", "..wwwWyyWwww....",
                                 "...wwwyywww.....", "....wW..Ww......", "................", "................",
                                 "................", "................", "................", "................"});
  items[10] = Bob(wings);
  const cImage sword = FromGrid({"................", "..........wW....", ".........wWg....", "........wWg.....",
                                 ".......wWg......", "......wWg.......", ".....wWg........", "..Y.wWg.........",
                                 "...YYg..........", "...bY...........", "..b..Y..........", ".b..............",
                                 "................", "................", "................", "................"});
  items[11] = Bob(sword);
  const cImage shield = FromGrid({"................", "................", "....gggggggg....", "....guuuuuug....",
                                  "....guuyyuug....", "....guyyyyug....", "....guuyyuug....", "....guuyyuug....",
                                  ".....guuuug.....", "......guug......", ".......gg.......", "................",
                                  "................", "................", "................", "................"});
  items[12] = Bob(shield);
  const cImage potion = FromGrid({"................", "................", "......bbb.......", "......www.......",
                                  "......waw.......", ".....wvvvw......", "....wvvavvw.....", "....wvaavvw.....",
                                  "....wvvvvvw.....", "....wvvvvvw.....", ".....wwwww......", "................",
                                  "................", "................", "................", "................"});
  items[13] = Bob(potion);
  const cImage chest = FromGrid({"................", "................", "................", "................",
                                 "...bbbbbbbbbb...", "..bBBBBBBBBBBb..", "..bbbbbbbbbbbb..", "..YYYYYYYYYYYY..",
                                 "..bbbbbYYbbbbb..", "..bbbbbykbbbbb..", "..bbbbbbbbbbbb..", "..BBBBBBBBBBBB..",
                                 "................", "................", "................", "................"});
  items[14] = Bob(chest);
  return items;
}

// ---- Shots (16 x 16 from 8 x 8 grids, 2 frames) ---------------------------------------

cImage Ball(int ramp, bool alt) {
  cImage h(8, 8, kClear);
  // The radius switches between 3 and 2, which makes the ball pulse when the frames alternate.
  h.FillCircle(4, 4, alt ? 2 : 3, R(ramp, 9));
  h.Set(3, 3, R(ramp, 14));
  h.Set(4, 3, R(ramp, 12));
  // The ring is a dark shade of the ball's own ramp instead of the standard line colour, which
  // gives shots a softer edge.
  AddOutline(h, R(ramp, 3));
  return h.Scaled(2);
}

// The same steps as Deco, kept separate for 8 x 8 grids, which become 16 x 16 shots.
cImage ShotGrid(std::initializer_list<std::string_view> rows) {
  cImage h = FromGrid(rows);
  AddOutline(h, kOutline);
  return h.Scaled(2);
}

std::vector<std::pair<cImage, cImage>> Shots() {
  // The position in this list is the shot number, so a new shot belongs at the end; inserting one
  // earlier would renumber those after it. A pair holds the two frames.
  std::vector<std::pair<cImage, cImage>> s;
  const cImage fire1 = ShotGrid({"........", "..oo....", ".oyyoo..", "oylyyoo.", ".oyyoo..", "..oo....", "........", "........"});
  const cImage fire2 = ShotGrid({"........", "...oo...", ".ooyyo..", "ooyylyo.", ".ooyyo..", "...oo...", "........", "........"});
  // Entry 0 repeats the fireball's pictures, so unlike items and marks this sheet has no blank
  // first cell.
  s.push_back({fire1, fire2});                                 // 0
  s.push_back({fire1, fire2});                                 // 1 fireball
  s.push_back({Ball(kSky, false), Ball(kSky, true)});          // 2 energy ball
  s.push_back({Ball(kGrey, false), Ball(kGrey, true)});        // 3 enemy bullet
  const cImage arrow = ShotGrid({"........", "........", ".g......", "ggwwwwbY", ".g......", "........", "........", "........"});
  s.push_back({arrow, arrow});                                 // 4 arrow
  const cImage star1 = ShotGrid({"...a....", "...a....", "aaavaaa.", "..ava...", ".aa.aa..", ".a...a..", "........", "........"});
  const cImage star2 = ShotGrid({"........", ".a...a..", "..ava...", ".avvva..", "..ava...", ".a...a..", "........", "........"});
  s.push_back({star1, star2});                                 // 5 magic star
  const cImage ice = ShotGrid({"........", "........", "..cc....", "cwwwcC..", "..ccC...", "........", "........", "........"});
  s.push_back({ice, ice});                                     // 6 ice shard
  // Both frames have the same size here; the colour alternates between red and orange instead.
  s.push_back({Ball(kRed, false), Ball(kOrange, false)});      // 7 boss fireball
  const cImage leaf = ShotGrid({"........", "....ee..", "..eiie..", ".eiee...", ".ee.....", "e.......", "........", "........"});
  // Mirroring the drawing gives a second frame without another grid. The rock further down does
  // the same.
  s.push_back({leaf, leaf.MirrorX()});                         // 8 leaf
  const cImage bubble = ShotGrid({"........", "..ccc...", ".c.wcc..", ".c..cc..", ".cc.cc..", "..ccc...", "........", "........"});
  s.push_back({bubble, bubble});                               // 9 bubble
  const cImage rock = ShotGrid({"........", "..ggg...", ".gWggG..", ".ggggG..", "..GGG...", "........", "........", "........"});
  s.push_back({rock, rock.MirrorX()});                         // 10 rock
  const cImage laser = ShotGrid({"........", "........", "........", "mmmmmmmm", "wwwwwwww", "mmmmmmmm", "........", "........"});
  s.push_back({laser, laser});                                 // 11 laser
  const cImage bomb = ShotGrid({".....o..", "....b...", "..xxx...", ".xxxxx..", ".xwxxx..", ".xxxxx..", "..xxx...", "........"});
  // The map changes just the fuse's spark: 'o' is orange 9 and becomes gold 14, while the body is
  // untouched.
  s.push_back({bomb, cColorMap({{R(kOrange, 9), R(kGold, 14)}}).Apply(bomb)});  // 12 bomb
  const cImage wave1 = ShotGrid({"....c...", ".....c..", "......c.", "......c.", "......c.", ".....c..", "....c...", "........"});
  const cImage wave2 = ShotGrid({"...c....", "....cc..", ".....cc.", ".....cc.", ".....cc.", "....cc..", "...c....", "........"});
  s.push_back({wave1, wave2});                                 // 13 sword wave
  return s;
}

// ---- Marks (32 x 32 balloons with a symbol) -----------------------------------------

cImage Balloon(char32_t ch, uint8_t ink) {
  cImage c(32, 32, kClear);
  // The ellipse and two shrinking rectangles make the balloon and its tail. They are joined before
  // AddOutline runs, so one line goes round the whole shape and none cuts through it.
  c.FillEllipse(16, 13, 13, 11, R(kGrey, 15));
  c.FillRect(9, 22, 4, 4, R(kGrey, 15));
  c.FillRect(7, 26, 3, 3, R(kGrey, 15));
  AddOutline(c, kOutline);
  // The glyph cell is 26 x 22 and is painted at (3, 2), the box around the ellipse, so the symbol
  // sits in the balloon and clear of the tail. It is painted after the outline and thus gets no
  // ring of its own.
  const cMask m = RenderGlyphCell(ch, 26, 22, 18, 17);
  TextStyle st;
  st.ramp = {ink};
  PaintMask(c, m, 3, 2, st);
  return c;
}

cImage Digit(int n) {
  cImage c(32, 32, kClear);
  c.FillCircle(24, 24, 7, R(kRed, 8));
  AddOutline(c, kOutline);
  // Adding n to '0' gives a single digit character, so n must be between 0 and 9. The cell covers
  // the badge in the lower right corner, and the rest of the picture stays transparent.
  const cMask m = RenderGlyphCell(char32_t('0' + n), 14, 14, 13, 12);
  TextStyle st;
  st.ramp = {R(kGrey, 15)};
  PaintMask(c, m, 17, 17, st);
  return c;
}

std::vector<cImage> Marks() {
  // Cell 0 is blank, so symbol i lands in cell i + 1.
  std::vector<cImage> m(1, cImage(32, 32, kClear));
  const std::u32string sym = Utf8(u8"！？♪♥…×★↑↓←→○◆");
  // One colour per symbol, in the same order: 13 of each. The loop below runs over sym, so a new
  // symbol needs a colour here as well, or the read goes past the end.
  const uint8_t ink[] = {R(kRed, 7), R(kBlue, 7), R(kPurple, 8), R(kRed, 8), kOutline, R(kRed, 6), R(kGold, 7),
                         R(kGreen, 6), R(kGreen, 6), R(kGreen, 6), R(kGreen, 6), R(kBlue, 7), R(kTeal, 6)};
  for (size_t i = 0; i < sym.size(); ++i) m.push_back(Balloon(sym[i], ink[i]));
  // The blank and 13 symbols make 14 cells. Padding to 15 puts digit 1 at cell 15, the top of the
  // second column, and digit d at cell 14 + d. With more than 14 symbols this call would cut some
  // off.
  m.resize(15, cImage(32, 32, kClear));
  for (int d = 1; d <= 9; ++d) m.push_back(Digit(d));
  return m;
}

}  // namespace

// Builds the complete set to return one picture, so it is costly in a loop. n is not checked and
// must be 0 to 44.
cImage BlockPicture(int n) { return Blocks()[size_t(n)]; }

cImage ItemPicture(int n, int frame) {
  // n must be 0 to 14, and the whole item list is built for each call. Any frame value other than
  // 0 selects the second picture.
  const ItemArt art = Items()[size_t(n)];
  return Sprite(frame ? art.b : art.a);
}

void WriteStageSheets(cOutput& out) {
  const std::vector<cImage> blocks = Blocks();
  cImage block(256, 480, kClear);
  // Block 37 goes to column 2, row 7, which is pixel (64, 224). The sheet is already filled with
  // kClear, so copying a block's transparent pixels as well leaves the same result.
  for (int n = 0; n < int(blocks.size()); ++n) block.BlitAll(blocks[size_t(n)], (n / 15) * 32, (n % 15) * 32, -1);
  out.WriteBmp("bmp\\Block.bmp", block);

  const std::vector<ItemArt> items = Items();
  cImage item(512, 480, kClear), mini(256, 240, kClear);
  for (int n = 1; n < int(items.size()); ++n) {
    const cImage a = Sprite(items[size_t(n)].a), b = Sprite(items[size_t(n)].b);
    // An item cell is 64 pixels wide because its two frames lie side by side, the second 32 pixels
    // to the right.
    const int x = (n / 15) * 64, y = (n % 15) * 32;
    item.BlitAll(a, x, y, kClear);
    item.BlitAll(b, x + 32, y, kClear);
    // Sprite made every 2 x 2 block one colour, so halving it gives back the outlined 16 x 16
    // drawing without loss. Halving x and y keeps an item in the same cell on both sheets.
    mini.BlitAll(HalfSize(a), x / 2, y / 2, kClear);
    mini.BlitAll(HalfSize(b), x / 2 + 16, y / 2, kClear);
  }
  out.WriteBmp("bmp\\Item.bmp", item);
  out.WriteBmp("bmp\\Item_Mini.bmp", mini);

  const auto shots = Shots();
  // Shots are 16 pixels high, so a column of 480 holds 30 of them instead of 15.
  cImage shot(128, 480, kClear);
  for (int g = 0; g < int(shots.size()); ++g) {
    // Shot 13 goes to (0, 208), with its second frame at (16, 208).
    shot.BlitAll(shots[size_t(g)].first, (g / 30) * 32, (g % 30) * 16, kClear);
    shot.BlitAll(shots[size_t(g)].second, (g / 30) * 32 + 16, (g % 30) * 16, kClear);
  }
  out.WriteBmp("bmp\\Shot.bmp", shot);

  const std::vector<cImage> marks = Marks();
  cImage mark(256, 480, kClear);
  // Mark 15, the digit 1, lands at (32, 0).
  for (int n = 0; n < int(marks.size()); ++n) mark.BlitAll(marks[size_t(n)], (n / 15) * 32, (n % 15) * 32, kClear);
  out.WriteBmp("bmp\\Mark.bmp", mark);
}

}  // namespace assets
