/*
 * Formats numbers through FormatNumber, counts decimal digits and steps a value round a range.
 */
#include "editor/toolkit/number_text.h"

#include "foundation/text.h"

int CountDigitsUnsigned(uint32_t n) {
  // Zero never enters the loop, yet has one digit.
  int digits = 1;
  while (n /= 10) ++digits;
  return digits;
}

void FormatRowNumber(std::string* text, int value, int width) { FormatNumber(text, value, width, 1, 0); }

void FormatIntZeroPad(std::string* text, int16_t value, int width) { FormatNumber(text, value, width, 1, 0); }

int AddWrap(int* value, int delta, int low, int high) {
  if (!value) return 0;
  *value += delta;
  // The overshoot is dropped: in 0 to 9, 8 plus 5 gives 0, not 3.
  if (*value < low)
    *value = high;
  else if (*value > high)
    *value = low;
  return *value;
}
