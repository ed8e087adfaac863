/*
 * Checks the code evaluator through its results, its error flag and the message boxes it shows. A
 * handler installed by the fixture records the boxes, and a second hook tells the evaluator
 * whether to use the old operator order. EvaluateCode reports whether a code is valid, while
 * EvaluateBrackets gives the computed value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/code_check.h"
#include "foundation/msgbox.h"

namespace {
// Holds the texts in the order they were shown; tests that run several codes clear it before each
// one.
std::vector<std::string> g_Boxes;

int RecordCodeBox(const char* text, const char*, unsigned int) {
  g_Boxes.push_back(text);
  return 1;
}

int g_OldOrder = 0;
int OldOrder() { return g_OldOrder; }

class CodeCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Boxes.clear();
    g_OldOrder = 0;
    SetMessageBoxHandler(RecordCodeBox);
    SetCodeOldOrderSource(OldOrder);
  }
  // Both hooks are global, so they are removed again and later tests do not end up in this
  // recorder.
  void TearDown() override {
    SetMessageBoxHandler(nullptr);
    SetCodeOldOrderSource(nullptr);
  }
};

TEST_F(CodeCheck, ValidCodesPass) {
  for (const char* code : {"hp = hp + 10", "sys.time = tg1.v3", "C5 = rand(0,5)", "( 1 + 2 ) * 3", "",
                           "tg.my.getsc = -5", "S999 = rand(C1, (2 * 3)) % 4", "  C1   =  +7 "}) {
    g_Boxes.clear();
    EXPECT_EQ(EvaluateCode(code), 1) << code;
    EXPECT_TRUE(g_Boxes.empty()) << code << ": " << (g_Boxes.empty() ? "" : g_Boxes[0]);
    EXPECT_EQ(g_bCodeError, 0);
  }
}

TEST_F(CodeCheck, FailuresShowTheirExactMessages) {
  // Operators need spaces around them, so "hp=hp+10" is read as one constant. A bracket is
  // replaced by its value in the text, which is why "(1 + 2)*3" complains about "3*3".
  struct Case {
    const char* code;
    const char* message;
  } cases[] = {
      {"hp=hp+10", "定数 \"hp=hp+10\" が認識できません！"},
      {"x.hp = 1", "オブジェクト \"x.\" が認識できません！"},
      {"C1 = rand(5)", "関数 rand の引数が不正です！"},
      {"C1 = rand()", "関数 rand の引数が不正です！"},
      {"C1 = rand(1,2", "\")\"が見つかりません！"},
      {"( 1 + 2", "\")\"が見つかりません！"},
      {"5 = 3", "代入先が不正です！"},
      {"C1 = 10 / 0", "0除算が行われました！(C1 = 10 / 0)"},
      {"C1 = 7 % (2 - 2)", "0除算が行われました！(C1 = 7 % 0)"},
      {"C1 =", "演算子 \"=\" の使い方が不正です！"},
      {"= 5", "演算子 \"=\" の使い方が不正です！"},
      {"(1 + 2)*3", "定数 \"3*3\" が認識できません！"},
      {"C1 = 99999999999", "定数 \"99999999999\" が大きすぎます！(-2147483648～2147483647)"},
      {"C1 = 2147483648", "定数 \"2147483648\" が大きすぎます！(-2147483648～2147483647)"},
  };
  for (const Case& c : cases) {
    g_Boxes.clear();
    EXPECT_EQ(EvaluateCode(c.code), 0) << c.code;
    ASSERT_FALSE(g_Boxes.empty()) << c.code;
    // Only the first box is compared, since one mistake may lead to further messages.
    EXPECT_EQ(g_Boxes[0], c.message) << c.code;
    EXPECT_EQ(g_bCodeError, 1);
  }
}

TEST_F(CodeCheck, ValuesAndOperatorOrder) {
  EXPECT_EQ(EvaluateBrackets("1 + 2 * 3"), 7);
  EXPECT_EQ(EvaluateBrackets("( 1 + 2 ) * 3"), 9);
  // Division cuts toward zero, and the remainder takes the sign of the left side.
  EXPECT_EQ(EvaluateBrackets("-7 / 2"), -3);
  EXPECT_EQ(EvaluateBrackets("-7 % 2"), -1);
  EXPECT_EQ(EvaluateBrackets("-2147483648 - 1"), 2147483647);  // 32-bit wrap, no fault
  EXPECT_EQ(EvaluateBrackets("-2147483648 / -1"), -2147483648);
  EXPECT_EQ(EvaluateBrackets("C1 = 5000000"), 999999);  // clamped to the variable's range
  EXPECT_EQ(EvaluateBrackets("hp = -3"), 0);
  // rand(9, 4) counts as 4 here, not as a random value, so the sum is fixed.
  EXPECT_EQ(EvaluateBrackets("rand(9, 4) + 1"), 5);
  EXPECT_EQ(EvaluateBrackets("1 + 2 + 3"), 6);
  // The order is asked for through the hook, so the same text gives 6 before this line and 5 after
  // it.
  g_OldOrder = 1;
  EXPECT_EQ(EvaluateBrackets("1 + 2 + 3"), 5);
  EXPECT_TRUE(g_Boxes.empty());
}

TEST_F(CodeCheck, SeveralErrorsOfOneCodeAreAllShown) {
  // Evaluation goes on after the first mistake: the unknown object and the division by zero are
  // both reported.
  EXPECT_EQ(EvaluateCode("C1 = rand(x.v1, 1 / 0)"), 0);
  ASSERT_EQ(g_Boxes.size(), 2u);
  EXPECT_EQ(g_Boxes[0], "オブジェクト \"x.\" が認識できません！");
  EXPECT_EQ(g_Boxes[1], "0除算が行われました！( 1 / 0)");
}

TEST_F(CodeCheck, DivisionByAVariableIsNotReported) {
  // A variable as divisor is accepted, unlike a constant expression that comes to 0, such as (2 -
  // 2) above.
  EXPECT_EQ(EvaluateCode("C1 = 10 / C2"), 1);
  EXPECT_EQ(EvaluateCode("C1 = 10 % tg.hp"), 1);
}
}  // namespace
