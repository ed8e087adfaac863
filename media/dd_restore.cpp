// Device loss on both back ends, dialog mode over the exclusive display, and
// the message box that works in full screen.
#include <cstring>

#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/sysinfo.h"
#include "media/dd_filedlg.h"
#include "media/dd_internal.h"

namespace {

// Brings surfaces back after the display device is lost, and lets message boxes and file dialogs
// appear over an exclusive display. The Direct3D path drops its device objects, resets the device
// and rebuilds the records of g_TextureList; the DirectDraw path restores lost surfaces in place
// and reloads their pictures. Both call the font restore hook, if set, once the surfaces are back.
// Dialog mode brackets a box, on before it and off after it, and serves both the message box and
// the file dialog hooks.
HRESULT DeviceCooperativeLevel() { return g_lpDevice->TestCooperativeLevel(); }

}  // namespace

DDCooperativeLevelFn g_pfnTestCooperativeLevel = DeviceCooperativeLevel;

namespace {

DDFontDeviceFn s_FontLost = nullptr;
DDFontDeviceFn s_FontRestore = nullptr;

// A blank Direct3D record carries "E" as its file name, so "E" counts as no file, like an empty
// name.
bool HasFile(const DDSURFACEDATA* lpSD) { return lpSD->szFileName[0] && strcmp(lpSD->szFileName, "E") != 0; }

bool IsLostDD(DDSURFACEDATA* lpSD) {
  return lpSD && lpSD->lpDD && lpSD->lpDD->lpDDSurface && lpSD->lpDD->lpDDSurface->IsLost() == DDERR_SURFACELOST;
}

void HideCursorFully() {
  // ShowCursor moves a counter and the cursor shows while it is 0 or more: from 1 it takes two
  // calls to reach -1.
  while (ShowCursor(FALSE) >= 0) {
  }
}

// Re-creates one record of the texture list after a reset.
void RecreateRecord(DDSURFACEDATA* lpSD) {
  DTDATA* dt = lpSD->lpDT;
  if (!dt) return;
  if (HasFile(lpSD)) {
    const std::string file = lpSD->szFileName;
    // The final 1 marks a re-creation: the record keeps its number, vertex buffer and place in the
    // texture list, so the list does not change while DDRestoreSurface walks it.
    const int code = DDCreateSurfaceFromFile(lpSD, file.c_str(), dt->bColorKey, g_nBpp, lpSD->bSystemMemory,
                                             dt->nMemoryType, 0, 0, lpSD->nMirrorWidth, lpSD->nMirrorHeight, 1);
    if (code != 0) WriteLog("Err");
    return;
  }
  if (!DDCreateSurface(lpSD, lpSD->nWidth, lpSD->nHeight, dt->bColorKey, lpSD->bSystemMemory, dt->nMemoryType, 0, 1))
    WriteLog("Err");
  // No file can give the pixels back, so the flag records that the contents are gone.
  lpSD->bLost = 1;
}

int FullScreenBox(const char* lpszText, const char* lpszCaption, unsigned int uType) {
  return DDMesBox(lpszText, lpszCaption, uType);
}

// While the layer runs full screen a plain box would stay behind the display.
int LayerRunsFullScreen() { return g_bDDInit && g_nWindowMode != 1 ? 1 : 0; }

int UseClassicFileDialog() { return LayerRunsFullScreen() && IsWindowsVersionOrLater(6, 0) ? 1 : 0; }

bool PaletteScreen() { return g_bDDInit && !g_lpDTCon && g_nBpp == 8 && g_lpDDPalette; }

void BeforeFileDialog() {
  if (!g_bDDInit) return;
  DDDialogMode(1);
  if (PaletteScreen()) {
    // Entry 0 turns black but keeps its flags; AfterFileDialog puts the colour back before it
    // leaves dialog mode.
    PALETTEENTRY black = {0, 0, 0, g_ScreenPalette[0].peFlags};
    g_lpDDPalette->SetEntries(0, 0, 1, &black);
  }
}

void AfterFileDialog() {
  if (!g_bDDInit) return;
  if (PaletteScreen()) g_lpDDPalette->SetEntries(0, 0, 1, WinPalette(&g_ScreenPalette[0]));
  DDDialogMode(0);
}

}  // namespace

FileDialogHooks DDFileDialogHooks() {
  FileDialogHooks hooks;
  hooks.UseClassicDialog = UseClassicFileDialog;
  hooks.BeforeDialog = BeforeFileDialog;
  hooks.AfterDialog = AfterFileDialog;
  return hooks;
}

void DDSetFontDeviceHooks(DDFontDeviceFn onLostDevice, DDFontDeviceFn onRestore) {
  s_FontLost = onLostDevice;
  s_FontRestore = onRestore;
}

void DDInstallMessageBoxHandler() { SetFullScreenMessageBox(FullScreenBox, LayerRunsFullScreen); }

int DDRestoreSurface() {
  WriteLog("Restore In");
  if (!g_lpDTCon) {
    WriteLog("DDではDDRestoreSurfaceは未対応");
    return 1;
  }
  if (!g_lpDevice) return 0;
  // Only a device that can be reset now gives up its resources: released
  // textures of a device that is not lost would stay released for good.
  const HRESULT state = g_pfnTestCooperativeLevel();
  if (state != D3DERR_DEVICENOTRESET) {
    WriteLog("復旧失敗…リセット可能な状態ではありません…");
    return 0;
  }
  DDEndScene();
  // Records in system memory survive a reset and keep their textures. Picture textures are
  // released too, because RecreateRecord loads a new one into the same field.
  for (DDSURFACEDATA* lpSD : g_TextureList) {
    if (!lpSD->lpDT || lpSD->lpDT->nMemoryType == DTMEMORYTYPE_SYSTEM) continue;
    DTDATA* dt = lpSD->lpDT;
    if (dt->lpSurface) dt->lpSurface->Release();
    dt->lpSurface = nullptr;
    if (dt->lpTexture) dt->lpTexture->Release();
    dt->lpTexture = nullptr;
  }
  if (s_FontLost) s_FontLost();
  // Reset fails while a reference to the back buffer is held, so this one goes first and is
  // fetched again afterwards.
  if (BackBuffer.lpDT && BackBuffer.lpDT->lpSurface) BackBuffer.lpDT->lpSurface->Release();
  if (BackBuffer.lpDT) BackBuffer.lpDT->lpSurface = nullptr;
  g_lpDevice->SetRenderTarget(0, nullptr);
  g_lpDevice->SetTexture(0, nullptr);
  g_lpDevice->SetStreamSource(0, nullptr, 0, 0);
  g_lpDevice->SetIndices(nullptr);
  DDReleaseRunBuffers();
  DDForgetRenderTarget();

  DDReleasePresentedCopy();
  // Reset may write into the structure it is given, so it gets a copy and the stored settings stay
  // as they were.
  D3DPRESENT_PARAMETERS pp = g_lpDTCon->d3dpp;
  if (FAILED(g_lpDevice->Reset(&pp))) return 0;
  DDSetDefaultStates();
  // The back buffer comes before the records: making a blank render target binds it and then
  // returns to the current target.
  if (BackBuffer.lpDT) g_lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &BackBuffer.lpDT->lpSurface);
  for (DDSURFACEDATA* lpSD : g_TextureList) RecreateRecord(lpSD);
  if (s_FontRestore) s_FontRestore();
  if (g_nWindowMode != 1) ShowWindow(g_hDDWnd, SW_SHOWNORMAL);
  WriteLog("Restore Out");
  return 1;
}

bool DDRestore() {
  if (g_lpDTCon) {
    WriteLog("D3DではDDRestoreは未対応");
    return true;
  }
  // The primary surface decides: unless it is lost, no other surface is looked at.
  if (!IsLostDD(&PrimarySD)) return true;
  PrimarySD.lpDD->lpDDSurface->Restore();
  if (IsLostDD(&BackBuffer)) BackBuffer.lpDD->lpDDSurface->Restore();
  for (int i = 0; g_lpSurfaceTable && i < g_nSurfaceCount; ++i) {
    DDSURFACEDATA* lpSD = &g_lpSurfaceTable[i];
    if (!IsLostDD(lpSD)) continue;
    // Restore gives back the memory but not the picture, hence the reload or the bLost flag below
    // for video memory.
    lpSD->lpDD->lpDDSurface->Restore();
    if (lpSD->bSystemMemory) continue;
    if (HasFile(lpSD)) {
      DDReloadSurface(lpSD, g_nBpp);
    } else {
      lpSD->bLost = 1;
    }
  }
  if (g_nBpp == 8 && g_lpDDPalette) g_lpDDPalette->SetEntries(0, 0, 256, WinPalette(g_ScreenPalette));
  if (s_FontRestore) s_FontRestore();
  return true;
}

int DDDialogMode(int bOn) {
  if (g_nWindowMode == 1 || (!g_lpDTCon && !g_lpDD)) return 1;
  if (g_lpDTCon) {
    if (!g_lpDevice) return 0;
    if (bOn) {
      DDEndScene();
      // The cursor is shown only once the mode is accepted, so a refusal leaves its counter alone.
      if (FAILED(g_lpDevice->SetDialogBoxMode(TRUE))) {
        WriteLog("D3D_OK != lpDevice->SetDialogBoxMode(TRUE)");
        return 0;
      }
      ShowCursor(TRUE);
      return 1;
    }
    HideCursorFully();
    return SUCCEEDED(g_lpDevice->SetDialogBoxMode(FALSE)) ? 1 : 0;
  }
  if (bOn) {
    if (FAILED(g_lpDD->FlipToGDISurface())) return 0;
    ShowCursor(TRUE);
    return 1;
  }
  HideCursorFully();
  return 1;
}

// Returns 1 once the box has been shown, whichever button closed it, and 0 if dialog mode was
// refused and no box appeared.
int DDMesBox(const char* lpszText, const char* lpszCaption, UINT uType) {
  if (!DDDialogMode(1)) {
    WriteLogF("DDMesBox 失敗! %s, %s", lpszText ? lpszText : "", lpszCaption ? lpszCaption : "");
    return 0;
  }
  MessageBoxA(g_hDDWnd, lpszText, lpszCaption, uType);
  DDDialogMode(0);
  return 1;
}
