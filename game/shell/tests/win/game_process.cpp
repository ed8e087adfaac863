#include "game/shell/tests/win/game_process.h"

#include <cstdio>
#include <filesystem>

#include "tools/project/project_maker.h"
#include "tools/testing/wine_app.h"

namespace game_test {

namespace fs = std::filesystem;

std::string MakeProjectFolder(const std::string& name, const std::vector<std::string>& iniLines) {
  std::error_code ec;
  const fs::path dir = fs::absolute("scratch_" + name, ec);
  fs::remove_all(dir, ec);
  ProjectOptions options;
  options.iniLines = iniLines;
  options.assetsFolder = TESSALY_PROJECT_DIR;
  if (!MakeProject(dir.string(), options)) return "";
  return dir.string();
}

std::string GameExePath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return (fs::path(path).parent_path() / "Game.exe").string();
}

void LeaveGameWindowsUnmanaged() {
  testing_util::SetUserString("Software\\Wine\\AppDefaults\\Game.exe\\X11 Driver", "Managed", "N");
}

cGameProcess::~cGameProcess() {
  if (Running()) Kill();
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);
}

bool cGameProcess::Start(const std::string& folder, const std::string& arguments, int showState) {
  std::string cmd = "\"" + GameExePath() + "\"";
  if (!arguments.empty()) cmd += " " + arguments;
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  if (showState >= 0) {
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(showState);
  }
  SetEnvironmentVariableA("TESSALY_TRACE", "1");
  m_Frames.Restart(folder + "\\frames.txt");
  SetEnvironmentVariableA("TESSALY_FRAMES", m_Frames.Path().c_str());
  std::vector<char> line(cmd.begin(), cmd.end());
  line.push_back(0);
  const bool started =
      CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi) != 0;
  SetEnvironmentVariableA("TESSALY_FRAMES", nullptr);
  return started;
}

int cGameProcess::WaitExit(DWORD ms) {
  if (WaitForSingleObject(pi.hProcess, ms) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  return static_cast<int>(code);
}

bool cGameProcess::Running() const { return pi.hProcess && WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT; }

void cGameProcess::Kill() {
  TerminateProcess(pi.hProcess, 99);
  WaitForSingleObject(pi.hProcess, 5000);
}

bool cGameProcess::WaitFrames(size_t count, DWORD ms) {
  const size_t want = m_Frames.Frames() + count;
  const DWORD start = GetTickCount();
  while (m_Frames.Frames() < want) {
    if (!Running() || GetTickCount() - start > ms) return m_Frames.Frames() >= want;
    Sleep(5);
  }
  return true;
}

bool cGameProcess::WaitForState(const std::string& state, DWORD ms) {
  const DWORD start = GetTickCount();
  while (!StateIs(m_Frames.State(), state)) {
    if (!Running() || GetTickCount() - start > ms) return StateIs(m_Frames.State(), state);
    Sleep(5);
  }
  return true;
}

std::string cGameProcess::LastFrame() {
  const size_t n = m_Frames.Frames();
  DWORD pid = 0;
  GetWindowThreadProcessId(GetForegroundWindow(), &pid);
  return "frame " + std::to_string(n) + ": \"" + m_Frames.State() + "\"" +
         (pid == pi.dwProcessId ? ", the game in front" : ", the game not in front");
}

bool cGameProcess::Tap(HWND hwnd, WORD vk) {
  // An inactive game runs no frames; the frames after the switch show that
  // it has taken the focus (and the keyboard state with it).
  if (GetForegroundWindow() != hwnd) {
    SetForegroundWindow(hwnd);
    WaitFrames(2);
  }
  // Wine answers GetAsyncKeyState for a key it last found up from a cache
  // for 50 ms: a frame that reads the keyboard later than that after the
  // press is sure to see it. The frame under way then may have read it
  // before: the one after it has not. A key let go is never cached.
  Key(vk, true);
  Sleep(60);
  const bool down = WaitFrames(2);
  Key(vk, false);
  return WaitFrames(2) && down;
}

void cFrameTrace::Restart(const std::string& path) {
  m_strPath = path;
  m_nOffset = 0;
  m_nFrames = 0;
  m_strLast.clear();
  m_strPart.clear();
  DeleteFileA(path.c_str());
}

size_t cFrameTrace::Frames() {
  Read();
  return m_nFrames;
}

std::string cFrameTrace::State() {
  Read();
  const size_t space = m_strLast.find(' ');
  return space == std::string::npos ? std::string() : m_strLast.substr(space + 1);
}

void cFrameTrace::Read() {
  if (m_strPath.empty()) return;
  // Shared every way, as the game opens it: the game's appends go on.
  HANDLE h = CreateFileA(m_strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER at;
  at.QuadPart = m_nOffset;
  char buf[4096];
  DWORD n = 0;
  if (SetFilePointerEx(h, at, nullptr, FILE_BEGIN)) {
    while (ReadFile(h, buf, sizeof(buf), &n, nullptr) && n > 0) {
      m_nOffset += n;
      m_strPart.append(buf, n);
    }
  }
  CloseHandle(h);
  // Whole lines only: the game may be writing the next one.
  for (size_t end; (end = m_strPart.find('\n')) != std::string::npos; m_strPart.erase(0, end + 1)) {
    m_strLast = m_strPart.substr(0, end);
    ++m_nFrames;
  }
}

bool StateIs(const std::string& state, const std::string& want) {
  return state.compare(0, want.size(), want) == 0 && (state.size() == want.size() || state[want.size()] == ' ');
}

namespace {
struct Search {
  DWORD pid;
  const char* className;
  const char* caption;
  HWND found;
};

BOOL CALLBACK FindProc(HWND hwnd, LPARAM lParam) {
  auto* s = reinterpret_cast<Search*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != s->pid || !IsWindowVisible(hwnd)) return TRUE;
  char text[256] = {};
  if (s->className) {
    GetClassNameA(hwnd, text, sizeof(text));
    if (strcmp(text, s->className) != 0) return TRUE;
  }
  if (s->caption) {
    GetWindowTextA(hwnd, text, sizeof(text));
    if (strcmp(text, s->caption) != 0) return TRUE;
  }
  s->found = hwnd;
  return FALSE;
}

HWND Wait(Search s, DWORD ms) {
  const DWORD start = GetTickCount();
  do {
    s.found = nullptr;
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&s));
    if (s.found) return s.found;
    Sleep(20);
  } while (GetTickCount() - start < ms);
  return nullptr;
}
}  // namespace

HWND WaitForWindow(DWORD pid, const char* className, DWORD ms) { return Wait({pid, className, nullptr, nullptr}, ms); }

HWND WaitForCaption(DWORD pid, const char* caption, DWORD ms) { return Wait({pid, nullptr, caption, nullptr}, ms); }

namespace {

// The Unix name of a file for the X tools (Wine maps the drives).
std::string UnixPath(const std::string& windowsPath) {
  typedef char* (*CDECL_UNIX_NAME)(const WCHAR*);
  auto toUnix = reinterpret_cast<CDECL_UNIX_NAME>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!toUnix) return windowsPath;
  wchar_t wide[MAX_PATH] = {};
  MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH);
  char* unix = toUnix(wide);
  if (!unix) return windowsPath;
  std::string out = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return out;
}

// Starts an X tool of the machine. Wine does not follow a Unix process, so
// callers wait for its output file instead.
bool RunUnix(const std::string& commandLine) {
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back(0);
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

bool WaitForFileSize(const std::string& path, long long size, DWORD ms) {
  const DWORD start = GetTickCount();
  do {
    std::error_code ec;
    if (static_cast<long long>(fs::file_size(path, ec)) == size && !ec) return true;
    Sleep(20);
  } while (GetTickCount() - start < ms);
  return false;
}

int s_nShot = 0;

uint32_t BigEndian32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// A colour channel of a pixel value by its mask, widened to 8 bits.
uint32_t Channel(uint32_t value, uint32_t mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const uint32_t top = mask >> shift;
  return ((value & mask) >> shift) * 255 / top;
}

// The w x h rectangle at (x, y) of the X server's frame buffer, when the
// display is the Xvfb of scripts/wine-run, which keeps its frame buffer in a
// file (an XWD image) that is what the screen shows: no window of any depth
// reads back undefined, as an X image of the root window may.
bool ReadFrameBuffer(int x, int y, int w, int h, cPicture* pic) {
  char dir[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableA("TESSALY_XVFB_FBDIR", dir, sizeof(dir));
  if (n == 0 || n >= sizeof(dir)) return false;
  std::string path = std::string("Z:") + dir + "/Xvfb_screen0";
  for (char& c : path)
    if (c == '/') c = '\\';
  FILE* fp = fopen(path.c_str(), "rb");
  if (!fp) return false;
  unsigned char head[100];
  bool ok = fread(head, 1, sizeof(head), fp) == sizeof(head);
  auto field = [&](int i) { return BigEndian32(head + 4 * i); };
  const uint32_t headerSize = field(0), width = field(4), height = field(5), lsbFirst = field(7) == 0;
  const uint32_t bpp = field(11), stride = field(12), masks[3] = {field(14), field(15), field(16)};
  const uint32_t colours = field(19);
  ok = ok && (bpp == 16 || bpp == 32) && x >= 0 && y >= 0 && uint32_t(x + w) <= width && uint32_t(y + h) <= height;
  const long data = static_cast<long>(headerSize + 12 * colours);
  std::vector<unsigned char> row(stride);
  if (ok) {
    pic->w = w;
    pic->h = h;
    pic->px.assign(static_cast<size_t>(w) * h, 0);
  }
  for (int j = 0; ok && j < h; ++j) {
    ok = fseek(fp, data + static_cast<long>(stride) * (y + j), SEEK_SET) == 0 && fread(row.data(), 1, stride, fp) == stride;
    for (int i = 0; ok && i < w; ++i) {
      const unsigned char* p = row.data() + (x + i) * (bpp / 8);
      uint32_t v = 0;
      for (uint32_t b = 0; b < bpp / 8; ++b) v |= uint32_t(p[lsbFirst ? b : bpp / 8 - 1 - b]) << (8 * b);
      pic->px[static_cast<size_t>(j) * w + i] = Channel(v, masks[0]) << 16 | Channel(v, masks[1]) << 8 | Channel(v, masks[2]);
    }
  }
  fclose(fp);
  if (!ok) *pic = cPicture();
  return ok;
}

// The same rectangle taken by ImageMagick's import from a display of
// another kind.
cPicture ImportFromDisplay(int x, int y, int w, int h) {
  cPicture pic;
  const std::string file = (fs::absolute("grab_" + std::to_string(s_nShot++) + ".bmp")).string();
  DeleteFileA(file.c_str());
  char geometry[64];
  snprintf(geometry, sizeof(geometry), "%dx%d+%d+%d", w, h, x, y);
  if (!RunUnix("/usr/bin/import -silent -window root -crop " + std::string(geometry) + " +repage BMP3:" +
               UnixPath(file)))
    return pic;
  const int stride = (w * 3 + 3) & ~3;
  if (!WaitForFileSize(file, 54LL + static_cast<long long>(stride) * h, 15000)) return pic;
  const std::string bytes = ReadFileText(file);
  pic.w = w;
  pic.h = h;
  pic.px.resize(static_cast<size_t>(w) * h);
  for (int j = 0; j < h; ++j) {
    const unsigned char* row = reinterpret_cast<const unsigned char*>(bytes.data()) + 54 + (h - 1 - j) * stride;
    for (int i = 0; i < w; ++i)
      pic.px[static_cast<size_t>(j) * w + i] = row[3 * i + 2] << 16 | row[3 * i + 1] << 8 | row[3 * i];
  }
  DeleteFileA(file.c_str());
  return pic;
}

cPicture GrabRect(int x, int y, int w, int h) {
  cPicture pic;
  // The frame buffer holds the mouse pointer too: it waits in the screen's
  // far corner, away from every window of the tests.
  POINT at = {};
  const POINT corner = {GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
  if (GetCursorPos(&at) && (at.x != corner.x || at.y != corner.y)) {
    SetCursorPos(corner.x, corner.y);
    Sleep(20);
  }
  if (ReadFrameBuffer(x, y, w, h, &pic)) return pic;
  return ImportFromDisplay(x, y, w, h);
}

}  // namespace

// The screen as it is shown: Direct3D and DirectDraw draw past GDI, so the
// picture comes from the display, not from a device context.
cPicture GrabClient(HWND hwnd) {
  RECT r;
  if (!GetClientRect(hwnd, &r)) return cPicture();
  POINT tl = {0, 0};
  ClientToScreen(hwnd, &tl);
  return GrabRect(tl.x, tl.y, r.right, r.bottom);
}

cPicture GrabWindow(HWND hwnd) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) return cPicture();
  return GrabRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

bool SavePng(const cPicture& pic, const std::string& name) {
  const std::string bmp = fs::absolute(name + ".bmp").string();
  if (!SaveBitmap(pic, bmp)) return false;
  return RunUnix("/usr/bin/convert " + UnixPath(bmp) + " " + UnixPath(fs::absolute(name + ".png").string()));
}

bool SaveBitmap(const cPicture& pic, const std::string& path) {
  FILE* fp = fopen(path.c_str(), "wb");
  if (!fp) return false;
  BITMAPFILEHEADER fh = {};
  BITMAPINFOHEADER ih = {};
  ih.biSize = sizeof(ih);
  ih.biWidth = pic.w;
  ih.biHeight = -pic.h;
  ih.biPlanes = 1;
  ih.biBitCount = 32;
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof(fh) + sizeof(ih);
  fh.bfSize = fh.bfOffBits + static_cast<DWORD>(pic.px.size() * 4);
  fwrite(&fh, sizeof(fh), 1, fp);
  fwrite(&ih, sizeof(ih), 1, fp);
  fwrite(pic.px.data(), 4, pic.px.size(), fp);
  return fclose(fp) == 0;
}

int CountOther(const cPicture& pic, int x, int y, int w, int h, uint32_t colour) {
  int n = 0;
  for (int j = y; j < y + h && j < pic.h; ++j)
    for (int i = x; i < x + w && i < pic.w; ++i) n += pic.At(i, j) != colour;
  return n;
}

void Key(WORD vk, bool down) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &in, sizeof(INPUT));
}

INPUT MouseAt(DWORD flags, POINT screen) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dx = static_cast<LONG>((screen.x * 65535 + (w - 1) / 2) / (w - 1));
  in.mi.dy = static_cast<LONG>((screen.y * 65535 + (h - 1) / 2) / (h - 1));
  in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return in;
}

void RestPointerAt(POINT screen, const std::function<void()>& pump) {
  auto move = [&] {
    INPUT in = MouseAt(0, screen);
    SendInput(1, &in, sizeof(in));
  };
  move();
  DWORD still = GetTickCount();
  for (int i = 0; i < 300 && GetTickCount() - still < 150; ++i) {
    if (pump) pump();
    Sleep(10);
    POINT at = {};
    GetCursorPos(&at);
    if (at.x != screen.x || at.y != screen.y) {
      move();
      still = GetTickCount();
    }
  }
  if (pump) pump();
}

// A key held for a few frames, as a player taps it; the game reads the
// keyboard's state once a frame.
void Tap(HWND hwnd, WORD vk) {
  SetForegroundWindow(hwnd);
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &in[0], sizeof(INPUT));
  Sleep(150);
  SendInput(1, &in[1], sizeof(INPUT));
  Sleep(150);
}

// The client area once it shows a picture (not one blank colour) that has
// stopped changing (a fade has ended), or after six seconds of an animated
// screen.
bool Blank(const cPicture& pic) {
  return pic.w == 0 || pic.h == 0 || CountOther(pic, 0, 0, pic.w, pic.h, pic.At(0, 0)) < 1000;
}

cPicture Settled(HWND hwnd) {
  // Unchanged over three looks in a row: a frame that a loaded machine is
  // slow to draw is not taken for the end of a fade.
  cPicture last = GrabClient(hwnd);
  int still = 0;
  for (int i = 0; i < 40 && still < 3; ++i) {
    Sleep(150);
    cPicture now = GrabClient(hwnd);
    still = !Blank(now) && now.w == last.w && now.px == last.px ? still + 1 : 0;
    last = now;
  }
  return last;
}

std::string UnixName(const std::string& windowsPath) { return UnixPath(windowsPath); }

bool RunUnixCommand(const std::string& commandLine) { return RunUnix(commandLine); }

std::vector<std::string> ReadLines(const std::string& path) {
  const std::string text = ReadFileText(path);
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

std::string CutFileInHalf(const std::string& path) {
  std::string bytes = ReadFileText(path);
  bytes.resize(bytes.size() / 2);
  FILE* fp = fopen(path.c_str(), "wb");
  if (!fp) return std::string();
  const bool written = fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  return fclose(fp) == 0 && written ? bytes : std::string();
}

std::string ReadFileText(const std::string& path) {
  std::string s;
  FILE* fp = fopen(path.c_str(), "rb");
  if (!fp) return s;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), fp)) > 0) s.append(buf, n);
  fclose(fp);
  return s;
}

std::string ItemText(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemTextA(dialog, id, text, sizeof(text));
  return text;
}

uint32_t PaletteColour(const std::string& projectFolder, int n) {
  const std::string bmp = ReadFileText(projectFolder + "\\bmp\\plt\\Palette.bmp");
  const size_t at = 14 + 40 + 4 * static_cast<size_t>(n);
  if (bmp.size() < at + 3) return 0xFFFFFFFF;
  const auto* p = reinterpret_cast<const unsigned char*>(bmp.data()) + at;
  return static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
}

}  // namespace game_test
