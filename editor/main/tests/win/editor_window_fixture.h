#pragma once
// The Windows tests of the editor's own windows: a project folder made from
// the build's generated one, the editor started once in the test's process
// on it (frame window, main editor window), message boxes answered from a
// script, and a message pump.
#include <windows.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "datamodel/globals.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_globals.h"
#include "editor/main/editor_ports.h"
#include "editor/main/editor_startup.h"
#include "editor/main/frame_window.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/tests/win/dialog_driver.h"
#include "editor/main/tests/win/dialog_script.h"
#include "editor/toolkit/modal_box_win.h"
#include "foundation/msgbox.h"
#include "game/shell/tests/win/game_process.h"

namespace editor_win_test {

// Every message box shown, as "caption|text"; the answers come from the
// front of `answers` (IDOK when it is empty).
struct cBoxes {
  std::vector<std::string> shown;
  std::deque<int> answers;
};
inline cBoxes& Boxes() {
  static cBoxes s_Boxes;
  return s_Boxes;
}
inline int ScriptedBox(const char* text, const char* caption, unsigned int) {
  Boxes().shown.push_back(std::string(caption ? caption : "") + "|" + (text ? text : ""));
  if (Boxes().answers.empty()) return IDOK;
  const int a = Boxes().answers.front();
  Boxes().answers.pop_front();
  return a;
}
inline bool Shown(const std::string& part) {
  for (const std::string& s : Boxes().shown)
    if (s.find(part) != std::string::npos) return true;
  return false;
}

inline void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;
    DispatchEditorMessage(&msg);
  }
}

// Pumps until the condition holds or the time is up.
template <class F>
bool PumpUntil(F&& done, DWORD ms = 5000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    Pump();
    if (GetTickCount() - start > ms) return false;
    Sleep(1);
  }
  return true;
}

// Keys as the author presses them, through the system's input: pressed in
// order and let go in the reverse order, as a chord.
inline void PressKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> in;
  for (WORD k : keys) {
    INPUT i = {};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = k;
    in.push_back(i);
  }
  for (auto it = keys.end(); it != keys.begin();) {
    INPUT i = {};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = *--it;
    i.ki.dwFlags = KEYEVENTF_KEYUP;
    in.push_back(i);
  }
  // Each press flips its key's toggle bit in this thread's key state as the
  // thread takes it: pumped until every key has been pressed and let go.
  std::vector<SHORT> before;
  for (WORD k : keys) before.push_back(GetKeyState(k) & 1);
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
  EXPECT_TRUE(PumpUntil([&] {
    size_t n = 0;
    for (WORD k : keys)
      if (GetKeyState(k) < 0 || (GetKeyState(k) & 1) == before[n++]) return false;
    return true;
  })) << "the keys did not arrive";
  Pump();
}

// The pixels of a rectangle of a device context as 0x00RRGGBB, rows top to
// bottom.
inline std::vector<uint32_t> CopyPixels(HDC source, int x, int y, int w, int h) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(source);
  HBITMAP dib = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, w, h, source, x, y, SRCCOPY);
  GdiFlush();
  std::vector<uint32_t> out(static_cast<const uint32_t*>(bits), static_cast<const uint32_t*>(bits) + size_t(w) * h);
  SelectObject(memory, old);
  DeleteObject(dib);
  DeleteDC(memory);
  for (uint32_t& p : out) p &= 0xFFFFFF;
  return out;
}

// The screen's pixels of a rectangle (screen coordinates).
inline std::vector<uint32_t> ScreenPixels(const RECT& r) {
  HDC screen = GetDC(nullptr);
  std::vector<uint32_t> out = CopyPixels(screen, r.left, r.top, r.right - r.left, r.bottom - r.top);
  ReleaseDC(nullptr, screen);
  return out;
}

// A rectangle of a window's client area in screen coordinates.
inline RECT ClientToScreenRect(HWND window, const RECT& client) {
  POINT tl = {client.left, client.top}, br = {client.right, client.bottom};
  ClientToScreen(window, &tl);
  ClientToScreen(window, &br);
  return RECT{tl.x, tl.y, br.x, br.y};
}

// A rectangle of the screen as the desktop shows it, every window on it.
inline game_test::cPicture GrabScreen(const RECT& r) {
  game_test::cPicture pic;
  if (r.right <= r.left || r.bottom <= r.top) return pic;
  pic.w = r.right - r.left;
  pic.h = r.bottom - r.top;
  pic.px = ScreenPixels(r);
  return pic;
}

// The union of the windows' rectangles on the screen.
inline RECT WindowsRect(std::initializer_list<HWND> windows) {
  RECT all = {0, 0, 0, 0};
  bool first = true;
  for (HWND w : windows) {
    RECT r;
    if (!w || !GetWindowRect(w, &r)) continue;
    if (first) {
      all = r;
      first = false;
    } else {
      UnionRect(&all, &all, &r);
    }
  }
  return all;
}

// The windows' pending painting done (their own threads answer), then their picture
// from the screen.
inline game_test::cPicture GrabPainted(std::initializer_list<HWND> windows) {
  for (HWND w : windows) {
    if (!w) continue;
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The common controls finish their painting from the queue.
    if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId()) Pump();
  }
  return GrabScreen(WindowsRect(windows));
}

// What a window of this process shows once its painting has ended: a
// rectangle of its client area (or of the whole window, frame and caption,
// in the window's coordinates), child windows included, read from the
// window's own pixels. Wine keeps each top-level window's picture in memory
// and copies it to the display some time later, so a read of the display
// may catch a paint half done or not yet come; this picture is the one the
// display is given, whatever the machine's pace. Paints still due run
// first: the messages of this thread (the common controls finish their
// painting from the queue), then every invalid window of the tree, sent to
// its own thread when that is another.
inline game_test::cPicture Painted(HWND window, const RECT& part, bool whole = false) {
  game_test::cPicture pic;
  const bool own = GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
  // A script step that reads its dialog keeps the next step from running here.
  if (own) {
    cDialogScript::Get().Hold(true);
    Pump();
  }
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  if (own) {
    Pump();
    cDialogScript::Get().Hold(false);
  }
  const int w = part.right - part.left, h = part.bottom - part.top;
  if (w <= 0 || h <= 0) return pic;
  // A cache DC: the window's own DC may carry the state its painting left.
  HDC source = GetDCEx(window, nullptr, DCX_CACHE | (whole ? DCX_WINDOW : 0));
  if (!source) return pic;
  pic.w = w;
  pic.h = h;
  pic.px = CopyPixels(source, part.left, part.top, w, h);
  ReleaseDC(window, source);
  return pic;
}
// The whole client area (or the whole window).
inline game_test::cPicture Painted(HWND window, bool whole = false) {
  RECT r = {};
  if (whole) {
    GetWindowRect(window, &r);
    OffsetRect(&r, -r.left, -r.top);
  } else {
    GetClientRect(window, &r);
  }
  return Painted(window, r, whole);
}

// Whether the window and its children have painted all they were asked to.
inline bool NothingLeftToPaint(HWND window) {
  bool done = !GetUpdateRect(window, nullptr, FALSE);
  EnumChildWindows(
      window,
      [](HWND child, LPARAM l) -> BOOL {
        if (GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(l) = false;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&done));
  return done;
}

// The pointer rested in the screen's bottom right corner, away from the
// windows the tests open: a window that follows the pointer (the graphic
// picker's frame) otherwise starts wherever the test before left it, since
// Wine moves the pointer over a window that opens under it.
inline void ParkPointer() {
  game_test::RestPointerAt(POINT{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1}, [] { Pump(); });
}

// The window of the thread that shows the caret, or null: a scroll bar that
// holds the focus blinks its thumb with it.
inline HWND CaretWindow() {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetCurrentThreadId(), &info) ? info.hwndCaret : nullptr;
}

// How often, over more than a caret's blink, the window's picture, frame
// included, differed from its first.
inline int TimesChanged(HWND window) {
  const game_test::cPicture first = Painted(window, true);
  if (first.px.empty()) return -1;
  int changed = 0;
  for (int i = 0; i < 8; ++i) {
    PumpUntil([] { return false; }, 150);
    changed += Painted(window, true).px != first.px;
  }
  return changed;
}

// What a timer of the test's thread does inside a modal loop (a menu, a
// box or a dialog), once, then it stops. With `ready`, the timer waits until
// it holds (at most 20 s): on a loaded machine the first tick can come
// before the dialog is made.
struct cTimerStep {
  std::function<void()> step;
  std::function<bool()> ready;
  DWORD nUntil = 0;
};
inline cTimerStep& TimerStep() {
  static cTimerStep s_Step;
  return s_Step;
}
inline void CALLBACK RunTimerStep(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  cTimerStep& t = TimerStep();
  if (t.ready && !t.ready() && static_cast<int32_t>(GetTickCount() - t.nUntil) < 0) {
    SetTimer(nullptr, 0, 50, RunTimerStep);
    return;
  }
  std::function<void()> step = std::move(t.step);
  t = cTimerStep();
  if (step) step();
}
inline void WhenModal(std::function<void()> step, std::function<bool()> ready = nullptr) {
  TimerStep() = {std::move(step), std::move(ready), GetTickCount() + 20000};
  SetTimer(nullptr, 0, 150, RunTimerStep);
}

// The shown top-level window of this thread with that caption, or null.
inline HWND ThreadWindowWithCaption(const char* caption) {
  struct Find {
    const char* caption;
    HWND found;
  } find = {caption, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM l) -> BOOL {
        auto* f = reinterpret_cast<Find*>(l);
        char text[128] = {};
        GetWindowTextA(hwnd, text, sizeof(text));
        if (std::string(text) != f->caption || !IsWindowVisible(hwnd)) return TRUE;
        f->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.found;
}

// The editor's own boxes for as long as the object lives, not the tests'
// scripted answers.
struct cRealBoxes {
  cRealBoxes() { SetMessageBoxHandler(EditorMessageBox); }
  ~cRealBoxes() { SetMessageBoxHandler(ScriptedBox); }
  cRealBoxes(const cRealBoxes&) = delete;
  cRealBoxes& operator=(const cRealBoxes&) = delete;
};

// A file copied aside, and put back as it was when the object goes: a test
// that saves it leaves the tests after it the file it found.
class cFileKept {
 public:
  explicit cFileKept(const std::string& path)
      : m_Path(path), m_bKept(CopyFileA(path.c_str(), (path + ".kept").c_str(), FALSE) != 0) {}
  ~cFileKept() {
    if (m_bKept) MoveFileExA((m_Path + ".kept").c_str(), m_Path.c_str(), MOVEFILE_REPLACE_EXISTING);
  }
  cFileKept(const cFileKept&) = delete;
  cFileKept& operator=(const cFileKept&) = delete;
  bool Kept() const { return m_bKept; }

 private:
  std::string m_Path;
  bool m_bKept;
};

// A fresh project folder below the test's folder, with the build's pictures,
// sounds and music; its full path.
inline std::string MakeProjectFolder(const std::string& name) {
  return game_test::MakeProjectFolder(name, {"Direct3D=1", "WindowMode=1"});
}

// The editor as its start-up leaves it, in this process, on a project folder
// of its own; made once and kept for every test of the program.
class cInProcessEditor {
 public:
  static cInProcessEditor& Get() {
    static cInProcessEditor s_Editor;
    return s_Editor;
  }
  bool Ready() const { return m_bReady; }
  const std::string& Folder() const { return m_strFolder; }
  HWND Frame() const { return g_FrameWindow.GetHwnd(); }
  cMainEditWindow* Main() const { return g_pMainEditWindow; }
  // The main editor window built anew, as the commands that change the
  // stage ask for it.
  void Rebuild() {
    PostMessageA(Frame(), WM_REBUILD_MAIN, 1, 0);
    PumpUntil([] { return g_pMainEditWindow && g_pMainEditWindow->IsInitialised(); });
    Pump();
  }

 private:
  cInProcessEditor() {
    m_strFolder = MakeProjectFolder("editor");
    if (m_strFolder.empty() || !SetCurrentDirectoryA(m_strFolder.c_str())) return;
    InstallEditorServices();
    SetMessageBoxHandler(ScriptedBox);
    g_hInstance = GetModuleHandleA(nullptr);
    if (!RegisterFrameClass(g_hInstance)) return;
    m_bReady = EditorStartup();
    Pump();
  }
  bool m_bReady = false;
  std::string m_strFolder;
};

}  // namespace editor_win_test
