#pragma once
// The window a layer is started with, declared without <windows.h> so that
// portable code can pass it on. In the Windows build this is HWND itself; in
// the native build it is an opaque pointer that nothing dereferences.
struct HWND__;
typedef HWND__* WNDHANDLE;
