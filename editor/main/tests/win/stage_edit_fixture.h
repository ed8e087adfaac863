#pragma once
// The tests of stage editing under Wine: a stage opened in the editor of the
// test's process (main window and palette windows built anew), the mouse as
// the author moves it (SendInput), the message pump with the editor's idle
// step, and pixels of the windows' drawings.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "editor/main/tests/win/editor_window_fixture.h"
#include "editor/main/palette_window.h"

namespace editor_win_test {

// Shift held by the author. Wine under Xvfb lets go of a Shift that
// SendInput pressed at the X server's next mouse event (the server never saw
// the key), so the test keeps it down in the thread's key state instead.
inline bool& HoldShift() {
  static bool s_bHold = false;
  return s_bHold;
}

inline void PumpStage() {
  if (!HoldShift()) {
    Pump();
    return;
  }
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;
    if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == VK_SHIFT) continue;
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
    SetKeyboardState(keys);
    DispatchEditorMessage(&msg);
  }
}

// Pumps, giving the windows their idle step as the editor's loop does, until
// the condition holds or the time is up.
template <class F>
bool PumpIdleUntil(F&& done, DWORD ms = 5000) {
  const DWORD start = GetTickCount();
  for (;;) {
    PumpStage();
    if (g_pMainEditWindow) g_pMainEditWindow->OnIdle();
    if (done()) return true;
    if (GetTickCount() - start > ms) return false;
    Sleep(1);
  }
}

inline void SendMouse(DWORD flags, POINT screen) {
  INPUT in = game_test::MouseAt(flags, screen);
  SendInput(1, &in, sizeof(in));
}

// Whether the thread has taken the button messages of the flags.
inline bool ButtonsSeen(DWORD flags) {
  const bool left = GetKeyState(VK_LBUTTON) < 0, right = GetKeyState(VK_RBUTTON) < 0;
  if ((flags & MOUSEEVENTF_LEFTDOWN) && !left) return false;
  if ((flags & MOUSEEVENTF_LEFTUP) && left) return false;
  if ((flags & MOUSEEVENTF_RIGHTDOWN) && !right) return false;
  if ((flags & MOUSEEVENTF_RIGHTUP) && right) return false;
  return true;
}

// A press waits until the pointer rests on its point, so that it lands there.
inline void RestBeforePress(POINT screen, DWORD flags) {
  if (flags & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN))
    game_test::RestPointerAt(screen, [] { PumpIdleUntil([] { return true; }); });
}

// The pointer at a screen point, once the window under it has seen it.
inline void MoveTo(POINT screen, DWORD flags = 0) {
  RestBeforePress(screen, flags);
  SendMouse(flags, screen);
  PumpIdleUntil([&] {
    POINT p = {};
    GetCursorPos(&p);
    return p.x == screen.x && p.y == screen.y && ButtonsSeen(flags);
  }, 2000);
  PumpIdleUntil([] { return false; }, 30);
}

// The pointer over a cell of the map view, once the view has seen it there.
inline POINT CellPoint(int cellX, int cellY);
inline void MoveToCell(int cellX, int cellY, DWORD flags = 0) {
  const POINT p = CellPoint(cellX, cellY);
  RestBeforePress(p, flags);
  SendMouse(flags, p);
  auto seen = [&] {
    return g_MapCursor.m_lpCur->nCol == cellX && g_MapCursor.m_lpCur->nRow == cellY && ButtonsSeen(flags);
  };
  // Wine under Xvfb now and then reports a move only with the pointer's
  // next one: a move of one pixel within the cell brings it.
  for (int i = 0; i < 20 && !PumpIdleUntil(seen, 150); ++i) SendMouse(0, POINT{p.x + (i % 2 ? 0 : 1), p.y});
  EXPECT_TRUE(seen()) << "the view did not see the pointer at " << cellX << "," << cellY;
}

// The screen point of the middle of a stage cell in the map view.
inline POINT CellPoint(int cellX, int cellY) {
  cMainEditWindow* w = g_pMainEditWindow;
  const RECT v = w->GetViewRect();
  POINT p = {v.left + (cellX - w->m_nScrollX) * 32 + 16, v.top + (cellY - w->m_nScrollY) * 32 + 16};
  ClientToScreen(w->GetHwnd(), &p);
  return p;
}

// A drawing surface's pixel as 0x00RRGGBB.
inline uint32_t PixelAt(const cGdiBitmap& b, int x, int y) {
  GdiFlush();
  return static_cast<const uint32_t*>(b.m_lpPixels)[static_cast<size_t>(y) * b.m_nWidth + x] & 0xFFFFFF;
}

// The screen of the rectangle, for a person to look at.
inline void SaveScreen(const RECT& r, const char* name) {
  game_test::cPicture pic;
  pic.w = r.right - r.left;
  pic.h = r.bottom - r.top;
  pic.px = ScreenPixels(r);
  game_test::SavePng(pic, name);
}

class cStageEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cInProcessEditor::Get().Ready());
    Boxes() = cBoxes();
  }
  void TearDown() override {
    // No button stays down for the next test.
    POINT p = {};
    GetCursorPos(&p);
    SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_RIGHTUP, p);
    HoldShift() = false;
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = keys[VK_LSHIFT] = 0;
    SetKeyboardState(keys);
    Pump();
    ReleaseCapture();
    // The project's common palette as it was.
    CommonPalette.LoadFile(ProjectPaths[kPathCommonPalette].c_str());
    g_EditHistory.SetPen(0);
    g_EditHistory.SetRightClickMode(0);
    g_EditHistory.m_bStageOpen = 0;
    g_EditHistory.m_StagePath.clear();
    g_EditHistory.m_bModified = g_EditHistory.m_bCommonModified = 0;
    Stage.Clear();
    cInProcessEditor::Get().Rebuild();
  }

  // A stage of that size, open, with the windows built for it after `setup`
  // filled its palettes.
  void OpenStage(int width, int height, const std::function<void()>& setup = nullptr) {
    Stage.Clear();
    ASSERT_EQ(Stage.SetSize(width, height, 0, 0), 1);
    Stage.Normalize();
    if (setup) setup();
    Stage.m_UndoCount = 3;
    g_EditHistory.m_bStageOpen = 1;
    g_EditHistory.m_StagePath = "data\\mapq\\edit.mapq_776";
    g_EditHistory.InitHistory(Stage);
    cInProcessEditor::Get().Rebuild();
    ASSERT_NE(g_pMainEditWindow, nullptr);
    SetForegroundWindow(g_pMainEditWindow->GetHwnd());
    Pump();
  }
  cPaletteWindow* Palette(int scope, int kind) { return g_pMainEditWindow->PaletteWindow(scope, kind); }
  // The windows open where a first start puts them: the windows now open
  // do not store theirs when they go.
  void ForgetPlacements() {
    for (int scope = 0; scope < 2; ++scope)
      for (int kind = 0; kind < 3; ++kind)
        if (cPaletteWindow* w = Palette(scope, kind)) w->m_pWindowPos = nullptr;
    for (int w = kWinCommonBlocks; w <= kWinStageItems; ++w) EditConfig.m_Windows[w].m_Saved = 0;
  }
};

}  // namespace editor_win_test
