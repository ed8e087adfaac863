// Game.ico, icon 101 of the game program: the hero's face on a rounded badge,
// at 16, 32 and 48 pixels, 32-bit colour with a transparency mask.
#include <cstdio>

#include "assets.h"
#include "palette.h"

namespace assets {
namespace {

// The badge and the hero at a given size, as palette indices (0 = outside).
cImage IconPicture(int size) {
  cImage img(size, size, kClear);
  const int r = size / 2 - 1;
  img.FillCircle(size / 2, size / 2, r, kOutline);
  // The sky disc is smaller than the outline disc under it, which leaves a rim 2 pixels wide, or 1
  // for sizes below 32.
  img.FillCircle(size / 2, size / 2, r - (size >= 32 ? 2 : 1), R(kSky, 9));
  img.FillEllipse(size / 2, size / 2 + r / 2, r - 2, r / 2, R(kSky, 7));
  const cImage hero = CharacterFrame(1, 0).MirrorX();
  // The head and shoulders of the 32-pixel frame, scaled to the badge.
  const int src = 24, sx = 4, sy = 0;
  // Size 32 gives dst 24, a one-to-one copy of the 24-pixel source square; 16 gives 12 and drops
  // pixels, 48 gives 36 and repeats some.
  const int dst = size * 3 / 4, ox = (size - dst) / 2, oy = size - dst - size / 10;
  for (int y = 0; y < dst; ++y)
    for (int x = 0; x < dst; ++x) {
      // The head is drawn only where the badge already has colour, so it never sticks out of the
      // circle.
      const uint8_t c = hero.Get(sx + x * src / dst, sy + y * src / dst);
      if (c != kClear && img.Get(ox + x, oy + y) != kClear) img.Set(ox + x, oy + y, c);
    }
  return img;
}

// One image of the icon: a 40-byte bitmap header, then colour rows of blue, green, red and alpha,
// then a one-bit mask, both stored bottom row first.
Bytes IconImage(const cImage& img) {
  const int size = img.Width();
  const Palette& pal = ProjectPalette();
  Bytes b;
  PutLE(b, 40, 4);
  PutLE(b, uint32_t(size), 4);
  PutLE(b, uint32_t(size * 2), 4);  // colour and mask
  PutLE(b, 1, 2);
  PutLE(b, 32, 2);
  PutLE(b, 0, 4);
  PutLE(b, 0, 4);
  PutLE(b, 0, 4);
  PutLE(b, 0, 4);
  PutLE(b, 0, 4);
  PutLE(b, 0, 4);
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x) {
      const uint8_t c = img.Get(x, y);
      const Rgb rgb = pal[c];
      b.insert(b.end(), {rgb.b, rgb.g, rgb.r, uint8_t(c == kClear ? 0 : 255)});
    }
  // Mask rows are padded to whole 4-byte units: 4 bytes for 16 or 32 pixels, 8 for 48. A set bit
  // means transparent, and the leftmost pixel is the highest bit.
  const int maskStride = ((size + 31) / 32) * 4;
  for (int y = size - 1; y >= 0; --y) {
    Bytes row(size_t(maskStride), 0);
    for (int x = 0; x < size; ++x)
      if (img.Get(x, y) == kClear) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

}  // namespace

Bytes EncodeIcon(const std::vector<cImage>& sizes) {
  std::vector<Bytes> images;
  for (const cImage& img : sizes) images.push_back(IconImage(img));
  Bytes b;
  PutLE(b, 0, 2);
  PutLE(b, 1, 2);  // icon
  PutLE(b, uint32_t(sizes.size()), 2);
  // Image offsets count from the start of the file, past the 6-byte header and 16 bytes per entry;
  // three sizes put the first image at 54. The images must follow in the same order as their
  // entries.
  uint32_t offset = uint32_t(6 + 16 * sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    b.push_back(uint8_t(sizes[i].Width()));
    b.push_back(uint8_t(sizes[i].Height()));
    b.push_back(0);
    b.push_back(0);
    PutLE(b, 1, 2);
    PutLE(b, 32, 2);
    PutLE(b, uint32_t(images[i].size()), 4);
    PutLE(b, offset, 4);
    offset += uint32_t(images[i].size());
  }
  for (const Bytes& img : images) b.insert(b.end(), img.begin(), img.end());
  return b;
}

bool WriteIcon(const std::string& path) {
  const Bytes b = EncodeIcon({IconPicture(16), IconPicture(32), IconPicture(48)});
  FILE* fp = fopen(path.c_str(), "wb");
  if (!fp) {
    fprintf(stderr, "assets: cannot write %s\n", path.c_str());
    return false;
  }
  const bool ok = fwrite(b.data(), 1, b.size(), fp) == b.size();
  fclose(fp);
  return ok;
}

}  // namespace assets
