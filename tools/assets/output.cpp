/*
 * Turns pictures and byte buffers into files under a root folder and keeps a record of them.
 * WriteBmp encodes an image and hands the bytes to Write, which maps the name to a host path,
 * creates missing folders and saves. A failed write clears m_bOk for good, yet later writes still
 * go ahead.
 */
#include "output.h"

#include <cstdio>
#include <filesystem>

namespace assets {

void PutLE(Bytes& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

Bytes EncodeBmp8(const cImage& image, const Palette& pal) {
  const int w = image.Width(), h = image.Height();
  // Rows are padded to a multiple of 4 bytes, so a width of 5 takes 8.
  const int stride = (w + 3) & ~3;
  const uint32_t offBits = 14 + 40 + 256 * 4;
  Bytes b;
  b.reserve(offBits + size_t(stride) * h);
  b.push_back('B');
  b.push_back('M');
  PutLE(b, offBits + uint32_t(stride) * h, 4);
  PutLE(b, 0, 4);
  PutLE(b, offBits, 4);
  PutLE(b, 40, 4);
  PutLE(b, uint32_t(w), 4);
  PutLE(b, uint32_t(h), 4);
  PutLE(b, 1, 2);
  PutLE(b, 8, 2);
  PutLE(b, 0, 4);  // BI_RGB
  PutLE(b, uint32_t(stride) * h, 4);
  PutLE(b, 2835, 4);  // 72 dpi
  PutLE(b, 2835, 4);
  PutLE(b, 256, 4);
  PutLE(b, 256, 4);
  for (const Rgb& c : pal) {
    b.push_back(c.b);
    b.push_back(c.g);
    b.push_back(c.r);
    b.push_back(0);
  }
  // With a positive height in the header, the bottom row comes first.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) b.push_back(image.Get(x, y));
    for (int x = w; x < stride; ++x) b.push_back(0);
  }
  return b;
}

std::string cOutput::HostPath(const std::string& winPath) const {
  std::string p = winPath;
  for (char& c : p)
    if (c == '\\') c = '/';
  return m_strRoot + "/" + p;
}

void cOutput::Write(const std::string& winPath, const Bytes& bytes) {
  const std::string path = HostPath(winPath);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  FILE* fp = fopen(path.c_str(), "wb");
  if (!fp || (!bytes.empty() && fwrite(bytes.data(), 1, bytes.size(), fp) != bytes.size())) {
    fprintf(stderr, "assets: cannot write %s\n", path.c_str());
    m_bOk = false;
  }
  if (fp) fclose(fp);
  // The name is listed even when the write failed, so callers must check Ok().
  m_Files.push_back(winPath);
}

void cOutput::WriteBmp(const std::string& winPath, const cImage& image, const Palette& pal) {
  Write(winPath, EncodeBmp8(image, pal));
  m_Pictures.push_back({winPath, image});
}

}  // namespace assets
