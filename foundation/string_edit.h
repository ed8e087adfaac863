#pragma once
// The limits of a string edit bound to a text: total length, line width and
// line count. An edit's text arrives here after every change; the answer is the
// text to show (wrapped, or the last accepted text when the change is refused)
// and where the caret goes. Lines are separated by CR LF. Widths count
// characters in full-width mode (a double-byte character 1, a line feed 0),
// bytes otherwise. No cut ever splits a double-byte pair.
#include <string>

struct StringEditLimits {
  int nMaxLen = 0;    // L: characters including the terminator
  int nLineLen = 0;   // W: characters per line; 0 or less: no width limit
  int nLineCount = 0; // N: lines; 0 or less: no line limit
  int bFullWidth = 0; // F
  // A user's change whose text the reading limit would cut is refused
  // instead: set where L is only the edit's default, not the record's.
  int bRefuseCut = 0;
};

// What an edit applies for the limits its descriptor gives. A limit given
// as 0 takes the edit's default (L 4096, W 1024, N 32); with a text of the
// program's, each defaulted limit is raised as far as that text needs, so
// that showing a record never cuts, wraps or drops what it holds. A
// defaulted L refuses what the author adds beyond it rather than cut it.
StringEditLimits EffectiveEditLimits(const StringEditLimits& given);
StringEditLimits EffectiveEditLimits(const StringEditLimits& given, const std::string& text);

struct StringEditChange {
  std::string strText;      // as the edit holds it now
  int nSelStart = 0;        // byte offsets
  int nSelEnd = 0;
  std::string strLastText;  // the last accepted text
  int bInitialising = 0;    // the first call, when the edit is attached
  int bBackspace = 0;       // Backspace is held
};

struct StringEditResult {
  std::string strText;
  int nSelStart = 0;
  int nSelEnd = 0;
  int bRefused = 0;
};

// What reading the edit yields: at most L - 1 bytes, or 2L - 2 bytes in
// full-width mode, cut on a character boundary.
std::string LimitEditText(const std::string& text, const StringEditLimits& limits);

// Width of a text by the limits' measure.
int MeasureEditText(const std::string& text, int fullWidth);

StringEditResult ApplyStringEditLimits(const StringEditChange& change, const StringEditLimits& limits);
