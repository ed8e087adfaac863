#include <gtest/gtest.h>

#include <string>

#include "foundation/string_edit.h"

namespace {
// A ranking name: three characters, full width, one line (max 3).
StringEditLimits NameLimits() {
  StringEditLimits l;
  l.nMaxLen = 4;
  l.nLineLen = 3;
  l.nLineCount = 1;
  l.bFullWidth = 1;
  return l;
}

StringEditResult Type(const std::string& last, const std::string& now, int caret, const StringEditLimits& l) {
  StringEditChange c;
  c.strLastText = last;
  c.strText = now;
  c.nSelStart = c.nSelEnd = caret;
  return ApplyStringEditLimits(c, l);
}
}  // namespace

TEST(StringEditTest, FullWidthNameTakesThreeCharactersAndRefusesAFourth) {
  StringEditLimits l = NameLimits();
  struct Case {
    const char* last;
    const char* now;
    int refused;
    const char* shown;
  } cases[] = {
      {"", "あ", 0, "あ"},
      {"あい", "あいう", 0, "あいう"},
      {"あいう", "あいうえ", -1, "あいう"},  // the reading limit already drops it
      {"abc", "abcd", 1, "abc"},
      {"aあ", "aあb", 0, "aあb"},
      {"aあb", "aあbい", 1, "aあb"},
  };
  for (const Case& c : cases) {
    StringEditResult r = Type(c.last, c.now, static_cast<int>(std::string(c.now).size()), l);
    if (c.refused >= 0) {
      EXPECT_EQ(r.bRefused, c.refused) << c.now;
    }
    EXPECT_EQ(r.strText, c.shown) << c.now;
    EXPECT_LE(r.nSelStart, static_cast<int>(r.strText.size()));
  }
}

TEST(StringEditTest, ReadingLimitNeverSplitsAPair) {
  StringEditLimits l = NameLimits();  // 2L - 2 = 6 bytes
  EXPECT_EQ(LimitEditText("あいうえ", l), "あいう");
  EXPECT_EQ(LimitEditText("aあいう", l), "aあい");
  l.bFullWidth = 0;  // L - 1 = 3 bytes
  EXPECT_EQ(LimitEditText("aあい", l), "aあ");
  EXPECT_EQ(LimitEditText("abあ", l), "ab");
}

TEST(StringEditTest, MultiLineWrapsTheExcessAndRefusesAFourthLine) {
  StringEditLimits l;
  l.nMaxLen = 4096;
  l.nLineLen = 10;
  l.nLineCount = 3;
  // Typing the eleventh character of line 1 moves it to the start of line 2.
  StringEditResult r = Type("0123456789\r\nabc", "0123456789X\r\nabc", 11, l);
  EXPECT_EQ(r.bRefused, 0);
  EXPECT_EQ(r.strText, "0123456789\r\nXabc");
  EXPECT_EQ(r.nSelStart, 13);  // after the X
  // The last line full: a wrap would need a fourth line.
  r = Type("a\r\nb\r\n0123456789", "a\r\nb\r\n0123456789Z", 17, l);
  EXPECT_EQ(r.bRefused, 1);
  EXPECT_EQ(r.strText, "a\r\nb\r\n0123456789");
  EXPECT_EQ(r.nSelStart, 16);  // clamped to the end
  r = Type("a\r\nb\r\nc", "a\r\nb\r\nc\r\n", 9, l);
  EXPECT_EQ(r.bRefused, 1);
  // A cascade: the excess of line 1 pushes line 2 over its width as well.
  r = Type("0123456789\r\nabcdefghij", "0123456789X\r\nabcdefghij", 11, l);
  EXPECT_EQ(r.strText, "0123456789\r\nXabcdefghi\r\nj");
}

TEST(StringEditTest, WrapInFullWidthCutsOnCharacters) {
  StringEditLimits l;
  l.nMaxLen = 100;
  l.nLineLen = 2;
  l.nLineCount = 2;
  l.bFullWidth = 1;
  StringEditResult r = Type("あい", "あいう", 6, l);
  EXPECT_EQ(r.strText, "あい\r\nう");
  l.bFullWidth = 0;
  l.nLineLen = 3;
  r = Type("aあ", "aあい", 5, l);
  EXPECT_EQ(r.strText, "aあ\r\nい");
}

TEST(StringEditTest, BackspaceJoinOfAFullLineIsRefused) {
  StringEditLimits l;
  l.nMaxLen = 4096;
  l.nLineLen = 5;
  l.nLineCount = 3;
  StringEditChange c;
  c.bBackspace = 1;
  c.strLastText = "abcde\r\nfg";
  c.strText = "abcdefg";
  c.nSelStart = c.nSelEnd = 5;
  StringEditResult r = ApplyStringEditLimits(c, l);
  EXPECT_EQ(r.bRefused, 1);
  EXPECT_EQ(r.strText, "abcde\r\nfg");
  // A shorter line may take the next one.
  c.strLastText = "abc\r\nfg";
  c.strText = "abcfg";
  c.nSelStart = c.nSelEnd = 3;
  r = ApplyStringEditLimits(c, l);
  EXPECT_EQ(r.bRefused, 0);
  EXPECT_EQ(r.strText, "abcfg");
  // Below the first line the measure runs from the CR before the line, so the
  // break counts: "\r\nabc" is 5 bytes, the width.
  c.strLastText = "x\r\nabc\r\nfg";
  c.strText = "x\r\nabcfg";
  c.nSelStart = c.nSelEnd = 6;
  r = ApplyStringEditLimits(c, l);
  EXPECT_EQ(r.bRefused, 1);
  EXPECT_EQ(r.strText, "x\r\nabc\r\nfg");
  c.strLastText = "x\r\nab\r\nfg";
  c.strText = "x\r\nabfg";
  c.nSelStart = c.nSelEnd = 5;
  r = ApplyStringEditLimits(c, l);
  EXPECT_EQ(r.bRefused, 0);
}

TEST(StringEditTest, InitialTextThatDoesNotFitIsCut) {
  StringEditLimits l = NameLimits();
  StringEditChange c;
  c.bInitialising = 1;
  c.strLastText = c.strText = "あいうえお";
  StringEditResult r = ApplyStringEditLimits(c, l);
  EXPECT_EQ(r.bRefused, 0);
  EXPECT_EQ(r.strText, "あいう");
}

TEST(StringEditTest, CaretBetweenCrAndLfMovesRight) {
  StringEditLimits l;
  l.nMaxLen = 100;
  l.nLineLen = 10;
  l.nLineCount = 3;
  StringEditResult r = Type("ab\r\ncd", "ab\r\ncd", 3, l);
  EXPECT_EQ(r.nSelStart, 4);
  l.nLineLen = 0;
  l.nLineCount = 0;
  r = Type("", "anything goes here", 2, l);  // no limits: unchanged
  EXPECT_EQ(r.strText, "anything goes here");
}

TEST(StringEditTest, FullWidthCharacterCutByTheReadingLimitStillCounts) {
  // Twenty characters at most, one line: reading stops after 40 bytes.
  StringEditLimits l;
  l.nMaxLen = 21;
  l.nLineLen = 20;
  l.nLineCount = 1;
  l.bFullWidth = 1;
  std::string full;
  for (int i = 0; i < 20; ++i) full += "あ";
  // A single-byte character typed in front: the reading limit splits the last
  // pair, and that character does not fit; the caret stays where it went.
  StringEditResult r = Type(full, "a" + full, 1, l);
  EXPECT_EQ(r.bRefused, 1);
  EXPECT_EQ(r.strText, full);
  EXPECT_EQ(r.nSelStart, 1);
  // A 21st character at the end never reaches the text.
  r = Type(full, full + "い", 42, l);
  EXPECT_EQ(r.strText, full);
  EXPECT_EQ(r.nSelStart, 40);
  // The program's text is cut on a character instead.
  StringEditChange c;
  c.bInitialising = 1;
  c.strText = c.strLastText = "a" + full;
  r = ApplyStringEditLimits(c, l);
  EXPECT_EQ(r.strText, "a" + full.substr(0, 38));
}

TEST(StringEditTest, ProgramTextKeepsItsFirstLines) {
  StringEditLimits l;
  l.nMaxLen = 4096;
  l.nLineLen = 1024;
  l.nLineCount = 32;
  std::string text;
  for (int i = 0; i < 40; ++i) text += (i ? "\r\n" : "") + std::to_string(i);
  StringEditChange c;
  c.bInitialising = 1;
  c.strText = c.strLastText = text;
  StringEditResult r = ApplyStringEditLimits(c, l);
  EXPECT_EQ(r.strText, text.substr(0, text.find("\r\n32")));
  // A long line wraps at the width; the budget is 4095 bytes.
  c.strText = c.strLastText = std::string(5000, 'x');
  r = ApplyStringEditLimits(c, l);
  EXPECT_EQ(r.strText.size(), 4095u + 6u);  // three line breaks added
  EXPECT_EQ(r.strText.find("\r\n"), 1024u);
}

// Limits a descriptor leaves at 0 are the edit's defaults, not the record's:
// a text the program shows keeps what the record holds, and what the author
// adds beyond the default length is refused, never cut off unseen.
TEST(StringEditTest, DefaultLimitsNeverCutARecordsText) {
  StringEditLimits none;
  StringEditLimits d = EffectiveEditLimits(none);
  EXPECT_EQ(d.nMaxLen, 4096);
  EXPECT_EQ(d.nLineLen, 1024);
  EXPECT_EQ(d.nLineCount, 32);
  std::string lines;
  for (int i = 0; i < 40; ++i) lines += (i ? "\r\n" : "") + std::string(i == 7 ? 1500 : 3, 'x');
  std::string wide(5000, 'w'), wider(9000, 'v');  // full width, the default holds 8190 bytes
  struct Case {
    const char* what;
    std::string text;
    int bFullWidth;
    std::string more;  // one line or one byte beyond what it holds
  } cases[] = {{"40 lines, one of 1500", lines, 0, lines + "\r\nz"},
               {"5000 bytes", wide, 0, "wwy" + wide.substr(2)},
               {"9000 bytes full width", wider, 1, "vvy" + wider.substr(2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    none.bFullWidth = c.bFullWidth;
    StringEditLimits l = EffectiveEditLimits(none, c.text);
    StringEditChange set;
    set.strText = c.text;
    set.strLastText = c.text;
    set.bInitialising = 1;
    EXPECT_EQ(ApplyStringEditLimits(set, l).strText, c.text);
    EXPECT_EQ(LimitEditText(c.text, l), c.text);
    // Typed or pasted: refused whole.
    StringEditResult r = Type(c.text, c.more, 3, l);
    EXPECT_EQ(r.bRefused, 1);
    EXPECT_EQ(r.strText, c.text);
  }
  // A short record keeps the defaults; a paste beyond them does not land cut.
  StringEditLimits s = EffectiveEditLimits(StringEditLimits(), "abc");
  EXPECT_EQ(s.nMaxLen, 4096);
  StringEditResult r = Type("abc", "ab" + std::string(4100, 'p') + "c", 4102, s);
  EXPECT_EQ(r.bRefused, 1);
  EXPECT_EQ(r.strText, "abc");
  // Limits a descriptor gives stay as given.
  StringEditLimits given;
  given.nMaxLen = 21;
  given.nLineCount = 1;
  StringEditLimits g = EffectiveEditLimits(given, std::string(30, 'z'));
  EXPECT_EQ(g.nMaxLen, 21);
  EXPECT_EQ(g.nLineCount, 1);
  EXPECT_EQ(g.bRefuseCut, 0);
  EXPECT_EQ(LimitEditText(std::string(30, 'z'), g), std::string(20, 'z'));
}
