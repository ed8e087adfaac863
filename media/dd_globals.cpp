// State of the Windows back ends of the drawing layer (the state callers read
// is in draw_state.cpp).
#include "media/draw.h"

HWND g_hDDWnd = nullptr;
RECT g_rcClient = {0, 0, 0, 0};

IDirect3D9* g_lpD3D = nullptr;
IDirect3DDevice9* g_lpDevice = nullptr;
DTCON* g_lpDTCon = nullptr;
IDirectDraw7* g_lpDD = nullptr;
IDirectDrawClipper* g_lpDDClipper = nullptr;
IDirectDrawPalette* g_lpDDPalette = nullptr;
DDCON* g_lpDDCon = nullptr;

std::list<DDSURFACEDATA*> g_TextureList;

bool DDIsDirect3D() { return g_lpDTCon != nullptr; }
bool DDIsDirectDraw() { return g_lpDD != nullptr; }
