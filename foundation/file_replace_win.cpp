#include <windows.h>

// The C library's rename refuses an existing target; stepping the old file
// aside first leaves a copy behind whenever it cannot be deleted again (a
// read-only file), and that copy then blocks every later save. The system
// replaces in one step and refuses a read-only target, which stays as it is.
int SystemReplaceFile(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) ? 1 : 0;
}
