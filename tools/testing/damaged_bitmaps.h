#pragma once
// Bitmap files that every loader of a picture must refuse as damaged: cut
// short at each part of the file, or with a header whose offsets, counts or
// rows promise more than the file holds, or run-length rows that do not
// make the picture. 8- and 24-bit, bottom-up and top-down; run-length 8- and
// 4-bit. (The file size, and the image size of uncompressed rows, are
// hints: a file that lies only there is whole, tools/testing/bitmap_variants.h.)
#include <cstdint>
#include <string>
#include <vector>

#include "tools/testing/bmp_bytes.h"
#include "tools/testing/run_length_bitmaps.h"

struct DAMAGEDBITMAP {
  std::string strName;
  std::vector<uint8_t> Bytes;
};

// The sound files the damaged ones are made from.
inline std::vector<DAMAGEDBITMAP> SoundTestBitmaps() {
  std::vector<DAMAGEDBITMAP> sound;
  for (int bits : {8, 24}) {
    for (int topDown : {0, 1}) {
      BmpBytesSpec s = BmpSpec(5, 3, bits);
      s.bTopDown = topDown;
      sound.push_back({std::to_string(bits) + (topDown ? "-bit top-down" : "-bit"), MakeBmpBytes(s)});
    }
  }
  return sound;
}

inline std::vector<DAMAGEDBITMAP> DamagedTestBitmaps() {
  std::vector<DAMAGEDBITMAP> damaged;
  auto cut = [](const std::vector<uint8_t>& b, size_t n) { return std::vector<uint8_t>(b.begin(), b.begin() + n); };
  auto with = [](std::vector<uint8_t> b, size_t at, uint32_t v) {
    PutLe(b, at, v, 4);
    return b;
  };
  for (const DAMAGEDBITMAP& s : SoundTestBitmaps()) {
    const std::vector<uint8_t>& b = s.Bytes;
    const size_t pixels = b[10] | b[11] << 8 | b[12] << 16;
    auto add = [&](const char* what, std::vector<uint8_t> bytes) { damaged.push_back({s.strName + " " + what, bytes}); };
    add("cut after the mark", cut(b, 2));
    add("cut in the file header", cut(b, 10));
    add("cut in the info header", cut(b, 30));
    if (pixels > 54) add("cut in the colour table", cut(b, 54 + 100));
    add("cut at the pixels", cut(b, pixels));
    add("cut in the pixels", cut(b, pixels + (b.size() - pixels) / 2));
    add("one byte short", cut(b, b.size() - 1));
    add("pixel offset past the end", with(b, 10, static_cast<uint32_t>(b.size() + 4)));
    add("pixel offset inside the header", with(b, 10, 20));
    add("info header past the end", with(b, 14, 0x7FFFFFF0u));
    add("width past the end", with(b, 18, 100000));
    add("height past the end", with(b, 22, s.strName.find("top-down") != std::string::npos ? 0x80000000u : 0x7FFFFFFFu));
    add("colour count past the end", with(b, 46, 0x40000000u));
  }
  // Compressed rows end where the image size says: past the file's end they are cut.
  BmpBytesSpec rle = BmpSpec(5, 3, 8);
  rle.nCompression = 1;
  std::vector<uint8_t> runs = MakeBmpBytes(rle);
  runs.resize(14 + 40 + 256 * 4 + 8);
  PutLe(runs, 2, static_cast<uint32_t>(runs.size()), 4);
  PutLe(runs, 34, 9, 4);
  damaged.push_back({"8-bit run-length image size past the end", runs});
  for (auto& [name, bytes] : DamagedRunLengthBitmaps()) damaged.push_back({name, bytes});
  damaged.push_back({"empty", {}});
  return damaged;
}
