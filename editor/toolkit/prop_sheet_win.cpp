#include "editor/toolkit/prop_sheet.h"

#include <new>
#include <string>
#include <vector>

#include "editor/toolkit/focus_guard_win.h"
#include "editor/toolkit/modal_scope_win.h"
#include "editor/toolkit/unapplied_changes.h"
#include "foundation/msgbox.h"

namespace {
// The framework's Apply button.
constexpr int kIdApplyButton = 0x3021;

HWND SheetWindowOf(const cPropSheet* sheet) { return sheet ? sheet->GetHwnd() : nullptr; }

int IsListed(const cWindowList& list, const cPropSheet* sheet) {
  for (const SHEETENTRY& e : list.m_Sheets)
    if (e.lpSheet == sheet) return 1;
  return 0;
}

std::string WindowText(HWND w) {
  char text[256] = {};
  GetWindowTextA(w, text, sizeof(text));
  return text;
}
}  // namespace

cPropSheet::cPropSheet(int createMode, cDialog* parent, cWindowList* windowList)
    : m_nCreateMode(createMode),
      m_hParentWnd(parent ? parent->GetHwnd() : nullptr),
      m_lpParent(parent),
      m_lpWindowList(windowList) {
  cWindowList::s_lpfnSheetWindow = &SheetWindowOf;
}

cPropSheet::~cPropSheet() {
  delete[] m_lpPageHandles;
  m_lpPageHandles = nullptr;
  if (!m_lpWindowList || !m_lpWindowList->RemoveSheet(m_lpRegistered)) ErrorBoxF("ウインドウの破棄に失敗！");
}

void cPropSheet::Register(cPropSheet** slot) {
  m_lpRegistered = this;
  if (m_lpWindowList) m_lpWindowList->AddSheet(this, slot);
}

void cPropSheet::Create() { Create(nullptr); }

void cPropSheet::Create(const char* title) {
  m_nCreateMode = 1;
  for (cDialog* page : m_Pages) page->SetSheetPage(this, m_lpParent);
  HINSTANCE instance = m_hParentWnd ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(m_hParentWnd, GWLP_HINSTANCE))
                                    : GetModuleHandleA(nullptr);
  const size_t count = m_Pages.size();
  delete[] m_lpPageHandles;
  m_lpPageHandles = new (std::nothrow) HPROPSHEETPAGE[count ? count : 1]();
  if (!m_lpPageHandles) {
    OutOfMemory();
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    cDialog* page = m_Pages[i];
    PROPSHEETPAGEA psp = {};
    psp.dwSize = sizeof(psp);
    psp.dwFlags = PSP_DEFAULT;
    psp.hInstance = instance;
    psp.pszTemplate = MAKEINTRESOURCEA(page->GetTemplateId());
    // A page class's own procedure finds its object itself; the framework's
    // procedure takes it from the page record.
    DLGPROC proc = page->GetDlgProc();
    psp.pfnDlgProc = proc && proc != &cDialog::DialogProc ? proc : &PageDialogProc;
    psp.lParam = reinterpret_cast<LPARAM>(page);
    m_lpPageHandles[i] = CreatePropertySheetPageA(&psp);
  }
  PROPSHEETHEADERA psh = {};
  psh.dwSize = sizeof(psh);
  psh.dwFlags = PSH_MODELESS | PSH_USECALLBACK;
  psh.hwndParent = m_hParentWnd;
  psh.hInstance = instance;
  psh.pszCaption = title;
  psh.nPages = static_cast<UINT>(count);
  psh.nStartPage = 0;
  psh.phpage = m_lpPageHandles;
  psh.pfnCallback = reinterpret_cast<PFNPROPSHEETCALLBACK>(&cPropSheet::PropSheetCallback);
  m_hWnd = reinterpret_cast<HWND>(PropertySheetA(&psh));
  if (!m_hWnd) {
    for (size_t i = 0; i < count; ++i)
      if (m_lpPageHandles[i]) DestroyPropertySheetPage(m_lpPageHandles[i]);
    ErrorBox("ウインドウの生成に失敗！");
    if (m_hParentWnd) PostMessageA(m_hParentWnd, WM_CLOSE, 0, 0);
    return;
  }
  for (cDialog* page : m_Pages) page->SetSheetWindow(m_hWnd);
  // The framework puts a sheet at its opener's corner: opened from a window
  // near the screen's edge it would reach past it.
  KeepInWorkArea(m_hWnd);
  KeepFocusInView();
}

int cPropSheet::SetCurPage(int index) {
  if (!m_hWnd) return 0;
  const int result = static_cast<int>(SendMessageA(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(index), 0));
  KeepFocusInView();
  return result;
}

void cPropSheet::KeepFocusInView() {
  // The framework leaves the focus on the control of the page it hid (a
  // sheet opened on a remembered page: on page 0's first control), or on
  // the control the page hid as it started (the ← and → of a sheet that
  // steps through no palette), where no one sees it and where a letter sent
  // the dialog manager round the sheet for ever: it goes onto the page in
  // front.
  HWND focus = GetFocus();
  if (!focus || !IsChild(m_hWnd, focus) || IsFocusInView(focus)) return;
  HWND page = reinterpret_cast<HWND>(SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
  HWND tab = reinterpret_cast<HWND>(SendMessageA(m_hWnd, PSM_GETTABCONTROL, 0, 0));
  FocusFirstControl(m_hWnd, page, tab);
}

int cPropSheet::GetCurPage() const {
  if (!m_hWnd) return -1;
  HWND tab = reinterpret_cast<HWND>(SendMessageA(m_hWnd, PSM_GETTABCONTROL, 0, 0));
  return tab ? static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0)) : -1;
}

void cPropSheet::RedrawCurrentPage() {
  int index = GetCurPage();
  if (index < 0 || static_cast<size_t>(index) >= m_Pages.size()) return;
  m_Pages.At(index)->OnPaint();
}

void cPropSheet::Destroy() {
  if (!m_nCreateMode || !m_hWnd) return;
  DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
}

int cPropSheet::HoldsChanges() const {
  const HWND apply = m_hWnd ? GetDlgItem(m_hWnd, kIdApplyButton) : nullptr;
  return apply && IsWindowEnabled(apply) ? 1 : 0;
}

void cPropSheet::MarkChanged() {
  if (m_hWnd && !m_Pages.empty()) PropSheet_Changed(m_hWnd, m_Pages.At(0)->GetHwnd());
}

int cPropSheet::ApplyChanges() {
  const HWND apply = m_hWnd ? GetDlgItem(m_hWnd, kIdApplyButton) : nullptr;
  if (!apply) return 0;
  // The button's own command: the framework turns Apply off only once every
  // page has taken the apply, so a page that kept the sheet open (a file
  // that could not be saved) leaves it lit.
  SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(kIdApplyButton, BN_CLICKED), reinterpret_cast<LPARAM>(apply));
  return HoldsChanges() ? 0 : 1;
}

int AskUnappliedSheets(const cWindowList& list) {
  std::vector<cUnappliedWindow> windows;
  for (auto it = list.m_Sheets.rbegin(); it != list.m_Sheets.rend(); ++it) {
    cPropSheet* sheet = it->lpSheet;
    if (!sheet || !sheet->GetHwnd()) continue;
    cUnappliedWindow w;
    w.hWindow = sheet->GetHwnd();
    w.strName = WindowText(sheet->GetHwnd());
    // A sheet that went meanwhile holds nothing.
    w.Holds = [&list, sheet] { return IsListed(list, sheet) && sheet->HoldsChanges(); };
    w.Forward = [sheet] { ActivateEditorWindow(sheet->GetHwnd()); };
    w.Apply = [sheet] { return sheet->ApplyChanges(); };
    windows.push_back(std::move(w));
  }
  return AskUnappliedWindows(windows);
}

int CALLBACK cPropSheet::PropSheetCallback(HWND hwnd, UINT message, LPARAM) {
  if (message == PSCB_INITIALIZED)
    SetWindowLongPtrA(hwnd, GWL_EXSTYLE, GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_CONTEXTHELP));
  return 0;
}

// ---- pages

INT_PTR CALLBACK PageDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  cDialog* self = nullptr;
  if (message == WM_INITDIALOG) {
    const PROPSHEETPAGEA* psp = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
    self = psp ? reinterpret_cast<cDialog*>(psp->lParam) : nullptr;
  } else {
    self = cDialog::FromWindow(hwnd);
  }
  if (!self) return FALSE;
  int r = self->HandleMessage(hwnd, message, wParam, lParam);
  if (message == WM_INITDIALOG) return TRUE;
  return r;
}

int cPropPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  int r = DefWndProc(hwnd, message, wParam, lParam);
  if (message == WM_INITDIALOG && IsInitialised()) KeepEdited();
  if (message != WM_NOTIFY) return r;
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (!hdr || hdr->hwndFrom != ::GetParent(hwnd)) return r;
  LONG_PTR result = 0;
  switch (hdr->code) {
    case PSN_SETACTIVE:
      OnSetActive();
      KeepEdited();
      break;
    case PSN_KILLACTIVE:
      result = OnKillActive() ? TRUE : FALSE;
      break;
    case PSN_APPLY:
    case PSN_RESET:
      if (m_lpRememberPage && m_lpOwnerSheet) *m_lpRememberPage = m_lpOwnerSheet->GetCurPage();
      if (hdr->code == static_cast<UINT>(PSN_APPLY)) {
        ShowEditsWithinLimits();
        m_bKeepOpen = 0;
        OnApply();
        if (m_bKeepOpen) {
          result = PSNRET_INVALID_NOCHANGEPAGE;
          break;
        }
        // What the apply stored, and showed as stored, is the page's now.
        KeepEdited();
      } else
        OnReset();
      break;
    default:
      return r;
  }
  SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
  return TRUE;
}

void cPropPage::ShowEditsWithinLimits() {
  // Applied from the keyboard, the focus may still be in the edit the author
  // typed into: it shows what the apply stores, as if it had been left.
  BeginProgramWrite();
  for (int i = 0; i < GetCtrlCount(); ++i)
    if (GetCtrl(i)->GetType() == CTRL_EDITVAL) GetCtrl(i)->OnKillFocus();
  EndProgramWrite();
}

void cPropPage::EndPageCommand() {
  RedrawList();
  if (!m_hWnd || !IsInitialised()) return;
  // A command that left what the page edits as it was changes nothing for
  // Apply (a row chosen, the focus moved, a dropped list closed, an insert
  // cancelled), and neither does the page's own showing of values.
  if (!KeepEdited() || IsProgramWrite()) return;
  SendMessageA(::GetParent(m_hWnd), PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}
