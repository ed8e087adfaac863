// The rule for keys that the dialog manager can look up as mnemonics, checked
// against a model of its walk on every ordered tree of up to seven windows
// with every choice of shown-and-enabled windows.
#include <gtest/gtest.h>

#include <vector>

#include "editor/toolkit/focus_rules.h"

namespace {

// A tree of windows 0..n-1: window 0 the dialog, the parent of window i < i,
// siblings in the order of their numbers.
struct cTree {
  std::vector<int> parent;
  std::vector<int> open;

  int Count() const { return static_cast<int>(parent.size()); }
  int FirstChild(int w) const {
    for (int c = w + 1; c < Count(); ++c)
      if (parent[c] == w) return c;
    return -1;
  }
  int NextSibling(int w) const {
    for (int c = w + 1; c < Count(); ++c)
      if (parent[c] == parent[w]) return c;
    return -1;
  }

  // The dialog manager's walk for a key that no control has as its mnemonic,
  // from `start`: 1 when it comes back to start. The next window depends only
  // on the current one, so a walk that has not come back after visiting as
  // many windows as the tree has never will.
  bool WalkEnds(int start) const {
    int control = start;
    for (int step = 0; step <= Count(); ++step) {
      int next = open[control] ? FirstChild(control) : -1;
      if (next < 0) next = NextSibling(control);
      while (next < 0 && control >= 0) {
        control = parent[control];
        if (control == 0)
          next = FirstChild(0);
        else if (control > 0)
          next = NextSibling(control);
      }
      control = next;
      if (control < 0) return true;  // left the tree: the walk gives up
      if (control == start) return true;
    }
    return false;
  }
};

// Calls f with every tree of `count` windows and every choice of open windows.
template <class F>
void ForEachTree(int count, F&& f) {
  cTree tree;
  tree.parent.assign(count, -1);
  tree.open.assign(count, 1);
  std::vector<int> digits(count, 0);
  for (;;) {
    for (int i = 1; i < count; ++i) tree.parent[i] = digits[i];
    for (int mask = 0; mask < (1 << count); ++mask) {
      for (int i = 0; i < count; ++i) tree.open[i] = (mask >> i) & 1;
      f(tree);
    }
    int i = count - 1;
    while (i >= 1 && ++digits[i] >= i) digits[i--] = 0;
    if (i < 1) return;
  }
}

// The rule sees window i as i + 1, so that 0 is no window.
int ParentOf(const cTree& tree, int id) { return id > 1 ? tree.parent[id - 1] + 1 : 0; }

}  // namespace

TEST(FocusRulesTest, TheRuleSaysExactlyWhenTheWalkEnds) {
  int endless = 0;
  for (int count = 2; count <= 7; ++count)
    ForEachTree(count, [&](const cTree& tree) {
      auto parentOf = [&](int id) { return ParentOf(tree, id); };
      auto isOpen = [&](int id) { return tree.open[id - 1]; };
      for (int start = 1; start < tree.Count(); ++start) {
        const bool ends = tree.WalkEnds(start);
        endless += !ends;
        ASSERT_EQ(IsMnemonicWalkFinite(start + 1, 1, parentOf, isOpen), ends ? 1 : 0)
            << "count " << count << " start " << start;
        if (ends) {
          EXPECT_EQ(OutermostClosedAbove(start + 1, 1, parentOf, isOpen), 0);
          continue;
        }
        // The focus goes back out to the parent of the outermost closed
        // window: the walk from there, and from that window's siblings,
        // ends.
        const int closed = OutermostClosedAbove(start + 1, 1, parentOf, isOpen) - 1;
        ASSERT_GT(closed, 0);
        EXPECT_FALSE(tree.open[closed]);
        EXPECT_TRUE(tree.parent[closed] == 0 || tree.WalkEnds(tree.parent[closed]));
        for (int sibling = 1; sibling < tree.Count(); ++sibling)
          if (tree.parent[sibling] == tree.parent[closed]) {
            EXPECT_TRUE(tree.WalkEnds(sibling));
          }
      }
    });
  // The trees hold the case of the hang: a control of a hidden page.
  EXPECT_GT(endless, 0);
}

TEST(FocusRulesTest, AWindowOutsideTheDialogIsLeftAlone) {
  // 1: the dialog; 2: another top-level window (hidden) holding 3.
  const int parent[] = {0, 0, 0, 2};
  const int open[] = {0, 1, 0, 1};
  auto parentOf = [&](int w) { return parent[w]; };
  auto isOpen = [&](int w) { return open[w]; };
  EXPECT_EQ(IsMnemonicWalkFinite(3, 1, parentOf, isOpen), 1);
  EXPECT_EQ(IsMnemonicWalkFinite(1, 1, parentOf, isOpen), 1);
}

// A key that came to a window nobody sees goes on to the control the focus
// came out to only when it types nothing there.
TEST(FocusRulesTest, OnlyAKeyThatTypesNothingFollowsTheFocusOut) {
  enum : unsigned { kKeyDown = 0x100, kKeyUp = 0x101, kChar = 0x102, kSysKeyDown = 0x104, kSysChar = 0x106 };
  const struct {
    unsigned message;
    unsigned long long key;
    int follows;
  } cases[] = {
      {kKeyDown, 'X', 0},      {kChar, 'x', 0},      {kKeyDown, '5', 0},    {kKeyDown, 0x08, 0},  // Backspace
      {kKeyDown, 0x2E, 0},     {kKeyDown, 0x28, 0},  {kKeyDown, 0x0D, 0},   {kKeyDown, 0x20, 0},  // Delete, Down, Enter, Space
      {kChar, 0x09, 0},        {kKeyUp, 'X', 0},     {kChar, 0x18, 0},                            // Ctrl+X's character
      {kSysKeyDown, 'A', 1},   {kSysChar, 'a', 1},   {kKeyDown, 0x09, 1},   {kKeyDown, 0x1B, 1},  // Alt+A, Tab, Esc
      {kKeyDown, 0x70, 1},     {kKeyDown, 0x74, 1},  {kKeyDown, 0x87, 1},   {kKeyDown, 0x88, 0},  // F1, F5, F24, past it
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeyFollowsFocusOut(c.message, c.key), c.follows) << std::hex << c.message << " " << c.key;
}
