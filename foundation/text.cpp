/*
 * Walks Shift-JIS text a character at a time and formats numbers. Counting and both cutting
 * functions step through IsDoubleByteAt from the start of the text, because a trail byte can look
 * like a lead byte or an ASCII letter when seen alone.
 */
#include "foundation/text.h"

#include <cstdint>
#include <cstring>

int IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 1 : 0; }

int IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC) ? 1 : 0; }

int IsDoubleByteAt(const char* p) {
  // p[1] is read only after a lead byte, which is never zero, so at worst it is the terminator,
  // and that is no trail byte.
  if (!p || !IsLeadByte(static_cast<unsigned char>(p[0]))) return 0;
  return IsTrailByte(static_cast<unsigned char>(p[1]));
}

int CountChars(const char* text) {
  if (!text) return 0;
  int n = 0;
  for (const char* p = text; *p; ++p) {
    if (IsDoubleByteAt(p)) {
      ++p;
      ++n;
      continue;
    }
    if (*p != '\n') ++n;
  }
  return n;
}

namespace {
// The magnitude as unsigned, so that INT_MIN has one too.
uint32_t Magnitude(int value) {
  // Subtracting in unsigned arithmetic avoids overflow: INT_MIN gives 2147483648.
  return value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}
}  // namespace

int CountDigits(int value) {
  uint32_t m = Magnitude(value);
  int digits = 1;
  while (m >= 10) {
    m /= 10;
    ++digits;
  }
  return digits;
}

// The sign comes on top of the width: -7 at width 3 becomes "007", then "  7", then "-  7", or
// "-007" with zeroPad.
void FormatNumber(std::string* out, int value, int width, int zeroPad, int plusSign) {
  if (!out) return;
  int digits = CountDigits(value);
  if (width <= 0 || width < digits) width = digits;
  std::string text(static_cast<size_t>(width), '0');
  uint32_t m = Magnitude(value);
  for (int i = width - 1; i >= 0; --i) {
    text[static_cast<size_t>(i)] = static_cast<char>('0' + m % 10);
    m /= 10;
  }
  if (!zeroPad) {
    // Stops before the last digit, so 0 still shows as a digit.
    for (size_t i = 0; i + 1 < text.size() && text[i] == '0'; ++i) text[i] = ' ';
  }
  if (value < 0)
    text.insert(text.begin(), '-');
  else if (plusSign)
    text.insert(text.begin(), '+');
  *out = text;
}

size_t CutAtCharBoundary(const std::string& text, size_t maxBytes) {
  size_t i = 0;
  while (i < text.size()) {
    size_t step = IsDoubleByteAt(text.c_str() + i) ? 2 : 1;
    if (i + step > maxBytes) break;
    i += step;
  }
  return i;
}

void CopyTextCut(char* dst, size_t size, const char* text) {
  if (!dst || size == 0) return;
  size_t i = 0;
  while (text && text[i]) {
    const size_t step = IsDoubleByteAt(text + i) ? 2 : 1;
    // Equality stops too, leaving room for the terminator: two pairs into 4 bytes copy only the
    // first.
    if (i + step >= size) break;
    i += step;
  }
  if (i) memcpy(dst, text, i);
  dst[i] = '\0';
}
