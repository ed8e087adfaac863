// The world map's pictures: bmp\WorldMapChip.bmp (chips, five to a row) and
// bmp\WorldEvent.bmp (one row per event picture: not cleared, cleared).
#include "assets.h"
#include "pixel_art.h"

namespace assets {
namespace {

// Crests are dashes of 5 pixels, 16 apart, in every eighth row; adding y moves them by 8 from one
// crest row to the next. As 16 divides 32, they continue across the edges of repeated tiles. Their
// colour steps through four neighbouring palette entries, 4 pixels each, while the rest is 8 x 8
// blocks of shade 7 or 8.
cImage Water(uint32_t seed) {
  cImage c(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool crest = y % 8 == 2 && (x + y) % 16 < 5;
      c.Set(x, y, crest ? uint8_t(kAnimWater + (x / 4) % 4) : R(kBlue, 7 + int(Hash(x / 8, y / 8, seed) % 2)));
    }
  return c;
}

cImage Grassland(uint32_t seed, bool flowers) {
  cImage c(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) c.Set(x, y, R(kGreen, 9 + int(Hash(x / 2, y / 2, seed) % 2)));
  // Taking % 30 keeps the tufts on the tile: blades reach x + 2 and y + 2, at most 31. Flowers
  // change no position, so a seed gives the same tufts with or without them.
  for (int i = 0; i < 6; ++i) {
    const int x = int(Hash(i, 0, seed) % 30), y = int(Hash(i, 1, seed) % 30);
    c.FillRect(x, y, 1, 3, R(kGreen, 6));
    c.FillRect(x + 2, y + 1, 1, 2, R(kGreen, 6));
    if (flowers) c.FillRect(x + 1, y - 1, 2, 2, i % 2 ? R(kPink, 12) : R(kGold, 13));
  }
  return c;
}

cImage Mountain() {
  cImage c = Grassland(3, false);
  // The half width grows from 0 at row 2 to 27 * 15 / 28 = 14 at row 29. Rows 2 to 9 are painted a
  // second time for the snow cap, which therefore follows the slope.
  for (int y = 2; y < 30; ++y) {
    const int half = (y - 2) * 15 / 28;
    for (int x = -half; x <= half; ++x) c.Set(16 + x, y, x < 0 ? R(kSkin, 8) : R(kSkin, 5));
    if (y < 10)
      for (int x = -half; x <= half; ++x) c.Set(16 + x, y, R(kGrey, 15));
  }
  return c;
}

cImage Forest() {
  cImage c = Grassland(4, false);
  // k runs over a 2 x 2 grid of trees at x = 8 and 24, y = 9 and 23. The trunk is drawn first so
  // that the crown covers its top; the lower trunks end exactly at row 31.
  for (int k = 0; k < 4; ++k) {
    const int x = 8 + 16 * (k % 2), y = 9 + 14 * (k / 2);
    c.FillRect(x - 1, y + 4, 3, 5, R(kSkin, 4));
    c.FillCircle(x, y, 7, R(kGreen, 4));
    c.FillCircle(x - 2, y - 2, 4, R(kGreen, 7));
  }
  return c;
}

cImage Rock() {
  cImage c = Grassland(5, false);
  c.FillEllipse(16, 18, 13, 11, R(kGrey, 7));
  c.FillEllipse(13, 14, 8, 6, R(kGrey, 10));
  c.Line(18, 10, 22, 24, R(kGrey, 4));
  return c;
}

// Where the first hash leaves 1 or 2 the block is plain red crust; 0 lets one of the four
// kAnimLava colours through. Those are chosen in 4-pixel blocks against 3-pixel ones for the
// crust, so a glowing patch can hold more than one colour.
cImage Lava() {
  cImage c(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      c.Set(x, y, Hash(x / 3, y / 3, 7) % 3 ? R(kRed, 5) : uint8_t(kAnimLava + int(Hash(x / 4, y / 4, 8) % 4)));
  return c;
}

cImage Road(bool sand) {
  cImage c(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      c.Set(x, y, sand ? R(kGold, 12 + int(Hash(x / 2, y / 2, 9) % 2)) : R(kSkin, 9 + int(Hash(x / 2, y / 2, 10) % 2)));
  // The stones use the same seed for both kinds of road, so they lie in the same places on either.
  for (int i = 0; i < 5; ++i) c.FillRect(int(Hash(i, 0, 11) % 30), int(Hash(i, 1, 11) % 30), 2, 1, R(kSkin, 6));
  return c;
}

cImage Bridge() {
  cImage c = Water(12);
  // Planks are 5 wide at a step of 6, so one column of water shows between them. The rails come
  // last and lie over rows 4 and 27 of the planks.
  for (int x = 0; x < 32; x += 6) {
    c.FillRect(x, 4, 5, 24, R(kSkin, 9));
    c.FillRect(x, 4, 5, 1, R(kSkin, 12));
  }
  c.FillRect(0, 3, 32, 2, R(kSkin, 4));
  c.FillRect(0, 27, 32, 2, R(kSkin, 4));
  return c;
}

cImage Snow() {
  cImage c(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) c.Set(x, y, R(kSky, 14 + int(Hash(x / 3, y / 3, 13) % 2)));
  return c;
}

cImage Floor() {
  cImage c(32, 32);
  for (int y = 0; y < 32; y += 8)
    for (int x = 0; x < 32; x += 8) {
      c.FillRect(x, y, 8, 8, R(kGrey, 9 + ((x + y) / 8) % 2));
      c.FillRect(x, y, 8, 1, R(kGrey, 12));
    }
  return c;
}

cImage Wall() {
  cImage c(32, 32, R(kGrey, 4));
  // Even courses start at -8 and odd ones at 0, which shifts them by half a brick. Bricks cover 15
  // x 7 of their 16 x 8 place; the rest keeps the fill colour as mortar.
  for (int y = 0; y < 32; y += 8)
    for (int x = (y / 8 % 2) * 8 - 8; x < 32; x += 16) {
      c.FillRect(x + 1, y + 1, 15, 7, R(kGrey, 7));
      c.FillRect(x + 1, y + 1, 15, 1, R(kGrey, 10));
    }
  return c;
}

// Shore: grass with water on one side (0 top, 1 right, 2 bottom, 3 left).
cImage Shore(int side) {
  cImage c = Grassland(20 + uint32_t(side), false);
  const cImage w = Water(21);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // d is the distance from the water side: for side 1, x = 25 gives 6. Water takes 0 to 9,
      // sand 10 and 11, and grass keeps the rest. Water(21) serves all four sides, so they share
      // one wave pattern.
      const int d = side == 0 ? y : side == 1 ? 31 - x : side == 2 ? 31 - y : x;
      if (d < 10) c.Set(x, y, w.Get(x, y));
      else if (d < 12) c.Set(x, y, R(kGold, 13));
    }
  return c;
}

// The outline is added before doubling, so it is doubled along with the drawing, and the result
// fills a 32 x 32 cell.
cImage Event(std::initializer_list<std::string_view> half) {
  cImage h = FromGrid(half);
  AddOutline(h, kOutline);
  return h.Scaled(2);
}

cImage StageDot(bool cleared) {
  cImage h(16, 16, kClear);
  h.FillCircle(7, 8, 5, cleared ? R(kSky, 9) : R(kRed, 8));
  h.FillCircle(6, 7, 2, cleared ? R(kSky, 13) : R(kRed, 12));
  AddOutline(h, kOutline);
  cImage c = h.Scaled(2);
  if (cleared) {
    cImage flag = Event({"................", ".........ry.....", ".........rrrr...", ".........rrr....", ".........y......",
                         ".........y......", "................", "................", "................", "................",
                         "................", "................", "................", "................", "................",
                         "................"});
    c.BlitAll(flag, 0, 0, kClear);
  }
  return c;
}

cImage Castle(bool cleared) {
  cImage c = Event({"................", "..g..g....g..g..", "..gggg....gggg..", "..gWgg.rr.gWgg..", "..gggg.rg.gggg..",
                    "..gggggggggggg..", "..gWggggggggWg..", "..gggggGGggggg..", "..ggggGxxGgggg..", "..ggggGxxGgggg..",
                    "..ggggGxxGgggg..", "..GGGGGGGGGGGG..", "................", "................", "................",
                    "................"});
  // Event builds a new picture on each call, so recolouring the red parts to sky touches the
  // cleared version alone.
  if (cleared) c.Remap(cColorMap().Ramp(kRed, kSky).map);
  return c;
}

cImage House(bool cleared) {
  cImage c = Event({"................", "................", ".......rr.......", ".....rrrrrr.....", "...rrrrrrrrrr...",
                    "..rrrrrrrrrrrr..", "...wwwwwwwwww...", "...wccwwwwccw...", "...wccwbbwccw...", "...wwwwbbwwww...",
                    "...wwwwbbwwww...", "...GGGGGGGGGG...", "................", "................", "................",
                    "................"});
  if (cleared) c.Remap(cColorMap().Ramp(kRed, kGreen).map);
  return c;
}

cImage CaveMouth(bool cleared) {
  cImage c = Event({"................", "................", "................", ".....gggggg.....", "...ggggggggggg..",
                    "..gggGxxxxGggg..", "..ggGxxxxxxGgg..", ".gggxxxxxxxxggg.", ".gggxxxxxxxxggg.", ".GggxxxxxxxxgGG.",
                    ".GGgxxxxxxxxGGG.", "................", "................", "................", "................",
                    "................"});
  if (cleared) {
    cImage star = Event({"................", "................", "................", "................", "................",
                         "................", "................", "......yy........", ".....yllY.......", "......yY........",
                         "................", "................", "................", "................", "................",
                         "................"});
    c.BlitAll(star, 0, 0, kClear);
  }
  return c;
}

cImage Tower(bool cleared) {
  cImage c = Event({"......vvv.......", ".....vvvvv......", "....vvvvvvv.....", ".....ggggg......", ".....gWggg......",
                    ".....ggggg......", ".....ggGgg......", ".....gGxGg......", ".....ggggg......", ".....gWggg......",
                    "....ggggggg.....", "....GGGGGGG.....", "................", "................", "................",
                    "................"});
  if (cleared) c.Remap(cColorMap().Ramp(kPurple, kGold).map);
  return c;
}

cImage Gate(bool open) {
  cImage c = Event({"................", "................", "..bbbbbbbbbbbb..", "..bBbBbBbBbBbb..", "..bBbBbBbBbBbb..",
                    "..bBbBbBbBbBbb..", "..bBbBbyYBbBbb..", "..bBbBbYYBbBbb..", "..bBbBbBbBbBbb..", "..bBbBbBbBbBbb..",
                    "..bBbBbBbBbBbb..", "..bbbbbbbbbbbb..", "................", "................", "................",
                    "................"});
  // The open gate is a second drawing, not a recolouring; its outer edges stay in columns 2 and 13
  // of the grid, as in the closed one.
  if (open) {
    c = Event({"................", "................", "..bb........bb..", "..bB........Bb..", "..bB........Bb..",
               "..bB........Bb..", "..bB........Bb..", "..bB........Bb..", "..bB........Bb..", "..bB........Bb..",
               "..bB........Bb..", "..bb........bb..", "................", "................", "................",
               "................"});
  }
  return c;
}

// Both states look the same; the parameter is there because the table in WriteWorldSheets takes
// functions with one bool.
cImage Signpost(bool cleared) {
  (void)cleared;
  return Event({"................", "................", "..bbbbbbbbbbb...", "..bsssssssssbb..", "..bskkkkksssSb..",
                "..bsssssssssbb..", "..bbbbbbbbbbb...", "......bb........", "......bb........", "......bb........",
                "......bb........", ".....bbbb.......", "................", "................", "................",
                "................"});
}

}  // namespace

void WriteWorldSheets(cOutput& out) {
  // Chips 0-4 cannot be passed and 5-9 can (the default chip kinds say so).
  const cImage chips[] = {Water(1),  Mountain(), Forest(),  Rock(),    Lava(),    Grassland(2, false),
                          Road(false), Bridge(), Road(true), Grassland(6, true), Snow(), Floor(),
                          Wall(),    Shore(0),   Shore(1),  Shore(2),  Shore(3)};
  // A chip's place follows from its index, so inserting one in the middle renumbers those after
  // it. The 17 chips need (17 + 4) / 5 = 4 rows, and chip 16 lands in column 1 of row 3.
  const int n = int(sizeof(chips) / sizeof(chips[0]));
  cImage sheet(160, 32 * ((n + 4) / 5), kClear);
  for (int i = 0; i < n; ++i) sheet.BlitAll(chips[i], (i % 5) * 32, (i / 5) * 32, -1);
  out.WriteBmp("bmp\\WorldMapChip.bmp", sheet);

  typedef cImage (*EventPicture)(bool);
  const EventPicture events[] = {StageDot, Castle, House, CaveMouth, Tower, Gate, Signpost};
  const int m = int(sizeof(events) / sizeof(events[0]));
  cImage ev(64, 32 * m, kClear);
  // A function's place in the table is its row: Tower, index 4, is drawn at y = 128, not cleared
  // at x = 0 and cleared at x = 32.
  for (int g = 0; g < m; ++g) {
    ev.BlitAll(events[g](false), 0, 32 * g, kClear);
    ev.BlitAll(events[g](true), 32, 32 * g, kClear);
  }
  out.WriteBmp("bmp\\WorldEvent.bmp", ev);
}

}  // namespace assets
