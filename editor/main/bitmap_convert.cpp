#include "editor/main/bitmap_convert.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "datamodel/edit_config.h"
#include "editor/toolkit/bmp_image.h"
#include "foundation/bitmap_file.h"
#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/record.h"
#include "foundation/safe_save.h"
#include "foundation/str.h"

namespace {
constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
constexpr size_t kHeaders = kFileHeader + kInfoHeader;
constexpr size_t kTableBytes = 256 * 4;
constexpr uint32_t kPlainPixelOffset = kHeaders + kTableBytes;

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint8_t ColourNumber(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The number each colour number of the input becomes.
void BuildColourMap(uint8_t map[256], const uint8_t (*input)[4], const BITMAPCONVERTSETTINGS& s,
                    const uint8_t (*conversion)[4]) {
  const int trans = ColourNumber(s.nTransIndex), from = ColourNumber(s.nLineFrom);
  for (int p = 0; p < 256; ++p) {
    // Transparency first: a colour that is both stays transparent.
    if (s.bUseTrans && p == trans)
      map[p] = 0;
    else if (s.bReplaceLine && p == from)
      map[p] = ColourNumber(s.nLineTo);
    else
      map[p] = NearestUsableColour(conversion, input[p]);
  }
}

// The headers of the output: the input's own when it is laid out plainly,
// else the same fields in the plain layout.
void WriteHeaders(uint8_t* out, const uint8_t* data, const BITMAPFILELAYOUT& l, uint32_t rawColours) {
  memcpy(out, data, kHeaders);
  const bool plain = l.nInfoSize == kInfoHeader && (rawColours == 0 || rawColours == 256) && l.nPixelOffset == kPlainPixelOffset;
  if (plain) return;
  PutLe32(out + 2, static_cast<uint32_t>(kPlainPixelOffset + l.nPixelBytes));
  PutLe32(out + 10, kPlainPixelOffset);
  PutLe32(out + kFileHeader, kInfoHeader);
  PutLe32(out + kFileHeader + 32, 0);  // all 256 colours
  PutLe32(out + kFileHeader + 36, 0);
}

// How the conversion judges a picture that an earlier conversion left at the
// temporary path: read to its end and held against its own header, as every
// picture loader holds a bitmap (no loader can tell right pixels from wrong
// ones). One that holds every row its header promises is whole; one cut
// short, or no bitmap at all, holds no picture.
int ConvertedPictureCheck(const char* path) {
  const cReadFile fp = OpenReadFile(path);
  if (!fp) return LoadOpenFailure(path);
  std::vector<uint8_t> data;
  std::vector<uint8_t> buf(1 << 16);
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), fp.get())) > 0;)
    data.insert(data.end(), buf.data(), buf.data() + n);
  if (ferror(fp.get())) return LOAD_FAILED;
  const int check = CheckBitmapBytes(data.data(), data.size(), static_cast<int64_t>(data.size()), nullptr);
  return check == BITMAPFILE_OK ? LOAD_WHOLE : LOAD_DAMAGED;
}

}  // namespace

BITMAPCONVERTSETTINGS ConvertSettingsOf(const cEditConfig& config) {
  BITMAPCONVERTSETTINGS s;
  s.bUseTrans = config.m_ConvUseTrans;
  s.nTransIndex = config.m_ConvTransIndex;
  s.bReplaceLine = config.m_ConvReplaceLine;
  s.nLineFrom = config.m_ConvLineFrom;
  s.nLineTo = config.m_ConvLineTo;
  return s;
}

uint8_t NearestUsableColour(const uint8_t (*conversion)[4], const uint8_t* bgr) {
  return static_cast<uint8_t>(NearestColourIndex(conversion, bgr, kFirstUsableColour, kLastUsableColour, -1));
}

void MakeConvertColourTable(uint8_t (*out)[4], const uint8_t (*conversion)[4], const uint8_t (*drawing)[4]) {
  for (int i = 0; i < 256; ++i) {
    const bool fromDrawing = (i >= 10 && i <= 15) || (i >= 208 && i <= 239);
    memcpy(out[i], fromDrawing ? drawing[i] : conversion[i], 4);
  }
}

int ConvertBitmapImage(const uint8_t* data, size_t size, const BITMAPCONVERTSETTINGS& settings,
                       const uint8_t (*conversion)[4], const uint8_t (*drawing)[4], std::vector<uint8_t>* out) {
  if (!out) return CONVERT_UNREADABLE;
  BITMAPFILELAYOUT l;
  const int check = CheckBitmapBytes(data, size, static_cast<int64_t>(size), &l);
  if (check == BITMAPFILE_DAMAGED) return CONVERT_DAMAGED;
  if (!data || size < kHeaders || data[0] != 'B' || data[1] != 'M') return CONVERT_UNREADABLE;
  const uint32_t info = Le32(data + kFileHeader);
  if (info < kInfoHeader || info > size - kFileHeader) return CONVERT_UNREADABLE;
  if ((data[kFileHeader + 14] | data[kFileHeader + 15] << 8) != 8) return CONVERT_NOT_256;
  if (Le32(data + kFileHeader + 16) != 0) return CONVERT_COMPRESSED;
  // Every row in the file, and sides the editor's layer shows.
  if (check != BITMAPFILE_OK || l.nWidth > kMaxBmpSide || l.nHeight > kMaxBmpSide) return CONVERT_UNREADABLE;
  const uint32_t rawColours = Le32(data + kFileHeader + 32);
  if (rawColours > 256) return CONVERT_UNREADABLE;
  if (l.nColourOffset + 4 * l.nColourCount > l.nPixelOffset) return CONVERT_UNREADABLE;

  // A shorter table leaves the colours it does not hold black.
  uint8_t input[256][4] = {};
  memcpy(input, data + l.nColourOffset, static_cast<size_t>(4 * l.nColourCount));
  uint8_t map[256];
  BuildColourMap(map, input, settings, conversion);

  const size_t rows = static_cast<size_t>(l.nPixelBytes);
  out->assign(kPlainPixelOffset + rows, 0);
  uint8_t* o = out->data();
  WriteHeaders(o, data, l, rawColours);
  MakeConvertColourTable(reinterpret_cast<uint8_t(*)[4]>(o + kHeaders), conversion, drawing);
  for (int i = 208; i <= 239; ++i)
    WriteLogF("m_Pal[%d] = (%d,%d,%d)", i, drawing[i][2], drawing[i][1], drawing[i][0]);
  // The rows in the order the file stores them; the padding stays.
  uint8_t* pixels = o + kPlainPixelOffset;
  memcpy(pixels, data + l.nPixelOffset, rows);
  for (int y = 0; y < l.nHeight; ++y) {
    uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(l.nRowBytes);
    for (int x = 0; x < l.nWidth; ++x) row[x] = map[row[x]];
  }
  return CONVERT_OK;
}

int ConvertBitmap(const char* outputPath, const char* inputPath, const BITMAPCONVERTSETTINGS& settings,
                  const uint8_t (*conversion)[4], const uint8_t (*drawing)[4]) {
  std::vector<uint8_t> input, output;
  if (!ReadFileBytes(inputPath, &input)) {
    ErrorBoxF("%s のロードに失敗！", inputPath);
    return 0;
  }
  switch (ConvertBitmapImage(input.data(), input.size(), settings, conversion, drawing, &output)) {
    case CONVERT_OK:
      break;
    case CONVERT_NOT_256:
      ErrorBoxF("%s は256色ではありません！", inputPath);
      return 0;
    case CONVERT_DAMAGED:
      ErrorBoxF(kDamagedFileGameText, inputPath);
      return 0;
    case CONVERT_COMPRESSED:
      ErrorBoxF("%s は圧縮されています！\n圧縮しない256色のビットマップで保存し直して下さい。", inputPath);
      return 0;
    default:
      ErrorBoxF("%s のロードに失敗！", inputPath);
      return 0;
  }
  // Often written over the author's own picture: beside it, on the disk, and
  // only then in its place; a picture that would not change is not written.
  const auto write = [&output](FILE* fp) { return fwrite(output.data(), 1, output.size(), fp) == output.size() ? 1 : 0; };
  if (SaveFileSafely(outputPath, ConvertedPictureCheck, write)) return 1;
  if (SaveFailedToOpen())
    ErrorBoxF("%s のオープンに失敗！\n%s", outputPath, SaveFailureReason());
  else
    ErrorBox(SaveFailureText(outputPath).c_str());
  return 0;
}

int ConvertBitmapFiles(void* owner, const std::vector<std::string>& inputs, const char* folder, int overwrite,
                       const BITMAPCONVERTSETTINGS& settings, const uint8_t (*conversion)[4],
                       const uint8_t (*drawing)[4], const std::function<void()>& beforeEnd) {
  int converted = 0;
  for (const std::string& input : inputs)
    converted += ConvertBitmap(ConvertOutputPath(input.c_str(), folder, overwrite).c_str(), input.c_str(), settings,
                               conversion, drawing);
  if (beforeEnd) beforeEnd();
  const int failed = static_cast<int>(inputs.size()) - converted;
  // A run that wrote nothing must not end on "done": the author reads the
  // last box of the run first.
  if (failed == 0) {
    MessageBoxOwned(owner, "変換完了！", "変換完了", 0);
  } else {
    const std::string text =
        FormatString("%d 個のファイルのうち %d 個を変換できませんでした！", static_cast<int>(inputs.size()), failed);
    MessageBoxOwned(owner, text.c_str(), "エラー", 0);
  }
  return converted;
}

std::string ConvertOutputPath(const char* inputPath, const char* folder, int overwrite) {
  std::string name = inputPath ? inputPath : "";
  if (overwrite) return name;
  GetFileNamePart(name);
  return std::string(folder ? folder : "") + "\\" + name;
}

int IsBitmapFileName(const char* path) {
  std::string extension;
  if (!path || !GetExtension(extension, path)) return 0;
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return extension == "bmp" ? 1 : 0;
}
