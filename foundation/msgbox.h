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

// Answers the button pressed (IDOK = 1 when no handler is installed, and always
// 1 for a full-screen box that was shown). When the full-screen box cannot be
// shown the answer is 0 and the caption and text go to the report log.
int MessageBoxSafe(const char* text, const char* caption, unsigned int type);

// As MessageBoxSafe, but owned by `owner` (a window handle, null for none)
// instead of the active window.
int MessageBoxOwned(void* owner, const char* text, const char* caption, unsigned int type);
// For the handler that shows a box: 1 and the owner asked for while a box of
// MessageBoxOwned is shown, 0 otherwise (the active window owns it then).
int GetMessageBoxOwner(void** owner);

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
// "%s が破損しています！": a file of the project that is there but cut short
// or otherwise damaged (tables, stages, pictures), with its path.
extern const char* const kDamagedFileGameText;
