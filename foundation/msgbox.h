#pragma once
// Message boxes that every layer may call. The program installs the handler
// that really shows them (a Windows message box, or the drawing layer's own
// box in full screen); without one, the text goes to the standard error stream.

typedef int (*MessageBoxFn)(const char* text, const char* caption, unsigned int type);
void SetMessageBoxHandler(MessageBoxFn fn);

// Answers the button pressed (IDOK = 1 when nothing could be shown).
int MessageBoxSafe(const char* text, const char* caption, unsigned int type);
int ErrorBox(const char* text);
