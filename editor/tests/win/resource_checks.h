#pragma once
// Checks of Editor.exe's resources as the system builds windows from them:
// a created dialog against its table row, the layout of every control in it,
// the sizes of the templates, the commands of a menu; and a picture of a
// window as the screen shows it. Each check returns what it found wrong, one
// line per fault, in UTF-8.
#include <windows.h>

#include <string>
#include <vector>

#include "editor/tests/win/dialog_specs.h"

typedef std::vector<std::string> tFaults;

// A text of the system (Shift-JIS) for a message.
std::string Utf8(const char* sjis);

// The controls of a created dialog (or page) against its row: every id once,
// with its window class, styles, caption, buddy and size.
tFaults CheckControls(HWND dialog, const sDialogSpec& spec);

// Every control inside the dialog's client area, no two overlapping except
// inside a group box, every fixed text fitting its control, every control
// that takes input a tab stop.
tFaults CheckLayout(HWND dialog);

// The template's size in dialog units (read from the resource); false when
// there is no such template.
bool TemplateSize(int id, int* cx, int* cy);

// The commands a menu holds, against its row.
tFaults CheckMenu(const sMenuSpec& spec);

// The window's rectangle as the screen shows it, as a 24-bit BMP file.
bool SaveWindowPicture(HWND window, const std::string& path);
