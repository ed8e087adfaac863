/*
 * Runs the project options sheet: two pages bound to the global PrjOption, and a sheet that stores
 * them and writes the file. An apply reaches the sheet through OnPageApply, where one page
 * triggers Apply; that stores both pages through m_Edit and keeps the sheet open if writing fails.
 * When the general page's window is destroyed, the record goes back to its last written state
 * before the main window is told that the sheet closed.
 */
#include "editor/project/prj_option_sheet.h"

#include <new>

#include "datamodel/globals.h"
#include "datamodel/option_lists.h"
#include "datamodel/project_paths.h"
#include "editor/main/editor_ports.h"
#include "editor/main/frame_window.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/window_hooks.h"
#include "editor/toolkit/combo_rules.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"

namespace {
enum : WORD {
  kDlgGeneral = 193,
  kDlgInherit = 146,
  kIdDefaultBlock = 1430,
  kIdDefaultChara = 1431,
  kIdDefaultItem = 1432,
  kIdAutoFind = 1373,
  kIdGamePath = 1372,
  kIdBrowse = 1371,
  kIdOldVersion = 1436,
};
// Bytes of the game program path.
constexpr int kGamePathMax = 260;
}  // namespace

// ---- general page

cPrjOptionGeneralPage::cPrjOptionGeneralPage(cPrjOptionSheet* sheet, cWindow* parent, cWindowList* windowList)
    : cBoundPage(kDlgGeneral, parent, windowList, nullptr, 0), m_lpSheet(sheet) {
  cPrjOption& o = PrjOption;
  for (WORD id : {kIdDefaultBlock, kIdDefaultChara, kIdDefaultItem, kIdBrowse}) m_Bound.AddButton(id);
  m_Bound.AddCheck(kIdAutoFind, &o.m_AutoFindGame);
  m_Bound.AddString(kIdGamePath, &o.m_GamePath, kGamePathMax, 0);
  // The combobox is bound to the address of this member, so the rows have to live as long as the
  // page.
  m_OldVersionRows = ComboRows(OldStageFileNames);
  m_Bound.AddCombo(kIdOldVersion, &o.m_OldStageFiles, &m_OldVersionRows, 0);
}

cPrjOptionGeneralPage::~cPrjOptionGeneralPage() {
  for (cPropSheet*& sheet : m_pDataSheets) DeleteOwned(sheet);
}

void cPrjOptionGeneralPage::UpdateEnables() {
  if (!m_hWnd) return;
  // Read from the box itself, because the record does not follow the controls until the sheet
  // applies.
  const int autoFind = IsDlgButtonChecked(m_hWnd, kIdAutoFind) == BST_CHECKED;
  EnableWindow(GetDlgItem(m_hWnd, kIdGamePath), GamePathEnabled(autoFind) ? TRUE : FALSE);
}

void cPrjOptionGeneralPage::OpenDefaultData(int kind) {
  // The page's earlier sheet of the kind goes, whatever it was showing.
  OpenDefaultDataSheet(this, kind, &m_pDataSheets[kind]);
}

void cPrjOptionGeneralPage::ChooseGameProgram() {
  std::string path;
  if (!ChooseProjectFile(m_hWnd, ".\\", "ゲームプログラムの選択", "ExeFile ( *.exe )\0*.exe\0", "exe", &path)) return;
  // Only the control gets the chosen path; the record takes it at the next Store, so Cancel still
  // drops it.
  for (cStringGroup& g : m_Bound.m_Strings)
    if (g.m_Data.wID == kIdGamePath) g.m_Ctrl.SetText(path);
}

int cPrjOptionGeneralPage::OnPageCommand(WPARAM wParam) {
  if (HIWORD(wParam) != BN_CLICKED) return 0;
  switch (LOWORD(wParam)) {
    case kIdDefaultBlock: OpenDefaultData(0); return 1;
    case kIdDefaultChara: OpenDefaultData(1); return 1;
    case kIdDefaultItem: OpenDefaultData(2); return 1;
    case kIdBrowse: ChooseGameProgram(); return 1;
    default: return 0;
  }
}

void cPrjOptionGeneralPage::OnApply() { m_lpSheet->OnPageApply(this); }

int cPrjOptionGeneralPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The base class handles the message first, and its result is returned even for WM_DESTROY.
  const int handled = cBoundPage::WndProc(hwnd, message, wParam, lParam);
  if (message != WM_DESTROY) return handled;
  // Before the stage takes the record again, and before the main window's
  // end saves it: the window goes first, whoever closes it.
  m_lpSheet->OnWindowGone();
  // Not while the main window itself goes: it closes its sheets then.
  if (g_pMainEditWindow) g_pMainEditWindow->OnPrjOptionClosed();
  return handled;
}

// ---- inherit page

cInheritDefaultPage::cInheritDefaultPage(cPrjOptionSheet* sheet, cWindow* parent, cWindowList* windowList)
    : cBoundPage(kDlgInherit, parent, windowList, nullptr, 0), m_lpSheet(sheet) {
  cPrjOption& o = PrjOption;
  for (int place = 0; place < kPlaceCount; ++place) m_SourceRows[place] = ComboRows(InheritSourceRows(place));
  // The comboboxes are bound to m_anRows and not to the record, so the rows must be loaded from
  // the record beforehand.
  m_Sources.Load(o);
  for (int kind = 0; kind < kKindCount; ++kind)
    for (int place = 0; place < kPlaceCount; ++place)
      m_Bound.AddCombo(InheritSourceIds[kind][place], &m_Sources.m_anRows[kind][place], &m_SourceRows[place], 0);
  // With a table of the wrong length no box is bound at all; OnInitDialog repeats the check,
  // reports it and closes the main window.
  if (!CheckInheritIdTable(InheritDefaultIds, kInheritBoxCount + 1)) return;
  for (int n = 0; n < kInheritBoxCount; ++n) {
    const INHERITBOXPLACE at = InheritBoxPlace(n);
    cCheckedVector<int8_t>& flags = o.m_DefInheritCheck[at.nPlace][at.nKind];
    // A short vector (an old or damaged file) gets its missing flags off.
    if (flags.size() < static_cast<size_t>(InheritGroupCount(at.nKind)))
      flags.resize(static_cast<size_t>(InheritGroupCount(at.nKind)), 0);
    m_Bound.AddCheck(static_cast<WORD>(InheritDefaultIds[n]), reinterpret_cast<uint8_t*>(&flags.At(at.nGroup)));
  }
}

void cInheritDefaultPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cBoundPage::OnInitDialog(wParam, lParam);
  if (CheckInheritIdTable(InheritDefaultIds, kInheritBoxCount + 1)) return;
  ErrorBox("継承データの数が一致しません！(バグかデータファイルが破損しているかどちらか)");
  WriteReport("継承データの数が一致しません！");
  // Posted and not sent, so that the main window closes after this dialog's initialisation has
  // returned.
  if (g_pMainEditWindow) PostMessageA(g_pMainEditWindow->GetHwnd(), WM_CLOSE, 0, 0);
}

void cInheritDefaultPage::Store() {
  // The base store brings the comboboxes' choices into m_anRows; only then can m_Sources compare
  // them with the record's rows and write the changed ones.
  cBoundPage::Store();
  m_Sources.Store(PrjOption);
}

void cInheritDefaultPage::OnApply() { m_lpSheet->OnPageApply(this); }

// ---- sheet

cPrjOptionSheet::cPrjOptionSheet(cMainEditWindow* owner, cWindowList* windowList)
    : cPropSheet(1, owner, windowList), m_Edit(PrjOption, ProjectPaths[kPathPrjOption]) {
  if (owner) Register(&owner->m_pPrjOptionSheet);
}

cPrjOptionSheet::~cPrjOptionSheet() {
  // Comes before the deletes because the general page answers WM_DESTROY through this sheet and
  // m_Edit, which both still exist here. After a failed Create a page pointer may be null, which
  // delete accepts.
  Destroy();
  delete m_pGeneral;
  delete m_pInherit;
}

int cPrjOptionSheet::Create() {
  m_pGeneral = new (std::nothrow) cPrjOptionGeneralPage(this, m_lpParent, m_lpWindowList);
  m_pInherit = new (std::nothrow) cInheritDefaultPage(this, m_lpParent, m_lpWindowList);
  // If only one page could be made, it stays in its member and the destructor frees it.
  if (!m_pGeneral || !m_pInherit) {
    OutOfMemory();
    return 0;
  }
  AddPage(m_pGeneral);
  AddPage(m_pInherit);
  cPropSheet::Create("プロジェクトオプション");
  return m_hWnd ? 1 : 0;
}

int cPrjOptionSheet::Apply() {
  std::string error;
  const int written = m_Edit.Apply(
      [this] {
        // Both page pointers are used unchecked, so Apply needs a Create that got past its
        // allocations. In the second pass a source is written again only if its row changed since
        // the first.
        for (int pass = 0; pass < 2; ++pass) {
          m_pGeneral->Store();
          m_pInherit->Store();
        }
      },
      &error);
  if (!written) ErrorBox(error.c_str());
  return written;
}

void cPrjOptionSheet::OnPageApply(cBoundPage* page) {
  // A property sheet asks each page it has created to apply, and a tab that was not opened has no
  // window yet. So the general page applies if it was initialised, otherwise the inherit page
  // does. With both open, the inherit page's call does nothing.
  const cBoundPage* first = m_pGeneral && m_pGeneral->IsInitialised() ? static_cast<cBoundPage*>(m_pGeneral)
                                                                        : static_cast<cBoundPage*>(m_pInherit);
  if (page == first && !Apply()) page->KeepSheetOpen();
}
