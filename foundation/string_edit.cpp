#include "foundation/string_edit.h"

#include "foundation/text.h"

namespace {

int CountLines(const std::string& text) {
  if (text.empty()) return 0;
  int n = 1;
  for (char c : text) n += c == '\n';
  return n;
}

// Byte length of the longest prefix of text[from, to) that measures at most
// `width`.
size_t PrefixOfWidth(const std::string& text, size_t from, size_t to, int width, int fullWidth) {
  size_t i = from;
  int w = 0;
  while (i < to) {
    size_t step = IsDoubleByteAt(text.c_str() + i) && i + 1 < to ? 2 : 1;
    int cw = fullWidth ? (text[i] == '\n' ? 0 : 1) : static_cast<int>(step);
    if (w + cw > width) break;
    w += cw;
    i += step;
  }
  return i - from;
}

void ShiftCaret(int& caret, size_t at, int by) {
  if (caret >= static_cast<int>(at)) caret += by;
}

// Moves what lies beyond W in each of the first N lines to the start of the
// next line.
void WrapLines(std::string& text, int& selStart, int& selEnd, const StringEditLimits& limits) {
  if (limits.nLineLen <= 0) return;
  size_t lineStart = 0;
  for (int line = 0; line < limits.nLineCount && lineStart <= text.size(); ++line) {
    size_t lineEnd = text.find("\r\n", lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    std::string part = text.substr(lineStart, lineEnd - lineStart);
    if (MeasureEditText(part, limits.bFullWidth) > limits.nLineLen) {
      size_t keep = lineStart + PrefixOfWidth(text, lineStart, lineEnd, limits.nLineLen, limits.bFullWidth);
      text.insert(keep, "\r\n");
      ShiftCaret(selStart, keep, 2);
      ShiftCaret(selEnd, keep, 2);
      size_t brk = lineEnd + 2;  // the break after the moved characters
      if (brk < text.size() && text.compare(brk, 2, "\r\n") == 0) {
        text.erase(brk, 2);
        if (selStart > static_cast<int>(brk)) selStart -= 2;
        if (selEnd > static_cast<int>(brk)) selEnd -= 2;
      }
      lineStart = keep + 2;
      continue;
    }
    if (lineEnd >= text.size()) break;
    lineStart = lineEnd + 2;
  }
}

void SettleCaret(const std::string& text, int& caret) {
  if (caret < 0) caret = 0;
  if (caret > static_cast<int>(text.size())) caret = static_cast<int>(text.size());
  size_t c = static_cast<size_t>(caret);
  if (c > 0 && c < text.size() && text[c - 1] == '\r' && text[c] == '\n') ++caret;
}

StringEditResult Refuse(const StringEditChange& change) {
  StringEditResult r;
  r.strText = change.strLastText;
  r.nSelStart = change.nSelStart;
  r.nSelEnd = change.nSelEnd;
  r.bRefused = 1;
  SettleCaret(r.strText, r.nSelStart);
  SettleCaret(r.strText, r.nSelEnd);
  return r;
}

// Backspace at the start of a line joins it to the line before; a line that
// is already (nearly) full would only be wrapped back, so the join is refused.
bool RefusesBackspaceJoin(const StringEditChange& change, const StringEditLimits& limits) {
  if (!change.bBackspace || change.nSelStart != change.nSelEnd) return false;
  if (change.strText.size() + 2 != change.strLastText.size()) return false;
  if (CountLines(change.strText) >= CountLines(change.strLastText)) return false;
  size_t caret = static_cast<size_t>(change.nSelStart);
  if (caret > change.strLastText.size()) caret = change.strLastText.size();
  // The previous line is measured from the CR that ends the line before it,
  // the break included; the first line from the start of the text.
  size_t from = caret == 0 ? std::string::npos : change.strLastText.rfind('\r', caret - 1);
  if (from == std::string::npos) from = 0;
  std::string line = change.strLastText.substr(from, caret - from);
  return limits.nLineLen > 0 && MeasureEditText(line, limits.bFullWidth) >= limits.nLineLen;
}

}  // namespace

StringEditLimits EffectiveEditLimits(const StringEditLimits& given) {
  StringEditLimits l = given;
  l.nMaxLen = given.nMaxLen ? given.nMaxLen : 4096;
  l.nLineLen = given.nLineLen ? given.nLineLen : 1024;
  l.nLineCount = given.nLineCount ? given.nLineCount : 32;
  l.bRefuseCut = given.nMaxLen ? given.bRefuseCut : 1;
  return l;
}

StringEditLimits EffectiveEditLimits(const StringEditLimits& given, const std::string& text) {
  StringEditLimits l = EffectiveEditLimits(given);
  if (!given.nMaxLen) {
    // The reading limit is L - 1 bytes, or 2L - 2 in full-width mode.
    int need = given.bFullWidth ? static_cast<int>((text.size() + 1) / 2) + 1 : static_cast<int>(text.size()) + 1;
    if (need > l.nMaxLen) l.nMaxLen = need;
  }
  if (!given.nLineCount && CountLines(text) > l.nLineCount) l.nLineCount = CountLines(text);
  if (!given.nLineLen) {
    for (size_t start = 0; start <= text.size();) {
      size_t end = text.find("\r\n", start);
      if (end == std::string::npos) end = text.size();
      int width = MeasureEditText(text.substr(start, end - start), given.bFullWidth);
      if (width > l.nLineLen) l.nLineLen = width;
      start = end + 2;
    }
  }
  return l;
}

int MeasureEditText(const std::string& text, int fullWidth) {
  return fullWidth ? CountChars(text.c_str()) : static_cast<int>(text.size());
}

std::string LimitEditText(const std::string& text, const StringEditLimits& limits) {
  if (limits.nMaxLen <= 0) return text;
  size_t bytes = limits.bFullWidth ? 2 * static_cast<size_t>(limits.nMaxLen) - 2
                                   : static_cast<size_t>(limits.nMaxLen) - 1;
  return text.substr(0, CutAtCharBoundary(text, bytes));
}

namespace {
StringEditResult ApplyToReadText(const StringEditChange& change, const StringEditLimits& limits);

// In full-width mode a user's text whose reading limit falls inside a pair
// does not fit: the cut-off character still counts, and the change is refused
// rather than losing the character silently.
bool SplitCharDoesNotFit(const StringEditChange& change, const StringEditLimits& limits) {
  if (!limits.bFullWidth || change.bInitialising || limits.nMaxLen <= 0) return false;
  size_t budget = 2 * static_cast<size_t>(limits.nMaxLen) - 2;
  if (change.strText.size() <= budget || CutAtCharBoundary(change.strText, budget) == budget) return false;
  StringEditChange probe = change;
  probe.strText = change.strText.substr(0, budget);
  return ApplyToReadText(probe, limits).bRefused != 0;
}
}  // namespace

StringEditResult ApplyStringEditLimits(const StringEditChange& change, const StringEditLimits& limits) {
  if (SplitCharDoesNotFit(change, limits)) return Refuse(change);
  StringEditChange read = change;
  read.strText = LimitEditText(change.strText, limits);
  // Nothing the author typed or pasted is lost from the end unseen.
  if (limits.bRefuseCut && !change.bInitialising && read.strText.size() != change.strText.size()) return Refuse(change);
  return ApplyToReadText(read, limits);
}

namespace {
// The change as the edit's reading limit left it.
StringEditResult ApplyToReadText(const StringEditChange& change, const StringEditLimits& limits) {
  StringEditResult r;
  r.strText = change.strText;
  r.nSelStart = change.nSelStart;
  r.nSelEnd = change.nSelEnd;
  // The edit's carets, whatever it reported, lie within the text from here on.
  SettleCaret(r.strText, r.nSelStart);
  SettleCaret(r.strText, r.nSelEnd);
  if (limits.nLineCount <= 0 && limits.nLineLen <= 0) {
    SettleCaret(r.strText, r.nSelStart);
    SettleCaret(r.strText, r.nSelEnd);
    return r;
  }
  if (RefusesBackspaceJoin(change, limits)) return Refuse(change);
  if (limits.nLineCount > 0) WrapLines(r.strText, r.nSelStart, r.nSelEnd, limits);
  if (limits.nLineCount > 0 && CountLines(r.strText) > limits.nLineCount) {
    if (!change.bInitialising) return Refuse(change);
    // A text set by the program keeps its first lines as wrapped; the rest
    // does not fit.
    size_t cut = 0;
    for (int line = 0; line < limits.nLineCount && cut != std::string::npos; ++line) {
      cut = r.strText.find("\r\n", cut);
      if (cut != std::string::npos && line + 1 < limits.nLineCount) cut += 2;
    }
    if (cut != std::string::npos) r.strText.resize(cut);
  }
  SettleCaret(r.strText, r.nSelStart);
  SettleCaret(r.strText, r.nSelEnd);
  return r;
}
}  // namespace
