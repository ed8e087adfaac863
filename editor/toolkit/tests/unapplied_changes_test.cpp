// The questions before the editor ends about windows whose changes are not
// applied, on a model of two sheets and the author's answers.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "editor/toolkit/unapplied_changes.h"
#include "foundation/msgbox.h"

namespace {

// The first three are the Windows results of a message box; it returns 0 when it could not be
// made.
constexpr int kYes = 6, kNo = 7, kCancel = 2, kNotShown = 0;

struct cAsked {
  std::deque<int> answers;
  std::vector<std::string> shown;
  std::vector<void*> owners;
};
// A message box handler is a plain function, so the script reaches it through this pointer, which
// must be set to a live cAsked before the handler is installed.
cAsked* s_pAsked = nullptr;

int ScriptedBox(const char* text, const char* caption, unsigned) {
  void* owner = nullptr;
  GetMessageBoxOwner(&owner);
  s_pAsked->shown.push_back(std::string(caption) + "|" + text);
  s_pAsked->owners.push_back(owner);
  // With the script used up the box cancels, so a question too many ends the asking and shows in
  // the counts instead of popping an empty deque.
  if (s_pAsked->answers.empty()) return kCancel;
  const int a = s_pAsked->answers.front();
  s_pAsked->answers.pop_front();
  return a;
}

struct cSheetModel {
  int holds = 0, applyFails = 0, applied = 0, forward = 0;
};

TEST(UnappliedChanges, EachWindowThatHoldsChangesAsksInTurn) {
  struct Case {
    const char* what;
    int holdsA, holdsB, failA;
    std::deque<int> answers;
    int want, boxes, appliedA, appliedB;
  } cases[] = {
      {"nothing changed: no question", 0, 0, 0, {}, 1, 0, 0, 0},
      {"only the one that holds asks", 0, 1, 0, {kYes}, 1, 1, 0, 1},
      {"yes to both", 1, 1, 0, {kYes, kYes}, 1, 2, 1, 1},
      {"no leaves them", 1, 1, 0, {kNo, kNo}, 1, 2, 0, 0},
      {"cancel asks no further", 1, 1, 0, {kCancel}, 0, 1, 0, 0},
      {"a failed apply asks no further", 1, 1, 1, {kYes}, 0, 1, 1, 0},
      {"a box that could not show keeps the editor", 1, 1, 0, {kNotShown}, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cAsked asked;
    asked.answers = c.answers;
    s_pAsked = &asked;
    SetMessageBoxHandler(ScriptedBox);
    cSheetModel a, b;
    a.holds = c.holdsA;
    a.applyFails = c.failA;
    b.holds = c.holdsB;
    auto window = [](cSheetModel& m, const char* name) {
      cUnappliedWindow w;
      // The model's address serves as the window handle, which lets the loop below turn a recorded
      // box owner back into its sheet.
      w.hWindow = &m;
      w.strName = name;
      w.Holds = [&m] { return m.holds; };
      w.Forward = [&m] { ++m.forward; };
      w.Apply = [&m] {
        // Counted before the failure, so the row whose apply fails still expects appliedA to be 1,
        // while b is never reached.
        ++m.applied;
        if (m.applyFails) return 0;
        m.holds = 0;
        return 1;
      };
      return w;
    };
    EXPECT_EQ(AskUnappliedWindows({window(a, "データベース"), window(b, "ブロックデータ")}), c.want);
    SetMessageBoxHandler(nullptr);
    ASSERT_EQ(static_cast<int>(asked.shown.size()), c.boxes);
    EXPECT_EQ(a.applied, c.appliedA);
    EXPECT_EQ(b.applied, c.appliedB);
    // Each question comes with its window in front, and that window owns it.
    for (size_t i = 0; i < asked.owners.size(); ++i) {
      auto* m = static_cast<cSheetModel*>(asked.owners[i]);
      // An owner that is neither sheet must stop the test here, before the pointer is read.
      ASSERT_TRUE(m == &a || m == &b);
      EXPECT_EQ(m->forward, 1);
    }
  }
  EXPECT_EQ(UnappliedQuestion("データベース"), "「データベース」の変更がまだ適用されていません。\n適用しますか？");
}

// A window that an apply before it handed changes (a default-data sheet into
// the project options) is asked, though it held none when the asking began.
TEST(UnappliedChanges, AWindowThatAnEarlierApplyChangedIsAsked) {
  cAsked asked;
  asked.answers = {kYes, kYes};
  s_pAsked = &asked;
  SetMessageBoxHandler(ScriptedBox);
  int optionsHold = 0, optionsSaved = 0;
  cUnappliedWindow data, options;
  data.Holds = [] { return 1; };
  data.Forward = [] {};
  // The assignment yields 1, so the apply reports success in the same step that gives the options
  // their change. Holds of this window still says 1 afterwards, yet two boxes are expected: a
  // window already asked is not asked again.
  data.Apply = [&] { return optionsHold = 1; };
  options.Holds = [&] { return optionsHold; };
  options.Forward = [] {};
  options.Apply = [&] { return optionsSaved = 1; };
  EXPECT_EQ(AskUnappliedWindows({data, options}), 1);
  SetMessageBoxHandler(nullptr);
  EXPECT_EQ(asked.shown.size(), 2u);
  EXPECT_EQ(optionsSaved, 1);
}

}  // namespace
