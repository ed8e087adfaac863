#pragma once
// The bitmap conversion tool's rules: a 256-colour BMP file gets the
// project's colour table, each pixel the nearest usable colour number of
// the conversion palette, with the input's transparent colour and one line
// colour handled apart. Portable; the dialog (bitmap_tool_win.h) reads its
// settings and lists the files.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class cEditConfig;

struct BITMAPCONVERTSETTINGS {
  int bUseTrans = 1;
  int nTransIndex = 0;
  int bReplaceLine = 0;
  int nLineFrom = 1;
  int nLineTo = 15;
};
BITMAPCONVERTSETTINGS ConvertSettingsOf(const cEditConfig& config);

enum eConvertResult {
  CONVERT_OK = 0,
  CONVERT_UNREADABLE = 1,  // no BMP, or of an absurd size
  CONVERT_NOT_256 = 2,     // a BMP of another depth than 8 bits
  CONVERT_COMPRESSED = 3,  // an 8-bit BMP with compressed rows
  CONVERT_DAMAGED = 4,     // a BMP whose header promises more than the file holds
};

// The colour numbers a converted picture may use: the game reserves 0 for
// transparency, 1-15 for the line colours and 208-255 for its own.
constexpr int kFirstUsableColour = 16, kLastUsableColour = 207;
// The usable colour number of the conversion palette nearest to a colour
// (blue, green, red).
uint8_t NearestUsableColour(const uint8_t (*conversion)[4], const uint8_t* bgr);
// The converted picture's colour table: the conversion palette, with the
// line colours 10-15 and the entries 208-239 of the drawing palette.
void MakeConvertColourTable(uint8_t (*out)[4], const uint8_t (*conversion)[4], const uint8_t (*drawing)[4]);

// The converted file's bytes from the input file's: the headers, the colour
// table of 256 entries, and every row (padding as it was) in the input's
// order. A file laid out plainly (a 40-byte header, 256 colours, the rows at
// once after them) keeps its headers byte for byte; any other readable
// layout is written that way.
int ConvertBitmapImage(const uint8_t* data, size_t size, const BITMAPCONVERTSETTINGS& settings,
                       const uint8_t (*conversion)[4], const uint8_t (*drawing)[4], std::vector<uint8_t>* out);

// One file: read, converted and written beside the output, which it replaces
// only when complete (an input converted over itself stays whole on a
// failure). 1 on success; 0 after an error box naming the file.
int ConvertBitmap(const char* outputPath, const char* inputPath, const BITMAPCONVERTSETTINGS& settings,
                  const uint8_t (*conversion)[4], const uint8_t (*drawing)[4]);

// The files in turn, each into the folder or over itself (ConvertOutputPath):
// one that fails shows its box and the next follows. Then `beforeEnd` (may be
// empty) and the run's last box, owned by `owner`: "変換完了！" when every file
// was converted, else how many were not. The number converted.
int ConvertBitmapFiles(void* owner, const std::vector<std::string>& inputs, const char* folder, int overwrite,
                       const BITMAPCONVERTSETTINGS& settings, const uint8_t (*conversion)[4],
                       const uint8_t (*drawing)[4], const std::function<void()>& beforeEnd = nullptr);

// Where an input goes: over itself, or into the folder under its own name.
std::string ConvertOutputPath(const char* inputPath, const char* folder, int overwrite);
// 1 for a name ending in ".bmp", in any letter case.
int IsBitmapFileName(const char* path);
