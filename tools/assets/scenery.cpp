// Large pictures: the title picture bmp\Title.bmp, the stage backgrounds in
// bmp\back\ and the world map's background bmp\WorldBack.bmp.
#include <algorithm>

#include "assets.h"
#include "pixel_art.h"
#include "text_render.h"

namespace assets {
namespace {

// Vertical gradient over a ramp's shades, dithered with a 4 x 4 ordered pattern.
void Sky(cImage& img, int ramp, int fromShade, int toShade, int y0, int y1) {
  // Thresholds 0 to 15, one per pixel of a 4 x 4 tile. A remainder of 8 exceeds eight of them, so
  // half the pixels take the next shade.
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int y = y0; y < y1; ++y) {
    // Progress in sixteenths of a shade. From 6 to 13 over 300 rows, row 150 gives 56: three whole
    // shades and 8/16, so shade 9 mixed evenly with 10. The shades must rise, because a negative
    // remainder passes no threshold and the dither disappears.
    const int t = (y - y0) * (toShade - fromShade) * 16 / std::max(1, y1 - y0);
    for (int x = 0; x < img.Width(); ++x) {
      const int s = fromShade + t / 16 + ((t % 16) > kBayer[y % 4][x % 4] ? 1 : 0);
      img.Set(x, y, R(ramp, std::clamp(s, 0, 15)));
    }
  }
}

void Clouds(cImage& img, uint32_t seed, int count, int yMax) {
  for (int i = 0; i < count; ++i) {
    // The second Hash argument keeps the draws for x, y and width apart. Centres lie in rows 20 to
    // yMax + 19, and w is 30 to 69.
    const int cx = int(Hash(i, 0, seed) % uint32_t(img.Width())), cy = 20 + int(Hash(i, 1, seed) % uint32_t(yMax));
    const int w = 30 + int(Hash(i, 2, seed) % 40);
    // Painted back to front: a bluish base, two white puffs, then a light grey band across their
    // lower part.
    img.FillEllipse(cx, cy + 4, w, 10, R(kSky, 13));
    img.FillEllipse(cx - w / 3, cy, w / 2, 12, R(kGrey, 15));
    img.FillEllipse(cx + w / 4, cy - 4, w / 2, 14, R(kGrey, 15));
    img.FillEllipse(cx, cy + 6, w - 4, 6, R(kGrey, 14));
  }
}

// A ridge of hills or mountains: a height per column from a few sine-free bumps.
void Ridge(cImage& img, int base, int amp, int period, uint32_t seed, int ramp, int shade, bool peaks) {
  for (int x = 0; x < img.Width(); ++x) {
    // Bumps repeat with the picture's width, so tiled backgrounds have no seam.
    const int n = std::max(1, img.Width() / period), k = x / period, t = x % period;
    // The index wraps at n, so the last full bump ends at the height where the first begins: with
    // width 640 and period 128, segment 4 ends on height 0 again. The join closes exactly when the
    // period divides the width, as 128 and 160 do in the stage layers. amp must be positive
    // because it is the divisor here.
    const int h0 = int(Hash(k % n, 0, seed) % uint32_t(amp)), h1 = int(Hash((k + 1) % n, 0, seed) % uint32_t(amp));
    int h;
    if (peaks) {
      // The summit stands amp / 2 above the higher valley, so every segment has a real peak. With
      // h0 = 20, h1 = 50, amp = 90 and period 80 the summit is 95, and t = 20 gives 20 + 75 * 20 /
      // 40 = 57.
      const int mid = period / 2, top = std::max(h0, h1) + amp / 2;
      h = t < mid ? h0 + (top - h0) * t / mid : top + (h1 - top) * (t - mid) / (period - mid);
    } else {
      // Smooth step between two heights: rounded hills.
      const int u = t * 256 / period, s = u * u * (768 - 2 * u) / 65536;
      // s is a weight from 0 to just under 256 that changes slowly near both ends: a quarter of
      // the way (u = 64) it is 40, halfway it is 128. The slope is flat where two hills meet, so
      // no kink shows.
      h = h0 + (h1 - h0) * s / 256;
    }
    const int top = base - h;
    // Filling down to the bottom edge lets a later, nearer ridge cover the foot of an earlier one,
    // so callers draw from far to near.
    for (int y = std::max(0, top); y < img.Height(); ++y) {
      const int depth = y - top;
      // The top two rows form a light rim. On peaks, the next twelve rows also get bright diagonal
      // streaks, three pixels out of nine; depth is measured from the true top even when that lies
      // above the picture.
      const int sh = depth < 2 ? shade + 3 : (peaks && depth < 14 && (x + depth) % 9 < 3) ? shade + 5 : shade;
      img.Set(x, y, R(ramp, std::clamp(sh, 0, 15)));
    }
  }
}

cImage TitlePicture() {
  cImage img(640, 480);
  Sky(img, kSky, 6, 13, 0, 300);
  // Starts at shade 13, where the first band ends, so no step shows at row 300.
  Sky(img, kSky, 13, 14, 300, 480);
  img.FillCircle(590, 44, 30, R(kGold, 14));
  img.FillCircle(590, 44, 24, R(kGold, 15));
  Clouds(img, 7, 6, 200);
  Ridge(img, 330, 90, 80, 3, kPurple, 6, true);
  Ridge(img, 370, 50, 110, 4, kBlue, 5, true);
  Ridge(img, 410, 40, 140, 5, kGreen, 7, false);
  Ridge(img, 450, 24, 90, 6, kGreen, 9, false);
  // A castle on the far hill.
  const int cx = 520, cy = 330;
  img.FillRect(cx - 30, cy - 40, 60, 50, R(kGrey, 6));
  for (int t : {-34, 26}) {
    img.FillRect(cx + t, cy - 64, 12, 74, R(kGrey, 7));
    // The - 2 + 2 cancels out: the three battlements stand at offsets 0, 4 and 8 of the 12-pixel
    // tower.
    for (int k = 0; k < 3; ++k) img.FillRect(cx + t + 4 * k - 2 + 2, cy - 70, 2, 6, R(kGrey, 7));
    img.FillRect(cx + t + 4, cy - 80, 2, 12, R(kGrey, 4));
    img.FillRect(cx + t + 6, cy - 80, 8, 5, R(kRed, 8));
  }
  img.FillRect(cx - 6, cy - 10, 12, 20, R(kGrey, 2));
  // The ground strip and the characters.
  for (int x = 0; x < 640; x += 32) {
    // Three fills on top of one another: soil for the full tile, grass over its upper 8 rows, a
    // highlight over the upper 2. The order matters.
    img.FillRect(x, 448, 32, 32, R(kSkin, 6));
    img.FillRect(x, 448, 32, 8, R(kGreen, 9));
    img.FillRect(x, 448, 32, 2, R(kGreen, 12));
  }
  // Passing right = true mirrors the stored frame. The picture is doubled afterwards, so x and y
  // place the top-left corner of the enlarged sprite.
  auto sprite = [&](int row, int frame, int x, int y, bool right) {
    const cImage s = CharacterFrame(row, frame);
    img.BlitAll((right ? s.MirrorX() : s).Scaled(2), x, y, kClear);
  };
  sprite(1, 4, 40, 320, true);   // the hero jumping
  sprite(3, 2, 470, 384, false); // a slime
  sprite(5, 6, 560, 250, false); // a bat
  sprite(6, 2, 560, 384, false); // a hedgehog
  // The title: "テサリー" in gold, the name in Latin letters under it.
  TextStyle st;
  st.ramp = {R(kGold, 15), R(kGold, 14), R(kGold, 13), R(kGold, 12), R(kGold, 11), R(kGold, 10), R(kOrange, 10),
             R(kOrange, 9), R(kOrange, 8), R(kRed, 8)};
  st.outline = kOutline;
  st.outlineWidth = 4;
  st.shadowColor = R(kBlue, 3);
  st.shadow = 6;
  const cMask title = RenderText(u8"テサリー", 104, 4);
  // The font's strokes are thin for a logo: thicken them by two pixels.
  const cMask bold = Dilate(title, 2);
  // The width is measured on the thickened mask, since that is what gets painted. The + 4 equals
  // st.outlineWidth, as the + 2 for the name below equals sub.outlineWidth; change each pair
  // together.
  PaintMask(img, bold, (640 - PaintedWidth(bold, st)) / 2 + 4, 40, st);
  TextStyle sub;
  sub.ramp = {R(kGrey, 15), R(kSky, 14), R(kSky, 12)};
  sub.outline = kOutline;
  sub.outlineWidth = 2;
  const cMask name = RenderText(u8"T E S S A L Y", 28, 2);
  PaintMask(img, name, (640 - PaintedWidth(name, sub)) / 2 + 2, 176, sub);
  return img;
}

cImage StageSky() {
  cImage img(640, 480);
  Sky(img, kSky, 7, 14, 0, 480);
  Clouds(img, 21, 7, 260);
  Ridge(img, 400, 80, 128, 8, kTeal, 9, true);
  Ridge(img, 440, 40, 160, 9, kGreen, 10, false);
  return img;
}

// A layer in front of the sky, with transparent upper half (colour key).
cImage StageHills() {
  cImage img(640, 480, kClear);
  Ridge(img, 400, 60, 128, 12, kGreen, 7, false);
  for (int i = 0; i < 8; ++i) {
    const int x = int(Hash(i, 5, 13) % 640), y = 380 + int(Hash(i, 6, 13) % 40);
    img.FillRect(x - 2, y, 4, 24, R(kSkin, 4));
    // The crown comes after the trunk and hides its upper end; the lighter patch is shifted up and
    // left as if lit from there.
    img.FillEllipse(x, y - 6, 14, 14, R(kGreen, 5));
    img.FillEllipse(x - 4, y - 10, 8, 8, R(kGreen, 8));
  }
  return img;
}

cImage Cave() {
  cImage img(640, 480);
  Sky(img, kPurple, 1, 4, 0, 480);
  for (int i = 0; i < 40; ++i) {
    const int x = int(Hash(i, 0, 41) % 640), len = 20 + int(Hash(i, 1, 41) % 60);
    // The half-width shrinks by one for every 8 rows. A stalactite of length 40 starts 11 pixels
    // wide at the ceiling and ends 1 pixel wide.
    for (int y = 0; y < len; ++y) img.FillRect(x - (len - y) / 8, y, 2 * ((len - y) / 8) + 1, 1, R(kPurple, 2));
  }
  for (int i = 0; i < 30; ++i) img.FillCircle(int(Hash(i, 2, 41) % 640), int(Hash(i, 3, 41) % 480), 2, R(kTeal, 10));
  return img;
}

cImage CastleWall() {
  cImage img(640, 480);
  for (int y = 0; y < 480; y += 16)
    for (int x = -(y / 16 % 2) * 16; x < 640; x += 32) {
      // Odd courses start at x = -16, which shifts their joints by half a brick. The shade is 3 or
      // 4, picked per brick.
      const int s = 3 + int(Hash(x, y, 51) % 2);
      img.FillRect(x, y, 32, 16, R(kBlue, s));
      // Dark lines on the top and left edges are enough, because the neighbouring brick supplies
      // the other two sides and joints stay one pixel thick.
      img.FillRect(x, y, 32, 1, R(kBlue, 1));
      img.FillRect(x, y, 1, 16, R(kBlue, 1));
    }
  for (int w = 0; w < 4; ++w) {
    // Windows stand 160 apart, a quarter of the width, so the spacing carries on when the picture
    // repeats sideways. Frame, pane and bars are painted in that order, each over the last.
    const int x = 80 + w * 160;
    img.FillRect(x, 120, 40, 80, R(kBlue, 1));
    img.FillEllipse(x + 20, 120, 20, 20, R(kBlue, 1));
    img.FillRect(x + 4, 124, 32, 76, R(kGold, 6));
    img.FillEllipse(x + 20, 124, 16, 16, R(kGold, 6));
    img.FillRect(x + 19, 104, 2, 96, R(kBlue, 1));
    img.FillRect(x, 160, 40, 2, R(kBlue, 1));
  }
  return img;
}

cImage WorldSea() {
  cImage img(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // Crests appear on one row in eight, as dashes of about 3 pixels every 32. Each band moves
      // them 6 pixels further left, and the hash adds a shift of 0 to 7 per 16-pixel cell so the
      // lines look irregular.
      const bool crest = (x + 2 * (y / 8) * 3 + int(Hash(x / 16, y / 8, 61) % 8)) % 32 < 3 && y % 8 == 0;
      img.Set(x, y, crest ? R(kSky, 12) : R(kBlue, 7 + int(Hash(x / 32, y / 32, 62) % 2)));
    }
  return img;
}

}  // namespace

void WriteTitle(cOutput& out) { out.WriteBmp("bmp\\Title.bmp", TitlePicture()); }

void WriteBackgrounds(cOutput& out) {
  out.WriteBmp("bmp\\back\\Sky.bmp", StageSky());
  out.WriteBmp("bmp\\back\\Hills.bmp", StageHills());
  out.WriteBmp("bmp\\back\\Cave.bmp", Cave());
  out.WriteBmp("bmp\\back\\Castle.bmp", CastleWall());
  out.WriteBmp("bmp\\WorldBack.bmp", WorldSea());
}

}  // namespace assets
