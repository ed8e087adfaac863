/*
 * Turns the text of a numeric edit into numbers and back, without a window. Typed text is first
 * reduced by FilterNumberText, then read by ReadWholeNumber or ReadDecimalNumber. Whole numbers
 * are held in 64 bits, wide enough to compare them with the limits of every whole type in the
 * table. Decimals are rounded by way of their fixed-point text.
 */
#include "editor/toolkit/edit_value.h"

#include <cstdlib>
#include <cstring>

#include "foundation/str.h"
#include "foundation/text.h"

namespace {
struct TypeLimits {
  int64_t nMax;
  int64_t nMin;
};
// Indexed by the type codes 0 to 5, maximum before minimum; the order must follow GetTypeCode.
const TypeLimits kTypeLimits[] = {
    {127, -128}, {255, 0}, {32767, -32768}, {65535, 0}, {2147483647, -2147483647LL - 1}, {4294967295LL, 0},
};

// Full-width characters of a number (Shift-JIS) and what they stand for.
struct FullWidthChar {
  unsigned char nLead, nTrail;
  char cHalf;
};
const FullWidthChar kFullWidthChars[] = {
    {0x82, 0x4F, '0'}, {0x82, 0x50, '1'}, {0x82, 0x51, '2'}, {0x82, 0x52, '3'}, {0x82, 0x53, '4'},
    {0x82, 0x54, '5'}, {0x82, 0x55, '6'}, {0x82, 0x56, '7'}, {0x82, 0x57, '8'}, {0x82, 0x58, '9'},
    {0x81, 0x7C, '-'}, {0x81, 0x44, '.'},
};

// Far beyond every type's limits; digits past it change nothing.
constexpr int64_t kWholeSaturation = 1000000000000000000LL;
}  // namespace

int64_t GetTypeMaxOfCode(int code) { return code >= 0 && code <= 5 ? kTypeLimits[code].nMax : -1; }

int64_t GetTypeMinOfCode(int code) { return code >= 0 && code <= 5 ? kTypeLimits[code].nMin : -1; }

int GetDecimalsOf(double step) {
  if (step < 0) step = -step;
  // Ten decimals in fixed point: the decimals are those before the trailing zeros.
  std::string text = FormatString("%.10f", step);
  int zeros = 0;
  // 0.25 prints as 0.2500000000: eight trailing zeros, so 2 decimals. For 1.0 the count stops at
  // ten, at the point.
  for (size_t i = text.size(); i > 0 && zeros < 10 && text[i - 1] == '0'; --i) ++zeros;
  return 10 - zeros;
}

int IsNumberEditChar(unsigned code) {
  return (code >= 1 && code <= 39) || code == '-' || code == '.' || (code >= '0' && code <= '9') ? 1 : 0;
}

std::string FilterNumberText(const char* text) {
  std::string out;
  if (!text) return out;
  for (const char* p = text; *p;) {
    if (IsDoubleByteAt(p)) {
      p += 2;
      continue;
    }
    char c = *p++;
    // A minus counts only while nothing has been kept, so dropped characters before it do not
    // matter.
    if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && out.empty())) out += c;
  }
  return out;
}

int64_t ReadWholeNumber(const char* text) {
  if (!text) return 0;
  int negative = *text == '-' ? 1 : 0;
  if (negative) ++text;
  int64_t n = 0;
  // The test comes before the multiplication: up to 10^17 the next step gives at most 10^18 + 9,
  // which fits 64 bits. Anything larger becomes 10^18 and stays there for all further digits.
  for (; *text >= '0' && *text <= '9'; ++text)
    n = n > kWholeSaturation / 10 ? kWholeSaturation : n * 10 + (*text - '0');
  return negative ? -n : n;
}

double ReadDecimalNumber(const char* text) { return text ? strtod(text, nullptr) : 0.0; }

std::string FormatDecimals(double value, int decimals) { return FormatString("%.*f", decimals, value); }

double RoundToDecimals(double value, int decimals) {
  // The sum turns -0 into 0, which reads as "0.0" instead of "-0.0".
  return strtod(FormatDecimals(value, decimals).c_str(), nullptr) + 0.0;
}

std::string FullWidthNumberChars(const char* sjis) {
  std::string out;
  if (!sjis) return out;
  for (const char* p = sjis; *p;) {
    if (!IsDoubleByteAt(p)) {
      ++p;
      continue;
    }
    // Both bytes must match an entry; a double-byte character without one adds nothing.
    for (const FullWidthChar& f : kFullWidthChars)
      if (static_cast<unsigned char>(p[0]) == f.nLead && static_cast<unsigned char>(p[1]) == f.nTrail) out += f.cHalf;
    p += 2;
  }
  return out;
}
