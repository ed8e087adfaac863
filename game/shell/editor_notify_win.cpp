// The test-play messages to the editor: its frame window learns that the game
// started and when it ended, and reactivates itself.
#include <windows.h>

#include <cstdint>

#include "game/shell/game_window.h"

namespace {
void SendToEditor(ULONG_PTR kind, int32_t value) {
  HWND editor = FindWindowA("Tessaly_Editor", "Tessaly");
  if (!editor) return;
  COPYDATASTRUCT data = {kind, sizeof(value), &value};
  SendMessageA(editor, WM_COPYDATA, reinterpret_cast<WPARAM>(g_GameWindow.GetHwnd()),
               reinterpret_cast<LPARAM>(&data));
}
}  // namespace

void NotifyEditorStart() { SendToEditor(1, 1); }
void NotifyEditor(int value) { SendToEditor(0, value); }
