// Pictures of the menus and the status display: bmp\Window.bmp,
// bmp\StatusWindow.bmp, bmp\Accessory.bmp, bmp\Symbol.bmp, bmp\Word.bmp,
// bmp\GameMode.bmp and the debug font bmp\Debug.bmp.
#include <algorithm>
#include <string_view>

#include "assets.h"
#include "pixel_art.h"
#include "text_render.h"

namespace assets {
namespace {

// Eight colours run from gold at the top to orange at the bottom. Passing 0 drops the shadow along
// with the outline, leaving the bare gradient.
TextStyle GoldText(int outline) {
  TextStyle st;
  st.ramp = {R(kGold, 15), R(kGold, 14), R(kGold, 13), R(kGold, 12), R(kGold, 11), R(kGold, 10), R(kOrange, 10), R(kOrange, 8)};
  st.outline = kOutline;
  st.outlineWidth = outline;
  st.shadowColor = R(kRed, 3);
  st.shadow = outline > 0 ? 2 : 0;
  return st;
}

// Text fitted into a box: the largest size up to `maxPx` whose painted width fits.
void FitText(cImage& img, std::u8string_view text, int x, int y, int w, int h, int maxPx, const TextStyle& st,
             bool centre) {
  // Tries sizes downward and paints the first that fits; if even size 8 is too large, nothing is
  // drawn. The 6 spare rows let a line stand slightly over the box: at size 30 a mask has at least
  // 26 + 4 = 30 rows, 34 with an outline of 2, which a 32-row box accepts.
  for (int px = maxPx; px >= 8; --px) {
    const cMask m = RenderText(text, px, 1);
    if (PaintedWidth(m, st) > w || m.h + 2 * st.outlineWidth > h + 6) continue;
    // PaintMask takes the left edge of the mask and draws the outline to the left of it, so
    // outlineWidth is added to keep the outline inside the box.
    const int tx = centre ? x + (w - PaintedWidth(m, st)) / 2 + st.outlineWidth : x + st.outlineWidth;
    PaintMask(img, m, tx, y + (h - m.h) / 2, st);
    return;
  }
}

// Works in quarter shades: v runs from 0 to 43, v / 4 is the base shade and v % 4 tells how many
// of 4 neighbouring pixels take the next one. Row 120 gives v = 11, so three pixels in four get
// shade 3 and the rest shade 2. The palette index counts down from kWinFirst + 11 at the top
// towards kWinFirst at the bottom.
cImage WindowPicture() {
  cImage img(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // A soft vertical gradient, dithered between neighbouring shades.
      const int v = y * 11 * 4 / 480;
      const int shade = v / 4 + ((v % 4) > int((x + 2 * y) % 4) ? 1 : 0);
      img.Set(x, y, uint8_t(kWinFirst + 11 - std::min(shade, 11)));
    }
  return img;
}

cImage StatusBar() {
  cImage img(640, 20);
  // The upper half steps down one palette entry every 3 rows, from 4 in rows 0-2 to 1 in row 9.
  // The two edge lines come afterwards because they replace rows 0 and 19.
  for (int y = 0; y < 20; ++y) img.FillRect(0, y, 640, 1, uint8_t(kWinFirst + (y < 10 ? 4 - y / 3 : 1)));
  img.FillRect(0, 0, 640, 1, uint8_t(kWinFirst + 9));
  img.FillRect(0, 19, 640, 1, kShadow);
  return img;
}

// The hero seen from the front and from the back, for the world map.
const std::vector<std::string_view> kHeroFront[2] = {
    {"................", ".....RRRRRR.....", "....Rrrrrrrr....", "...Rrrrrrrrrr...", "...rrrrrrrrrr...",
     "....ssssssss....", "....skssssks....", "....ssssssss....", ".....ssSSss.....", "....uuuuuuuu....",
     "...suuuyyuuus...", "...suuuyyuuus...", "....UUUUUUUU....", ".....bb..bb.....", "....BBB..BBB....",
     "................"},
    {"................", ".....RRRRRR.....", "....Rrrrrrrr....", "...Rrrrrrrrrr...", "...rrrrrrrrrr...",
     "....ssssssss....", "....skssssks....", "....ssssssss....", ".....ssSSss.....", "....uuuuuuuu....",
     "...suuuyyuuus...", "...suuuyyuuus...", "....UUUUUUUU....", ".....bb...bb....", ".....BB...BBB...",
     "................"}};
// The two steps differ just in rows 13 and 14, the legs, so head and body match pixel for pixel.
const std::vector<std::string_view> kHeroBack[2] = {
    {"................", ".....RRRRRR.....", "....Rrrrrrrr....", "...Rrrrrrrrrr...", "...rrrrrrrrrr...",
     "....bbbbbbbb....", "....bbbbbbbb....", "....bbbbbbbb....", ".....bbbbbb.....", "....uuuuuuuu....",
     "...suuuuuuuus...", "...suuuuuuuus...", "....UUUUUUUU....", ".....bb..bb.....", "....BBB..BBB....",
     "................"},
    {"................", ".....RRRRRR.....", "....Rrrrrrrr....", "...Rrrrrrrrrr...", "...rrrrrrrrrr...",
     "....bbbbbbbb....", "....bbbbbbbb....", "....bbbbbbbb....", ".....bbbbbb.....", "....uuuuuuuu....",
     "...suuuuuuuus...", "...suuuuuuuus...", "....UUUUUUUU....", "....bb...bb.....", "...BBB...BB.....",
     "................"}};

cImage Icon16(std::initializer_list<std::string_view> rows) {
  cImage h = FromGrid(rows);
  AddOutline(h, kOutline);
  return h;
}

// Gauge pieces, 50 wide: frame (empty gauge) and fill in the ramp given.
cImage GaugeFrame() {
  cImage g(50, 16, kClear);
  g.FillRect(0, 3, 50, 10, kOutline);
  g.FillRect(1, 4, 48, 8, R(kGrey, 3));
  g.FillRect(1, 4, 48, 1, R(kGrey, 1));
  return g;
}

// Covers the same 48 x 8 inside as GaugeFrame, so a fill laid on a frame leaves its one-pixel
// border showing. The bands of shade 13 and 6 go over the middle shade, at rows 4-5 and 10-11.
cImage GaugeFill(int ramp) {
  cImage g(50, 16, kClear);
  g.FillRect(1, 4, 48, 8, R(ramp, 9));
  g.FillRect(1, 4, 48, 2, R(ramp, 13));
  g.FillRect(1, 10, 48, 2, R(ramp, 6));
  return g;
}

cImage Accessory() {
  cImage a(128, 256, kClear);
  // Large cursor: a pointing arrow, 32 x 32 at (0, 0).
  cImage big(16, 16, kClear);
  DrawGrid(big, 0, 0, {"................", "................", "....yY..........", "....yyY.........", "....ylyY........",
                       "....yllyY.......", "....ylllyY......", "....yllllyY.....", "....ylllllY.....", "....yllllY......",
                       "....ylllY.......", "....yllY........", "....ylY.........", "....yY..........", "................",
                       "................"});
  a.BlitAll(Sprite(big), 0, 0, kClear);
  a.BlitAll(Icon16({"................", "................", "...yY...........", "...yyY..........", "...ylyY.........",
                    "...yllyY........", "...ylllyY.......", "...yllllY.......", "...ylllY........", "...yllY.........",
                    "...ylY..........", "...yY...........", "................", "................", "................",
                    "................"}),
            64, 0, kClear);
  a.BlitAll(Icon16({"................", "................", "................", "............e...", "...........ee...",
                    "..........ee....", "..e......ee.....", "..ee....ee......", "...ee..ee.......", "....eeee........",
                    ".....ee.........", "................", "................", "................", "................",
                    "................"}),
            80, 0, kClear);
  // Cleared picture: a gold medal with a star.
  cImage medal(16, 16, kClear);
  DrawGrid(medal, 0, 0, {"....rr....rr....", "....rRr..rRr....", ".....rRrrRr.....", "......rRRr......", ".....YYYYYY.....",
                         "....YyyyyyyY....", "...YyyylyyyyY...", "...YylllllyyY...", "...YyylllyyyY...", "...YylyyylyyY...",
                         "...YyyyyyyyyY...", "....YyyyyyyY....", ".....YYYYYY.....", "................", "................",
                         "................"});
  a.BlitAll(Sprite(medal), 96, 0, kClear);
  // Status symbols on row 32: world score, score, HP, SP, lives.
  a.BlitAll(Icon16({"................", "..y....y....y...", "..yy..yyy..yy...", "..yyy.yly.yyy...", "..yylyyyyylyy...",
                    "..yyyyyyyyyyy...", "..yryyyuyyyry...", "..yyyyyyyyyyy...", "..YYYYYYYYYYY...", "................",
                    "...wW.WW.WW.....", "...w..W..W.W....", "...WW.W..W.W....", "....W.W..W.W....", "...WW.WW.WW.....",
                    "................"}),
            0, 32, kClear);
  // The score symbol reuses an item picture, halved to fit the 16-pixel place between its
  // neighbours at 0 and 32, so a change to that item shows up here too.
  a.BlitAll(HalfSize(ItemPicture(1, 0)), 16, 32, kClear);
  a.BlitAll(Icon16({"................", "................", "..RRR...RRR.....", ".RrprR.RrrrR....", ".RpprrRrrrrR....",
                    ".RprrrrrrrrR....", ".RrrrrrrrrrR....", "..RrrrrrrrR.....", "...RrrrrrR......", "....RrrrR.......",
                    ".....RrR........", "......R.........", "................", "................", "................",
                    "................"}),
            32, 32, kClear);
  a.BlitAll(Icon16({"................", ".........nU.....", "........nnU.....", ".......nnU......", "......nnU.......",
                    ".....nnnnnnU....", "....UUUnnnU.....", ".......nnU......", "......nnU.......", ".....nnU........",
                    ".....nU.........", ".....U..........", "................", "................", "................",
                    "................"}),
            48, 32, kClear);
  const cImage head = Icon16({"................", "................", "....RRRRR.......", "...Rrrrrrrr.....",
                              "..rrrrrrrrrb....", "...sssssbbbb....", "..sskssssbbb....", "..ssssssSbb.....",
                              "...ssssSSb......", "................", "................", "................",
                              "................", "................", "................", "................"});
  cImage lives(16, 16, kClear);
  // Outline aside, the head fills rows 2 to 8 of its grid; moving it down 3 puts it at rows 5 to
  // 11, near the middle of the cell.
  lives.BlitAll(head, 0, 3, kClear);
  a.BlitAll(lives, 64, 32, kClear);
  a.BlitAll(lives, 0, 48, kClear);  // lives icon
  a.BlitAll(Icon16({"................", "................", ".......y........", "......yly.......", "..yyyyylyyyyy...",
                    "...yllllllly....", "....ylllllY.....", "....yllyllY.....", "...ylly.yllY....", "...yY.....yY....",
                    "................", "................", "................", "................", "................",
                    "................"}),
            16, 48, kClear);  // rank picture
  // The hero on the world map: down (0, 64), up (64, 64), left (64, 96), right (0, 96), two steps each.
  for (int f = 0; f < 2; ++f) {
    a.BlitAll(Sprite(FromGrid(kHeroFront[f])), 32 * f, 64, kClear);
    a.BlitAll(Sprite(FromGrid(kHeroBack[f])), 64 + 32 * f, 64, kClear);
    // The side view goes unmirrored into the left-facing places and mirrored into the right-facing
    // ones, so both directions share one drawing. Step f = 1 uses frame 3 and lands at x = 96 and
    // x = 32.
    const cImage side = CharacterFrame(1, 2 + f);
    a.BlitAll(side, 64 + 32 * f, 96, kClear);
    a.BlitAll(side.MirrorX(), 32 * f, 96, kClear);
  }
  // Gauges of the status display: frames at row 128, fills at 144 (normal) and 160 (low).
  a.BlitAll(GaugeFrame(), 0, 128, kClear);
  a.BlitAll(GaugeFrame(), 64, 128, kClear);
  a.BlitAll(GaugeFill(kGreen), 0, 144, kClear);
  a.BlitAll(GaugeFill(kSky), 64, 144, kClear);
  a.BlitAll(GaugeFill(kRed), 0, 160, kClear);
  a.BlitAll(GaugeFill(kPurple), 64, 160, kClear);
  // Gauges over the characters, 2 pixels a row from 208: background, bar,
  // bar below the threshold, amount lost, amount gained.
  const uint8_t hp[5] = {kOutline, R(kGreen, 10), R(kRed, 9), R(kRed, 13), R(kGold, 13)};
  const uint8_t sp[5] = {kOutline, R(kSky, 10), R(kPurple, 10), R(kRed, 13), R(kGold, 13)};
  // The order of the colours is the order of the rows: i = 2, the bar below the threshold, lands
  // at rows 212 and 213, HP at x = 0 and SP at x = 64.
  for (int i = 0; i < 5; ++i) {
    a.FillRect(0, 208 + 2 * i, 50, 2, hp[i]);
    a.FillRect(64, 208 + 2 * i, 50, 2, sp[i]);
  }
  return a;
}

// Symbols for the letters a-z of the texts, 16 x 16 each.
cImage Symbols() {
  cImage s(416, 16, kClear);
  // Decoded first so that an index counts characters, not bytes. Index i stands for the letter 'a'
  // + i, so 3 is the down arrow for 'd', painted at x = 48. The loop reads 26 entries here and in
  // caps, so both must stay that long.
  const std::u32string keys = Utf8(u8"○×C↓！F◆♥？↑K←♪☆●P？→★T↑V！×◆Z");
  const uint8_t caps[26] = {R(kRed, 8),  R(kBlue, 8), R(kGold, 8), R(kGreen, 7), R(kRed, 8),  R(kRed, 7),  R(kTeal, 7),
                            R(kPink, 8), R(kBlue, 8), R(kGreen, 7), R(kGold, 7), R(kGreen, 7), R(kPurple, 8), R(kGold, 8),
                            R(kGrey, 6), R(kOrange, 8), R(kBlue, 8), R(kGreen, 7), R(kGold, 8), R(kSky, 7), R(kGreen, 7),
                            R(kGrey, 6), R(kOrange, 8), R(kRed, 8), R(kTeal, 7), R(kGrey, 6)};
  for (int i = 0; i < 26; ++i) {
    cImage c(16, 16, kClear);
    c.FillCircle(7, 7, 7, caps[i]);
    // The highlight adds 4 to a palette index, which relies on the shades of a ramp lying side by
    // side. The caps use shades 6 to 8, so it ends up at 10 to 12.
    c.FillRect(3, 2, 6, 2, uint8_t(caps[i] + 4));
    const cMask m = RenderGlyphCell(keys[size_t(i)], 16, 16, 12, 12);
    TextStyle st;
    st.ramp = {R(kGrey, 15)};
    PaintMask(c, m, 0, 0, st);
    s.BlitAll(c, 16 * i, 0, kClear);
  }
  return s;
}

cImage Words() {
  cImage w(320, 192, kClear);
  const TextStyle st = GoldText(2);
  FitText(w, u8"STAGE", 0, 0, 128, 32, 30, st, true);
  FitText(w, u8"READY", 160, 0, 80, 32, 30, st, true);
  FitText(w, u8"REPLAY", 0, 32, 128, 32, 30, st, true);
  FitText(w, u8"CLEAR!", 0, 64, 128, 32, 30, st, true);
  FitText(w, u8"GAME OVER", 0, 96, 144, 32, 30, st, true);
  // Copies outline and shadow offset from the gold style, so both digit rows get the same size and
  // place and differ in colour alone.
  TextStyle time = st;
  time.ramp = {R(kGrey, 15), R(kGrey, 14), R(kSky, 14), R(kSky, 12), R(kSky, 10), R(kSky, 9)};
  time.shadowColor = R(kBlue, 2);
  for (int d = 0; d < 10; ++d) {
    // The zero ends the string: the view built from this array looks for it to find its length.
    const char8_t digit[2] = {char8_t(u8'0' + d), 0};
    FitText(w, digit, 32 * d, 128, 32, 32, 30, st, true);
    FitText(w, digit, 32 * d, 160, 32, 32, 30, time, true);
  }
  return w;
}

cImage GameMode() {
  const std::u8string_view texts[7] = {u8"はじめから", u8"つづきから", u8"チャレンジ", u8"フリー",
                                        u8"リプレイ",   u8"オプション", u8"しゅうりょう"};
  // Seven lines of 32 rows make 224. The box starts at x = 2 and the outline lies inside it, so
  // the ink starts near x = 4; a line too wide for 220 pixels gets a smaller size than 24.
  cImage g(224, 224, kClear);
  TextStyle st;
  st.ramp = {R(kGrey, 15), R(kGrey, 15), R(kSky, 14), R(kSky, 13), R(kSky, 11), R(kSky, 10)};
  st.outline = kOutline;
  st.outlineWidth = 2;
  st.shadowColor = R(kBlue, 2);
  st.shadow = 2;
  for (int i = 0; i < 7; ++i) FitText(g, texts[i], 2, 32 * i, 220, 32, 24, st, false);
  return g;
}

cImage DebugFont() {
  cImage d(128, 160, kClear);
  // A row holds 16 codes, the low four bits being the column. Codes A6-BF go to rows 0 and 1,
  // where the ASCII control codes would be, and C0-DD to rows 8 and 9, so ten rows are enough:
  // 0xB1 lands in row 11 - 10 = 1, 0xC0 in row 12 - 4 = 8.
  auto put = [&](int code, char32_t ch) {
    int row = code >> 4;
    if (code >= 0xA6 && code <= 0xBF) row -= 10;
    else if (code >= 0xC0 && code <= 0xDD) row -= 4;
    const cMask m = RenderGlyphCell(ch, 8, 16, 14, 12);
    TextStyle st;
    st.ramp = {R(kGrey, 15)};
    st.shadowColor = kOutline;
    st.shadow = 1;
    PaintMask(d, m, 8 * (code & 15), 16 * row, st);
  };
  for (int c = 0x21; c < 0x7F; ++c) put(c, char32_t(c));
  // The single-byte katakana codes follow the order of Unicode's halfwidth forms, so one offset
  // converts them: 0xB1 becomes 0xFF71.
  for (int c = 0xA6; c <= 0xDD; ++c) put(c, char32_t(0xFF66 + (c - 0xA6)));
  return d;
}

}  // namespace

// The font must be open by now. Symbols, Words, GameMode and DebugFont draw text, and without a
// font they would still be written, with no letters in them and no error from the renderer.
void WriteUiSheets(cOutput& out) {
  out.WriteBmp("bmp\\Window.bmp", WindowPicture());
  out.WriteBmp("bmp\\StatusWindow.bmp", StatusBar());
  out.WriteBmp("bmp\\Accessory.bmp", Accessory());
  out.WriteBmp("bmp\\Symbol.bmp", Symbols());
  out.WriteBmp("bmp\\Word.bmp", Words());
  out.WriteBmp("bmp\\GameMode.bmp", GameMode());
  out.WriteBmp("bmp\\Debug.bmp", DebugFont());
}

}  // namespace assets
