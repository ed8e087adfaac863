#include "tools/project/project_maker.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "datamodel/default_data.h"

namespace fs = std::filesystem;

namespace {

void Put16(std::vector<unsigned char>& b, uint32_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(std::vector<unsigned char>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

int WriteFileBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  FILE* fp = fopen(path.string().c_str(), "wb");
  if (!fp) return 0;
  const size_t n = fwrite(bytes.data(), 1, bytes.size(), fp);
  return fclose(fp) == 0 && n == bytes.size() ? 1 : 0;
}

// The palette bitmap: its colour table is the palette; the 16 x 16 square at
// rows 8-23 shows entry n at (n % 16, 8 + n / 16) for screens without a
// palette; the top-left pixel gives the transparent colour.
int WritePaletteBitmap(const fs::path& path, const unsigned char* rgb) {
  const int w = 16, h = 24;
  std::vector<unsigned char> px(static_cast<size_t>(w * h), 0);
  for (int n = 0; n < 256; ++n) px[static_cast<size_t>((8 + n / 16) * w + n % 16)] = static_cast<unsigned char>(n);
  return WriteBitmap8(path.string(), w, h, rgb, px);
}

// The debug text sheet: 16 columns of 8 x 16 cells, a box in every cell of a
// printable character (the real glyphs come with the system's bitmaps).
int WriteDebugBitmap(const fs::path& path, const unsigned char* rgb) {
  const int cw = 8, ch = 16, w = 16 * cw, h = 16 * ch;
  std::vector<unsigned char> px(static_cast<size_t>(w * h), 0);
  for (int c = 0x21; c < 0x7F; ++c) {
    const int x0 = (c & 15) * cw, y0 = (c >> 4) * ch;
    for (int y = 3; y < ch - 3; ++y)
      for (int x = 1; x < cw - 1; ++x)
        if (y == 3 || y == ch - 4 || x == 1 || x == cw - 2) px[static_cast<size_t>((y0 + y) * w + x0 + x)] = 241;
  }
  return WriteBitmap8(path.string(), w, h, rgb, px);
}

int CopyTemplateToData(const fs::path& root) {
  std::error_code ec;
  if (fs::exists(root / "data", ec)) return 1;
  fs::copy(root / "default", root / "data", fs::copy_options::recursive, ec);
  return ec ? 0 : 1;
}

int WriteIni(const fs::path& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  text += "Exit\r\n";
  return WriteFileBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

}  // namespace

int WriteBitmap8(const std::string& path, int width, int height, const unsigned char* palette,
                 const std::vector<unsigned char>& pixels) {
  const uint32_t stride = static_cast<uint32_t>((width + 3) & ~3);
  const uint32_t imageSize = stride * static_cast<uint32_t>(height);
  const uint32_t offset = 14 + 40 + 256 * 4;
  std::vector<unsigned char> b;
  b.reserve(offset + imageSize);
  b.push_back('B');
  b.push_back('M');
  Put32(b, offset + imageSize);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(width));
  Put32(b, static_cast<uint32_t>(height));
  Put16(b, 1);
  Put16(b, 8);
  Put32(b, 0);
  Put32(b, imageSize);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 256);
  Put32(b, 0);
  for (int i = 0; i < 256; ++i) {
    b.push_back(palette[3 * i + 2]);
    b.push_back(palette[3 * i + 1]);
    b.push_back(palette[3 * i]);
    b.push_back(0);
  }
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) b.push_back(pixels[static_cast<size_t>(y * width + x)]);
    for (uint32_t x = static_cast<uint32_t>(width); x < stride; ++x) b.push_back(0);
  }
  return WriteFileBytes(path, b);
}

void PlaceholderPalette(unsigned char* rgb) {
  auto set = [rgb](int i, int r, int g, int b) {
    rgb[3 * i] = static_cast<unsigned char>(r);
    rgb[3 * i + 1] = static_cast<unsigned char>(g);
    rgb[3 * i + 2] = static_cast<unsigned char>(b);
  };
  for (int i = 0; i < 256; ++i) set(i, i, i, i);
  set(0, 0, 0, 0);
  // Twelve hues, each a ramp of sixteen shades; block 0 is the blank's.
  static const int kHue[12][3] = {{40, 60, 110}, {200, 40, 40}, {40, 160, 60}, {220, 180, 40},
                                  {150, 60, 190}, {40, 170, 190}, {230, 110, 30}, {120, 120, 120},
                                  {190, 90, 130}, {90, 130, 40}, {60, 90, 200}, {160, 120, 80}};
  for (int blk = 0; blk < 12; ++blk)
    for (int k = 0; k < 16; ++k) {
      const int s = 64 + 12 * k;
      set(16 + 16 * blk + k, kHue[blk][0] * s / 255, kHue[blk][1] * s / 255, kHue[blk][2] * s / 255);
    }
  for (int grp = 0; grp < 8; ++grp)
    for (int k = 0; k < 4; ++k) set(208 + 4 * grp + k, 80 + 40 * k, 60 + 20 * grp, 200 - 40 * k);
  set(16, 24, 32, 56);
  set(240, 200, 200, 200);
  set(241, 255, 255, 255);
}

int MakeProject(const std::string& folder, const ProjectOptions& options) {
  std::error_code ec;
  const fs::path root = fs::absolute(folder, ec);
  fs::create_directories(root, ec);
  const fs::path previous = fs::current_path(ec);
  fs::current_path(root, ec);
  if (ec) return 0;
  int ok = 1;
  if (!fs::exists("default/WorldMap.dat", ec)) ok &= WriteDefaultProject();
  fs::current_path(previous, ec);
  ok &= CopyTemplateToData(root);
  unsigned char rgb[256 * 3];
  PlaceholderPalette(rgb);
  if (!fs::exists(root / "bmp/plt/Palette.bmp", ec)) ok &= WritePaletteBitmap(root / "bmp/plt/Palette.bmp", rgb);
  if (!fs::exists(root / "bmp/Debug.bmp", ec)) ok &= WriteDebugBitmap(root / "bmp/Debug.bmp", rgb);
  if (options.writeIni) ok &= WriteIni(root / "System.ini", options.iniLines);
  return ok;
}
