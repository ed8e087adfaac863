#pragma once
// The trace line of a fatal error followed by the close of a window: the
// window is asked to close whether the trace log is on or not.
#include <windows.h>

int WriteLogFAndClose(HWND hwnd, const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 2, 3)))
#endif
    ;
