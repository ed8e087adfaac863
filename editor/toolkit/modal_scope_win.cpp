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

HWND OwnerOf(HWND w) { return w ? GetWindow(w, GW_OWNER) : nullptr; }

// Scopes that are open, each a modal window waiting.
int s_nWaiting = 0;

// Modal windows nest (a chooser within the bitmap tool, a condition dialog
// within a sheet's): the innermost scope ends first.
std::vector<std::unique_ptr<cModalScope>> s_Modal;

void EnterModal(HWND owner) {
  // The room for the scope is made before the scope disables a window: an
  // allocation that failed after it left the windows disabled for good.
  s_Modal.reserve(s_Modal.size() + 1);
  s_Modal.emplace_back(new (std::nothrow) cModalScope(owner));
}
void LeaveModal() {
  if (!s_Modal.empty()) s_Modal.pop_back();
}
}  // namespace

cWindowHold::cWindowHold(HWND keep, const cWindowList* list) {
  const HWND root = keep ? GetAncestor(keep, GA_ROOT) : nullptr;
  m_Held = WindowsToHold(ThreadWindows(), root, IsOpen);
  if (list) {
    // Pages go with their sheet.
    for (const cWindow* w : list->m_Windows) {
      const HWND h = w->GetHwnd();
      if (h && h != root && GetAncestor(h, GA_ROOT) == h && !IsWindowVisible(h) && IsWindowEnabled(h))
        m_Held.push_back(h);
    }
  }
  for (HWND w : m_Held) EnableWindow(w, FALSE);
}

void cWindowHold::Release() {
  for (auto it = m_Held.rbegin(); it != m_Held.rend(); ++it)
    if (IsWindow(*it)) EnableWindow(*it, TRUE);
  m_Held.clear();
}

cModalScope::cModalScope(HWND owner) : m_hHad(GetActiveWindow()), m_Hold(owner) { ++s_nWaiting; }

cModalScope::~cModalScope() {
  --s_nWaiting;
  m_Hold.Release();
  // A box or chooser gives the activation back to its owner. A window that
  // went while every other was disabled (the wait window) left none active,
  // and the keys went nowhere until the author clicked: the one that had the
  // activation takes it back, unless another program has it by now.
  if (CanTake(GetActiveWindow())) return;
  const HWND front = GetForegroundWindow();
  if (front && !OwnThread(front)) return;
  ActivateEditorWindow(m_hHad);
}

cListWindowsHidden::cListWindowsHidden(cWindowList* list) {
  if (!list) return;
  // As cWindowList::ShowAll: a page goes with its sheet's window.
  for (cWindow* w : list->m_Windows)
    if (w->GetHwnd() && w->GetCreateKind() != 2 && IsWindowVisible(w->GetHwnd())) m_Hidden.push_back(w->GetHwnd());
  for (const SHEETENTRY& e : list->m_Sheets) {
    const HWND h = e.lpSheet && cWindowList::s_lpfnSheetWindow ? cWindowList::s_lpfnSheetWindow(e.lpSheet) : nullptr;
    if (h && IsWindowVisible(h)) m_Hidden.push_back(h);
  }
  for (HWND h : m_Hidden) ShowWindow(h, SW_HIDE);
}

cListWindowsHidden::~cListWindowsHidden() {
  for (HWND h : m_Hidden)
    if (IsWindow(h)) ShowWindow(h, SW_SHOW);
}

int IsModalWindowWaiting() { return s_nWaiting > 0 ? 1 : 0; }

void ActivateEditorWindow(HWND wanted) {
  const HWND w = WindowToActivate(ThreadWindows(), wanted, CanTake, OwnerOf);
  if (!w) return;
  SetForegroundWindow(w);
  SetActiveWindow(w);
}

ACTIVENOTE NoteActiveWindow() {
  ACTIVENOTE note;
  const HWND active = GetActiveWindow();
  if (!active || !OwnThread(active)) return note;
  note.hWindow = active;
  const HWND owner = OwnerOf(active);
  if (CanTake(owner)) note.hOwner = owner;
  return note;
}

void GiveActivationBack(const ACTIVENOTE& note, HWND fallback) {
  auto exists = [](HWND w) { return IsWindow(w) && OwnThread(w) ? 1 : 0; };
  ActivateEditorWindow(WindowToGiveBack(note.hWindow, note.hOwner, fallback, exists));
}

void InstallModalHolds() {
  ModalHooks hooks;
  hooks.Enter = EnterModal;
  hooks.Leave = LeaveModal;
  SetModalHooks(hooks);
}
