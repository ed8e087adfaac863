#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "editor/toolkit/combo_rules.h"
#include "editor/toolkit/edit_value.h"

namespace {
template <class T>
cEditValModel<T> Model(T min, T max, T step) {
  cEditValModel<T> m;
  m.SetLimits(min, max, step);
  return m;
}

// What the edit shows after each typed character: the text is rewritten as
// the control's change handler does.
template <class T>
std::string Type(cEditValModel<T>& m, const std::string& keys) {
  std::string text;
  for (char c : keys) {
    if (!IsNumberEditChar(static_cast<unsigned char>(c))) continue;
    text += c;
    T v = m.ParseText(text.c_str());
    std::string shown;
    if (!m.m_bInvalid && m.DisplayText(v, 0, &shown)) text = shown;
  }
  return text;
}
}  // namespace

TEST(EditValueTest, TypeCodesAndLimitsComeFromTheType) {
  EXPECT_EQ(GetTypeCode<char>(), 0);
  EXPECT_EQ(GetTypeCode<unsigned char>(), 1);
  EXPECT_EQ(GetTypeCode<short>(), 2);
  EXPECT_EQ(GetTypeCode<unsigned short>(), 3);
  EXPECT_EQ(GetTypeCode<int>(), 4);
  EXPECT_EQ(GetTypeCode<unsigned int>(), 5);
  EXPECT_EQ(GetTypeCode<float>(), 6);
  EXPECT_EQ(GetTypeCode<double>(), 7);
  EXPECT_EQ(GetTypeCode<long long>(), -1);
  EXPECT_EQ(GetTypeMax<char>(0), 127);
  EXPECT_EQ(GetTypeMin<char>(0), -128);
  EXPECT_EQ(GetTypeMax<unsigned char>(1), 255);
  EXPECT_EQ(GetTypeMin<short>(2), -32768);
  EXPECT_EQ(GetTypeMax<int>(4), INT_MAX);
  EXPECT_EQ(GetTypeMin<int>(4), INT_MIN);
  EXPECT_EQ(GetTypeMaxOfCode(5), 4294967295LL);
  EXPECT_EQ(GetTypeMaxOfCode(7), -1);
  EXPECT_EQ(GetTypeMinOfCode(-1), -1);
}

TEST(EditValueTest, FilterKeepsOneLeadingMinusDigitsAndPoints) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a-5", "-5"}, {"1-2", "12"}, {"--5", "-5"}, {"12abc", "12"}, {"abc", ""},  {"-1.2.3", "-1.2.3"},
      {" 7 ", "7"},  {"表5", "5"},    // the pair goes whole, its 0x5C trail byte too
      {"５", ""},    {"x-", "-"},     {"", ""},
  };
  for (auto& c : cases) EXPECT_EQ(FilterNumberText(c.in), c.out) << c.in;
  EXPECT_EQ(FilterNumberText(nullptr), "");
}

TEST(EditValueTest, KeyFilter) {
  for (unsigned c : {8u, 9u, 13u, 27u, 3u, 22u, 24u, 26u, 32u, 39u, 45u, 46u, 48u, 57u}) EXPECT_EQ(IsNumberEditChar(c), 1) << c;
  for (unsigned c : {0u, 40u, 43u, 44u, 47u, 58u, 97u, 0x82u, 0x95u, 255u}) EXPECT_EQ(IsNumberEditChar(c), 0) << c;
}

TEST(EditValueTest, WholeNumberTexts) {
  struct {
    const char* text;
    int value;
    const char* keep;
    int invalid;
    const char* typed;  // shown while typing; nullptr: nothing written
    const char* left;   // shown once the focus left
  } cases[] = {
      {"12.", 12, "", 0, "12", "12"},
      {"-", 0, "-", 0, "-", "-"},
      {"-0", 0, "-0", 0, "-0", "-0"},
      {"-00", 0, "-0", 0, "-0", "-0"},
      {"-.5", 0, "-0", 0, "-0", "-0"},
      {"-05", -5, "", 0, "-5", "-5"},
      {"a-5", -5, "", 0, "-5", "-5"},
      {"1-2", 12, "", 0, "12", "12"},
      {"12abc", 12, "", 0, "12", "12"},
      {"abc", 0, "", 1, nullptr, nullptr},
      {"", 0, "", 1, nullptr, nullptr},
      {"1500", 1500, "", 0, "1500", "999"},
      {"-1500", -1500, "", 0, "-1500", "-999"},
      {"99999999999999999999999999", INT_MAX, "", 0, "2147483647", "999"},
      {"-99999999999999999999999999", INT_MIN, "", 0, "-2147483648", "-999"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto m = Model<int>(-999, 999, 1);
    int v = m.ParseText(c.text);
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(m.m_strKeep, c.keep);
    EXPECT_EQ(m.m_bInvalid, c.invalid);
    for (int force = 0; force < 2; ++force) {
      const char* expected = force ? c.left : c.typed;
      std::string shown;
      int wrote = m.DisplayText(v, force, &shown);
      EXPECT_EQ(wrote, expected ? 1 : 0) << force;
      if (expected) {
        EXPECT_EQ(shown, expected) << force;
      }
    }
  }
  // A kept sign text whose 0 is below the limits gives way to the minimum
  // when the focus leaves.
  auto positive = Model<int>(16, 207, 1);
  std::string shown;
  ASSERT_EQ(positive.DisplayText(positive.ParseText("-"), 1, &shown), 1);
  EXPECT_EQ(shown, "16");
}

// Any value within the limits can be typed key by key, though the numbers on
// the way are outside them; leaving the edit brings what stands within them.
TEST(EditValueTest, TypingPassesThroughValuesOutsideTheLimits) {
  struct {
    const char* keys;
    const char* typed;
    const char* left;
  } bytes[] = {
      {"100", "100", "100"}, {"16", "16", "16"}, {"9", "9", "16"}, {"250", "250", "207"},
      {"-5", "0", "16"},     {"300", "255", "207"},  // no unsigned 8-bit number is below 0 or above 255
  };
  for (auto& c : bytes) {
    SCOPED_TRACE(c.keys);
    auto m = Model<unsigned char>(16, 207, 1);
    std::string text = Type(m, c.keys);
    EXPECT_EQ(text, c.typed);
    std::string shown;
    ASSERT_EQ(m.DisplayText(m.ParseText(text.c_str()), 1, &shown), 1);
    EXPECT_EQ(shown, c.left);
  }
  auto thousands = Model<int>(1000, 5000, 1);
  EXPECT_EQ(Type(thousands, "2500"), "2500");
  auto negative = Model<short>(-300, -100, 1);
  EXPECT_EQ(Type(negative, "-150"), "-150");
  auto halves = Model<double>(0.5, 9.9, 0.1);
  EXPECT_EQ(Type(halves, "0.7"), "0.7");
  EXPECT_DOUBLE_EQ(halves.Clamp(halves.ParseText("0.")), 0.5);
}

TEST(EditValueTest, StoredValuesStayWithinTheEditsLimits) {
  // 40000 in a short edit of 0..999: the type's limit while typing, shown
  // when left and stored as 999.
  auto s = Model<short>(0, 999, 1);
  short v = s.ParseText("40000");
  EXPECT_EQ(v, 32767);
  std::string shown;
  ASSERT_EQ(s.DisplayText(v, 0, &shown), 1);
  EXPECT_EQ(shown, "32767");
  ASSERT_EQ(s.DisplayText(v, 1, &shown), 1);
  EXPECT_EQ(shown, "999");
  EXPECT_EQ(s.Clamp(s.ParseText(shown.c_str())), 999);
  EXPECT_EQ(s.Clamp(v), 999);
  // A lone minus sign reads 0, which is below a minimum of 1: the store takes 1.
  auto i = Model<int>(1, 10, 1);
  EXPECT_EQ(i.ParseText("-"), 0);
  EXPECT_EQ(i.Clamp(i.ParseText("-")), 1);
  // An edit without a usable character stands for the minimum when that is above 0.
  EXPECT_EQ(i.ParseText("x"), 1);
  auto neg = Model<int>(-20, -5, 1);
  EXPECT_EQ(neg.ParseText("x"), 0);
  EXPECT_EQ(neg.Clamp(neg.ParseText("x")), -5);
  auto c = Model<char>(-20, 20, 1);
  EXPECT_EQ(c.ParseText("-200"), -128);
  EXPECT_EQ(c.m_strKeep, "");
}

TEST(EditValueTest, DecimalTexts) {
  auto tenth = Model<double>(0.0, 9.9, 0.1);
  EXPECT_EQ(tenth.m_nDecimals, 1);
  double v = tenth.ParseText("1.26");
  EXPECT_DOUBLE_EQ(v, 1.3);
  std::string shown;
  ASSERT_EQ(tenth.DisplayText(v, 0, &shown), 1);
  EXPECT_EQ(shown, "1.26");  // as typed while within the limits
  ASSERT_EQ(tenth.DisplayText(v, 1, &shown), 1);
  EXPECT_EQ(shown, "1.3");  // the normal form when the focus leaves
  auto hundredth = Model<double>(-640.0, 640.0, 0.01);
  EXPECT_DOUBLE_EQ(hundredth.ParseText("1.26"), 1.26);
  ASSERT_EQ(hundredth.DisplayText(1.26, 1, &shown), 1);
  EXPECT_EQ(shown, "1.26");
  // Beyond the limits the text stays as typed; the limit shows, in the
  // normal form, once the focus leaves.
  v = tenth.ParseText("12");
  ASSERT_EQ(tenth.DisplayText(v, 0, &shown), 1);
  EXPECT_EQ(shown, "12");
  ASSERT_EQ(tenth.DisplayText(v, 1, &shown), 1);
  EXPECT_EQ(shown, "9.9");
  EXPECT_DOUBLE_EQ(tenth.Clamp(v), 9.9);
  // A lone minus sign is 0; it stays on screen until the normal form.
  v = tenth.ParseText("-");
  EXPECT_EQ(v, 0.0);
  ASSERT_EQ(tenth.DisplayText(v, 0, &shown), 1);
  EXPECT_EQ(shown, "-");
  ASSERT_EQ(tenth.DisplayText(v, 1, &shown), 1);
  EXPECT_EQ(shown, "0.0");
  tenth.ParseText("-0");
  ASSERT_EQ(tenth.DisplayText(tenth.ParseText("-0"), 1, &shown), 1);
  EXPECT_EQ(shown, "0.0");
  // Nothing usable: nothing is written.
  tenth.ParseText("abc");
  EXPECT_EQ(tenth.m_bInvalid, 1);
  EXPECT_EQ(tenth.DisplayText(0.0, 1, &shown), 0);
}

TEST(EditValueTest, DecimalsOfAStep) {
  struct {
    double step;
    int decimals;
  } cases[] = {{0.1, 1}, {0.25, 2}, {0.01, 2}, {1.0, 0}, {10.0, 0}, {0.5, 1}, {1e-11, 0}, {-0.1, 1}, {3e9, 0}};
  for (auto& c : cases) EXPECT_EQ(GetDecimals(c.step), c.decimals) << c.step;
  EXPECT_EQ(GetDecimals<int>(5), 0);
}

TEST(EditValueTest, SpinStopsAtTheLimitsOfEachType) {
  auto uc = Model<unsigned char>(0, 255, 1);
  EXPECT_EQ(uc.Spin(255, 1), 255);
  EXPECT_EQ(uc.Spin(0, -1), 0);
  EXPECT_EQ(uc.Spin(254, 1), 255);
  auto c = Model<char>(1, 127, 1);
  EXPECT_EQ(c.Spin(127, 1), 127);
  EXPECT_EQ(c.Spin(-128, -5), -128);
  auto s = Model<short>(0, 999, 10);
  EXPECT_EQ(s.Spin(32767, 1), 32767);
  EXPECT_EQ(s.Spin(-32768, -1), -32768);
  EXPECT_EQ(s.Spin(5, 3), 35);
  auto i = Model<int>(INT_MIN, INT_MAX, 1000000000);
  EXPECT_EQ(i.Spin(0, 5), INT_MAX);
  EXPECT_EQ(i.Spin(0, -5), INT_MIN);
  EXPECT_EQ(i.Spin(INT_MAX, 1), INT_MAX);
  auto d = Model<double>(0.0, 9.9, 0.1);
  EXPECT_NEAR(d.Spin(1.0, 2), 1.2, 1e-12);
}

// The data pages bind unsigned 16- and 32-bit members too.
TEST(EditValueTest, UnsignedSixteenAndThirtyTwoBitValues) {
  auto u16 = Model<unsigned short>(0, 65535, 1);
  EXPECT_EQ(u16.ParseText("70000"), 65535);
  EXPECT_EQ(Type(u16, "-5"), "0");
  EXPECT_EQ(u16.Spin(65535, 1), 65535);
  EXPECT_EQ(u16.Spin(0, -1), 0);
  auto u32 = Model<unsigned int>(0, 4000000000u, 1);
  EXPECT_EQ(Type(u32, "3999999999"), "3999999999");
  EXPECT_EQ(Type(u32, "4200000000"), "4200000000");
  EXPECT_EQ(u32.Clamp(u32.ParseText("4200000000")), 4000000000u);
  EXPECT_EQ(u32.ParseText("99999999999"), 4294967295u);
  EXPECT_EQ(u32.Spin(4294967295u, 1), 4294967295u);
  EXPECT_EQ(u32.Spin(1, -5), 0u);
  EXPECT_EQ(ToRange32<unsigned int>(4000000000u), INT_MAX);
  EXPECT_EQ(ToRange32<unsigned short>(65535), 65535);
  EXPECT_EQ(ToRange32<char>(-5), -5);
  EXPECT_EQ(ToRange32<double>(-1e12), INT_MIN);
}

TEST(EditValueTest, FullWidthDigitsTypedThroughTheInputMethod) {
  EXPECT_EQ(FullWidthNumberChars("１２．５"), "12.5");
  EXPECT_EQ(FullWidthNumberChars("－０９"), "-09");
  EXPECT_EQ(FullWidthNumberChars("ａ1２b"), "2");  // full-width letters and single bytes go
  EXPECT_EQ(FullWidthNumberChars(""), "");
  auto d = Model<double>(0.0, 100.0, 0.1);
  EXPECT_EQ(Type(d, FullWidthNumberChars("１２．５")), "12.5");
  auto i = Model<int>(0, 1000, 1);
  EXPECT_EQ(Type(i, FullWidthNumberChars("１２．５")), "125");
  auto neg = Model<int>(-100, 100, 1);
  EXPECT_EQ(Type(neg, "-0"), "-0");
  EXPECT_EQ(Type(neg, "-05"), "-5");
  EXPECT_EQ(Type(neg, "-500"), "-500");
}

TEST(ComboRulesTest, PositionsAndValues) {
  // Offset 1, five items: value 3 is position 2, position 4 is value 5.
  EXPECT_EQ(ComboDataToPos<short>(1, 3), 2);
  EXPECT_EQ(ComboPosToData<short>(1, 4), 5);
  EXPECT_EQ(ComboPosToData<int>(1, -1), 0);  // no selection
  EXPECT_EQ(ComboPosToData<char>(120, 10), -126);
  EXPECT_EQ(ComboDataToPos<int>(INT_MIN, INT_MAX), 4294967295LL);
  struct {
    int offset, count, current;
    int moves, select;
  } cases[] = {
      {0, 5, -1, 1, 0},  // nothing selected: the first item
      {0, 5, 7, 1, 4},   // past the end: the last
      {0, 5, 2, 0, 0},   {-1, 9, -2, 1, -1}, {3, 4, 4, 0, 0}, {0, 0, -1, 1, 0},
  };
  for (auto& c : cases) {
    int select = 99;
    EXPECT_EQ(ComboAdjustTarget<int>(c.offset, c.count, c.current, &select), c.moves) << c.offset << " " << c.current;
    if (c.moves) {
      EXPECT_EQ(select, c.select);
    }
  }
  // Signed in 8 bits: offset 120 with ten items ends at -127, so every value
  // from 120 up lies past the last item.
  char select = 0;
  EXPECT_EQ(ComboAdjustTarget<char>(120, 10, 125, &select), 1);
  EXPECT_EQ(select, -127);
  EXPECT_EQ(ComboAdjustTarget<char>(120, 3, 121, &select), 0);
}
