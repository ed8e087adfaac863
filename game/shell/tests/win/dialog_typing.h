#pragma once
// Windows tests of the game's modal dialogs: keys typed into the next dialog
// (class #32770) that this process shows, as a person types them, from a
// timer of a window of the test, which the dialog's own message loop runs.
#include <windows.h>

#include <functional>
#include <vector>

namespace game_test {

inline INPUT KeyInput(WORD vk, bool up) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

inline INPUT UnicodeInput(wchar_t c, bool up) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wScan = c;
  in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  return in;
}

inline void AddPress(std::vector<INPUT>& keys, WORD vk) {
  keys.push_back(KeyInput(vk, false));
  keys.push_back(KeyInput(vk, true));
}

inline void AddText(std::vector<INPUT>& keys, const wchar_t* text) {
  for (const wchar_t* p = text; *p; ++p) {
    keys.push_back(UnicodeInput(*p, false));
    keys.push_back(UnicodeInput(*p, true));
  }
}

// Once the dialog is shown: `look` sees it, then it gets the keys.
struct cDialogTyping {
  std::vector<INPUT> keys;
  std::function<void(HWND dialog)> look;
  int bSeen = 0;
};

inline cDialogTyping& DialogTyping() {
  static cDialogTyping s;
  return s;
}

inline void CALLBACK TypeWhenDialogShows(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  HWND dialog = FindWindowExA(nullptr, nullptr, MAKEINTATOM(32770), nullptr);
  if (!dialog || !IsWindowVisible(dialog)) return;
  KillTimer(hwnd, id);
  cDialogTyping& t = DialogTyping();
  t.bSeen = 1;
  if (t.look) t.look(dialog);
  SetForegroundWindow(dialog);
  SendInput(static_cast<UINT>(t.keys.size()), t.keys.data(), sizeof(INPUT));
}

// Types `keys` into the next dialog; `owner` is a window of this thread.
inline void TypeIntoNextDialog(HWND owner, std::vector<INPUT> keys, std::function<void(HWND)> look = nullptr) {
  cDialogTyping& t = DialogTyping();
  t.keys = std::move(keys);
  t.look = std::move(look);
  t.bSeen = 0;
  SetTimer(owner, 0x7E57, 30, TypeWhenDialogShows);
}

}  // namespace game_test
