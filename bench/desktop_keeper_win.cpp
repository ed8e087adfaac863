// Keeps Wine's desktop process up while bench/startup_bench measures the
// programs' starts. On Windows the desktop always exists; Wine starts its
// desktop process for the first program that needs it and ends it a second
// after the last one goes, so that every start measured alone would also pay
// for starting the desktop (about 0.3 s). Ends when its standard input closes.
#include <windows.h>

int main() {
  // Asking for the desktop window brings the desktop up; this thread then
  // counts as one of its users until the program ends.
  GetDesktopWindow();
  char c;
  DWORD read = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &read, nullptr) && read) {
  }
  return 0;
}
