/*
 * Formats a message into a fixed buffer, cutting longer text, and posts WM_CLOSE, so the call
 * returns without waiting for the window to close.
 */
#include "foundation/win/log_win.h"

#include <cstdarg>
#include <cstdio>

#include "foundation/log.h"

int WriteLogFAndClose(HWND hwnd, const char* format, ...) {
  int written = 0;
  if (IsLogEnabled()) {
    char buf[kLogTextMax + 1];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buf, sizeof(buf), format ? format : "", args);
    va_end(args);
    if (n < 0) buf[0] = '\0';
    written = WriteLog(buf);
  }
  PostMessageA(hwnd, WM_CLOSE, 0, 0);
  return written;
}
