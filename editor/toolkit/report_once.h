#pragma once
// One box per fault and action. An action that builds several windows from
// the same files (the six palette windows at start-up, and again when a stage
// is opened) would otherwise tell a file's fault once per window. While a
// cOneBoxPerAction lives, a text is shown once for a file and not again in
// that action; the next action tells it again, so that an author who has not
// mended the file hears of it once each time the windows missing it are built.

class cOneBoxPerAction {
 public:
  // A scope opened inside another belongs to the outer one's action.
  cOneBoxPerAction();
  ~cOneBoxPerAction();
  cOneBoxPerAction(const cOneBoxPerAction&) = delete;
  cOneBoxPerAction& operator=(const cOneBoxPerAction&) = delete;

 private:
  bool m_bOwner = false;
};

// 1 when the text for the file is to be shown now: no action is open, or the
// open one has not shown it yet (it then counts as shown).
int FirstInAction(const char* lpszFormat, const char* lpszFile);

// ErrorBoxF(lpszFormat, lpszFile) unless the open action has shown it already.
void ErrorBoxOncePerAction(const char* lpszFormat, const char* lpszFile);
