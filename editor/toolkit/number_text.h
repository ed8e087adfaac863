#pragma once
// Number texts of the list rows and the one-line summaries, and the stepping
// of an entry number through a range.
#include <cstdint>
#include <string>

// Decimal digits of a count taken as unsigned, 1 to 10.
int CountDigitsUnsigned(uint32_t n);

// The row number of a list: at least `width` digits, leading zeros kept.
void FormatRowNumber(std::string* text, int value, int width);

// A 16-bit value with at least `width` digits, leading zeros kept; a minus
// sign in front of negative values.
void FormatIntZeroPad(std::string* text, int16_t value, int width);

// *value += delta; below low it wraps to high, above high to low. The new value.
int AddWrap(int* value, int delta, int low, int high);
