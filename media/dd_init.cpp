// Starting and ending the drawing layer, presenting on Direct3D and the
// virtual back buffer.
#include <d3dx9.h>

#include <cstring>

#include "foundation/frame_clock.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/sysinfo.h"
#include "media/dd_internal.h"
#include "media/media_backend.h"

namespace {

// Asked by the frame clock through SetFramePacingHooks, so the clock need not know the layer's
// types. DDInit installs it and DDEnd takes it out.
int Direct3DRuns() { return g_lpDTCon ? 1 : 0; }

// The frame-rate overlay of the frame clock, in the debug font of the system table.
void DrawFrameRateText(void* lpSurface, int x, int y, const char* lpszText) {
  // Without a surface table, or with one too short to hold the debug font, the overlay is left
  // out.
  if (!g_lpSurfaceTable || g_nSurfaceCount <= SYSSD_DEBUG) return;
  DDDrawDebugText(static_cast<DDSURFACEDATA*>(lpSurface), x, y, 8, 16, &g_lpSurfaceTable[SYSSD_DEBUG], lpszText);
}

void HideCursorFully() {
  // ShowCursor moves a counter, and the cursor is hidden only once the counter is below zero. From
  // 2, the loop sees 1, 0 and -1, then stops.
  while (ShowCursor(FALSE) >= 0) {
  }
}

void ShowCursorFully() {
  // The reverse: counts up until the counter reaches zero, undoing however many hides came before.
  while (ShowCursor(TRUE) < 0) {
  }
}

// Names of the DirectDraw start codes.
struct ErrorName {
  int nCode;
  const char* lpszName;
};
// Codes returned by DDInitFullScreen and DDInitWindow. A new failure code needs an entry here,
// because DDInitErrorText takes any code it doesn't find as success.
const ErrorName kInitErrorNames[] = {
    {1, "CREATEEX_ERR"},       {2, "SETCOOPLEVEL_ERR"},       {3, "SETDISPLAYMODE_ERR"}, {4, "CREATESURFACE_ERR"},
    {5, "GETATTACHEDSURFACE_ERR"}, {6, "CREATEPALETTE_ERR"}, {7, "SETPALETTE_ERR"},     {10, "CLIPPER_ERR"},
    {11, "SETHWND_ERR"},       {12, "SETCLIPPER_ERR"},
};

const char* BackFormatName(D3DFORMAT fmt) {
  switch (fmt) {
    case D3DFMT_X8R8G8B8: return "X8R8G8B8";
    case D3DFMT_R5G6B5: return "R5G6B5";
    case D3DFMT_A1R5G5B5: return "A1R5G5B5";
    default: return "";
  }
}

// Reads the pixel layout of the primary surface (screens deeper than 8 bits).
void ReadPrimaryPixelFormat() {
  // On any failure g_PixelFormat keeps its earlier values.
  if (!PrimarySD.lpDD || !PrimarySD.lpDD->lpDDSurface) return;
  DDPIXELFORMAT pf = {};
  pf.dwSize = sizeof(pf);
  if (FAILED(PrimarySD.lpDD->lpDDSurface->GetPixelFormat(&pf))) return;
  const int bits = static_cast<int>(pf.dwRGBBitCount);
  ChannelFromMask(pf.dwRBitMask, bits, g_PixelFormat.nShiftR, g_PixelFormat.nMaxR);
  ChannelFromMask(pf.dwGBitMask, bits, g_PixelFormat.nShiftG, g_PixelFormat.nMaxG);
  ChannelFromMask(pf.dwBBitMask, bits, g_PixelFormat.nShiftB, g_PixelFormat.nMaxB);
}

HRESULT CreateDirectDraw() {
  HRESULT hr = DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&g_lpDD), IID_IDirectDraw7, nullptr);
  // A null g_lpDD stands for "no DirectDraw" in DDIsDirectDraw and DDEnd, so a failed creation
  // must leave it null.
  if (FAILED(hr)) g_lpDD = nullptr;
  return hr;
}

bool CreatePaletteObject(const PALETTEENTRY entries[256]) {
  // DDPCAPS_ALLOW256 lets all 256 entries be defined, the first and last included. The cast is
  // there because the API takes a non-const pointer.
  return SUCCEEDED(g_lpDD->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, const_cast<PALETTEENTRY*>(entries),
                                         &g_lpDDPalette, nullptr));
}

// Size, memory flag and empty parts of a record the DirectDraw start owns.
void PrepareOwnRecord(DDSURFACEDATA& sd, int w, int h, int bSystemMemory) {
  sd.bSystemMemory = bSystemMemory;
  sd.nWidth = sd.nTexWidth = w;
  sd.nHeight = sd.nTexHeight = h;
}

bool AttachPrimarySurface(int nBpp) {
  // A palette belongs to screens of 8 bits or less; deeper ones have their channel masks read
  // instead. Call it after CreatePrimary, and after CreatePaletteObject for a palette screen.
  if (nBpp <= 8) {
    if (FAILED(PrimarySD.lpDD->lpDDSurface->SetPalette(g_lpDDPalette))) {
      WriteReportAndLog("SetPalette Err");
      return false;
    }
    return true;
  }
  ReadPrimaryPixelFormat();
  return true;
}

bool CreatePrimary(DWORD dwFlags, DWORD dwCaps, DWORD dwBackCount) {
  // A record left from an earlier start keeps its DDRAWDATA. The surface pointer is nulled on
  // failure, so later checks don't take it for a live surface.
  if (!PrimarySD.lpDD) PrimarySD.lpDD = new DDRAWDATA{};
  DDSURFACEDESC2 sd = {};
  sd.dwSize = sizeof(sd);
  sd.dwFlags = dwFlags;
  sd.ddsCaps.dwCaps = dwCaps;
  sd.dwBackBufferCount = dwBackCount;
  if (FAILED(g_lpDD->CreateSurface(&sd, &PrimarySD.lpDD->lpDDSurface, nullptr))) {
    PrimarySD.lpDD->lpDDSurface = nullptr;
    WriteReportAndLog("Primary CreateSurface Err");
    return false;
  }
  return true;
}

}  // namespace

// Starts one of three ways: Direct3D, full-screen DirectDraw (mode 0) or windowed DirectDraw (mode
// 1). The started flags and the pacing hooks are set only after success, and false means that the
// layer can't be used.
bool DDInit(int bUseD3D, HWND hWnd, int nWidth, int nHeight, int nBpp, int nVSync, int nWindowMode,
            int nBackCount, int nFps, int bRefreshSync, DDSURFACEDATA* lpSurfaces, DDSURFACEINFO* lpInfos,
            int nCount) {
  g_hDDWnd = hWnd;
  // Comes before the branches because the start functions read settings such as g_nWindowMode and
  // g_nVSync from globals, not from their parameters.
  DDKeepStartSettings(bUseD3D, nWidth, nHeight, nBpp, nVSync, nWindowMode, nBackCount, nFps, bRefreshSync, lpSurfaces,
                      lpInfos, nCount);
  WriteReportAndLog("VSync : %d", nVSync);

  if (bUseD3D) {
    if (!DDInitDirect3D(hWnd, nWidth, nHeight, nBpp)) return false;
  } else if (nWindowMode == 0) {
    // A running layer is taken down before a new one is built. DDEnd also frees g_lpDDCon and
    // nulls it; the delete that follows matters when an earlier start failed and DDEnd did not
    // run.
    if (g_bDDStarted) DDEnd();
    delete g_lpDDCon;
    g_lpDDCon = new DDCON{};
    // Full screen needs a bare popup window that stays on top, without borders.
    SetWindowLongPtrA(hWnd, GWL_EXSTYLE, WS_EX_TOPMOST);
    SetWindowLongPtrA(hWnd, GWL_STYLE, WS_POPUP);
    if (!DDInitErrorText(DDInitFullScreen(hWnd, nWidth, nHeight, nBpp, nBackCount))) return false;
  } else if (nWindowMode == 1) {
    // Has to precede DDEnd, which releases g_lpDD and with it the means to restore the desktop's
    // mode.
    if (g_lpDD) g_lpDD->RestoreDisplayMode();
    if (g_bDDStarted) DDEnd();
    delete g_lpDDCon;
    g_lpDDCon = new DDCON{};
    if (!DDInitErrorText(DDInitWindow(hWnd))) return false;
  } else {
    // Nothing was started: reporting success would hand the game a dead layer.
    return false;
  }
  // Direct3D has already set its limits from the device's capabilities in DDInitDirect3D; setting
  // them here as well would overwrite those.
  if (!bUseD3D) SetLargestBitmapSides(kLargestDirectDrawSide, kLargestDirectDrawSide);
  g_bDDInit = 1;
  g_bDDStarted = 1;
  // From here on the frame clock can ask whether Direct3D runs and draw its overlay.
  SetFramePacingHooks(Direct3DRuns, DrawFrameRateText);
  return true;
}

int DDInitDirect3D(HWND hWnd, int nWidth, int nHeight, int nBpp) {
  // The driver's version is known by the driver the object reports; the
  // object is given up unused when the version is too old.
  IDirect3D9* created = Direct3DCreate9(D3D_SDK_VERSION);
  const int ddi = DriverDDIVersion(created);
  if (ddi < 9) {
    if (created) created->Release();
    WriteReportAndLog("ビデオカードのドライバがDirectX9をサポートしていません！ %d", ddi);
    return 0;
  }
  g_lpD3D = created;
  if (!g_lpD3D) {
    WriteReportAndLog("ビデオカードがDirectX9をサポートしていません！");
    return 0;
  }
  delete g_lpDTCon;
  g_lpDTCon = new DTCON{};
  DTCON& con = *g_lpDTCon;
  con.nAdapter = 0;
  con.DevType = D3DDEVTYPE_HAL;
  // Opaque white leaves a texture unchanged under D3DTOP_MODULATE.
  con.dwVertexColor = 0xFFFFFFFF;
  con.dwColorOp = D3DTOP_MODULATE;
  con.dwAlphaOp = D3DTOP_MODULATE;

  D3DPRESENT_PARAMETERS pp = {};
  if (g_nWindowMode == 1) {
    pp.Windowed = TRUE;
    // A window shares the desktop's refresh rate, so vertical sync at 60 frames needs a 60 Hz
    // desktop. The change is first tried with CDS_TEST and made only if the test passes.
    if (g_nVSync) {
      DEVMODEA dm = {};
      dm.dmSize = sizeof(dm);
      dm.dmFields = DM_DISPLAYFREQUENCY;
      dm.dmDisplayFrequency = 60;
      LONG answer = ChangeDisplaySettingsA(&dm, CDS_TEST);
      if (answer != DISP_CHANGE_SUCCESSFUL) {
        WriteReportAndLog("ChangeDisplaySettings != DISP_CHANGE_SUCCESSFUL");
      } else {
        answer = ChangeDisplaySettingsA(&dm, CDS_FULLSCREEN);
        if (answer != DISP_CHANGE_SUCCESSFUL) WriteReportAndLog("ChangeDisplaySettings Err = %lx", answer);
      }
      // The rate is read back rather than inferred from the answers above. Since mode starts
      // zeroed, a failed query also counts as not 60.
      D3DDISPLAYMODE mode = {};
      g_lpD3D->GetAdapterDisplayMode(0, &mode);
      WriteReportAndLog("RefreshRate : %u", mode.RefreshRate);
      if (mode.RefreshRate != 60) {
        // Clearing the flag has two effects: the device below presents at once, and DDFlip paces
        // the frames with WaitNextFrame. A desktop reporting 59 ends up here too.
        g_nVSync = 0;
        WriteReportAndLog("リフレッシュレートの変更に失敗しました！垂直同期が無効になります！");
      }
    }
  } else {
    // Full screen must name its size and rate. In a window the zero sizes make Direct3D take the
    // client area of the window.
    pp.Windowed = FALSE;
    pp.BackBufferWidth = nWidth;
    pp.BackBufferHeight = nHeight;
    pp.FullScreen_RefreshRateInHz = 60;
  }
  // The default interval waits for the vertical retrace. With the immediate one, DDFlip does the
  // waiting.
  pp.PresentationInterval = g_nVSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;

  if (FAILED(g_lpD3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &con.Caps))) WriteLog("GetDeviceCaps Err");
  pp.SwapEffect = (con.Caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD) ? D3DSWAPEFFECT_DISCARD
                                                                                : D3DSWAPEFFECT_COPY;
  // Both limits are kept for creating textures and also decide, just below, the largest picture
  // accepted.
  con.bPow2 = (con.Caps.TextureCaps & D3DPTEXTURECAPS_POW2) ? 1 : 0;
  con.bSquareOnly = (con.Caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) ? 1 : 0;
  // No picture is read, let alone unpacked, whose texture the device cannot make.
  int largestW = 0, largestH = 0;
  LargestPictureSides(con.bPow2, con.bSquareOnly, static_cast<int>(con.Caps.MaxTextureWidth),
                      static_cast<int>(con.Caps.MaxTextureHeight), largestW, largestH);
  SetLargestBitmapSides(largestW, largestH);
  con.bDynamicTex = (con.Caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) ? 1 : 0;

  // Only 32 and 16 bits are supported here; any other depth returns 0. The 32-bit back buffer has
  // no alpha channel, while the textures do.
  if (nBpp == 32) {
    con.fmtBack = D3DFMT_X8R8G8B8;
    con.fmtTexture = D3DFMT_A8R8G8B8;
    g_PixelFormat = kPixelFormatARGB32;
  } else if (nBpp == 16) {
    // At 16 bits full screen uses R5G6B5 while textures stay A1R5G5B5, so the two need separate
    // descriptions in g_BackPixelFormat and g_PixelFormat.
    con.fmtBack = g_nWindowMode == 1 ? D3DFMT_A1R5G5B5 : D3DFMT_R5G6B5;
    con.fmtTexture = D3DFMT_A1R5G5B5;
    g_PixelFormat = kPixelFormatA1R5G5B5;
    g_BackPixelFormat = g_nWindowMode == 1 ? kPixelFormatA1R5G5B5 : kPixelFormatR5G6B5;
  } else {
    return 0;
  }
  pp.BackBufferFormat = con.fmtBack;
  pp.BackBufferCount = 1;
  pp.MultiSampleType = D3DMULTISAMPLE_NONE;
  pp.hDeviceWindow = nullptr;
  pp.EnableAutoDepthStencil = FALSE;
  pp.AutoDepthStencilFormat = con.fmtBack;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;  // dialog-box mode needs it

  // CreateDevice may write into the parameters it is given, so each attempt starts from a fresh
  // copy of pp. The copy that worked is kept in con.d3dpp.
  D3DPRESENT_PARAMETERS tried = pp;
  HRESULT hr = g_lpD3D->CreateDevice(0, D3DDEVTYPE_HAL, hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &tried, &g_lpDevice);
  if (SUCCEEDED(hr)) {
    WriteReportAndLog("Device HAL-HARD");
  } else {
    // Hardware vertex processing is tried first; a device without it gets a second chance with
    // software processing.
    tried = pp;
    hr = g_lpD3D->CreateDevice(0, D3DDEVTYPE_HAL, hWnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &tried, &g_lpDevice);
    if (SUCCEEDED(hr)) WriteReportAndLog("Device HAL-SOFT");
  }
  if (FAILED(hr)) {
    g_lpDevice = nullptr;
    WriteLog("CreateDevice Err");
    return 0;
  }
  WriteReportAndLog("%s", BackFormatName(con.fmtBack));
  con.d3dpp = tried;
  con.fmtDisplay = tried.BackBufferFormat;

  // The device exists from here on, so the states can be set. The stored alpha operation then
  // becomes D3DTOP_SELECTARG1, in place of the modulation set above; DDBltRotate passes it on to
  // its quad.
  DDSetDefaultStates();
  DDResetVertexColor();
  DDResetColorOp();
  con.dwAlphaOp = D3DTOP_SELECTARG1;

  if (!BackBuffer.lpDT) BackBuffer.lpDT = new DTDATA{};
  BackBuffer.nWidth = BackBuffer.nTexWidth = nWidth;
  BackBuffer.nHeight = BackBuffer.nTexHeight = nHeight;
  BackBuffer.bSystemMemory = 0;
  snprintf(BackBuffer.szName, sizeof(BackBuffer.szName), "BackBuffer");
  // The record stands for the device's own back buffer: a render target with a surface but no
  // texture and no system-memory copy. Index 0 is its own, so numbering goes on from 1 below.
  BackBuffer.lpDT->nMemoryType = DTMEMORYTYPE_VIDEO_RT;
  BackBuffer.lpDT->lpTexture = nullptr;
  BackBuffer.lpDT->lpSystemSurface = nullptr;
  BackBuffer.lpDT->bColorKey = 0;
  BackBuffer.lpDT->bRenderTarget = 1;
  BackBuffer.lpDT->nIndex = 0;
  hr = DDCreateQuadBuffer(&BackBuffer.lpDT->lpVB);
  if (FAILED(hr)) {
    WriteReportAndLog("Back CreateVertexBuffer Err %lx", hr);
    return 0;
  }
  // GetBackBuffer adds a reference, which the record holds and which has to be released before a
  // device reset.
  g_lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &BackBuffer.lpDT->lpSurface);
  if (BackBuffer.lpDT->lpSurface) BackBuffer.lpDT->lpSurface->GetDesc(&BackBuffer.lpDT->Desc);
  con.nNextIndex = 1;
  con.nFontCount = 0;

  if (!VirBackBuffer.lpDT) VirBackBuffer.lpDT = new DTDATA{};
  // Makes BackBuffer the current target, so it must come after the surface was fetched above. The
  // new DTCON has the virtual buffer off, so nothing is copied.
  DDSetVirtualBackBuffer(0);
  con.bDirectCopy = 0;
  DDCreateSurface(&VirBackBuffer, nWidth, nHeight, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  DDCreateSurface(&WorkSD, nWidth, nHeight, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  snprintf(VirBackBuffer.szName, sizeof(VirBackBuffer.szName), "VirBackBuffer");
  snprintf(WorkSD.szName, sizeof(WorkSD.szName), "WorkSD");

  // A window keeps the user's cursor; only full screen hides it.
  if (g_nWindowMode != 1) HideCursorFully();
  return 1;
}

void DDSetDefaultStates() {
  if (!g_lpDevice) return;
  IDirect3DDevice9* d = g_lpDevice;
  // Quads that are mirrored or turned may wind either way, so neither side is culled.
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  // Standard blending: source times its alpha plus destination times the rest. Texels with alpha 0
  // therefore leave the target unchanged.
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  d->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
  d->SetRenderState(D3DRS_COLORVERTEX, TRUE);
  for (DWORD s = 0; s < 2; ++s) {
    d->SetSamplerState(s, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    d->SetSamplerState(s, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    // Point sampling keeps texels unmixed, so pictures drawn at their own size stay sharp.
    d->SetSamplerState(s, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    d->SetSamplerState(s, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  }
}

// Returns 0 on success, or the code of the step that failed as listed in kInitErrorNames. Failed
// steps leave what was made so far for DDEnd to release.
int DDInitFullScreen(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackCount) {
  PrepareOwnRecord(FadeSD, nWidth, nHeight, 1);
  PrepareOwnRecord(PrimarySD, nWidth, nHeight, 0);
  PrepareOwnRecord(BackBuffer, nWidth, nHeight, 0);
  if (FAILED(CreateDirectDraw())) {
    WriteReportAndLog("DirectDrawCreateEx Err");
    return 1;
  }
  // Exclusive full-screen access comes before SetDisplayMode, so that the mode and the flipping
  // chain belong to this window.
  if (FAILED(g_lpDD->SetCooperativeLevel(hWnd, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE))) {
    WriteReportAndLog("SetCooperativeLevel Err");
    return 2;
  }
  HRESULT hr = g_lpDD->SetDisplayMode(nWidth, nHeight, nBpp, g_bRefreshSync ? g_nFps : 0, 0);
  // With g_bRefreshSync the frame rate is asked for as the refresh rate. A screen that refuses it
  // gets a second try with 0, which leaves the rate to the driver.
  if (FAILED(hr) && g_bRefreshSync) hr = g_lpDD->SetDisplayMode(nWidth, nHeight, nBpp, 0, 0);
  if (FAILED(hr)) {
    WriteReportAndLog("SetDisplayMode Err");
    return 3;
  }
  if (!CreatePrimary(DDSD_CAPS | DDSD_BACKBUFFERCOUNT, DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX,
                     nBackCount == 1 ? 1 : 2))
    return 4;
  if (!BackBuffer.lpDD) BackBuffer.lpDD = new DDRAWDATA{};
  DDSCAPS2 caps = {};
  caps.dwCaps = DDSCAPS_BACKBUFFER;
  // The back buffer is part of the flipping chain made with the primary surface, so it is fetched
  // here and not created.
  if (FAILED(PrimarySD.lpDD->lpDDSurface->GetAttachedSurface(&caps, &BackBuffer.lpDD->lpDDSurface))) {
    BackBuffer.lpDD->lpDDSurface = nullptr;
    WriteReportAndLog("GetAttachedSurface Err");
    return 5;
  }
  if (!DDCreateSurface(&FadeSD, nWidth, nHeight, 0, 1, 0, 0, 0)) return 4;
  PALETTEENTRY entries[256];
  // A placeholder ramp: entry 10 is (10, 10, 0), and only entry 0 gets blue. PC_RESERVED marks
  // entries whose colours may change later.
  for (int i = 0; i < 256; ++i) entries[i] = {BYTE(i), BYTE(i), 0, PC_RESERVED};
  entries[0].peBlue = 255;
  if (!CreatePaletteObject(entries)) {
    WriteReportAndLog("CreatePalette Err");
    return 6;
  }
  if (!AttachPrimarySurface(nBpp)) return 7;
  HideCursorFully();
  return 0;
}

int DDInitWindow(HWND hWnd) {
  RECT rc = {};
  GetClientRect(hWnd, &rc);
  POINT origin = {0, 0};
  ClientToScreen(hWnd, &origin);
  // Moves the client rectangle to screen coordinates, which the primary surface uses. A 640x480
  // client area at (100, 50) becomes (100, 50) to (740, 530).
  OffsetRect(&rc, origin.x, origin.y);
  g_rcClient = rc;
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  PrepareOwnRecord(PrimarySD, w, h, 0);
  PrepareOwnRecord(BackBuffer, w, h, 0);
  PrepareOwnRecord(FadeSD, w, h, 1);
  HDC hdc = GetDC(hWnd);
  const int desktopBpp = GetDeviceCaps(hdc, BITSPIXEL);
  ReleaseDC(hWnd, hdc);
  // Off-screen surfaces of a window take the desktop's format; pixel code must
  // use that depth whatever the settings asked for.
  if (desktopBpp != g_nBpp) {
    WriteLogF("Bpp %d -> %d (desktop)", g_nBpp, desktopBpp);
    g_nBpp = desktopBpp;
    g_nBytePerPixel = desktopBpp / 8;
  }

  if (FAILED(CreateDirectDraw())) {
    WriteReportAndLog("DirectDrawCreateEx Err");
    return 1;
  }
  if (FAILED(g_lpDD->SetCooperativeLevel(hWnd, DDSCL_NORMAL))) {
    WriteReportAndLog("SetCooperativeLevel Err");
    return 2;
  }
  // A window can't flip, so the primary has no back buffers and BackBuffer is a separate
  // off-screen surface of the client's size.
  if (!CreatePrimary(DDSD_CAPS, DDSCAPS_PRIMARYSURFACE, 0)) return 4;
  if (!DDCreateSurface(&BackBuffer, w, h, 0, 0, 0, 0, 0)) return 4;
  if (!DDCreateSurface(&FadeSD, w, h, 0, 1, 0, 0, 0)) return 4;

  PALETTEENTRY entries[256];
  for (int i = 0; i < 256; ++i) {
    // Windows keeps the first and last ten entries for its own colours. PC_EXPLICIT makes such an
    // entry name a hardware palette slot, so 250 becomes (250, 0) and points at slot 250; the
    // others are free to change.
    const bool system = i < 10 || i >= 246;
    entries[i] = {BYTE(i), BYTE(system ? 0 : i), 0, BYTE(system ? PC_EXPLICIT : PC_RESERVED)};
  }
  if (!CreatePaletteObject(entries)) {
    WriteReportAndLog("CreatePalette Err");
    return 6;
  }
  // Takes the desktop's depth, not the requested one, since the primary surface has the desktop's
  // format.
  if (!AttachPrimarySurface(desktopBpp)) return 7;

  // Tied to the window and then to the primary surface, the clipper keeps copies within the
  // visible part of the window, so they don't paint over others.
  if (FAILED(g_lpDD->CreateClipper(0, &g_lpDDClipper, nullptr))) {
    g_lpDDClipper = nullptr;
    WriteReportAndLog("CreateClipper Err");
    return 10;
  }
  if (FAILED(g_lpDDClipper->SetHWnd(0, hWnd))) {
    WriteReportAndLog("SetHWnd Err");
    return 11;
  }
  if (FAILED(PrimarySD.lpDD->lpDDSurface->SetClipper(g_lpDDClipper))) {
    WriteReportAndLog("SetClipper Err");
    return 12;
  }
  ShowCursorFully();
  return 0;
}

// Logs the name of a failure and returns false. Code 0 has no entry, so the loop runs out and the
// answer is true.
bool DDInitErrorText(int nCode) {
  for (const ErrorName& e : kInitErrorNames) {
    if (e.nCode != nCode) continue;
    WriteLog(e.lpszName);
    return false;
  }
  return true;
}

namespace {

HRESULT WINAPI ReportLeftSurface(LPDIRECTDRAWSURFACE7 lpSurface, LPDDSURFACEDESC2 lpDesc, LPVOID) {
  WriteReportAndLog("Surface left %dx%d caps %lx", static_cast<int>(lpDesc->dwWidth),
                    static_cast<int>(lpDesc->dwHeight), static_cast<unsigned long>(lpDesc->ddsCaps.dwCaps));
  // EnumSurfaces adds a reference to each surface it hands over. Without this release the report
  // itself would raise the count that DDEnd checks next.
  lpSurface->Release();
  return DDENUMRET_OK;
}

}  // namespace

void DDEnd() {
  // Message boxes from here on must not reach a layer being taken apart.
  g_bDDInit = 0;
  // The frame clock must let go of the overlay before the surfaces and font it draws with are
  // released.
  SetFramePacingHooks(nullptr, nullptr);
  SetLargestBitmapSides(0, 0);
  if (g_lpDD) {
    // Surfaces go before the DirectDraw object that made them; the null test covers a layer
    // started without a table.
    for (int i = 0; g_lpSurfaceTable && i < g_nSurfaceCount; ++i) DDReleaseSurface(&g_lpSurfaceTable[i]);
    if (g_lpDDClipper) g_lpDDClipper->Release();
    g_lpDDClipper = nullptr;
    if (g_lpDDPalette) g_lpDDPalette->Release();
    g_lpDDPalette = nullptr;
    DDReleaseSurface(&BackBuffer);
    DDReleaseSurface(&PrimarySD);
    DDReleaseSurface(&FadeSD);
    // Whatever surface is still alive keeps the object: its size in the
    // report tells which table forgot it.
    g_lpDD->EnumSurfaces(DDENUMSURFACES_DOESEXIST | DDENUMSURFACES_ALL, nullptr, nullptr, ReportLeftSurface);
    // Release returns the references that remain. Anything above 0 means that something still
    // holds the object, and the message box says so.
    const ULONG refs = g_lpDD->Release();
    g_lpDD = nullptr;
    if (refs != 0) MessageBoxSafe("解放漏れがあります", "DirectDraw", MB_ICONERROR);
  }
  delete g_lpDDCon;
  g_lpDDCon = nullptr;
  // Either pointer is enough, so a Direct3D start that stopped halfway is cleaned up too.
  if (g_lpD3D || g_lpDTCon) {
    // The open scene is closed before the surfaces it may draw into are released.
    DDEndScene();
    for (int i = 0; g_lpSurfaceTable && i < g_nSurfaceCount; ++i) DDReleaseSurface(&g_lpSurfaceTable[i]);
    DDReleaseSurface(&WorkSD);
    DDReleaseSurface(&VirBackBuffer);
    DDReleaseSurface(&BackBuffer);
    DDReleaseRunBuffers();
    DDForgetRenderTarget();
    // Needs g_lpDTCon, where the copy is kept, so it has to run before that is deleted, and before
    // the device goes.
    DDReleasePresentedCopy();
    if (g_lpDevice) g_lpDevice->Release();
    g_lpDevice = nullptr;
    if (g_lpD3D) g_lpD3D->Release();
    g_lpD3D = nullptr;
    delete g_lpDTCon;
    g_lpDTCon = nullptr;
    g_TextureList.clear();
  }
}

namespace {

IDirect3DSurface9* BackSurface() { return BackBuffer.lpDT ? BackBuffer.lpDT->lpSurface : nullptr; }

// A window's frame is copied on the device before it is presented, as the
// back buffer is undefined afterwards. (The copy swap, which would keep it,
// makes a later DirectDraw start on the same window crawl under Wine.)
int KeepWindowFrame() {
  DTCON& con = *g_lpDTCon;
  IDirect3DSurface9* back = BackSurface();
  if (g_nWindowMode != 1 || !back) return 0;
  // Made at the first present, with the back buffer's size and format so that the copy needs no
  // scaling. A failure returns 0 and leaves the pointer null, so the next frame tries again.
  if (!con.lpPresented) {
    D3DSURFACE_DESC desc = {};
    if (FAILED(back->GetDesc(&desc))) return 0;
    if (FAILED(g_lpDevice->CreateRenderTarget(desc.Width, desc.Height, desc.Format, D3DMULTISAMPLE_NONE, 0, FALSE,
                                              &con.lpPresented, nullptr))) {
      con.lpPresented = nullptr;
      return 0;
    }
  }
  return SUCCEEDED(g_lpDevice->StretchRect(back, nullptr, con.lpPresented, nullptr, D3DTEXF_NONE)) ? 1 : 0;
}

}  // namespace

void DDReleasePresentedCopy() {
  if (!g_lpDTCon) return;
  // Cleared along with the copy, so DDPresentAgain doesn't read from a surface that is gone.
  g_lpDTCon->bBackPresented = 0;
  if (g_lpDTCon->lpPresented) g_lpDTCon->lpPresented->Release();
  g_lpDTCon->lpPresented = nullptr;
}

// Shows the finished frame. Only a lost device gives 0; other present errors, and a layer without
// a device, give 1.
int DDFlip(int nFps, int bShowTiming, DDSURFACEDATA* lpTimingSD) {
  if (!g_lpDTCon || !g_lpDevice) return 1;
  if (g_lpDTCon->bVirtualBack) DDCopyVirtualBackBuffer(&BackBuffer, &VirBackBuffer);
  // Without vertical sync nothing else holds the frame rate, so this sleeps a millisecond at a
  // time until the frame is due. An nFps of 0 or less is passed as 0.
  if (!g_nVSync) {
    while (!WaitNextFrame(nFps > 0 ? static_cast<uint32_t>(nFps) : 0, bShowTiming, lpTimingSD)) SleepMs(1);
  }
  DDEndScene();
  // The order matters: the scene is ended, then the frame is copied, then presented.
  const int kept = KeepWindowFrame();
  const HRESULT hr = g_lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
  // Both the copy and the present must have worked before DDPresentAgain may use the frame.
  g_lpDTCon->bBackPresented = kept && SUCCEEDED(hr) ? 1 : 0;
  if (hr != D3DERR_DEVICELOST) return 1;
  // A lost full-screen window is minimized without activating another one; a window is left where
  // it is.
  if (g_nWindowMode != 1) ShowWindow(g_hDDWnd, SW_SHOWMINNOACTIVE);
  return 0;
}

// Shows the last frame again without drawing it, by putting the copy kept by DDFlip back into the
// back buffer. Returns 0 outside window mode or when no frame was kept.
int DDPresentAgain() {
  if (!g_lpDTCon || !g_lpDevice || g_nWindowMode != 1 || !g_lpDTCon->bBackPresented) return 0;
  IDirect3DSurface9* back = BackSurface();
  if (!back || FAILED(g_lpDevice->StretchRect(g_lpDTCon->lpPresented, nullptr, back, nullptr, D3DTEXF_NONE)))
    return 0;
  return SUCCEEDED(g_lpDevice->Present(nullptr, nullptr, nullptr, nullptr)) ? 1 : 0;
}

void DDSetVirtualBackBuffer(int bOn) {
  if (!g_lpDTCon) return;
  DTCON& con = *g_lpDTCon;
  // Switching off first carries over what was drawn virtually, or those draws would be lost.
  if (con.bVirtualBack && !bOn && VirBackBuffer.lpDT && VirBackBuffer.lpDT->lpSurface)
    DDCopyVirtualBackBuffer(&BackBuffer, &VirBackBuffer);
  con.bVirtualBack = bOn;
  // Draws aimed at BackBuffer land in VirBackBuffer while it is on, so that is
  // the target to return to after each draw (and what the fonts draw into).
  con.lpTargetSD = bOn ? &VirBackBuffer : &BackBuffer;
  // The surface may not exist yet; the switch of the device's target is then skipped while the
  // choice in lpTargetSD stands.
  if (con.lpTargetSD->lpDT && con.lpTargetSD->lpDT->lpSurface) DDSetRenderTarget(0, con.lpTargetSD);
}

int DDIsVirtualBackBuffer() { return g_lpDTCon && g_lpDTCon->bVirtualBack ? 1 : 0; }

void DDSetTextureErrorText(const char* lpszText) {
  if (g_lpDTCon) g_lpDTCon->strTextureErr = lpszText ? lpszText : "";
}

int DDRedirectTarget(DDSURFACEDATA** lplpSD) {
  // Tests the pointer before reading through it. The result is 1 only if the record was really
  // exchanged; any record other than BackBuffer passes unchanged.
  if (!g_lpDTCon || !g_lpDTCon->bVirtualBack || !lplpSD || *lplpSD != &BackBuffer) return 0;
  *lplpSD = &VirBackBuffer;
  return 1;
}

void DDCopyVirtualBackBuffer(DDSURFACEDATA* lpBack, DDSURFACEDATA* lpVirBack) {
  if (!g_lpDTCon) return;
  // The flag marks the DDBlt below as the layer's own copy. It and the alpha operation hold for
  // this one call and are put back afterwards, so later draws aren't affected.
  g_lpDTCon->bDirectCopy = 1;
  DDSetAlphaOp(D3DTOP_DISABLE);
  DDBlt(lpBack, 0, 0, lpVirBack->nWidth, lpVirBack->nHeight, lpVirBack, 0, 0, 0);
  DDResetAlphaOp();
  g_lpDTCon->bDirectCopy = 0;
}
