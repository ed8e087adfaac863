// Keeps Wine's desktop process up, as Windows's desktop always is: Wine
// starts it for the first program that asks for the desktop window and ends
// it a second after the last such program has gone. Each desktop of the
// Windows tests (scripts/wine-desktops) and bench/startup_bench run one, so
// that no test or measured start waits for the desktop process; on a busy
// machine that wait took seconds, and past Wine's limit of ten seconds the
// program found no desktop and could make no window. Prints "ready" once the
// desktop is up; ends when its standard input closes.
#include <windows.h>

#include <cstdio>

int main() {
  // A program that asks again after Wine gave up waiting finds the desktop
  // process that was slow to start, or starts one more.
  HWND desktop = nullptr;
  for (int i = 0; i < 30 && !desktop; ++i) desktop = GetDesktopWindow();
  if (!desktop) {
    fprintf(stderr, "desktop_keeper: Wine's desktop process did not start: error %lu\n", GetLastError());
    return 1;
  }
  // This thread now counts as one of the desktop's users until the end.
  printf("ready\n");
  fflush(stdout);
  char c;
  DWORD read = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &read, nullptr) && read) {
  }
  return 0;
}
