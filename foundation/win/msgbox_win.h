#pragma once
// The Windows message box behind MessageBoxSafe: MessageBoxA owned by the active
// window. Each program installs it at start.
int WindowsMessageBox(const char* text, const char* caption, unsigned int type);
void InstallWindowsMessageBox();
