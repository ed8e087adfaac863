#pragma once
// Helpers of the tests that run Game.exe: a project folder, the process with
// its show state and environment, its windows, and pictures of its screen.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game_test {

// A fresh project folder below the test's folder with these System.ini lines;
// answers its full path.
std::string MakeProjectFolder(const std::string& name, const std::vector<std::string>& iniLines);

// Game.exe next to the test program.
std::string GameExePath();

// Tells Wine to leave Game.exe's windows unmanaged: no window manager runs
// under Xvfb, and Wine waits two seconds for one whenever a managed window
// hides or closes.
void LeaveGameWindowsUnmanaged();

// How long a started game may take to show its window on a loaded machine.
constexpr DWORD kStartMs = 20000;
// How long a loaded machine may take over a few frames, and over a scene's
// fades and loading.
constexpr DWORD kFramesMs = 10000;
constexpr DWORD kSceneMs = 30000;

// The game's frame trace (TESSALY_FRAMES): a line "<frame> <scene> <step>
// <sub-step> <row>" for each frame the game has presented, read as it grows.
class cFrameTrace {
 public:
  // Follows the file from its start; an earlier one is deleted.
  void Restart(const std::string& path);
  const std::string& Path() const { return m_strPath; }
  // Frames presented so far.
  size_t Frames();
  // The state the last frame started from, "title menu 0 0"; "" before the
  // first.
  std::string State();

 private:
  void Read();
  std::string m_strPath;
  long long m_nOffset = 0;
  size_t m_nFrames = 0;
  std::string m_strLast, m_strPart;
};

// Whether a traced state is `want` or goes on from it by whole words
// ("title slots" is "title slots 1 0", not "title slotsX").
bool StateIs(const std::string& state, const std::string& want);

struct cGameProcess {
  PROCESS_INFORMATION pi = {};
  // Its frames, in frames.txt of its folder.
  cFrameTrace m_Frames;
  ~cGameProcess();
  // Starts Game.exe in `folder` with the trace log and the frame trace on.
  bool Start(const std::string& folder, const std::string& arguments = "", int showState = -1);
  // The exit code after the process has ended, -1 on timeout.
  int WaitExit(DWORD ms);
  bool Running() const;
  void Kill();

  // Until `count` frames more than now have been presented; false when
  // they have not after ms, or the game has ended.
  bool WaitFrames(size_t count, DWORD ms = kFramesMs);
  // Until a frame starts from that state (StateIs); false when none has after
  // ms, or the game has ended.
  bool WaitForState(const std::string& state, DWORD ms = kSceneMs);
  // For a failure's message: the last frame and its state, and whether a
  // window of the game is in front (an inactive game runs no frames).
  std::string LastFrame();
  // A key pressed and let go as a player taps it, each held until frames of
  // the game that started after it have read it (the game reads the
  // keyboard's state once a frame), whatever the machine's pace. The window
  // comes to the front first: an inactive game runs no frames. False when
  // the frames did not come.
  bool Tap(HWND hwnd, WORD vk);
};

// The first visible top-level window of the process with that class (null
// class: any), waiting up to ms.
HWND WaitForWindow(DWORD pid, const char* className, DWORD ms);
// The same for a window with the caption.
HWND WaitForCaption(DWORD pid, const char* caption, DWORD ms);

struct cPicture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // 0x00RRGGBB, rows top to bottom
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};
// The client area of a window as it is on the screen: read from the frame
// buffer of the test's Xvfb (scripts/wine-run), else from the display.
cPicture GrabClient(HWND hwnd);
// The whole window, frame and caption included (a message box, a dialog).
cPicture GrabWindow(HWND hwnd);
// The client area once `shown` holds of it: the display shows a frame a
// moment after the game has presented it. The last look after ms.
template <class Shown>
cPicture GrabWhen(HWND hwnd, Shown shown, DWORD ms = kFramesMs) {
  const DWORD start = GetTickCount();
  cPicture pic = GrabClient(hwnd);
  while (!shown(pic) && GetTickCount() - start < ms) {
    Sleep(20);
    pic = GrabClient(hwnd);
  }
  return pic;
}
bool SaveBitmap(const cPicture& pic, const std::string& path);
// name.bmp and name.png in the test's folder, for a person to look at.
bool SavePng(const cPicture& pic, const std::string& name);
// Pixels of a rectangle that differ from the colour.
int CountOther(const cPicture& pic, int x, int y, int w, int h, uint32_t colour);
// No picture, or one colour all but a few pixels (a screen between scenes).
bool Blank(const cPicture& pic);

std::string ReadFileText(const std::string& path);
// Cuts the file to half its length, as a save cut off would leave it; the
// bytes it keeps (empty when it could not be read or written).
std::string CutFileInHalf(const std::string& path);
// The file's lines that end in a newline (a line still being written is left
// out).
std::vector<std::string> ReadLines(const std::string& path);

// A key held for a few frames, as a player taps it (the game reads the
// keyboard's state once a frame). Clocked: for frames the frame trace does
// not show (a message window's).
void Tap(HWND hwnd, WORD vk);
// A key pressed or let go, as the keyboard sends it.
void Key(WORD vk, bool down);
// A mouse input (the button flags) at a screen point, in SendInput's absolute
// units rounded so that the point comes back unchanged.
INPUT MouseAt(DWORD flags, POINT screen);
// The pointer moved to a screen point and left there until it has rested on
// it for a moment, moved back whenever it strays. Under Wine the pointer's
// warp comes back from the display as motion, and motion that arrives after
// a press drags the button to where the pointer was: a press waits for this.
// `pump` runs while it waits, for a thread that owns the windows.
void RestPointerAt(POINT screen, const std::function<void()>& pump = nullptr);
// The client area once it shows a picture that has stopped changing, or
// after six seconds of an animated screen.
cPicture Settled(HWND hwnd);

// The Unix name of a file for the machine's own programs.
std::string UnixName(const std::string& windowsPath);
// Starts a program of the machine (not followed: wait for its output file).
bool RunUnixCommand(const std::string& commandLine);

// The text of a dialog item (the static text of a message box is item 0xFFFF).
std::string ItemText(HWND dialog, int id);

// Entry n of the project's palette bitmap as 0x00RRGGBB.
uint32_t PaletteColour(const std::string& projectFolder, int n);

}  // namespace game_test
