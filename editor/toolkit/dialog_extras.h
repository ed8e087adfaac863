#pragma once
// The editor's services on the window framework that are not members: the
// message boxes with an explicit owner window and the stop for a modeless
// window that could not be made. The members (modeless creation, the message
// loop's pre-translation, accelerators, auto-scroll, popup clicks, menus) are
// declared with cWindow and cDialog and defined in window_extras_win.cpp.
#include <windows.h>

// MessageBoxA owned by the given window.
int MessageBoxSafe(HWND owner, const char* text, const char* caption, UINT type);
// Caption "エラー", OK; the text cut at 1023 bytes.
int ErrorBoxF(HWND owner, const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// A modeless window could not be made: "システムリソース不足です！" while the
// trace log is on, a beep, and the editor is asked to close.
void ReportResourceShortage();
