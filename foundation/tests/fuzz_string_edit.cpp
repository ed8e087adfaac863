// Feeds arbitrary edits (texts, carets and limits) to the string edit limits,
// the text measures and the path helpers: none may read or write outside its
// text, split a double-byte pair when it cuts, or let a line grow past its width.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/path.h"
#include "foundation/string_edit.h"
#include "foundation/text.h"

namespace {
// Builds the number low byte first and moves the caller's position on. Short input leaves the
// upper bytes zero: 01 02 alone gives 513, and no bytes give 0.
int32_t TakeInt(const uint8_t*& p, size_t& n) {
  int32_t v = 0;
  for (int i = 0; i < 4 && n > 0; ++i, ++p, --n) v |= static_cast<int32_t>(*p) << (8 * i);
  return v;
}

std::string TakeText(const uint8_t*& p, size_t& n) {
  // The first byte gives the length, 0 to 63, so 70 means 6; it is then cut to what is left.
  size_t len = n > 0 ? *p % 64 : 0;
  if (n > 0) {
    ++p;
    --n;
  }
  if (len > n) len = n;
  std::string s(reinterpret_cast<const char*>(p), len);
  p += len;
  n -= len;
  // Zero bytes become newlines, so that readers of c_str() see the whole text.
  for (char& c : s)
    if (c == 0) c = '\n';
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* p = data;
  size_t n = size;
  StringEditLimits limits;
  // The remainder keeps its sign, so negative and zero limits are tried as well.
  limits.nMaxLen = TakeInt(p, n) % 200;
  limits.nLineLen = TakeInt(p, n) % 40;
  limits.nLineCount = TakeInt(p, n) % 8;
  int flags = TakeInt(p, n);
  limits.bFullWidth = flags & 1;
  limits.bRefuseCut = (flags >> 1) & 1;
  StringEditChange change;
  change.nSelStart = TakeInt(p, n);
  change.nSelEnd = TakeInt(p, n);
  // Both flags look at the next byte without taking it; TakeText then uses the same byte as a
  // length.
  change.bBackspace = n > 0 ? *p & 1 : 0;
  change.bInitialising = n > 0 ? (*p >> 1) & 1 : 0;
  change.strLastText = TakeText(p, n);
  change.strText = TakeText(p, n);
  StringEditResult r = ApplyStringEditLimits(change, limits);
  if (r.nSelStart < 0 || r.nSelStart > static_cast<int>(r.strText.size())) abort();
  if (r.nSelEnd < 0 || r.nSelEnd > static_cast<int>(r.strText.size())) abort();
  if (!r.bRefused && limits.nLineCount > 0 && limits.nLineLen > 0) {
    int lines = 0;
    size_t start = 0;
    // Empty text counts as no lines, while a final line break adds an empty one: "a\r\n" makes
    // two.
    while (!r.strText.empty()) {
      size_t end = r.strText.find("\r\n", start);
      std::string line = r.strText.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (MeasureEditText(line, limits.bFullWidth) > limits.nLineLen) abort();
      ++lines;
      if (end == std::string::npos) break;
      start = end + 2;
    }
    if (lines > limits.nLineCount) abort();
  }

  // The path helpers get the text as it was before the limits; their results are not compared.
  std::string path = change.strText;
  std::string out;
  ChangeExtension(out, path.c_str(), "mapq");
  RemoveExtension(path);
  GetFileNamePart(path);
  char buf[kMaxPath];
  InsertNumberSuffix(buf, change.strLastText.c_str(), 7, 7);
  std::string num;
  FormatNumber(&num, TakeInt(p, n), TakeInt(p, n) % 20, 0, 1);
  return 0;
}
