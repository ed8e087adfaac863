#include "editor/toolkit/modal_scope_win.h"

#include <memory>
#include <new>

#include "editor/toolkit/modal_rules.h"
#include "foundation/win/modal_hooks.h"
#include "foundation/win/window.h"

namespace {
bool OwnThread(HWND w) { return GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId(); }

// The thread's top-level windows, front first.
std::vector<HWND> ThreadWindows() {
  std::vector<HWND> windows;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
    if (OwnThread(w)) windows.push_back(w);
  return windows;
}

int IsOpen(HWND w) { return IsWindowVisible(w) && IsWindowEnabled(w) ? 1 : 0; }

// A window the author works in: shown, enabled and with a caption (not a
// tool tip), and not the frame, which stands off the screen.
int CanTake(HWND w) {
  if (!w || !IsWindow(w) || !IsOpen(w) || w == GetMainWindow()) return 0;
  return (GetWindowLongA(w, GWL_STYLE) & WS_CAPTION) == WS_CAPTION ? 1 : 0;
}

// Modal windows nest (a chooser within the bitmap tool, a condition dialog
// within a sheet's): the innermost scope ends first.
std::vector<std::unique_ptr<cModalScope>> s_Modal;

void EnterModal(HWND owner) { s_Modal.emplace_back(new (std::nothrow) cModalScope(owner)); }
void LeaveModal() {
  if (!s_Modal.empty()) s_Modal.pop_back();
}
}  // namespace

cModalScope::cModalScope(HWND owner) : m_hHad(GetActiveWindow()) {
  const HWND keep = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  m_Held = WindowsToHold(ThreadWindows(), keep, IsOpen);
  for (HWND w : m_Held) EnableWindow(w, FALSE);
}

cModalScope::~cModalScope() {
  for (auto it = m_Held.rbegin(); it != m_Held.rend(); ++it)
    if (IsWindow(*it)) EnableWindow(*it, TRUE);
  // A box or chooser gives the activation back to its owner. A window that
  // went while every other was disabled (the wait window) left none active,
  // and the keys went nowhere until the author clicked: the one that had the
  // activation takes it back, unless another program has it by now.
  if (CanTake(GetActiveWindow())) return;
  const HWND front = GetForegroundWindow();
  if (front && !OwnThread(front)) return;
  ActivateEditorWindow(m_hHad);
}

void ActivateEditorWindow(HWND wanted) {
  const HWND w = WindowToActivate(ThreadWindows(), wanted, CanTake);
  if (!w) return;
  SetForegroundWindow(w);
  SetActiveWindow(w);
}

void InstallModalHolds() {
  ModalHooks hooks;
  hooks.Enter = EnterModal;
  hooks.Leave = LeaveModal;
  SetModalHooks(hooks);
}
