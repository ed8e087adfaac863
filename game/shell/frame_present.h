#pragma once
// What the frame step needs of DirectDraw beyond the drawing layer's DD
// functions: presenting the back buffer, noticing and repairing lost
// surfaces, and asking the window thread to reset a lost Direct3D device.
#include "media/draw_base.h"

// 1 when the DirectDraw full-screen present copies the back buffer instead of
// flipping (decided at start-up).
extern int g_bPresentByBlit;

// Windowed DirectDraw: the back buffer onto the client area, after the
// vertical blank when asked to wait.
void PresentDirectDrawWindow(int waitForBlank);
// Direct3D: DDFlip; a device lost in a window is reset on the window thread.
void PresentDirect3D(int frameRate);
// The window's repaint, on the window thread; never waits. DirectDraw: the
// last frame presented in the window, never the back buffer that a frame may
// be half drawn into; 0 when there is none yet or a present is copying it
// just now (that present then shows it). Direct3D: the device belongs to the
// thread that draws, so the repaint is asked of it (ShowAskedRepaint), and 0.
int RepaintPresentedFrame();
// 1 when the window's background need not be painted: the repaint covers the
// window whole. Direct3D in a window once a frame has been presented: the
// repaint follows a moment later, and a painted background would flash.
int RepaintCoversWindow();
// The thread that draws, whenever it waits between frames (the game in the
// background): a repaint the window asked for meanwhile is presented.
void ShowAskedRepaint();
// Before the drawing layer ends, once no thread presents any more. Never
// waits, even when a thread was stopped by force while it kept a frame.
void ReleasePresentedFrame();
// Full-screen DirectDraw: a flip with wait, or a plain copy of the whole screen.
void PresentDirectDrawFullScreen(int copy);
int IsPrimarySurfaceLost();
// Sends WM_RESTOREDEVICE to the main window; the reset runs on its thread.
void RequestDeviceRestore();

// A lost surface is restored; one whose bitmap lives in video memory is also
// marked lost and reloaded from its file. 1 when all are usable again; the
// vector and list forms stop at the first failure.
int RestoreSurface(DDSURFACEDATA* record);
int RestoreSurface(cSurfaceVector& records);
int RestoreSurface(cSurfaceList& records);
// The digits of each lost video-memory digit cache are drawn again. Always 1.
int RestoreFontSurfaces(DDSURFACEDATA* caches, int count);
