#pragma once
// Shift-JIS text measures and number texts shared by every text layout of both
// programs (code page 932).
#include <string>

// Lead bytes 0x81-0x9F and 0xE0-0xFC, trail bytes 0x40-0x7E and 0x80-0xFC.
int IsLeadByte(unsigned char c);
int IsTrailByte(unsigned char c);
// 1 when p[0] and p[1] form a double-byte character. Never reads past a
// terminator at p[0].
int IsDoubleByteAt(const char* p);

// Characters for layout: a double-byte pair counts 1, a line feed 0, any other
// byte 1 (a lead byte without its trail byte too).
int CountChars(const char* text);

// Decimal digits of the magnitude, 1 to 10 (the sign does not count).
int CountDigits(int value);

// Text of value with at least `width` digits; leading zeros become blanks unless
// zeroPad; a minus sign (or a plus sign for plusSign and value >= 0) goes in
// front of the whole text.
void FormatNumber(std::string* out, int value, int width, int zeroPad, int plusSign);

// The longest prefix of text[0, maxBytes) that does not end inside a
// double-byte pair.
size_t CutAtCharBoundary(const std::string& text, size_t maxBytes);

// `text` into the `size` bytes at `dst` with its terminator, cut where it no
// longer fits at a character's start. Allocates nothing: for the reasons a
// thread keeps in plain bytes (they outlive the thread's objects).
void CopyTextCut(char* dst, size_t size, const char* text);
