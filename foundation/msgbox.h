#pragma once
// Message boxes that every layer may call. The program installs the handler
// that really shows them (foundation/win/msgbox_win.h: a Windows message box on
// the active window); without one, the text goes to the standard error stream.
// While the game draws full screen a plain Windows box would stay hidden behind
// the exclusive display, so the drawing layer installs its own box (DDMesBox)
// together with a query that tells when it must be used.

typedef int (*MessageBoxFn)(const char* text, const char* caption, unsigned int type);
typedef int (*FullScreenQueryFn)();

void SetMessageBoxHandler(MessageBoxFn fn);
// ddMesBox shows the box over the full-screen display; isFullScreen answers 1
// while the drawing layer is initialised and runs full screen. Null removes it.
void SetFullScreenMessageBox(MessageBoxFn ddMesBox, FullScreenQueryFn isFullScreen);

// What is installed (null: nothing).
MessageBoxFn GetMessageBoxHandler();
MessageBoxFn GetFullScreenMessageBox();

// Answers the button pressed (IDOK = 1 when nothing could be shown, and always 1
// for the full-screen box).
int MessageBoxSafe(const char* text, const char* caption, unsigned int type);

// Caption "エラー", OK button.
int ErrorBox(const char* text);
// printf-style, cut at 1023 bytes.
int ErrorBoxF(const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// As ErrorBoxF, but only while the trace log is switched on; 0 otherwise.
int DebugErrorBoxF(const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// The stop for a failed allocation that a caller detects: "メモリが不足しています！",
// then the main window is asked to close through its usual close handling.
void OutOfMemory();

// The text of OutOfMemory, for callers that report it elsewhere too.
extern const char* const kOutOfMemoryText;
