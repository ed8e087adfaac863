#include <windows.h>

// The C library's rename refuses an existing target; stepping the old file
// aside first leaves a copy behind whenever it cannot be deleted again (a
// read-only file), and that copy then blocks every later save. The system
// replaces in one step and refuses a read-only target, which stays as it is;
// writing through, the move is on the disk when the call returns, so that a
// power cut finds the old file or the new one.
int SystemReplaceFile(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 1 : 0;
}
