#include "editor/toolkit/unapplied_changes.h"

#include "foundation/msgbox.h"

namespace {
constexpr unsigned kMbYesNoCancel = 0x3;
constexpr int kIdYes = 6, kIdNo = 7;
}  // namespace

std::string UnappliedQuestion(const std::string& name) {
  return "「" + name + "」の変更がまだ適用されていません。\n適用しますか？";
}

int AskUnappliedWindows(const std::vector<cUnappliedWindow>& windows) {
  for (const cUnappliedWindow& w : windows) {
    if (!w.Holds()) continue;
    w.Forward();
    const int answer = MessageBoxOwned(w.hWindow, UnappliedQuestion(w.strName).c_str(), "適用確認", kMbYesNoCancel);
    if (answer == kIdNo) continue;
    // Cancel, or a box that could not be shown: the changes stay, and so
    // does the editor.
    if (answer != kIdYes || !w.Apply()) return 0;
  }
  return 1;
}
