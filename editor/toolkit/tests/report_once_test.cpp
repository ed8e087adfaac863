#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/toolkit/report_once.h"
#include "foundation/msgbox.h"

namespace {

std::vector<std::string> s_ActionBoxes;
int RecordActionBox(const char* text, const char*, unsigned int) {
  s_ActionBoxes.push_back(text);
  return 1;
}

}  // namespace

// Six windows built in one action from two damaged strips: two boxes; the next
// action tells them again; nested scopes are one action; outside an action
// every report is shown.
TEST(OneBoxPerAction, EachFaultOnceInAnAction) {
  SetMessageBoxHandler(RecordActionBox);
  s_ActionBoxes.clear();
  const char* damaged = "%s が破損しています！";
  auto buildWindows = [&] {
    cOneBoxPerAction action;
    for (int window = 0; window < 6; ++window) {
      cOneBoxPerAction inner;
      ErrorBoxOncePerAction(damaged, "e_bmp\\ToolBar_Pen.bmp");
      ErrorBoxOncePerAction(damaged, "e_bmp\\ToolBar_PltEdit.bmp");
    }
  };
  buildWindows();
  const std::vector<std::string> once = {"e_bmp\\ToolBar_Pen.bmp が破損しています！",
                                         "e_bmp\\ToolBar_PltEdit.bmp が破損しています！"};
  EXPECT_EQ(s_ActionBoxes, once);
  s_ActionBoxes.clear();
  buildWindows();
  EXPECT_EQ(s_ActionBoxes, once);
  s_ActionBoxes.clear();
  {
    // Another fault of the same file is told too.
    cOneBoxPerAction action;
    ErrorBoxOncePerAction(damaged, "e_bmp\\ToolBar_Pen.bmp");
    ErrorBoxOncePerAction("%s は読み込めない形式の画像です！", "e_bmp\\ToolBar_Pen.bmp");
    EXPECT_EQ(FirstInAction(damaged, "e_bmp\\ToolBar_Pen.bmp"), 0);
  }
  EXPECT_EQ(s_ActionBoxes.size(), 2u);
  s_ActionBoxes.clear();
  ErrorBoxOncePerAction(damaged, "e_bmp\\ToolBar_Pen.bmp");
  ErrorBoxOncePerAction(damaged, "e_bmp\\ToolBar_Pen.bmp");
  EXPECT_EQ(s_ActionBoxes.size(), 2u);
  SetMessageBoxHandler(nullptr);
}
