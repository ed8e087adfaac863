/*
 * Checks the counting, layout and cutting of Shift-JIS text, then the way a message reaches a box.
 * The text tests stand alone. The box tests install handlers that capture nothing and record into
 * file-level statics, so each test clears what it reads before use and takes its handlers out at
 * the end; one left in would answer the boxes of later tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/checked.h"
#include "foundation/text.h"
#include "tools/testing/file_bytes.h"

TEST(TextTest, CountCharsCountsPairsOnceAndLineFeedsNot) {
  EXPECT_EQ(CountChars("ab\nc"), 3);
  EXPECT_EQ(CountChars("あい\n"), 2);
  EXPECT_EQ(CountChars(""), 0);
  EXPECT_EQ(CountChars(nullptr), 0);
  // A lead byte whose next byte is no trail byte counts by itself.
  EXPECT_EQ(CountChars("\x82\n"), 1);
  EXPECT_EQ(CountChars("\x82"), 1);
  // Half-width katakana are single bytes.
  EXPECT_EQ(CountChars("\xB1\xB2"), 2);
}

TEST(TextTest, IsDoubleByteAtStopsAtTheTerminator) {
  EXPECT_EQ(IsDoubleByteAt("あ"), 1);
  EXPECT_EQ(IsDoubleByteAt("\x82"), 0);
  // Just the character at the pointer is judged: 'a' is no lead byte, whatever follows it.
  EXPECT_EQ(IsDoubleByteAt("a\x82"), 0);
  // "ソ" ends in a backslash byte: still one character.
  EXPECT_EQ(IsDoubleByteAt("ソ"), 1);
  // 0x7F is the gap in the Shift-JIS trail byte range, so the lead byte 0x81 finds no partner
  // here.
  EXPECT_EQ(IsDoubleByteAt("\x81\x7F"), 0);
}

TEST(TextTest, CountDigitsOfTheMagnitude) {
  // Zero has one digit. INT_MIN has 10, although its magnitude does not fit an int and a plain
  // negation would overflow.
  struct Case {
    int value, digits;
  } cases[] = {{0, 1}, {-7, 1}, {9, 1}, {10, 2}, {-99, 2}, {1234, 4}, {INT_MAX, 10}, {INT_MIN, 10}};
  for (const Case& c : cases) EXPECT_EQ(CountDigits(c.value), c.digits) << c.value;
}

TEST(TextTest, FormatNumberTable) {
  // The width counts digits, not the sign, which stands before the padding: -5 at width 3 gives "-
  // 5", four characters. A number wider than the width is not cut, and a zero or negative width
  // pads nothing.
  struct Case {
    int value, width, zeroPad, plusSign;
    const char* text;
  } cases[] = {
      {0, 3, 0, 0, "  0"},       {1234, 2, 0, 0, "1234"},  {7, 2, 1, 0, "07"},
      {7, 1, 0, 1, "+7"},        {-5, 3, 0, 0, "-  5"},    {-5, 3, 1, 0, "-005"},
      {0, 0, 0, 0, "0"},         {105, 5, 0, 0, "  105"},  {0, 3, 0, 1, "+  0"},
      {-5, 3, 0, 1, "-  5"},     {42, -3, 0, 0, "42"},     {INT_MAX, 0, 0, 0, "2147483647"},
      {INT_MIN, 0, 0, 0, "-2147483648"}, {INT_MIN, 12, 1, 0, "-002147483648"},
  };
  for (const Case& c : cases) {
    std::string out = "old";
    FormatNumber(&out, c.value, c.width, c.zeroPad, c.plusSign);
    EXPECT_EQ(out, c.text) << c.value << " " << c.width;
  }
}

TEST(TextTest, CutAtCharBoundaryNeverSplitsAPair) {
  std::string s = "aあい";
  EXPECT_EQ(CutAtCharBoundary(s, 5), 5u);
  // The bytes are one for a, two for あ and two for い, so a cut at 4 falls inside い and backs up to
  // 3.
  EXPECT_EQ(CutAtCharBoundary(s, 4), 3u);
  EXPECT_EQ(CutAtCharBoundary(s, 2), 1u);
  EXPECT_EQ(CutAtCharBoundary(s, 100), 5u);
}

namespace {
struct BoxLog {
  std::string text, caption;
  int calls = 0;
};
BoxLog s_Windows, s_Full;
int s_bFullScreen = 0;
int s_nClosed = 0;
}  // namespace

TEST(MessageBoxTest, RoutesToTheFullScreenBoxOnlyInFullScreen) {
  s_Windows = s_Full = BoxLog();
  SetMessageBoxHandler([](const char* t, const char* c, unsigned) {
    s_Windows.text = t;
    s_Windows.caption = c;
    ++s_Windows.calls;
    return 6;  // IDYES
  });
  SetFullScreenMessageBox(
      [](const char* t, const char* c, unsigned) {
        s_Full.text = t;
        s_Full.caption = c;
        ++s_Full.calls;
        return 0;
      },
      [] { return s_bFullScreen; });
  s_bFullScreen = 0;
  EXPECT_EQ(MessageBoxSafe("q", "cap", 4), 6);
  EXPECT_EQ(s_Windows.calls, 1);
  // A full-screen box that could not be shown is no answer; its text is
  // kept in the report log.
  ASSERT_EQ(InitReport("box_report.txt"), 1);
  s_bFullScreen = 1;
  EXPECT_EQ(MessageBoxSafe("q", "cap", 4), 0);
  EXPECT_EQ(s_Full.calls, 1);
  EXPECT_EQ(s_Full.caption, "cap");
  EXPECT_NE(testing_util::ReadText("box_report.txt").find("cap : q"), std::string::npos);
  SetFullScreenMessageBox(
      [](const char*, const char*, unsigned) {
        ++s_Full.calls;
        return 1;
      },
      [] { return s_bFullScreen; });
  EXPECT_EQ(MessageBoxSafe("shown", "cap", 0), 1);
  EXPECT_EQ(s_Full.calls, 2);
  // A box that was answered leaves nothing in the report.
  EXPECT_EQ(testing_util::ReadText("box_report.txt").find("shown"), std::string::npos);
  SetFullScreenMessageBox(nullptr, nullptr);
  // s_bFullScreen is still 1, but with no full-screen box set the message goes to the ordinary
  // handler, whose 6 comes back.
  EXPECT_EQ(ErrorBox("e"), 6);
  EXPECT_EQ(s_Windows.caption, "エラー");
  SetMessageBoxHandler(nullptr);
}

TEST(MessageBoxTest, FormattedBoxesAndOutOfMemory) {
  s_Windows = BoxLog();
  SetMessageBoxHandler([](const char* t, const char* c, unsigned) {
    s_Windows.text = t;
    s_Windows.caption = c;
    ++s_Windows.calls;
    return 1;
  });
  ErrorBoxF("%s %d", "x", 5);
  EXPECT_EQ(s_Windows.text, "x 5");
  ErrorBoxF("%s", std::string(3000, 'y').c_str());
  // Of the 3000 bytes formatted, 1023 reach the box; the rest is cut.
  EXPECT_EQ(s_Windows.text.size(), 1023u);

  SetLogFile(0, "trace_box.txt");
  EXPECT_EQ(DebugErrorBoxF("hidden %d", 1), 0);
  // The count is still that of the two ErrorBoxF calls: with the log off, the debug box returns 0
  // without reaching the handler.
  EXPECT_EQ(s_Windows.calls, 2);
  SetLogFile(1, "trace_box.txt");
  DebugErrorBoxF("shown %d", 2);
  EXPECT_EQ(s_Windows.text, "shown 2");
  SetLogFile(0, "trace_box.txt");

  s_nClosed = 0;
  SetCloseMainWindowAction(CLOSE_POST, [] { ++s_nClosed; });
  OutOfMemory();
  EXPECT_EQ(s_Windows.text, "メモリが不足しています！");
  EXPECT_EQ(s_nClosed, 1);
  SetCloseMainWindowAction(CLOSE_POST, nullptr);
  SetMessageBoxHandler(nullptr);
}
