#include "game/stage/msg_text.h"

#include "foundation/text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct cMsgTag {
  char cKind = 0;  // 'C' or 'S'
  int nNumber = 0;
  int nMinDigits = 0;
  int bZeros = 0;
  int bPlus = 0;
  size_t nEnd = 0;  // first byte after the tag
};

// Reads a tag at text[at] == '#'; false when it names no variable number.
bool ReadTag(const std::string& text, size_t at, cMsgTag& tag) {
  size_t i = at + 1;
  if (i >= text.size()) return false;
  const char k = text[i];
  if (k == 'C' || k == 'c') tag.cKind = 'C';
  else if (k == 'S' || k == 's') tag.cKind = 'S';
  else return false;
  ++i;
  if (i >= text.size() || !IsDigit(text[i])) return false;
  // Digits past the largest number only make it larger: it stays out of range.
  int n = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i)
    if (n <= kMsgVariableMax) n = n * 10 + (text[i] - '0');
  tag.nNumber = n;
  if (i < text.size() && text[i] == '_') {
    for (++i; i < text.size(); ++i) {
      const char c = text[i];
      if (IsDigit(c)) tag.nMinDigits = c - '0';
      else if (c == 'z' || c == 'Z') tag.bZeros = 1;
      else if (c == 'p' || c == 'P') tag.bPlus = 1;
      else break;
    }
  }
  if (i < text.size() && text[i] == '.') ++i;
  tag.nEnd = i;
  return true;
}

}  // namespace

void ExpandMsgVariables(std::string& text, MsgVariableFn lookup) {
  size_t i = 0;
  while (i < text.size()) {
    if (IsDoubleByteAt(text.c_str() + i)) {
      i += 2;
      continue;
    }
    if (text[i] != '#') {
      ++i;
      continue;
    }
    cMsgTag tag;
    int32_t value = 0;
    if (!ReadTag(text, i, tag) || tag.nNumber < 1 || tag.nNumber > kMsgVariableMax || !lookup ||
        !lookup(tag.cKind, tag.nNumber, &value)) {
      ++i;
      continue;
    }
    std::string shown;
    FormatNumber(&shown, value, tag.nMinDigits, tag.bZeros, tag.bPlus);
    text.replace(i, tag.nEnd - i, shown);
    i += shown.size();
  }
}
