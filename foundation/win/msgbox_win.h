#pragma once
// The Windows message box behind MessageBoxSafe: MessageBoxA owned by the active
// window, or by the owner that MessageBoxOwned names. Each program installs it
// at start.
int WindowsMessageBox(const char* text, const char* caption, unsigned int type);
void InstallWindowsMessageBox();
