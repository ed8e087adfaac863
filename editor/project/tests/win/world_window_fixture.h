#pragma once
// The world map window's tests: the editor started once in the test's
// process (editor_window_fixture.h), the window opened from the main
// window's menu on a fresh default world map, and the helpers that click
// its cells and read its pictures.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "editor/main/main_commands.h"
#include "editor/main/tests/win/editor_window_fixture.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/project/world_dialog_rules.h"
#include "editor/project/world_dialogs.h"
#include "editor/project/world_map_window.h"
#include "editor/project/world_palettes.h"
#include "editor/toolkit/bmp_image.h"

namespace world_win_test {

using namespace editor_win_test;

class WorldWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cInProcessEditor::Get().Ready());
    ASSERT_NE(g_pMainEditWindow, nullptr);
    Boxes() = cBoxes();
    WorldMap.SetDefault();
    ASSERT_EQ(WorldMap.SaveFile(ProjectPaths[kPathWorldMap].c_str()), 1);
    EditConfig.m_EventEditPlaced = 0;
    EditConfig.m_EventEditBefore = 1;
    EditConfig.m_EventAutoNumber = 1;
    SendMessageA(g_pMainEditWindow->GetHwnd(), WM_COMMAND, CMD_WORLD_MAP, 0);
    Pump();
    ASSERT_NE(W(), nullptr);
    ASSERT_NE(World(), nullptr);
  }
  void TearDown() override {
    Boxes() = cBoxes();
    g_bWorldMapModified = 0;
    if (W() && World()) SendMessageA(World(), WM_CLOSE, 0, 0);
    Pump();
    WorldMap.SetDefault();
  }

  static cWorldMapWindow* W() {
    return g_pMainEditWindow ? static_cast<cWorldMapWindow*>(g_pMainEditWindow->m_pWorldMapWindow) : nullptr;
  }
  static HWND World() { return W()->GetHwnd(); }

  // The client point at the middle of a map cell.
  static LPARAM CellPoint(int x, int y) {
    const LayoutRect& u = W()->GetUsableArea();
    return MAKELPARAM(u.left + (x - W()->GetOriginX()) * kWorldCell + 16, u.top + (y - W()->GetOriginY()) * kWorldCell + 16);
  }
  static void LeftClick(int x, int y) {
    SendMessageA(World(), WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(x, y));
    SendMessageA(World(), WM_LBUTTONUP, 0, CellPoint(x, y));
    Pump();
  }
  static void Command(int id) {
    SendMessageA(World(), WM_COMMAND, id, 0);
    Pump();
  }
  static bool MenuEnabled(int id) { return !(GetMenuState(GetMenu(World()), id, MF_BYCOMMAND) & MF_GRAYED); }
  static bool MenuChecked(int id) { return (GetMenuState(GetMenu(World()), id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
  static bool ButtonEnabled(int id) { return SendMessageA(W()->GetToolBar(), TB_ISBUTTONENABLED, id, 0) != 0; }
  static bool ButtonChecked(int id) { return SendMessageA(W()->GetToolBar(), TB_ISBUTTONCHECKED, id, 0) != 0; }
  static int32_t Chip(int x, int y) { return WorldMap.m_Cells.At(WorldMap.CellIndex(x, y)); }
};

// An 8-bit pixel of a loaded sheet, as a 32-bit surface shows it drawn
// with its mask over the colour `under`.
inline uint32_t SheetColour(const cGdiBitmap& sheet, int x, int y, uint32_t under) {
  GdiFlush();
  const uint8_t index =
      static_cast<const uint8_t*>(sheet.m_lpPixels)[size_t(y) * BmpRowBytes(sheet.m_nWidth, 8) + size_t(x)];
  if (index == g_GdiTransIndex) return under;
  // The surfaces' colour tables keep black and white at their ends.
  if (index == 0) return 0;
  if (index == 255) return 0xFFFFFF;
  const uint8_t* e = g_GdiPalette[index];
  return uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0];
}

inline uint32_t PaletteRgb(int n) {
  const uint8_t* e = g_GdiPalette[n];
  return uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0];
}

// A pixel of a 32-bit surface as 0x00RRGGBB.
inline uint32_t SurfacePixel(const cGdiBitmap& b, int x, int y) {
  GdiFlush();
  return static_cast<const uint32_t*>(b.m_lpPixels)[size_t(y) * b.m_nWidth + x] & 0xFFFFFF;
}

inline std::string ListRow(HWND list, int row) {
  char text[256] = {};
  if (SendMessageA(list, LB_GETTEXTLEN, row, 0) >= static_cast<LRESULT>(sizeof(text))) return "";
  SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
  return text;
}

// A control's change notification, as the dialog gets it from the control.
inline void Notify(HWND dialog, int id, int code) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
inline void Click(HWND dialog, int id) { Notify(dialog, id, BN_CLICKED); }
inline void SelectCombo(HWND dialog, int id, int row) {
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, row, 0);
  Notify(dialog, id, CBN_SELCHANGE);
}
inline void SetText(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }

}  // namespace world_win_test
