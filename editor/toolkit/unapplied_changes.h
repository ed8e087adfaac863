#pragma once
// Windows that hold changes the author has not applied (a sheet whose Apply
// is lit), asked before the editor ends: the end of the Windows session goes
// past every window, and a sheet's own Cancel would drop its changes without
// a word. Portable; the sheets give their part (prop_sheet.h).
#include <functional>
#include <string>
#include <vector>

struct cUnappliedWindow {
  // The window, owner of its question, and its caption, which the question
  // names.
  void* hWindow = nullptr;
  std::string strName;
  // 1 while it holds changes not applied; asked at its turn, as a window
  // asked before it may have handed it changes of its own.
  std::function<int()> Holds;
  // Brings it before the author.
  std::function<void()> Forward;
  // As the author's press of its Apply: 1 when the changes went in.
  std::function<int()> Apply;
};

// The question of a window of that caption.
std::string UnappliedQuestion(const std::string& name);

// Each window that holds changes, in order, comes forward and asks (caption
// "適用確認", Yes/No/Cancel): Yes applies them, No leaves them to go with the
// window, Cancel (or a box that could not be shown) keeps the editor. 1 when the end may go on; 0 on Cancel or
// on an apply that failed (its own box said why, and the window stays with
// its changes in front), and no window after it is asked.
int AskUnappliedWindows(const std::vector<cUnappliedWindow>& windows);
