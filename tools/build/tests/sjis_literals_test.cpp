// Narrow literals reach the program as Shift-JIS bytes, whichever compiler
// built it: g++ by -fexec-charset=CP932, clang through tools/build/sjis_cc.
// The cases are the ones a rewrite of the source text can get wrong.
#include <gtest/gtest.h>

#include <string>

namespace {

#define TESSALY_STR(x) #x

template <size_t N>
std::string Bytes(const char (&s)[N]) {
  return std::string(s, N - 1);
}

TEST(SjisLiterals, NarrowLiteralsHoldShiftJisBytes) {
  const struct {
    std::string got;
    std::string want;
  } cases[] = {
      {Bytes("あ"), "\x82\xa0"},
      // A second byte that is a backslash must not escape the quote after it.
      {Bytes("表"), "\x95\x5c"},
      {Bytes("ソ\""), "\x83\x5c\""},
      // Escapes next to converted characters keep their own length.
      {Bytes("\x41あ"), "A\x82\xa0"},
      {Bytes("あ1"), "\x82\xa0" "1"},
      {Bytes("\101あ7"), "A\x82\xa0" "7"},
      {Bytes("ab" "表" "c"), "ab\x95\x5c" "c"},
      {Bytes(R"(生"\あ)"), "\x90\xb6\"\\\x82\xa0"},
      {Bytes(TESSALY_STR(日本 "語")), "\x93\xfa\x96\x7b \"\x8c\xea\""},
      {Bytes("～〜－−"), "\x81\x60\x81\x60\x81\x7c\x81\x7c"},
      {Bytes("①ｱｶﾞ"), "\x87\x40\xb1\xb6\xde"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.want, c.got);
}

TEST(SjisLiterals, OtherEncodingsAndNumbersStayAsWritten) {
  const long digits = 1'000'000;
  const char* after = "い";
  EXPECT_EQ(1000000, digits);
  EXPECT_EQ("\x82\xa2", std::string(after));
  EXPECT_EQ("\xe3\x81\x82", std::string(reinterpret_cast<const char*>(u8"あ")));
  EXPECT_EQ(0x3042u, static_cast<unsigned>(L"あ"[0]));
  EXPECT_EQ(0x3042u, static_cast<unsigned>(u"あ"[0]));
  EXPECT_EQ('a', "a"[0]);
}

}  // namespace
